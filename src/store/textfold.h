#pragma once
// Codes typed on a Chinese keyboard in full-width mode ("８８００", "ＡＢ")
// are the same codes as their ASCII spelling; every code box (barcode,
// member card, phone, IDs) folds them before comparing or saving, so one
// card never becomes two.

#include <QString>

namespace xmpos {

// Full-width ASCII forms (U+FF01–U+FF5E) to ASCII and the ideographic space
// to a plain one; everything else, Chinese included, is left as it is.
QString foldFullWidth(const QString& text);

} // namespace xmpos
