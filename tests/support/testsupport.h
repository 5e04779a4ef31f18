#pragma once
// Fixtures shared by the tests: a fresh Store made by the same code as
// "xmposctl init", a fixed clock and a logged-in station.

#include "app/appcontext.h"
#include "store/clock.h"
#include "store/store.h"
#include "widgets/appstyle.h"
#include "widgets/appwindows.h"
#include "widgets/messages.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace xmpos::test {

// The moment every test lives in unless it moves the clock.
QDateTime fixedNow();

// A new Store file in its own temporary folder, opened once.
class TestStore {
public:
    explicit TestStore(bool demo = false);

    Store& operator*() { return *m_store; }
    Store* operator->() { return m_store.get(); }
    Store& store() { return *m_store; }
    std::unique_ptr<Store> take() { return std::move(m_store); }

    QString dir() const { return m_dir.path(); }
    QString path() const { return Store::pathIn(m_dir.path()); }
    // A second station on the same file.
    std::unique_ptr<Store> openAnother() const { return Store::open(path()); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Store> m_store;
};

// The source tree's layouts/ folder.
QString sourceLayoutsDir();

// A station with its Store, a fixed clock and operator "2" logged in with
// every permission; windows are made through windows().
// How a station's program folder is set up before the program starts.
struct StationSetup {
    bool demo = true;
    // Lines of xmpos.ini beside the program ("printer/pdffolder" = …).
    QMap<QString, QString> ini;
    // Layout files copied from the source tree beside the program.
    QStringList layouts;
};

class TestApp {
public:
    explicit TestApp(bool demo = true);
    explicit TestApp(const StationSetup& setup);
    ~TestApp();

    AppContext& ctx() { return *m_ctx; }
    AppWindows& windows() { return *m_windows; }
    Store& store() { return m_ctx->store(); }
    FixedClock& clock() { return *m_clock; }
    QString dir() const { return m_store.dir(); }

    // Makes the given operator the logged-in one, as the login window would
    // after accepting the password (an empty password for the lock window).
    void login(const QString& id);
    // Logs in through the login check itself; false when it refuses.
    bool login(const QString& id, const QString& password);

private:
    TestStore m_store;
    FixedClock* m_clock = nullptr;
    std::unique_ptr<AppContext> m_ctx;
    std::unique_ptr<AppWindows> m_windows;
};

} // namespace xmpos::test

// A QTest main with the program's own look (Fusion, the Chinese font).
#define XMPOS_TEST_MAIN(TestObject)                                                                                \
    int main(int argc, char* argv[])                                                                               \
    {                                                                                                              \
        QApplication app(argc, argv);                                                                              \
        xmpos::applyAppLook(app);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                   \
        TestObject tc;                                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                                      \
    }
