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

double parseAmount(const QString& text, bool* ok)
{
    // Money reads plain decimals only: no exponent, no "inf", no separators.
    const Money m = Money::parse(text);
    const double v = m.toDouble();
    const bool good = m.isValid() && isSaneAmount(v);
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

bool isSaneAmount(double v) { return std::isfinite(v) && std::fabs(v) < kAmountLimit; }

QString amountRefusal(const QString& text)
{
    return QString("“%1”不是可以接受的数值：请用普通写法输入数字，绝对值必须小于 %2！")
        .arg(text.trimmed(), QString::number(kAmountLimit, 'f', 0));
}

} // namespace xmpos
