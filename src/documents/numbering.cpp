#include "documents/numbering.h"

#include "store/schema.h"
#include "store/store.h"
#include "store/storeengine.h"
#include "store/transaction.h"

#include <algorithm>

namespace xmpos {
namespace {

constexpr int kDigits = 5;

QString dayText(const QDate& day) { return day.toString("yyyyMMdd"); }

// The greatest running number of the day among the rows of one table. The
// range compare finds exactly the numbers of this kind and day, whatever
// date a row carries.
int greatestOfDay(Store& store, const QString& table, const DocumentKind& kind, const QDate& day)
{
    const QString from = kind.prefix + dayText(day);
    const QVariant greatest =
        store.scalar(QString("select max(单据编号) from %1 where 单据编号 >= :lo and 单据编号 <= :hi").arg(table),
                     {{"lo", from + "00000"}, {"hi", from + "99999"}});
    return greatest.isNull() ? 0 : runningNumberOf(greatest.toString(), kind.prefix, day);
}

} // namespace

QString formatDocumentNumber(const QString& prefix, const QDate& day, int running)
{
    return prefix + dayText(day) + QString("%1").arg(running, kDigits, 10, QChar('0'));
}

int runningNumberOf(const QString& number, const QString& prefix, const QDate& day)
{
    const QString head = prefix + dayText(day);
    if (!number.startsWith(head) || number.size() != head.size() + kDigits)
        return 0;
    bool ok = false;
    const int n = number.mid(head.size()).toInt(&ok);
    return ok ? n : 0;
}

QString nextDocumentNumber(Store& store, const DocumentKind& kind, const QDate& today)
{
    const QString day = dayText(today);
    Transaction tx(store);
    // The counter row stays locked to the end of the drawing, whatever other
    // writers the server lets in at the same time.
    const QString lock = StoreEngine::of(store).rowLock();
    const QList<QVariantMap> rows =
        store.rows(QString("select %1, %2 from %3%4").arg(kind.counterDate, kind.counter, schema::kCounters, lock));
    if (rows.isEmpty())
        throw StoreError("单据编号表 djno 没有记录，无法生成单据编号。");
    const QVariantMap counters = rows.first();

    // A new day restarts at 1; the day's documents are looked at even then,
    // so a counter row that was reset by hand never repeats a number.
    int next = 1;
    if (counters.value(kind.counterDate).toString().trimmed() == day)
        next = counters.value(kind.counter).toInt() + 1;
    next = std::max(next, greatestOfDay(store, kind.held, kind, today) + 1);
    next = std::max(next, greatestOfDay(store, kind.master, kind, today) + 1);
    if (next > kMaxDocumentsPerDay)
        throw StoreError(QString("今天的%1单据已达 %2 张，不能再生成新的单据编号，请明天再开单。")
                             .arg(kind.name)
                             .arg(kMaxDocumentsPerDay));

    store.exec(
        QString("update %1 set %2 = :day, %3 = :n").arg(schema::kCounters, kind.counterDate, kind.counter),
        {{"day", day}, {"n", next}});
    tx.commit();
    return formatDocumentNumber(kind.prefix, today, next);
}

bool releaseDocumentNumber(Store& store, const DocumentKind& kind, const QString& number, const QDate& today)
{
    const int running = runningNumberOf(number, kind.prefix, today);
    if (running <= 0)
        return false;
    Transaction tx(store);
    const QList<QVariantMap> rows =
        store.rows(QString("select %1, %2 from %3").arg(kind.counterDate, kind.counter, schema::kCounters));
    if (rows.isEmpty())
        return false;
    const QVariantMap counters = rows.first();
    if (counters.value(kind.counterDate).toString().trimmed() != dayText(today) ||
        counters.value(kind.counter).toInt() != running)
        return false;
    for (const QString& table : {kind.held, kind.master})
        if (store.scalar(QString("select count(*) from %1 where 单据编号 = :bh").arg(table), {{"bh", number}}).toInt() > 0)
            return false;
    store.exec(QString("update %1 set %2 = :n").arg(schema::kCounters, kind.counter), {{"n", running - 1}});
    tx.commit();
    return true;
}

} // namespace xmpos
