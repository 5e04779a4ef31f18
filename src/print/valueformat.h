#pragma once
// Display formats of report fields: "%2.2n" (thousands separators, two
// decimals), "%2.2f" and "0.00" (two decimals), and with no format a plain
// decimal for numbers and the stored text for anything else.

#include <QString>
#include <QVariant>

namespace xmpos::print {

QString formatValue(const QVariant& value, const QString& format);

} // namespace xmpos::print
