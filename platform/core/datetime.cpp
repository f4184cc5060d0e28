#include "platform/core/datetime.h"

#include <cmath>

namespace platform {

namespace {
// Day 0 of the ERP's calendar.
const QDate kEpoch(1899, 12, 30);
constexpr double kSecondsPerDay = 86400.0;
// Half a second, in days: values within it are the same stored second.
constexpr double kHalfSecond = 0.5 / kSecondsPerDay;
} // namespace

DateTime DateTime::fromDate(int year, int month, int day)
{
    return fromQDate(QDate(year, month, day));
}

DateTime DateTime::fromDateTime(int year, int month, int day, int hour, int minute, int second)
{
    const double dayPart = double(kEpoch.daysTo(QDate(year, month, day)));
    return DateTime(dayPart + (hour * 3600 + minute * 60 + second) / kSecondsPerDay);
}

DateTime DateTime::fromQDate(const QDate &d)
{
    return DateTime(double(kEpoch.daysTo(d)));
}

DateTime DateTime::fromQDateTime(const QDateTime &dt)
{
    const QTime t = dt.time();
    return fromDateTime(dt.date().year(), dt.date().month(), dt.date().day(), t.hour(), t.minute(), t.second());
}

DateTime DateTime::now()
{
    return fromQDateTime(QDateTime::currentDateTime());
}

DateTime DateTime::today()
{
    return fromQDate(QDate::currentDate());
}

DateTime DateTime::datePart() const
{
    // A value a hair below midnight is that midnight's second, not the day before.
    return DateTime(std::floor(m_days + kHalfSecond));
}

int DateTime::secondsOfDay() const
{
    const double d = datePart().days();
    int s = int(std::lround((m_days - d) * kSecondsPerDay));
    return s < 0 ? 0 : (s >= 86400 ? 86399 : s);
}

QDate DateTime::toQDate() const
{
    return kEpoch.addDays(qint64(datePart().days()));
}

QDateTime DateTime::toQDateTime() const
{
    const QDate date = toQDate();
    const QTime time = QTime(0, 0).addSecs(secondsOfDay());
    const QDateTime local(date, time);
    if (local.isValid())
        return local;
    // The clock skipped this time (Brazil's summer time began at midnight):
    // read it with the offset in force before the jump, as Qt does from 6.7.
    const int offsetBefore = QDateTime(date.addDays(-1), time).offsetFromUtc();
    return QDateTime(date, time, Qt::OffsetFromUTC, offsetBefore).toLocalTime();
}

QString DateTime::toIsoString() const
{
    const int s = secondsOfDay();
    const QString date = toQDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (s == 0)
        return date;
    return date + QLatin1Char(' ') + QTime(0, 0).addSecs(s).toString(QStringLiteral("HH:mm:ss"));
}

bool operator==(const DateTime &a, const DateTime &b)
{
    return std::fabs(a.m_days - b.m_days) < kHalfSecond;
}

std::partial_ordering operator<=>(const DateTime &a, const DateTime &b)
{
    if (a == b)
        return std::partial_ordering::equivalent;
    return a.m_days <=> b.m_days;
}

} // namespace platform
