#pragma once
// Starting the shop's books afresh after trying the program out: every
// document, repayment, held document, shift and login record and the
// purchase plan are removed, the document numbers start again, stock, the
// products' plan quantities and amounts and the members' accumulated
// amounts and points go back to zero. Products and the other master data,
// operators with their permissions, the system parameters and the backup
// record are kept.

#include "store/offthread.h"

#include <QStringList>

namespace xmpos {
class AppContext;
class Store;
}

namespace xmpos::admin {

inline constexpr int kSystemInitSteps = 2;

// The tables emptied, in order.
const QStringList& initializedTables();

// All of it as one change: either everything above is done or nothing.
void initializeSystem(Store& store);

// Keeps a safety copy of the program's Store (a new folder 初始化前… under
// the backup folder), then initialises; off the calling thread on a
// connection of its own (see runOffThread). The copy holds everything
// committed before the initialisation: when another station commits in
// between, the copy is taken again. Returns the copy's file; throws
// StoreError, leaving the Store as it was.
QString initializeWithSafetyCopy(AppContext& ctx, const Progress& progress = {});

} // namespace xmpos::admin
