/*
 * Builds fresh Stores for tests: SQLite files copied from a template file, or, when
 * XMPOS_TEST_SERVER is set, PostgreSQL databases cloned from a template database. Each template is
 * made lazily on first use, once per process for each kind (plain or demonstration), so the slow
 * password hashing in Store creation happens at most twice per process. Creating, cloning and
 * dropping databases goes through execOnServer on its own short-lived connection, and any failure
 * there stops the process with qFatal. TestStore and EmptyServerDatabase drop their databases in
 * their destructors, while the templates are dropped by a post routine when the application object
 * is destroyed.
 */
#include "storesupport.h"

#include "app/newstore.h"
#include "store/storeaddress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace xmpos::test {
namespace {

// Runs one statement on the test server's maintenance database (making and
// dropping databases cannot run inside a Store's connection).
void onMaintenance(const QString& sql)
{
    // testServer() carries no database name, so execOnServer connects to the "postgres" database,
    // where creating and dropping databases is allowed.
    const QString error = execOnServer(testServer(), sql);
    if (!error.isEmpty())
        qFatal("test server: %s: %s", qPrintable(sql), qPrintable(error));
}

// A database name no other test process uses.
QString freshDatabaseName(const char* what)
{
    // Id128 gives 32 lower-case hex digits without braces or dashes, and 16 of them are kept. For
    // example, "store" gives "t_store_" followed by 16 hex digits, which stays usable as an
    // unquoted SQL identifier.
    return QString("t_%1_%2").arg(what, QUuid::createUuid().toString(QUuid::Id128).left(16));
}

// The server keeps one plain and one demonstration database per test
// process as templates, which every TestStore copies; they are dropped when
// the application object goes (the connections must outlive them).
QString serverTemplate(bool demo)
{
    // These statics keep one name per kind for the whole process; an empty name means that
    // template has not been made yet.
    static QString plain, demoCopy;
    QString& name = demo ? demoCopy : plain;
    if (name.isEmpty()) {
        name = freshDatabaseName(demo ? "demo" : "plain");
        onMaintenance(QString("create database %1").arg(name));
        NewStoreOptions options;
        options.demo = demo;
        // The template is filled by the same new-Store code the tool uses, so every clone starts
        // as a finished Store without hashing the password again.
        createNewStore(withDatabase(testServer(), name), options);
        // The post routine is registered only once, even when both templates get made. It drops
        // whichever of the two names is set when it runs.
        static bool cleanupAdded = false;
        if (!cleanupAdded) {
            cleanupAdded = true;
            // qAddPostRoutine runs when the application object is destroyed. "with (force)" ends
            // any sessions still open on a template, so the drop does not wait on them.
            qAddPostRoutine([] {
                for (const QString& t : {plain, demoCopy})
                    if (!t.isEmpty())
                        onMaintenance(QString("drop database if exists %1 with (force)").arg(t));
            });
        }
    }
    return name;
}

// Making a Store hashes the first password, which is slow on purpose; each
// test process makes one plain and one demonstration Store and copies them.
QString templateStore(bool demo)
{
    // The static temporary folder lives until the process ends and takes the template files with
    // it. A file already present means that template was made earlier in this run.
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

// Each call registers a new connection name from a counter, so it never reuses or collides with
// another connection, a Store's included; the second call, for example, uses
// "xmpos-test-server-2".
QString execOnServer(const QString& address, const QString& sql)
{
    static int serial = 0;
    const QString name = QString("xmpos-test-server-%1").arg(++serial);
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name);
        // Only host, user, port and dbname from the address are applied; any other parameter is
        // ignored.
        for (const ConnectionParameter& p : connectionParameters(address)) {
            if (p.key == "host")
                db.setHostName(p.value);
            else if (p.key == "user")
                db.setUserName(p.value);
            else if (p.key == "port")
                db.setPort(p.value.toInt());
            else if (p.key == "dbname")
                db.setDatabaseName(p.value);
        }
        if (db.databaseName().isEmpty())
            db.setDatabaseName("postgres");
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(sql))
                error = q.lastError().text();
        }
        // The QSqlDatabase handle lives in the inner block, so no copy of it is left when
        // removeDatabase runs; Qt warns about removing a connection that is still in use.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

QDateTime fixedNow() { return QDateTime(QDate(2026, 3, 15), QTime(9, 30, 0)); }

QString testServer()
{
    // Read once and cached for the process; an empty value means the tests use SQLite files.
    static const QString server = qEnvironmentVariable("XMPOS_TEST_SERVER");
    return server;
}

TestStore::TestStore(bool demo)
{
    if (onServer()) {
        const QString from = serverTemplate(demo);
        m_database = freshDatabaseName("store");
        // Cloning from the template copies its tables and rows, which is much faster than building
        // a new Store.
        onMaintenance(QString("create database %1 template %2").arg(m_database, from));
        m_address = withDatabase(testServer(), m_database);
        // A program started in this folder finds the server as a till would.
        QSettings ini(QDir(m_dir.path()).filePath("xmpos.ini"), QSettings::IniFormat);
        ini.setValue("store/backend", "postgresql");
        ini.setValue("store/connection", m_address);
        // sync writes the ini to disk now, so a program started in this folder finds the server
        // address at once.
        ini.sync();
        m_store = Store::open(m_address);
        return;
    }
    m_address = Store::pathIn(m_dir.path());
    if (!QFile::copy(templateStore(demo), m_address))
        qFatal("could not copy the template Store");
    // The copy is made owner-readable and owner-writable whatever permissions it came with, so the
    // Store can write to it.
    QFile::setPermissions(m_address, QFile::ReadOwner | QFile::WriteOwner);
    m_store = Store::open(m_address);
}

TestStore::~TestStore()
{
    // The Store's connection is closed before the drop. reset does nothing when take() has already
    // moved the Store out.
    m_store.reset();
    if (!m_database.isEmpty())
        onMaintenance(QString("drop database if exists %1 with (force)").arg(m_database));
}

EmptyServerDatabase::EmptyServerDatabase() : m_name(freshDatabaseName("empty"))
{
    // Needs a test server; the name is fresh, so the create does not meet an existing database.
    onMaintenance(QString("create database %1").arg(m_name));
    m_address = withDatabase(testServer(), m_name);
}

EmptyServerDatabase::~EmptyServerDatabase()
{
    onMaintenance(QString("drop database if exists %1 with (force)").arg(m_name));
}

void waitBriefly(Store& store)
{
    // Both settings count milliseconds: lock_timeout on PostgreSQL, busy_timeout on SQLite.
    store.exec(store.engine() == Engine::PostgreSQL ? "set lock_timeout = 50" : "PRAGMA busy_timeout = 50");
}

void refuseDeletes(Store& store, const QString& table)
{
    if (store.engine() == Engine::PostgreSQL) {
        // A function in pg_temp exists only for this connection's session.
        store.exec("create function pg_temp.refuse() returns trigger language plpgsql as "
                   "$$ begin raise exception 'refused'; end $$");
        store.exec(QString("create trigger refuse before delete on %1 for each row execute function pg_temp.refuse()")
                       .arg(table));
        return;
    }
    // A SQLite temp trigger is seen only by the connection that made it.
    store.exec(QString("create temp trigger refuse before delete on %1 begin select raise(abort, 'refused'); end").arg(table));
}

// When XMPOS_SOURCE_DIR is unset, the result is the relative path "layouts".
QString sourceLayoutsDir() { return QDir(qEnvironmentVariable("XMPOS_SOURCE_DIR")).filePath("layouts"); }

} // namespace xmpos::test
