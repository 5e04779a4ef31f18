#pragma once
// Barcodes through libzint. An EAN-13 object whose code is not a valid
// EAN-13 (wrong length, letters, wrong check digit) is printed as Code 128
// when the code is plain ASCII, and as the code's text otherwise, so a
// product with an in-house code still gets a readable label.

#include "print/pagemodel.h"

namespace xmpos::print {

// True for 13 digits whose last digit is the EAN check digit.
bool isValidEan13(const QString& code);

// The item for a code in the given rectangle (mm): a Barcode item with its
// bars, or a Text item when the code cannot be drawn as a barcode.
PageItem makeBarcode(const QString& code, const QString& type, const QRectF& rect, bool showCode, double fontSize);

} // namespace xmpos::print
