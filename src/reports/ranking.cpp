#include "reports/ranking.h"

#include "store/transaction.h"

namespace xmpos::reports {

ResultRows computeSalesRanking(Store& store, const Period& period, RankBy by)
{
    Params params;
    const QString where = conditions("saleM", period, params);
    const QString sum = by == RankBy::Quantity ? "数量" : "金额";
    // Lines first, each with its sale: the lines' index by code and name
    // holds every column read, so the groups come out in order without
    // sorting the lines. Over every sale the lines alone are summed when
    // none is left without its sale. Equal sums stay in the order of code
    // and name. Every statement reads one moment of the Store.
    Transaction tx(store, Transaction::Mode::Snapshot);
    const bool everything = !period.active() && everyLineHasItsDocument(store, "saleM", "saleD");
    const QString sql =
        QString("select saleD.编号 as 编号, saleD.名称 as 名称, sum(saleD.数量) as 数量, sum(saleD.金额) as 金额 from ") +
        (everything ? "saleD" : "saleD inner join saleM on saleM.单据编号 = saleD.单据编号") + " where (1=1)" + where +
        QString(" group by saleD.编号, saleD.名称 order by sum(saleD.%1) desc, saleD.编号 nulls first, saleD.名称 nulls first").arg(sum);
    ResultRows rows = ResultRows::read(store, sql, params);
    // A sale without lines counts as one line without a code, name or sums,
    // as joining the sales to their lines has always given.
    const bool lineless =
        store.scalar("select 1 from saleM where not exists (select 1 from saleD where saleD.单据编号 = saleM.单据编号)" +
                         where + " limit 1",
                     params)
            .isValid();
    tx.commit();
    if (lineless) {
        const int column = int(rows.columns().indexOf(sum));
        int at = rows.size();
        bool present = false;
        for (int i = 0; i < rows.size() && !present; ++i) {
            present = rows.value(i, 0).isNull() && rows.value(i, 1).isNull();
            // No sum sorts after every sum, and no code first among them.
            if (at == rows.size() && rows.value(i, column).isNull())
                at = i;
        }
        if (!present)
            rows.insert(at, {QVariant(), QVariant(), QVariant(), QVariant()});
    }
    return rows;
}

QList<QVariantMap> runSalesRanking(Store& store, const Period& period, RankBy by)
{
    return computeSalesRanking(store, period, by).all();
}

QList<QVariantMap> runSalesPerformance(Store& store, const Period& period, SoldBy by)
{
    Params params;
    const QString where = " where (1=1)" + conditions("saleM", period, params);
    QString sql;
    if (by == SoldBy::Salesperson)
        // A sale left without a salesperson (empty or never written) counts in one row.
        sql = "select coalesce(saleM.业务员, '') as 姓名, sum(saleD.数量) as 数量, sum(saleD.金额) as 金额 "
              "from saleM left join saleD on saleM.单据编号 = saleD.单据编号" +
              where + " group by coalesce(saleM.业务员, '') order by sum(saleD.金额) desc";
    else
        sql = "select staff.姓名 as 姓名, sum(saleD.数量) as 数量, sum(saleD.金额) as 金额 "
              "from staff inner join saleM on staff.编号 = saleM.工号 "
              "left join saleD on saleM.单据编号 = saleD.单据编号" +
              where + " group by staff.姓名 order by sum(saleD.金额) desc";
    return store.rows(sql, params);
}

QString soldByText(SoldBy by) { return by == SoldBy::Salesperson ? "业务员" : "收银员"; }

} // namespace xmpos::reports
