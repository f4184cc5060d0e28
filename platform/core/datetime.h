#pragma once
// A point in time as the ERP stores it: whole days since 30/12/1899 plus the
// time of day as a fraction. Arithmetic on days (date + 1) stays trivial and
// the value round-trips through the database as a plain number.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <compare>

namespace platform {

class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double days) : m_days(days) {}

    static DateTime fromDate(int year, int month, int day);
    static DateTime fromDateTime(int year, int month, int day, int hour, int minute, int second);
    static DateTime fromQDate(const QDate &d);
    static DateTime fromQDateTime(const QDateTime &dt);
    static DateTime now();
    static DateTime today();

    constexpr double days() const { return m_days; }
    // The date part (time of day dropped), as Oracle's TRUNC does.
    DateTime datePart() const;
    // Seconds since midnight, rounded to the nearest second.
    int secondsOfDay() const;

    QDate toQDate() const;
    // In local time; a time that the clock skipped comes out as the moment
    // just after the jump (00:00 becomes 01:00), never as an invalid value.
    QDateTime toQDateTime() const;
    // ISO text "yyyy-MM-dd HH:mm:ss" (or just the date when there is no time).
    QString toIsoString() const;

    // Equal to the second: stored values carry no finer precision.
    friend bool operator==(const DateTime &a, const DateTime &b);
    friend std::partial_ordering operator<=>(const DateTime &a, const DateTime &b);

private:
    double m_days = 0.0;
};

} // namespace platform
