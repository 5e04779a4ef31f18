#include "store/store.h"

#include "store/schema.h"
#include "store/transaction.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>

namespace xmpos {
namespace {

// Several tills may write at once; a writer waits this long for another's commit.
constexpr int kBusyTimeoutMs = 8000;

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QString("xmpos-store-%1").arg(counter.fetchAndAddRelaxed(1));
}

QString engineMessage(const QSqlError& e)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    return text;
}

// Opens the file through SQLite's URI form so that "mode" decides whether a
// missing file may be created.
QSqlDatabase openConnection(const QString& path, const QString& name, const char* mode)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setQuery(QString("mode=%1").arg(mode));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QString("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    return db;
}

} // namespace

QString Store::fileName() { return QStringLiteral("xmpos.mdb"); }

QString Store::pathIn(const QString& dir) { return QDir(dir).filePath(fileName()); }

Store::Store(QString path, QString connectionName) : m_path(std::move(path)), m_connection(std::move(connectionName)) {}

Store::~Store()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

std::unique_ptr<Store> Store::open(const QString& path)
{
    // The engine would take an empty file for a new database and write one into it.
    const QFileInfo info(path);
    if (info.exists() && info.isFile() && info.size() == 0)
        throw StoreError(QString("文件 %1 是空文件，不是本系统的数据库。").arg(QDir::toNativeSeparators(path)));
    const QString name = nextConnectionName();
    std::unique_ptr<Store> store(new Store(path, name));
    QSqlDatabase db = openConnection(path, name, "rw");
    if (!db.open())
        throw StoreError(engineMessage(db.lastError()));
    store->configure();
    return store;
}

void Store::configure()
{
    // Everything is checked by reading only: a file that is not a Store
    // (an empty file, another program's database) is refused untouched.
    // A file that is not a database at all opens fine and fails on its first read.
    const QString notStore = QString("文件 %1 不是本系统的数据库。").arg(QDir::toNativeSeparators(m_path));
    const int version = schemaVersion();
    if (version <= 0)
        throw StoreError(notStore);
    if (version > schema::kVersion)
        throw StoreError(QString("数据库版本 %1 比本程序新（本程序支持版本 %2），请升级程序。")
                             .arg(version)
                             .arg(schema::kVersion));
    if (!schema::missingParts([this](const QString& table) { return columnsOf(table); }).isEmpty())
        throw StoreError(notStore);

    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    exec("PRAGMA foreign_keys=OFF");
    if (version < schema::kVersion)
        upgrade();
    for (const QString& sql : schema::createStationSql())
        exec(sql);
}

void Store::upgrade()
{
    // One transaction per step, the version read again under the write
    // lock: two stations starting the new program at once upgrade once.
    for (;;) {
        Transaction tx(*this);
        const int version = schemaVersion();
        if (version >= schema::kVersion)
            return;
        for (const QString& sql : schema::upgradeSql(version))
            exec(sql);
        tx.commit();
    }
}

QStringList Store::columnsOf(const QString& table)
{
    QSqlQuery q = exec("select name from pragma_table_info(:t, 'main')", {{"t", table}});
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

void Store::create(const QString& path)
{
    if (QFileInfo::exists(path))
        throw StoreError(QString("文件 %1 已存在，不会覆盖。").arg(QDir::toNativeSeparators(path)));
    const QString name = nextConnectionName();
    {
        QSqlDatabase db = openConnection(path, name, "rwc");
        if (!db.open()) {
            const QString message = engineMessage(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw StoreError(message);
        }
        QString failure;
        QSqlQuery q(db);
        QStringList statements = {"PRAGMA journal_mode=WAL", "BEGIN"};
        statements << schema::createStoreSql() << "COMMIT";
        for (const QString& sql : statements) {
            if (!q.exec(sql)) {
                failure = engineMessage(q.lastError());
                break;
            }
        }
        q = QSqlQuery();
        db.close();
        if (!failure.isEmpty()) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            QFile::remove(path);
            throw StoreError(failure);
        }
    }
    QSqlDatabase::removeDatabase(name);
}

QSqlDatabase Store::db() const { return QSqlDatabase::database(m_connection, false); }

QSqlQuery Store::exec(const QString& sql, const Params& params)
{
    ++m_statements;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw StoreError(engineMessage(q.lastError()));
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const QString key = it.key().startsWith(':') ? it.key() : ':' + it.key();
        q.bindValue(key, it.value());
    }
    if (!q.exec())
        throw StoreError(engineMessage(q.lastError()));
    return q;
}

QVariant Store::scalar(const QString& sql, const Params& params)
{
    QSqlQuery q = exec(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

QList<QVariantMap> Store::rows(const QString& sql, const Params& params)
{
    QSqlQuery q = exec(sql, params);
    QList<QVariantMap> result;
    while (q.next()) {
        const QSqlRecord r = q.record();
        QVariantMap row;
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i), r.value(i));
        result << row;
    }
    return result;
}

QVariant Store::insert(const QString& table, const QVariantMap& values)
{
    const schema::Table* t = schema::table(table);
    if (!t)
        throw StoreError(QString("数据表 %1 不存在。").arg(table));
    QStringList columns, marks;
    Params params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!t->column(it.key()))
            throw StoreError(QString("数据表 %1 没有字段 %2。").arg(table, it.key()));
        const QString mark = QString("v%1").arg(columns.size());
        columns << '"' + it.key() + '"';
        marks << ':' + mark;
        params.insert(mark, it.value());
    }
    const QString sql = columns.isEmpty()
                            ? QString("insert into %1 default values").arg(table)
                            : QString("insert into %1 (%2) values (%3)").arg(table, columns.join(", "), marks.join(", "));
    return exec(sql, params).lastInsertId();
}

int Store::schemaVersion()
{
    const QVariant hasTable =
        scalar("select count(*) from sqlite_master where type = 'table' and name = 'schema_version'");
    if (hasTable.toInt() == 0)
        return 0;
    return scalar(QString("select max(version) from %1").arg(schema::kSchemaVersion)).toInt();
}

} // namespace xmpos
