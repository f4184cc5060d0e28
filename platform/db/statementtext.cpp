#include "platform/db/statementtext.h"

#include "platform/sql/tokenizer.h"

#include <QRegularExpression>
#include <algorithm>

namespace platform::db {

namespace {

const QString kHidden = QStringLiteral("********");

// IDENTIFIED BY and what follows, blanks and comments allowed between the
// words, for texts that are no statement (messages quoting part of one) and
// for statements the tokenizer cannot read to their end.
const QRegularExpression &identifiedBy()
{
    static const QRegularExpression re(
        QStringLiteral(R"(\bIDENTIFIED(?:\s|/\*(?:[^*]|\*(?!/))*(?:\*/|$)|--[^\n]*(?:\n|$))+BY)"
                       R"((?:\s|/\*(?:[^*]|\*(?!/))*(?:\*/|$)|--[^\n]*(?:\n|$))+("[^"]*"?|[^\s;/]+))"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

QString firstLine(const QString &sql)
{
    qsizetype start = 0;
    while (start < sql.size()) {
        qsizetype end = sql.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = sql.size();
        const QString line = sql.mid(start, end - start).trimmed();
        if (!line.isEmpty())
            return line;
        start = end + 1;
    }
    return QString();
}

SecretMask::SecretMask(const QString &sql)
{
    // Statements without a password skip the expression: this runs on every prepare.
    if (!sql.contains(QLatin1String("IDENTIFIED"), Qt::CaseInsensitive))
        return;
    // The words as the dialect reader sees them, comments and line breaks
    // anywhere between them.
    const sql::Tokens lexed = sql::tokenize(sql);
    const std::vector<sql::Token> &tokens = lexed.tokens;
    for (size_t i = 0; i + 2 < tokens.size(); ++i) {
        if (!tokens[i].isWord("IDENTIFIED") || !tokens[i + 1].isWord("BY"))
            continue;
        const sql::Token &secret = tokens[i + 2];
        if (secret.kind == sql::Token::Kind::End || secret.kind == sql::Token::Kind::Operator
            || secret.kind == sql::Token::Kind::OuterJoin)
            continue;
        m_secrets << sql.mid(secret.begin, secret.end - secret.begin);
        // The translator may quote it without its quotes.
        if (secret.kind == sql::Token::Kind::QuotedIdentifier)
            m_secrets << secret.text;
    }
    // A text that ends inside a literal or a comment: the tokens stop
    // there, the pattern reads on.
    if (lexed.error) {
        auto it = identifiedBy().globalMatch(sql);
        while (it.hasNext()) {
            QString secret = it.next().captured(1);
            m_secrets << secret;
            if (secret.startsWith(QLatin1Char('"')))
                m_secrets << secret.remove(QLatin1Char('"'));
        }
    }
    m_secrets.removeAll(QString());
    m_secrets.removeDuplicates();
    // Longest first, so that a secret containing another is hidden whole.
    std::sort(m_secrets.begin(), m_secrets.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
}

QString SecretMask::apply(QString text) const
{
    if (m_secrets.isEmpty())
        return text;
    for (const QString &secret : m_secrets)
        text.replace(secret, kHidden, Qt::CaseInsensitive);
    // A secret cut short in a quoted line is still hidden by its position.
    text.replace(identifiedBy(), QStringLiteral("IDENTIFIED BY ") + kHidden);
    return text;
}

DatabaseError SecretMask::apply(const DatabaseError &error, const QString &statementLine) const
{
    if (m_secrets.isEmpty() && (!error.statement().isEmpty() || statementLine.isEmpty()))
        return error;
    const QString statement = error.statement().isEmpty() ? statementLine : error.statement();
    return DatabaseError(apply(error.message()), {.category = error.category(),
                                                  .databaseText = apply(error.databaseText()),
                                                  .nativeCode = error.nativeCode(),
                                                  .statement = apply(statement)});
}

} // namespace platform::db
