#include "reports/ledger.h"

#include "store/documentkind.h"
#include "store/schema.h"
#include "store/transaction.h"

namespace xmpos::reports {
namespace {

struct Movement {
    DocKind kind;
    const char* scratch;
};

// In the order the product codes are gathered: sales, sales returns,
// purchases, purchase returns, write-offs.
const Movement kMovements[] = {
    {DocKind::Sale, schema::kSalesScratch},
    {DocKind::SaleReturn, schema::kSaleReturnsScratch},
    {DocKind::Purchase, schema::kPurchasesScratch},
    {DocKind::PurchaseReturn, schema::kPurchaseReturnsScratch},
    {DocKind::WriteOff, schema::kWriteOffsScratch},
};

} // namespace

ResultRows computeStockLedger(Store& store, const Period& period, const QString& warehouse)
{
    Transaction tx(store, Transaction::Mode::Snapshot);
    store.exec(QString("delete from %1").arg(schema::kCodesScratch));
    for (const Movement& m : kMovements) {
        const QString master = documentKind(m.kind).master;
        const QString detail = documentKind(m.kind).detail;
        Params params;
        store.exec(QString("delete from %1").arg(m.scratch));
        // Lines first, each with its document: the lines' index by product
        // code holds every column read here, so the sums come out grouped
        // without sorting a year of lines. A document without lines, or a
        // line without a code, names no product of the ledger. Over every
        // document the lines alone are summed when none is left without
        // its document.
        const bool everything =
            !period.active() && warehouse.isEmpty() && everyLineHasItsDocument(store, master, detail);
        const QString from =
            everything ? detail
                       : QString("%1 inner join %2 on %2.单据编号 = %1.单据编号").arg(detail, master);
        store.exec(QString("insert into %1 (编号, 数量, 金额) select %2.编号, sum(%2.数量), sum(%2.金额) "
                           "from %3 where (%2.编号 is not null)")
                           .arg(m.scratch, detail, from) +
                       conditions(master, period, params, "仓库名称", warehouse) +
                       QString(" group by %1.编号").arg(detail),
                   params);
        // The codes that occur in the filtered documents, once per kind: the
        // codes the sums were grouped by, without reading the lines twice.
        store.exec(
            QString("insert into %1 (编号) select 编号 from %2").arg(schema::kCodesScratch, m.scratch));
    }
    ResultRows rows = ResultRows::read(store, "select * from jxcmxb order by 编号");
    tx.commit();
    return rows;
}

QList<QVariantMap> runStockLedger(Store& store, const Period& period, const QString& warehouse)
{
    return computeStockLedger(store, period, warehouse).all();
}

} // namespace xmpos::reports
