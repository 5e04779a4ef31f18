// Backup and restore of the Store, and the system initialisation.

#include "testsupport.h"

#include "admin/backup.h"
#include "admin/restore.h"
#include "admin/storefile.h"
#include "admin/systeminit.h"
#include "admin/ui/sjbkform.h"
#include "admin/ui/sjhfform.h"
#include "admin/ui/systeminit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace xmpos;

namespace {

// A row that tells one state of the Store from another.
void addMark(Store& store, const QString& mark)
{
    store.exec("insert into cust (编号, 名称) values (:m, :m)", {{"m", mark}});
}

bool hasMark(Store& store, const QString& mark)
{
    return store.scalar("select count(*) from cust where 编号 = :m", {{"m", mark}}).toInt() > 0;
}

bool fileHasMark(const QString& path, const QString& mark)
{
    auto copy = Store::open(path);
    return hasMark(*copy, mark);
}

QString bkTime(Store& store) { return store.scalar("select bk_time from bktime").toString(); }

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString dayFolder(test::TestApp& app) { return QDir(app.dir()).filePath("数据备份/20260315"); }

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void backupMakesACheckedCopy()
    {
        test::TestApp app;
        // Still in the write-ahead log: a copy of the file alone would miss it.
        addMark(app.store(), "A1");
        QVERIFY(QFileInfo(app.ctx().storePath() + "-wal").size() > 0);

        auto& w = app.windows().get<Tsjbk_form>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Opening the window makes the day's folder and proposes it.
        QVERIFY(QFileInfo(dayFolder(app)).isDir());
        QCOMPARE(w.findChild<QLineEdit*>("fpth_edit")->text(), QDir::toNativeSeparators(dayFolder(app)));
        QCOMPARE(w.findChild<QLabel*>("bk_lab")->text(), QString());

        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.texts(), QStringList{"数据备份完毕!"});
        QCOMPARE(w.findChild<QProgressBar*>("ProgressBar1")->value(), admin::kBackupSteps);
        const QString copy = Store::pathIn(dayFolder(app));
        QCOMPARE(admin::checkStoreFile(copy), QString());
        QVERIFY(!QFile::exists(copy + ".part"));
        QCOMPARE(bkTime(app.store()), QString("2026-03-15 09:30:00"));
        QCOMPARE(app.store().scalar("select bk_path from bktime").toString(), QDir::toNativeSeparators(dayFolder(app)));
        QCOMPARE(w.findChild<QLabel*>("bk_lab")->text(), QString("2026-03-15 09:30:00 周日"));
        QCOMPARE(w.findChild<QPlainTextEdit*>("pthm")->toPlainText(), QDir::toNativeSeparators(dayFolder(app)));

        // A second backup the same day replaces the first.
        addMark(app.store(), "A2");
        app.clock().advanceSeconds(60);
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.lastText(), QString("数据备份完毕!"));
        QCOMPARE(bkTime(app.store()), QString("2026-03-15 09:31:00"));
        QVERIFY(fileHasMark(copy, "A1"));
        QVERIFY(fileHasMark(copy, "A2"));
    }

    void failingBackupIsReported_data()
    {
        QTest::addColumn<QString>("folder"); // under the program's folder
        QTest::addColumn<QString>("message");
        QTest::newRow("folder cannot be made") << "afile/sub" << "数据备份失败：无法建立文件夹";
        QTest::newRow("the Store's own folder") << "." << "数据备份失败：备份路径不能是数据库所在的文件夹";
    }

    void failingBackupIsReported()
    {
        QFETCH(QString, folder);
        QFETCH(QString, message);
        test::TestApp app;
        writeFile(QDir(app.dir()).filePath("afile"), "not a folder");
        addMark(app.store(), "B1");
        auto& w = app.windows().get<Tsjbk_form>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.findChild<QLineEdit*>("fpth_edit")->setText(QDir::cleanPath(QDir(app.dir()).filePath(folder)));

        messages::Script script;
        QVERIFY(!w.BitBtn1Click());
        QCOMPARE(script.texts().size(), 1);
        QVERIFY2(script.lastText().startsWith(message), qPrintable(script.lastText()));
        QCOMPARE(w.findChild<QProgressBar*>("ProgressBar1")->value(), 0);
        QCOMPARE(bkTime(app.store()), QString());
        QVERIFY(hasMark(app.store(), "B1"));
        QCOMPARE(admin::checkStoreFile(app.ctx().storePath()), QString());
    }

    void backupWithAnEmptyRecordTable()
    {
        test::TestApp app;
        app.store().exec("delete from bktime");
        auto& w = app.windows().get<Tsjhf_form>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.findChild<QLabel*>("lbk_time")->text(), QString());
        QCOMPARE(w.findChild<QLineEdit*>("fbk_edit")->text(), QString());
        const QString folder = QDir(app.dir()).filePath("elsewhere");
        QVERIFY(admin::backupStore(app.store(), app.ctx().storePath(), folder, app.clock()).ok);
        QCOMPARE(app.store().scalar("select count(*) from bktime").toInt(), 1);
        QCOMPARE(app.store().scalar("select bk_path from bktime").toString(), folder);
    }

    void emptyFolderIsRefused()
    {
        test::TestApp app;
        auto& w = app.windows().get<Tsjbk_form>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.findChild<QLineEdit*>("fpth_edit")->clear();
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.texts(), QStringList{"数据备份保存路径不能为空!"});
        QCOMPARE(script.shown().first().icon, messages::Icon::Warning);
    }

    void restoreRefusesWhatIsNotAStore_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text file") << QByteArray("text") << "不是本系统的数据库";
        QTest::newRow("other database") << QByteArray("sqlite") << "不是本系统的数据库";
        QTest::newRow("missing file") << QByteArray("missing") << "不存在";
        QTest::newRow("the Store itself") << QByteArray("self") << "正在使用的数据库";
    }

    void restoreRefusesWhatIsNotAStore()
    {
        QFETCH(QByteArray, kind);
        QFETCH(QString, reason);
        test::TestApp app;
        addMark(app.store(), "C1");
        QTemporaryDir elsewhere;
        QString file = elsewhere.filePath("xmpos.mdb");
        if (kind == "text") {
            writeFile(file, "这不是数据库，只是一段文字。");
        } else if (kind == "sqlite") {
            auto db = QSqlDatabase::addDatabase("QSQLITE", "other");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery(db).exec("create table t (x)");
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("other");
        } else if (kind == "self") {
            file = app.ctx().storePath();
        }

        auto& w = app.windows().get<Tsjhf_form>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.findChild<QLineEdit*>("fbk_edit")->setText(QDir::toNativeSeparators(file));
        messages::Script script;
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.texts().size(), 2);
        QCOMPARE(script.texts().first(), QString("您是否确定恢复备份资料吗?"));
        QVERIFY2(script.lastText().startsWith("数据恢复失败：") && script.lastText().contains(reason),
                 qPrintable(script.lastText()));
        QVERIFY(script.lastText().endsWith("原来的数据没有改动。"));
        QVERIFY(app.ctx().hasStore());
        QVERIFY(hasMark(app.store(), "C1"));
        QVERIFY(!QFile::exists(app.ctx().storePath() + ".restoring"));
        QVERIFY(!QFileInfo::exists(QDir(app.dir()).filePath("数据备份")) ||
                QDir(QDir(app.dir()).filePath("数据备份")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }

    void restoreBringsTheBackupBack()
    {
        test::TestApp app;
        addMark(app.store(), "D1");
        admin::JobResult backup =
            admin::backupStore(app.store(), app.ctx().storePath(), dayFolder(app), app.clock());
        QVERIFY2(backup.ok, qPrintable(backup.message));
        addMark(app.store(), "D2");
        app.store().exec("delete from cust where 编号 = 'D1'");

        auto& w = app.windows().get<Tsjhf_form>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The window proposes the last backup's file.
        QCOMPARE(w.findChild<QLineEdit*>("fbk_edit")->text(),
                 QDir::toNativeSeparators(Store::pathIn(dayFolder(app))));
        QCOMPARE(w.findChild<QLabel*>("lbk_time")->text(), QString("2026-03-15 09:30:00 周日"));
        {
            messages::Script script; // No: nothing happens
            QTest::keyClick(&w, Qt::Key_F2);
            QCOMPARE(script.texts(), QStringList{"您是否确定恢复备份资料吗?"});
            QVERIFY(hasMark(app.store(), "D2"));
        }
        messages::Script script;
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.lastText(), QString("数据恢复完毕!"));
        QCOMPARE(w.findChild<QProgressBar*>("ProgressBar1")->value(), admin::kRestoreSteps);

        QVERIFY(hasMark(app.store(), "D1"));
        QVERIFY(!hasMark(app.store(), "D2"));
        QCOMPARE(app.store().scalar("PRAGMA journal_mode").toString(), QString("wal"));
        QVERIFY(!QFile::exists(app.ctx().storePath() + ".before-restore"));
        QVERIFY(!QFile::exists(app.ctx().storePath() + ".restoring"));
        // The Store as it was before the restore is kept.
        const QString safety = QDir(app.dir()).filePath("数据备份/恢复前20260315_093000/xmpos.mdb");
        QVERIFY(w.findChild<QLabel*>("safetyLabel")->text().contains(QDir::toNativeSeparators(safety)));
        QVERIFY(fileHasMark(safety, "D2"));
        // The restored Store takes work as usual.
        addMark(app.store(), "D3");
        QVERIFY(hasMark(app.store(), "D3"));
    }

    void restoreWaitsForOtherStations()
    {
        test::TestApp app;
        addMark(app.store(), "E1");
        QVERIFY(admin::backupStore(app.store(), app.ctx().storePath(), dayFolder(app), app.clock()).ok);
        addMark(app.store(), "E2");
        auto otherStation = Store::open(app.ctx().storePath());
        QVERIFY(hasMark(*otherStation, "E2"));

        const admin::RestoreResult r = admin::restoreStore(app.ctx(), Store::pathIn(dayFolder(app)));
        QVERIFY(!r.ok);
        QVERIFY2(r.message.contains("其他收银台正在使用数据库"), qPrintable(r.message));
        QVERIFY(app.ctx().hasStore());
        QVERIFY(hasMark(app.store(), "E2"));
        addMark(*otherStation, "E3");
        QVERIFY(hasMark(app.store(), "E3"));

        otherStation.reset();
        QVERIFY(admin::restoreStore(app.ctx(), Store::pathIn(dayFolder(app))).ok);
        QVERIFY(hasMark(app.store(), "E1"));
        QVERIFY(!hasMark(app.store(), "E2"));
    }

    void systemInitClearsDocumentsOnly()
    {
        test::TestApp app;
        Store& s = app.store();
        s.exec("insert into saleM (单据编号, 单据金额, 工号, 日期) values ('XS2026031500001', 10, '2', '2026-03-15')");
        s.exec("insert into saleD (编号, 数量, 单据编号) values ('0001', 1, 'XS2026031500001')");
        s.exec("insert into salegd (编号, 数量, 单据编号) values ('0001', 1, 'XS2026031500002')");
        s.exec("insert into logintime (工号, 姓名, 登录时间) values ('2', '管理员', '2026-03-15 09:00:00')");
        s.exec("update djno set 销售日期 = '20260315', 销售编号 = 1");
        s.exec("update goods set 仓库数量 = 5");
        const int goods = s.scalar("select count(*) from goods").toInt();
        const int members = s.scalar("select count(*) from member").toInt();
        QVERIFY(goods > 0 && members > 0);

        {
            messages::Script script; // No
            QVERIFY(!runSystemInit(app.windows(), nullptr));
            QCOMPARE(script.texts(), QStringList{kSystemInitQuestion});
            QCOMPARE(s.scalar("select count(*) from saleM").toInt(), 1);
        }
        messages::Script script;
        script.answer(true);
        QVERIFY(runSystemInit(app.windows(), nullptr));
        QVERIFY(script.lastText().startsWith("系统初始化完毕!"));
        for (const QString& t : admin::initializedTables())
            QVERIFY2(s.scalar(QString("select count(*) from %1").arg(t)).toInt() == 0, qPrintable(t));
        QCOMPARE(s.scalar("select 销售编号 from djno").toInt(), 0);
        QCOMPARE(s.scalar("select 销售日期 from djno").toString(), QString());
        QCOMPARE(s.scalar("select count(*) from goods").toInt(), goods);
        QCOMPARE(s.scalar("select sum(仓库数量) from goods").toDouble(), 0.0);
        QCOMPARE(s.scalar("select count(*) from member").toInt(), members);
        QCOMPARE(s.scalar("select sum(累计金额) from member").toDouble(), 0.0);
        QCOMPARE(s.scalar("select count(*) from usertable").toInt(), 1);
        QCOMPARE(s.scalar("select count(*) from sysset").toInt(), 1);
        const QString safety = QDir(app.dir()).filePath("数据备份/初始化前20260315_093000/xmpos.mdb");
        auto before = Store::open(safety);
        QCOMPARE(before->scalar("select count(*) from saleM").toInt(), 1);
    }

    void systemInitNeedsTheSettingsPermission()
    {
        test::TestApp app;
        app.ctx().session().permissions.insert("系统设置", false);
        app.store().exec("insert into logintime (工号, 姓名, 登录时间) values ('2', '管理员', '2026-03-15 09:00:00')");
        messages::Script script;
        script.answer(true);
        QVERIFY(!runSystemInit(app.windows(), nullptr));
        QCOMPARE(script.texts(), QStringList{"您没有系统设置权限，不能进行此操作!"});
        QCOMPARE(app.store().scalar("select count(*) from logintime").toInt(), 1);
    }
};

XMPOS_TEST_MAIN(TestBackup)
#include "tst_backup.moc"
