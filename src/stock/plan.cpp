/*
 * Builds the purchase plan from the goods table. Products whose stock is below their minimum are
 * listed, and each gets a planned quantity and amount stored on its goods row. Recording copies
 * the planned rows into purplan with the recording date. makePlan and record both end the current
 * plan by zeroing the planned quantities and amounts. setQuantity recomputes the amount from the
 * purchase price in exact money arithmetic. The grid, the insert and the selects all take their
 * column lists from kColumns, so they keep one order.
 */
#include "stock/plan.h"

#include "store/clock.h"
#include "store/numbers.h"
#include "store/transaction.h"

#include <cmath>

namespace xmpos::plan {
namespace {

// The order matters: columns() returns it, and record() pairs each purplan column with the goods
// column of the same name. 日期 is the one column filled from the recording day instead.
const char* const kColumns[] = {"编号", "名称", "仓库数量", "计划数量", "进价", "金额", "日期",
                                "型号", "规格", "分类",     "单位", "厂家", "供应商"};

// Qualifies each plan column with the table, e.g. "goods.编号, goods.名称, ...".
QString selectList(const QString& table)
{
    QStringList cols;
    for (const QString& c : columns())
        cols << table + '.' + c;
    return cols.join(", ");
}

// Leaves the amount with it, so that a dropped plan leaves no stale amount behind.
void dropPlan(Store& store)
{
    // Only rows with a positive planned quantity are touched.
    store.exec("update goods set 计划数量 = 0, 金额 = 0 where goods.计划数量 > 0");
}

} // namespace

QStringList columns()
{
    QStringList list;
    for (const char* c : kColumns)
        list << QString::fromUtf8(c);
    return list;
}

QList<QVariantMap> listPlan(Store& store, const QString& supplier)
{
    // A product without a minimum (empty) compares as unknown and is never listed.
    QString sql = "select " + selectList("goods") + " from goods where (goods.仓库数量 < goods.库存下限)";
    Params p;
    // An empty supplier adds no condition, so every supplier's products are listed.
    if (!supplier.isEmpty()) {
        sql += " and (goods.供应商 = :dgys)";
        p.insert("dgys", supplier);
    }
    return store.rows(sql + " order by goods.编号", p);
}

QList<QVariantMap> makePlan(Store& store, const QString& supplier)
{
    // Dropped before listing, so the rows come back without quantities left from an earlier plan.
    dropPlan(store);
    return listPlan(store, supplier);
}

std::optional<int> parseQuantity(const QString& text)
{
    // Blank text is 0, not planned, rather than a refusal.
    if (text.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const double v = parseNumber(text, &ok);
    // Unparsable, negative, fractional and out-of-range values give nullopt: "2.5" and "-1" are
    // refused, "12" gives 12.
    if (!ok || v < 0 || v != std::floor(v) || !isWithin(v, Figure::Quantity))
        return std::nullopt;
    return static_cast<int>(v);
}

double amountFor(int quantity, double purchasePrice)
{
    // Exact, as sums are kept: 3 × 0.1 is 0.3, not 0.30000000000000004.
    return (Money::fromDouble(quantity) * Money::fromDouble(purchasePrice)).toDouble() + 0.0; // + 0.0: no "-0"
}

int quantityOf(Store& store, const QString& code)
{
    return store.scalar("select 计划数量 from goods where 编号 = :bh", {{"bh", code}}).toInt();
}

double setQuantity(Store& store, const QString& code, int quantity)
{
    Transaction tx(store);
    // The price read and the update share the transaction, so the amount matches the price as
    // written.
    const double price = store.scalar("select 进价 from goods where 编号 = :bh", {{"bh", code}}).toDouble();
    // For example, 3 at a price of 0.1 gives 0.3.
    const double amount = amountFor(quantity, price);
    store.exec("update goods set 计划数量 = :sl, 金额 = :je where 编号 = :bh",
               {{"sl", quantity}, {"je", amount}, {"bh", code}});
    tx.commit();
    return amount;
}

int record(Store& store, const QString& supplier, const QDate& day)
{
    QString where = " where (goods.计划数量 > 0)";
    // Every recorded row gets the same date text from dateText(day).
    Params p{{"rq", dateText(day)}};
    if (!supplier.isEmpty()) {
        where += " and goods.供应商 = :pgys";
        p.insert("pgys", supplier);
    }
    QStringList source;
    for (const QString& c : columns())
        source << (c == "日期" ? QString(":rq") : "goods." + c);

    Transaction tx(store);
    // The count returned is the insert's numRowsAffected.
    const int recorded = store.exec("insert into purplan (" + columns().join(", ") + ") select " + source.join(", ") +
                                        " from goods" + where,
                                    p)
                             .numRowsAffected();
    // dropPlan clears every supplier's quantities, including those not recorded when a supplier
    // was given.
    dropPlan(store);
    tx.commit();
    return recorded;
}

QList<QVariantMap> recordedPlans(Store& store, const QString& supplier, const QDate& from, const QDate& to)
{
    // (1=1) lets each filter append its condition with "and".
    QString sql = "select " + selectList("purplan") + " from purplan where (1=1)";
    Params p;
    if (!supplier.isEmpty()) {
        sql += " and purplan.供应商 = :sgys";
        p.insert("sgys", supplier);
    }
    // A range with one invalid end is left out entirely.
    if (from.isValid() && to.isValid()) {
        sql += " and (purplan.日期 >= :fdd and purplan.日期 <= :tdd)";
        p.insert("fdd", dateText(from));
        p.insert("tdd", dateText(to));
    }
    return store.rows(sql + " order by purplan.日期 desc", p);
}

QStringList suppliers(Store& store)
{
    QStringList names;
    // Names come from gys rather than goods; null names are skipped and distinct drops repeats.
    for (const QVariantMap& r : store.rows("select distinct 名称 from gys where 名称 is not null order by 名称"))
        names << r.value("名称").toString();
    return names;
}

} // namespace xmpos::plan
