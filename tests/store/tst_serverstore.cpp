// A Store on a PostgreSQL server: how stations name it, what they are told
// when it cannot be reached or the connection is lost, and moving a shop's
// whole Store between a file and a server.

#include "storesupport.h"

#include "admin/storecopy.h"
#include "app/newstore.h"
#include "store/schema.h"
#include "store/storeaddress.h"
#include "store/storefailure.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace xmpos;

namespace {

// Row counts and number sums of every shared table, as text to compare.
QStringList tally(Store& s)
{
    QStringList out;
    for (const schema::Table& t : schema::tables()) {
        if (t.scope != schema::Scope::Shared || t.name == "schema_version")
            continue;
        QStringList parts = {"count(*) as c00"};
        for (const schema::Column& c : t.columns)
            if (c.type == schema::Type::Number || c.type == schema::Type::Decimal)
                parts << QString("coalesce(sum(%1), 0) as c%2")
                             .arg(schema::quoted(c.name, s.engine()))
                             .arg(parts.size(), 2, 10, QChar('0'));
        const QVariantMap r = s.rows(QString("select %1 from %2").arg(parts.join(", "), schema::quoted(t.name, s.engine())))
                                  .value(0);
        QStringList values;
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            values << QString::number(it.value().toDouble(), 'f', 2);
        out << t.name + ": " + values.join(' ');
    }
    return out;
}

// One statement on the test server's maintenance database.
void maintenance(const QString& sql)
{
    const QString error = test::execOnServer(test::testServer(), sql);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

} // namespace

class TestServerStore : public QObject {
    Q_OBJECT
private slots:
    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("described");
        QTest::newRow("file") << "/srv/shop/xmpos.mdb" << false << "/srv/shop/xmpos.mdb" << "/srv/shop/xmpos.mdb";
        QTest::newRow("file with =") << "/srv/a=b/xmpos.mdb" << false << "/srv/a=b/xmpos.mdb" << "/srv/a=b/xmpos.mdb";
        QTest::newRow("service") << "pg:service=shop" << true << "service=shop" << "服务 shop";
        QTest::newRow("options") << "pg:host=backoffice dbname=shop user=till1" << true
                                 << "host=backoffice dbname=shop user=till1" << "服务器 backoffice，数据库 shop";
        QTest::newRow("uri") << "postgresql://till1@backoffice:5433/shop?sslmode=require" << true
                             << "host=backoffice port=5433 user=till1 dbname=shop sslmode=require"
                             << "服务器 backoffice，数据库 shop";
    }

    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, server);
        QFETCH(QString, options);
        QFETCH(QString, described);
        QCOMPARE(isServerAddress(address), server);
        QCOMPARE(connectionOptions(address), options);
        QCOMPARE(describeAddress(address), described);
    }

    // Every value reaches libpq as written: quotes and backslashes taken
    // off, ";" and "," kept.
    void parameters_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("parameters");
        QTest::newRow("plain") << "pg:host=backoffice dbname=shop user=till1" << "host=backoffice|dbname=shop|user=till1";
        QTest::newRow("semicolons") << "pg:dbname='sh;op' password='p;w' host = a"
                                    << "dbname=sh;op|password=p;w|host=a";
        QTest::newRow("several hosts") << "pg:host=a,b port=5432,5433 dbname=shop" << "host=a,b|port=5432,5433|dbname=shop";
        QTest::newRow("quotes and blanks") << "pg:user='O\\'Brien' dbname='my shop' password=a\\ b"
                                           << "user=O'Brien|dbname=my shop|password=a b";
        QTest::newRow("uri") << "postgresql://till1:p%3Bw@backoffice/sh%3Bop?sslmode=require"
                             << "host=backoffice|user=till1|password=p;w|dbname=sh;op|sslmode=require";
    }

    void parameters()
    {
        QFETCH(QString, address);
        QFETCH(QString, parameters);
        QString problem;
        QStringList got;
        for (const ConnectionParameter& p : connectionParameters(address, &problem))
            got << p.key + '=' + p.value;
        QCOMPARE(problem, QString());
        QCOMPARE(got.join('|'), parameters);
    }

    void malformedConnectionIsRefused_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("no =") << "pg:host=a shop";
        QTest::newRow("open quote") << "pg:dbname='shop";
    }

    void malformedConnectionIsRefused()
    {
        QFETCH(QString, address);
        try {
            Store::open(address);
            QFAIL("a malformed connection was used");
        } catch (const StoreError& e) {
            QVERIFY2(e.message().startsWith("连接设置"), qPrintable(e.message()));
        }
    }

    void valuesReachTheServerAsWritten()
    {
        if (!test::onServer())
            QSKIP("needs the test server");
        // The driver's own options string would make "sh;op" "sh op".
        const QString name = QString("xmpos_sh;op_%1").arg(QCoreApplication::applicationPid());
        const QString quoted = '"' + name + '"';
        maintenance(QString("drop database if exists %1").arg(quoted));
        maintenance(QString("create database %1").arg(quoted));
        const QString address = withDatabase(test::testServer(), name);
        QVERIFY2(address.contains("'xmpos_sh;op_"), qPrintable(address));
        Store::create(address);
        {
            auto store = Store::open(address);
            QCOMPARE(store->scalar("select current_database()").toString(), name);
        }
        maintenance(QString("drop database %1 with (force)").arg(quoted));
    }

    // What a till is told when it cannot connect: the cause in Chinese, the
    // engine's words after it.
    void connectionFailuresSayWhy_data()
    {
        QTest::addColumn<QString>("engineText");
        QTest::addColumn<QString>("cause");
        QTest::newRow("not running") << "connection to server on socket \"/run/x/.s.PGSQL.5432\" failed: No such file or "
                                        "directory\n\tIs the server running locally and accepting connections on that socket?"
                                     << "数据库服务器没有运行";
        QTest::newRow("refused") << "connection to server at \"10.0.0.9\", port 5432 failed: Connection refused"
                                 << "数据库服务器没有运行";
        QTest::newRow("no database") << "connection to server on socket \"/x\" failed: FATAL:  database \"shop\" does not exist"
                                     << "没有这个数据库";
        QTest::newRow("unknown login") << "connection to server on socket \"/x\" failed: FATAL:  role \"till9\" does not exist"
                                       << "没有这个登录用户";
        QTest::newRow("password missing") << "connection to server at \"b\", port 5432 failed: fe_sendauth: no password supplied"
                                          << "~/.pgpass";
        QTest::newRow("password wrong")
            << "connection to server at \"b\", port 5432 failed: FATAL:  password authentication failed for user \"till1\""
            << "用户名或密码不对";
        QTest::newRow("no name") << "could not translate host name \"backofice\" to address: Name or service not known"
                                 << "找不到这个服务器名";
    }

    void connectionFailuresSayWhy()
    {
        QFETCH(QString, engineText);
        QFETCH(QString, cause);
        const QString told = explainConnectionFailure("服务器 b，数据库 shop", engineText);
        QVERIFY2(told.startsWith("无法连接数据库服务器（服务器 b，数据库 shop）："), qPrintable(told));
        QVERIFY2(told.contains(cause), qPrintable(told));
        QVERIFY(told.endsWith(engineText));
        // The same text reaching a window unexplained is explained there.
        QVERIFY2(explainStoreFailure(engineText).contains(cause), qPrintable(explainStoreFailure(engineText)));
    }

    void serverRefusalsSayWhy_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no database") << "dbname=xmpos_no_such_database" << "没有这个数据库";
        QTest::newRow("unknown login") << "user=xmpos_no_such_login" << "没有这个登录用户";
    }

    void serverRefusalsSayWhy()
    {
        if (!test::onServer())
            QSKIP("needs the test server");
        QFETCH(QString, change);
        QFETCH(QString, cause);
        try {
            Store::open(test::testServer() + ' ' + change);
            QFAIL("a Store opened where there is none");
        } catch (const StoreError& e) {
            QVERIFY2(e.message().contains(cause), qPrintable(e.message()));
        }
    }

    void emptyFailureIsNeverShownEmpty()
    {
        QVERIFY(!explainStoreFailure(QString()).trimmed().isEmpty());
        QVERIFY(!explainStoreFailure("  ").trimmed().isEmpty());
    }

    void unreachableServerIsNamed()
    {
        try {
            Store::open("pg:host=/tmp/xmpos-no-such-server port=5999 dbname=shop user=till1");
            QFAIL("a Store opened on no server");
        } catch (const StoreError& e) {
            QVERIFY2(e.message().startsWith("无法连接数据库服务器（服务器 /tmp/xmpos-no-such-server，数据库 shop）："
                                            "数据库服务器没有运行"),
                     qPrintable(e.message()));
            QVERIFY(explainStoreFailure(e.message()) == e.message()); // already said in Chinese
        }
    }

    void lostConnectionIsToldAndTheStationGoesOn()
    {
        if (!test::onServer())
            QSKIP("a file has no connection to lose");
        test::TestStore store;
        store->exec("insert into saleM (单据编号, 日期) values ('XS1', '2026-03-15')");
        store->exec("insert into sale (编号, 数量) values ('A', 1)");
        auto other = store.openAnother();
        other->exec("select pg_terminate_backend(pid) from pg_stat_activity where datname = current_database() "
                    "and pid <> pg_backend_pid()");
        try {
            store->scalar("select count(*) from saleM");
            QFAIL("a lost connection answered");
        } catch (const StoreError& e) {
            QVERIFY2(explainStoreFailure(e.message()).startsWith("与数据库服务器的连接断开了"),
                     qPrintable(explainStoreFailure(e.message())));
        }
        // The next statement runs on a new connection; what was committed is there.
        QCOMPARE(store->scalar("select count(*) from saleM").toInt(), 1);
        QCOMPARE(store->scalar("select count(*) from sale").toInt(), 0);
    }

    void copyToTheServerAndBack()
    {
        if (!test::onServer())
            QSKIP("needs the test server");
        test::TestStore file(true);
        file->exec("insert into saleM (单据编号, 日期, 单据金额, 折后金额) values ('XS1', '2026-03-15', 12.5, 12.5)");
        file->exec("insert into saleD (单据编号, 编号, 数量, 金额) values ('XS1', 'A', 2, 12.5)");
        const QStringList expected = tally(*file);

        test::EmptyServerDatabase server;
        copyStore(file.path(), server.address());
        {
            auto copied = Store::open(server.address());
            QCOMPARE(tally(*copied), expected);
            // Counters go on after the copied values.
            copied->exec("insert into saleM (单据编号, 日期) values ('XS2', '2026-03-16')");
            QVERIFY(copied->scalar("select max(ID) from saleM").toInt() >= 2);
            copied->exec("delete from saleM where 单据编号 = 'XS2'");
        }
        // A target with data is refused, and left as it was.
        QVERIFY_THROWS_EXCEPTION(Refusal, copyStore(file.path(), server.address()));

        QTemporaryDir back;
        const QString returned = Store::pathIn(back.path());
        copyStore(server.address(), returned);
        auto again = Store::open(returned);
        QCOMPARE(tally(*again), expected);
    }

    // A value the server cannot take stops the copy with the table, the row
    // and the value named, and nothing copied.
    void copyNamesTheRefusedValue()
    {
        if (!test::onServer())
            QSKIP("needs the test server");
        const schema::Table* goods = schema::table("goods");
        QVERIFY(goods);
        const schema::Column* price = goods->column("售价");
        QVERIFY(price && price->type == schema::Type::Number);
        QTemporaryDir dir;
        const QString file = Store::pathIn(dir.path());
        createNewStore(file);
        // The file keeps what was typed into a number column; the server does not.
        const QString typed = "12元";
        {
            auto source = Store::open(file);
            source->insert("goods", {{"编号", "X-9"}, {"售价", typed}});
        }
        test::EmptyServerDatabase server;
        try {
            copyStore(file, server.address());
            QFAIL("a value too long for the server was copied");
        } catch (const StoreError& e) {
            QVERIFY2(e.message().contains("数据表 goods 的第 "), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QString("字段 售价 的值“%1”").arg(typed)), qPrintable(e.message()));
        }
        auto target = Store::open(server.address());
        QCOMPARE(target->scalar("select count(*) from goods").toInt(), 0);
    }

    void newServerStoreRefusesADatabaseWithTables()
    {
        if (!test::onServer())
            QSKIP("needs the test server");
        test::TestStore store;
        QVERIFY_THROWS_EXCEPTION(StoreError, Store::create(store.path()));
        QVERIFY(store->scalar("select count(*) from usertable").toInt() > 0);
    }
};

QTEST_GUILESS_MAIN(TestServerStore)
#include "tst_serverstore.moc"
