// Starting the program: the Store is found beside the program whatever the
// working directory; a missing Store gives one error box, the login window,
// and no new file.

#include "testsupport.h"

#include "app/ui/loginform.h"
#include "app/ui/startup.h"

#include <QDir>
#include <QFile>

using namespace xmpos;

namespace {

// Runs the body with the working directory somewhere else, as a desktop
// shortcut may start the program.
struct ElsewhereDir {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    ElsewhereDir() { QDir::setCurrent(dir.path()); }
    ~ElsewhereDir() { QDir::setCurrent(previous); }
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void findsStoreBesideProgramFromAnotherDirectory()
    {
        test::TestStore made(true);
        const QString programDir = made.dir();
        made.take().reset(); // close the fixture's own connection
        ElsewhereDir elsewhere;
        messages::Script script;
        Startup startup(programDir);
        startup.start();
        QVERIFY(script.shown().isEmpty());
        QVERIFY(startup.ctx().hasStore());
        QVERIFY(startup.ctx().store().scalar("select count(*) from goods").toInt() > 0);
        QVERIFY(startup.login().isVisible());
        QVERIFY(!QFile::exists(QDir(elsewhere.dir.path()).filePath(Store::fileName())));
    }

    void missingStoreGivesOneErrorAndTheLoginWindow()
    {
        QTemporaryDir programDir;
        ElsewhereDir elsewhere;
        messages::Script script;
        Startup startup(programDir.path());
        startup.start();
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().first().icon, messages::Icon::Critical);
        QVERIFY(!script.lastText().isEmpty());
        QVERIFY(startup.login().isVisible());
        QCOMPARE(startup.login().windowTitle(), QString("登录系统"));
        QVERIFY(!QFile::exists(Store::pathIn(programDir.path())));
        QVERIFY(!QFile::exists(Store::pathIn(elsewhere.dir.path())));
        // Later uses of the Store report the same failure instead of crashing.
        try {
            startup.ctx().store();
            QFAIL("a missing Store was usable");
        } catch (const StoreError& e) {
            QCOMPARE(e.message(), script.lastText());
        }
    }

    void closingTheLoginWindowEndsTheProgram()
    {
        QTemporaryDir programDir;
        messages::Script script;
        Startup startup(programDir.path());
        startup.start();
        startup.login().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&startup.login()));
        QTest::keyClick(&startup.login(), Qt::Key_Escape);
        QVERIFY(!startup.login().isVisible());
        // With no other window left, Qt ends the program when the login window closes.
        QVERIFY(startup.login().testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(QApplication::quitOnLastWindowClosed());
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!w->isVisible());
    }
};

XMPOS_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
