#pragma once
// Document numbers: prefix + yyyymmdd + the day's five-digit running number,
// counted per kind and restarted each day.
//
// Drawing a number reserves it: the kind's counter in djno moves on inside
// one write transaction, so two stations numbering the same kind at once
// never get the same number. A number drawn and then not used (the window
// closed without a document) is given back when no later number of that kind
// and day has been drawn since; otherwise it is skipped. Because the counter
// already stands on the number it gave out, a commit must not move it again.

#include "store/documentkind.h"

#include <QDate>
#include <QString>

namespace xmpos {

class Store;

// The most documents of one kind that can be numbered in one day.
inline constexpr int kMaxDocumentsPerDay = 99999;

// "XS" + 2026-03-15 + 3 → "XS2026031500003".
QString formatDocumentNumber(const QString& prefix, const QDate& day, int running);
// The running number of a document number of the given kind and day; 0 when it is not one.
int runningNumberOf(const QString& number, const QString& prefix, const QDate& day);

// Reserves and returns the next number of the kind for the day: 1 on a new
// day, otherwise one above both the counter and the greatest number among
// the day's held and committed documents. Throws StoreError on a Store
// failure or when the day's numbers are used up.
QString nextDocumentNumber(Store& store, const DocumentKind& kind, const QDate& today);

// Gives a drawn but unused number back, so that the next draw of the day
// gets it again: only while the kind's counter still stands on it for that
// day (nobody drew a later one since) and no held or committed document
// carries it. Checked and released in one transaction. True when it was
// given back.
bool releaseDocumentNumber(Store& store, const DocumentKind& kind, const QString& number, const QDate& today);

} // namespace xmpos
