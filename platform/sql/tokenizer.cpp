/*
 * One forward pass turns the text into tokens, each stamped with its begin and end offsets. run()
 * alternates between skipping blanks and comments and reading one token; both steps advance the
 * shared cursor m_pos. A literal, quoted name or comment left open is recorded in the result's
 * error instead of being thrown, and ends the loop. The End token is appended even then, so the
 * list is never empty.
 */
#include "platform/sql/tokenizer.h"

#include <array>

namespace platform::sql {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
// Digits, $ and # continue a name but cannot start one. After a colon next() tests only this,
// which is what makes :1 a parameter.
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

class Lexer {
public:
    explicit Lexer(const QString &text) : m_text(text), m_size(text.size()) {}

    Tokens run()
    {
        Tokens out;
        while (!out.error) {
            skipBlanksAndComments(out);
            // Checked after skipping because trailing blanks may have used up the text, and next()
            // reads the character at m_pos without a bounds check.
            if (out.error || m_pos >= m_size)
                break;
            const qsizetype start = m_pos;
            Token t = next(out);
            t.begin = start;
            t.end = m_pos;
            // A failed read returns a blank token, which must not reach the list.
            if (!out.error)
                out.tokens.push_back(std::move(t));
        }
        out.tokens.push_back(Token{Token::Kind::End, {}, m_size, m_size});
        return out;
    }

private:
    // Past the end this gives a null character, which matches no digit, blank or punctuation test,
    // so lookahead needs no bounds checks.
    QChar at(qsizetype i) const { return i < m_size ? m_text.at(i) : QChar(); }

    void skipBlanksAndComments(Tokens &out)
    {
        while (m_pos < m_size) {
            const QChar c = m_text.at(m_pos);
            if (c.isSpace()) {
                ++m_pos;
            } else if (c == u'-' && at(m_pos + 1) == u'-') {
                while (m_pos < m_size && m_text.at(m_pos) != u'\n')
                    ++m_pos;
            } else if (c == u'/' && at(m_pos + 1) == u'*') {
                const qsizetype close = m_text.indexOf(QLatin1StringView("*/"), m_pos + 2);
                if (close < 0) {
                    out.error = LexError{m_pos, QStringLiteral("Comentário /* sem fechamento")};
                    m_pos = m_size;
                    return;
                }
                m_pos = close + 2;
            } else {
                return;
            }
        }
    }

    Token next(Tokens &out)
    {
        const QChar c = m_text.at(m_pos);
        if (isNameStart(c)) {
            const qsizetype start = m_pos;
            while (m_pos < m_size && isNamePart(m_text.at(m_pos)))
                ++m_pos;
            return {Token::Kind::Identifier, m_text.mid(start, m_pos - start).toUpper()};
        }
        if (isDigit(c) || (c == u'.' && isDigit(at(m_pos + 1))))
            return number();
        if (c == u'\'')
            return quoted(u'\'', Token::Kind::String, out);
        if (c == u'"')
            return quoted(u'"', Token::Kind::QuotedIdentifier, out);
        // In ":=" the second character is no name part, so it falls through to the operator pairs
        // below.
        if (c == u':' && isNamePart(at(m_pos + 1))) {
            const qsizetype start = ++m_pos;
            while (m_pos < m_size && isNamePart(m_text.at(m_pos)))
                ++m_pos;
            return {Token::Kind::Parameter, m_text.mid(start, m_pos - start).toUpper()};
        }
        // Must be tried before the operators, or the parenthesis would become a token of its own.
        if (c == u'(' && outerJoinMarker())
            return {Token::Kind::OuterJoin, QStringLiteral("(+)")};
        static constexpr std::array<QLatin1StringView, 10> pairs = {
            QLatin1StringView("||"), QLatin1StringView("<>"), QLatin1StringView("!="),
            QLatin1StringView("^="), QLatin1StringView("<="), QLatin1StringView(">="),
            QLatin1StringView(":="), QLatin1StringView("=>"), QLatin1StringView(".."),
            QLatin1StringView("::")};
        // Pairs go before single characters, so "<=" is one token rather than "<" and "=".
        const QString two = m_text.mid(m_pos, 2);
        for (QLatin1StringView p : pairs) {
            if (two == p) {
                m_pos += 2;
                return {Token::Kind::Operator, two};
            }
        }
        ++m_pos;
        return {Token::Kind::Operator, QString(c)};
    }

    Token number()
    {
        const qsizetype start = m_pos;
        while (isDigit(at(m_pos)))
            ++m_pos;
        // A point followed by another is left alone: "1..10" reads as 1, then "..", then 10.
        if (at(m_pos) == u'.' && at(m_pos + 1) != u'.') {
            ++m_pos;
            while (isDigit(at(m_pos)))
                ++m_pos;
        }
        if (at(m_pos) == u'e' || at(m_pos) == u'E') {
            // The exponent is looked at through p, and m_pos moves only if a digit follows: "1e5"
            // is one number, while "1em" gives 1 and the name EM.
            qsizetype p = m_pos + 1;
            if (at(p) == u'+' || at(p) == u'-')
                ++p;
            if (isDigit(at(p))) {
                m_pos = p;
                while (isDigit(at(m_pos)))
                    ++m_pos;
            }
        }
        return {Token::Kind::Number, m_text.mid(start, m_pos - start)};
    }

    // A quote inside is written twice. Strings keep their source form (the
    // engine reads the same escapes); names keep their content.
    Token quoted(QChar quote, Token::Kind kind, Tokens &out)
    {
        const qsizetype start = m_pos++;
        QString content;
        for (;;) {
            if (m_pos >= m_size) {
                out.error = LexError{start, kind == Token::Kind::String
                                                ? QStringLiteral("Texto entre aspas simples sem fechamento")
                                                : QStringLiteral("Nome entre aspas duplas sem fechamento")};
                return {};
            }
            const QChar c = m_text.at(m_pos++);
            if (c == quote) {
                // A doubled quote adds one quote to content and reading goes on; a single one ends
                // the token. For 'it''s' content is it's, but a String returns the source slice
                // with both quotes.
                if (at(m_pos) != quote)
                    break;
                ++m_pos;
            }
            content += c;
        }
        if (kind == Token::Kind::String)
            return {kind, m_text.mid(start, m_pos - start)};
        return {kind, content};
    }

    // "(+)" with optional blanks inside; consumes it when found.
    bool outerJoinMarker()
    {
        // Works on a copy of the cursor, so on failure m_pos still points at the parenthesis and
        // next() can read it as an operator.
        qsizetype p = m_pos + 1;
        while (at(p).isSpace())
            ++p;
        if (at(p) != u'+')
            return false;
        ++p;
        while (at(p).isSpace())
            ++p;
        if (at(p) != u')')
            return false;
        m_pos = p + 1;
        return true;
    }

    // A reference, not a copy: the text must outlive the lexer.
    const QString &m_text;
    const qsizetype m_size;
    qsizetype m_pos = 0;
};

} // namespace

Tokens tokenize(const QString &text)
{
    return Lexer(text).run();
}

} // namespace platform::sql
