#include "store/transaction.h"

#include "store/store.h"
#include "store/storeerror.h"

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
        m_store.m_inTransaction = true;
        try {
            m_store.exec("select pg_advisory_xact_lock(:k)", {{"k", kWriteLockKey}});
        } catch (const StoreError&) {
            // No destructor runs for an object whose constructor threw.
            rollback();
            throw;
        }
    } else {
        m_store.exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        m_store.m_inTransaction = true;
    }
}

Transaction::~Transaction()
{
    if (!m_done)
        rollback();
}

void Transaction::rollback()
{
    try {
        m_store.exec("ROLLBACK");
    } catch (const StoreError& e) {
        qWarning() << "rollback failed:" << e.message();
    }
    m_store.m_inTransaction = false;
}

void Transaction::commit()
{
    const bool lostBefore = m_store.m_lost;
    try {
        m_store.exec("COMMIT");
    } catch (const StoreError&) {
        // The server may have committed before the connection broke: the
        // usual "nothing was saved" would then be wrong.
        if (m_store.m_lost && !lostBefore)
            throw StoreError(QStringLiteral("提交时与数据库服务器的连接断开了，无法确定这笔资料是否已经保存。"
                                            "请等服务器恢复后查看单据或资料，确认后再决定是否重新录入。"));
        throw;
    }
    m_store.m_inTransaction = false;
    m_done = true;
}

} // namespace xmpos
