#include "reports/ledger.h"

#include "store/transaction.h"

namespace xmpos::reports {
namespace {

struct Movement {
    const char* master;
    const char* detail;
    const char* scratch;
};

// In the order the product codes are gathered: sales, sales returns,
// purchases, purchase returns, write-offs.
const Movement kMovements[] = {
    {"saleM", "saleD", "xsptemp"},   {"salethM", "salethD", "salethtemp"}, {"purM", "purD", "jsptemp"},
    {"purthM", "purthD", "purthtemp"}, {"badM", "badD", "badtemp"},
};

} // namespace

ResultRows computeStockLedger(Store& store, const Period& period, const QString& warehouse)
{
    Transaction tx(store, Transaction::Mode::Snapshot);
    store.exec("delete from pnotemp");
    for (const Movement& m : kMovements) {
        Params params;
        store.exec(QString("delete from %1").arg(m.scratch));
        // Lines first, each with its document: the lines' index by product
        // code holds every column read here, so the sums come out grouped
        // without sorting a year of lines. A document without lines, or a
        // line without a code, names no product of the ledger. Over every
        // document the lines alone are summed when none is left without
        // its document.
        const bool everything = !period.active() && warehouse.isEmpty() &&
                                everyLineHasItsDocument(store, m.master, m.detail);
        const QString from = everything ? QString(m.detail)
                                        : QString("%1 inner join %2 on %2.单据编号 = %1.单据编号").arg(m.detail, m.master);
        store.exec(QString("insert into %1 (编号, 数量, 金额) select %2.编号, sum(%2.数量), sum(%2.金额) "
                           "from %3 where (%2.编号 is not null)")
                           .arg(m.scratch, m.detail, from) +
                       conditions(m.master, period, params, "仓库名称", warehouse) +
                       QString(" group by %1.编号").arg(m.detail),
                   params);
        // The codes that occur in the filtered documents, once per kind: the
        // codes the sums were grouped by, without reading the lines twice.
        store.exec(QString("insert into pnotemp (编号) select 编号 from %1").arg(m.scratch));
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
