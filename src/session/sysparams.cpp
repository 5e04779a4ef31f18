/*
 * Reads and writes the settings table behind SysParams. Both load and save first insert a default
 * row when the table is empty. load then maps the first row's columns into the struct. save
 * overwrites the columns inside one transaction, storing the three switches as the integers 0 or
 * 1.
 */
#include "session/sysparams.h"

#include "store/schema.h"
#include "store/store.h"
#include "store/transaction.h"

namespace xmpos::sysparams {
namespace {

// One statement, so two stations finding the table empty at once make one
// row, and a caller inside its own transaction can read the parameters.
void insertDefaultsIfMissing(Store& store)
{
    // A default-constructed SysParams supplies the price kind and port the new row starts with;
    // the text columns start empty and the switches at 0.
    const SysParams d;
    store.exec(QString("insert into %1 (公司名称, 地址, 电话, 传真, POS说明, 单据说明, 备注, 过帐并打印, 使用价格, "
                       "钱箱, 客显, COM) select '', '', '', '', '', '', '', 0, :jg, 0, 0, :com "
                       "where not exists (select 1 from %1)")
                   .arg(schema::kSettings),
               {{"jg", d.price}, {"com", d.comPort}});
}

} // namespace

// The same insert as load and save make, for callers that only need the row to exist.
void ensureRow(Store& store) { insertDefaultsIfMissing(store); }

SysParams load(Store& store)
{
    ensureRow(store);
    // value(0) yields an empty map when no row comes back, so every field then reads as an empty
    // string or false.
    const QVariantMap r = store.rows(QString("select * from %1").arg(schema::kSettings)).value(0);
    SysParams p;
    p.companyName = r.value("公司名称").toString();
    p.address = r.value("地址").toString();
    p.phone = r.value("电话").toString();
    p.posNote = r.value("POS说明").toString();
    p.fax = r.value("传真").toString();
    p.docNote = r.value("单据说明").toString();
    p.remark = r.value("备注").toString();
    // Switches are stored as integers; any nonzero value reads as true.
    p.printReceipt = r.value("过帐并打印").toInt() != 0;
    p.price = r.value("使用价格").toString();
    p.cashDrawer = r.value("钱箱").toInt() != 0;
    p.customerDisplay = r.value("客显").toInt() != 0;
    p.comPort = r.value("COM").toString();
    return p;
}

void save(Store& store, const SysParams& p)
{
    // The insert and the update share one transaction, committed only once the update has run.
    Transaction tx(store);
    insertDefaultsIfMissing(store);
    // The update has no where clause, so it writes every row of the table.
    store.exec(QString("update %1 set 公司名称 = :mc, 地址 = :dz, 电话 = :dh, POS说明 = :pos, 传真 = :cz, "
                       "单据说明 = :djsm, 备注 = :bz, 过帐并打印 = :dy, 使用价格 = :jg, 钱箱 = :qx, 客显 = :kx, COM = :com")
                   .arg(schema::kSettings),
               {{"mc", p.companyName},
                {"dz", p.address},
                {"dh", p.phone},
                {"pos", p.posNote},
                {"cz", p.fax},
                {"djsm", p.docNote},
                {"bz", p.remark},
                {"dy", p.printReceipt ? 1 : 0},
                {"jg", p.price},
                {"qx", p.cashDrawer ? 1 : 0},
                {"kx", p.customerDisplay ? 1 : 0},
                {"com", p.comPort}});
    tx.commit();
}

} // namespace xmpos::sysparams
