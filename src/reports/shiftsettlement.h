#pragma once
// Settling a cashier's shift: both operators prove themselves with their
// passwords, the outgoing operator's documents between the shift's start and
// end on the shift date are totalled, the cash to hand over is worked out,
// and the handover (a jbtime row) and the incoming operator's login (a
// logintime row) are recorded together.

#include "store/store.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace xmpos {
class Clock;
struct Session;
} // namespace xmpos

namespace xmpos::reports {

inline constexpr const char* kShiftOperatorsMissing = "操作员和接班员不能为空，以及工号不能相同.";
inline constexpr const char* kShiftOutgoingPassword = "操作员密码不对，不能结算.";
inline constexpr const char* kShiftIncomingPassword = "接班员密码不对，不能结算.";
inline constexpr const char* kShiftTimeMissing = "上班时间和下班时间不能为空，请输入时间（如 08:00:00）后再结算.";
inline constexpr const char* kShiftTimeInvalid = "上班时间或下班时间格式不对，请按 时:分:秒 输入（如 08:00:00）.";
inline constexpr const char* kShiftDateInvalid = "日期格式不对，请按 yyyy-MM-dd 输入日期（如 2026-03-15）.";
inline constexpr const char* kShiftDone = "已经结算完毕!.";
// %1 and %2: the start and end of the handover already recorded.
inline constexpr const char* kShiftAlreadySettled =
    "这个操作员在 %1 至 %2 的班次已经结算过，不能重复结算。请把上班时间改在 %2 之后再结算.";
inline constexpr const char* kHandoverLayout = "qtjbxp.fr3";

// One operator a picker offers: 工号, 名称 (工号, a blank and 姓名), 姓名, 密码 (as stored).
QList<QVariantMap> shiftOperators(Store& store);

// Where the operator's shift on the date (yyyy-MM-dd) began, as HH:mm:ss:
// the time part of the operator's latest login that day, or, when the
// operator's shift was settled later than that, the second after the end of
// that settlement, so that no document is settled twice; empty when the
// operator did not log in that day.
QString shiftStart(Store& store, const QString& operatorId, const QString& date);

// A time typed as H:mm:ss or H:mm, as HH:mm:ss; empty when it is not a time.
QString normalizeTime(const QString& text);

struct ShiftOperator {
    QString id;       // 工号 as picked
    QString name;     // 姓名
    QVariantMap row;  // the usertable row picked (its stored 密码)
    QString password; // as typed
};

struct ShiftInput {
    ShiftOperator outgoing;
    ShiftOperator incoming;
    QString date;  // shift date as typed
    QString start; // 上班时间 as typed
    QString end;   // 下班时间 as typed
};

enum class ShiftField { None, Outgoing, OutgoingPassword, IncomingPassword, Date, Start, End };

// The shift to total once the input is accepted: the outgoing operator,
// the date as yyyy-MM-dd and the two times as HH:mm:ss.
struct ShiftWindow {
    QString operatorId;
    QString date;
    QString start;
    QString end;
    bool operator==(const ShiftWindow&) const = default;
};

struct ShiftCheck {
    QString message; // empty when accepted
    ShiftField focus = ShiftField::None;
    ShiftWindow window;
    bool ok() const { return message.isEmpty(); }
};

// The checks before anything is totalled or written, in this order: both
// operators picked and different, the outgoing password, the incoming
// password, the shift date, then both times given and readable.
ShiftCheck checkShift(const ShiftInput& input);

struct ShiftSummary {
    // One row each, the sums of the documents in the shift; a sum over no
    // documents is an invalid (empty) value.
    QVariantMap sales;           // 合计数量 单据金额 折后金额 欠款金额 还款金额 来款金额 找回金额
    QVariantMap salesReturns;    // 合计数量 单据金额 折后金额 欠款金额 还款金额
    QVariantMap purchases;       // as salesReturns
    QVariantMap purchaseReturns; // as salesReturns
    // 销售折后金额 - 销售欠款 - 销售退货折后金额 + 销售退货欠款 with each debt
    // as the amount owed (−欠款金额), empty sums as 0: the cash the drawer
    // took in less the cash it paid out. Purchases never enter the cash.
    double handoverCash = 0;
};

ShiftSummary summarizeShift(Store& store, const ShiftWindow& window);

// The values of the jbtime row of a settlement ("日期" is the day the
// settlement is made, whatever the shift date).
QVariantMap handoverRow(const ShiftInput& input, const ShiftWindow& window, const ShiftSummary& summary,
                        const QString& today);

// The handover receipt's named objects. A sum that is empty is left out, so
// the layout keeps its own text for it.
QMap<QString, QString> handoverTexts(const ShiftSummary& summary, const ShiftWindow& window, const Session& session,
                                     const QDateTime& now);

struct ShiftResult {
    ShiftCheck check;
    ShiftSummary summary;
    bool recorded = false; // a jbtime and a logintime row were written by this run
    bool ok() const { return check.ok(); }
};

// The settlement desk of one window. settle() records the handover unless
// the operator's shift overlaps a handover already recorded for the
// operator on that day (its documents would be counted twice): then it
// refuses with kShiftAlreadySettled and writes nothing.
// settleForPrint() records it too, except right after a settlement of the
// same two operators, date and times: then it gives that settlement back to
// be printed, so settling and then printing the receipt does not count the
// shift twice.
class ShiftDesk {
public:
    ShiftResult settle(Store& store, const Clock& clock, const ShiftInput& input);
    ShiftResult settleForPrint(Store& store, const Clock& clock, const ShiftInput& input);
    void forget() { m_last.reset(); }

private:
    struct Last {
        ShiftWindow window;
        QString incomingId;
        ShiftSummary summary;
    };
    std::optional<Last> m_last;
};

} // namespace xmpos::reports
