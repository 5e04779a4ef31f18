#include "admin/storecopy.h"

#include "store/money.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/transaction.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace xmpos {
namespace {

bool exists(const QString& address)
{
    if (isServerAddress(address)) {
        // A server database is "there" once it holds the schema.
        try {
            Store::open(address);
            return true;
        } catch (const StoreError&) {
            return false;
        }
    }
    return QFile::exists(address);
}

// What a table must show on both sides: its rows and the sum of each number column.
struct Tally {
    qint64 rows = 0;
    QList<qint64> sums; // in units of 10^-4, enough for every amount and quantity

    bool operator==(const Tally&) const = default;
};

Tally tally(Store& store, const schema::Table& t)
{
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
    QSqlQuery write(target.db());
    if (!write.prepare(QString("insert into %1 (%2) values (%3)")
                           .arg(schema::quoted(t.name, target.engine()), targetColumns.join(", "), marks.join(", "))))
        throw StoreError(write.lastError().text());
    while (read.next()) {
        for (int i = 0; i < t.columns.size(); ++i)
            write.bindValue(i, read.value(i));
        if (!write.exec())
            throw StoreError(QString("复制数据表 %1 时出错：%2").arg(t.name, write.lastError().text()));
    }
    // The server hands out counters from a sequence of its own, which must
    // go on after the copied values.
    if (target.engine() == Engine::PostgreSQL)
        for (const schema::Column& c : t.columns)
            if (c.type == schema::Type::Counter) {
                const QString table = schema::quoted(t.name, target.engine());
                const QString column = schema::quoted(c.name, target.engine());
                target.exec(QString("select setval(pg_get_serial_sequence(:t, :c), coalesce(max(%1), 0) + 1, false) from %2")
                                .arg(column, table),
                            {{"t", table}, {"c", c.name.toLower()}});
            }
}

} // namespace

void copyStore(const QString& from, const QString& to, const std::function<void(const QString&)>& progress)
{
    auto source = Store::open(from);
    const bool made = !exists(to);
    if (made)
        Store::create(to);
    auto target = Store::open(to);
    try {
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
            if (tally(*source, t) != tally(*target, t))
                throw StoreError(QString("数据表 %1 复制后的行数或金额合计与原数据库不符，没有复制任何资料。").arg(t.name));
        }
        tx.commit();
    } catch (...) {
        if (made && !isServerAddress(to)) {
            target.reset();
            QFile::remove(to);
        }
        throw;
    }
}

} // namespace xmpos
