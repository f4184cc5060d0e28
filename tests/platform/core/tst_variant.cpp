/*
 * Checks how a value that may hold nothing, a number, text, a boolean, a date or bytes converts
 * and compares. Null converts quietly to the empty value of the target type, whereas unreadable
 * text makes the conversions throw ConversionError; tryDouble reports both cases as nullopt
 * instead. Dates and numbers meet through the day number, and dates keep the to-the-second
 * equality of DateTime.
 */
#include "platform/core/variant.h"

#include "platform/core/errors.h"
#include "printers.h"
#include "sao_paulo_time.h"

#include <gtest/gtest.h>

using platform::ConversionError;
using platform::DateTime;
using platform::Null;
using platform::Variant;

namespace {

// Numbers typed here use a decimal comma; a point is a decimal point only
// when no comma is present.
TEST(Variant, TextToNumberAsPeopleTypeIt)
{
    struct Case {
        const char *text;
        double expected;
    };
    // With a comma present the points are mere grouping: 1.234,56 is 1234.56, while 1.5 alone is
    // one and a half.
    const Case cases[] = {
        {"1.234,56", 1234.56},
        {"1,5", 1.5},
        {",5", 0.5},
        {"1.5", 1.5},
        {" 42 ", 42},
        {"-1.000,25", -1000.25},
        {"1.234.567,8", 1234567.8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Variant(c.text).toDouble(), c.expected);
        EXPECT_EQ(Variant(c.text).tryDouble(), std::optional<double>(c.expected));
    }
}

TEST(Variant, TextThatIsNoNumberIsRefused)
{
    // Two points without a comma are refused, not taken as grouping. The words nan and inf are
    // listed because common number parsers accept them.
    for (const char *text : {"abc", "", "   ", "1.234.567", "R$ 10,00", "nan", "inf", "1,2,3"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Variant(text).tryDouble(), std::nullopt);
        EXPECT_THROW(Variant(text).toDouble(), ConversionError);
    }
}

TEST(Variant, ConversionErrorNamesTheValueInPortuguese)
{
    try {
        Variant("abc").toDouble();
        // FAIL leaves the test at once and is reached only if the conversion did not throw. The
        // try block is needed to look at the message.
        FAIL() << "no ConversionError";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não é possível converter \"abc\" para número."));
    }
}

TEST(Variant, NullConvertsToEmptyValues)
{
    const Variant null;
    EXPECT_EQ(null.type(), Variant::Type::Null);
    EXPECT_EQ(null.toDouble(), 0.0);
    EXPECT_EQ(null.toInt64(), 0);
    EXPECT_EQ(null.toBool(), false);
    // Qt treats a null and an empty QString as equal, so this accepts either.
    EXPECT_EQ(null.toString(), QString());
    EXPECT_EQ(null.toDateTime(), DateTime());
    EXPECT_EQ(null.toBlob(), QByteArray());
    EXPECT_EQ(null.tryDouble(), std::nullopt);
}

TEST(Variant, ToIntRoundsHalfAwayFromZero)
{
    EXPECT_EQ(Variant(2.5).toInt64(), 3);
    EXPECT_EQ(Variant(-2.5).toInt64(), -3);
    EXPECT_EQ(Variant(2.4999).toInt64(), 2);
    EXPECT_EQ(Variant("7,5").toInt(), 8);
    // This is 2^53 + 1, which a double cannot hold; going through one would return a neighbouring
    // number.
    EXPECT_EQ(Variant(std::int64_t(9007199254740993)).toInt64(), 9007199254740993); // no trip through double
    // Beyond the range of a 64-bit integer, about 9.2e18, the conversion must throw instead of
    // overflowing.
    EXPECT_THROW(Variant(1e30).toInt64(), ConversionError);
}

TEST(Variant, TextToBoolean)
{
    struct Case {
        const char *text;
        bool expected;
    };
    // Case and outer blanks do not matter. Empty text counts as false here, although it is refused
    // as a number or a date.
    const Case cases[] = {{"S", true}, {"s", true}, {"TRUE", true}, {"1", true}, {"Y", true},
                          {"N", false}, {"false", false}, {"0", false}, {"", false}, {" n ", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Variant(c.text).toBool(), c.expected);
    }
    EXPECT_THROW(Variant("talvez").toBool(), ConversionError);
    EXPECT_EQ(Variant(0.0).toBool(), false);
    EXPECT_EQ(Variant(-3).toBool(), true);
}

// Null is a value of its own: it equals only Null, never 0 or "".
TEST(Variant, Equality)
{
    EXPECT_EQ(Variant(), Variant(Null{}));
    EXPECT_NE(Variant(), Variant(0));
    EXPECT_NE(Variant(), Variant(""));
    EXPECT_NE(Variant(0), Variant(""));
    // Integers and doubles compare by value, but text and booleans never equal a number, even when
    // they would convert to it.
    EXPECT_EQ(Variant(1), Variant(1.0));
    EXPECT_NE(Variant(1), Variant(1.5));
    EXPECT_NE(Variant(1), Variant("1"));
    EXPECT_NE(Variant(true), Variant(1));
    EXPECT_EQ(Variant("abc"), Variant(QStringLiteral("abc")));
    EXPECT_NE(Variant("abc"), Variant("ABC"));
    // 1e-7 of a day is under a hundredth of a second, so both dates are the same second.
    EXPECT_EQ(Variant(DateTime::fromDate(2024, 3, 5)), Variant(DateTime(45356.0 + 1e-7)));
    EXPECT_EQ(Variant::blob("\x01\x02"), Variant::blob("\x01\x02"));
    EXPECT_NE(Variant::blob("abc"), Variant("abc"));
}

TEST(Variant, DatesAsText)
{
    EXPECT_EQ(Variant(DateTime::fromDate(2024, 3, 5)).toString(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(Variant(DateTime::fromDateTime(2024, 3, 5, 14, 7, 9)).toString(), QStringLiteral("05/03/2024 14:07:09"));
    EXPECT_EQ(Variant(DateTime(45357.0 - 1e-9)).toString(), QStringLiteral("06/03/2024"));
}

TEST(Variant, TextToDate)
{
    struct Case {
        const char *text;
        DateTime expected;
    };
    // Both the day-first and the ISO order are read. Unlike parseDate, this conversion accepts a
    // time after the date, and missing seconds count as 0.
    const Case cases[] = {
        {"05/03/2024", DateTime::fromDate(2024, 3, 5)},
        {"5/3/2024", DateTime::fromDate(2024, 3, 5)},
        {"5/3/24", DateTime::fromDate(2024, 3, 5)},
        {" 05/03/2024 14:07:09 ", DateTime::fromDateTime(2024, 3, 5, 14, 7, 9)},
        {"05/03/2024 14:07", DateTime::fromDateTime(2024, 3, 5, 14, 7, 0)},
        {"2024-03-05", DateTime::fromDate(2024, 3, 5)},
        {"2024-03-05 14:07:09", DateTime::fromDateTime(2024, 3, 5, 14, 7, 9)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Variant(c.text).toDateTime(), c.expected);
    }
    // A valid date does not rescue a bad remainder: hour 25 or a stray word refuses the whole
    // text.
    for (const char *text : {"31/02/2024", "05/03/2024 25:00", "05/03/2024 amanhã", "2024-13-01", "ontem", ""}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Variant(text).toDateTime(), ConversionError);
    }
}

TEST(Variant, NumbersAndDatesConvertThroughTheDayNumber)
{
    EXPECT_EQ(Variant(45356.5).toDateTime(), DateTime::fromDateTime(2024, 3, 5, 12, 0, 0));
    EXPECT_EQ(Variant(DateTime::fromDate(2024, 3, 5)).toDouble(), 45356.0);
}

TEST(Variant, DebugStringShowsTypeAndValue)
{
    EXPECT_EQ(Variant().debugString(), QStringLiteral("Null"));
    // The quotes keep text apart from numbers in failure messages, which print this string.
    EXPECT_EQ(Variant("abc").debugString(), QStringLiteral("\"abc\""));
    EXPECT_EQ(Variant(42).debugString(), QStringLiteral("42"));
    EXPECT_EQ(Variant(DateTime::fromDate(2024, 3, 5)).debugString(), QStringLiteral("date(2024-03-05)"));
    EXPECT_EQ(Variant::blob("abc").debugString(), QStringLiteral("blob(3 bytes)"));
}

// Regression: on a day whose midnight the clock skipped, a date showed as
// empty text and typed text gained an hour.
TEST_F(SaoPauloTime, DatesOnSkippedMidnightKeepTheirText)
{
    const DateTime day = DateTime::fromDate(2018, 11, 4);
    EXPECT_EQ(Variant(day).toString(), QStringLiteral("04/11/2018"));
    EXPECT_EQ(Variant("04/11/2018").toDateTime(), day);
    // ISO text shows a time only when there is one, so a gained hour would appear here as
    // 01:00:00.
    EXPECT_EQ(Variant("04/11/2018").toDateTime().toIsoString(), QStringLiteral("2018-11-04"));
}

} // namespace
