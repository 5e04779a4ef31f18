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
    return QString("%1不是可以接受的数值：请用普通写法输入数字，绝对值必须小于 %2！")
        .arg(quotedEntry(text), QString::number(kAmountLimit, 'f', 0));
}

double figureLimit(Figure kind) { return kind == Figure::Quantity ? kQuantityLimit : kPriceLimit; }

double parseFigure(const QString& text, Figure kind, bool* ok)
{
    bool good = false;
    const double v = parseAmount(text, &good);
    good = good && isWithin(v, kind);
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

bool isWithin(double v, Figure kind) { return std::isfinite(v) && std::fabs(v) < figureLimit(kind); }

QString figureRefusal(const QString& field, const QString& text, Figure kind)
{
    return QString("%1%2超出范围：绝对值必须小于 %3，请重新输入!")
        .arg(field, quotedEntry(text), QString::number(figureLimit(kind), 'f', 0));
}

QString quotedEntry(const QString& text)
{
    // Enough for any figure a shop types and for a code; a pasted line of
    // digits is recognised by its start.
    constexpr int kShown = 16;
    const QString t = text.trimmed();
    if (t.size() <= kShown)
        return QString("“%1”").arg(t);
    const int cut = t.at(kShown - 1).isHighSurrogate() ? kShown - 1 : kShown;
    return QString("“%1…”").arg(t.left(cut));
}

} // namespace xmpos
