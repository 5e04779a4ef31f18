// The Store tool: a new Store, the demonstration shop, and never an overwrite.

#include "storesupport.h"

#include "session/passwords.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

using namespace xmpos;

namespace {

// Runs the tool named by XMPOSCTL and returns its exit code. A run that takes longer than 60
// seconds or crashes returns -1, so a hang fails the comparison instead of stalling the test.
int runCtl(const QStringList& args, const QString& workingDir = {})
{
    QProcess p;
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(qEnvironmentVariable("XMPOSCTL"), args);
    if (!p.waitForFinished(60000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// SHA-256 of the whole file, used to show that a refused command left the target unchanged byte
// for byte.
QByteArray digest(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// EAN-13 check: digits at even index weigh 1 and those at odd index weigh 3. For 400638133393, the
// sum is 89 and (10 - 9) % 10 gives 1, so 4006381333931 is valid. The outer % 10 turns a sum
// ending in 0 into check digit 0.
bool validEan13(const QString& code)
{
    if (code.size() != 13)
        return false;
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        if (!code[i].isDigit())
            return false;
        sum += code[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    }
    return (10 - sum % 10) % 10 == code[12].digitValue();
}

} // namespace

class TestXmposctl : public QObject {
    Q_OBJECT
private slots:
    void copyMakesAWholeNewStoreAndNeverFillsOneWithData()
    {
        test::TestStore source(true); // a file, or a database on the test server
        QTemporaryDir dir;
        const QString target = Store::pathIn(dir.path());
        QCOMPARE(runCtl({"copy", source.path(), target}), 0);
        {
            auto copied = Store::open(target);
            // The copy must carry the same number of rows in each of these tables as the source.
            for (const char* t : {"goods", "member", "usertable", "sysset"})
                QCOMPARE(copied->scalar(QString("select count(*) from %1").arg(t)).toInt(),
                         source->scalar(QString("select count(*) from %1").arg(t)).toInt());
        }
        const QByteArray before = digest(target);
        // The target now exists, so a second copy must exit with 1 and leave its bytes as they
        // were.
        QCOMPARE(runCtl({"copy", source.path(), target}), 1);
        QCOMPARE(digest(target), before);
    }

    // Server options without "pg:" would become a file of that name,
    // reported as a successful copy.
    void copyRefusesATargetThatIsNoStore_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("options") << "dbname=copy2 user=xmpos";
        QTest::newRow("host") << "host=backoffice dbname=shop";
    }

    void copyRefusesATargetThatIsNoStore()
    {
        QFETCH(QString, target);
        test::TestStore source(true);
        QTemporaryDir dir;
        // The working folder starts empty, so any file the tool made from the options would show
        // up in the listing below.
        QCOMPARE(runCtl({"copy", source.path(), target}, dir.path()), 1);
        QCOMPARE(runCtl({"init", target}, dir.path()), 1);
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    void initOnTheServerRefusesADatabaseWithTables()
    {
        if (!test::onServer())
            QSKIP("needs the test server");
        test::EmptyServerDatabase db;
        const QString options = connectionOptions(db.address());
        // The first init fills the empty database with the demonstration shop; the second must
        // refuse, because the database now has tables.
        QCOMPARE(runCtl({"init", "--demo", "--store", options}), 0);
        QVERIFY(Store::open(db.address())->scalar("select count(*) from goods").toInt() > 0);
        QCOMPARE(runCtl({"init", "--store", options}), 1);
    }

    void initMakesAnEmptyStoreWithItsSingleRows()
    {
        QTemporaryDir dir;
        const QString path = Store::pathIn(dir.path());
        QCOMPARE(runCtl({"init", path}), 0);
        auto store = Store::open(path);
        for (const char* t : {"sysset", "djno", "mbcount", "bktime", "whouse", "usertable"})
            QCOMPARE(store->scalar(QString("select count(*) from %1").arg(t)).toInt(), 1);
        QCOMPARE(store->scalar("select count(*) from goods").toInt(), 0);
        const QVariantMap op = store->rows("select * from usertable").first();
        QCOMPARE(op.value("工号").toString(), QString("2"));
        // The password is kept hashed, never as the text itself.
        QVERIFY(op.value("密码").toString() != "2");
        // verify accepts the password with blanks around it and refuses a different one.
        QVERIFY(passwords::verify(op.value("密码").toString(), " 2 "));
        QVERIFY(!passwords::verify(op.value("密码").toString(), "3"));
        for (const char* p : {"商品销售", "系统设置", "会员资料", "统计报表"})
            QCOMPARE(op.value(p).toInt(), 1);
    }

    void initRefusesToOverwrite_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::newRow("plain") << QStringList{};
        QTest::newRow("demo") << QStringList{"--demo"};
    }

    void initRefusesToOverwrite()
    {
        QFETCH(QStringList, flags);
        test::TestStore existing;
        // Adds a row so the existing Store differs from a newly made one.
        existing->exec("insert into cust (编号, 名称) values ('K1', '老客户')");
        // Closes the Store before hashing, so its file is complete and no connection holds it.
        existing.take().reset();
        const QByteArray before = digest(existing.path());
        QVERIFY(runCtl(QStringList{"init"} + flags + QStringList{existing.path()}) != 0);
        QCOMPARE(digest(existing.path()), before);
    }

    void initRefusesAnEmptyName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        // A name made only of blanks must be refused the same way as an empty one.
        QTest::newRow("blanks") << QString("   ");
    }

    void initRefusesAnEmptyName()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(runCtl({"init", name}, dir.path()) != 0);
        // Hidden entries are listed too, so even a dot-file left behind would fail the test.
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }

    void demoShopIsRealistic()
    {
        test::TestStore store(true);
        const auto products = store->rows("select * from goods");
        QVERIFY(products.size() >= 50);
        QStringList codes;
        for (const QVariantMap& p : products) {
            const QString code = p.value("编号").toString();
            QVERIFY2(validEan13(code), qPrintable(code));
            codes << code;
            const double cost = p.value("进价").toDouble(), wholesale = p.value("批发价").toDouble(),
                         member = p.value("会员价").toDouble(), price = p.value("售价").toDouble();
            // The four prices must rise in this order for every product; the message names the
            // failing code.
            QVERIFY2(cost < wholesale && wholesale <= member && member <= price, qPrintable(code));
            QVERIFY(!p.value("名称").toString().isEmpty());
            QVERIFY(!p.value("拼音码").toString().isEmpty());
            QVERIFY(!p.value("五笔码").toString().isEmpty());
            // The product's category, unit and warehouse must each appear exactly once in their
            // tables.
            QVERIFY(store->scalar("select count(*) from goodslb where 分类 = :f", {{"f", p.value("分类")}}).toInt() == 1);
            QVERIFY(store->scalar("select count(*) from goodsdw where 单位 = :d", {{"d", p.value("单位")}}).toInt() == 1);
            QVERIFY(store->scalar("select count(*) from whouse where 仓库名称 = :c", {{"c", p.value("仓库名称")}})
                        .toInt() == 1);
        }
        codes.removeDuplicates();
        // Removing duplicates leaves the count unchanged only when every code is unique.
        QCOMPARE(codes.size(), products.size());
        QCOMPARE(store->scalar("select count(*) from whouse").toInt(), 2);
        for (const char* t : {"cust", "gys", "staff", "member"})
            QVERIFY(store->scalar(QString("select count(*) from %1").arg(t)).toInt() > 0);
        // Some goods start below their lower stock limit.
        QVERIFY(store->scalar("select count(*) from goods where 仓库数量 < 库存下限").toInt() > 0);
    }
};

// No window is made, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TestXmposctl)
#include "tst_xmposctl.moc"
