#include "admin/systeminit.h"

#include "store/store.h"
#include "store/transaction.h"

namespace xmpos::admin {

const QStringList& initializedTables()
{
    static const QStringList tables = {
        "saleM",   "saleD",    "salegd",  "salehk",  "salethM", "salethD",  "salethgd", "salethhk",
        "purM",    "purD",     "purgd",   "purhk",   "purthM",  "purthD",   "purthgd",  "purthhk",
        "moveM",   "moveD",    "movegd",  "badM",    "badD",    "badgd",    "jbtime",   "logintime",
        "purplan", "sale",     "saleth",  "pur",     "purth",   "move",     "bad",
    };
    return tables;
}

void initializeSystem(Store& store)
{
    Transaction tx(store);
    for (const QString& t : initializedTables())
        store.exec(QString("delete from %1").arg(t));
    store.exec("update djno set 销售日期 = '', 销售编号 = 0, 销退日期 = '', 销退编号 = 0, 进货日期 = '', 进货编号 = 0, "
               "进退日期 = '', 进退编号 = 0, 调拨日期 = '', 调拨编号 = 0, 报废日期 = '', 报废编号 = 0");
    store.exec("update goods set 仓库数量 = 0, 计划数量 = 0, 盘点数量 = null");
    store.exec("update member set 累计金额 = 0, 已用积分 = 0");
    tx.commit();
}

} // namespace xmpos::admin
