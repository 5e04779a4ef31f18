// Starting the program: the Store is found beside the program whatever the
// working directory; a missing Store gives one error box, the login window,
// and no new file.

#include "testsupport.h"

#include "app/ui/loginform.h"
#include "app/ui/startup.h"

#include "store/storeaddress.h"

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

// Writes xmpos.ini as a shop would type it, not as QSettings would write it.
void writeIni(const QString& programDir, const QByteArray& text)
{
    QFile ini(QDir(programDir).filePath("xmpos.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
}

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

    // Settings that name no Store open none, rather than the file beside
    // the program or a server on this machine the shop did not mean.
    void storeSettingsThatNameNoStoreAreRefused_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown backend") << QByteArray("[store]\nbackend=mysql\n") << "backend=mysql";
        QTest::newRow("empty backend") << QByteArray("[store]\nbackend=\n") << "backend=";
        QTest::newRow("server without connection") << QByteArray("[store]\nbackend=postgresql\n") << "connection=";
    }

    void storeSettingsThatNameNoStoreAreRefused()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, named);
        QTemporaryDir programDir;
        Store::create(Store::pathIn(programDir.path()));
        writeIni(programDir.path(), ini);
        messages::Script script;
        Startup startup(programDir.path());
        startup.start();
        QCOMPARE(script.shown().size(), 1);
        QVERIFY2(script.lastText().contains(named) && script.lastText().contains("xmpos.ini"), qPrintable(script.lastText()));
        QVERIFY(!startup.ctx().hasStore());
        QVERIFY_THROWS_EXCEPTION(StoreError, startup.ctx().openConnection());
    }

    // A value with "," in xmpos.ini (libpq's several hosts) is read whole.
    void connectionWithCommasIsReadWhole_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("connection");
        QTest::newRow("bare") << QByteArray("[store]\nbackend=postgresql\nconnection=host=a,b dbname=shop\n")
                              << "host=a,b dbname=shop";
        QTest::newRow("quoted") << QByteArray("[store]\nbackend=postgresql\nconnection=\"host=a,b dbname='sh;op'\"\n")
                                << "host=a,b dbname='sh;op'";
    }

    void connectionWithCommasIsReadWhole()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, connection);
        QTemporaryDir programDir;
        writeIni(programDir.path(), ini);
        const Settings settings = Settings::load(programDir.path());
        QCOMPARE(settings.storeConnection, connection);
        QCOMPARE(describeAddress(settings.serverAddress()).left(11), QString("服务器 a,b，数据库"));
    }

    void severalHostsReachTheServer()
    {
        if (!test::onServer())
            QSKIP("needs the test server");
        test::TestStore made(true);
        const QString address = made.path();
        made.take().reset();
        // The first host has no server; libpq goes on to the next one.
        QString options = connectionOptions(address);
        options.replace("host=", "host=/tmp/xmpos-no-such-server,");
        writeIni(made.dir(), "[store]\nbackend=postgresql\nconnection=" + options.toUtf8() + "\n");
        messages::Script script;
        Startup startup(made.dir());
        startup.start();
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
        QVERIFY(startup.ctx().store().scalar("select count(*) from goods").toInt() > 0);
    }

    // While the program waits for the server it says so; a server that
    // cannot be reached is named with the reason.
    void connectingToAServerIsShown()
    {
        QTemporaryDir programDir;
        writeIni(programDir.path(),
                 "[store]\nbackend=postgresql\nconnection=host=/tmp/xmpos-no-such-server port=5999 dbname=shop\n");
        messages::Script script;
        Startup startup(programDir.path());
        QStringList notices;
        startup.ctx().setConnectingNotice([&](const QString& text) {
            notices << text;
            if (!text.isEmpty())
                QVERIFY(script.shown().isEmpty());
        });
        startup.start();
        QCOMPARE(notices.size(), 2);
        QVERIFY2(notices.first().startsWith("正在连接数据库服务器（服务器 /tmp/xmpos-no-such-server，数据库 shop）"),
                 qPrintable(notices.first()));
        QVERIFY(notices.last().isEmpty());
        QCOMPARE(script.shown().size(), 1);
        QVERIFY2(script.lastText().contains("数据库服务器没有运行"), qPrintable(script.lastText()));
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
