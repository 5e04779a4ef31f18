#pragma once
// What the barcode and price-tag printouts show: a one-page A4 sheet of up
// to 72 barcode cells of one product, and A4 price tags for a set of products.
// Each printout is a list of rows for the report engine.

#include <QList>
#include <QString>
#include <QVariantMap>

namespace xmpos::labels {

inline constexpr int kCellsPerSheet = 72;

// The 13 digits of the EAN-13 barcode of a product code: 12 digits get
// their check digit, 13 digits with the right check digit stay as they are;
// anything else cannot be an EAN-13 barcode and gives an empty text.
QString ean13(const QString& code);

// Reads the number of barcodes typed in the window: 1 to 72, or a message.
struct Copies {
    int value = 0;
    QString refusal;
};
Copies readCopies(const QString& text);

// One row per cell, numbered 序号 1..copies: 编号, 名称, 条码 (EAN-13 digits,
// empty when the code cannot be one), 售价 "0.00"; with the member price
// also 会员价 "0.00" and its caption 会员价标题 "会员价:".
QList<QVariantMap> barcodeSheet(const QVariantMap& product, int copies, bool withMemberPrice);

// One tag per product: 品名, 货号, 规格, 产地, 单位, 条码, 价格 "0.00".
QList<QVariantMap> priceTags(const QList<QVariantMap>& products);

} // namespace xmpos::labels
