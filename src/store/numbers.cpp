#include "store/numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace xmpos {

QString formatMoney(double v)
{
    // Avoid "-0.00" for amounts that round to nothing.
    const double r = std::round(v * 100.0) / 100.0;
    return QString::number(r == 0.0 ? 0.0 : r, 'f', 2);
}

QString formatPlain(double v)
{
    const double r = std::round(v * 10000.0) / 10000.0;
    return QString::number(r == 0.0 ? 0.0 : r, 'g', 15);
}

QString formatThousands(double v)
{
    static const QLocale c = [] {
        QLocale l(QLocale::C);
        l.setNumberOptions({}); // the C locale leaves the separators out otherwise
        return l;
    }();
    const double r = std::round(v * 100.0) / 100.0;
    return c.toString(r == 0.0 ? 0.0 : r, 'f', 2);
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
    static const QRegularExpression plain(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    const QString t = text.trimmed();
    bool good = false;
    double v = 0;
    if (plain.match(t).hasMatch())
        v = t.toDouble(&good);
    good = good && isSaneAmount(v);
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
