#pragma once
// The Store: one SQLite file shared by the stations of one machine, or one
// PostgreSQL database shared by the stations of several, reached through one
// connection per Store object. Every statement goes through exec(), with
// the user's values bound as parameters, never pasted into the SQL.

#include "store/storeaddress.h"
#include "store/storeerror.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace xmpos {

using Params = QVariantMap;

class Store {
public:
    // The file name the program looks for beside its executable.
    static QString fileName();
    static QString pathIn(const QString& dir);

    // Opens an existing Store (a file path or a server address, see
    // storeaddress.h) for reading and writing; never creates one. Throws
    // StoreError with the engine's message when the file is missing, the
    // server cannot be reached, or it is not a Store of this system.
    static std::unique_ptr<Store> open(const QString& address);

    // Makes a new, empty Store with the whole schema. Refuses an existing
    // file, or a server database that already has tables.
    static void create(const QString& address);

    // What this program's connections to a server call themselves (see
    // applicationNameOf for a till); the back office names the connected
    // programs by it.
    static void setApplicationName(const QString& name);

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    QSqlDatabase db() const;
    // The address the Store was opened with: the file path for SQLite.
    QString path() const { return m_path; }
    Engine engine() const { return m_engine; }

    // Runs one statement with named parameters (":name" in the SQL, "name"
    // or ":name" as the key). Throws StoreError on failure.
    QSqlQuery exec(const QString& sql, const Params& params = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});
    // Every row as a map from column name to value.
    QList<QVariantMap> rows(const QString& sql, const Params& params = {});
    // Adds one row to a table of the schema; columns left out get their
    // defaults. A table or column the schema does not define is refused, so
    // no name reaches the SQL unchecked.
    void insert(const QString& table, const QVariantMap& values);

    int schemaVersion();
    // The columns of a table of the Store file, none when there is no such table.
    QStringList columnsOf(const QString& table);

    // How many statements this connection has run (the benchmarks report it).
    quint64 statementCount() const { return m_statements; }

private:
    Store(QString path, QString connectionName, Engine engine);
    void configure();
    // The program's SQL as the engine needs it spelt.
    QString dialect(const QString& sql) const;
    // Throws the failure of q, never an empty one; a connection to the
    // server found lost is made again by the next statement.
    [[noreturn]] void fail(QSqlQuery& q);
    // Connects to the server again (a short wait) and sets the session up
    // as open() does. Throws StoreError, in Chinese, when it cannot.
    void reconnect();
    static QString lostConnectionText();
    static bool connectionLost(const QString& message);
    static void createOnServer(const QString& address);
    // Brings an older Store up to this program's schema version, in place.
    void upgrade();

    QString m_path;
    QString m_connection;
    Engine m_engine = Engine::SQLite;
    quint64 m_statements = 0;
    bool m_reconnecting = false;
    // The connection to the server broke; the next statement connects again.
    bool m_lost = false;
    // Between a Transaction's BEGIN and its end (see transaction.h).
    bool m_inTransaction = false;
    friend class Transaction;
};

} // namespace xmpos
