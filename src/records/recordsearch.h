#pragma once
// The searches of the record windows: every list they show is built here as
// SQL with the user's texts bound as parameters. A list is read a page at a
// time and its footer sums come from one aggregate query, so a Store with
// hundreds of thousands of documents opens as fast as a small one.

#include "records/recordkind.h"
#include "store/store.h"

#include <QList>
#include <QVariantMap>
#include <optional>

namespace xmpos::records {

// What the filter boxes of a record window hold, as typed.
struct Filter {
    QString keyword; // 快速查找
    QString product; // 商品: a non-empty text means line mode
    QString from;    // 从 (yyyy-MM-dd)
    QString to;      // 到 (yyyy-MM-dd)
    // The product text when it is exactly one product's code and stands in
    // no other product (set by withExactCode); line mode then finds the
    // lines by the code's index. Empty: the text is compared with every line.
    QString exactCode = {};

    // The date range applies only when both boxes are filled.
    bool datesFilled() const { return !from.trimmed().isEmpty() && !to.trimmed().isEmpty(); }
};

// A summed footer column: the name the grid knows it by and what the Store adds up.
struct SumField {
    QString alias;
    QString expr;
};

struct ListQuery {
    QString select;  // "select ..."
    QString from;    // "from ... where ..."
    QString orderBy; // "order by ..."
    Params params;
    QList<SumField> sums;

    bool isNull() const { return select.isEmpty(); }
    QString sql() const;
};

// The keyword as the Store's like pattern: the typed text between two "%".
QString likePattern(const QString& text);

// What a date box holds: nothing yet, a date still being typed (shorter than
// yyyy-MM-dd), something of full length that is no date, or a date.
enum class DateText { Empty, Partial, Invalid, Valid };
DateText classifyDate(const QString& text);

// "结束日期不能小于开始日期" when the start text sorts after the end text (a
// filled start with an empty end included); empty when the order is fine.
QString dateOrderProblem(const Filter& f);
// A message naming a date the Store cannot compare, when the range applies; empty otherwise.
QString unreadableDate(const Filter& f);

// The list a record window opens with, before any search.
ListQuery firstList(const RecordKind& k);
// Document mode: documents whose number, party, warehouse or operator matches the keyword.
ListQuery documentSearch(const RecordKind& k, const Filter& f);
// The filter with exactCode set when the product text is exactly the code of
// one product and no other product's code, name, pinyin or wubi code holds it.
Filter withExactCode(Store& store, Filter f);
// Line mode: lines whose code or name matches the product text; the keyword filters the party.
ListQuery lineSearch(const RecordKind& k, const Filter& f);
// The documents of the keyword and date range that still carry a debt.
ListQuery unpaidSearch(const RecordKind& k, const Filter& f);
// The lines of one document.
ListQuery documentLines(const RecordKind& k, const QString& number);
// The lines a list printout shows: those of the documents the keyword and date
// range select (or, in line mode, the lines listed), ordered by product code.
ListQuery printedLines(const RecordKind& k, const Filter& f, bool lineMode);

// One page of a list, from row offset on.
QList<QVariantMap> fetchPage(Store& store, const ListQuery& q, int offset, int count);
QList<QVariantMap> fetchAll(Store& store, const ListQuery& q);
// The footer sums of a list in one aggregate query, plus its row count under kRowCount.
QVariantMap fetchSums(Store& store, const ListQuery& q);
inline const QString kRowCount = QStringLiteral("行数");

// The distinct parties of the kind's documents, sorted (the party drop-down).
QStringList parties(Store& store, const RecordKind& k);
// The balance of all the party's documents; nothing when it has none.
std::optional<double> partyTotal(Store& store, const RecordKind& k, const QString& party);

// Deletes a committed document: its lines and its master row, as one change.
// Stock, repayments and counters stay as they are.
void deleteDocument(Store& store, const RecordKind& k, const QVariant& id, const QString& number);

} // namespace xmpos::records
