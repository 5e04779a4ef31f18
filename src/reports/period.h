#pragma once
// The date range and warehouse every statistics window is asked for, and the
// conditions they add to a statement. A date range counts only when both
// dates are given; either one alone means every date.

#include "store/store.h"

#include <QString>

namespace xmpos::reports {

inline constexpr const char* kBadDate = "日期格式不对，请按 yyyy-MM-dd 输入日期，如 2026-03-15。";

struct Period {
    QString from; // yyyy-MM-dd, or empty
    QString to;
    bool active() const { return !from.isEmpty() && !to.isEmpty(); }
};

struct PeriodInput {
    Period period;
    QString error; // a message for the user when a date cannot be read
    bool ok() const { return error.isEmpty(); }
};

// A date as the user typed it (2026-03-15, 2026-3-5 or 2026/3/5) in the
// stored form yyyy-MM-dd; empty when it is not a date.
QString normalizeDate(const QString& text);

// The range of two date edits. Both filled: both must be dates (they are
// compared with the stored ISO dates, so a date in another form would
// silently select the wrong documents). Otherwise no date condition.
PeriodInput readPeriod(const QString& fromText, const QString& toText);

// " and (t.仓库名称 = :ck)" and "  and (t.日期 >= :fd and t.日期 <= :td)" as
// they apply, each with its parameter added to params. An empty warehouse
// column or warehouse adds no warehouse condition.
QString conditions(const QString& table, const Period& period, Params& params,
                   const QString& warehouseColumn = {}, const QString& warehouse = {});

// True when every line of a kind of document belongs to a document of that
// kind (its master table), so that summing the lines alone gives what
// joining them to their documents gives.
bool everyLineHasItsDocument(Store& store, const QString& master, const QString& detail);

} // namespace xmpos::reports
