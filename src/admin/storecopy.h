#pragma once
// Moving a shop's whole history from one Store to another: from the SQLite
// file of one till to a PostgreSQL server when the shop adds tills, or back.

#include <QString>
#include <QStringList>
#include <functional>

namespace xmpos {

// Copies every shared table of the Store at `from` into the Store at `to`,
// which is made when it does not exist yet (a file that is not there, an
// empty server database) and must otherwise hold no rows at all. The rows
// go across in one transaction; before it commits, the row count and the
// sum of every number column of each table are compared on both sides, so
// a copy that lost or changed anything is rolled back, never kept. Throws
// StoreError (or Refusal for a non-empty target). `progress` hears each table.
void copyStore(const QString& from, const QString& to, const std::function<void(const QString&)>& progress = {});

} // namespace xmpos
