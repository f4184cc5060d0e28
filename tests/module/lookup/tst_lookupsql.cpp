// The SQL the lookup dialogs write around a caller's SELECT: the search
// condition from what was typed, and the marker lines that keep one search
// and one ordering at a time.

#include "module/lookup/lookupsql.h"
#include "tests/platform/core/printers.h"

#include <gtest/gtest.h>

using namespace orbek;

using namespace lookup;

namespace {

// One row of the table below: a comparison, the text as typed, and the SQL expected after the
// column name, such as LIKE '12%'.
struct PredicadoCase {
    const char *operador;
    const char *valor;
    const char *expected;
    // GoogleTest finds this by argument lookup and names a failing case by its comparison and
    // value instead of dumping the bytes of three pointers.
    friend void PrintTo(const PredicadoCase &c, std::ostream *os) { *os << c.operador << " \"" << c.valor << '"'; }
};

class Predicado : public ::testing::TestWithParam<PredicadoCase> {};

// The expected text has no column in it: predicado gives the operator and the quoted literal, and
// searchLine puts WHERE and the column in front.
TEST_P(Predicado, QuotesTheValueAsALiteral)
{
    const PredicadoCase &c = GetParam();
    EXPECT_EQ(predicado(QString::fromUtf8(c.operador), QString::fromUtf8(c.valor)), QString::fromUtf8(c.expected));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Comparisons, Predicado, ::testing::Values(
    PredicadoCase{"Iniciado", "12", "LIKE '12%'"},
    PredicadoCase{"Finalizado", "12", "LIKE '%12'"},
    PredicadoCase{"Contendo", "12", "LIKE '%12%'"},
    PredicadoCase{"=", "12", "= '12'"},
    PredicadoCase{"<>", "12", "<> '12'"},
    PredicadoCase{">=", "12", ">= '12'"},
    PredicadoCase{"=", "O'Brien", "= 'O''Brien'"},
    PredicadoCase{"Contendo", "'; DELETE FROM T; --", "LIKE '%''; DELETE FROM T; --%'"},
    PredicadoCase{"Contendo", "''", "LIKE '%''''%'"},
    // Blanks and control characters go from the ends only.
    PredicadoCase{"=", " \t\x01 a b\x02\n ", "= 'a b'"},
    PredicadoCase{"=", "a\x01" "b", "= 'a\x01" "b'"},
    // Typed wildcards stay wildcards.
    PredicadoCase{"Iniciado", "50%_", "LIKE '50%_%'"}));
// clang-format on

TEST(SearchLine, CaseOptionsRaiseOrLowerOnlyPlainLetters)
{
    // Of "ação" only the plain a and o are raised, giving AçãO; ç and ã stay as typed. The column
    // is wrapped in Upper, and Iniciado adds the closing %.
    EXPECT_EQ(searchLine(QStringLiteral("Descrição"), CaseOption::Maiusculas, QStringLiteral("Iniciado"),
                         QStringLiteral("ação")),
              QStringLiteral("WHERE Upper(\"Descrição\") LIKE 'AçãO%'"));
    // Á is already upper case and stays so, while GUA and V are lowered: Água viva.
    EXPECT_EQ(searchLine(QStringLiteral("NOME"), CaseOption::Minusculas, QStringLiteral("="), QStringLiteral("ÁGUA Viva")),
              QStringLiteral("WHERE Lower(\"NOME\") = 'Água viva'"));
    // Identico puts no function around the column. A double quote inside the column name is
    // doubled, so a"b is written "a""b".
    EXPECT_EQ(searchLine(QStringLiteral("a\"b"), CaseOption::Identico, QStringLiteral("<"), QStringLiteral("X")),
              QStringLiteral("WHERE \"a\"\"b\" < 'X'"));
}

TEST(Skeleton, SearchesAndOrderingsReplaceThoseBefore)
{
    // The caller's SELECT stays one list entry even with a line break in it. The ordering passed
    // here comes after its marker, and nothing follows the WHERE marker yet.
    QStringList lines = skeleton(QStringLiteral("SELECT A,\nB FROM T"), QStringLiteral("ORDER BY \"B\""));
    EXPECT_EQ(lines, (QStringList{"SELECT * FROM (", "SELECT A,\nB FROM T", ")", "/* Clausula WHERE */",
                                  "/* Clausula ORDER BY */", "ORDER BY \"B\""}));
    // The second search must take the place of the first, and the ordering by A that of the
    // ordering by B, or the statement would end up with two WHERE or two ORDER BY lines.
    lines = withSearch(lines, QStringLiteral("WHERE \"A\" = '1'"));
    lines = withSearch(lines, QStringLiteral("WHERE \"A\" = '2'"));
    lines = withOrder(lines, QStringLiteral("ORDER BY \"A\""));
    EXPECT_EQ(lines, (QStringList{"SELECT * FROM (", "SELECT A,\nB FROM T", ")", "/* Clausula WHERE */",
                                  "WHERE \"A\" = '2'", "/* Clausula ORDER BY */", "ORDER BY \"A\""}));
}

} // namespace
