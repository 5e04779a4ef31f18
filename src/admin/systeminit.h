#pragma once
// Starting the shop's books afresh after trying the program out: every
// document, repayment, held document, shift and login record and the
// purchase plan are removed, the document numbers start again, stock and the
// members' accumulated amounts and points go back to zero. Products and the
// other master data, operators with their permissions, the system
// parameters and the backup record are kept.

#include <QStringList>

namespace xmpos {
class Store;
}

namespace xmpos::admin {

// The tables emptied, in order.
const QStringList& initializedTables();

// All of it as one change: either everything above is done or nothing.
void initializeSystem(Store& store);

} // namespace xmpos::admin
