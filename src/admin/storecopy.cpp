/*
 * Copies every shared table except schema_version from one Store into an empty Store, whose engine
 * may differ, creating the target when it does not exist. The source is read inside a snapshot
 * transaction and all writes go into one target transaction. After each table, tally compares row
 * counts and numeric column sums on both sides. Any error or mismatch throws before commit, and a
 * target made by this call is discarded.
 */
#include "admin/storecopy.h"

#include "store/money.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/storeengine.h"
#include "store/transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace xmpos {
namespace {

// What a table must show on both sides: its rows and the sum of each number column.
struct Tally {
    qint64 rows = 0;
    // One entry per numeric column in schema order. For example, a sum of 12.5 is kept as 125000.
    QList<qint64> sums; // in units of 10^-4, enough for every amount and quantity

    bool operator==(const Tally&) const = default;
};

Tally tally(Store& store, const schema::Table& t)
{
    // A single query per table gives count(*) followed by one sum per numeric-type column, and
    // numbers records which column each sum belongs to.
    QStringList parts = {"count(*)"};
    QList<const schema::Column*> numbers;
    for (const schema::Column& c : t.columns)
        if (c.type == schema::Type::Number || c.type == schema::Type::Decimal || c.type == schema::Type::Integer ||
            c.type == schema::Type::YesNo || c.type == schema::Type::Counter) {
            parts << QString("sum(%1)").arg(schema::quoted(c.name, store.engine()));
            numbers << &c;
        }
    QSqlQuery q = store.exec(QString("select %1 from %2").arg(parts.join(", "), schema::quoted(t.name, store.engine())));
    Tally r;
    if (!q.next())
        return r;
    r.rows = q.value(0).toLongLong();
    for (int i = 0; i < numbers.size(); ++i)
        r.sums << Money::fromDouble(q.value(i + 1).toDouble()).units(4, Rounding::HalfAwayFromZero);
    return r;
}

// The value of a row the target cannot take, found from what the schema
// allows; null when no single value is to blame (a duplicate, say).
const schema::Column* refusedColumn(const schema::Table& t, const QSqlQuery& row)
{
    // Value i is column i because copyTable selects the columns in t.columns order.
    for (int i = 0; i < t.columns.size(); ++i) {
        const schema::Column& c = t.columns[i];
        const QVariant v = row.value(i);
        if (v.isNull())
            continue;
        const QString text = v.toString();
        switch (c.type) {
        case schema::Type::Number:
        case schema::Type::Decimal:
        case schema::Type::Integer:
        case schema::Type::Counter:
        case schema::Type::YesNo: {
            bool ok = false;
            // Only numeric text that does not parse is blamed; blank text passes.
            text.trimmed().toDouble(&ok);
            if (!ok && !text.trimmed().isEmpty())
                return &c;
            break;
        }
        default:
            // Other types are blamed for exceeding a positive width or for holding a NUL
            // character.
            if ((c.width > 0 && text.size() > c.width) || text.contains(QChar(0)))
                return &c;
        }
    }
    return nullptr;
}

// Names the row a copy stopped at: its place, its key and the value refused.
QString refusedRow(const schema::Table& t, const QSqlQuery& row, qint64 number, const QString& engineText)
{
    QStringList key;
    // Key names are matched against schema columns case-insensitively to find the values to show.
    for (const QString& name : t.key)
        for (int i = 0; i < t.columns.size(); ++i)
            if (t.columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                key << QString("%1=%2").arg(name, row.value(i).toString());
    QString where = QString("数据表 %1 的第 %2 行").arg(t.name).arg(number);
    if (!key.isEmpty())
        where += "（" + key.join("，") + "）";
    QString what;
    if (const schema::Column* c = refusedColumn(t, row)) {
        // The column's index is its offset in t.columns.
        QString value = row.value(int(c - t.columns.data())).toString();
        value.replace(QChar(0), QStringLiteral("\\0"));
        // NUL characters are shown as \0 first, then the value is cut to 60 characters plus an
        // ellipsis.
        if (value.size() > 60)
            value = value.left(60) + "…";
        what = QString("字段 %1 的值“%2”").arg(c->name, value);
        if (c->width > 0 && row.value(int(c - t.columns.data())).toString().size() > c->width)
            what += QString("超过 %1 个字符").arg(c->width);
        what += "，";
    }
    return QString("%1%2无法写入新的数据库，没有复制任何资料。\n%3").arg(where, what.isEmpty() ? "" : "：" + what, engineText);
}

void copyTable(Store& source, Store& target, const schema::Table& t)
{
    QStringList sourceColumns, targetColumns, marks;
    for (const schema::Column& c : t.columns) {
        sourceColumns << schema::quoted(c.name, source.engine());
        targetColumns << schema::quoted(c.name, target.engine());
        marks << QString("?");
    }
    // Rows go across in the order they were made, so the catalogue keeps its order.
    QSqlQuery read = source.exec(QString("select %1 from %2 order by rowid")
                                     .arg(sourceColumns.join(", "), schema::quoted(t.name, source.engine())));
    // The insert is prepared once, and each source row is bound by position.
    QSqlQuery write(target.db());
    if (!write.prepare(QString("insert into %1 (%2) values (%3)")
                           .arg(schema::quoted(t.name, target.engine()), targetColumns.join(", "), marks.join(", "))))
        throw StoreError(write.lastError().text());
    qint64 number = 0;
    while (read.next()) {
        // number counts the rows read from 1, so the message names the row that failed.
        ++number;
        for (int i = 0; i < t.columns.size(); ++i)
            write.bindValue(i, read.value(i));
        if (!write.exec())
            throw StoreError(refusedRow(t, read, number,
                                        write.lastError().databaseText().isEmpty() ? write.lastError().text()
                                                                                   : write.lastError().databaseText()));
    }
    // Runs once the table's rows are in, so the target engine can adjust its counters to the
    // copied values.
    StoreEngine::of(target).continueCounters(target, t);
}

} // namespace

void copyStore(const QString& from, const QString& to, const std::function<void(const QString&)>& progress)
{
    // Both addresses are checked before anything is opened or created.
    for (const QString& address : {from, to})
        if (const QString problem = notAStoreAddress(address); !problem.isEmpty())
            throw Refusal(problem);
    auto source = Store::open(from);
    const StoreEngine& targetEngine = StoreEngine::at(to);
    // Only a target created here is discarded on failure; a target that already existed is left in
    // place.
    const bool made = !targetEngine.exists(to);
    if (made)
        Store::create(to);
    auto target = Store::open(to);
    try {
        // Any non-empty shared table in the target stops the copy before any row is written.
        for (const schema::Table& t : schema::tables())
            if (t.scope == schema::Scope::Shared && t.name != "schema_version" &&
                target->scalar(QString("select count(*) from %1").arg(schema::quoted(t.name, target->engine()))).toLongLong() > 0)
                throw Refusal(QString("目标数据库已有资料（数据表 %1 不是空的），不会覆盖。请用一个新的数据库。").arg(t.name));

        // The source is read as one moment, while its tills may go on selling.
        Transaction snapshot(*source, Transaction::Mode::Snapshot);
        Transaction tx(*target);
        for (const schema::Table& t : schema::tables()) {
            if (t.scope != schema::Scope::Shared || t.name == "schema_version")
                continue;
            if (progress)
                progress(t.name);
            copyTable(*source, *target, t);
            // A mismatch in row count or in any sum throws inside the transaction, so nothing is
            // committed.
            if (tally(*source, t) != tally(*target, t))
                throw StoreError(QString("数据表 %1 复制后的行数或金额合计与原数据库不符，没有复制任何资料。").arg(t.name));
        }
        tx.commit();
    } catch (...) {
        if (made) {
            // The target connection is closed before discardNew removes the new Store, and throw;
            // then rethrows the original error.
            target.reset();
            targetEngine.discardNew(to);
        }
        throw;
    }
}

} // namespace xmpos
