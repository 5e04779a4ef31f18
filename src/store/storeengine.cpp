/*
 * Maps an engine value, a Store or an address to one of the two engine objects; an Engine value
 * that is not PostgreSQL falls through the switch to the SQLite engine.
 */
#include "store/storeengine.h"

#include "store/postgresengine.h"
#include "store/sqliteengine.h"
#include "store/store.h"

namespace xmpos {

const StoreEngine& StoreEngine::of(Engine engine)
{
    switch (engine) {
    case Engine::PostgreSQL:
        return postgresEngine();
    case Engine::SQLite:
        break;
    }
    return sqliteEngine();
}

const StoreEngine& StoreEngine::of(const Store& store) { return of(store.engine()); }

const StoreEngine& StoreEngine::at(const QString& address) { return of(engineOf(address)); }

QList<const StoreEngine*> StoreEngine::all() { return {&sqliteEngine(), &postgresEngine()}; }

} // namespace xmpos
