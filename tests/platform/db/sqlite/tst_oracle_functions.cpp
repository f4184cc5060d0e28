// The Oracle built-ins the translator's SQL calls (ORA_*), each given what
// Oracle would be given and expected to answer what Oracle answers.

#include "platform/sql/translator.h"
#include "sqlitetest.h"

#include <gmock/gmock.h>

namespace sqlitetest {
namespace {

using ::testing::HasSubstr;

// Runs the SQL functions on the fixture's connection and compares their answers with fixed values.
// A table row pairs a call with its expected answer; check() makes the call a one-value SELECT and
// storedValue() reads it. Those rows name the ORA_ functions directly, while the error cases enter
// as Oracle text through query(), so translation and error wording are covered too. Dates travel
// as plain day counts whose fraction is the time of day.
struct Case {
    const char *call;
    Variant expected;
};

// A mismatch is recorded without ending the loop, so one run can show several wrong rows, each
// traced by its call.
void check(SqliteConnection &db, std::initializer_list<Case> cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call);
        const QByteArray sql = QByteArray("SELECT ") + c.call;
        EXPECT_EQ(storedValue(db, sql.constData()), c.expected);
    }
}

// 05/03/2024 as a day count, with 10:30 and 21:36 as fractions.
constexpr double kMarch5 = 45356;

// Without FM the width is fixed: one place per model character plus one for the sign, so under
// '09' 1 becomes ' 01', and 100, which needs three digits, fills the same three places with #. S
// and MI bring their own sign place, which is why 5 under '999MI' ends in a blank.
TEST_F(SqliteTest, ToCharWithANumberModel)
{
    // 2.675 is held as a double slightly below that value, so 2.68 comes out only if the rounding
    // works on the decimal digits.
    check(*db, {
                   {"ORA_TO_CHAR(1, '09')", " 01"},
                   {"ORA_TO_CHAR(-1, '09')", "-01"},
                   {"ORA_TO_CHAR(100, '09')", "###"},
                   {"ORA_TO_CHAR(1234.567, '9G999D99')", " 1,234.57"},
                   {"ORA_TO_CHAR(1234.567, '9,999.99')", " 1,234.57"},
                   {"ORA_TO_CHAR(12, '9,999')", "    12"},
                   {"ORA_TO_CHAR(0.5, '999.99')", "    .50"},
                   {"ORA_TO_CHAR(0, '999')", "   0"},
                   {"ORA_TO_CHAR(-5, '999')", "  -5"},
                   {"ORA_TO_CHAR(2.675, '9.99')", " 2.68"},
                   {"ORA_TO_CHAR(1.5, 'FM990.999')", "1.5"},
                   {"ORA_TO_CHAR(12, 'FM0000')", "0012"},
                   {"ORA_TO_CHAR(-1234, 'FM9G999')", "-1,234"},
                   {"ORA_TO_CHAR(5, 'S999')", "  +5"},
                   {"ORA_TO_CHAR(-5, '999MI')", "  5-"},
                   {"ORA_TO_CHAR(5, '999MI')", "  5 "},
                   {"ORA_TO_CHAR(NULL, '09')", Null()},
                   {"ORA_TO_CHAR(5, NULL)", Null()},
               });
}

// 0.1 + 0.2 is 0.30000000000000004 as a double; '.3' needs the binary noise rounded away before
// the text is made.
TEST_F(SqliteTest, ToCharWithoutAModelGivesTheShortestText)
{
    check(*db, {
                   {"ORA_TO_CHAR(12)", "12"},
                   {"ORA_TO_CHAR(0.5)", ".5"},
                   {"ORA_TO_CHAR(-0.5)", "-.5"},
                   {"ORA_TO_CHAR(0.1 + 0.2)", ".3"},
                   {"ORA_TO_CHAR(1234567.25)", "1234567.25"},
                   {"ORA_TO_CHAR('abc')", "abc"},
                   {"ORA_TO_CHAR(NULL)", Null()},
               });
}

// Day 0 is 30/12/1899. SQLite has no date type, so in ORA_TO_CHAR(45356.4375, 'DD/MM/YYYY') only
// the model tells that the number is a date.
TEST_F(SqliteTest, DatesToTextAndBack)
{
    // 'Month' is padded to nine characters, the length of 'fevereiro'; FM removes that padding and
    // the day's leading zero. The 5th of February lies 29 days before the 5th of March because
    // 2024 is a leap year.
    check(*db, {
                   {"ORA_TO_CHAR_DATE(45356.4375, 'DD/MM/YYYY HH24:MI:SS')", "05/03/2024 10:30:00"},
                   {"ORA_TO_CHAR(45356.4375, 'DD/MM/YYYY')", "05/03/2024"},
                   {"ORA_TO_CHAR_DATE(45356)", "05/03/2024"},
                   {"ORA_TO_CHAR_DATE(45356, 'DD MON YYYY')", "05 MAR 2024"},
                   {"ORA_TO_CHAR_DATE(45356, 'Month')", "Março    "},
                   {"ORA_TO_CHAR_DATE(45356, 'FMDD \"de\" month')", "5 de março"},
                   {"ORA_TO_CHAR_DATE(45356.9, 'HH:MI AM')", "09:36 PM"},
                   {"ORA_TO_CHAR_DATE(45356, 'DY D')", "TER 3"},
                   {"ORA_TO_DATE('05/03/2024')", kMarch5},
                   {"ORA_TO_DATE('5/3/2024', 'DD/MM/YYYY')", kMarch5},
                   {"ORA_TO_DATE('05032024', 'DD/MM/YYYY')", kMarch5},
                   {"ORA_TO_DATE('05/03/2024 10:30:00', 'DD/MM/YYYY HH24:MI:SS')", kMarch5 + 0.4375},
                   {"ORA_TO_DATE('05-MAR-24', 'DD-MON-RR')", kMarch5},
                   {"ORA_TO_DATE('5 de fevereiro de 2024', 'DD \"de\" MONTH \"de\" YYYY')", kMarch5 - 29},
                   {"ORA_TO_DATE('')", Null()},
                   {"ORA_TO_DATE(NULL, 'DD/MM/YYYY')", Null()},
               });
}

// The 1st of the month is 4 days back and the 1st of January 64 (31 + 29 + 4). ORA_TRUNC_NUM cuts
// towards zero, while ORA_ROUND takes halves away from zero, so -2.5 gives -3.
TEST_F(SqliteTest, TruncAndRound)
{
    // 1.15 * 100 is 114.99999999999999 as a double, so cutting after a plain multiplication would
    // give 1.14. ORA_MOD keeps the dividend's sign and returns the dividend when the divisor is 0.
    check(*db, {
                   {"ORA_TRUNC_DATE(45356.75)", kMarch5},
                   {"ORA_TRUNC_DATE(45356.75, 'MM')", kMarch5 - 4},
                   {"ORA_TRUNC_DATE(45356.75, 'YYYY')", kMarch5 - 64},
                   {"ORA_TRUNC_DATE(45356.75, 'HH24')", kMarch5 + 0.75},
                   {"ORA_TRUNC_DATE(NULL)", Null()},
                   {"ORA_TRUNC_NUM(12.7)", 12},
                   {"ORA_TRUNC_NUM(-12.7)", -12},
                   {"ORA_TRUNC_NUM(1.15, 2)", 1.15},
                   {"ORA_TRUNC_NUM(1234, -2)", 1200},
                   {"ORA_ROUND(2.675, 2)", 2.68},
                   {"ORA_ROUND(-2.5)", -3},
                   {"ORA_ROUND(1250, -2)", 1300},
                   {"ORA_ROUND(50, -2)", 100},
                   {"ORA_MOD(11, 4)", 3},
                   {"ORA_MOD(-11, 4)", -3},
                   {"ORA_MOD(5, 0)", 5},
                   {"ORA_MOD(5.5, 2)", 1.5},
                   {"ORA_TO_NUMBER('12.5')", 12.5},
                   {"ORA_TO_NUMBER('12,5')", 12.5},
                   {"ORA_TO_NUMBER('1,234.5', '9G999D9')", 1234.5},
               });
}

// A result without characters is expected as Null, whether it comes from a start past the end, a
// length of 0 or trimmed blanks. Positions count characters, not bytes.
TEST_F(SqliteTest, TextFunctions)
{
    // 'OR' stands at 2, 5 and 14 in 'CORPORATE FLOOR'. From 3 the second match is 14; from -3 the
    // search runs backwards and meets 5, then 2. The results of exactly 4000 characters sit on the
    // limit that the error cases exceed.
    check(*db, {
                   {"ORA_SUBSTR('ABCDEF', 0, 2)", "AB"},
                   {"ORA_SUBSTR('ABCDEF', 3)", "CDEF"},
                   {"ORA_SUBSTR('ABCDEF', -2)", "EF"},
                   {"ORA_SUBSTR('ABCDEF', 2.9, 2)", "BC"},
                   {"ORA_SUBSTR('ação', 2, 2)", "çã"},
                   {"ORA_SUBSTR('ABCDEF', -10)", Null()},
                   {"ORA_SUBSTR('ABCDEF', 7)", Null()},
                   {"ORA_SUBSTR('ABCDEF', 2, 0)", Null()},
                   {"ORA_SUBSTR(NULL, 1)", Null()},
                   {"ORA_UPPER('ação')", "AÇÃO"},
                   {"ORA_LOWER('ÇÃO')", "ção"},
                   {"ORA_UPPER('')", Null()},
                   {"ORA_INSTR('CORPORATE FLOOR', 'OR', 3, 2)", 14},
                   {"ORA_INSTR('CORPORATE FLOOR', 'OR', -3, 2)", 2},
                   {"ORA_INSTR('ABC', 'X')", 0},
                   {"ORA_INSTR('ABC', 'B', 0)", 0},
                   {"ORA_INSTR(NULL, 'B')", Null()},
                   {"ORA_LPAD('7', 3, '0')", "007"},
                   {"ORA_LPAD('ab', 4)", "  ab"},
                   {"ORA_LPAD('abcdef', 3)", "abc"},
                   {"ORA_RPAD('ab', 5, 'xy')", "abxyx"},
                   {"ORA_LPAD('ab', 0)", Null()},
                   {"LENGTH(ORA_RPAD('a', 4000, 'b'))", 4000},
                   {"LENGTH(ORA_CONCAT(ORA_RPAD('a', 3999, 'b'), 'c'))", 4000},
                   {"ORA_CONCAT('a', NULL, 'b')", "ab"},
                   {"ORA_CONCAT('x', 1.5)", "x1.5"},
                   {"ORA_CONCAT('', NULL)", Null()},
                   {"ORA_REPLACE('a-b-c', '-', '/')", "a/b/c"},
                   {"ORA_REPLACE('a-b', '-')", "ab"},
                   {"ORA_REPLACE('abc', NULL, 'x')", "abc"},
                   {"ORA_REPLACE(NULL, 'a')", Null()},
                   {"ORA_TRIM('  x  ')", "x"},
                   {"ORA_TRIM('00120', '0')", "12"},
                   {"ORA_LTRIM('xyzab', 'xy')", "zab"},
                   {"ORA_RTRIM('ab  ')", "ab"},
                   {"ORA_TRIM('   ')", Null()},
               });
}

// With 2 first, '10' is compared as a number and wins; with '2' first both are texts, and '2'
// sorts after '10'.
TEST_F(SqliteTest, GreatestAndLeastCompareAsTheirFirstArgument)
{
    check(*db, {
                   {"ORA_GREATEST(1, 3, 2)", 3},
                   {"ORA_GREATEST(2, '10')", 10},
                   {"ORA_GREATEST('2', '10')", "2"},
                   {"ORA_LEAST('b', 'a', 'c')", "a"},
                   {"ORA_GREATEST(1, NULL)", Null()},
               });
}

TEST_F(SqliteTest, SessionFunctions)
{
    check(*db, {{"ORA_USER()", "TESTE"}});
    const double now = DateTime::now().days();
    const double sysdate = storedValue(*db, "SELECT ORA_SYSDATE()").toDouble();
    // The tolerance is two seconds in days: it covers the query's run time and the fraction of a
    // second that ORA_SYSDATE drops.
    EXPECT_NEAR(sysdate, now, 2.0 / 86400);
    // Oracle's dates carry whole seconds.
    EXPECT_EQ(DateTime(sysdate), DateTime::fromQDateTime(DateTime(sysdate).toQDateTime()));
}

TEST_F(SqliteTest, WrongValuesAreOraclesErrors)
{
    struct ErrorCase {
        const char *sql;
        Category category;
        const char *text;
    };
    // The texts are fragments, looked for inside the message. Length errors must name the function
    // as the caller wrote it, RPAD or ||, not its ORA_ name. In the REPLACE case 2000 letters
    // become three each, 6000 in all.
    const ErrorCase cases[] = {
        {"SELECT TO_NUMBER('abc') N FROM DUAL", Category::Parameter, "ORA-01722"},
        {"SELECT TO_DATE('30/02/2024', 'DD/MM/YYYY') D FROM DUAL", Category::Parameter, "ORA-01858"},
        {"SELECT INSTR('abc', 'b', 1, 0) N FROM DUAL", Category::Parameter, "ORA-01428"},
        {"SELECT TO_CHAR(SYSDATE, 'DD/XX/YYYY') T FROM DUAL", Category::Parameter, "XX"},
        // A text value holds 4,000 characters: longer results are refused
        // before they are built (this one would be half a gigabyte).
        {"SELECT 1 N FROM DUAL WHERE RPAD('x', 500000000, 'y') IS NOT NULL", Category::ValueTooLarge,
         "O resultado de RPAD passaria de 4.000 caracteres, o limite de um texto no banco de dados."},
        {"SELECT LPAD('x', 4001) T FROM DUAL", Category::ValueTooLarge, "O resultado de LPAD passaria de 4.000"},
        {"SELECT RPAD('a', 4000, 'b') || 'c' T FROM DUAL", Category::ValueTooLarge, "O resultado de || passaria"},
        {"SELECT REPLACE(RPAD('a', 2000, 'a'), 'a', 'bbb') T FROM DUAL", Category::ValueTooLarge,
         "O resultado de REPLACE passaria"},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.sql);
        const DatabaseError e = errorOf([&] { query(*db, c.sql); });
        EXPECT_EQ(e.category(), c.category);
        EXPECT_THAT(e.message().toStdString(), HasSubstr(c.text));
        EXPECT_EQ(e.statement(), QLatin1String(c.sql));
    }
}

TEST_F(SqliteTest, EveryFunctionTheTranslatorWritesIsThere)
{
    for (const QString &name : sql::sqliteRequiredFunctions()) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray sql = "SELECT COUNT(*) FROM pragma_function_list WHERE upper(name) = '" + name.toUtf8() + "'";
        EXPECT_EQ(storedValue(*db, sql.constData()), Variant(1));
    }
}

} // namespace
} // namespace sqlitetest
