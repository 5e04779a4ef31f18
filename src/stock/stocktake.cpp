/*
 * Lists the stock, keeps typed counts on goods rows and applies them. listed() and conditions()
 * build the filter text that list, pagedList and apply share, so all three agree on category and
 * warehouse. Counts are kept as text in 盘点数量, where empty means not counted. apply first reads and
 * checks every counted row with parseCount. Only when all counts pass does it overwrite 仓库数量 and
 * empty the counts, inside one transaction.
 */
#include "stock/stocktake.h"

#include "masterdata/pricegen.h"
#include "store/numbers.h"
#include "store/schema.h"
#include "store/transaction.h"

#include <cmath>

namespace xmpos::stocktake {
namespace {

// One column list serves the listing, the paged query and apply.
const QString kColumns = "goods.编号, goods.名称, goods.型号, goods.规格, goods.分类, goods.单位, goods.仓库数量, "
                         "goods.仓库名称, goods.盘点数量";

// Which products a listing holds: those with stock, or every product.
QString listed(const Filter& filter) { return filter.allProducts ? "(1 = 1)" : "(goods.仓库数量 <> 0)"; }

// The category and warehouse conditions shared by the listing and the apply.
QString conditions(const Filter& filter, Params& p)
{
    // Each condition binds its own parameter into p, so the returned text works only with that
    // same Params.
    QString sql;
    if (!filter.category.isEmpty()) {
        sql += " and (goods.分类 = :fl)";
        p.insert("fl", filter.category);
    }
    if (!filter.warehouse.isEmpty()) {
        sql += " and (goods.仓库名称 = :ck)";
        p.insert("ck", filter.warehouse);
    }
    return sql;
}

} // namespace

// The message names the product, quotes the typed text and gives the highest accepted count,
// kQuantityLimit − 1.
BadCount::BadCount(QString code, QString name, QString count)
    : Refusal(QString("商品“%1”（编号 %2）的盘点数量%3不是 0 到 %4 之间的整数，请改正后再更新库存!\n库存数量没有更新。")
                  .arg(name, code, quotedEntry(count), QString::number(kQuantityLimit - 1, 'f', 0)),
              "盘点数量"),
      m_code(std::move(code)), m_name(std::move(name)), m_count(std::move(count))
{
}

QStringList categories(Store& store) { return pricegen::categories(store); }

QStringList warehouses(Store& store)
{
    QStringList names;
    // Only warehouses that hold stock and have a non-empty name are offered.
    for (const QVariantMap& r : store.rows("select distinct goods.仓库名称 from goods where goods.仓库数量 <> 0 "
                                           "and goods.仓库名称 is not null and goods.仓库名称 <> '' "
                                           "order by goods.仓库名称"))
        names << r.value("仓库名称").toString();
    return names;
}

QList<QVariantMap> list(Store& store, const Filter& filter)
{
    Params p;
    // "nulls first" puts products without a category or code at the top.
    const QString sql = "select " + kColumns + " from goods where " + listed(filter) + conditions(filter, p) +
                        " order by goods.分类 nulls first, goods.编号 nulls first";
    return store.rows(sql, p);
}

QList<QVariantMap> startCount(Store& store, const Filter& filter)
{
    // Counts are emptied before listing, so the rows come back with empty counts.
    clearCounts(store);
    return list(store, filter);
}

void clearCounts(Store& store)
{
    // Only the counts typed are written: a catalogue of a million products
    // is not rewritten each time the window opens.
    store.exec(QString("update %1 set 盘点数量 = '' where %1.盘点数量 <> ''").arg(schema::kGoods));
}

// A sort field is used only when the goods schema has that column, because it is quoted straight
// into the SQL. Any other field falls back to category, then code.
KeysetQuery pagedList(const Filter& filter, const QString& sortField, bool descending)
{
    KeysetQuery q;
    q.select = kColumns;
    q.from = schema::kGoods;
    q.position = "goods.rowid";
    q.where = listed(filter) + conditions(filter, q.params);
    const schema::Table* goods = schema::table(schema::kGoods);
    if (!sortField.isEmpty() && goods && goods->column(sortField))
        q.keys = {{"goods.\"" + sortField + '"', sortField}};
    else
        q.keys = {{"goods.分类", "分类"}, {"goods.编号", "编号"}};
    q.descending = descending;
    return q;
}

QVariantMap listSums(Store& store, const KeysetQuery& list)
{
    // coalesce gives 0 for an empty listing, where sum alone would give null.
    return store.rows("select coalesce(sum(goods.仓库数量), 0) as 仓库数量 from goods where " + list.where, list.params).value(0);
}

void setCount(Store& store, const QString& code, const QString& count)
{
    // Trimming stores a blank-only entry as empty, that is, not counted.
    store.exec(QString("update %1 set 盘点数量 = :pdsl where 编号 = :bh").arg(schema::kGoods),
               {{"pdsl", count.trimmed()}, {"bh", code}});
}

void setWarehouse(Store& store, const QString& code, const QString& warehouse)
{
    store.exec(QString("update %1 set 仓库名称 = :ck where 编号 = :bh").arg(schema::kGoods),
               {{"ck", warehouse.trimmed()}, {"bh", code}});
}

// parseFigure applies the quantity range, and negatives and fractions are refused here. For
// example, "7" gives 7, while "7.5" and "-1" give false. value may be null to check only.
bool parseCount(const QString& text, qint64* value)
{
    bool ok = false;
    const double v = parseFigure(text, Figure::Quantity, &ok);
    if (!ok || v < 0 || v != std::floor(v))
        return false;
    if (value)
        *value = static_cast<qint64>(v);
    return true;
}

int apply(Store& store, const Filter& filter)
{
    Transaction tx(store);
    Params p;
    // Only counted rows within the filter are read, so counts outside it are neither checked nor
    // applied.
    const QList<QVariantMap> counted =
        store.rows("select " + kColumns + " from goods where (goods.盘点数量 <> '')" + conditions(filter, p) +
                       " order by goods.分类 nulls first, goods.编号 nulls first",
                   p);
    // Every count is read before the first stock changes, so a bad one stops the apply untouched.
    QList<qint64> counts;
    for (const QVariantMap& r : counted) {
        qint64 n = 0;
        if (!parseCount(r.value("盘点数量").toString(), &n))
            throw BadCount(r.value("编号").toString(), r.value("名称").toString(), r.value("盘点数量").toString());
        counts << n;
    }
    // counts and counted share their index.
    for (int i = 0; i < counted.size(); ++i)
        store.exec(QString("update %1 set 仓库数量 = :pdsl where %1.编号 = :bh").arg(schema::kGoods),
                   {{"pdsl", counts[i]}, {"bh", counted[i].value("编号").toString()}});
    // This clear has no filter, so counts outside the filter are emptied too.
    store.exec(QString("update %1 set 盘点数量 = '' where (%1.盘点数量 <> '')").arg(schema::kGoods));
    tx.commit();
    // The number returned is the number of counted rows read.
    return counted.size();
}

} // namespace xmpos::stocktake
