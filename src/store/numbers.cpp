#include "store/numbers.h"

#include <QLocale>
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

} // namespace xmpos
