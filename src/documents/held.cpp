/*
 * Moves a kind's working lines into its held table and back, and lists and deletes held documents
 * by the kind's list columns. holdDocument and recallDocument each do their check, copy and
 * emptying inside one Transaction, and return before commit when there is nothing to move.
 * deleteHeldDocument is a single delete statement. Every copy is sorted on lineIdentity(), so the
 * lines keep their order.
 */
#include "documents/held.h"

#include "store/clock.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/transaction.h"
#include "documents/workinglines.h"

namespace xmpos {
namespace {

// Joins column names with commas for a select or insert list; the names go into the SQL exactly as
// given.
QString quotedList(const QStringList& columns) { return columns.join(", "); }

// Nullopt means the recall leaves the box alone. That happens when the kind has no such column
// (empty name), or when the kind keeps the box and the held value is empty. Otherwise the value is
// returned even when it is empty, so the box is cleared.
std::optional<QString> headerValue(const DocumentKind& kind, const QVariantMap& row, const QString& column)
{
    if (column.isEmpty())
        return std::nullopt;
    const QString value = row.value(column).toString();
    if (kind.recallKeepsBoxWhenEmpty && value.isEmpty())
        return std::nullopt;
    return value;
}

} // namespace

bool holdDocument(Store& store, const DocumentKind& kind, const QDate& today)
{
    const schema::Table* working = schema::table(kind.working);
    if (!working)
        throw StoreError("未知的单据表：" + kind.working);
    const QString columns = quotedList(working->columnNames());
    Transaction tx(store);
    // The count is taken inside the transaction; returning here skips commit, so nothing is
    // written.
    if (workingLineCount(store, kind) == 0)
        return false;
    // Lines keep the order they were entered in through holding and recalling.
    store.exec(QString("insert into %1 (%2, 日期) select %2, :rq from %3 order by %4")
                   .arg(kind.held, columns, kind.working, lineIdentity()),
               {{"rq", dateText(today)}});
    emptyWorkingLines(store, kind);
    tx.commit();
    return true;
}

QList<QVariantMap> heldDocuments(Store& store, const DocumentKind& kind)
{
    return store.rows(QString("select distinct %1 from %2 order by 单据编号")
                          .arg(quotedList(kind.heldListColumns), kind.held));
}

RecalledHeader recalledHeader(const DocumentKind& kind, const QVariantMap& listRow)
{
    RecalledHeader h;
    h.number = listRow.value("单据编号").toString();
    h.warehouse = headerValue(kind, listRow, kind.warehouseColumn);
    h.party = headerValue(kind, listRow, kind.partyColumn);
    h.salesperson = headerValue(kind, listRow, kind.salespersonColumn);
    return h;
}

std::optional<RecalledHeader> recallDocument(Store& store, const DocumentKind& kind, const QVariantMap& listRow)
{
    const QVariant number = listRow.value("单据编号");
    const Params bound = {{"sbh", number}};
    const QString columns = quotedList(kind.recallColumns);
    Transaction tx(store);
    // The check runs in the same transaction as the move, so a document another station took in
    // the meantime leaves the working lines untouched.
    if (store.scalar(QString("select count(*) from %1 where 单据编号 = :sbh").arg(kind.held), bound).toInt() == 0)
        return std::nullopt;
    emptyWorkingLines(store, kind);
    store.exec(QString("insert into %1 (%2) select %2 from %3 where 单据编号 = :sbh order by %4")
                   .arg(kind.working, columns, kind.held, lineIdentity()),
               bound);
    store.exec(QString("delete from %1 where 单据编号 = :sbh").arg(kind.held), bound);
    tx.commit();
    return recalledHeader(kind, listRow);
}

void deleteHeldDocument(Store& store, const DocumentKind& kind, const QVariantMap& listRow)
{
    QStringList conditions;
    Params params;
    for (int i = 0; i < kind.heldListColumns.size(); ++i) {
        const QString& column = kind.heldListColumns[i];
        const QString name = QString("v%1").arg(i);
        // A column left empty on the lines lists as empty: match it either way.
        conditions << QString("coalesce(%1, '') = coalesce(:%2, '')").arg(column, name);
        const QVariant value = listRow.value(column);
        // Null values are bound as empty strings, so with the coalesce above a null in the list
        // row matches both null and empty held values.
        params.insert(name, value.isNull() ? QVariant(QString()) : QVariant(value.toString()));
    }
    store.exec(QString("delete from %1 where %2").arg(kind.held, conditions.join(" and ")), params);
}

} // namespace xmpos
