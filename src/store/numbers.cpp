#include "store/numbers.h"

#include <cmath>

namespace xmpos {
namespace {

// What no amount of the shop reaches (an infinity, a stored overflow) is
// still shown, as the engine writes it, rather than hidden.
QString unrepresentable(double v, int places) { return QString::number(v, 'f', places); }

} // namespace

QString formatMoney(double v)
{
    const Money m = Money::fromDouble(v);
    return m.isValid() ? formatMoney(m) : unrepresentable(v, 2);
}

QString formatMoney(const Money& m) { return m.toText(2, Rounding::HalfAwayFromZero); }

QString formatPlain(double v)
{
    const Money m = Money::fromDouble(v);
    return m.isValid() ? formatPlain(m) : QString::number(v, 'g', 15);
}

QString formatPlain(const Money& m) { return m.toPlainText(4, Rounding::HalfAwayFromZero); }

QString formatThousands(double v)
{
    const Money m = Money::fromDouble(v);
    return m.isValid() ? m.toText(2, Rounding::HalfAwayFromZero, true) : unrepresentable(v, 2);
}

double parseNumber(const QString& text, bool* ok)
{
    bool good = false;
    const double v = text.trimmed().toDouble(&good);
    if (ok)
        *ok = good && std::isfinite(v);
    return good ? v : 0.0;
}

} // namespace xmpos
