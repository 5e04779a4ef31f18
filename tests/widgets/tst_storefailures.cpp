// What the user is told when the Store fails: Chinese saying what happened
// and what to do, the engine's words after it; a window whose opening fails
// does not stay open half-filled; Qt's own dialogs speak Chinese.

#include "testsupport.h"

#include "masterdata/ui/ckzlform.h"
#include "print/printerror.h"
#include "stock/ui/ckpdform.h"
#include "store/storefailure.h"
#include "store/transaction.h"
#include "widgets/qttranslations.h"

#include <QCoreApplication>

using namespace xmpos;

class TestStoreFailures : public QObject {
    Q_OBJECT
private slots:
    void engineMessagesAreExplainedInChinese_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("busy") << "database is locked" << "另一台收银机（站点）正在写入数据，数据库暂时忙。请稍等片刻后再试一次。";
        QTest::newRow("no driver") << "Driver not loaded Driver not loaded" << "数据库驱动程序没有装好";
        QTest::newRow("cannot open") << "unable to open database file Error opening database" << "无法打开数据库文件";
        QTest::newRow("missing table") << "no such table: whouse Unable to execute statement" << "数据库中缺少程序需要的表";
        QTest::newRow("unknown") << "something odd happened" << "数据库操作没有完成";
    }
    void engineMessagesAreExplainedInChinese()
    {
        QFETCH(QString, engine);
        QFETCH(QString, explanation);
        const QString told = explainStoreFailure(engine);
        QVERIFY2(told.startsWith(explanation), qPrintable(told));
        QVERIFY(told.endsWith("技术信息：" + engine));
        // The program's own texts are shown as worded.
        QCOMPARE(explainStoreFailure("商品编号(条码)不能为空，请输入编号!"), QString("商品编号(条码)不能为空，请输入编号!"));
        // Every message box explains such a text; a Store failure shown by a window too.
        messages::Script script;
        messages::error(nullptr, engine);
        messages::storeError(nullptr, StoreError(engine));
        QCOMPARE(script.texts(), QStringList({told, told}));
    }

    // Every failure a window runs into is told by its kind: a refusal as a
    // warning in its own words, a Store failure explained, a print failure as an error.
    void guardedTellsEachKindOfFailure()
    {
        test::TestApp app(false);
        auto& w = app.windows().get<TCkzlForm>();
        messages::Script script;
        QVERIFY(w.guarded([] {}));
        QVERIFY(!w.guarded([] { throw Refusal("折扣不能为0，请重新输入折扣！", "折扣"); }));
        QVERIFY(!w.guarded([] { throw print::PrintError("找不到打印模板文件“x.fr3”，无法打印。"); }));
        QVERIFY(!w.guarded([] { throw StoreError("database is locked"); }));
        QCOMPARE(script.shown().size(), 3);
        QCOMPARE(script.shown()[0].text, QString("折扣不能为0，请重新输入折扣！"));
        QCOMPARE(int(script.shown()[0].icon), int(messages::Icon::Warning));
        QCOMPARE(script.shown()[1].text, QString("找不到打印模板文件“x.fr3”，无法打印。"));
        QCOMPARE(int(script.shown()[1].icon), int(messages::Icon::Critical));
        QCOMPARE(script.shown()[2].text, explainStoreFailure("database is locked"));
    }

    // Another station holds the write lock: the writer is told to try again.
    void busyStoreSaysAnotherStationIsWriting()
    {
        test::TestStore store;
        auto other = store.openAnother();
        test::waitBriefly(*store);
        Transaction holding(*other);
        try {
            // Every change of the program runs in a transaction.
            Transaction mine(*store);
            store->exec("update goods set 仓库数量 = 1");
            QFAIL("wrote past another station's lock");
        } catch (const StoreError& e) {
            const QString told = explainStoreFailure(e.message());
            QVERIFY2(told.startsWith("另一台收银机（站点）正在写入数据"), qPrintable(told));
            QVERIFY(told.contains(test::onServer() ? "lock timeout" : "database is locked"));
        }
    }

    // The stock window empties the counts as it opens; on a busy Store it
    // closes again and says why, once.
    void windowOpeningOnABusyStoreDoesNotStayOpen()
    {
        test::TestApp app(true);
        auto other = Store::open(app.store().path());
        test::waitBriefly(app.store());
        auto& w = app.windows().get<TckpdForm>();
        messages::Script script;
        // The server makes a change wait only for the rows it writes: a count
        // typed earlier is what the window must empty.
        if (test::onServer())
            app.store().exec("update goods set 盘点数量 = '3'");
        {
            Transaction holding(*other);
            if (test::onServer())
                other->exec("update goods set 盘点数量 = 盘点数量");
            w.show();
            QTRY_VERIFY(!w.isVisible());
        }
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().first().icon, messages::Icon::Critical);
        QVERIFY2(script.lastText().startsWith("另一台收银机（站点）正在写入数据"), qPrintable(script.lastText()));

        // Once the other station is done, the window opens as usual.
        script.clear();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCoreApplication::processEvents();
        QVERIFY(w.isVisible());
        QVERIFY(script.shown().isEmpty());
        w.close();
    }

    void windowOpeningOnABrokenStoreSaysWhatToDo()
    {
        test::TestApp app(false);
        app.store().exec("drop table whouse");
        auto& w = app.windows().get<TCkzlForm>();
        messages::Script script;
        w.show();
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(script.shown().size(), 1);
        QVERIFY2(script.lastText().startsWith("数据库中缺少程序需要的表"), qPrintable(script.lastText()));
        QVERIFY(script.lastText().contains(test::onServer() ? "relation \"whouse\" does not exist" : "no such table: whouse"));
    }

    // Qt's own dialogs and standard buttons.
    void qtDialogsSpeakChinese()
    {
        QVERIFY(installQtTranslations(*QCoreApplication::instance()));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("取消"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("查找范围："));
    }
};

XMPOS_TEST_MAIN(TestStoreFailures)
#include "tst_storefailures.moc"
