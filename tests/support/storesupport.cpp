#include "storesupport.h"

#include "app/newstore.h"

#include <QDir>
#include <QFile>

namespace xmpos::test {
namespace {

// Making a Store hashes the first password, which is slow on purpose; each
// test process makes one plain and one demonstration Store and copies them.
QString templateStore(bool demo)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(demo ? "demo.mdb" : "plain.mdb");
    if (!QFile::exists(path)) {
        NewStoreOptions options;
        options.demo = demo;
        createNewStore(path, options);
    }
    return path;
}

} // namespace

QDateTime fixedNow() { return QDateTime(QDate(2026, 3, 15), QTime(9, 30, 0)); }

TestStore::TestStore(bool demo)
{
    if (!QFile::copy(templateStore(demo), path()))
        qFatal("could not copy the template Store");
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    m_store = Store::open(path());
}

QString sourceLayoutsDir() { return QDir(qEnvironmentVariable("XMPOS_SOURCE_DIR")).filePath("layouts"); }

} // namespace xmpos::test
