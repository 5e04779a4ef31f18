// A till on a shop server that goes away and comes back: with the sale
// window open the server is stopped and started again several times (the
// till idle, with lines in the window, and while a checkout commits). Every
// failure meanwhile is told in Chinese, never as an empty box, and once the
// server is back the till sells again without being restarted.

#include "testsupport.h"

#include "app/newstore.h"
#include "counter/ui/spxsform.h"
#include "documents/ui/gzform.h"
#include "session/login.h"
#include "store/schema.h"
#include "widgets/sumgrid.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

using namespace xmpos;
using test::child;

namespace {

// A server of the test's own in a short temporary folder (a socket path
// must stay short), made, stopped and started with the project's script.
class OwnServer {
public:
    OwnServer() : m_dir(QDir::tempPath() + "/xo-XXXXXX")
    {
        const QString out = run({"start", m_dir.path()});
        m_socket = QDir(m_dir.path()).filePath("socket");
        m_ok = !out.isEmpty();
    }
    // One already running in dir, left running.
    explicit OwnServer(const QString& dir) : m_socket(QDir(dir).filePath("socket")), m_ok(true), m_owned(false) {}
    ~OwnServer()
    {
        if (m_owned)
            run({"stop", m_dir.path()});
    }

    bool ok() const { return m_ok; }
    void stop() { run({"stop", m_dir.path(), "--keep"}); }
    void start() { run({"restart", m_dir.path()}); }

    QString options(const QString& database) const
    {
        return QString("host=%1 port=5432 user=xmpos dbname=%2").arg(m_socket, database);
    }

    // Runs one statement on its own connection (the test's, not the till's).
    void exec(const QString& database, const QString& sql) const
    {
        const QString error = test::execOnServer("pg:" + options(database), sql);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

private:
    QString run(const QStringList& args) const
    {
        QProcess p;
        p.start(QDir(qEnvironmentVariable("XMPOS_SOURCE_DIR")).filePath("scripts/pg-cluster.sh"), args);
        p.waitForFinished(120000);
        if (p.exitCode() != 0)
            qWarning("pg-cluster.sh %s: %s", qPrintable(args.join(' ')), p.readAllStandardError().constData());
        return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()).trimmed() : QString();
    }

    QTemporaryDir m_dir;
    QString m_socket;
    bool m_ok = false;
    bool m_owned = true;
};

int runScript(const QStringList& args)
{
    QProcess p;
    p.start(QDir(qEnvironmentVariable("XMPOS_SOURCE_DIR")).filePath("scripts/pg-cluster.sh"), args);
    p.waitForFinished(120000);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool hasChinese(const QString& text)
{
    return text.contains(QRegularExpression("[\\x{4e00}-\\x{9fff}]"));
}

void scan(QLineEdit* sp, const QString& code)
{
    sp->setFocus();
    sp->clear();
    QTest::keyClicks(sp, code);
    QTest::keyClick(sp, Qt::Key_Return);
}

// Pays the window's amount in cash with the keys a cashier uses.
void checkout(AppWindows& windows, Tspxsform& sale)
{
    sale.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sale));
    bool drove = false;
    QTimer::singleShot(0, [&] {
        auto& gz = windows.get<TGzForm>();
        QTRY_VERIFY(gz.isVisible() && child<QLineEdit>(gz, "fkedit")->hasFocus());
        QTest::keyClicks(child<QLineEdit>(gz, "fkedit"), "1000");
        QTest::keyClick(child<QLineEdit>(gz, "fkedit"), Qt::Key_Return);
        QTest::keyClick(child<QPushButton>(gz, "Tbtn"), Qt::Key_Return); // commits
        drove = true;
        if (gz.isVisible())
            gz.reject();
    });
    QTest::keyClick(&sale, Qt::Key_PageDown);
    QVERIFY(drove);
}

} // namespace

class TestServerOutage : public QObject {
    Q_OBJECT
private slots:
    // The script removes only what it made: a folder holding a file of
    // someone else's is refused by start and by stop, and left whole.
    void clusterScriptLeavesOthersFilesAlone()
    {
        QTemporaryDir dir(QDir::tempPath() + "/xo-XXXXXX");
        const QString mine = QDir(dir.path()).filePath("notes.txt");
        {
            QFile f(mine);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the shop's own file");
        }
        QCOMPARE(runScript({"start", dir.path()}), 1);
        QCOMPARE(runScript({"stop", dir.path()}), 1);
        QVERIFY(QFile::exists(mine));
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList{"notes.txt"});
    }

    // Stopped with --keep and started again the server has its data; a
    // folder start made itself goes away with stop.
    void clusterKeepsItsDataUntilRemoved()
    {
        const QString dir = QDir::tempPath() + QString("/xo-keep-%1").arg(QCoreApplication::applicationPid());
        QCOMPARE(runScript({"start", dir}), 0);
        {
            OwnServer server(dir);
            server.exec("postgres", "create database kept");
            QCOMPARE(runScript({"stop", dir, "--keep"}), 0);
            QVERIFY(QFile::exists(QDir(dir).filePath("data/PG_VERSION")));
            QCOMPARE(runScript({"restart", dir}), 0);
            server.exec("kept", "select 1");
        }
        QCOMPARE(runScript({"stop", dir}), 0);
        QVERIFY(!QFileInfo::exists(dir));
    }

    void tillComesBackAfterEachOutage()
    {
        // Was: after one failed reconnect the connection stayed closed and
        // every later statement failed with no text at all.
        QTest::failOnWarning(QRegularExpression("database not open"));
        OwnServer server;
        QVERIFY(server.ok());
        server.exec("postgres", "create database shop");
        const QString address = "pg:" + server.options("shop");
        createNewStore(address, NewStoreOptions{true});

        QTemporaryDir programDir;
        {
            QSettings ini(QDir(programDir.path()).filePath("xmpos.ini"), QSettings::IniFormat);
            ini.setValue("store/backend", "postgresql");
            ini.setValue("store/connection", server.options("shop"));
            ini.setValue("station/till", "7");
        }
        AppContext ctx(programDir.path(), std::make_unique<FixedClock>(test::fixedNow()));
        QCOMPARE(ctx.openStore(), QString());
        ctx.session() = login::sessionFor(login::rowsForId(ctx.store(), "2").first(), "2", QString());
        AppWindows windows(ctx);
        auto& sale = windows.get<Tspxsform>();
        sale.show();
        QVERIFY(QTest::qWaitForWindowActive(&sale));
        const QString code = ctx.store().scalar("select min(编号) from goods").toString();
        auto* sp = child<QLineEdit>(sale, "sp");
        auto* grid = child<SumGrid>(sale, "spgrid");
        int sales = 0;

        messages::Script script;
        const auto everyBoxSaysWhy = [&] {
            QVERIFY(!script.shown().isEmpty());
            for (const messages::Shown& s : script.shown())
                QVERIFY2(hasChinese(s.text), qPrintable(s.text));
            script.clear();
        };

        for (const QString outage : {"idle", "lines in the window", "inside the commit"}) {
            const QByteArray what = outage.toUtf8();
            if (outage == "lines in the window") {
                scan(sp, code);
                QCOMPARE(grid->rowCount(), 1);
            }
            if (outage == "inside the commit") {
                // The connection breaks as the sale commits: the server ends
                // it from a check run at commit time.
                server.exec("shop", "create function drop_till() returns trigger language plpgsql as "
                                    "$$ begin perform pg_terminate_backend(pg_backend_pid()); return null; end $$");
                server.exec("shop", QString("create constraint trigger drop_till after insert on %1 deferrable "
                                            "initially deferred for each row execute function drop_till()")
                                        .arg(schema::quoted("saleM", Engine::PostgreSQL)));
                scan(sp, code);
                QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
                checkout(windows, sale);
                everyBoxSaysWhy();
            }
            server.stop();
            // Each statement tries again and says why it cannot.
            for (int attempt = 0; attempt < 3; ++attempt) {
                scan(sp, code);
                everyBoxSaysWhy();
            }
            QVERIFY2(grid->rowCount() <= 1, what.constData());
            scan(sp, code);
            QVERIFY(script.lastText().contains("无法连接数据库服务器"));
            everyBoxSaysWhy();

            server.start();
            if (outage == "inside the commit")
                server.exec("shop", QString("drop trigger drop_till on %1").arg(schema::quoted("saleM", Engine::PostgreSQL)));
            // Back by itself: the next scan and checkout work.
            scan(sp, code);
            QVERIFY2(script.shown().isEmpty(), qPrintable(what + ": " + script.lastText().toUtf8()));
            QVERIFY(grid->rowCount() >= 1);
            checkout(windows, sale);
            QVERIFY2(script.shown().isEmpty(), qPrintable(what + ": " + script.lastText().toUtf8()));
            ++sales;
            QCOMPARE(ctx.store().scalar("select count(*) from saleM").toInt(), sales);
            QCOMPARE(grid->rowCount(), 0);
        }
        // Closing the window while the server is away says why, too.
        server.stop();
        scan(sp, code);
        everyBoxSaysWhy();
        QTest::keyClick(&sale, Qt::Key_Escape);
        for (const messages::Shown& s : script.shown())
            QVERIFY2(hasChinese(s.text), qPrintable(s.text));
        server.start();
    }
};

XMPOS_TEST_MAIN(TestServerOutage)
#include "tst_serveroutage.moc"
