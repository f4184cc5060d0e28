/*
 * Checks a date-time kept as one number: whole days counted from 30/12/1899, with the time of day
 * as the fraction. The tests go from calendar parts to day numbers and back, then on to seconds,
 * ISO text, comparison and Qt's types, with rounding to the whole second running through them. The
 * last test borrows the Brazilian clock from SaoPauloTime and is skipped where the zone data is
 * not installed.
 */
#include "platform/core/datetime.h"

#include "printers.h"
#include "sao_paulo_time.h"

#include <gtest/gtest.h>

using platform::DateTime;

namespace {

constexpr double kSecond = 1.0 / 86400.0;

// The day number is what the database stores and what other ERP programs
// read back: it must match their calendar exactly.
TEST(DateTime, DayNumbersMatchTheErpCalendar)
{
    struct Case {
        int y, m, d;
        double days;
    };
    // 1900 was no leap year: 1 January is 2, and 31 + 28 days later 1 March is 61. Days before day
    // 0 count down, so 29/12/1899 is -1.
    const Case cases[] = {
        {1899, 12, 30, 0},
        {1899, 12, 31, 1},
        {1900, 1, 1, 2},
        {1900, 3, 1, 61},
        {2000, 2, 29, 36585},
        {2024, 3, 5, 45356},
        {1899, 12, 29, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << '-' << c.m << '-' << c.d);
        EXPECT_EQ(DateTime::fromDate(c.y, c.m, c.d).days(), c.days);
        EXPECT_EQ(DateTime(c.days).toQDate(), QDate(c.y, c.m, c.d));
    }
}

TEST(DateTime, TimeOfDayIsTheFraction)
{
    // One half and three quarters are exact in binary, so these day numbers can be compared
    // without a tolerance.
    EXPECT_EQ(DateTime::fromDateTime(2024, 3, 5, 12, 0, 0).days(), 45356.5);
    EXPECT_EQ(DateTime::fromDateTime(2024, 3, 5, 18, 0, 0).days(), 45356.75);
    EXPECT_EQ(DateTime::fromDateTime(2024, 3, 5, 14, 7, 9).secondsOfDay(), 14 * 3600 + 7 * 60 + 9);
    EXPECT_EQ((DateTime(45356.75 + 0.4 * kSecond)).secondsOfDay(), 18 * 3600);
}

// Sums of fractions land a hair off midnight; that is midnight of the
// nearest day, not 23:59:59 of the day before.
TEST(DateTime, ValueJustBelowMidnightIsTheNextDay)
{
    // 1e-9 of a day is about 0.09 milliseconds, far less than half a second.
    const DateTime almost(45357.0 - 1e-9);
    EXPECT_EQ(almost.datePart().days(), 45357.0);
    EXPECT_EQ(almost.secondsOfDay(), 0);
    EXPECT_EQ(almost.toIsoString(), QStringLiteral("2024-03-06"));

    const DateTime sum(45356.0 + 0.1 + 0.2 + 0.7);
    EXPECT_EQ(sum.toQDate(), QDate(2024, 3, 6));
    EXPECT_EQ(sum.toIsoString(), QStringLiteral("2024-03-06"));
}

TEST(DateTime, DatePartDropsTheTime)
{
    const DateTime dt = DateTime::fromDateTime(2024, 3, 5, 23, 59, 59);
    EXPECT_EQ(dt.datePart(), DateTime::fromDate(2024, 3, 5));
    EXPECT_EQ(dt.datePart().toIsoString(), QStringLiteral("2024-03-05"));
}

TEST(DateTime, IsoTextShowsTheTimeOnlyWhenThereIsOne)
{
    EXPECT_EQ(DateTime::fromDate(2024, 3, 5).toIsoString(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(DateTime::fromDateTime(2024, 3, 5, 0, 0, 1).toIsoString(), QStringLiteral("2024-03-05 00:00:01"));
    EXPECT_EQ(DateTime::fromDateTime(2024, 3, 5, 14, 7, 9).toIsoString(), QStringLiteral("2024-03-05 14:07:09"));
}

// Stored values carry seconds only: values within half a second are equal
// and compare equivalent; a whole second apart they are ordered.
TEST(DateTime, ComparesToTheSecond)
{
    const DateTime a = DateTime::fromDateTime(2024, 3, 5, 10, 0, 0);
    EXPECT_EQ(a, DateTime(a.days() + 0.4 * kSecond));
    EXPECT_EQ(a <=> DateTime(a.days() - 0.4 * kSecond), std::partial_ordering::equivalent);
    EXPECT_NE(a, DateTime(a.days() + kSecond));
    EXPECT_EQ(a <=> DateTime(a.days() + kSecond), std::partial_ordering::less);
    EXPECT_EQ(DateTime(a.days() + kSecond) <=> a, std::partial_ordering::greater);
}

TEST(DateTime, QDateTimeRoundTrip)
{
    const QDateTime qdt(QDate(2024, 3, 5), QTime(14, 7, 9));
    const DateTime dt = DateTime::fromQDateTime(qdt);
    EXPECT_EQ(dt, DateTime::fromDateTime(2024, 3, 5, 14, 7, 9));
    // QDateTime compares milliseconds, so the fraction, which has no exact binary form for
    // 14:07:09, must come back as a whole second.
    EXPECT_EQ(dt.toQDateTime(), qdt);
}

TEST_F(SaoPauloTime, MidnightThatTheClockSkippedStaysOnItsDay)
{
    const QDateTime qdt = DateTime::fromDate(2018, 11, 4).toQDateTime();
    EXPECT_EQ(qdt.toString(QStringLiteral("dd/MM/yyyy HH:mm")), QStringLiteral("04/11/2018 01:00"));

    // A time that does exist must not be moved by the handling of the skipped hour.
    const QDateTime ordinary = DateTime::fromDateTime(2018, 11, 5, 9, 30, 0).toQDateTime();
    EXPECT_EQ(ordinary, QDateTime(QDate(2018, 11, 5), QTime(9, 30)));
}

} // namespace
