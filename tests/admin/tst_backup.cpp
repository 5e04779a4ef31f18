// Backup and restore of the Store, and the system initialisation.

#include "testsupport.h"

#include "admin/backup.h"
#include "store/offthread.h"
#include "store/storeengine.h"
#include "admin/restore.h"
#include "admin/systeminit.h"
#include "admin/ui/addczform.h"
#include "admin/ui/epassform.h"
#include "admin/ui/sjbkform.h"
#include "admin/ui/sjhfform.h"
#include "admin/ui/systeminit.h"
#include "admin/ui/userqxform.h"
#include "app/ui/locktimeform.h"
#include "app/ui/sysform.h"
#include "counter/ui/spxsform.h"
#include "counter/ui/xsthform.h"
#include "masterdata/ui/ckzlform.h"
#include "masterdata/ui/gyszlform.h"
#include "masterdata/ui/hykzlform.h"
#include "masterdata/ui/khzlform.h"
#include "masterdata/ui/spdwform.h"
#include "masterdata/ui/splbform.h"
#include "masterdata/ui/spzlform.h"
#include "masterdata/ui/ygzlform.h"
#include "records/ui/rkthlocform.h"
#include "records/ui/spbflocform.h"
#include "records/ui/spdblocform.h"
#include "records/ui/sprklocform.h"
#include "records/ui/spxslocform.h"
#include "records/ui/xsthlocform.h"
#include "reports/ui/dllocform.h"
#include "reports/ui/jbcxform.h"
#include "reports/ui/jbjsform.h"
#include "reports/ui/jxcmxbform.h"
#include "reports/ui/jytjform.h"
#include "reports/ui/xslrtjform.h"
#include "reports/ui/xspxbform.h"
#include "reports/ui/xsyjform.h"
#include "stock/plan.h"
#include "stock/ui/ckpdform.h"
#include "stock/ui/jhjhform.h"
#include "stock/ui/rkthform.h"
#include "stock/ui/spbfform.h"
#include "stock/ui/spdbform.h"
#include "stock/ui/sprkform.h"
#include "store/offthread.h"
#include "widgets/busydialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>

using namespace xmpos;

namespace {

// A row that tells one state of the Store from another.
void addMark(Store& store, const QString& mark)
{
    // The mark goes into both 编号 and 名称 of cust, so a single row is enough to tell which state of
    // the Store a file holds once it is copied, backed up or restored.
    store.exec("insert into cust (编号, 名称) values (:m, :m)", {{"m", mark}});
}

bool hasMark(Store& store, const QString& mark)
{
    // Counts the rows with that 编号. Any count above zero is true, so adding the same mark twice
    // still reads as present.
    return store.scalar("select count(*) from cust where 编号 = :m", {{"m", mark}}).toInt() > 0;
}

bool fileHasMark(const QString& path, const QString& mark)
{
    // Opens a second Store on the file. The handle is freed when the function returns, so the file
    // is not held open afterwards. An open handle is what restoreWaitsForOtherStations treats as
    // another station.
    auto copy = Store::open(path);
    return hasMark(*copy, mark);
}

// Reads bk_time with no where clause. A Store with no backup recorded yields an empty string,
// which failingBackupIsReported compares against.
QString bkTime(Store& store) { return store.scalar("select bk_time from bktime").toString(); }

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // QVERIFY in a void helper returns only from the helper. A failed open is recorded as a test
    // failure, but the caller carries on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The day's folder under 数据备份, named from the test clock's day in the same way the backup window
// names it.
QString dayFolder(test::TestApp& app) { return QDir(app.dir()).filePath("数据备份/20260315"); }

// Another program's SQLite file, with or without a table named like ours.
void writeForeignDatabase(const QString& path, bool withVersionTable)
{
    {
        // Uses a connection named "other" so the program's own connections are untouched. The
        // inner block destroys db and the query before removeDatabase, because Qt warns when a
        // connection is removed while still in use.
        auto db = QSqlDatabase::addDatabase("QSQLITE", "other");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("create table t (x)"));
        if (withVersionTable) {
            QVERIFY(q.exec("create table schema_version (version integer)"));
            QVERIFY(q.exec("insert into schema_version values (1)"));
        }
        // Replacing the query releases its hold on the connection before it is closed.
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase("other");
}

// The windows of the main window's menus; each one is opened before and
// after the Store is reopened.
struct Window {
    // Used only as the label in failure messages.
    const char* name;
    // Fetches the window from AppWindows when called, so each window is made by the AppWindows it
    // is given.
    std::function<QDialog&(AppWindows&)> get;
};
template <class W> Window window(const char* name)
{
    // The capture-less lambda instantiates a.get<W>() for this window class, so the list can hold
    // windows of different types behind one signature.
    return {name, [](AppWindows& a) -> QDialog& { return a.get<W>(); }};
}

const QList<Window>& mainWindows()
{
    // A function-local static: the list is built once, on first use, and shared by every test.
    static const QList<Window> list = {
        window<TSpzlForm>("TSpzlForm"),       window<TSplbForm>("TSplbForm"),
        window<TSpdwForm>("TSpdwForm"),       window<TCkzlForm>("TCkzlForm"),
        window<TKhzlForm>("TKhzlForm"),       window<TGyszlForm>("TGyszlForm"),
        window<TygzlForm>("TygzlForm"),       window<ThykzlForm>("ThykzlForm"),
        window<TSysForm>("TSysForm"),         window<Tstm_form>("Tstm_form"),
        window<Tspxsform>("Tspxsform"),       window<Txsthform>("Txsthform"),
        window<Tsprkform>("Tsprkform"),       window<Trkthform>("Trkthform"),
        window<TSpdbForm>("TSpdbForm"),       window<TspbfForm>("TspbfForm"),
        window<TspxslocForm>("TspxslocForm"), window<TXsthLocForm>("TXsthLocForm"),
        window<TsprklocForm>("TsprklocForm"), window<TrkthlocForm>("TrkthlocForm"),
        window<TspdbLocForm>("TspdbLocForm"), window<TspbfLocForm>("TspbfLocForm"),
        window<TckpdForm>("TckpdForm"),       window<TjhjhForm>("TjhjhForm"),
        window<TjbjsForm>("TjbjsForm"),       window<TxslrtjForm>("TxslrtjForm"),
        window<TJytjForm>("TJytjForm"),       window<TjxcmxbForm>("TjxcmxbForm"),
        window<Txspxbform>("Txspxbform"),     window<Txsyjform>("Txsyjform"),
        window<TjbcxForm>("TjbcxForm"),       window<TDlLocForm>("TDlLocForm"),
        window<TAddczForm>("TAddczForm"),     window<TePassForm>("TePassForm"),
        window<TuserqxForm>("TuserqxForm"),   window<Tsjbk_form>("Tsjbk_form"),
        window<Tsjhf_form>("Tsjhf_form"),
    };
    return list;
}

// Opens the window and leaves it again; no box may tell of a Store failure.
void openAndLeave(AppWindows& app, const Window& which)
{
    // The script records the boxes shown while it lives. Without answer(true), questions are
    // answered no, as the tests marked "No" rely on.
    messages::Script script;
    QDialog& w = which.get(app);
    w.show();
    // The window's name is the failure text, so a window that never appears is named in the log.
    QVERIFY2(QTest::qWaitForWindowExposed(&w), which.name);
    // Any Critical box fails the test and names both the window and the box's text.
    for (const messages::Shown& box : script.shown())
        QVERIFY2(box.icon != messages::Icon::Critical, qPrintable(QString(which.name) + ": " + box.text));
    // Escape should close the window. If it stays visible, reject() hides it, so the same window
    // object can be shown again on the next pass.
    QTest::keyClick(&w, Qt::Key_Escape);
    if (w.isVisible())
        w.reject();
}

// The master list of a master-data window, or none.
MasterList* masterList(QDialog& w)
{
    // The products window is checked on its own. The other master-data windows are reached through
    // TJcMdForm, and any other window yields nullptr, which the list loop skips.
    if (auto* products = qobject_cast<TSpzlForm*>(&w))
        return &products->list();
    if (auto* list = qobject_cast<TJcMdForm*>(&w))
        return &list->list();
    return nullptr;
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The whole class is skipped on a server Store.
        if (test::onServer())
            QSKIP("backups of a server Store are dumps of the server; see tst_serverbackup");
    }

    void backupMakesACheckedCopy()
    {
        test::TestApp app;
        // Still in the write-ahead log: a copy of the file alone would miss it.
        addMark(app.store(), "A1");
        // A non-empty -wal file shows A1 is still only in the write-ahead log. A backup that
        // copied the main file alone would then lack it, which fileHasMark(copy, "A1") below would
        // catch.
        QVERIFY(QFileInfo(app.ctx().storePath() + "-wal").size() > 0);

        auto& w = app.windows().get<Tsjbk_form>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Opening the window makes the day's folder and proposes it.
        QVERIFY(QFileInfo(dayFolder(app)).isDir());
        QCOMPARE(w.findChild<QLineEdit*>("fpth_edit")->text(), QDir::toNativeSeparators(dayFolder(app)));
        // Before any backup the time label is empty.
        QCOMPARE(w.findChild<QLabel*>("bk_lab")->text(), QString());

        messages::Script script;
        // F2 starts the backup through the window's key, the same path a user takes.
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.texts(), QStringList{"数据备份完毕!"});
        // The bar ends at kBackupSteps, so every step reported progress.
        QCOMPARE(w.findChild<QProgressBar*>("ProgressBar1")->value(), admin::kBackupSteps);
        const QString copy = Store::pathIn(dayFolder(app));
        // checkCopy returns an empty string for a sound copy. No .part file may be left beside the
        // finished copy.
        QCOMPARE(StoreEngine::of(Engine::SQLite).checkCopy(copy), QString());
        QVERIFY(!QFile::exists(copy + ".part"));
        // The recorded time comes from the test clock, not the system clock.
        QCOMPARE(bkTime(app.store()), QString("2026-03-15 09:30:00"));
        // The folder is recorded in native form, as the window shows it.
        QCOMPARE(app.store().scalar("select bk_path from bktime").toString(), QDir::toNativeSeparators(dayFolder(app)));
        QCOMPARE(w.findChild<QLabel*>("bk_lab")->text(), QString("2026-03-15 09:30:00 周日"));
        QCOMPARE(w.findChild<QPlainTextEdit*>("pthm")->toPlainText(), QDir::toNativeSeparators(dayFolder(app)));

        // A second backup the same day replaces the first.
        addMark(app.store(), "A2");
        // Moving the clock 60 seconds makes the second backup's time read 09:31:00, so it can be
        // told from the first.
        app.clock().advanceSeconds(60);
        // The keys go to the window again once the progress dialog is gone.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Clears the first backup's boxes so only the second one's are compared.
        script.clear();
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.texts(), QStringList{"数据备份完毕!"});
        QCOMPARE(bkTime(app.store()), QString("2026-03-15 09:31:00"));
        // Both marks are in the one file at the day's path: the second backup replaced the copy
        // rather than adding another.
        QVERIFY(fileHasMark(copy, "A1"));
        QVERIFY(fileHasMark(copy, "A2"));
    }

    void failingBackupIsReported_data()
    {
        // The folder is relative to the program's folder and made absolute before it is typed in.
        QTest::addColumn<QString>("folder"); // under the program's folder
        QTest::addColumn<QString>("message");
        // Fails because "afile" is written as a plain file, so no folder can be made under it.
        QTest::newRow("folder cannot be made") << "afile/sub" << "数据备份失败：无法建立文件夹";
        // "." resolves to the program's folder, which is where the Store lives.
        QTest::newRow("the Store's own folder") << "." << "数据备份失败：备份路径不能是数据库所在的文件夹";
    }

    void failingBackupIsReported()
    {
        QFETCH(QString, folder);
        QFETCH(QString, message);
        test::TestApp app;
        // Written before the window opens so the first row's path is blocked.
        writeFile(QDir(app.dir()).filePath("afile"), "not a folder");
        addMark(app.store(), "B1");
        auto& w = app.windows().get<Tsjbk_form>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // cleanPath folds "." away, so the second row types the Store's own folder exactly.
        w.findChild<QLineEdit*>("fpth_edit")->setText(QDir::cleanPath(QDir(app.dir()).filePath(folder)));

        messages::Script script;
        // Called directly so its result can be checked. It returns false on failure.
        QVERIFY(!w.BitBtn1Click());
        QCOMPARE(script.texts().size(), 1);
        // startsWith allows the message to carry detail after the fixed text.
        QVERIFY2(script.lastText().startsWith(message), qPrintable(script.lastText()));
        // Nothing moved: the bar stays at 0, no time is recorded, the mark is still there and the
        // live Store file still passes checkCopy.
        QCOMPARE(w.findChild<QProgressBar*>("ProgressBar1")->value(), 0);
        QCOMPARE(bkTime(app.store()), QString());
        QVERIFY(hasMark(app.store(), "B1"));
        QCOMPARE(StoreEngine::of(Engine::SQLite).checkCopy(app.ctx().storePath()), QString());
    }

    void backupWithAnEmptyRecordTable()
    {
        test::TestApp app;
        // Empties the record table, so the restore window has no last backup to show and
        // backupStore must add a row rather than update one.
        app.store().exec("delete from bktime");
        auto& w = app.windows().get<Tsjhf_form>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.findChild<QLabel*>("lbk_time")->text(), QString());
        QCOMPARE(w.findChild<QLineEdit*>("fbk_edit")->text(), QString());
        const QString folder = QDir(app.dir()).filePath("elsewhere");
        // backupStore is called directly with an arbitrary folder. Afterwards the table holds
        // exactly one row with that folder.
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
        // An empty path is refused with a Warning before any work starts.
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
        // Every row but "column", "table", "newer", "missing" and "self" expects the same "not our
        // database" reason.
        QTest::newRow("text file") << QByteArray("text") << "不是本系统的数据库";
        QTest::newRow("other database") << QByteArray("sqlite") << "不是本系统的数据库";
        QTest::newRow("other database with a version table") << QByteArray("versioned") << "不是本系统的数据库";
        QTest::newRow("a Store without a column") << QByteArray("column") << "缺少 goods.金额";
        QTest::newRow("a Store without a table") << QByteArray("table") << "缺少 bktime";
        QTest::newRow("a newer Store") << QByteArray("newer") << "比本程序新";
        QTest::newRow("empty file") << QByteArray("empty") << "不是本系统的数据库";
        QTest::newRow("missing file") << QByteArray("missing") << "不存在";
        QTest::newRow("the Store itself") << QByteArray("self") << "正在使用的数据库";
    }

    void restoreRefusesWhatIsNotAStore()
    {
        QFETCH(QByteArray, kind);
        QFETCH(QString, reason);
        test::TestApp app;
        addMark(app.store(), "C1");
        // The bad file lives outside the program's folder, so nothing under 数据备份 is touched by
        // preparing it.
        QTemporaryDir elsewhere;
        QString file = elsewhere.filePath("xmpos.mdb");
        if (kind == "text") {
            writeFile(file, "这不是数据库，只是一段文字。");
        } else if (kind == "sqlite" || kind == "versioned") {
            writeForeignDatabase(file, kind == "versioned");
        } else if (kind == "column" || kind == "table" || kind == "newer") {
            // A real copy of the Store is damaged through a separate connection: one column
            // dropped, the bktime table dropped, or schema_version raised to 99 so the Store reads
            // as newer than the program.
            StoreEngine::of(Engine::SQLite).copyTo(app.store(), file);
            {
                auto db = QSqlDatabase::addDatabase("QSQLITE", "other");
                db.setDatabaseName(file);
                QVERIFY(db.open());
                QSqlQuery q(db);
                QVERIFY(q.exec(kind == "column"  ? "alter table goods drop column 金额"
                               : kind == "table" ? "drop table bktime"
                                                 : "update schema_version set version = 99"));
                // The query is released before close, as in writeForeignDatabase.
                q = QSqlQuery();
                db.close();
            }
            QSqlDatabase::removeDatabase("other");
        } else if (kind == "empty") {
            writeFile(file, {});
        } else if (kind == "self") {
            // "self" points at the live Store's own file. "missing" leaves the path unwritten.
            file = app.ctx().storePath();
        }

        auto& w = app.windows().get<Tsjhf_form>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.findChild<QLineEdit*>("fbk_edit")->setText(QDir::toNativeSeparators(file));
        messages::Script script;
        // Answering yes to the question lets the check of the file run.
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_F2);
        // Two boxes: the confirmation question, then the failure.
        QCOMPARE(script.texts().size(), 2);
        QCOMPARE(script.texts().first(), QString("您是否确定恢复备份资料吗?"));
        QVERIFY2(script.lastText().startsWith("数据恢复失败：") && script.lastText().contains(reason),
                 qPrintable(script.lastText()));
        // The failure text ends by stating that the old data is unchanged, and the following
        // checks prove it: the Store is still open, the mark is there and no .restoring file is
        // left.
        QVERIFY(script.lastText().endsWith("原来的数据没有改动。"));
        QVERIFY(app.ctx().hasStore());
        QVERIFY(hasMark(app.store(), "C1"));
        QVERIFY(!QFile::exists(app.ctx().storePath() + ".restoring"));
        // The refused empty file keeps zero bytes, so the check did not create a database inside
        // it.
        if (kind == "empty")
            QCOMPARE(QFileInfo(file).size(), 0);
        // A refused restore makes no safety copy: 数据备份 is either absent or has no subfolders.
        QVERIFY(!QFileInfo::exists(QDir(app.dir()).filePath("数据备份")) ||
                QDir(QDir(app.dir()).filePath("数据备份")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }

    void restoreBringsTheBackupBack()
    {
        test::TestApp app;
        // D1 is in the backup. D2 and the deletion of D1 come after it, so the restored Store must
        // show D1 and lack D2.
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
            // No answer is set, so the question is answered no and the Store keeps D2.
            messages::Script script; // No: nothing happens
            QTest::keyClick(&w, Qt::Key_F2);
            QCOMPARE(script.texts(), QStringList{"您是否确定恢复备份资料吗?"});
            QVERIFY(hasMark(app.store(), "D2"));
        }
        messages::Script script;
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.lastText(), QString("数据恢复完毕!"));
        // The bar ends at kRestoreSteps.
        QCOMPARE(w.findChild<QProgressBar*>("ProgressBar1")->value(), admin::kRestoreSteps);

        QVERIFY(hasMark(app.store(), "D1"));
        QVERIFY(!hasMark(app.store(), "D2"));
        // The backup itself was taken before its time was recorded; the
        // restored Store still knows the last backup.
        QCOMPARE(bkTime(app.store()), QString("2026-03-15 09:30:00"));
        QCOMPARE(w.findChild<QLabel*>("lbk_time")->text(), QString("2026-03-15 09:30:00 周日"));
        // The restored Store is put back into WAL mode.
        QCOMPARE(app.store().scalar("PRAGMA journal_mode").toString(), QString("wal"));
        // Neither the .before-restore nor the .restoring file outlives a successful restore.
        QVERIFY(!QFile::exists(app.ctx().storePath() + ".before-restore"));
        QVERIFY(!QFile::exists(app.ctx().storePath() + ".restoring"));
        // The Store as it was before the restore is kept.
        const QString safety = QDir(app.dir()).filePath("数据备份/恢复前20260315_093000/xmpos.mdb");
        QVERIFY(w.findChild<QLabel*>("safetyLabel")->text().contains(QDir::toNativeSeparators(safety)));
        // The safety copy holds D2, the state just before the restore.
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
        // A second open handle on the same file plays another till. It sees E2 because both
        // handles read one file.
        auto otherStation = Store::open(app.ctx().storePath());
        QVERIFY(hasMark(*otherStation, "E2"));

        // Called without a progress callback.
        const admin::RestoreResult r = admin::restoreStore(app.ctx(), Store::pathIn(dayFolder(app)));
        QVERIFY(!r.ok);
        // The restore is refused while the other handle is open. The app keeps its Store, and a
        // write from the other station is still visible to the app.
        QVERIFY2(r.message.contains("其他收银台正在使用数据库"), qPrintable(r.message));
        QVERIFY(app.ctx().hasStore());
        QVERIFY(hasMark(app.store(), "E2"));
        addMark(*otherStation, "E3");
        QVERIFY(hasMark(app.store(), "E3"));

        // Once the other handle is closed, the same restore goes through.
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
        // This salegd row names a document number with no saleM row.
        s.exec("insert into salegd (编号, 数量, 单据编号) values ('0001', 1, 'XS2026031500002')");
        s.exec("insert into logintime (工号, 姓名, 登录时间) values ('2', '管理员', '2026-03-15 09:00:00')");
        s.exec("update djno set 销售日期 = '20260315', 销售编号 = 1");
        s.exec("update goods set 仓库数量 = 5");
        // Only the first goods row gets a plan quantity and amount, so the zero sums checked later
        // show they were reset.
        s.exec("update goods set 计划数量 = 2, 金额 = 14.40 where rowid = (select min(rowid) from goods)");
        const int goods = s.scalar("select count(*) from goods").toInt();
        const int members = s.scalar("select count(*) from member").toInt();
        // Guards that goods and members exist, so the kept-row counts below are not trivially
        // zero.
        QVERIFY(goods > 0 && members > 0);

        {
            messages::Script script; // No
            // Declined with the default no answer: runSystemInit returns false and the sale is
            // kept. nullptr is passed as the parent.
            QVERIFY(!runSystemInit(app.windows(), nullptr));
            QCOMPARE(script.texts(), QStringList{kSystemInitQuestion});
            QCOMPARE(s.scalar("select count(*) from saleM").toInt(), 1);
        }
        messages::Script script;
        script.answer(true);
        QVERIFY(runSystemInit(app.windows(), nullptr));
        QVERIFY(script.lastText().startsWith("系统初始化完毕!"));
        // Every table the initialisation names must be empty afterwards.
        for (const QString& t : admin::initializedTables())
            QVERIFY2(s.scalar(QString("select count(*) from %1").arg(t)).toInt() == 0, qPrintable(t));
        // The sales counter in djno is reset to 0 and the sales day is cleared.
        QCOMPARE(s.scalar("select 销售编号 from djno").toInt(), 0);
        QCOMPARE(s.scalar("select 销售日期 from djno").toString(), QString());
        // Goods rows are kept; only their stock, plan quantity and amount fall to zero. The same
        // holds for members and their totals.
        QCOMPARE(s.scalar("select count(*) from goods").toInt(), goods);
        QCOMPARE(s.scalar("select sum(仓库数量) from goods").toDouble(), 0.0);
        QCOMPARE(s.scalar("select sum(计划数量) from goods").toDouble(), 0.0);
        QCOMPARE(s.scalar("select sum(金额) from goods").toDouble(), 0.0);
        // The purchase plan lists every product now below its minimum, with no amount left over.
        const QList<QVariantMap> plan = plan::listPlan(s, {});
        QVERIFY(!plan.isEmpty());
        double planned = 0;
        for (const QVariantMap& row : plan)
            planned += row.value("金额").toDouble();
        QCOMPARE(planned, 0.0);
        QCOMPARE(s.scalar("select count(*) from member").toInt(), members);
        QCOMPARE(s.scalar("select sum(累计金额) from member").toDouble(), 0.0);
        // The user table and settings are left with one row each.
        QCOMPARE(s.scalar("select count(*) from usertable").toInt(), 1);
        QCOMPARE(s.scalar("select count(*) from sysset").toInt(), 1);
        // Initialisation keeps its own copy under 初始化前, and that copy still holds the sale.
        const QString safety = QDir(app.dir()).filePath("数据备份/初始化前20260315_093000/xmpos.mdb");
        auto before = Store::open(safety);
        QCOMPARE(before->scalar("select count(*) from saleM").toInt(), 1);
    }

    void windowsWorkAfterTheStoreIsReopened_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("restore") << "restore";
        QTest::newRow("refused restore") << "refused";
        QTest::newRow("system initialisation") << "init";
    }

    void windowsWorkAfterTheStoreIsReopened()
    {
        QFETCH(QString, what);
        test::TestApp app;
        // Every window is opened once first, so each one exists and was built against the Store
        // that is open before the reopen.
        for (const Window& w : mainWindows())
            openAndLeave(app.windows(), w);

        QVERIFY(admin::backupStore(app.store(), app.ctx().storePath(), dayFolder(app), app.clock()).ok);
        if (what == "restore") {
            addMark(app.store(), "W1");
            const admin::RestoreResult r = admin::restoreStore(app.ctx(), Store::pathIn(dayFolder(app)));
            QVERIFY2(r.ok, qPrintable(r.message));
            QVERIFY(!hasMark(app.store(), "W1"));
        } else if (what == "refused") {
            // The handle lives until the end of this branch, so the restore sees another station
            // and is refused; the Store stays the same.
            auto otherStation = Store::open(app.ctx().storePath());
            QVERIFY(!admin::restoreStore(app.ctx(), Store::pathIn(dayFolder(app))).ok);
        } else {
            messages::Script script;
            script.answer(true);
            QVERIFY(runSystemInit(app.windows(), nullptr));
        }

        // Every window is opened again after the reopen.
        for (const Window& w : mainWindows())
            openAndLeave(app.windows(), w);
        // The master-data lists work on the Store that is open now.
        int lists = 0;
        for (const Window& which : mainWindows()) {
            QDialog& w = which.get(app.windows());
            MasterList* list = masterList(w);
            if (!list)
                continue;
            ++lists;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // A list must use the app's current Store object, not the one it was built with.
            QCOMPARE(&list->store(), &app.store());
            const QString count = QString("select count(*) from \"%1\"").arg(list->definition().table);
            const int before = app.store().scalar(count).toInt();
            // A row must exist so that deleting one changes the count.
            QVERIFY2(before > 0, which.name);
            messages::Script script;
            script.answer(true);
            // The delete confirmation is answered yes through the script.
            QTest::keyClick(&w, Qt::Key_F4); // delete the current row
            for (const messages::Shown& box : script.shown())
                QVERIFY2(box.icon != messages::Icon::Critical, qPrintable(QString(which.name) + ": " + box.text));
            // Exactly one row is gone from that list's own table.
            QVERIFY2(app.store().scalar(count).toInt() == before - 1, which.name);
            w.reject();
        }
        // Eight of the windows yield a master list.
        QCOMPARE(lists, 8);
    }

    void safetyCopyHoldsWhatAnotherStationCommittedMeanwhile()
    {
        test::TestApp app;
        QVERIFY(admin::backupStore(app.store(), app.ctx().storePath(), dayFolder(app), app.clock()).ok);
        // Another till is still open when the restore starts; it commits a
        // sale and closes while the restore waits for the Store.
        std::unique_ptr<Store> otherStation = Store::open(app.ctx().storePath());
        bool committed = false;
        const admin::RestoreResult r =
            admin::restoreStore(app.ctx(), Store::pathIn(dayFolder(app)), [&](int done) {
                if (done == 1)
                    QTimer::singleShot(0, [&] {
                        addMark(*otherStation, "S1");
                        otherStation.reset();
                        committed = true;
                    });
            });
        QVERIFY2(r.ok, qPrintable(r.message));
        QVERIFY(committed);
        // The safety copy was taken after the other till committed S1, so it has S1. The restored
        // Store, taken from the older backup, does not.
        QVERIFY(fileHasMark(r.safetyCopy, "S1"));
        QVERIFY(!hasMark(app.store(), "S1"));
    }

    void emptyOrForeignFileIsNeverOpenedAsAStore_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("empty file") << QByteArray("empty");
        QTest::newRow("other database with a version table") << QByteArray("versioned");
    }

    void emptyOrForeignFileIsNeverOpenedAsAStore()
    {
        QFETCH(QByteArray, kind);
        QTemporaryDir dir;
        const QString path = Store::pathIn(dir.path());
        if (kind == "empty")
            writeFile(path, {});
        else
            writeForeignDatabase(path, true);
        // The file's bytes are saved first so any change made by an open attempt can be detected.
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();

        // Store::open throws StoreError on these files. AppContext::openStore returns the reason
        // instead and leaves no Store open.
        QVERIFY_THROWS_EXCEPTION(StoreError, Store::open(path));
        AppContext ctx(dir.path());
        QVERIFY(ctx.openStore().contains("不是本系统的数据库"));
        QVERIFY(!ctx.hasStore());
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        // The file is byte for byte unchanged, and no -wal or -journal file was made beside it.
        QCOMPARE(after.readAll(), bytes);
        QVERIFY(!QFile::exists(path + "-wal"));
        QVERIFY(!QFile::exists(path + "-journal"));
    }

    void strayPartsOfAKilledBackupAreCleared()
    {
        test::TestApp app;
        const QString yesterday = QDir(app.dir()).filePath("数据备份/20260314");
        QVERIFY(QDir().mkpath(yesterday));
        QVERIFY(QDir().mkpath(dayFolder(app)));
        // Leftover .part and .part-journal files are planted in both the previous day's folder and
        // today's folder.
        for (const QString& folder : {yesterday, dayFolder(app)}) {
            writeFile(Store::pathIn(folder) + ".part", "half a copy");
            writeFile(Store::pathIn(folder) + ".part-journal", "half a log");
        }
        auto& w = app.windows().get<Tsjbk_form>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.texts(), QStringList{"数据备份完毕!"});
        // One backup clears the leftovers in both folders, not only the one it writes to.
        for (const QString& folder : {yesterday, dayFolder(app)}) {
            QVERIFY(!QFile::exists(Store::pathIn(folder) + ".part"));
            QVERIFY(!QFile::exists(Store::pathIn(folder) + ".part-journal"));
        }
        QCOMPARE(StoreEngine::of(Engine::SQLite).checkCopy(Store::pathIn(dayFolder(app))), QString());
    }

    void restoreWindowOffersTheInitialisationCopy()
    {
        test::TestApp app;
        QVERIFY(admin::backupStore(app.store(), app.ctx().storePath(), dayFolder(app), app.clock()).ok);
        // The clock moves 60 seconds after the backup, so the initialisation's copy is named
        // 093100 and is newer than the backup.
        app.clock().advanceSeconds(60);
        app.store().exec("insert into saleM (单据编号, 单据金额, 工号, 日期) values ('XS2026031500001', 10, '2', '2026-03-15')");
        {
            messages::Script script;
            script.answer(true);
            QVERIFY(runSystemInit(app.windows(), nullptr));
        }
        QCOMPARE(app.store().scalar("select count(*) from saleM").toInt(), 0);
        const QString safety = QDir(app.dir()).filePath("数据备份/初始化前20260315_093100/xmpos.mdb");

        auto& w = app.windows().get<Tsjhf_form>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The window proposes the initialisation copy instead of the last backup, and lists it as
        // the only copy, already selected.
        QCOMPARE(w.findChild<QLineEdit*>("fbk_edit")->text(), QDir::toNativeSeparators(safety));
        auto* copies = w.findChild<QListWidget*>("aqfbList");
        QCOMPARE(copies->count(), 1);
        QCOMPARE(copies->currentRow(), 0);
        QVERIFY(copies->currentItem()->text().startsWith("初始化前  2026-03-15 09:31:00"));

        messages::Script script;
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.lastText(), QString("数据恢复完毕!"));
        // The sale from before the initialisation is back.
        QCOMPARE(app.store().scalar("select count(*) from saleM").toInt(), 1);
        // The last backup's time reads 09:30:00, the value recorded before the initialisation copy
        // was taken.
        QCOMPARE(bkTime(app.store()), QString("2026-03-15 09:30:00"));
        QCOMPARE(w.findChild<QLabel*>("lbk_time")->text(), QString("2026-03-15 09:30:00 周日"));
        // The restore kept its own copy, now listed too; the chosen file stays.
        QCOMPARE(copies->count(), 2);
        QCOMPARE(w.findChild<QLineEdit*>("fbk_edit")->text(), QDir::toNativeSeparators(safety));
    }

    void longWorkRunsOffTheWindowThread()
    {
        // The work waits for an event handled on the window thread: it can
        // only finish when that thread goes on handling events meanwhile.
        QSemaphore handled;
        // The timer fires only when this thread handles events. A worker that sees the release
        // therefore proves runOffThread keeps the event loop running while it waits.
        QTimer::singleShot(0, [&] { handled.release(); });
        QThread* worker = nullptr;
        bool sawEvent = false;
        QList<int> reported;
        QList<QThread*> reportThreads;
        runOffThread(
            [&](const Progress& progress) {
                worker = QThread::currentThread();
                // The 60000 ms bound makes a blocked window thread fail the test instead of
                // hanging it.
                sawEvent = handled.tryAcquire(1, 60000);
                progress(1);
                progress(2);
            },
            [&](int done) {
                reported << done;
                reportThreads << QThread::currentThread();
            });
        QVERIFY(worker && worker != QThread::currentThread());
        QVERIFY(sawEvent);
        // Progress reaches the caller in order, 1 then 2, on the caller's thread, even though it
        // is reported from the worker.
        QCOMPARE(reported, (QList<int>{1, 2}));
        QCOMPARE(reportThreads, (QList<QThread*>{QThread::currentThread(), QThread::currentThread()}));
        // A failure of the work reaches the caller.
        QVERIFY_THROWS_EXCEPTION(StoreError,
                                 runOffThread([](const Progress&) { throw StoreError("失败"); }));
    }

    void longWorkShowsABusyDialog_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("label");
        QTest::newRow("backup") << "backup" << "正在备份数据，请稍候……";
        QTest::newRow("restore") << "restore" << "正在恢复数据，请稍候……";
    }

    void longWorkShowsABusyDialog()
    {
        QFETCH(QString, what);
        QFETCH(QString, label);
        test::TestApp app;
        // A backup is made first so the restore row has a file to restore.
        QVERIFY(admin::backupStore(app.store(), app.ctx().storePath(), dayFolder(app), app.clock()).ok);
        // Both windows are handled through their PosWindow base.
        PosWindow* w = what == "backup" ? static_cast<PosWindow*>(&app.windows().get<Tsjbk_form>())
                                        : static_cast<PosWindow*>(&app.windows().get<Tsjhf_form>());
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QStringList seen;
        // Each time the bar moves, the label of the visible busyDialog is recorded. The window is
        // the context, so the connection ends with it.
        connect(w->findChild<QProgressBar*>("ProgressBar1"), &QProgressBar::valueChanged, w, [&] {
            auto* busy = w->findChild<QProgressDialog*>("busyDialog");
            if (busy && busy->isVisible())
                seen << busy->labelText();
        });
        messages::Script script;
        script.answer(true);
        QTest::keyClick(w, Qt::Key_F2);
        QVERIFY2(script.lastText().endsWith("完毕!"), qPrintable(script.lastText()));
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.first(), label);
        // The busy dialog is gone once the work ends.
        QVERIFY(!w->findChild<QProgressDialog*>("busyDialog"));
    }

    void systemInitNeedsTheSettingsPermission()
    {
        test::TestApp app;
        // The settings permission is turned off for the session.
        app.ctx().session().permissions.insert("系统设置", false);
        app.store().exec("insert into logintime (工号, 姓名, 登录时间) values ('2', '管理员', '2026-03-15 09:00:00')");
        messages::Script script;
        script.answer(true);
        QVERIFY(!runSystemInit(app.windows(), nullptr));
        // Only the permission message appears, so no confirmation is asked, and the logintime row
        // is kept.
        QCOMPARE(script.texts(), QStringList{"您没有系统设置权限，不能进行此操作!"});
        QCOMPARE(app.store().scalar("select count(*) from logintime").toInt(), 1);
    }
};

XMPOS_TEST_MAIN(TestBackup)
#include "tst_backup.moc"
