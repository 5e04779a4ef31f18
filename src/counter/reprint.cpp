/*
 * Reads committed sales from saleM, their lines from saleD and the single settings row. It then
 * turns a sale and the shop row into a map keyed by the receipt layout's short object names. A
 * caller pages through sales with reprintSalesPage, fetches the chosen sale's lines, and fills the
 * layout from shopParameters and receiptTexts.
 */
#include "counter/reprint.h"

#include "devices/receiptprinter.h"
#include "documents/workinglines.h"
#include "store/numbers.h"
#include "store/schema.h"

namespace xmpos::counter {
namespace {

// Column names of sysset are read without regard to case ("POS说明" / "pos说明").
QString value(const QVariantMap& row, const QString& name)
{
    // The first key that matches without regard to case wins; a missing column gives an empty
    // string.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    return {};
}

QString money(const QVariantMap& row, const QString& name) { return formatMoney(row.value(name).toDouble()); }

} // namespace

namespace {
const char* const kSalesNewestFirst = "select * from saleM order by 日期 desc, 单据编号 desc";
}

QList<QVariantMap> reprintSalesPage(Store& store, int offset, int count)
{
    // offset counts from the newest sale; offset 40 with count 20 gives the 41st to the 60th.
    return store.rows(QString(kSalesNewestFirst) + " limit :n offset :o", {{"n", count}, {"o", offset}});
}

QList<QVariantMap> reprintLines(Store& store, const QString& documentNo)
{
    return store.rows(QString("select * from saleD where 单据编号 = :djbh order by %1").arg(lineIdentity()),
                      {{"djbh", documentNo}});
}

QVariantMap shopParameters(Store& store)
{
    const auto rows = store.rows(QString("select * from %1").arg(schema::kSettings));
    // Only the first row is used if several exist.
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

QMap<QString, QString> receiptTexts(const QVariantMap& sale, const QVariantMap& shop)
{
    return {
        {"mc", value(shop, "公司名称")},
        {"dz", value(shop, "地址")},
        {"tel", value(shop, "电话")},
        {"th", sale.value("机号").toString()},
        {"syy", sale.value("工号").toString()},
        {"sj", sale.value("日期").toString() + " " + sale.value("时间").toString()},
        {"dh", sale.value("单据编号").toString()},
        {"zjs", devices::receiptQuantity(sale.value("合计数量").toDouble())},
        {"ysje", money(sale, "折后金额")},
        {"ssje", money(sale, "来款金额")},
        {"zhje", money(sale, "找回金额")},
        {"sm", value(shop, "POS说明")},
    };
}

} // namespace xmpos::counter
