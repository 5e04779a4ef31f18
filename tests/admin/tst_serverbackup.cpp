// Backup, restore and initialisation of a Store on a PostgreSQL server: the
// server's own dumps, checked, restored in one transaction, refused while
// another station is connected.

#include "testsupport.h"

#include "admin/backup.h"
#include "admin/restore.h"
#include "admin/systeminit.h"
#include "store/schema.h"
#include "store/storeaddress.h"
#include "store/storeengine.h"

#include <QDir>
#include <QFile>

using namespace xmpos;

namespace {

// Reads the 仓库数量 of one goods row. If there is no such row, the result is 0.
double stockOf(Store& s, const QString& code)
{
    return s.scalar("select 仓库数量 from goods where 编号 = :bh", {{"bh", code}}).toDouble();
}

// The smallest goods code, so the tests work on whatever goods the seeded Store holds.
QString firstCode(Store& s) { return s.scalar("select min(编号) from goods").toString(); }

// Gives the PostgreSQL engine, which knows where dumps lie in a folder and how to check them.
const StoreEngine& server() { return StoreEngine::of(Engine::PostgreSQL); }

} // namespace

class TestServerBackup : public QObject {
    Q_OBJECT
private slots:
    // Every slot needs a PostgreSQL server, so the whole class is skipped otherwise.
    void initTestCase()
    {
        if (!test::onServer())
            QSKIP("a Store file is backed up by copies of the file (tst_backup)");
    }

    void backupAndRestoreThroughDumps()
    {
        test::TestApp app;
        const QString code = firstCode(app.store());
        const double before = stockOf(app.store(), code);
        const QString folder = QDir(app.dir()).filePath("备份");
        const admin::JobResult backedUp = admin::backUp(app.ctx(), folder);
        QVERIFY2(backedUp.ok, qPrintable(backedUp.message));
        // copyFileIn names the dump that backUp left in the folder. No .part file may remain
        // beside it, and an empty string from checkCopy means the dump passed its check.
        const QString dump = server().copyFileIn(folder);
        QVERIFY(QFile::exists(dump));
        QVERIFY(!QFile::exists(dump + ".part"));
        QCOMPARE(server().checkCopy(dump), QString());
        // The recorded last backup points at this folder, and the restore dialog proposes exactly
        // this dump.
        QCOMPARE(admin::readLastBackup(app.store()).path, folder);
        QCOMPARE(admin::proposedRestoreFile(app.dir(), admin::readLastBackup(app.store())), dump);

        // Stock is lowered by 5 after the backup, so a successful restore must bring back the
        // earlier value.
        app.store().exec("update goods set 仓库数量 = 仓库数量 - 5 where 编号 = :bh", {{"bh", code}});
        const admin::RestoreResult restored = admin::restoreStore(app.ctx(), dump);
        QVERIFY2(restored.ok, qPrintable(restored.message));
        QCOMPARE(stockOf(app.store(), code), before);
        // The data as it was before the restore is kept, as a dump of its own.
        QVERIFY(restored.safetyCopy.endsWith(".dump"));
        QCOMPARE(server().checkCopy(restored.safetyCopy), QString());
        QCOMPARE(admin::safetyCopies(app.dir()).value(0).file, restored.safetyCopy);
        // The restored Store is whole: the program goes on selling from it.
        QVERIFY(app.store().scalar("select count(*) from usertable").toInt() > 0);
        // The restored Store has the current schema version.
        QCOMPARE(app.store().schemaVersion(), schema::kVersion);
    }

    void restoreRefusedWhileAnotherStationIsConnected()
    {
        test::TestApp app;
        const QString folder = QDir(app.dir()).filePath("备份");
        QVERIFY(admin::backUp(app.ctx(), folder).ok);
        const QString code = firstCode(app.store());
        app.store().exec("update goods set 仓库数量 = 777 where 编号 = :bh", {{"bh", code}});
        {
            // The second connection stays open for the whole block. The restore is then refused
            // before it makes a safety copy or changes any data, so the 777 survives.
            auto other = Store::open(app.store().path());
            const admin::RestoreResult r = admin::restoreStore(app.ctx(), server().copyFileIn(folder));
            QVERIFY(!r.ok);
            QVERIFY2(r.message.contains("其他收银台正在使用数据库"), qPrintable(r.message));
            QVERIFY(r.safetyCopy.isEmpty());
        }
        QCOMPARE(stockOf(app.store(), code), 777.0);
    }

    // The refusal names each till still connected by its number (机号), so
    // the manager knows which program to close.
    void restoreRefusalNamesTheTills()
    {
        test::TestApp app;
        const QString folder = QDir(app.dir()).filePath("备份");
        QVERIFY(admin::backUp(app.ctx(), folder).ok);
        // Each Store opened carries its till number through the application name. The name is
        // reset to empty so that later connections are not labelled.
        Store::setApplicationName(applicationNameOf("1"));
        auto first = Store::open(app.store().path());
        Store::setApplicationName(applicationNameOf("收银2"));
        auto second = Store::open(app.store().path());
        Store::setApplicationName(applicationNameOf(QString()));
        const admin::RestoreResult r = admin::restoreStore(app.ctx(), server().copyFileIn(folder));
        QVERIFY(!r.ok);
        // The count is 2, so the restoring program's own connection is not among those listed.
        // Both tills carry the 本机 mark, since this same process opened them.
        QVERIFY2(r.message.contains("2 个连接："), qPrintable(r.message));
        QVERIFY2(r.message.contains("收银台 机号 1（本机）"), qPrintable(r.message));
        QVERIFY2(r.message.contains("收银台 机号 收银2（本机）"), qPrintable(r.message));
    }

    // A text file and an empty file, each given a dump's name.
    void whatIsNoDumpIsRefusedUntouched_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("no dump at all\n");
        QTest::newRow("empty") << QByteArray();
    }

    void whatIsNoDumpIsRefusedUntouched()
    {
        QFETCH(QByteArray, content);
        test::TestApp app;
        const QString file = QDir(app.dir()).filePath("xmpos.dump");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        const double before = stockOf(app.store(), firstCode(app.store()));
        // The restore fails with a message starting 数据恢复失败 and leaves the stock as it was.
        const admin::RestoreResult r = admin::restoreStore(app.ctx(), file);
        QVERIFY(!r.ok);
        QVERIFY2(r.message.startsWith("数据恢复失败"), qPrintable(r.message));
        QCOMPARE(stockOf(app.store(), firstCode(app.store())), before);
    }

    // Initialisation empties saleM but first writes a checked dump. Restoring that dump brings the
    // one inserted sale back.
    void initialisationKeepsADumpFirst()
    {
        test::TestApp app;
        app.store().exec("insert into saleM (单据编号, 日期) values ('XS1', '2026-03-15')");
        const QString safety = admin::initializeWithSafetyCopy(app.ctx());
        QVERIFY(safety.endsWith(".dump"));
        QCOMPARE(server().checkCopy(safety), QString());
        QCOMPARE(app.store().scalar("select count(*) from saleM").toInt(), 0);
        // The dump holds the books as they were.
        QVERIFY(admin::restoreStore(app.ctx(), safety).ok);
        QCOMPARE(app.store().scalar("select count(*) from saleM").toInt(), 1);
    }
};

XMPOS_TEST_MAIN(TestServerBackup)
#include "tst_serverbackup.moc"
