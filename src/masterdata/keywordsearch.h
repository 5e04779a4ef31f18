#pragma once
// The quick search of the master-data lists: the typed text between two "%"
// signs, compared with LIKE against several columns, any of them matching.
// The pattern is always a bound parameter, so whatever the user types is
// only ever a pattern: "%" and "_" act as LIKE wildcards, quotes and SQL
// words are plain characters. A text in full-width digits or letters also
// finds its ASCII spelling, as codes are kept.

#include "store/store.h"

#include <QList>
#include <QPair>
#include <QString>

namespace xmpos {

struct KeywordSearch {
    QString condition; // "" or " and (((c1) like :p1) or ...)"
    Params params;
};

// columns: (column, parameter name) in the order the condition names them.
// An empty text gives no condition.
KeywordSearch keywordSearch(const QList<QPair<QString, QString>>& columns, const QString& text);

} // namespace xmpos
