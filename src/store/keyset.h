#pragma once
// Reading a long list a page at a time in a fixed order: each page starts
// after the last row of the one before (its sort values and its row
// position), so a page deep in a list of a million products costs what the
// first one costs, and an index on the sort column serves it directly.

#include "store/store.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace xmpos {

struct SortKey {
    QString expr;  // what the Store orders by
    QString field; // the field of a row that carries its value
};

struct KeysetQuery {
    QString select;   // "goods.*, (...) as 库存金额"; the position is added
    QString from;     // "goods"
    QString position; // the table's row position, "goods.rowid"
    QString where;    // a condition, or empty
    Params params;
    QList<SortKey> keys; // ties are broken by the row position
    bool descending = false;

    // Every row of the list in order (the reference the pages must agree with).
    QString fullSql() const;
};

// The field under which each row read carries its position.
inline const QString kPositionField = QStringLiteral("__pos");

// The rows after `after` (a row of the previous page; empty for the first
// page), at most count of them; fewer means the end.
QList<QVariantMap> readKeysetPage(Store& store, const KeysetQuery& q, const QVariantMap& after, int count);

} // namespace xmpos
