#include "records/repayment.h"

#include "store/clock.h"
#include "store/numbers.h"
#include "store/transaction.h"

#include <QtGlobal>

namespace xmpos::records {
namespace {

// Amounts are compared exactly to 1/10000, so that 0.1 + 0.2 owed is
// settled by paying 0.3.
qint64 units(double v) { return Money::fromDouble(v).units(4, Rounding::HalfAwayFromZero); }

QString partyWord(const RecordKind& k) { return k.party == "供应商" ? QStringLiteral("供应商") : QStringLiteral("客户"); }

} // namespace

QList<Debtor> debtors(Store& store, const RecordKind& k)
{
    const QString balance = QString("(%1.欠款金额 + %1.还款金额)").arg(k.master);
    const QString sql = QString("select %1.%2 as party, sum(%3) as qk from %1 where %1.%2 is not null "
                                "group by %1.%2 having sum(%3) < 0 order by %1.%2")
                            .arg(k.master, k.party, balance);
    QList<Debtor> list;
    for (const QVariantMap& r : store.rows(sql))
        list << Debtor{r.value("party").toString(), r.value("qk").toDouble()};
    return list;
}

QList<QVariantMap> repaymentRows(Store& store, const RecordKind& k, const QString& party)
{
    return store.rows(QString("select * from %1 where %2 = :khm order by 日期, 时间, 单据编号").arg(k.repaymentTable, k.party),
                      {{"khm", party}});
}

RepaymentResult applyRepayment(Store& store, const RecordKind& k, const QString& party, const QString& amountText,
                               const QString& operatorId, const Clock& clock)
{
    RepaymentResult result;
    if (amountText.trimmed().isEmpty()) {
        result.status = RepaymentResult::Status::Empty;
        result.message = QStringLiteral("还款金额不能为空!");
        return result;
    }
    bool ok = false;
    double remaining = parseFigure(amountText, Figure::Price, &ok);
    if (!ok) {
        result.status = RepaymentResult::Status::NotANumber;
        result.message = Money::parse(amountText).isValid()
                             ? figureRefusal("还款金额", amountText, Figure::Price)
                             : QString("%1不是有效的金额，请输入数字。").arg(quotedEntry(amountText));
        return result;
    }
    // A negative amount would raise the debt and be reported as a repayment.
    if (units(remaining) <= 0) {
        result.status = RepaymentResult::Status::NotPositive;
        result.message = QString("还款金额必须大于0（输入的是%1），请重新输入。").arg(quotedEntry(amountText));
        return result;
    }
    // Money changes hands in whole fen: a fraction of one would be booked
    // against a debt no payment can settle.
    const Money typed = Money::fromDouble(remaining);
    if (typed.rounded(2, Rounding::HalfAwayFromZero) != typed) {
        result.status = RepaymentResult::Status::NotWholeFen;
        result.message = QString("还款金额只能精确到分（输入的是%1），请重新输入。").arg(quotedEntry(amountText));
        return result;
    }

    Transaction tx(store);
    // Oldest first; documents of one day in the order they were committed.
    const QList<QVariantMap> open = store.rows(
        QString("select ID, 单据编号, 欠款金额, 还款金额 from %1 where %1.%2 = :khmc and (%1.欠款金额 + %1.还款金额) < 0 "
                "order by %1.日期, %1.时间, %1.ID")
            .arg(k.master, k.party),
        {{"khmc", party}});
    qint64 owed = 0;
    for (const QVariantMap& r : open)
        owed -= units(r.value("欠款金额").toDouble() + r.value("还款金额").toDouble());
    result.openTotal = Money::fromUnits(owed, 4).toDouble();
    // Money handed over beyond the debt would be reported as booked and then
    // lost: the operator is told what is owed instead.
    if (units(remaining) > owed) {
        result.status = RepaymentResult::Status::MoreThanOwed;
        result.message = QString("还款金额 %1 大于该%2的欠款总额 %3，请重新输入。")
                             .arg(formatMoney(remaining), partyWord(k), formatMoney(result.openTotal));
        return result;
    }

    const QString today = clock.todayText();
    const QString now = clock.timeText();
    for (const QVariantMap& r : open) {
        if (units(remaining) == 0)
            break;
        const double debt = r.value("欠款金额").toDouble();
        const double repaid = r.value("还款金额").toDouble();
        const double open = -(debt + repaid);
        double newRepaid = 0;
        double booked = 0;
        if (units(open) > units(remaining)) { // the amount does not cover this document
            newRepaid = repaid + remaining;
            booked = remaining;
            remaining = 0;
        } else { // covered exactly, or with money left for the next one
            newRepaid = -debt; // settled: the balance is exactly 0
            booked = open;
            remaining = units(open) == units(remaining) ? 0 : remaining - open;
        }
        store.exec(QString("update %1 set 还款金额 = :hk where ID = :id").arg(k.master),
                   {{"hk", newRepaid}, {"id", r.value("ID")}});
        store.insert(k.repaymentTable, {{k.party, party},
                                        {"单据编号", r.value("单据编号")},
                                        {"还款金额", booked},
                                        {"工号", operatorId},
                                        {"日期", today},
                                        {"时间", now}});
        result.booked << Booking{r.value("单据编号").toString(), booked};
    }
    tx.commit();
    return result;
}

} // namespace xmpos::records
