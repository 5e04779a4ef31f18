#pragma once
// Backups of a Store on a PostgreSQL server are the server's own dumps
// (pg_dump's custom format), checked with pg_restore and brought back with
// it as one transaction. The tools reach the server with the Store's own
// connection options, so a password stays in ~/.pgpass or pg_service.conf.

#include <QString>

namespace xmpos {
class Store;
}

namespace xmpos::admin {

// The file name of a backup of a server Store ("xmpos.dump") in a folder.
QString dumpFileIn(const QString& folder);
inline bool isDumpFile(const QString& path) { return path.endsWith(QLatin1String(".dump")); }

// Writes a dump of the Store at the server address to file. Empty on
// success, else the reason for the user.
QString dumpTo(const QString& address, const QString& file);
// Checks, without changing anything, that the file is a dump the tools can
// read and that it holds a Store of this system. Empty when it does.
QString checkDump(const QString& file);
// The other connections to the Store's database, in words ("2 个连接：
// 收银台 机号 1（本机），收银台 机号 2（192.168.1.12）"); empty when the
// Store's connection is the only one.
QString otherSessions(Store& store);
// Replaces the Store's contents on the server by the dump's, in one
// transaction: on a failure the Store is as it was. Empty on success.
QString restoreDump(const QString& address, const QString& file);

} // namespace xmpos::admin
