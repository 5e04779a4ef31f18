#include "store/sqliteengine.h"

#include "store/schema.h"
#include "store/store.h"
#include "store/storeengine.h"
#include "store/transaction.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

// A copy of a Store file is always taken through the engine (a consistent
// snapshot that includes what is still in the write-ahead log), never by
// copying the file of a database that is in use.

namespace xmpos {
namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString errorText(const QSqlError& e)
{
    const QString text = e.databaseText().trimmed();
    return text.isEmpty() ? e.text().trimmed() : text;
}

// Runs one statement on a named connection; false with error set when it fails.
bool runOn(const QString& connection, QSqlQuery& q, const QString& sql, const QVariantMap& params, QString& error)
{
    q = QSqlQuery(QSqlDatabase::database(connection, false));
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        error = errorText(q.lastError());
        return false;
    }
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(':' + it.key(), it.value());
    if (!q.exec()) {
        error = errorText(q.lastError());
        return false;
    }
    return true;
}

void closeConnection(const QString& name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A connection of its own to a Store file, in SQLite's URI form so that the
// mode ("ro", "rw") decides what it may do; the caller opens it.
QSqlDatabase fileConnection(const QString& path, const char* prefix, const char* mode, int busyMs, QString* name)
{
    static QAtomicInt counter;
    *name = QString("%1-%2").arg(prefix).arg(counter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", *name);
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setQuery(QString("mode=%1").arg(mode));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QString("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyMs));
    return db;
}

// A read-only connection of its own to a Store file; closed and removed when
// it goes out of scope.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path)
    {
        QSqlDatabase db = fileConnection(path, "xmpos-readonly", "ro", 5000, &m_name);
        if (!db.open())
            m_error = errorText(db.lastError());
    }
    ~ReadOnlyFile() { closeConnection(m_name); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool opened() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    // Runs one statement; false with error() set when it fails.
    bool run(QSqlQuery& q, const QString& sql, const QVariantMap& params = {})
    {
        return runOn(m_name, q, sql, params, m_error);
    }

private:
    QString m_name;
    QString m_error;
};

// This program's only connection to a Store file: taken only when no other
// connection (of any station, this program's own included) has the file
// open, and keeping everybody else out until it is closed, so nothing can be
// committed meanwhile. Belongs to the thread that makes it.
class SoleAccess : public StoreEngine::SoleUse {
public:
    explicit SoleAccess(const QString& path);
    ~SoleAccess() override;
    SoleAccess(const SoleAccess&) = delete;
    SoleAccess& operator=(const SoleAccess&) = delete;

    // Another connection has the file open (or it cannot be opened at all):
    // either way the Store is not ours alone.
    QString busy() const override { return m_failure; }
    QString problem() const override { return {}; }
    QString copyTo(const QString& path) override;
    // The record of the last backup stays (the source's is taken only when
    // the Store has none).
    QString replaceBy(const QString& source) override;

private:
    bool run(QSqlQuery& q, const QString& sql, const QVariantMap& params = {});

    QString m_name;
    QString m_failure;
    QString m_error;
};

// Writes a consistent copy of the open Store to path, which must not exist.
void snapshotTo(Store& store, const QString& path)
{
    store.exec("VACUUM INTO :path", {{"path", QFileInfo(path).absoluteFilePath()}});
}

// The same for the Store file at source, read without changing it.
QString snapshotFile(const QString& source, const QString& path)
{
    ReadOnlyFile file(source);
    QSqlQuery q;
    if (!file.opened() || !file.run(q, "VACUUM INTO :path", {{"path", QFileInfo(path).absoluteFilePath()}}))
        return QString("无法复制文件 %1：%2").arg(native(source), file.error());
    return {};
}

// A sound Store of this system: it opens, has a schema version this program
// knows, every table and column of the schema, and passes the engine's
// integrity check.
QString checkStoreFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QString("文件 %1 不存在。").arg(native(path));
    if (!info.isFile())
        return QString("%1 不是文件。").arg(native(path));

    ReadOnlyFile file(path);
    if (!file.opened())
        return QString("无法打开文件 %1：%2").arg(native(path), file.error());
    const QString notStore = QString("文件 %1 不是本系统的数据库。").arg(native(path));
    QSqlQuery q;
    // A file that is not a database opens fine and fails on its first read.
    if (!file.run(q, "select count(*) from sqlite_master where type = 'table' and name = 'schema_version'") ||
        !q.next() || q.value(0).toInt() == 0)
        return notStore;
    if (!file.run(q, QString("select max(version) from %1").arg(schema::kSchemaVersion)) || !q.next())
        return notStore;
    const int version = q.value(0).toInt();
    if (version <= 0)
        return notStore;
    if (version > schema::kVersion)
        return QString("文件 %1 的数据库版本 %2 比本程序新（本程序支持版本 %3）。")
            .arg(native(path))
            .arg(version)
            .arg(schema::kVersion);

    // Another program's database may well carry a table of the same name:
    // only the whole layout makes a Store.
    const QStringList missing = schema::missingParts([&](const QString& table) {
        QStringList names;
        QSqlQuery columns;
        if (file.run(columns, "select name from pragma_table_info(:t, 'main')", {{"t", table}}))
            while (columns.next())
                names << columns.value(0).toString();
        return names;
    });
    if (!missing.isEmpty())
        return QString("文件 %1 不是本系统的数据库（缺少 %2%3）。")
            .arg(native(path), missing.mid(0, 3).join("、"), missing.size() > 3 ? "等" : "");

    if (!file.run(q, "PRAGMA integrity_check"))
        return QString("文件 %1 无法检查：%2").arg(native(path), file.error());
    QStringList problems;
    while (q.next())
        problems << q.value(0).toString();
    if (problems != QStringList{"ok"})
        return QString("文件 %1 已损坏（完整性检查：%2）。").arg(native(path), problems.mid(0, 3).join("；"));
    return {};
}

SoleAccess::SoleAccess(const QString& path)
{
    QSqlDatabase db = fileConnection(path, "xmpos-sole", "rw", 2000, &m_name);
    if (!db.open()) {
        m_failure = errorText(db.lastError());
        return;
    }
    // Leaving the write-ahead log needs the file to itself: it fails while
    // any other connection has the Store open. In exclusive locking mode a
    // lock once taken is kept until the connection closes, so the exclusive
    // lock of the transaction below shuts every other station out.
    QSqlQuery q;
    if (!run(q, "PRAGMA locking_mode=EXCLUSIVE") || !run(q, "PRAGMA journal_mode=DELETE")) {
        m_failure = m_error;
    } else if (!q.next() || q.value(0).toString().compare("delete", Qt::CaseInsensitive) != 0) {
        m_failure = "database is locked";
    } else if (!run(q, "BEGIN EXCLUSIVE") || !run(q, "COMMIT")) {
        m_failure = m_error;
    }
}

SoleAccess::~SoleAccess() { closeConnection(m_name); }

bool SoleAccess::run(QSqlQuery& q, const QString& sql, const QVariantMap& params)
{
    return runOn(m_name, q, sql, params, m_error);
}

QString SoleAccess::copyTo(const QString& path)
{
    QSqlQuery q;
    if (!m_failure.isEmpty())
        return m_failure;
    if (!run(q, "VACUUM INTO :path", {{"path", QFileInfo(path).absoluteFilePath()}}))
        return QString("无法复制到文件 %1：%2").arg(native(path), m_error);
    return checkStoreFile(path);
}

QString SoleAccess::replaceBy(const QString& source)
{
    if (!m_failure.isEmpty())
        return m_failure;
    QSqlQuery q;
    if (!run(q, "ATTACH DATABASE :file AS src", {{"file", QFileInfo(source).absoluteFilePath()}}))
        return QString("无法打开文件 %1：%2").arg(native(source), m_error);

    auto quoted = [](const QString& name) { return '"' + name + '"'; };
    auto transfer = [&]() -> bool {
        if (!run(q, "BEGIN"))
            return false;
        for (const schema::Table& t : schema::tables()) {
            // The Store keeps its own layout version: an older backup's rows
            // come into this layout, and its search index follows them.
            if (t.scope != schema::Scope::Shared || t.name == schema::kSchemaVersion)
                continue;
            QStringList columns;
            for (const QString& c : t.columnNames())
                columns << quoted(c);
            const QString list = columns.join(", ");
            if (t.name == schema::kBackups) {
                // The record of the last backup is about the backups, not
                // about the data: the restored Store keeps knowing it.
                if (!run(q, QString("select count(*) from main.%1 where trim(coalesce(bk_time, '')) <> ''")
                                .arg(schema::kBackups)) ||
                    !q.next())
                    return false;
                if (q.value(0).toInt() > 0)
                    continue;
            }
            if (!run(q, "delete from main." + quoted(t.name)) ||
                !run(q, QString("insert into main.%1 (%2) select %2 from src.%1").arg(quoted(t.name), list)))
                return false;
        }
        // The counters go on from where the restored Store left them.
        if (!run(q, "select count(*) from src.sqlite_master where name = 'sqlite_sequence'") || !q.next())
            return false;
        if (q.value(0).toInt() > 0 &&
            (!run(q, "delete from main.sqlite_sequence") ||
             !run(q, "insert into main.sqlite_sequence (name, seq) select name, seq from src.sqlite_sequence")))
            return false;
        return run(q, "COMMIT");
    };
    QString problem;
    if (!transfer()) {
        problem = m_error;
        const QString error = m_error;
        run(q, "ROLLBACK");
        m_error = error;
    }
    q = QSqlQuery();
    run(q, "DETACH DATABASE src");
    q = QSqlQuery();
    return problem;
}

// The engine's companion files of a database file that nobody has open.
void removeCompanionFiles(const QString& path)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(path + suffix);
}

// The copy of a Store being brought back, taken in beside it.
QString stagingFile(const QString& address) { return QFileInfo(address).absoluteFilePath() + ".restoring"; }

class SqliteEngine : public StoreEngine {
public:
    QString rowLock() const override { return {}; }
    QString rowOrderColumn() const override { return {}; }
    bool indexesContains() const override { return false; }
    // A counter goes on from the greatest value in its table by itself.
    void continueCounters(Store&, const schema::Table&) const override {}

    bool exists(const QString& address) const override { return QFile::exists(address); }
    void discardNew(const QString& address) const override { QFile::remove(address); }
    QString folderOf(const QString& address) const override { return QFileInfo(address).absolutePath(); }

    QString copyFileIn(const QString& folder) const override { return Store::pathIn(folder); }
    void copyTo(Store& store, const QString& file) const override { snapshotTo(store, file); }
    QString checkCopy(const QString& file) const override { return checkStoreFile(file); }
    void removeCopy(const QString& file) const override
    {
        QFile::remove(file);
        removeCompanionFiles(file);
    }
    void removeSideFiles(const QString& file) const override { removeCompanionFiles(file); }

    QString copyThenChange(Store& store, const std::function<QString()>& newFile,
                           const std::function<void(const QString&)>& discard, const std::function<void()>& change,
                           const QString& busy) const override
    {
        constexpr int kAttempts = 5;
        for (int attempt = 1;; ++attempt) {
            // Tells whether another connection commits between the copy
            // and the moment the change holds the write lock.
            const QVariant before = store.scalar("PRAGMA data_version");
            const QString file = newFile();
            try {
                snapshotTo(store, file);
                const QString problem = checkStoreFile(file);
                if (!problem.isEmpty())
                    throw StoreError(problem);
                Transaction tx(store);
                if (store.scalar("PRAGMA data_version") != before) {
                    if (attempt >= kAttempts)
                        throw StoreError(busy);
                    discard(file);
                    continue;
                }
                change();
                tx.commit();
            } catch (...) {
                discard(file);
                throw;
            }
            return file;
        }
    }

    // The copy is taken through the engine into a side file beside the
    // Store and checked again there.
    QString stage(const QString& address, const QString& from) const override
    {
        const QString source = QFileInfo(from).absoluteFilePath();
        const QString canonical = QFileInfo(source).canonicalFilePath();
        if (!canonical.isEmpty() && canonical == QFileInfo(address).canonicalFilePath())
            return "所选文件就是正在使用的数据库。";
        QString problem = checkStoreFile(source);
        if (!problem.isEmpty())
            return problem;
        discardStaged(address);
        problem = snapshotFile(source, stagingFile(address));
        return problem.isEmpty() ? checkStoreFile(stagingFile(address)) : problem;
    }
    QString staged(const QString& address, const QString&) const override { return stagingFile(address); }
    void discardStaged(const QString& address) const override { removeCopy(stagingFile(address)); }

    std::unique_ptr<SoleUse> takeSoleUse(const QString& address) const override
    {
        return std::make_unique<SoleAccess>(QFileInfo(address).absoluteFilePath());
    }
};

} // namespace

const StoreEngine& sqliteEngine()
{
    static const SqliteEngine engine;
    return engine;
}

} // namespace xmpos
