/*
 * Turns a report field's value into display text according to its format string. formatValue
 * treats numeric variants as numbers, and text too when a format is given and the text parses as a
 * number. A percent format or a picture format then picks the decimals and separators, which fixed
 * renders through Money with half-away-from-zero rounding. Other values fall back to formatPlain
 * or to the value's own text.
 */
#include "print/valueformat.h"

#include "store/numbers.h"

#include <QRegularExpression>
#include <cmath>

namespace xmpos::print {
namespace {

bool isNumberType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// Printed figures round as the screens do: half away from zero.
QString fixed(double v, int decimals, bool separators)
{
    const Money m = Money::fromDouble(v);
    if (!m.isValid())
        return QString::number(v, 'f', decimals);
    return m.toText(qBound(0, decimals, Money::kPlaces), Rounding::HalfAwayFromZero, separators);
}

} // namespace

QString formatValue(const QVariant& value, const QString& format)
{
    if (value.isNull())
        return {};
    const QString f = format.trimmed();
    double number = 0;
    bool numeric = false;
    if (isNumberType(value)) {
        number = value.toDouble();
        // Infinite or NaN doubles count as non-numeric, so they print as the variant's own text.
        numeric = std::isfinite(number);
    } else if (!f.isEmpty()) {
        number = parseNumber(value.toString(), &numeric);
    }
    if (!numeric)
        return value.toString();
    if (f.isEmpty())
        return formatPlain(number);

    // Delphi-style "%w.dn" / "%w.df".
    static const QRegularExpression percent(QStringLiteral("^%-?\\d*(?:\\.(\\d+))?([nNfF])$"));
    const auto m = percent.match(f);
    if (m.hasMatch()) {
        // A format with no precision digits, as in "%n", means two decimals, while "%8.3f" gives
        // three.
        const int decimals = m.captured(1).isEmpty() ? 2 : m.captured(1).toInt();
        return fixed(number, decimals, m.captured(2).toLower() == "n");
    }
    // Picture formats: "0.00", "#,##0.00", "0".
    static const QRegularExpression picture(QStringLiteral("^[#0,]*0(?:\\.(0+))?$"));
    const auto p = picture.match(f);
    if (p.hasMatch())
        return fixed(number, int(p.captured(1).size()), f.contains(','));
    return formatPlain(number);
}

} // namespace xmpos::print
