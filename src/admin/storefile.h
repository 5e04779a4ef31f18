#pragma once
// Whole-file copies of the Store. A copy is always taken through the engine
// (a consistent snapshot that includes what is still in the write-ahead
// log), never by copying the file of a database that is in use.

#include <QString>
#include <QVariantMap>

class QSqlQuery;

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
// system: it opens, has a schema version this program knows, every table
// and column of the schema, and passes the engine's integrity check. Empty
// when it is, else the reason for the user.
QString checkStoreFile(const QString& path);

// This program's only connection to a Store file: taken only when no other
// connection (of any station, this program's own included) has the file
// open, and keeping everybody else out until it is closed, so nothing can be
// committed meanwhile. Belongs to the thread that makes it.
class SoleAccess {
public:
    explicit SoleAccess(const QString& path);
    ~SoleAccess();
    SoleAccess(const SoleAccess&) = delete;
    SoleAccess& operator=(const SoleAccess&) = delete;

    // Empty when the file is ours alone, else the reason.
    const QString& failure() const { return m_failure; }

    // Writes a consistent copy of the Store to path (which must not exist).
    // Empty on success, else the reason.
    QString copyTo(const QString& path);
    // Replaces the rows of every table of the Store by those of the Store
    // file source, as one change: on a failure the Store is as it was. The
    // record of the last backup stays (the source's is taken only when the
    // Store has none). Empty on success, else the reason.
    QString replaceContents(const QString& source);

private:
    bool run(QSqlQuery& q, const QString& sql, const QVariantMap& params = {});

    QString m_name;
    QString m_failure;
    QString m_error;
};

// Removes the engine's companion files of a database file that nobody has open.
void removeCompanionFiles(const QString& path);

} // namespace xmpos::admin
