/*
 * Builds a new Store file by creating it, opening it and then, inside one transaction, adding the
 * rows the program expects. When options.demo is set, the demonstration shop is added in the same
 * transaction. The transaction is committed only after every insert has run.
 */
#include "app/newstore.h"

#include "session/passwords.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/transaction.h"

namespace xmpos {

void createNewStore(const QString& path, const NewStoreOptions& options)
{
    Store::create(path);
    auto store = Store::open(path);
    Transaction tx(*store);
    addInitialRows(*store);
    // addDemoData updates the settings row and uses the main warehouse added just before, so it
    // has to come after addInitialRows.
    if (options.demo)
        addDemoData(*store);
    tx.commit();
}

void addInitialRows(Store& store)
{
    store.exec(QString("insert into %1 (公司名称, 地址, 电话, 传真, POS说明, 单据说明, 备注, 过帐并打印, 使用价格, "
                       "钱箱, 客显, COM) values (:mc, '', '', '', :sm, '', '', 0, '零售价', 0, 0, 'COM1')")
                   .arg(schema::kSettings),
               {{"mc", "溪茗超市"}, {"sm", "谢谢惠顾，欢迎再次光临！"}});
    // In the single counters row, each document kind starts with an empty date and number 0.
    store.exec(QString("insert into %1 (销售日期, 销售编号, 销退日期, 销退编号, 进货日期, 进货编号, 进退日期, 进退编号, "
                       "调拨日期, 调拨编号, 报废日期, 报废编号) values ('', 0, '', 0, '', 0, '', 0, '', 0, '', 0)")
                   .arg(schema::kCounters));
    store.exec(QString("insert into %1 (换算金额) values (1)").arg(schema::kPointRate));
    store.exec(QString("insert into %1 (bk_time, bk_path) values ('', '')").arg(schema::kBackups));
    store.exec(QString("insert into %1 (仓库编号, 仓库名称, 负责人, 地点) values ('01', '主仓库', '', '')").arg(schema::kWarehouses));

    // Every permission column of usertable is a yes/no column.
    const schema::Table* users = schema::table(schema::kOperators);
    // The password stored is the hash of the operator's own ID, so the ID and the password are the
    // same text.
    QVariantMap row = {{"工号", kFirstOperatorId},
                       {"姓名", "管理员"},
                       {"密码", passwords::hash(kFirstOperatorId)},
                       {"职务", "店长"},
                       {"锁定时间", QString()}};
    // Each yes/no column the schema defines for operators is set to 1, giving the first operator
    // every permission column there is.
    for (const schema::Column& c : users->columns)
        if (c.type == schema::Type::YesNo)
            row.insert(c.name, 1);
    store.insert(schema::kOperators, row);
}

} // namespace xmpos
