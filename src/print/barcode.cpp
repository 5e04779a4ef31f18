/*
 * Turns a product code into a printable page item. makeBarcode first reserves room for the digits.
 * It then tries EAN-13 when asked and the check digit holds, then Code 128 for printable ASCII,
 * and otherwise falls back to a text item. encode runs libzint to vector output and scales the
 * bars into the rectangle.
 */
#include "print/barcode.h"

#include <zint.h>

#include <memory>

namespace xmpos::print {
namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

bool isPlainAscii(const QString& code)
{
    // Code 128 is tried only for 1 to 80 characters from space to tilde, so toLatin1 in encode
    // keeps every character.
    if (code.isEmpty() || code.size() > 80)
        return false;
    for (QChar c : code)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// The dark bars of the code scaled into the rectangle; empty when zint refuses the code.
QList<QRectF> encode(int symbology, const QString& code, const QRectF& area)
{
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return {};
    symbol->symbology = symbology;
    symbol->show_hrt = 0;
    // DATA_MODE passes the bytes unchanged; show_hrt 0 keeps zint from drawing its own digits,
    // since the item carries them in showText.
    symbol->input_mode = DATA_MODE;
    const QByteArray data = code.toLatin1();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                                     int(data.size()), 0);
    // Warnings below ZINT_ERROR are accepted; a zero-sized vector is refused because the scale
    // factors divide by it.
    if (rc >= ZINT_ERROR || !symbol->vector || symbol->vector->width <= 0 || symbol->vector->height <= 0)
        return {};
    const double sx = area.width() / symbol->vector->width;
    const double sy = area.height() / symbol->vector->height;
    QList<QRectF> bars;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        bars << QRectF(area.left() + r->x * sx, area.top() + r->y * sy, r->width * sx, r->height * sy);
    return bars;
}

} // namespace

bool isValidEan13(const QString& code)
{
    if (code.size() != 13)
        return false;
    int sum = 0;
    for (int i = 0; i < 13; ++i) {
        // isDigit also accepts non-ASCII digits such as fullwidth ones; the second test keeps only
        // 0 to 9.
        if (!code.at(i).isDigit() || code.at(i).unicode() > '9')
            return false;
        if (i < 12)
            sum += code.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    }
    // The weights alternate 1 and 3: for 400638133393 the sum is 89, so the check digit is (10 −
    // 9) % 10 = 1.
    return (10 - sum % 10) % 10 == code.at(12).digitValue();
}

PageItem makeBarcode(const QString& rawCode, const QString& type, const QRectF& rect, bool showCode, double fontSize)
{
    const QString code = rawCode.trimmed();
    PageItem item;
    item.rect = rect;
    item.text = code;
    item.align = Qt::AlignHCenter | Qt::AlignBottom;

    // The code's digits under the bars take the lower part of the rectangle.
    // A point is 0.3528 mm; the digits shrink to fit rather than cover the bars.
    const double textHeight = showCode ? qMin(rect.height() * 0.3, fontSize * 0.3528 * 1.3) : 0.0;
    // For a rect 10 mm tall at 9 pt, the digits get 3 mm and the font shrinks to 3 / 0.45864 ≈ 6.5
    // pt; with showCode off, both values become 0.
    fontSize = qMin(fontSize, textHeight / (0.3528 * 1.3));
    const QRectF barArea(rect.left(), rect.top(), rect.width(), rect.height() - textHeight);

    QList<QRectF> bars;
    QString symbology;
    if (type == "ean13" && isValidEan13(code)) {
        bars = encode(BARCODE_EANX, code, barArea);
        symbology = "EAN-13";
    }
    if (bars.isEmpty() && isPlainAscii(code)) {
        bars = encode(BARCODE_CODE128, code, barArea);
        symbology = "Code 128";
    }
    if (bars.isEmpty()) {
        item.kind = PageItem::Kind::Text;
        // A code shown as text keeps at least 6 pt, because fontSize is 0 when showCode is off.
        item.fontSize = qMax(fontSize, 6.0);
        item.align = Qt::AlignCenter;
        return item;
    }
    item.kind = PageItem::Kind::Barcode;
    item.fontSize = fontSize;
    item.symbology = symbology;
    item.bars = bars;
    item.showText = showCode;
    return item;
}

} // namespace xmpos::print
