#include "reports/ranking.h"

namespace xmpos::reports {

QList<QVariantMap> runSalesRanking(Store& store, const Period& period, RankBy by)
{
    Params params;
    const QString sql = "select saleD.编号 as 编号, saleD.名称 as 名称, sum(saleD.数量) as 数量, sum(saleD.金额) as 金额 "
                        "from saleM left join saleD on saleM.单据编号 = saleD.单据编号 where (1=1)" +
                        conditions("saleM", period, params) + " group by saleD.编号, saleD.名称 order by " +
                        (by == RankBy::Quantity ? "sum(saleD.数量) desc" : "sum(saleD.金额) desc");
    return store.rows(sql, params);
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
