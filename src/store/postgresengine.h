#pragma once
// The engine of a Store kept in a database on a PostgreSQL server (see
// storeengine.h).

namespace xmpos {
class StoreEngine;
const StoreEngine& postgresEngine();
}
