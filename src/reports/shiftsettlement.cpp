/*
 * Checks a shift settlement, totals the outgoing operator's sales, sales returns, purchases and
 * purchase returns inside the shift window, and records the handover together with the incoming
 * operator's login. checkShift turns the typed input into a normalized ShiftWindow. summarizeShift
 * feeds that window to shiftSums four times and derives the cash. handoverRow and handoverTexts
 * turn the summary into the stored row and the receipt texts. ShiftDesk keeps the last recorded
 * settlement, so a print right after it reuses those totals.
 */
#include "reports/shiftsettlement.h"

#include "reports/period.h"
#include "session/login.h"
#include "session/session.h"
#include "store/clock.h"
#include "store/numbers.h"
#include "store/schema.h"
#include "store/transaction.h"

#include <QTime>

namespace xmpos::reports {
namespace {

// The select lists of the four summaries; sales also carry the cash taken and given.
const char* const kSalesSums = "sum(合计数量) as 合计数量, sum(单据金额) as 单据金额, sum(折后金额) as 折后金额, "
                               "sum(欠款金额) as 欠款金额, sum(还款金额) as 还款金额, sum(来款金额) as 来款金额, "
                               "sum(找回金额) as 找回金额";
// kOtherSums is kSalesSums without 来款金额 and 找回金额; the three summaries other than sales use it.
const char* const kOtherSums = "sum(合计数量) as 合计数量, sum(单据金额) as 单据金额, sum(折后金额) as 折后金额, "
                               "sum(欠款金额) as 欠款金额, sum(还款金额) as 还款金额";

// The select is an aggregate without group by, so it yields one row even when no document matches.
// Each null sum becomes an invalid QVariant, which orZero and moneyOrEmpty both treat as empty.
QVariantMap shiftSums(Store& store, const QString& master, const char* sums, const ShiftWindow& w)
{
    // The time window is inclusive at both ends.
    const QList<QVariantMap> rows = store.rows(
        QString("select %1 from %2 where 工号 = :gh and 日期 = :rq and 时间 >= :ft and 时间 <= :tt").arg(sums, master),
        {{"gh", w.operatorId}, {"rq", w.date}, {"ft", w.start}, {"tt", w.end}});
    // If the store returns no row, value(0) gives an empty map, so callers see every field missing
    // rather than an error.
    QVariantMap row = rows.value(0);
    // A sum over no documents is empty, not 0.
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it->isNull())
            *it = QVariant();
    return row;
}

// Invalid and null both count as 0, so an empty summary adds nothing to the cash.
double orZero(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toDouble() : 0.0; }

QString moneyOrEmpty(const QVariant& v) { return v.isValid() && !v.isNull() ? formatMoney(v.toDouble()) : QString(); }

} // namespace

// Each row keeps 密码 because checkShift compares the typed password with the row that was picked.
// 名称 is what the settlement window searches when it reselects an operator.
QList<QVariantMap> shiftOperators(Store& store)
{
    QList<QVariantMap> rows =
        store.rows(QString("select 工号, 姓名, 密码 from %1 order by 工号").arg(schema::kOperators));
    for (QVariantMap& r : rows)
        r.insert("名称", r.value("工号").toString() + ' ' + r.value("姓名").toString());
    return rows;
}

// The login is searched across the whole day, from 00:00:00 to 23:59:59, as text. A date that does
// not normalize gives empty at once.
QString shiftStart(Store& store, const QString& operatorId, const QString& date)
{
    const QString day = normalizeDate(date);
    if (day.isEmpty())
        return {};
    const QVariant last = store.scalar(
        "select max(登录时间) from logintime where 工号 = :gh and 登录时间 >= :d0 and 登录时间 <= :d1",
        {{"gh", operatorId}, {"d0", day + " 00:00:00"}, {"d1", day + " 23:59:59"}});
    if (last.isNull())
        return {};
    // mid(11) skips the 10-character date and the blank that the stored 登录时间 starts with, as the
    // query bounds show, leaving its time part.
    const QString login = normalizeTime(last.toString().mid(11));
    // A shift of the operator settled after that login ends where the next begins.
    const QString settled = normalizeTime(
        store.scalar("select max(下班时间) from jbtime where 工号 = :gh and 日期 = :rq", {{"gh", operatorId}, {"rq", day}})
            .toString());
    // Both times are HH:mm:ss, so comparing them as text orders them. Example: a login at 08:00:00
    // and a settlement ending at 12:00:00 give 12:00:01.
    if (settled.isEmpty() || settled < login)
        return login;
    // At 23:59:59, adding a second wraps to 00:00:00, which is earlier, so the settled time itself
    // is returned instead of a start at midnight.
    const QTime after = QTime::fromString(settled, kTimeFormat).addSecs(1);
    return after < QTime::fromString(settled, kTimeFormat) ? settled : timeText(after);
}

// The text is trimmed, then read with seconds before without, so "8:05" becomes 08:05:00.
QString normalizeTime(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* format : {"H:mm:ss", "H:mm"}) {
        const QTime time = QTime::fromString(t, format);
        if (time.isValid())
            return timeText(time);
    }
    return {};
}

// Each failure fills in message and focus and returns at once, so later fields are not checked. On
// success the message stays empty and the window is complete.
ShiftCheck checkShift(const ShiftInput& in)
{
    ShiftCheck c;
    // Operators are compared by 工号 only; picking the same one twice fails just like picking none.
    if (in.outgoing.id.isEmpty() || in.incoming.id.isEmpty() || in.outgoing.id == in.incoming.id) {
        c.message = kShiftOperatorsMissing;
        c.focus = ShiftField::Outgoing;
        return c;
    }
    if (!login::passwordOpens(in.outgoing.row, in.outgoing.password)) {
        c.message = kShiftOutgoingPassword;
        c.focus = ShiftField::OutgoingPassword;
        return c;
    }
    if (!login::passwordOpens(in.incoming.row, in.incoming.password)) {
        c.message = kShiftIncomingPassword;
        c.focus = ShiftField::IncomingPassword;
        return c;
    }
    c.window.operatorId = in.outgoing.id;
    c.window.date = normalizeDate(in.date);
    if (c.window.date.isEmpty()) {
        c.message = kShiftDateInvalid;
        c.focus = ShiftField::Date;
        return c;
    }
    if (in.start.trimmed().isEmpty() || in.end.trimmed().isEmpty()) {
        c.message = kShiftTimeMissing;
        // When both times are blank, the focus goes to the start.
        c.focus = in.start.trimmed().isEmpty() ? ShiftField::Start : ShiftField::End;
        return c;
    }
    c.window.start = normalizeTime(in.start);
    c.window.end = normalizeTime(in.end);
    // Times that are given but unreadable get their own message, apart from missing ones; the
    // start is reported first when both fail.
    if (c.window.start.isEmpty() || c.window.end.isEmpty()) {
        c.message = kShiftTimeInvalid;
        c.focus = c.window.start.isEmpty() ? ShiftField::Start : ShiftField::End;
        return c;
    }
    return c;
}

// The cash uses only sales and sales returns, and each term becomes Money before it is added.
// Example: sales 200 with 欠款金额 0, returns 30 with 欠款金额 −5: 200 + 0 − 30 − (−5) = 175.
ShiftSummary summarizeShift(Store& store, const ShiftWindow& window)
{
    ShiftSummary s;
    s.sales = shiftSums(store, "saleM", kSalesSums, window);
    s.salesReturns = shiftSums(store, "salethM", kOtherSums, window);
    s.purchases = shiftSums(store, "purM", kOtherSums, window);
    s.purchaseReturns = shiftSums(store, "purthM", kOtherSums, window);
    // 销售折后金额 − 销售欠款 − 销售退货折后金额 + 销售退货欠款, where a debt
    // is the amount still owed. 欠款金额 is stored as paid − due, negative
    // for a shortfall, so the amount owed is −欠款金额: a sale of 100 paid
    // with 90 leaves 90 in the drawer, not 110.
    Money cash;
    cash += Money::fromDouble(orZero(s.sales.value("折后金额")));
    cash += Money::fromDouble(orZero(s.sales.value("欠款金额")));
    cash += Money::fromDouble(-orZero(s.salesReturns.value("折后金额")));
    cash += Money::fromDouble(-orZero(s.salesReturns.value("欠款金额")));
    s.handoverCash = cash.toDouble();
    return s;
}

// The incoming operator is not in this row; it goes into the logintime row that settle writes.
// Empty sums are copied as they are, so they stay invalid here.
QVariantMap handoverRow(const ShiftInput& input, const ShiftWindow& window, const ShiftSummary& s,
                        const QString& today)
{
    return {{"工号", window.operatorId},
            {"姓名", input.outgoing.name},
            {"日期", today},
            {"上班时间", window.start},
            {"下班时间", window.end},
            {"销售金额", s.sales.value("折后金额")},
            {"来款现金", s.sales.value("来款金额")},
            {"销售找零", s.sales.value("找回金额")},
            {"客户欠款", s.sales.value("欠款金额")},
            {"退货金额", s.salesReturns.value("折后金额")},
            {"退货欠款", s.salesReturns.value("欠款金额")},
            {"交班现金", s.handoverCash}};
}

// 交班现金 is always inserted, 0 included, unlike the six sums. The two period texts join the shift
// date with each time.
QMap<QString, QString> handoverTexts(const ShiftSummary& s, const ShiftWindow& w, const Session& session,
                                     const QDateTime& now)
{
    QMap<QString, QString> t;
    t.insert("syy", session.operatorId + ' ' + session.operatorName);
    t.insert("dyrq", dateTimeText(now));
    t.insert("sysj1", w.date + ' ' + w.start);
    t.insert("sysj2", w.date + ' ' + w.end);
    const QList<std::pair<const char*, QVariant>> sums = {
        {"xsxj", s.sales.value("折后金额")},        {"fkxj", s.sales.value("来款金额")},
        {"fkzl", s.sales.value("找回金额")},        {"khqk", s.sales.value("欠款金额")},
        {"thje", s.salesReturns.value("折后金额")}, {"thqk", s.salesReturns.value("欠款金额")}};
    for (const auto& [name, value] : sums) {
        const QString text = moneyOrEmpty(value);
        if (!text.isEmpty())
            t.insert(name, text);
    }
    t.insert("yjxj", formatMoney(s.handoverCash));
    return t;
}

ShiftResult ShiftDesk::settle(Store& store, const Clock& clock, const ShiftInput& input)
{
    ShiftResult r;
    r.check = checkShift(input);
    if (!r.ok())
        return r;
    // The remembered settlement is dropped before anything is written. If this run refuses or
    // throws, settleForPrint cannot hand back an older result for the same input.
    m_last.reset();
    {
        // The totals and both rows belong together: a handover is recorded
        // with the totals it was computed from, or not at all.
        Transaction tx(store);
        const ShiftWindow& w = r.check.window;
        // This is an inclusive overlap test on the same operator and day. A recorded
        // 08:00:00–12:00:00 refuses a new 11:00:00–18:00:00, because 08:00:00 ≤ 18:00:00 and
        // 12:00:00 ≥ 11:00:00. The newest match is the one named in the message.
        const QList<QVariantMap> settled =
            store.rows("select 上班时间, 下班时间 from jbtime where 工号 = :gh and 日期 = :rq and 上班时间 <= :tt and "
                       "下班时间 >= :ft order by 下班时间 desc",
                       {{"gh", w.operatorId}, {"rq", w.date}, {"ft", w.start}, {"tt", w.end}});
        if (!settled.isEmpty()) {
            r.check.message = QString(kShiftAlreadySettled)
                                  .arg(settled.first().value("上班时间").toString(),
                                       settled.first().value("下班时间").toString());
            r.check.focus = ShiftField::Start;
            return r;
        }
        r.summary = summarizeShift(store, r.check.window);
        QVariantMap row = handoverRow(input, r.check.window, r.summary, clock.todayText());
        // Before the insert, empty sums are replaced by a null of type double, so the row is
        // written with typed nulls.
        for (QVariant& v : row)
            if (!v.isValid())
                v = QVariant(QMetaType(QMetaType::Double));
        store.insert(schema::kShifts, row);
        // The login time is the shift date plus the shift end. shiftStart can then find this row
        // as the incoming operator's latest login on that date.
        store.insert(schema::kLogins, {{"工号", input.incoming.id},
                                       {"姓名", input.incoming.name},
                                       {"登录时间", r.check.window.date + ' ' + r.check.window.end}});
        tx.commit();
    }
    r.recorded = true;
    // Only a committed settlement is remembered. The incoming 工号 is kept as well, since the window
    // holds only the outgoing one.
    m_last = Last{r.check.window, input.incoming.id, r.summary};
    return r;
}

ShiftResult ShiftDesk::settleForPrint(Store& store, const Clock& clock, const ShiftInput& input)
{
    ShiftResult r;
    // Passwords and times are checked again even when the result is reused.
    r.check = checkShift(input);
    if (!r.ok())
        return r;
    // A match needs the same outgoing 工号, date, start, end and incoming 工号. Anything else settles
    // anew, which the overlap test may then refuse.
    if (m_last && m_last->window == r.check.window && m_last->incomingId == input.incoming.id) {
        r.summary = m_last->summary;
        return r;
    }
    return settle(store, clock, input);
}

} // namespace xmpos::reports
