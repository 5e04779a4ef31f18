#pragma once
// What every window of one running program shares: where the program lives,
// its settings, the Store connection, the clock and the logged-in operator.

#include "session/session.h"
#include "session/settings.h"
#include "store/clock.h"
#include "store/store.h"

#include <functional>
#include <memory>

namespace xmpos {

class AppContext {
public:
    explicit AppContext(QString programDir, std::unique_ptr<Clock> clock = std::make_unique<SystemClock>());

    // Opens the Store beside the program. On failure the engine's message is
    // kept and returned; the program goes on and every later use of the
    // Store reports the same message.
    QString openStore();
    // Told the words to show while openStore() waits for a server, and an
    // empty text when the wait is over (the program shows a notice; a
    // server that does not answer may take a while).
    void setConnectingNotice(std::function<void(const QString&)> notice) { m_connecting = std::move(notice); }
    // Uses a Store opened elsewhere (tests, tools).
    void setStore(std::unique_ptr<Store> store);
    // Closes this program's connection to the Store (before its file is
    // replaced); openStore() opens it again.
    void closeStore();

    bool hasStore() const { return m_store != nullptr; }
    // The open Store; throws StoreError with the opening failure when there is none.
    // The object is replaced when the Store is reopened (a restore does): take
    // it here at each use, never keep it (nor a query of it) across a reopen.
    Store& store();
    // Another connection to the program's Store, for work on a worker thread:
    // a connection may be used only by the thread that opened it. Throws StoreError.
    std::unique_ptr<Store> openConnection() const;

    const QString& programDir() const { return m_programDir; }
    QString storePath() const;
    const Settings& settings() const { return m_settings; }
    Clock& clock() { return *m_clock; }
    Session& session() { return m_session; }

private:
    QString m_programDir;
    Settings m_settings;
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<Store> m_store;
    QString m_storeFailure;
    std::function<void(const QString&)> m_connecting;
    Session m_session;
};

} // namespace xmpos
