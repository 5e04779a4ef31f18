/*
 * Turns typed dates into the stored yyyy-MM-dd form, checks a pair of date edits, builds the
 * warehouse and date conditions that the statistics queries append, and tests whether every line
 * of a detail table has its master document. readPeriod relies on normalizeDate, and conditions
 * expects a Period whose dates are already normalized.
 */
#include "reports/period.h"

#include "store/clock.h"

#include <QDate>
#include <QStringList>

namespace xmpos::reports {

QString normalizeDate(const QString& text)
{
    const QString t = text.trimmed();
    // The first format that yields a valid date wins; when none does, the result is an empty
    // string.
    for (const char* format : {"yyyy-MM-dd", "yyyy-M-d", "yyyy/M/d", "yyyy.M.d", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(t, format);
        if (d.isValid())
            return dateText(d);
    }
    return {};
}

PeriodInput readPeriod(const QString& fromText, const QString& toText)
{
    PeriodInput in;
    if (fromText.trimmed().isEmpty() || toText.trimmed().isEmpty())
        return in;
    in.period.from = normalizeDate(fromText);
    in.period.to = normalizeDate(toText);
    // Either date being unreadable leaves that side empty, so the whole period is cleared and the
    // error is set.
    if (!in.period.active()) {
        in.period = {};
        in.error = kBadDate;
    }
    return in;
}

QString conditions(const QString& table, const Period& period, Params& params, const QString& warehouseColumn,
                   const QString& warehouse)
{
    QString sql;
    if (!warehouseColumn.isEmpty() && !warehouse.isEmpty()) {
        sql += QString(" and (%1.%2 = :ck)").arg(table, warehouseColumn);
        params.insert("ck", warehouse);
    }
    if (period.active()) {
        sql += QString(" and (%1.日期 >= :fd and %1.日期 <= :td)").arg(table);
        params.insert("fd", period.from);
        params.insert("td", period.to);
    }
    return sql;
}

bool everyLineHasItsDocument(Store& store, const QString& master, const QString& detail)
{
    // Both lists of document numbers are read in order through their
    // indexes and compared side by side, not looked up line by line. A line
    // without a document number has no document.
    QSqlQuery left = store.exec(QString("select 单据编号 from %1 except select 单据编号 from %2 where 单据编号 is not null "
                                        "order by 1 limit 1")
                                    .arg(detail, master));
    // Any row left by except is a line's document number with no master, so the answer is then
    // false.
    return !left.next();
}

} // namespace xmpos::reports
