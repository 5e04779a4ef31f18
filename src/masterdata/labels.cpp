/*
 * Builds the rows the barcode sheet and price tags print, with EAN-13 digits computed from the
 * product code and prices formatted as money.
 */
#include "masterdata/labels.h"

#include "store/numbers.h"

namespace xmpos::labels {
namespace {

bool allDigits(const QString& s)
{
    for (QChar c : s)
        if (c < '0' || c > '9')
            return false;
    // An empty text has no non-digit, but it is still not a code.
    return !s.isEmpty();
}

// Digits at even indexes weigh 1 and those at odd indexes weigh 3, and the check digit tops the
// sum up to a multiple of 10. For example, "000000000001" sums to 3, which gives check digit 7.
QChar checkDigit(const QString& twelve)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += twelve.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    return QChar('0' + (10 - sum % 10) % 10);
}

// A missing price prints as an empty text, not "0.00".
QString money(const QVariant& v) { return v.isNull() ? QString() : formatMoney(v.toDouble()); }

} // namespace

QString ean13(const QString& code)
{
    const QString c = code.trimmed();
    if (!allDigits(c))
        return {};
    if (c.size() == 12)
        return c + checkDigit(c);
    if (c.size() == 13 && checkDigit(c.left(12)) == c.at(12))
        return c;
    return {};
}

Copies readCopies(const QString& text)
{
    Copies c;
    bool ok = false;
    // value keeps the parsed number even when refused. "abc" gives 0, and "0" and "73" are refused
    // too.
    c.value = text.trimmed().toInt(&ok);
    if (!ok || c.value < 1 || c.value > kCellsPerSheet)
        c.refusal = QString("打印条码数量请输入 1 到 %1 之间的整数!").arg(kCellsPerSheet);
    return c;
}

QList<QVariantMap> barcodeSheet(const QVariantMap& product, int copies, bool withMemberPrice)
{
    QList<QVariantMap> cells;
    // copies below 0 give no cells, and anything above 72 gives 72.
    const int n = qBound(0, copies, kCellsPerSheet);
    for (int i = 1; i <= n; ++i) {
        QVariantMap cell{{"序号", i},
                         {"编号", product.value("编号").toString()},
                         {"名称", product.value("名称").toString()},
                         {"条码", ean13(product.value("编号").toString())},
                         {"售价", money(product.value("售价"))}};
        if (withMemberPrice) {
            cell.insert("会员价标题", QStringLiteral("会员价:"));
            cell.insert("会员价", money(product.value("会员价")));
        }
        cells << cell;
    }
    return cells;
}

QList<QVariantMap> priceTags(const QList<QVariantMap>& products)
{
    QList<QVariantMap> tags;
    tags.reserve(products.size());
    // Each tag carries both the captions it shows (品名, 货号, 价格) and the product's own field names.
    // 售价 and 会员价 are passed on unformatted.
    for (const QVariantMap& p : products)
        tags << QVariantMap{{"品名", p.value("名称").toString()},
                            {"货号", p.value("商品编码").toString()},
                            {"规格", p.value("规格").toString()},
                            {"产地", p.value("产地").toString()},
                            {"单位", p.value("单位").toString()},
                            {"条码", ean13(p.value("编号").toString())},
                            {"价格", money(p.value("售价"))},
                            // the names the tag layout prints
                            {"名称", p.value("名称").toString()},
                            {"商品编码", p.value("商品编码").toString()},
                            {"编号", p.value("编号").toString().trimmed()},
                            {"售价", p.value("售价")},
                            {"会员价", p.value("会员价")}};
    return tags;
}

} // namespace xmpos::labels
