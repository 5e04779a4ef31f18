#include "documents/documentcommit.h"

#include "documents/workinglines.h"
#include "store/clock.h"
#include "store/money.h"
#include "store/numbers.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/transaction.h"

#include <QSqlQuery>

namespace xmpos {
namespace {

// Amounts are stored to cents as they are shown: "0.00", half away from zero.
double cents(const Money& m) { return m.rounded(2, Rounding::HalfAwayFromZero).toDouble(); }

// How a committed line moves the stock of its product.
int stockSign(DocKind kind)
{
    switch (kind) {
    case DocKind::Sale:
    case DocKind::PurchaseReturn:
    case DocKind::WriteOff:
        return -1;
    case DocKind::SaleReturn:
    case DocKind::Purchase:
        return 1;
    case DocKind::Transfer:
        break;
    }
    return 0;
}

bool carriesMoney(DocKind kind) { return kind != DocKind::Transfer && kind != DocKind::WriteOff; }

void moveStock(Store& store, const DocumentKind& kind)
{
    const int sign = stockSign(kind.kind);
    if (sign == 0)
        return;
    const QString update = QString("update %1 set 仓库数量 = coalesce(仓库数量, 0) %2 :sl where %3")
                               .arg(schema::kGoods, sign > 0 ? "+" : "-");
    QSqlQuery lines = store.exec(QString("select 编号, 数量 from %1 order by 编号").arg(kind.working));
    QList<QPair<QString, double>> moves;
    while (lines.next())
        moves.append({lines.value(0).toString().trimmed(), lines.value(1).toDouble()});
    lines.finish();
    for (const auto& [code, quantity] : moves) {
        // The exact code finds the product through its index; a code stored
        // with blanks around it is still found by the trimmed comparison. A
        // product that no longer exists changes nothing.
        QSqlQuery exact = store.exec(update.arg("编号 = :bh"), {{"sl", quantity}, {"bh", code}});
        if (exact.numRowsAffected() == 0)
            store.exec(update.arg("trim(编号) = :bh"), {{"sl", quantity}, {"bh", code}});
    }
}

// A line whose quantity, amount or cost is infinite or beyond the limit
// would make the fixed-point totals meaningless.
void refuseAbsurdLines(Store& store, const DocumentKind& kind)
{
    QStringList checks;
    for (const char* column : {"数量", "金额"})
        checks << QString("abs(coalesce(%1, 0)) >= :lim").arg(column);
    if (kind.hasCost)
        checks << "abs(coalesce(成本, 0)) >= :lim";
    const int bad = store.scalar(QString("select count(*) from %1 where %2").arg(kind.working, checks.join(" or ")),
                                 {{"lim", kAmountLimit}})
                        .toInt();
    if (bad > 0)
        throw CommitRefused(kAmountsOutOfRange);
}

} // namespace

DocumentAmounts documentAmounts(const LineTotals& totals, double discount)
{
    const Money zk = Money::fromDouble(discount);
    if (!zk.isValid() || zk.isZero())
        throw CommitRefused(kDiscountZero);
    if (zk.sign() < 0)
        throw CommitRefused(kDiscountNotPositive);
    // The due amount is the sum of the line amounts as shown and printed.
    // 单据金额 adds up each line's exact amount ÷ the discount, each to the
    // fen, not the rounded due amount divided again: 1 × 2.01 at 0.5 is due
    // 1.01 of 2.01; and without a discount the two are the same figure.
    Money before;
    for (const Money& line : totals.lineAmounts)
        before += line.dividedBy(zk, 2, Rounding::HalfAwayFromZero);
    if (!before.isValid() || !totals.amount.isValid() || !totals.quantity.isValid() || !totals.cost.isValid())
        throw CommitRefused(kAmountsOutOfRange);
    DocumentAmounts a;
    a.due = cents(totals.amount);
    a.beforeDiscount = before.toDouble();
    a.quantity = totals.quantity.toDouble();
    a.cost = cents(totals.cost);
    return a;
}

DocumentAmounts documentAmounts(Store& store, const DocumentKind& kind, double discount)
{
    return documentAmounts(lineTotals(workingLines(store, kind)), discount);
}

double changeFor(double paid, double due) { return cents(Money::fromDouble(paid) - Money::fromDouble(due)); }

double debtFor(double paid, double due) { return paid < due ? changeFor(paid, due) : 0.0; }

void commitDocument(Store& store, const Clock& clock, const DocumentKind& kind, const DocumentHeader& header,
                    const std::optional<Payment>& payment)
{
    if (header.number.trimmed().isEmpty())
        throw CommitRefused("单据编号为空，不能结账！");
    if (!parseDate(header.date).isValid())
        throw CommitRefused(kBadDate);
    if (carriesMoney(kind.kind) && !payment)
        throw CommitRefused("付款金额不能为空！");
    // Money handed over is never less than nothing; a shortfall is a debt, not a negative payment.
    if (carriesMoney(kind.kind) && payment->paid < 0)
        throw CommitRefused(kPaidNegative);

    Transaction tx(store);
    refuseAbsurdLines(store, kind);
    const DocumentAmounts amounts = documentAmounts(store, kind, header.discount);
    // Whatever the windows let through, a total that is not a real amount is never written.
    QList<double> figures = {amounts.beforeDiscount, amounts.due, amounts.quantity, amounts.cost};
    if (carriesMoney(kind.kind))
        figures << payment->paid << changeFor(payment->paid, amounts.due);
    for (double v : figures)
        if (!isSaneAmount(v))
            throw CommitRefused(kAmountsOutOfRange);

    QVariantMap values = {{"单据编号", header.number},
                     {"单据金额", amounts.beforeDiscount},
                     {"折后金额", amounts.due},
                     {"合计数量", amounts.quantity},
                     {"工号", header.operatorId},
                     {"日期", header.date},
                     {"时间", clock.timeText()}};
    auto put = [&](const QString& column, const QVariant& value) { values.insert(column, value); };
    if (carriesMoney(kind.kind)) {
        put("欠款金额", debtFor(payment->paid, amounts.due));
        put("还款金额", 0.0);
    }
    if (kind.hasCost)
        put("合计成本", amounts.cost);
    switch (kind.kind) {
    case DocKind::Sale:
        put("来款金额", payment->paid);
        put("找回金额", changeFor(payment->paid, amounts.due));
        put("客户", header.party);
        put("客户编号", store.scalar("select 编号 from cust where trim(名称) = trim(:mc) order by 编号",
                                   {{"mc", header.party}})
                            .toString());
        put("业务员", header.salesperson);
        put("机号", header.till);
        put("仓库名称", header.warehouse);
        break;
    case DocKind::SaleReturn:
        put("客户", header.party);
        put("仓库名称", header.warehouse);
        break;
    case DocKind::Purchase:
    case DocKind::PurchaseReturn:
        put("供应商", header.party);
        put("仓库名称", header.warehouse);
        break;
    case DocKind::Transfer:
        put("调入仓库", header.party);
        put("调出仓库", header.warehouse);
        break;
    case DocKind::WriteOff:
        put("仓库名称", header.warehouse);
        break;
    }
    store.insert(kind.master, values);

    if (kind.kind == DocKind::Sale && header.member)
        store.exec(
            QString("update %1 set 累计金额 = coalesce(累计金额, 0) + :je where trim(姓名) = trim(:xm)")
                .arg(schema::kMembers),
            {{"je", amounts.due}, {"xm", header.party}});

    moveStock(store, kind);
    // Named columns: the server's tables carry a row identity besides them.
    const QString columns = schema::table(kind.working)->columnNames().join(", ");
    // In the order the lines were entered: a reprinted receipt lists them as the customer saw them scanned.
    store.exec(QString("insert into %1 (%2) select %2 from %3 order by %4")
                   .arg(kind.detail, columns, kind.working, lineIdentity()));
    emptyWorkingLines(store, kind);
    tx.commit();
}

} // namespace xmpos
