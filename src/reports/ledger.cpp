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

QList<QVariantMap> runStockLedger(Store& store, const Period& period, const QString& warehouse)
{
    Transaction tx(store, Transaction::Mode::Snapshot);
    for (const Movement& m : kMovements) {
        Params params;
        store.exec(QString("delete from %1").arg(m.scratch));
        store.exec(QString("insert into %1 (编号, 数量, 金额) select %2.编号, sum(%2.数量), sum(%2.金额) "
                           "from %3 left join %2 on %3.单据编号 = %2.单据编号 where (1=1)")
                           .arg(m.scratch, m.detail, m.master) +
                       conditions(m.master, period, params, "仓库名称", warehouse) +
                       QString(" group by %1.编号").arg(m.detail),
                   params);
    }
    // The codes that occur in the filtered documents, once per kind: the
    // codes the five sums were grouped by, without reading the lines twice.
    store.exec("delete from pnotemp");
    for (const Movement& m : kMovements)
        store.exec(QString("insert into pnotemp (编号) select 编号 from %1").arg(m.scratch));
    QList<QVariantMap> rows = store.rows("select * from jxcmxb order by 编号");
    tx.commit();
    return rows;
}

} // namespace xmpos::reports
