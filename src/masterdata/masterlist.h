#pragma once
// A master-data table edited in place: its rows are read from the Store,
// changed and added in memory (pending), and written back together by
// save(), all or nothing. A row is found again in the Store by its counter
// column, or by its naming columns plus the values it had when it was read,
// so a row changed by another station meanwhile is reported, never
// overwritten, and columns the window does not edit (stock, amounts raised by
// the checkout) are left as the other stations wrote them.

#include "store/keyset.h"
#include "store/store.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace xmpos {

struct MasterTable {
    QString table;
    // The columns the window writes.
    QStringList columns;
    // The counter column that identifies a row, when the table has one.
    QString counter;
    // Columns that name a row when there is no counter.
    QStringList identity;
    // Number columns where a value below zero makes no sense (prices, limits).
    QStringList nonNegative;
    // Number columns holding quantities (stock, limits); every other number
    // column holds money and takes a price's ceiling (see numbers.h).
    QStringList quantities = {};
    // Code columns (barcodes, cards, phones, IDs): a full-width spelling
    // typed on a Chinese keyboard is saved, and compared, as its ASCII one.
    QStringList codes = {};
};

// A row that the shop's rules refuse to save; the window shows the message,
// goes back to the row and focuses the field.
// A save refused by a row's field: the list goes back to that row and field.
class SaveRefused : public Refusal {
public:
    SaveRefused(int rowId, const QString& field, const QString& message) : Refusal(message, field), m_rowId(rowId) {}
    int rowId() const { return m_rowId; }

private:
    int m_rowId;
};

class MasterList {
public:
    // Every row handed out carries its list identity under this field.
    static constexpr const char* kRowId = "__rid";
    enum class State { Clean, Modified, Added };

    // Where the list finds the Store, asked at each use: the program's Store
    // object is replaced when it is reopened (after a restore), and a list
    // kept by a window outlives it.
    using StoreSource = std::function<Store&()>;
    MasterList(StoreSource source, MasterTable table);
    // A list over a Store object that outlives the list (tools, tests).
    MasterList(Store& store, MasterTable table);
    void setStoreSource(StoreSource source) { m_source = std::move(source); }

    const MasterTable& definition() const { return m_def; }
    Store& store() const { return m_source(); }

    // Replaces the rows (pending changes included) by the result of a select.
    void load(const QString& sql, const Params& params = {});
    // A long list read a page at a time in the query's order: the first page
    // now, the next ones by fetchMore(). The rows read stay in the list with
    // their changes, so editing and saving work as on a whole list; rows not
    // read yet are left in the Store untouched.
    void loadPaged(const KeysetQuery& query, int pageSize);
    // The same with a first page read elsewhere (in the background).
    void setFirstPage(const KeysetQuery& query, QList<QVariantMap> firstPage, int pageSize);
    // Reads the next page into the list and returns its rows (as rows() gives them).
    QList<QVariantMap> fetchMore();
    bool isPaged() const { return m_paged; }
    bool hasMore() const { return m_paged && !m_atEnd; }
    int pageSize() const { return m_pageSize; }
    const KeysetQuery& pagedQuery() const { return m_query; }

    // Computed columns added to each row as it is read (not written back).
    std::function<void(QVariantMap&)> decorate;

    QList<QVariantMap> rows() const;
    int size() const { return m_entries.size(); }
    bool contains(int rowId) const { return indexOf(rowId) >= 0; }
    QVariantMap row(int rowId) const;
    QVariant value(int rowId, const QString& field) const;
    // The value as it was read from the Store (empty for a row not yet saved).
    QVariant originalValue(int rowId, const QString& field) const;
    State state(int rowId) const;
    bool hasPending() const;

    // A new pending row with the given values; returns its identity.
    int append(const QVariantMap& values = {});
    void setValue(int rowId, const QString& field, const QVariant& value);
    // Puts a stored row into edit state without changing it.
    void beginEdit(int rowId);
    // Drops every pending change: added rows vanish, changed rows get their stored values back.
    void cancel();
    // Deletes the row from the Store at once (a row not yet saved just vanishes).
    void remove(int rowId);
    // Writes every pending row in one transaction. On a refusal or a Store
    // failure nothing is written and every row stays pending. A number column
    // takes a number exactly as typed or refuses the row naming the column:
    // text that is not a number, a fraction in a whole-number column, a
    // number beyond the column's ceiling, or a new negative value in a
    // column that must not be negative. Code columns are folded to ASCII
    // before anything is checked.
    void save();
    // Runs inside the saving transaction, before anything is written, for each
    // pending row, so what it reads cannot change before the row is written;
    // throws SaveRefused.
    std::function<void(const MasterList&, int rowId)> check;

    // The rows that differ from the Store, in list order.
    QList<int> pendingIds() const;

private:
    struct Entry {
        int id = 0;
        State state = State::Clean;
        QVariantMap original;
        QVariantMap current;
    };

    int indexOf(int rowId) const;
    // Refuses a pending row whose number columns hold no number; turns typed
    // numbers into numbers.
    void checkNumbers(Entry& e) const;
    void foldCodes(Entry& e) const;
    QStringList tableColumns() const;
    QStringList changedColumns(const Entry& e) const;
    // Where clause (null-safe) matching the original values of the columns.
    QString whereFor(const QVariantMap& values, const QStringList& columns, Params& params) const;
    // A table or column name as the Store's engine keeps it.
    QString sqlName(const QString& identifier) const;
    // Picks the criteria that locate the row and counts the rows they match.
    QStringList locate(const Entry& e, const QStringList& changed, int& matches);
    void insertRow(const QVariantMap& values, bool withCounter);
    // Appends rows read from the Store as clean entries.
    void take(QList<QVariantMap>& read);
    void writeUpdate(Entry& e, const QStringList& changed);
    QVariant insertNew(const Entry& e);

    StoreSource m_source;
    MasterTable m_def;
    QList<Entry> m_entries;
    int m_nextId = 1;
    bool m_paged = false;
    bool m_atEnd = true;
    int m_pageSize = 0;
    KeysetQuery m_query;
    // The last row read, as read: where the next page starts.
    QVariantMap m_last;
};

} // namespace xmpos
