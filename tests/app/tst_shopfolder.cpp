// Where the program keeps the shop's files: beside itself when its Store is
// there, otherwise in the user's data folder, which the first start fills
// from the installed share folder.

#include "testsupport.h"

#include "app/newstore.h"
#include "app/shopfolder.h"

#include <QDir>
#include <QFile>

using namespace xmpos;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestShopFolder : public QObject {
    Q_OBJECT
private slots:
    void storeBesideTheProgramWins()
    {
        QTemporaryDir root;
        const QString bin = QDir(root.path()).filePath("bin");
        const QString home = QDir(root.path()).filePath("home");
        QDir().mkpath(bin);
        // No Store beside the program: the data folder.
        QCOMPARE(shopFolder(bin, home), QDir(home).filePath("xmpos"));
        // Settings there (a station on the shop server): the program's own folder.
        writeFile(QDir(bin).filePath("xmpos.ini"), "[store]\n");
        QCOMPARE(shopFolder(bin, home), bin);
        QVERIFY(QFile::remove(QDir(bin).filePath("xmpos.ini")));
        // A Store there: the program's own folder, as an unpacked copy always did.
        createNewStore(Store::pathIn(bin));
        QCOMPARE(shopFolder(bin, home), bin);
    }

    void shareFolderSitsBesideTheProgramsFolder()
    {
        QCOMPARE(installedShareFolder("/usr/bin"), QString("/usr/share/xmpos"));
        QCOMPARE(installedShareFolder("/opt/xmpos/bin"), QString("/opt/xmpos/share/xmpos"));
    }

    void firstStartFillsTheDataFolder()
    {
        QTemporaryDir root;
        const QString share = QDir(root.path()).filePath("share/xmpos");
        writeFile(QDir(share).filePath("layouts/xpdy.fr3"), "shipped receipt");
        writeFile(QDir(share).filePath("layouts/rcd.fr3"), "shipped purchase");
        writeFile(QDir(share).filePath("help/溪茗POS收银帮助.html"), "help");
        const QString folder = QDir(root.path()).filePath("home/xmpos");

        QCOMPARE(prepareShopFolder(folder, share), QString());
        QCOMPARE(readFile(QDir(folder).filePath("xpdy.fr3")), QByteArray("shipped receipt"));
        QCOMPARE(readFile(QDir(folder).filePath("溪茗POS收银帮助.html")), QByteArray("help"));
        QVERIFY(QFile::exists(Store::pathIn(folder)));
        auto store = Store::open(Store::pathIn(folder));
        QCOMPARE(store->scalar("select count(*) from usertable where 工号 = '2'").toInt(), 1);
        QCOMPARE(store->scalar("select count(*) from goods").toInt(), 0);
        store.reset();

        // Later starts keep the shop's edited layout and add a newly shipped one.
        writeFile(QDir(folder).filePath("xpdy.fr3"), "the shop's own receipt");
        writeFile(QDir(share).filePath("layouts/cdxp.fr3"), "shipped reprint");
        QCOMPARE(prepareShopFolder(folder, share), QString());
        QCOMPARE(readFile(QDir(folder).filePath("xpdy.fr3")), QByteArray("the shop's own receipt"));
        QCOMPARE(readFile(QDir(folder).filePath("cdxp.fr3")), QByteArray("shipped reprint"));

        // A Store gone from a folder that was there is not silently replaced.
        QVERIFY(QFile::remove(Store::pathIn(folder)));
        QCOMPARE(prepareShopFolder(folder, share), QString());
        QVERIFY(!QFile::exists(Store::pathIn(folder)));
    }
};

XMPOS_TEST_MAIN(TestShopFolder)
#include "tst_shopfolder.moc"
