// Opening the Store, its station-local working lines and the transaction guard.

#include "storesupport.h"

#include "store/transaction.h"

#include <QFile>

using namespace xmpos;

class TestStoreLayer : public QObject {
    Q_OBJECT
private slots:
    void missingFileIsNeverCreated()
    {
        QTemporaryDir dir;
        const QString path = Store::pathIn(dir.path());
        try {
            Store::open(path);
            QFAIL("a missing Store opened");
        } catch (const StoreError& e) {
            QVERIFY(!e.message().isEmpty());
        }
        QVERIFY(!QFile::exists(path));
    }

    void fileThatIsNotAStoreIsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("this is not a database at all, just some words\n");
        QTest::newRow("empty") << QByteArray();
    }

    void fileThatIsNotAStoreIsRefused()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = Store::pathIn(dir.path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        QVERIFY_THROWS_EXCEPTION(StoreError, Store::open(path));
    }

    void openedForSafeSharedWriting()
    {
        test::TestStore store;
        if (test::onServer()) {
            // A server commits durably unless told otherwise.
            QCOMPARE(store->scalar("show synchronous_commit").toString(), QString("on"));
            return;
        }
        QCOMPARE(store->scalar("pragma journal_mode").toString().toLower(), QString("wal"));
        QCOMPARE(store->scalar("pragma synchronous").toInt(), 2); // FULL
        QVERIFY(store->scalar("pragma busy_timeout").toInt() >= 3000);
    }

    void createRefusesAnExistingFile()
    {
        test::TestStore store;
        QVERIFY_THROWS_EXCEPTION(StoreError, Store::create(store.path()));
        QCOMPARE(store->scalar("select count(*) from usertable").toInt(), 1);
    }

    void eachStationHasItsOwnWorkingLines()
    {
        test::TestStore store;
        auto other = store.openAnother();
        store->exec("insert into sale (编号, 数量) values ('A', 1)");
        other->exec("insert into sale (编号, 数量) values ('B', 2)");
        other->exec("insert into sale (编号, 数量) values ('C', 3)");
        QCOMPARE(store->scalar("select count(*) from sale").toInt(), 1);
        QCOMPARE(other->scalar("select count(*) from sale").toInt(), 2);
        // Emptying one station's lines leaves the other's alone.
        store->exec("delete from sale");
        QCOMPARE(other->scalar("select count(*) from sale").toInt(), 2);
        // Committed lines are shared.
        other->exec("insert into saleD select * from sale");
        QCOMPARE(store->scalar("select count(*) from saleD").toInt(), 2);
    }

    void uncommittedTransactionLeavesNothing()
    {
        test::TestStore store;
        try {
            Transaction tx(*store);
            store->exec("insert into saleM (单据编号) values ('XS1')");
            store->exec("update goods set 仓库数量 = 99");
            store->exec("insert into nosuchtable values (1)"); // fails half way
            tx.commit();
            QFAIL("the failing statement did not throw");
        } catch (const StoreError&) {
        }
        QCOMPARE(store->scalar("select count(*) from saleM").toInt(), 0);
        {
            Transaction tx(*store);
            store->exec("insert into saleM (单据编号) values ('XS2')");
            // Leaving the scope without commit rolls back as well.
        }
        QCOMPARE(store->scalar("select count(*) from saleM").toInt(), 0);
        {
            Transaction tx(*store);
            store->exec("insert into saleM (单据编号) values ('XS3')");
            tx.commit();
        }
        auto other = store.openAnother();
        QCOMPARE(other->scalar("select 单据编号 from saleM").toString(), QString("XS3"));
    }

    void userTextIsBoundNotPasted()
    {
        test::TestStore store;
        const QString hostile = "x'); delete from usertable; --";
        store->exec("insert into cust (编号, 名称) values ('K9', :mc)", {{"mc", hostile}});
        QCOMPARE(store->scalar("select 名称 from cust where 编号 = 'K9'").toString(), hostile);
        QCOMPARE(store->scalar("select count(*) from usertable").toInt(), 1);
    }

    void insertWritesOnlyColumnsOfTheSchema()
    {
        test::TestStore store;
        const QString hostile = "x'); delete from usertable; --";
        store->insert("saleM", {{"单据编号", hostile}, {"日期", "2026-03-15"}});
        const QVariantMap row = store->rows("select * from saleM where 日期 = '2026-03-15'").value(0);
        QVERIFY(row.value("ID").toInt() > 0);
        QCOMPARE(row.value("单据编号").toString(), hostile);
        // Left-out amounts take their defaults.
        QCOMPARE(row.value("欠款金额").toDouble(), 0.0);
        QCOMPARE(store->scalar("select count(*) from usertable").toInt(), 1);

        // A name that is not the schema's never reaches the SQL.
        QVERIFY_THROWS_EXCEPTION(StoreError, store->insert("saleM; drop table goods", {{"单据编号", "X"}}));
        QVERIFY_THROWS_EXCEPTION(StoreError, store->insert("saleM", {{"单据编号) values ('X'); --", "X"}}));
        QCOMPARE(store->scalar("select count(*) from saleM").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestStoreLayer)
#include "tst_store.moc"
