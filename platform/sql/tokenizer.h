#pragma once
// Splits Oracle SQL and PL/SQL text into tokens. Comments and blanks are
// dropped; every token keeps its place in the text for error messages and
// for handing parts of a block back as Oracle text.

#include <QString>
#include <optional>
#include <vector>

namespace platform::sql {

struct Token {
    enum class Kind {
        Identifier,       // text upper-cased
        QuotedIdentifier, // text as written between the quotes, "" undone
        String,           // text is the source, quotes and '' escapes included
        Number,
        Parameter,        // :name or :1; text is the name, upper-cased
        Operator,         // punctuation and operators, e.g. "(", "||", "<>"
        OuterJoin,        // (+), blanks inside allowed
        End,              // after the last token
    };
    Kind kind = Kind::End;
    QString text;
    qsizetype begin = 0; // offsets into the source text
    qsizetype end = 0;

    bool isWord(const char *word) const { return kind == Kind::Identifier && text == QLatin1StringView(word); }
    bool isOp(const char *op) const { return kind == Kind::Operator && text == QLatin1StringView(op); }
};

struct LexError {
    qsizetype position = 0;
    QString message;
};

struct Tokens {
    std::vector<Token> tokens; // always ends with an End token
    // Set when the text ends inside a literal, quoted name or comment; the
    // tokens before it are kept.
    std::optional<LexError> error;
};

Tokens tokenize(const QString &text);

} // namespace platform::sql
