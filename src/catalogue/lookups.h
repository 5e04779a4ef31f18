#pragma once
// The names the entry windows offer in their drop-down lists.

#include "store/documentkind.h"

#include <QStringList>

namespace xmpos {
class Store;
}

namespace xmpos::lookups {

// Warehouses in the order of their codes.
QStringList warehouseNames(Store& store);
QStringList customerNames(Store& store);
QStringList supplierNames(Store& store);
// The party list of a document kind: customers for sales and sales
// returns, suppliers for purchases and their returns, the target
// warehouses of a transfer, nothing for a write-off.
QStringList partyNames(Store& store, DocKind kind);

} // namespace xmpos::lookups
