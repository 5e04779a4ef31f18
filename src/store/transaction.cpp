#include "store/transaction.h"

#include "store/store.h"

#include <QDebug>

namespace xmpos {

namespace {
// The key of the server-wide write lock (any number no other program uses).
constexpr qint64 kWriteLockKey = 0x786d706f73; // "xmpos"
} // namespace

Transaction::Transaction(Store& store, Mode mode) : m_store(store)
{
    if (m_store.engine() == Engine::SQLite) {
        m_store.exec(mode == Mode::Write ? "BEGIN IMMEDIATE" : "BEGIN");
        return;
    }
    // On the server as in the file: one writer at a time, taken at the start
    // and held to the end, so every rule that reads before it writes (stock,
    // numbers, counters) sees what the last writer committed. Readers never wait.
    if (mode == Mode::Write) {
        m_store.exec("BEGIN");
        m_store.exec("select pg_advisory_xact_lock(:k)", {{"k", kWriteLockKey}});
    } else {
        m_store.exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    }
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        m_store.exec("ROLLBACK");
    } catch (const StoreError& e) {
        qWarning() << "rollback failed:" << e.message();
    }
}

void Transaction::commit()
{
    m_store.exec("COMMIT");
    m_done = true;
}

} // namespace xmpos
