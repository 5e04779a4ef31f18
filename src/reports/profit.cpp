/*
 * Fills scratch tables for profit per date: the distinct dates of sales and of returns in the
 * period, and the per-date quantity and profit of each side, then reads the stored query lrhz over
 * them. Every delete, insert and the final read run in one snapshot transaction, so they all see
 * one moment of the store.
 */
#include "reports/profit.h"

#include "store/schema.h"
#include "store/transaction.h"

namespace xmpos::reports {

QList<QVariantMap> runProfitStatistics(Store& store, const Period& period)
{
    Params sp, tp;
    const QString saleWhere = " where (1=1)" + conditions("saleM", period, sp);
    const QString returnWhere = " where (1=1)" + conditions("salethM", period, tp);

    Transaction tx(store, Transaction::Mode::Snapshot);
    store.exec(QString("delete from %1").arg(schema::kDaysScratch));
    // A date with both sales and returns is inserted into dtemp twice, once by each statement.
    store.exec("insert into dtemp (日期) select distinct 日期 from saleM" + saleWhere, sp);
    store.exec("insert into dtemp (日期) select distinct 日期 from salethM" + returnWhere, tp);
    store.exec(QString("delete from %1").arg(schema::kSaleDaysScratch));
    store.exec("insert into xstemp (日期, 销售数量, 销售利润) select saleM.日期, sum(saleM.合计数量), "
               "sum(saleM.折后金额 - saleM.合计成本) from saleM" +
                   saleWhere + " group by saleM.日期",
               sp);
    store.exec(QString("delete from %1").arg(schema::kReturnDaysScratch));
    store.exec("insert into thtemp (日期, 退货数量, 退货利润) select salethM.日期, sum(salethM.合计数量), "
               "sum(salethM.折后金额 - salethM.合计成本) from salethM" +
                   returnWhere + " group by salethM.日期",
               tp);
    QList<QVariantMap> rows = store.rows("select * from lrhz order by 日期");
    tx.commit();
    return rows;
}

} // namespace xmpos::reports
