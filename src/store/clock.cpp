/*
 * Converts dates and times to and from fixed text formats; parsing trims first and gives an
 * invalid QDate on any mismatch.
 */
#include "store/clock.h"

namespace xmpos {

QString dateText(const QDate& d) { return d.toString(kDateFormat); }
QString timeText(const QTime& t) { return t.toString(kTimeFormat); }
QString dateTimeText(const QDateTime& dt) { return dt.toString(kDateTimeFormat); }

QDate parseDate(const QString& text) { return QDate::fromString(text.trimmed(), kDateFormat); }

} // namespace xmpos
