/*
 * Reads the name lists that fill pick lists: one query each, and the first column of every row in
 * order.
 */
#include "masterdata/lookups.h"

#include "store/store.h"

namespace xmpos::lookups {
namespace {

QStringList firstColumn(Store& store, const QString& sql)
{
    QStringList names;
    QSqlQuery q = store.exec(sql);
    while (q.next())
        names << q.value(0).toString();
    return names;
}

} // namespace

QStringList warehouseNames(Store& store)
{
    return firstColumn(store, "select 仓库名称 from whouse order by 仓库编号");
}

QStringList customerNames(Store& store) { return firstColumn(store, "select distinct 名称 from cust order by 名称"); }

QStringList supplierNames(Store& store) { return firstColumn(store, "select distinct 名称 from gys order by 名称"); }

// Sales and their returns pick customers, purchases and their returns pick suppliers, and
// transfers pick warehouses. A write-off has no party and gets an empty list.
QStringList partyNames(Store& store, DocKind kind)
{
    switch (kind) {
    case DocKind::Sale:
    case DocKind::SaleReturn:
        return customerNames(store);
    case DocKind::Purchase:
    case DocKind::PurchaseReturn:
        return supplierNames(store);
    case DocKind::Transfer:
        return warehouseNames(store);
    case DocKind::WriteOff:
        break;
    }
    return {};
}

} // namespace xmpos::lookups
