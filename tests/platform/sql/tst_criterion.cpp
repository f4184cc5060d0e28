// A user's selection criterion read as one condition over a list's own
// columns: what the filter builder's buttons write passes, and whatever could
// reach another table, a routine or a second statement is refused with a
// message naming it.

#include "platform/sql/criterion.h"

#include <gtest/gtest.h>

using platform::sql::checkCriterion;
using platform::sql::CriterionError;

namespace {

// The last name has a space and mixed case, so a criterion can reach it only in double quotes. The
// others can also be written unquoted in any case.
const QStringList columns = {QStringLiteral("ID"), QStringLiteral("DOC"), QStringLiteral("VALOR"),
                             QStringLiteral("DATA"), QStringLiteral("Nome Completo")};

// Turns the outcome into a string: the message when the criterion is refused, empty when it
// passes. Any other exception goes through and fails the test.
QString refusal(const QString &criterion)
{
    try {
        checkCriterion(criterion, columns);
    } catch (const CriterionError &error) {
        return error.message();
    }
    return {};
}

TEST(Criterion, WhatTheButtonsAndAUserWriteOverTheListsColumnsPasses)
{
    const char *accepted[] = {
        "",
        "   ",
        " \"VALOR\" = 100",
        " \"DOC\" = 'O''Brien'",
        " \"DOC\" like 'A%'",
        " \"VALOR\" like '%00%'",
        " \"DATA\" BETWEEN TO_DATE('05/01/2024', 'DD-MM-YYYY') AND TO_DATE('31/01/2024', 'DD-MM-YYYY')",
        " \"VALOR\" >= 10 AND  ( \"DOC\" <> 'X' OR \"DOC\" IS NULL ) ",
        "valor > 100 and doc in ('A-10', 'B-20')",
        "NOT (VALOR BETWEEN 1 AND 2) AND ID IS NOT NULL",
        "UPPER(TRIM(DOC)) LIKE 'A%' OR NVL(VALOR, 0) * 2 - 1 > ROUND(ABS(-3.5), 0)",
        "TRUNC(DATA) <= SYSDATE AND TO_CHAR(DATA, 'yyyy') = '2024'",
        "SUBSTR(DOC, 1, 1) || 'x' = 'Ax'",
        "\"Nome Completo\" LIKE '%;%' AND DOC = '--' AND DOC = '/* x */'",
        "CASE WHEN VALOR > 0 THEN 1 ELSE 0 END = 1",
        "DECODE(DOC, 'A', 1, 2) = 1",
    };
    for (const char *criterion : accepted)
        EXPECT_EQ(refusal(QString::fromUtf8(criterion)), QString()) << criterion;
}

// Only a fragment is compared, so the wording around it may change as long as the message still
// names the offending piece.
struct Hostile {
    const char *criterion;
    const char *named; // a piece of the message
};

TEST(Criterion, AnythingThatReachesBeyondTheListIsRefusedSayingWhat)
{
    // In the two "texto" cases a doubled quote stands for a quote character, so the last literal
    // never closes. "valor" in double quotes is case-sensitive and so isn't the column VALOR. In
    // "ID = 1) OR (1 = 1" the parentheses balance in number but the first one closes nothing, so
    // counting them would not be enough.
    const Hostile hostile[] = {
        {"VALOR > 0 AND EXISTS (SELECT 1 FROM ORBEK_FIN.MOVIMENTO_BANCARIO)", "subconsultas"},
        {"VALOR = (SELECT MAX(VALOR) FROM ORBEK_FIN.MOVIMENTO_BANCARIO)", "subconsultas"},
        {"ID IN (SELECT SEQ_CONTA FROM ORBEK_FIN.CONTA)", "subconsultas"},
        {"1 = 1 UNION SELECT * FROM ORBEK.PAPEL", "UNION"},
        {"1 = 1; DELETE FROM ORBEK_FIN.MOVIMENTO_BANCARIO", "ponto e vírgula"},
        {"1 = 1 -- the rest", "comentários"},
        {"1 = 1 /* hidden */", "comentários"},
        {"ORBEK_FIN.SALDO_ANTERIOR(1, SYSDATE) > 0", "ORBEK_FIN.SALDO_ANTERIOR"},
        {"ORBEK.PKG_ORBEK.GET_EMPRESA = 1", "ORBEK.PKG_ORBEK.GET_EMPRESA"},
        {"VALOR > :MINIMO", ":MINIMO"},
        {"DOC = 'x' OR 'a' = 'a''", "texto"},
        {"DOC = 'x'' OR ''1''=''1", "texto"},
        {"SENHA = 'x'", "SENHA"},
        {"X.VALOR = 1", "X.VALOR"},
        {"\"valor\" = 1", "valor"},
        {"LOAD_EXTENSION('x') = 1", "LOAD_EXTENSION"},
        {"ID = 1 ORDER BY 1", "ORDER"},
        {"ID = 1) OR (1 = 1", ")"},
        {"DOC = 'a' INTERSECT SELECT DOC FROM MOVIMENTO", "INTERSECT"},
        {"ID(+) = 1", "(+)"},
    };
    for (const Hostile &each : hostile) {
        const QString message = refusal(QString::fromUtf8(each.criterion));
        // An accepted criterion gives an empty message, which contains none of the fragments, so
        // wrongly letting one through fails here too.
        EXPECT_TRUE(message.contains(QString::fromUtf8(each.named))) << each.criterion << " -> " << message.toStdString();
    }
}

TEST(Criterion, HugeAndDeeplyNestedCriteriaAreRefusedWithoutExhaustingTheStack)
{
    // 8000 repeats of 13 characters plus the final 9 make 104009 characters, and the message must
    // speak of the length.
    const QString huge = QStringLiteral("VALOR = 1 OR ").repeated(8000) + QStringLiteral("VALOR = 1");
    EXPECT_TRUE(refusal(huge).contains(QStringLiteral("caracteres")));
    // Only 10009 characters, but 5000 levels deep. The test asks just for a refusal, leaving open
    // which limit causes it. The chain of NOTs below nests without any parentheses, so counting
    // those alone would miss it.
    const QString nested = QStringLiteral("(").repeated(5000) + QStringLiteral("VALOR = 1") + QStringLiteral(")").repeated(5000);
    EXPECT_FALSE(refusal(nested).isEmpty());
    const QString nestedNot = QStringLiteral("NOT ").repeated(1500) + QStringLiteral("VALOR = 1");
    EXPECT_FALSE(refusal(nestedNot).isEmpty());
    // Guards the other side: 20 levels must still pass, so the depth limit can't be made too
    // strict.
    const QString fine = QStringLiteral("(").repeated(20) + QStringLiteral("VALOR = 1") + QStringLiteral(")").repeated(20);
    EXPECT_EQ(refusal(fine), QString());
}

} // namespace
