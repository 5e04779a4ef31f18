/*
 * Holds the program's settings, clock and main Store connection; openStore() replaces the
 * connection and records why it failed, and store() and openConnection() hand out a connection or
 * throw that reason.
 */
#include "session/appcontext.h"

#include "store/storefailure.h"

namespace xmpos {

AppContext::AppContext(QString programDir, std::unique_ptr<Clock> clock)
    : m_programDir(std::move(programDir)), m_settings(Settings::load(m_programDir)), m_clock(std::move(clock))
{
    Store::setApplicationName(applicationNameOf(m_settings.tillNumber));
}

QString AppContext::storePath() const
{
    const QString server = m_settings.serverAddress();
    return server.isEmpty() ? Store::pathIn(m_programDir) : server;
}

QString AppContext::openStore()
{
    // Dropped first, so a failed open leaves no Store behind even when one was open.
    m_store.reset();
    m_storeFailure = m_settings.storeProblem();
    if (!m_storeFailure.isEmpty())
        return m_storeFailure;
    const bool server = isServerAddress(storePath());
    // The notice is called only for a server path and only when one was set; the empty call below
    // ends it on success and failure alike.
    if (server && m_connecting)
        m_connecting(QString("正在连接数据库服务器（%1），请稍候……").arg(describeAddress(storePath())));
    try {
        m_store = Store::open(storePath());
        m_storeFailure.clear();
    } catch (const StoreError& e) {
        // Kept in Chinese: every later use of the Store repeats it to the user.
        m_storeFailure = explainStoreFailure(e.message());
    }
    if (server && m_connecting)
        m_connecting({});
    return m_storeFailure;
}

void AppContext::setStore(std::unique_ptr<Store> store)
{
    m_store = std::move(store);
    m_storeFailure.clear();
}

void AppContext::closeStore()
{
    m_store.reset();
    m_storeFailure.clear();
}

std::unique_ptr<Store> AppContext::openConnection() const
{
    if (const QString problem = m_settings.storeProblem(); !problem.isEmpty())
        throw StoreError(problem);
    return Store::open(storePath());
}

Store& AppContext::store()
{
    // With nothing opened yet, or after closeStore(), the failure text is empty and the general
    // message is used.
    if (!m_store)
        throw StoreError(m_storeFailure.isEmpty() ? QStringLiteral("数据库没有打开。") : m_storeFailure);
    return *m_store;
}

} // namespace xmpos
