#pragma once
// Fixtures for tests that drive windows: a logged-in station with its own
// fresh Store and fixed clock, and a test main with the program's look.

#include "storesupport.h"

#include "session/appcontext.h"
#include "widgets/appstyle.h"
#include "widgets/appwindows.h"
#include "widgets/messages.h"

#include <QApplication>

namespace xmpos::test {

// How a station's program folder is set up before the program starts.
struct StationSetup {
    bool demo = true;
    // Lines of xmpos.ini beside the program ("printer/pdffolder" = …).
    QMap<QString, QString> ini;
    // Layout files copied from the source tree beside the program.
    QStringList layouts;
};

// A station with its Store, a fixed clock and operator "2" logged in with
// every permission; windows are made through windows().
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

// A window's control found by its object name, as a user finds it by its
// place: the windows keep their controls to themselves. A missing control
// stops the test with its name instead of failing later on a null pointer.
template <typename T> T* child(const QObject& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromUtf8(name));
    if (!found)
        qFatal("%s has no %s named \"%s\"", qPrintable(window.objectName()), T::staticMetaObject.className(),
               name);
    return found;
}

template <typename T> T* child(const QObject* window, const char* name)
{
    return child<T>(*window, name);
}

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
