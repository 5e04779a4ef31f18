/*
 * Sets up a TestApp station: ini lines and layout files are written into the TestStore's folder,
 * then an AppContext is made there with a FixedClock at fixedNow, and operator "2" is logged in.
 * Order matters: the folder is filled before the context reads it, and the Store is moved out of
 * the TestStore into the context, so afterwards store() reaches it only through the context. The
 * TestStore still keeps the folder, and on a server its database, until the TestApp is gone. Both
 * login overloads replace the context's session, either directly or through the real login check.
 */
#include "testsupport.h"

#include "session/login.h"
#include "session/passwords.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace xmpos::test {

// Delegates with no ini lines and no layouts.
TestApp::TestApp(bool demo) : TestApp(StationSetup{demo, {}, {}}) {}

TestApp::TestApp(const StationSetup& setup) : m_store(setup.demo)
{
    {
        // QSettings lives in the inner block, so it is destroyed and its lines are written to disk
        // before the context is made.
        QSettings ini(QDir(m_store.dir()).filePath("xmpos.ini"), QSettings::IniFormat);
        for (auto it = setup.ini.cbegin(); it != setup.ini.cend(); ++it)
            ini.setValue(it.key(), it.value());
    }
    for (const QString& layout : setup.layouts)
        QFile::copy(QDir(sourceLayoutsDir()).filePath(layout), QDir(m_store.dir()).filePath(layout));
    auto clock = std::make_unique<FixedClock>(fixedNow());
    // The raw pointer is taken before the move; the context owns the clock, and the pointer stays
    // valid as long as m_ctx does.
    m_clock = clock.get();
    m_ctx = std::make_unique<AppContext>(m_store.dir(), std::move(clock));
    m_ctx->setStore(m_store.take());
    m_windows = std::make_unique<AppWindows>(*m_ctx);
    login("2");
}

TestApp::~TestApp()
{
    // The windows are made on the context, so they go first. m_store is destroyed after both,
    // taking the folder and any server database with it.
    m_windows.reset();
    m_ctx.reset();
}

void TestApp::login(const QString& id)
{
    Session& s = m_ctx->session();
    const QList<QVariantMap> rows = login::rowsForId(store(), id);
    // An id with no operator row leaves a default session with only the id set, so a test can act
    // as an operator who is not in the table.
    if (rows.isEmpty()) {
        s = Session{};
        s.operatorId = id;
        return;
    }
    // Passes an empty password, as the lock window does.
    s = login::sessionFor(rows.first(), id, QString());
}

bool TestApp::login(const QString& id, const QString& password)
{
    const login::Result result = login::checkLogin(store(), id, password);
    // A refused login leaves the current session as it was.
    if (result.ok())
        m_ctx->session() = result.session;
    return result.ok();
}

} // namespace xmpos::test
