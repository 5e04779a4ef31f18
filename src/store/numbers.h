#pragma once
// How amounts and quantities are shown everywhere: amounts as "0.00",
// quantity totals as plain decimals, report amounts with thousands
// separators. Each rounds exactly (see money.h), half away from zero.

#include "store/money.h"

#include <QString>
#include <QtGlobal>

namespace xmpos {

// "0.00": two decimals always, no thousands separator.
QString formatMoney(double v);
QString formatMoney(const Money& m);
// A plain decimal to four places without trailing zeros: 3, 2.5, 0.125.
QString formatPlain(double v);
QString formatPlain(const Money& m);
// "%2.2n": thousands separators and two decimals, as 1,234.50.
QString formatThousands(double v);

// Reads a number the way a cashier types it (blanks around it allowed);
// ok is false for anything that is not a number.
double parseNumber(const QString& text, bool* ok);

// The largest magnitude a quantity, price, discount, paid amount, line
// amount or document total may have: far above any real shop figure, far
// below what the fixed-point sums can hold.
inline constexpr double kAmountLimit = 1e9;

// Reads a quantity, price, discount or paid amount as a person types it:
// plain decimal notation only (no exponent such as "1e308", no "inf" or
// "nan"), and smaller in magnitude than kAmountLimit; ok is false otherwise.
double parseAmount(const QString& text, bool* ok);
// A figure that can be stored and summed: finite and within kAmountLimit.
bool isSaneAmount(double v);
// What to tell the user when a number was typed that parseAmount refuses.
QString amountRefusal(const QString& text);

} // namespace xmpos
