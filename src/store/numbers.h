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

// The ceilings of every number box of the back office (products, members,
// stock counts, repayments). A price, or any other sum of money typed, stays
// below kPriceLimit: the checkout's paid box takes seven whole digits, so
// whatever a product costs can be paid there. A quantity (stock, stock
// limits, counted stock) stays below kQuantityLimit, far more than a shop
// holds of one product; quantity × price then stays below 10^13, where a
// double still holds every cent, so stock values and their sums stay exact.
inline constexpr double kPriceLimit = 1e7;
inline constexpr double kQuantityLimit = 1e6;

enum class Figure { Price, Quantity };
double figureLimit(Figure kind);
// Reads a number typed into such a box: plain decimal notation, as
// parseAmount, and smaller in magnitude than the box's ceiling.
double parseFigure(const QString& text, Figure kind, bool* ok);
// A number already read (a cell, a value kept by a window) within the ceiling.
bool isWithin(double v, Figure kind);
// What to tell the user when the box named `field` holds a number beyond its ceiling.
QString figureRefusal(const QString& field, const QString& text, Figure kind);

// What a person typed, as a message quotes it: in Chinese quotes, a long
// entry cut after its first characters with an ellipsis, so the verdict
// that follows it is always read whole.
QString quotedEntry(const QString& text);

} // namespace xmpos
