#pragma once
// Whole-file copies of the Store. A copy is always taken through the engine
// (a consistent snapshot that includes what is still in the write-ahead
// log), never by copying the file of a database that is in use.

#include <QString>

namespace xmpos {
class Store;
}

namespace xmpos::admin {

// Writes a consistent copy of the open Store to path, which must not exist
// yet; other stations may go on working meanwhile. Throws StoreError.
void snapshotTo(Store& store, const QString& path);

// Writes a consistent copy of the Store file at source to path (which must
// not exist), reading source without changing it. Empty on success, else
// the reason in words for the user.
QString snapshotFile(const QString& source, const QString& path);

// Checks, without changing it, that the file is a sound Store of this
// system: it opens, has the system's schema version and passes the engine's
// integrity check. Empty when it is, else the reason for the user.
QString checkStoreFile(const QString& path);

// Makes sure no connection (of any station) has the Store file open and
// folds its write-ahead log into the file, so that the file alone is the
// whole database. Call it after closing this program's own connection.
// Empty on success, else the reason for the user.
QString takeOverFile(const QString& path);

// Removes the engine's companion files of a database file that nobody has open.
void removeCompanionFiles(const QString& path);

} // namespace xmpos::admin
