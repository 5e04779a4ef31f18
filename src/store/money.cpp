/*
 * Implements Money as a signed 128-bit count of 10^-kPlaces units plus a validity flag. Text and
 * doubles are read into that count by readDecimal, arithmetic works on it with overflow checks,
 * and divideRounded applies the rounding rule wherever places are dropped. A failed read, an
 * overflow or any operation on an invalid value gives an invalid Money, which prints as a dash and
 * converts to NaN or to zero units.
 */
#include "store/money.h"

#include <charconv>
#include <cmath>
#include <string>

namespace xmpos {
namespace {

using Wide = __int128;

// Each n up to 38 fits in the 128-bit type, whose maximum is about 1.7×10^38; callers keep shifts
// within that bound.
constexpr Wide pow10(int n)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

constexpr Wide kScale = pow10(Money::kPlaces);

// n ÷ d (d > 0) to a whole number by the rule.
Wide divideRounded(Wide n, Wide d, Rounding rule)
{
    // Works on the magnitude, so rounding is the same on both sides of zero. Twice the remainder
    // is compared with d: above it rounds up; exactly half rounds up for HalfAwayFromZero,
    // otherwise only when q is odd. For example, 25/10 gives 3 away from zero and 2 otherwise, and
    // -25/10 gives -3 or -2.
    const bool negative = n < 0;
    const Wide a = negative ? -n : n;
    Wide q = a / d;
    const Wide twice = 2 * (a % d);
    if (twice > d || (twice == d && (rule == Rounding::HalfAwayFromZero || q % 2 != 0)))
        ++q;
    return negative ? -q : q;
}

// Returns false when the 128-bit product overflows, leaving the caller to give an invalid result.
bool multiplyChecked(Wide a, Wide b, Wide* out) { return !__builtin_mul_overflow(a, b, out); }

// Reads a plain decimal with an optional exponent ("1.005", "-2e-05") into
// units of 10^-12, rounding digits beyond the twelfth place half away from zero.
bool readDecimal(std::string_view s, bool allowExponent, Wide* out)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    Wide digits = 0;
    int scale = 0; // value = digits × 10^scale
    int count = 0;
    bool dot = false;
    bool any = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.' && !dot) {
            dot = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        any = true;
        // At most 30 significant digits are kept. Any further whole-number digits only raise the
        // scale, and any further decimals are dropped without rounding.
        if (count >= 30) { // more digits than any amount carries: only their order of magnitude counts
            if (!dot)
                ++scale;
            continue;
        }
        digits = digits * 10 + (c - '0');
        // Leading zeros do not count toward the 30.
        if (digits != 0)
            ++count;
        if (dot)
            --scale;
    }
    // At least one digit is needed, so ".", "-" or "" alone fails.
    if (!any)
        return false;
    // The only thing allowed after the number is an exponent running to the end; "1.5x" fails.
    if (i < s.size()) {
        if (!allowExponent || (s[i] != 'e' && s[i] != 'E'))
            return false;
        std::size_t e = i + 1;
        // from_chars does not accept a leading '+', so it is stepped over here.
        if (e < s.size() && s[e] == '+')
            ++e;
        int exponent = 0;
        const auto [end, err] = std::from_chars(s.data() + e, s.data() + s.size(), exponent);
        if (err != std::errc() || end != s.data() + s.size())
            return false;
        scale += exponent;
    }
    // For "1.005" the digits are 1005 with scale -3, giving shift 9 and v = 1005×10^9; for
    // "-2e-05" the digits are 2 with scale -5, giving shift 7 and v = -2×10^7.
    const int shift = scale + Money::kPlaces;
    Wide v = 0;
    if (shift >= 0) {
        if (shift > 38 || !multiplyChecked(digits, pow10(shift), &v))
            return false;
    } else {
        // Below 10^-38 even 30 digits round to zero, so pow10 is not asked for more than 38.
        v = shift < -38 ? 0 : divideRounded(digits, pow10(-shift), Rounding::HalfAwayFromZero);
    }
    *out = negative ? -v : v;
    return true;
}

// Zeros are added in front until there is a whole digit: 5 units at 2 places reads "0.05".
// Separators go every three digits from the right, so 1234567 becomes "1,234,567".
QString unitsText(Wide u, int places, bool separators)
{
    const bool negative = u < 0;
    Wide a = negative ? -u : u;
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(a % 10)));
        a /= 10;
    } while (a != 0);
    while (int(digits.size()) <= places)
        digits.insert(digits.begin(), '0');
    std::string whole = digits.substr(0, digits.size() - places);
    if (separators)
        for (int k = int(whole.size()) - 3; k > 0; k -= 3)
            whole.insert(std::size_t(k), 1, ',');
    std::string text = (negative ? "-" : "") + whole;
    if (places > 0)
        text += "." + digits.substr(digits.size() - places);
    return QString::fromStdString(text);
}

} // namespace

Money Money::invalid()
{
    Money m;
    m.m_valid = false;
    return m;
}

Money Money::fromDouble(double v)
{
    // std::to_chars gives the shortest text that reads back as v, so 0.1 becomes exactly 0.1
    // rather than its binary expansion; that text may use an exponent, hence true.
    if (!std::isfinite(v) || std::fabs(v) >= kLimit)
        return invalid();
    char buf[64];
    const auto [end, err] = std::to_chars(buf, buf + sizeof buf, v); // the shortest text that reads back as v
    Money m;
    if (err != std::errc() || !readDecimal(std::string_view(buf, std::size_t(end - buf)), true, &m.m_v))
        return invalid();
    return m;
}

Money Money::fromUnits(qint64 units, int places)
{
    Money m;
    m.m_v = Wide(units) * pow10(kPlaces - places);
    return m;
}

Money Money::parse(const QString& text)
{
    const std::string s = text.trimmed().toStdString();
    Money m;
    // Typed text may not carry an exponent, and both signs are held under kLimit whole units.
    if (s.empty() || !readDecimal(s, false, &m.m_v) || m.m_v >= Wide(kLimit) * kScale || -m.m_v >= Wide(kLimit) * kScale)
        return invalid();
    return m;
}

double Money::toDouble() const
{
    if (!m_valid)
        return std::nan("");
    // Going through exact decimal text rounds only once, where dividing doubles by 10^kPlaces
    // would round twice.
    const QString exact = toText(kPlaces, Rounding::HalfAwayFromZero);
    return exact.toDouble(); // correctly rounded: the nearest double to the exact decimal
}

Money Money::rounded(int places, Rounding rule) const
{
    if (!m_valid)
        return *this;
    const Wide step = pow10(kPlaces - places);
    Money m;
    // The result keeps full scale but only `places` digits; 1.005 to 2 places away from zero gives
    // 1.01.
    m.m_v = divideRounded(m_v, step, rule) * step;
    return m;
}

qint64 Money::units(int places, Rounding rule) const
{
    // An invalid value reads as 0 units here, the same as a real zero.
    if (!m_valid)
        return 0;
    return qint64(divideRounded(m_v, pow10(kPlaces - places), rule));
}

QString Money::toText(int places, Rounding rule, bool separators) const
{
    if (!m_valid)
        return QStringLiteral("—");
    return unitsText(divideRounded(m_v, pow10(kPlaces - places), rule), places, separators);
}

QString Money::toPlainText(int places, Rounding rule) const
{
    QString t = toText(places, rule);
    // Trailing zeros go after the point, then a bare point: "1.50" becomes "1.5" and "2.00"
    // becomes "2".
    if (m_valid && t.contains('.')) {
        while (t.endsWith('0'))
            t.chop(1);
        if (t.endsWith('.'))
            t.chop(1);
    }
    return t == "-0" ? QStringLiteral("0") : t;
}

Money Money::operator-() const
{
    Money m = *this;
    m.m_v = -m_v;
    return m;
}

Money Money::operator+(const Money& o) const
{
    if (!m_valid || !o.m_valid)
        return invalid();
    Money m;
    if (__builtin_add_overflow(m_v, o.m_v, &m.m_v))
        return invalid();
    return m;
}

Money Money::operator-(const Money& o) const { return *this + (-o); }

// The product of two scaled values is scaled twice, so it is divided by kScale once: 1.5×2 gives
// 1.5×10^12 × 2×10^12 = 3×10^24, which becomes 3×10^12.
Money Money::operator*(const Money& o) const
{
    if (!m_valid || !o.m_valid)
        return invalid();
    Wide p = 0;
    if (!multiplyChecked(m_v, o.m_v, &p))
        return invalid();
    Money m;
    m.m_v = divideRounded(p, kScale, Rounding::HalfAwayFromZero);
    return m;
}

Money Money::dividedBy(const Money& divisor, int places, Rounding rule) const
{
    // A zero divisor gives an invalid value; the divisor's sign is moved onto the numerator
    // because divideRounded needs d > 0.
    if (!m_valid || !divisor.m_valid || divisor.m_v == 0)
        return invalid();
    // (a / 10^12) / (d / 10^12) in units of 10^-places = a × 10^places / d.
    Wide n = 0;
    if (!multiplyChecked(m_v, pow10(places), &n))
        return invalid();
    const bool negative = divisor.m_v < 0;
    const Wide q = divideRounded(negative ? -n : n, negative ? -divisor.m_v : divisor.m_v, rule);
    Money m;
    m.m_v = q * pow10(kPlaces - places);
    return m;
}

// Each product is rounded to kPlaces half away from zero, and any non-finite or out-of-range input
// makes the whole amount invalid; 2.5 × 3 × 0.9 gives 6.75.
Money lineAmount(double price, double quantity, double discount)
{
    return Money::fromDouble(price) * Money::fromDouble(quantity) * Money::fromDouble(discount);
}

} // namespace xmpos
