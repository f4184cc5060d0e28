/*
 * Checks the text that masks make of numbers and dates, and the reading of typed dates. One table
 * of number masks serves two tests: one under the usual settings and one with the process's
 * locales changed, where the results must be identical. The separators and the short date format
 * live in settings shared by the whole process, so a test that changes them runs in a fixture that
 * restores them. The same settings drive parseDate, which has to read what the short format
 * writes.
 */
#include "platform/core/format.h"

#include "printers.h"

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <clocale>
#include <cstdlib>

using platform::DateTime;
using platform::formatDateTime;
using platform::formatFloat;
using platform::formatSettings;
using platform::parseDate;

namespace {

// One row of the number table; mask and expected text are UTF-8. Rounding must follow the decimal
// digits, not the stored binary value: 2.675 is held slightly below 2.675, yet has to give 2,68.
// The section is chosen after rounding: -0.001 under two decimals becomes zero, so it takes the
// third section, or the first one without a minus sign when there is no third. An empty second
// section falls back to the first with a minus sign, so -2 gives -2,00.
struct FloatCase {
    const char *mask;
    double value;
    const char *expected;
};

// The masks the screens use, and what each part of a mask does.
const FloatCase kFloatCases[] = {
    // balance figures and the movement list
    {"###,###,###,##0.00", 123456789012.34, "123.456.789.012,34"},
    {"###,###,##0.00", 1234567.891, "1.234.567,89"},
    {"###,###,##0.00", -1234.5, "-1.234,50"},
    {"###,###,##0.00", 0, "0,00"},
    {"###,###,##0.00", 0.5, "0,50"},
    {"###,###,##0.00", 999.995, "1.000,00"},
    {",0.0000", 1234.5, "1.234,5000"},
    {",0.0000", 5.12345, "5,1235"},
    {",0.00", 1000000, "1.000.000,00"},
    {"0.00", 1234.5, "1234,50"},
    {"0", 1234.5, "1235"},
    {"Total:,0", 1234, "Total:1.234"},
    // half away from zero, on the decimal digits the user typed
    {"0.00", 2.675, "2,68"},
    {"0.00", 1.005, "1,01"},
    {"0.00", -2.675, "-2,68"},
    {"0", 2.5, "3"},
    {"0", -2.5, "-3"},
    {"0", 0.49, "0"},
    {"0.0000000", 1.5e-7, "0,0000002"},
    // '#' shows only significant digits, '0' always
    {"#,##0", 5, "5"},
    {"#,##0", 1234567, "1.234.567"},
    {"#,##0", 123, "123"},
    {"000000", 42, "000042"},
    {"#", 0, ""},
    {"#.00", 0.5, ",50"},
    {"#.00", -0.5, "-,50"},
    {".00", 12.5, "12,50"},
    {"0.##", 1, "1"},
    {"0.##", 1.5, "1,5"},
    {"0.0#", 1.5, "1,5"},
    {"0.0#", 1.257, "1,26"},
    {"#,##0", 1e15, "1.000.000.000.000.000"},
    // digits beyond the placeholders go at the first one
    {"00-00", 123456, "1234-56"},
    // literal text
    {"\"R$ \"#,##0.00", 1234.5, "R$ 1.234,50"},
    {"\"R$ \"#,##0.00", -1234.5, "R$ -1.234,50"},
    {"0.00' kg'", 3, "3,00 kg"},
    {"'#'0", 7, "#7"},
    {"\"a;b\"0", 5, "a;b5"},
    {"0 %", 15, "15 %"},
    // sections
    {"0.00;(0.00)", -3.5, "(3,50)"},
    {"0.00;(0.00)", 3.5, "3,50"},
    {"0.00;(0.00);\"zero\"", 0, "zero"},
    {"0.00;(0.00);\"zero\"", -0.001, "zero"},
    {"0.00;;\"zero\"", -2, "-2,00"},
    {"0.00;(0.00)", -0.001, "0,00"},
    {"###,###,##0.00", -0.004, "0,00"},
    {"0.0;(0.000)", -0.0001, "0,0"},
    // no mask
    {"", 1234.5, "1234,5"},
    {"", 0.1, "0,1"},
    {"", -0.0, "0"},
    {"", 100, "100"},
};

// The expected texts have a decimal comma and grouping points, so this relies on the settings
// being at their defaults when it runs.
TEST(FormatFloat, Masks)
{
    for (const FloatCase &c : kFloatCases) {
        // All rows share one assertion, so the trace is what tells which mask and value failed.
        SCOPED_TRACE(testing::Message() << '"' << c.mask << "\" " << c.value);
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected));
    }
}

// Tests that change the module-wide settings put them back.
class FormatSettingsChanged : public testing::Test {
protected:
    // GoogleTest calls TearDown even after a failed assertion, so changed separators do not leak
    // into later tests.
    void TearDown() override { formatSettings() = m_saved; }

private:
    // Copied while the fixture is constructed, which happens afresh for each test and before its
    // body changes anything.
    platform::FormatSettings m_saved = formatSettings();
};

TEST_F(FormatSettingsChanged, SeparatorsComeFromTheSettings)
{
    formatSettings().decimalSeparator = QLatin1Char('.');
    formatSettings().thousandSeparator = QLatin1Char(',');
    // In a mask the comma and the point are fixed signs for grouping and decimals; the settings
    // choose only the characters printed for them.
    EXPECT_EQ(formatFloat(QStringLiteral("###,###,##0.00"), 1234567.5), QStringLiteral("1,234,567.50"));
    EXPECT_EQ(formatFloat(QString(), 1.5), QStringLiteral("1.5"));

    formatSettings().dateSeparator = QLatin1Char('-');
    formatSettings().timeSeparator = QLatin1Char('h');
    // An unquoted slash or colon in the mask stands for the configured separator, giving
    // 05-03-2024 and 14h07, while the quoted slash is printed unchanged.
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn '/'"), DateTime::fromDateTime(2024, 3, 5, 14, 7, 0)),
              QStringLiteral("05-03-2024 14h07 /"));
}

// The process's locales (Qt's default and the C library's, which a host's
// QApplication sets from LANG) must not change the text.
class MachineLocaleChanged : public testing::Test {
protected:
    void SetUp() override
    {
        // United States English has the opposite separators and other names for days and months,
        // so any use of Qt's default locale would show in the text.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // An installed locale is used directly; only when setlocale returns null is a private copy
        // built. If that fails too, the test is skipped, and TearDown still runs.
        if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") && !buildLocale())
            GTEST_SKIP() << "cannot build the pt_BR.UTF-8 C locale";
    }
    void TearDown() override
    {
        QLocale::setDefault(m_savedLocale);
        std::setlocale(LC_NUMERIC, "C");
        // The directory named by LOCPATH is deleted with the fixture, so the variable must not
        // outlive it.
        unsetenv("LOCPATH");
    }

private:
    // Compiles the locale into the temporary directory and switches to it. Returns true only when
    // the locale is in effect; a missing or failing localedef gives a nonzero result and so false.
    bool buildLocale()
    {
        if (!m_dir.isValid())
            return false;
        // The C library looks for a directory with the locale's own name under LOCPATH, so the two
        // names must match.
        const QString target = m_dir.filePath(QStringLiteral("pt_BR.UTF-8"));
        if (QProcess::execute(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("pt_BR"),
                                                             QStringLiteral("-f"), QStringLiteral("UTF-8"), target}) != 0)
            return false;
        // Has to be set before the setlocale call below, which reads it to find the new locale.
        setenv("LOCPATH", m_dir.path().toLocal8Bit().constData(), 1);
        return std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") != nullptr;
    }

    // A default-constructed QLocale is the current default, captured here before SetUp replaces
    // it.
    QLocale m_savedLocale;
    // Removes the compiled locale from disk when the fixture is destroyed, after TearDown.
    QTemporaryDir m_dir;
};

TEST_F(MachineLocaleChanged, TextStaysTheSame)
{
    for (const FloatCase &c : kFloatCases) {
        SCOPED_TRACE(testing::Message() << '"' << c.mask << "\" " << c.value);
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected));
    }
    // Names taken from Qt's default locale would come out here as Tuesday and March.
    EXPECT_EQ(formatDateTime(QStringLiteral("dddd, d 'de' mmmm"), DateTime::fromDate(2024, 3, 5)),
              QStringLiteral("terça-feira, 5 de março"));
}

TEST(FormatDateTime, Masks)
{
    const DateTime tuesday = DateTime::fromDateTime(2024, 3, 5, 14, 7, 9);
    // Every part but the year has a single digit, which tells masks such as h:n:s from the padded
    // hh:nn:ss.
    const DateTime early = DateTime::fromDateTime(2009, 1, 2, 9, 5, 3);
    const DateTime midnight = DateTime::fromDate(2024, 3, 5);
    struct Case {
        const char *mask;
        DateTime value;
        const char *expected;
    };
    // The meaning of mm depends on what precedes it: in "hh:mm dd/mm" the first is the minutes,
    // 07, and the second the month, 03. A quote that is never closed runs to the end of the mask.
    const Case cases[] = {
        {"dd/mm/yyyy", tuesday, "05/03/2024"},
        {"d/m/yy", tuesday, "5/3/24"},
        {"d/m/y", early, "2/1/09"},
        {"DD/MM/YYYY", tuesday, "05/03/2024"},
        // the blank outside the quotes is printed too
        {"\"Câmbio de \" dd/mm/yyyy", tuesday, "Câmbio de  05/03/2024"},
        {"'Câmbio de' dd/mm/yyyy", tuesday, "Câmbio de 05/03/2024"},
        {"hh:nn:ss", tuesday, "14:07:09"},
        {"h:n:s", early, "9:5:3"},
        {"hh:nn", midnight, "00:00"},
        // 'm' right after an hour is minutes, elsewhere the month
        {"hh:mm", tuesday, "14:07"},
        {"dd/mm/yyyy hh:mm", tuesday, "05/03/2024 14:07"},
        {"hh:mm dd/mm", tuesday, "14:07 05/03"},
        {"mm/yyyy", tuesday, "03/2024"},
        // Portuguese names
        {"ddd", tuesday, "ter"},
        {"dddd", tuesday, "terça-feira"},
        {"dddd", DateTime::fromDate(2024, 3, 2), "sábado"},
        {"ddd", DateTime::fromDate(2024, 3, 3), "dom"},
        {"mmm", tuesday, "mar"},
        {"mmmm", tuesday, "março"},
        {"d 'de' mmmm 'de' yyyy", DateTime::fromDate(2023, 12, 25), "25 de dezembro de 2023"},
        {"mmm/yy", DateTime::fromDate(2023, 2, 1), "fev/23"},
        // unknown letters and other characters are printed as they are
        {"yyyy-mm-dd", tuesday, "2024-03-05"},
        {"dd.mm.yyyy", tuesday, "05.03.2024"},
        {"\"unclosed", tuesday, "unclosed"},
        {"x", tuesday, "x"},
        // just below midnight is the next day, not 23:59:59
        {"dd/mm/yyyy hh:nn:ss", DateTime(45357.0 - 1e-9), "06/03/2024 00:00:00"},
        // no mask: short date, and the time when there is one
        {"", tuesday, "05/03/2024 14:07:09"},
        {"", midnight, "05/03/2024"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected));
    }
}

// parseDate's answer as text: the ISO date, or "-" for no date.
QString parsed(const char *text)
{
    const std::optional<DateTime> d = parseDate(QString::fromUtf8(text));
    // No ISO date is a lone hyphen, so refused text cannot be mistaken for a date.
    return d ? d->toIsoString() : QStringLiteral("-");
}

TEST(ParseDate, TypedDates)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    // Two-digit years do not all get the same century: 24 is 2024 but 99 is 1999. Day and month
    // take at most two digits and the year at most four, so 005 and 20245 are refused rather than
    // cut. Anything left after the date, even a valid time, also makes it no date.
    const Case cases[] = {
        {"05/03/2024", "2024-03-05"},
        {"5/3/2024", "2024-03-05"},
        {" 05/03/2024 ", "2024-03-05"},
        {"5/3/24", "2024-03-05"},
        {"31/12/99", "1999-12-31"},
        {"29/02/2024", "2024-02-29"},
        {"01/01/0001", "0001-01-01"},
        // no date
        {"29/02/2023", "-"},
        {"31/04/2024", "-"},
        {"05/13/2024", "-"},
        {"00/03/2024", "-"},
        {"05/03/0000", "-"},
        {"", "-"},
        {"  /  /    ", "-"},
        {"05/03", "-"},
        {"05/03/2024/1", "-"},
        {"05-03-2024", "-"},
        {"+5/3/2024", "-"},
        {"5a/3/2024", "-"},
        {"05/03/20245", "-"},
        {"005/03/2024", "-"},
        {"05/03/2024 10:00", "-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parsed(c.text), QString::fromUtf8(c.expected));
    }
}

TEST(ParseDate, ReadsBackWhatTheShortFormatWrites)
{
    for (const DateTime d : {DateTime::fromDate(2024, 3, 5), DateTime::fromDate(1999, 12, 31),
                             DateTime::fromDate(2000, 2, 29), DateTime::fromDate(2037, 1, 1)}) {
        // The mask is read from the settings, so the test follows the short format if its default
        // changes.
        const QString text = formatDateTime(formatSettings().shortDateFormat, d);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(parseDate(text), std::optional<DateTime>(d));
    }
}

TEST_F(FormatSettingsChanged, ParseDateFollowsTheShortFormat)
{
    // The short format gives the order of day, month and year, and the separator comes from its
    // own setting. With both changed, 24-3-5 starts with the year, and text with slashes is
    // refused.
    formatSettings().shortDateFormat = QStringLiteral("yyyy-mm-dd");
    formatSettings().dateSeparator = QLatin1Char('-');
    EXPECT_EQ(parsed("2024-03-05"), QStringLiteral("2024-03-05"));
    EXPECT_EQ(parsed("24-3-5"), QStringLiteral("2024-03-05"));
    EXPECT_EQ(parsed("05/03/2024"), QStringLiteral("-"));

    formatSettings().shortDateFormat = QStringLiteral("mm/dd/yyyy");
    formatSettings().dateSeparator = QLatin1Char('/');
    // With the month first this is 5 March; the default order would read the same text as 3 May.
    EXPECT_EQ(parsed("03/05/2024"), QStringLiteral("2024-03-05"));
}

} // namespace
