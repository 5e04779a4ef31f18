#include "store/store.h"

#include "store/schema.h"
#include "store/storefailure.h"
#include "store/transaction.h"

#include <QAtomicInt>
#include <QHash>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>
#include <algorithm>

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
    // The server repeats the statement after its message ("LINE 1: …" and
    // a caret): the message alone is what a user and a log need.
    const qsizetype context = text.indexOf(QLatin1String("\nLINE "));
    if (context > 0)
        text = text.left(context).trimmed();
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

// A server that does not answer must not hold the window for minutes; a
// till that lost its server tries again at every statement, so each try
// must be short.
constexpr int kConnectTimeoutSeconds = 10;
constexpr int kReconnectTimeoutSeconds = 3;

// What each connection tells the server it is, so that the back office can
// name the tills that are still connected (the name the restore refuses with).
QString g_applicationName = QStringLiteral("xmpos");

// A value for the driver's options string, in libpq's quotes.
QString quotedOption(QString value)
{
    value.replace('\\', "\\\\").replace('\'', "\\'");
    return '\'' + value + '\'';
}

// Sets the QPSQL connection up from the address. The driver reads its
// options string with ";" as a separator, so every value that may hold one
// (host, database, user, password) goes through its own setter, which
// quotes it; the others pass as options, and one of those holding ";" is
// refused rather than changed on its way.
void setUpServerConnection(QSqlDatabase& db, const QString& address, bool reconnect)
{
    QString problem;
    const QList<ConnectionParameter> params = connectionParameters(address, &problem);
    if (!problem.isEmpty())
        throw StoreError(problem);
    QStringList options;
    bool hasTimeout = false, hasName = false;
    for (const ConnectionParameter& p : params) {
        if (p.key == "host") {
            db.setHostName(p.value);
        } else if (p.key == "dbname") {
            db.setDatabaseName(p.value);
        } else if (p.key == "user") {
            db.setUserName(p.value);
        } else if (p.key == "password") {
            db.setPassword(p.value);
        } else if (bool number = false; p.key == "port" && (p.value.toInt(&number), number)) {
            db.setPort(p.value.toInt());
        } else {
            if (p.value.contains(';'))
                throw StoreError(QString("连接设置中 %1 的值含有分号（;），无法传给数据库服务器。"
                                         "请把这项设置写进 pg_service.conf，再用 service= 连接。")
                                     .arg(p.key));
            if (p.key == "connect_timeout") {
                hasTimeout = true;
                const int own = p.value.toInt();
                const int wait = own > 0 ? own : kConnectTimeoutSeconds;
                options << QString("connect_timeout=%1").arg(reconnect ? std::min(wait, kReconnectTimeoutSeconds) : wait);
                continue;
            }
            hasName = hasName || p.key == "application_name";
            options << p.key + '=' + quotedOption(p.value);
        }
    }
    if (!hasTimeout)
        options << QString("connect_timeout=%1").arg(reconnect ? kReconnectTimeoutSeconds : kConnectTimeoutSeconds);
    if (!hasName && !g_applicationName.contains(';'))
        options << "application_name=" + quotedOption(g_applicationName);
    db.setConnectOptions(options.join(';'));
}

QSqlDatabase openServerConnection(const QString& address, const QString& name)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name);
    setUpServerConnection(db, address, false);
    return db;
}

QString serverUnreachable(const QString& address, const QSqlError& e)
{
    return explainConnectionFailure(describeAddress(address), engineMessage(e));
}

} // namespace

QString Store::fileName() { return QStringLiteral("xmpos.mdb"); }

QString Store::pathIn(const QString& dir) { return QDir(dir).filePath(fileName()); }

Store::Store(QString path, QString connectionName, Engine engine)
    : m_path(std::move(path)), m_connection(std::move(connectionName)), m_engine(engine)
{
}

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
    if (isServerAddress(path)) {
        const QString name = nextConnectionName();
        std::unique_ptr<Store> store(new Store(path, name, Engine::PostgreSQL));
        QSqlDatabase db = openServerConnection(path, name);
        if (!db.open())
            throw StoreError(serverUnreachable(path, db.lastError()));
        store->configure();
        return store;
    }
    // The engine would take an empty file for a new database and write one into it.
    const QFileInfo info(path);
    if (info.exists() && info.isFile() && info.size() == 0)
        throw StoreError(QString("文件 %1 是空文件，不是本系统的数据库。").arg(QDir::toNativeSeparators(path)));
    const QString name = nextConnectionName();
    std::unique_ptr<Store> store(new Store(path, name, Engine::SQLite));
    QSqlDatabase db = openConnection(path, name, "rw");
    if (!db.open())
        throw StoreError(engineMessage(db.lastError()));
    store->configure();
    return store;
}

void Store::setApplicationName(const QString& name) { g_applicationName = name; }

void Store::configure()
{
    // Everything is checked by reading only: a file that is not a Store
    // (an empty file, another program's database) is refused untouched.
    // A file that is not a database at all opens fine and fails on its first read.
    const QString notStore = m_engine == Engine::SQLite
                                 ? QString("文件 %1 不是本系统的数据库。").arg(QDir::toNativeSeparators(m_path))
                                 : QString("%1 不是本系统的数据库。").arg(describeAddress(m_path));
    if (m_engine == Engine::PostgreSQL) {
        exec("set client_min_messages = warning");
        // As the file's busy timeout: a writer waits this long for another's
        // commit, then is told the Store is busy.
        exec(QString("set lock_timeout = %1").arg(kBusyTimeoutMs));
    }
    const int version = schemaVersion();
    if (version <= 0)
        throw StoreError(notStore);
    if (version > schema::kVersion)
        throw StoreError(QString("数据库版本 %1 比本程序新（本程序支持版本 %2），请升级程序。")
                             .arg(version)
                             .arg(schema::kVersion));
    if (m_engine == Engine::PostgreSQL) {
        // Every table's columns in one question instead of one per table.
        QHash<QString, QStringList> columns;
        QSqlQuery q = exec("select table_name, column_name from information_schema.columns "
                           "where table_schema = current_schema() order by table_name, ordinal_position");
        while (q.next())
            columns[q.value(0).toString()] << schema::canonicalName(q.value(1).toString());
        if (!schema::missingParts([&](const QString& table) { return columns.value(table.toLower()); }).isEmpty())
            throw StoreError(notStore);
    } else if (!schema::missingParts([this](const QString& table) { return columnsOf(table); }).isEmpty()) {
        throw StoreError(notStore);
    }

    if (m_engine == Engine::SQLite) {
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        exec("PRAGMA foreign_keys=OFF");
    }
    if (version < schema::kVersion)
        upgrade();
    const QStringList station = schema::createStationSql(m_engine);
    if (m_engine == Engine::PostgreSQL) {
        // One round trip and one commit for the station's tables: a window's
        // background read opens a connection of its own each time.
        exec("BEGIN; " + station.join("; ") + "; COMMIT");
        return;
    }
    for (const QString& sql : station)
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
        for (const QString& sql : schema::upgradeSql(version, m_engine))
            exec(sql);
        tx.commit();
    }
}

QStringList Store::columnsOf(const QString& table)
{
    QSqlQuery q = m_engine == Engine::SQLite
                      ? exec("select name from pragma_table_info(:t, 'main')", {{"t", table}})
                      : exec("select column_name from information_schema.columns where table_schema = current_schema() "
                             "and table_name = :t and column_name <> :rowid order by ordinal_position",
                             {{"t", table.toLower()}, {"rowid", schema::kRowIdColumn}});
    QStringList names;
    while (q.next())
        names << (m_engine == Engine::SQLite ? q.value(0).toString() : schema::canonicalName(q.value(0).toString()));
    return names;
}

void Store::create(const QString& path)
{
    if (isServerAddress(path)) {
        createOnServer(path);
        return;
    }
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

void Store::createOnServer(const QString& address)
{
    const QString name = nextConnectionName();
    QString failure;
    {
        QSqlDatabase db;
        try {
            db = openServerConnection(address, name);
        } catch (const StoreError&) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        if (!db.open()) {
            failure = serverUnreachable(address, db.lastError());
        } else {
            QSqlQuery q(db);
            if (!q.exec("select count(*) from information_schema.tables where table_schema = current_schema()") ||
                !q.next()) {
                failure = engineMessage(q.lastError());
            } else if (q.value(0).toInt() > 0) {
                failure = QString("%1 中已有数据表，不会覆盖。请用一个空的数据库。").arg(describeAddress(address));
            } else {
                QStringList statements = {"set client_min_messages = warning", "BEGIN"};
                statements << schema::createStoreSql(Engine::PostgreSQL) << "COMMIT";
                for (const QString& sql : statements) {
                    if (!q.exec(sql)) {
                        failure = engineMessage(q.lastError());
                        q.exec("ROLLBACK");
                        break;
                    }
                }
            }
            q = QSqlQuery();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty())
        throw StoreError(failure);
}

QSqlDatabase Store::db() const { return QSqlDatabase::database(m_connection, false); }

QString Store::dialect(const QString& sql) const
{
    if (m_engine == Engine::SQLite)
        return sql;
    // SQLite's like ignores the case of ASCII letters; the server's ilike
    // does, so a search finds the same rows on both.
    QString s = sql;
    s.replace(QLatin1String(" like "), QLatin1String(" ilike "), Qt::CaseInsensitive);
    // SQLite reads "cross join … on" as a join in the order written; the
    // server plans the order itself and knows only the plain join.
    s.replace(QLatin1String(" cross join "), QLatin1String(" join "), Qt::CaseInsensitive);
    return s;
}

QSqlQuery Store::exec(const QString& sql, const Params& params)
{
    ++m_statements;
    if (m_engine == Engine::PostgreSQL && !m_reconnecting && (m_lost || !db().isOpen())) {
        // A transaction lost with its connection is over: what it wrote is
        // gone, and none of its later statements may run outside it on a new
        // connection. Only its rollback is let through, as done.
        if (m_inTransaction) {
            if (sql == QLatin1String("ROLLBACK")) {
                m_inTransaction = false;
                return QSqlQuery();
            }
            throw StoreError(lostConnectionText());
        }
        reconnect();
    }
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // The server prepares only queries and changes of rows; a statement
    // without values (BEGIN, SET, CREATE …) goes to it as it is.
    if (params.isEmpty() && m_engine == Engine::PostgreSQL) {
        if (!q.exec(dialect(sql)))
            fail(q);
        return q;
    }
    if (!q.prepare(dialect(sql)))
        fail(q);
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const QString key = it.key().startsWith(':') ? it.key() : ':' + it.key();
        q.bindValue(key, it.value());
    }
    if (!q.exec())
        fail(q);
    return q;
}

void Store::fail(QSqlQuery& q)
{
    QString message = engineMessage(q.lastError());
    q = QSqlQuery();
    if (m_engine == Engine::PostgreSQL && !m_reconnecting &&
        (connectionLost(message) || !db().isOpen() || message.isEmpty())) {
        // The statement and the transaction it was in are gone with the
        // connection; what was committed is safe on the server. The next
        // statement connects again, and again at each one after it until
        // the server answers.
        m_lost = true;
        if (message.isEmpty())
            message = lostConnectionText();
    }
    if (message.isEmpty())
        message = QStringLiteral("数据库操作没有完成（数据库没有给出原因）。请再试一次；如果仍然出错，请联系系统管理员。");
    throw StoreError(message);
}

QString Store::lostConnectionText()
{
    return QStringLiteral("与数据库服务器的连接断开了，这次的改动没有保存，已保存的单据不受影响；"
                          "正在录入的商品需要重新录入。请检查网络和服务器后再试。");
}

void Store::reconnect()
{
    m_reconnecting = true;
    QString failure;
    {
        QSqlDatabase d = db();
        d.close();
        try {
            setUpServerConnection(d, m_path, true);
            if (!d.open())
                failure = serverUnreachable(m_path, d.lastError());
            else
                configure();
        } catch (const StoreError& e) {
            failure = e.message();
        }
        if (!failure.isEmpty())
            d.close();
    }
    m_reconnecting = false;
    if (!failure.isEmpty())
        throw StoreError(failure);
    m_lost = false;
}

bool Store::connectionLost(const QString& message)
{
    static const char* const kLost[] = {"server closed the connection", "no connection to the server",
                                        "terminating connection", "could not receive data", "could not send data",
                                        "connection to server"};
    const QString lower = message.toLower();
    for (const char* words : kLost)
        if (lower.contains(QLatin1String(words)))
            return true;
    return false;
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
    const bool server = m_engine == Engine::PostgreSQL;
    while (q.next()) {
        const QSqlRecord r = q.record();
        QVariantMap row;
        for (int i = 0; i < r.count(); ++i) {
            // "select *" reads the server's row identity too; SQLite's stays
            // hidden. A query that wants it names it under another name.
            if (server && r.fieldName(i) == QLatin1String(schema::kRowIdColumn))
                continue;
            row.insert(server ? schema::canonicalName(r.fieldName(i)) : r.fieldName(i), r.value(i));
        }
        result << row;
    }
    return result;
}

void Store::insert(const QString& table, const QVariantMap& values)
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
        columns << schema::quoted(t->column(it.key())->name, m_engine);
        marks << ':' + mark;
        params.insert(mark, it.value());
    }
    const QString name = schema::quoted(t->name, m_engine);
    const QString sql = columns.isEmpty()
                            ? QString("insert into %1 default values").arg(name)
                            : QString("insert into %1 (%2) values (%3)").arg(name, columns.join(", "), marks.join(", "));
    exec(sql, params);
}

int Store::schemaVersion()
{
    const QVariant hasTable =
        m_engine == Engine::SQLite
            ? scalar("select count(*) from sqlite_master where type = 'table' and name = 'schema_version'")
            : scalar("select count(*) from information_schema.tables where table_schema = current_schema() "
                     "and table_name = 'schema_version'");
    if (hasTable.toInt() == 0)
        return 0;
    return scalar(QString("select max(version) from %1").arg(schema::kSchemaVersion)).toInt();
}

} // namespace xmpos
