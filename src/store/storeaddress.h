#pragma once
// Where a Store lives. A plain path names a SQLite file (one machine: the
// stations of one computer share it). "pg:" followed by a libpq connection
// string ("pg:service=shop", "pg:host=backoffice dbname=shop user=till1"),
// or a postgresql:// URI, names a database on a PostgreSQL server, which the
// tills and the back office of several machines share. Passwords belong in
// ~/.pgpass or pg_service.conf, never in the address.

#include <QList>
#include <QString>

namespace xmpos {

enum class Engine { SQLite, PostgreSQL };

Engine engineOf(const QString& address);
inline bool isServerAddress(const QString& address) { return engineOf(address) == Engine::PostgreSQL; }

// Server options or a URI as a server address: the "pg:" that says so is
// added where it is missing.
QString serverAddress(const QString& options);

// The server address as libpq "key=value" options (a URI is taken apart);
// the SQLite file path for a file.
QString connectionOptions(const QString& address);

// One libpq connection parameter, its value as the shop wrote it (quotes
// and escapes taken off).
struct ConnectionParameter {
    QString key;
    QString value;
    bool operator==(const ConnectionParameter&) const = default;
};

// The server address taken apart into its parameters, in the order written.
// A string libpq would not read ("host=a b", "dbname='shop") gives none and
// the reason in Chinese in *problem.
QList<ConnectionParameter> connectionParameters(const QString& address, QString* problem = nullptr);

// Why the text can be neither a Store file's path nor a server address,
// in Chinese: empty, or server options without the "pg:" that says so
// ("dbname=shop user=xmpos" would make a file of that name). Empty when it
// can be one.
QString notAStoreAddress(const QString& address);

// What a message names the Store by: the file, or the server's host and
// database (never a password).
QString describeAddress(const QString& address);

// The name a connection gives the server (application_name) for the till
// with this number (机号), and the number back from such a name; the name
// keeps to ASCII, which is all the server shows of it. tillOfApplicationName
// is null for a name that is not a till's.
QString applicationNameOf(const QString& till);
QString tillOfApplicationName(const QString& name);

// The same server address with another database (the tests make one per Store).
QString withDatabase(const QString& address, const QString& database);

} // namespace xmpos
