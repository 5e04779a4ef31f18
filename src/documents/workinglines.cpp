#include "documents/workinglines.h"

#include "store/numbers.h"
#include "store/store.h"

namespace xmpos {
namespace {

// The engine's own row identity. Working tables have no key column of their
// own (a commit copies their columns one for one into the detail table), so
// a line is told apart by the identity the engine gives every row.
constexpr const char* kRowIdentity = "rowid";

} // namespace

QString lineIdentity() { return kRowIdentity; }

void emptyWorkingLines(Store& store, const DocumentKind& kind) { store.exec("delete from " + kind.working); }

QList<QVariantMap> workingLines(Store& store, const DocumentKind& kind)
{
    return store.rows(QString("select %1 as %2, * from %3 order by %1").arg(kRowIdentity, kLineId, kind.working));
}

int workingLineCount(Store& store, const DocumentKind& kind)
{
    return store.scalar("select count(*) from " + kind.working).toInt();
}

void deleteWorkingLine(Store& store, const DocumentKind& kind, qint64 lineId)
{
    store.exec(QString("delete from %1 where %2 = :id").arg(kind.working, kRowIdentity), {{"id", lineId}});
}

QString LineTotals::quantityText() const { return formatPlain(quantity); }
QString LineTotals::amountText() const { return formatMoney(amount); }
QString LineTotals::costText() const { return formatMoney(cost); }

Money shownAmount(double amount) { return Money::fromDouble(amount).rounded(2, Rounding::HalfAwayFromZero); }

LineTotals lineTotals(const QList<QVariantMap>& lines)
{
    LineTotals t;
    for (const QVariantMap& line : lines) {
        const double amount = line.value("金额").toDouble();
        t.quantity += Money::fromDouble(line.value("数量").toDouble());
        t.amount += shownAmount(amount);
        t.cost += Money::fromDouble(line.value("成本").toDouble());
        t.lineAmounts << Money::fromDouble(amount);
    }
    return t;
}

double purchaseLineAmount(double price, double quantity, double discount)
{
    return lineAmount(price, quantity, discount).toDouble();
}

void setPurchaseLine(Store& store, const DocumentKind& kind, qint64 lineId, double quantity, double price,
                     double discount)
{
    store.exec(QString("update %1 set 数量 = :sl, 进价 = :jj, 金额 = :je where %2 = :id").arg(kind.working, kRowIdentity),
               {{"sl", quantity},
                {"jj", price},
                {"je", purchaseLineAmount(price, quantity, discount)},
                {"id", lineId}});
}

} // namespace xmpos
