#pragma once
// Exact money. An amount is a whole number of 10^-12 units, so that sums,
// products and quotients of the prices, quantities and discounts a shop types
// are exact decimals; an amount is rounded once, where it is shown or stored
// to cents, with the rule named at that place.
//
// A double read from the Store or computed elsewhere is taken as the
// shortest decimal that reads back as the same double: 1.005 is 1.005, not
// the 1.00499999999999989342 that the binary value holds.
//
// Values that no shop amount reaches (infinities, NaN, 10^15 and beyond,
// products that overflow) make an invalid Money; arithmetic keeps it
// invalid, and the places that accept amounts refuse it.

#include <QString>
#include <QtGlobal>
#include <compare>

namespace xmpos {

enum class Rounding {
    HalfAwayFromZero, // amounts shown "0.00": 1.005 → 1.01, −12.345 → −12.35
    HalfToEven,       // the Store's round(): points and generated prices
};

class Money {
public:
    static constexpr int kPlaces = 12;
    // Beyond this magnitude a double is no amount of this program.
    static constexpr double kLimit = 1e15;

    constexpr Money() = default;

    static Money fromDouble(double v);
    // units × 10^-places: fromUnits(101, 2) is 1.01.
    static Money fromUnits(qint64 units, int places);
    // A number as typed ("12.5", "-3", " 0.10 "); invalid for anything else,
    // exponents and thousands separators included.
    static Money parse(const QString& text);

    bool isValid() const { return m_valid; }
    int sign() const { return m_v < 0 ? -1 : (m_v > 0 ? 1 : 0); }
    bool isZero() const { return m_v == 0; }

    // The nearest double (NaN when invalid).
    double toDouble() const;
    // Rounded to `places` decimals (0–12) by the rule.
    Money rounded(int places, Rounding rule) const;
    // Whole units of 10^-places by the rule: cents for 2.
    qint64 units(int places, Rounding rule) const;
    // Fixed decimals, as "1234.50", or "1,234.50" with separators; never "-0.00".
    QString toText(int places, Rounding rule, bool separators = false) const;
    // Rounded to `places` and written without trailing zeros: "3", "2.5".
    QString toPlainText(int places, Rounding rule) const;

    Money operator-() const;
    Money operator+(const Money& o) const;
    Money operator-(const Money& o) const;
    Money& operator+=(const Money& o) { return *this = *this + o; }
    Money& operator-=(const Money& o) { return *this = *this - o; }
    // The product, rounded half away from zero at the twelfth place.
    Money operator*(const Money& o) const;
    // The quotient to `places` decimals by the rule; invalid for a zero divisor.
    Money dividedBy(const Money& divisor, int places, Rounding rule) const;

    bool operator==(const Money& o) const = default;
    std::strong_ordering operator<=>(const Money& o) const { return m_v <=> o.m_v; }

private:
    static Money invalid();

    __int128 m_v = 0;
    bool m_valid = true;
};

// The amount of a line: price × quantity × discount, exact.
Money lineAmount(double price, double quantity, double discount);

} // namespace xmpos
