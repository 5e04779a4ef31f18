#pragma once
// The engine of a Store kept in one SQLite file (see storeengine.h).

namespace xmpos {
class StoreEngine;
const StoreEngine& sqliteEngine();
}
