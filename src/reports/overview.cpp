/*
 * Computes the business overview. The sums helper reads one row of aggregates from a table,
 * filtered by the shared conditions, and computeOverview calls it for each document kind and for
 * goods inside one snapshot transaction. The profit is then assembled after the commit from those
 * maps, with sideProfit turning a missing cost into 0 plus a note for the user. Each addition goes
 * through Money, so the totals accumulate in its arithmetic rather than in raw doubles.
 */
#include "reports/overview.h"

#include "store/documentkind.h"
#include "store/numbers.h"
#include "store/transaction.h"

namespace xmpos::reports {
namespace {

QVariantMap sums(Store& store, const QString& select, const QString& table, const Period& period,
                 const QString& warehouseColumn, const QString& warehouse)
{
    Params params;
    const QString sql = QString("select %1 from %2 where (1=1)").arg(select, table) +
                        conditions(table, period, params, warehouseColumn, warehouse);
    // An aggregate without group by returns one row; value(0) gives an empty map if no row came
    // back at all.
    QVariantMap row = store.rows(sql, params).value(0);
    // A sum over no rows comes back as SQL NULL, which may still be a valid typed QVariant, so it
    // is replaced by an invalid one that empty() and the callers treat as no value.
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it->isNull())
            *it = QVariant();
    return row;
}

QString master(DocKind kind)
{
    return documentKind(kind).master;
}

bool empty(const QVariant& v) { return !v.isValid() || v.isNull(); }

// One side's 折后金额 − 合计成本. No documents: 0. Documents without a
// recorded cost: 0 as well, and the user is told, rather than counting the
// whole takings as profit.
double sideProfit(const QVariantMap& side, const char* note, QStringList& notes)
{
    // An empty 折后金额 means no matching documents, so the side contributes 0 without a note.
    if (empty(side.value("折后金额")))
        return 0;
    if (empty(side.value("合计成本"))) {
        notes << note;
        return 0;
    }
    // Example: 折后金额 1200.50 and 合计成本 950.25 give a side profit of 250.25.
    Money s;
    s += Money::fromDouble(side.value("折后金额").toDouble());
    s += Money::fromDouble(-side.value("合计成本").toDouble());
    return s.toDouble();
}

} // namespace

Overview computeOverview(Store& store, const Period& period, const QString& warehouse)
{
    const QString saleSums = "sum(合计数量) as 合计数量, sum(单据金额) as 合计金额, sum(折后金额) as 折后金额, "
                             "sum(合计成本) as 合计成本, sum(欠款金额) as 欠款金额, sum(还款金额) as 还款金额";
    const QString purchaseSums = "sum(合计数量) as 合计数量, sum(单据金额) as 合计金额, sum(折后金额) as 折后金额, "
                                 "sum(欠款金额) as 欠款金额, sum(还款金额) as 还款金额";
    const QString moveSums = "sum(合计数量) as 合计数量, sum(单据金额) as 合计金额";

    Overview o;
    // One snapshot: every row describes the same moment.
    Transaction tx(store, Transaction::Mode::Snapshot);
    o.sales = sums(store, saleSums, master(DocKind::Sale), period, "仓库名称", warehouse);
    o.salesReturns = sums(store, saleSums, master(DocKind::SaleReturn), period, "仓库名称", warehouse);
    o.purchases = sums(store, purchaseSums, master(DocKind::Purchase), period, "仓库名称", warehouse);
    o.purchaseReturns =
        sums(store, purchaseSums, master(DocKind::PurchaseReturn), period, "仓库名称", warehouse);
    o.transfers = sums(store, moveSums, master(DocKind::Transfer), period, "调出仓库", warehouse);
    o.writeOffs = sums(store, moveSums, master(DocKind::WriteOff), period, "仓库名称", warehouse);
    // The stock is always that of every warehouse at this moment.
    o.stock = sums(store, "sum(仓库数量) as 合计数量, sum(仓库数量 * 进价) as 库存金额", "goods", {}, {}, {});
    tx.commit();

    Money profit;
    profit += Money::fromDouble(sideProfit(o.sales, kSalesCostMissing, o.notes));
    // Returns subtract their own profit: a sales profit of 300 and a return profit of 40 give 260
    // before write-offs.
    profit += Money::fromDouble(-sideProfit(o.salesReturns, kReturnsCostMissing, o.notes));
    // Write-offs subtract their whole amount; with none in the period the profit is unchanged.
    if (!empty(o.writeOffs.value("合计金额")))
        profit += Money::fromDouble(-o.writeOffs.value("合计金额").toDouble());
    o.profit = profit.toDouble();
    return o;
}

} // namespace xmpos::reports
