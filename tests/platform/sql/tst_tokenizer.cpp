// Tokens of Oracle text, and the parameter names the data layer's Query sees.

#include "platform/sql/tokenizer.h"
#include "platform/sql/translator.h"

#include <gtest/gtest.h>

using namespace platform::sql;

namespace {

using K = Token::Kind;

// One row for the Tokenize suite: Oracle text and the kind and text expected of each token, in
// source order. Expected texts are in the token's own form, so an unquoted name is given in upper
// case and a quoted one without its quotes.
struct TokenCase {
    const char *name;
    const char *text;
    std::vector<std::pair<K, const char *>> tokens; // End not listed
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in a
// failure instead of the bytes of the struct.
void PrintTo(const TokenCase &c, std::ostream *os) { *os << c.name; }

// Several rows fix where one token stops. In "1e" no digit follows the e, so the number ends at 1
// and E becomes a name; "1..2" gives 1, .. and 2, not 1. and .2. The marker (+) may hold spaces
// and still reads "(+)", while (+1) falls apart into four tokens.
const std::vector<TokenCase> tokenCases = {
    {"unquoted_names_fold_to_upper_case", "orbek_fin.Saldo_Conta descrição",
     {{K::Identifier, "ORBEK_FIN"}, {K::Operator, "."}, {K::Identifier, "SALDO_CONTA"}, {K::Identifier, "DESCRIÇÃO"}}},
    {"quoted_names_kept_as_written", R"("Código" "a""b")",
     {{K::QuotedIdentifier, "Código"}, {K::QuotedIdentifier, "a\"b"}}},
    {"strings_keep_their_source_form", "'it''s' ''",
     {{K::String, "'it''s'"}, {K::String, "''"}}},
    {"numbers", "12 1.5 .5 1e3 1.5E-3 1e 1..2",
     {{K::Number, "12"}, {K::Number, "1.5"}, {K::Number, ".5"}, {K::Number, "1e3"}, {K::Number, "1.5E-3"},
      {K::Number, "1"}, {K::Identifier, "E"}, {K::Number, "1"}, {K::Operator, ".."}, {K::Number, "2"}}},
    {"parameters", ":name :1 a::b x := :Y$1",
     {{K::Parameter, "NAME"}, {K::Parameter, "1"}, {K::Identifier, "A"}, {K::Operator, "::"}, {K::Identifier, "B"},
      {K::Identifier, "X"}, {K::Operator, ":="}, {K::Parameter, "Y$1"}}},
    {"operators", "|| <> != ^= <= >= => < * /",
     {{K::Operator, "||"}, {K::Operator, "<>"}, {K::Operator, "!="}, {K::Operator, "^="}, {K::Operator, "<="},
      {K::Operator, ">="}, {K::Operator, "=>"}, {K::Operator, "<"}, {K::Operator, "*"}, {K::Operator, "/"}}},
    {"outer_join_marker", "a(+) b ( + ) f(+1)",
     {{K::Identifier, "A"}, {K::OuterJoin, "(+)"}, {K::Identifier, "B"}, {K::OuterJoin, "(+)"}, {K::Identifier, "F"},
      {K::Operator, "("}, {K::Operator, "+"}, {K::Number, "1"}, {K::Operator, ")"}}},
    {"comments_are_dropped", "a -- c :x\n b /* :y\n */c-1",
     {{K::Identifier, "A"}, {K::Identifier, "B"}, {K::Identifier, "C"}, {K::Operator, "-"}, {K::Number, "1"}}},
};

class Tokenize : public ::testing::TestWithParam<TokenCase> {};

TEST_P(Tokenize, KindsAndTexts)
{
    const Tokens out = tokenize(QString::fromUtf8(GetParam().text));
    EXPECT_FALSE(out.error.has_value());
    // The extra one is the closing End token. This is an ASSERT because the loop indexes
    // out.tokens by the expected count and would run past the end of a shorter list.
    ASSERT_EQ(out.tokens.size(), GetParam().tokens.size() + 1);
    for (size_t i = 0; i < GetParam().tokens.size(); ++i) {
        EXPECT_EQ(out.tokens[i].kind, GetParam().tokens[i].first) << i;
        EXPECT_EQ(out.tokens[i].text, QString::fromUtf8(GetParam().tokens[i].second)) << i;
    }
    EXPECT_EQ(out.tokens.back().kind, K::End);
}

INSTANTIATE_TEST_SUITE_P(Oracle, Tokenize, ::testing::ValuesIn(tokenCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Tokenizer, TokensKnowWhereTheyAre)
{
    const QString text = QStringLiteral("select\n  'x' (+)");
    const Tokens out = tokenize(text);
    ASSERT_EQ(out.tokens.size(), 4u);
    // begin and end are offsets into the source, end exclusive: 'x' spans 9 to 12 here, since the
    // line break and the two spaces count, so mid takes 3 characters.
    EXPECT_EQ(text.mid(out.tokens[1].begin, out.tokens[1].end - out.tokens[1].begin), QStringLiteral("'x'"));
    EXPECT_EQ(text.mid(out.tokens[2].begin, out.tokens[2].end - out.tokens[2].begin), QStringLiteral("(+)"));
}

TEST(Tokenizer, UnterminatedTextKeepsTheTokensBefore)
{
    const std::pair<const char *, const char *> cases[] = {
        {"a 'b", "Texto entre aspas simples sem fechamento"},
        {"a \"b", "Nome entre aspas duplas sem fechamento"},
        {"a /* b", "Comentário /* sem fechamento"},
    };
    for (const auto &[text, message] : cases) {
        const Tokens out = tokenize(QString::fromUtf8(text));
        ASSERT_TRUE(out.error.has_value()) << text;
        // The error points at the opening delimiter, not at the end of the text: in these inputs
        // "a" and a space come first, so it sits at 2.
        EXPECT_EQ(out.error->position, 2) << text;
        EXPECT_EQ(out.error->message, QString::fromUtf8(message)) << text;
        // An End token still closes the list after an error, so A plus End makes two.
        ASSERT_EQ(out.tokens.size(), 2u) << text;
        EXPECT_EQ(out.tokens[0].text, QStringLiteral("A")) << text;
    }
}

struct ParameterCase {
    const char *name;
    const char *text;
    QStringList params;
};

void PrintTo(const ParameterCase &c, std::ostream *os) { *os << c.name; }

// Names fold to upper case before they are compared, so :Data, :data and :DATA give one entry,
// placed where the first stood. A literal left open hides what follows it, yet the :a before it is
// still listed.
const std::vector<ParameterCase> parameterCases = {
    {"not_inside_literals_comments_or_quoted_names",
     "select :a, ':b', \"c:d\", -- :e\n /* :f */ :g from dual", {"A", "G"}},
    {"a_repeated_name_is_one", "where x = :Data and y = :data or z = :DATA", {"DATA"}},
    {"order_of_first_appearance", ":b :a :b :c", {"B", "A", "C"}},
    {"numbered", "select orbek.pkg_erro.mensagem_erro(:1) from dual", {"1"}},
    {"double_colon_and_assignment_are_not_parameters", "a::b x := 1", {}},
    {"text_broken_off_in_a_literal", "select :a, 'abc :b", {"A"}},
};

class ParameterNames : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(ParameterNames, AsTheQuerySeesThem)
{
    EXPECT_EQ(parameterNames(QString::fromUtf8(GetParam().text)), GetParam().params);
}

INSTANTIATE_TEST_SUITE_P(Oracle, ParameterNames, ::testing::ValuesIn(parameterCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
