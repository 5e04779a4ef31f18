#pragma once
// Today and now for every rule that dates a row. Dates, times and date-times
// are stored as ISO text so that they sort and compare as dates.

#include <QDateTime>
#include <QString>

namespace xmpos {

inline constexpr const char* kDateFormat = "yyyy-MM-dd";
inline constexpr const char* kTimeFormat = "HH:mm:ss";
inline constexpr const char* kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

QString dateText(const QDate& d);
QString timeText(const QTime& t);
QString dateTimeText(const QDateTime& dt);
// Reads a date typed as yyyy-MM-dd; invalid QDate when it is not one.
QDate parseDate(const QString& text);

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    QDate today() const { return now().date(); }
    QString todayText() const { return dateText(today()); }
    QString timeText() const { return xmpos::timeText(now().time()); }
    QString nowText() const { return dateTimeText(now()); }
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A clock that stands still until told otherwise; tests use it.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }
    void set(const QDateTime& at) { m_at = at; }
    void advanceSeconds(qint64 s) { m_at = m_at.addSecs(s); }

private:
    QDateTime m_at;
};

} // namespace xmpos
