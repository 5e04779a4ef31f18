/*
 * Holds rows of one master table for editing in a window. Each entry keeps a list-wide id, the
 * values as read (original), the values as edited (current) and a state. load, loadPaged and
 * fetchMore fill it; append, setValue and beginEdit change memory only; cancel undoes them. save
 * writes them in one transaction, while remove writes at once. Because rows may have no key, a row
 * is found in the Store by its original values: by the counter column, by its identity plus
 * changed columns, or by every column. After save, the original values take the current ones.
 */
#include "masterdata/masterlist.h"

#include "store/numbers.h"
#include "store/schema.h"
#include "store/textfold.h"
#include "store/transaction.h"

#include <QSet>

#include <cmath>

namespace xmpos {
namespace {

// Thrown when no row in the Store still has the values this row was read with.
const char* const kChangedElsewhere = "这笔资料已被其他站点修改或删除，请关闭窗口后重新打开再改。";

// A text of spaces is not blank.
bool isBlank(const QVariant& v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()); }

// Only numeric variant types count. The text "3" is not a number here.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// An empty text and an empty value are the same to the user; 3 and 3.0 too.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (isBlank(a) || isBlank(b))
        return isBlank(a) && isBlank(b);
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    // Mixed types compare as text. Text "3" equals Int 3, but "3.0" does not equal Int 3.
    return a.toString() == b.toString();
}

} // namespace

MasterList::MasterList(StoreSource source, MasterTable table) : m_source(std::move(source)), m_def(std::move(table)) {}

// The lambda holds a reference, so the Store must outlive the list.
MasterList::MasterList(Store& store, MasterTable table)
    : MasterList([&store]() -> Store& { return store; }, std::move(table))
{
}

void MasterList::load(const QString& sql, const Params& params)
{
    QList<QVariantMap> read = store().rows(sql, params);
    // A plain load reads everything, so there is no further page. m_nextId is not reset, so ids
    // are never reused within one list.
    m_paged = false;
    m_atEnd = true;
    m_last.clear();
    m_entries.clear();
    take(read);
}

void MasterList::loadPaged(const KeysetQuery& query, int pageSize)
{
    setFirstPage(query, readKeysetPage(store(), query, {}, pageSize), pageSize);
}

void MasterList::setFirstPage(const KeysetQuery& query, QList<QVariantMap> firstPage, int pageSize)
{
    m_paged = true;
    m_query = query;
    m_pageSize = pageSize;
    // A short page means the end. A full page may still be followed by an empty one: with pageSize
    // 50, reading 50 rows keeps paging, and the next read of 0 rows ends it.
    m_atEnd = firstPage.size() < pageSize;
    // The key position is taken before take() runs decorate, so later pages continue from the
    // undecorated values as read.
    m_last = firstPage.isEmpty() ? QVariantMap() : firstPage.last();
    m_entries.clear();
    take(firstPage);
}

QList<QVariantMap> MasterList::fetchMore()
{
    if (!hasMore())
        return {};
    QList<QVariantMap> read = readKeysetPage(store(), m_query, m_last, m_pageSize);
    m_atEnd = read.size() < m_pageSize;
    // An empty page leaves m_last unchanged.
    if (!read.isEmpty())
        m_last = read.last();
    // Only the rows this call added are returned, each with its id under kRowId.
    const int first = m_entries.size();
    take(read);
    QList<QVariantMap> result;
    result.reserve(m_entries.size() - first);
    for (int i = first; i < m_entries.size(); ++i) {
        QVariantMap r = m_entries[i].current;
        r.insert(kRowId, m_entries[i].id);
        result << r;
    }
    return result;
}

// decorate runs before the copy into original, so decorated fields are never seen as changes.
// original and current start equal.
void MasterList::take(QList<QVariantMap>& read)
{
    m_entries.reserve(m_entries.size() + read.size());
    for (QVariantMap& r : read) {
        if (decorate)
            decorate(r);
        Entry e;
        e.id = m_nextId++;
        e.original = r;
        e.current = std::move(r);
        m_entries << std::move(e);
    }
}

QList<QVariantMap> MasterList::rows() const
{
    QList<QVariantMap> result;
    result.reserve(m_entries.size());
    for (const Entry& e : m_entries) {
        QVariantMap r = e.current;
        r.insert(kRowId, e.id);
        result << r;
    }
    return result;
}

// A linear search. -1 makes the callers return empty, Clean, or do nothing.
int MasterList::indexOf(int rowId) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].id == rowId)
            return i;
    return -1;
}

QVariantMap MasterList::row(int rowId) const
{
    const int i = indexOf(rowId);
    if (i < 0)
        return {};
    QVariantMap r = m_entries[i].current;
    r.insert(kRowId, rowId);
    return r;
}

QVariant MasterList::value(int rowId, const QString& field) const
{
    const int i = indexOf(rowId);
    return i < 0 ? QVariant() : m_entries[i].current.value(field);
}

QVariant MasterList::originalValue(int rowId, const QString& field) const
{
    const int i = indexOf(rowId);
    return i < 0 ? QVariant() : m_entries[i].original.value(field);
}

MasterList::State MasterList::state(int rowId) const
{
    const int i = indexOf(rowId);
    return i < 0 ? State::Clean : m_entries[i].state;
}

// Only the window's columns are compared, using sameValue, so an edit from "" to null, or one to a
// column outside the list, is not a change.
QStringList MasterList::changedColumns(const Entry& e) const
{
    QStringList changed;
    for (const QString& c : m_def.columns)
        if (!sameValue(e.original.value(c), e.current.value(c)))
            changed << c;
    return changed;
}

bool MasterList::hasPending() const { return !pendingIds().isEmpty(); }

QList<int> MasterList::pendingIds() const
{
    QList<int> ids;
    // Added rows are always pending. A Modified row whose values came back to the originals is not
    // pending.
    for (const Entry& e : m_entries)
        if (e.state == State::Added || (e.state == State::Modified && !changedColumns(e).isEmpty()))
            ids << e.id;
    return ids;
}

// original stays empty, so locate is never used for this row until save has written it.
int MasterList::append(const QVariantMap& values)
{
    Entry e;
    e.id = m_nextId++;
    e.state = State::Added;
    e.current = values;
    m_entries << e;
    return e.id;
}

void MasterList::setValue(int rowId, const QString& field, const QVariant& value)
{
    const int i = indexOf(rowId);
    if (i < 0)
        return;
    Entry& e = m_entries[i];
    e.current.insert(field, value);
    // An Added row stays Added.
    if (e.state == State::Clean)
        e.state = State::Modified;
}

void MasterList::beginEdit(int rowId)
{
    const int i = indexOf(rowId);
    if (i >= 0 && m_entries[i].state == State::Clean)
        m_entries[i].state = State::Modified;
}

// Unsaved new rows vanish and every other row gets its read values back. Ids stay the same but
// indexes shift.
void MasterList::cancel()
{
    QList<Entry> kept;
    for (Entry& e : m_entries) {
        if (e.state == State::Added)
            continue;
        e.current = e.original;
        e.state = State::Clean;
        kept << e;
    }
    m_entries = kept;
}

QStringList MasterList::tableColumns() const
{
    const schema::Table* t = schema::table(m_def.table);
    // A table known to the schema gives all its columns, so rows can be matched and inserted
    // beyond the window's columns.
    return t ? t->columnNames() : m_def.columns;
}

QString MasterList::sqlName(const QString& identifier) const { return schema::quoted(identifier, store().engine()); }

// A null becomes "is null", because "= null" matches nothing in SQL. Parameter names continue from
// params.size(). For example, {编号: "01", 备注: null} gives "编号 = :w0 and 备注 is null". No columns
// gives (1=1), which matches every row.
QString MasterList::whereFor(const QVariantMap& values, const QStringList& columns, Params& params) const
{
    QStringList terms;
    for (const QString& c : columns) {
        const QVariant v = values.value(c);
        if (v.isNull()) {
            terms << sqlName(c) + " is null";
        } else {
            const QString name = QString("w%1").arg(params.size());
            terms << sqlName(c) + " = :" + name;
            params.insert(name, v);
        }
    }
    return terms.isEmpty() ? QStringLiteral("(1=1)") : terms.join(" and ");
}

// Matching the original values of the changed columns means that, if another station changed them,
// nothing matches and the save is refused. With a counter column, only the counter is used, and
// several matches are not narrowed further.
QStringList MasterList::locate(const Entry& e, const QStringList& changed, int& matches)
{
    auto count = [&](const QStringList& columns) {
        Params p;
        const QString where = whereFor(e.original, columns, p);
        return store().scalar("select count(*) from " + sqlName(m_def.table) + " where " + where, p).toInt();
    };
    QStringList criteria;
    if (!m_def.counter.isEmpty()) {
        criteria << m_def.counter;
    } else {
        criteria = m_def.identity;
        for (const QString& c : changed)
            if (!criteria.contains(c))
                criteria << c;
    }
    matches = count(criteria);
    if (matches > 1 && m_def.counter.isEmpty()) {
        // Rows alike in their names: tell them apart by every column they had.
        criteria.clear();
        for (const QString& c : tableColumns())
            if (e.original.contains(c))
                criteria << c;
        matches = count(criteria);
    }
    return criteria;
}

// withCounter true puts back a row exactly as read, counter included. With false the Store assigns
// the counter.
void MasterList::insertRow(const QVariantMap& values, bool withCounter)
{
    // Empty values are left out, so the Store's defaults fill them.
    QVariantMap row;
    for (const QString& c : tableColumns()) {
        if ((!withCounter && c == m_def.counter) || !values.contains(c) || values.value(c).isNull())
            continue;
        row.insert(c, values.value(c));
    }
    store().insert(m_def.table, row);
}

QVariant MasterList::insertNew(const Entry& e)
{
    // Only the window's columns go in, and never the counter.
    QVariantMap values;
    for (const QString& c : m_def.columns)
        if (e.current.contains(c) && c != m_def.counter)
            values.insert(c, e.current.value(c));
    insertRow(values, false);
    if (m_def.counter.isEmpty())
        return {};
    // The write lock is ours until commit, so the highest counter is the row just made.
    return store().scalar("select max(" + sqlName(m_def.counter) + ") from " + sqlName(m_def.table));
}

void MasterList::writeUpdate(Entry& e, const QStringList& changed)
{
    int matches = 0;
    const QStringList criteria = locate(e, changed, matches);
    if (matches == 0)
        throw StoreError(kChangedElsewhere);
    Params p;
    const QString where = whereFor(e.original, criteria, p);
    if (matches == 1) {
        QStringList sets;
        for (const QString& c : changed) {
            const QString name = QString("s%1").arg(p.size());
            sets << sqlName(c) + " = :" + name;
            // A null of any type is bound as a plain null.
            p.insert(name, e.current.value(c).isNull() ? QVariant() : e.current.value(c));
        }
        store().exec("update " + sqlName(m_def.table) + " set " + sets.join(", ") + " where " + where, p);
        return;
    }
    // Identical rows: one of them becomes the edited row, the others stay as they were.
    store().exec("delete from " + sqlName(m_def.table) + " where " + where, p);
    for (int i = 1; i < matches; ++i)
        insertRow(e.original, true);
    QVariantMap edited = e.original;
    for (const QString& c : changed)
        edited.insert(c, e.current.value(c));
    insertRow(edited, true);
}

void MasterList::remove(int rowId)
{
    const int i = indexOf(rowId);
    if (i < 0)
        return;
    Entry& e = m_entries[i];
    // A row added but not saved exists only in memory.
    if (e.state != State::Added) {
        Transaction tx(store());
        int matches = 0;
        const QStringList criteria = locate(e, {}, matches);
        if (matches == 0)
            throw StoreError(kChangedElsewhere);
        Params p;
        const QString where = whereFor(e.original, criteria, p);
        store().exec("delete from " + sqlName(m_def.table) + " where " + where, p);
        // Of several identical rows only one goes.
        for (int k = 1; k < matches; ++k)
            insertRow(e.original, true);
        tx.commit();
    }
    // Dropped from memory only after the commit; if anything throws, the entry stays.
    m_entries.removeAt(i);
}

// Judges only numeric schema columns among the window's columns. A blank becomes null, and a value
// is refused first if it is no number, then if it is out of range, then if it is not whole in an
// integer column, then if it is negative where that is barred. For example, "3.5" in an integer
// column is refused as not whole.
void MasterList::checkNumbers(Entry& e) const
{
    const schema::Table* t = schema::table(m_def.table);
    if (!t)
        return;
    for (const QString& c : m_def.columns) {
        const schema::Column* column = t->column(c);
        if (!column)
            continue;
        const bool whole = column->type == schema::Type::Integer;
        if (!whole && column->type != schema::Type::Number && column->type != schema::Type::Decimal)
            continue;
        const QVariant v = e.current.value(c);
        // A value already stored stays as it is; only a new one is judged.
        if (e.state != State::Added && sameValue(e.original.value(c), v))
            continue;
        if (isBlank(v)) {
            e.current.insert(c, QVariant());
            continue;
        }
        const QString typed = v.toString().trimmed();
        bool ok = isNumber(v);
        const double number = ok ? v.toDouble() : parseAmount(typed, &ok);
        // Text that Money::parse accepts but parseAmount does not gets the range message below
        // instead of "not a number".
        if (!ok && !Money::parse(typed).isValid())
            throw SaveRefused(e.id, c, QString("%1只能输入数字，%2不是数字，请重新输入!").arg(c, quotedEntry(typed)));
        const Figure kind = m_def.quantities.contains(c) ? Figure::Quantity : Figure::Price;
        if (!ok || !isWithin(number, kind))
            throw SaveRefused(e.id, c, figureRefusal(c, typed, kind));
        if (whole && number != std::trunc(number))
            throw SaveRefused(e.id, c, QString("%1只能输入整数，%2不是整数，请重新输入!").arg(c, quotedEntry(typed)));
        if (number < 0 && m_def.nonNegative.contains(c))
            throw SaveRefused(e.id, c, QString("%1不能是负数（输入的是%2），请重新输入!").arg(c, quotedEntry(typed)));
        // Typed text is stored as a number: "12" in an integer column becomes 12.
        e.current.insert(c, whole ? QVariant(qlonglong(number)) : QVariant(number));
    }
}

void MasterList::foldCodes(Entry& e) const
{
    for (const QString& c : m_def.codes) {
        const QVariant v = e.current.value(c);
        // Only texts are folded; numeric values are left alone.
        if (v.typeId() != QMetaType::QString)
            continue;
        const QString folded = foldFullWidth(v.toString());
        if (folded != v.toString())
            e.current.insert(c, folded);
    }
}

void MasterList::save()
{
    // Folding comes before pendingIds, so a code typed in full-width that folds back to its stored
    // value is no change.
    for (Entry& e : m_entries)
        if (e.state != State::Clean)
            foldCodes(e);
    const QList<int> pending = pendingIds();
    if (pending.isEmpty()) {
        for (Entry& e : m_entries)
            e.state = State::Clean;
        return;
    }
    // All numbers are judged before the transaction, so a SaveRefused writes nothing.
    for (int id : pending)
        checkNumbers(m_entries[indexOf(id)]);

    QList<QPair<int, QVariant>> counters;
    {
        Transaction tx(store());
        // Checked under the write lock: no other station can take a code
        // between the check and the write.
        if (check)
            for (int id : pending)
                check(*this, id);
        // Changed rows first: a code given up by one row may be taken by a new one.
        for (int id : pending) {
            Entry& e = m_entries[indexOf(id)];
            if (e.state == State::Modified)
                writeUpdate(e, changedColumns(e));
        }
        for (int id : pending) {
            Entry& e = m_entries[indexOf(id)];
            if (e.state == State::Added)
                counters << qMakePair(id, insertNew(e));
        }
        tx.commit();
    }
    // Counter values are copied into memory only after the commit, so a failed save leaves the
    // entries as they were.
    for (const auto& [id, value] : counters)
        if (!m_def.counter.isEmpty())
            m_entries[indexOf(id)].current.insert(m_def.counter, value);
    for (Entry& e : m_entries) {
        // insert, not a replacement: original keys missing from current stay.
        for (auto it = e.current.cbegin(); it != e.current.cend(); ++it)
            e.original.insert(it.key(), it.value());
        e.state = State::Clean;
    }
}

} // namespace xmpos
