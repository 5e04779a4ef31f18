#pragma once
// The lines of the document being entered at this station: the kind's
// working table (connection-local, so two tills never see each other's
// lines), its running totals and the line amount rule of the purchase side.

#include "store/documentkind.h"
#include "store/money.h"

#include <QList>
#include <QVariantMap>

namespace xmpos {

class Store;

// Each line read by workingLines() carries its identity under this name.
inline constexpr const char* kLineId = "行号";
// The expression that names a line's identity in a statement on a working table.
QString lineIdentity();

void emptyWorkingLines(Store& store, const DocumentKind& kind);
// Every line in the order it was entered, with its identity (kLineId).
QList<QVariantMap> workingLines(Store& store, const DocumentKind& kind);
int workingLineCount(Store& store, const DocumentKind& kind);
void deleteWorkingLine(Store& store, const DocumentKind& kind, qint64 lineId);

// A line's amount as the grid shows it and the receipt prints it: to the
// fen, half away from zero. A customer adds up the printed lines, so every
// total of amounts is a sum of these.
Money shownAmount(double amount);

// Sums of a document's lines.
struct LineTotals {
    Money quantity; // exact
    Money amount;   // the lines' shown amounts added up: the total on the screen and the amount due
    Money cost;     // exact
    QList<Money> lineAmounts; // each line's exact amount, in order

    QString quantityText() const; // plain decimal: 3, 2.5
    QString amountText() const;   // "0.00"
    QString costText() const;     // "0.00"
};
LineTotals lineTotals(const QList<QVariantMap>& lines);

// 金额 of a purchase-side line (pur, purth): 进价 × 数量 × the window's
// discount, exact (stored as the nearest double, never rounded to cents).
double purchaseLineAmount(double price, double quantity, double discount);
// Changes 数量 and 进价 of a purchase-side line and recomputes its 金额 with
// the discount the window shows now.
void setPurchaseLine(Store& store, const DocumentKind& kind, qint64 lineId, double quantity, double price,
                     double discount);

} // namespace xmpos
