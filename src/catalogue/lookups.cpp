/*
 * Builds the drop-down name lists by running one fixed select per list through the Store and
 * collecting the first column of every returned row, in the query's order. partyNames picks the
 * list for a document kind.
 */
#include "catalogue/lookups.h"

#include "store/schema.h"
#include "store/store.h"

namespace xmpos::lookups {
namespace {

QStringList firstColumn(Store& store, const QString& sql)
{
    QStringList names;
    QSqlQuery q = store.exec(sql);
    // Only column 0 is read; a query with no rows gives an empty list.
    while (q.next())
        names << q.value(0).toString();
    return names;
}

} // namespace

QStringList warehouseNames(Store& store)
{
    return firstColumn(store, QString("select 仓库名称 from %1 order by 仓库编号").arg(schema::kWarehouses));
}

QStringList customerNames(Store& store)
{
    // distinct makes customers who share a name appear once.
    return firstColumn(store, QString("select distinct 名称 from %1 order by 名称").arg(schema::kCustomers));
}

QStringList supplierNames(Store& store)
{
    return firstColumn(store, QString("select distinct 名称 from %1 order by 名称").arg(schema::kSuppliers));
}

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
