/*
 * Text is tokenized, its literals are checked, and the first token picks the path: BEGIN goes to
 * the block parser, anything else to the statement parser. SET ROLE and transaction commands are
 * then answered from the parsed fields, while other statements go through the writer for the
 * target engine. TranslationCache runs this path only on a miss. parameterNames() needs just the
 * tokens, so it also serves text that would not parse.
 */
#include "platform/sql/translator.h"

#include "platform/sql/block_parser.h"
#include "platform/sql/diagnostics.h"
#include "platform/sql/parser.h"
#include "platform/sql/postgres_writer.h"
#include "platform/sql/tokenizer.h"

#include <QCoreApplication>

namespace platform::sql {

QString invalidTextReason(const QString &text)
{
    if (text.contains(QChar(0)))
        return QCoreApplication::translate("Translator", "Um texto informado contém um caractere nulo (código 0), que "
                                                         "o banco de dados não aceita: apague-o e digite de novo.");
    // A NUL is valid UTF-16, so this test would not catch it and the one above is needed too.
    if (!QStringView(text).isValidUtf16())
        return QCoreApplication::translate("Translator", "Um texto informado contém um caractere inválido (metade de "
                                                         "um caractere especial), que o banco de dados não aceita: "
                                                         "apague-o e digite de novo.");
    return QString();
}

Translation translate(const QString &oracleSql, Target target, const Catalog &catalog)
{
    const Diagnostics diagnostics(oracleSql);
    const Tokens tokens = tokenize(oracleSql);
    if (tokens.error)
        diagnostics.errorAt(tokens.error->message, tokens.error->position);
    for (const Token &token : tokens.tokens) {
        if (token.kind != Token::Kind::String)
            continue;
        if (const QString reason = invalidTextReason(token.text); !reason.isEmpty())
            throw InvalidTextError(reason);
    }
    // The End token guarantees that front() exists. Text holding only blanks or comments also ends
    // up here.
    if (tokens.tokens.front().kind == Token::Kind::End)
        diagnostics.error(QStringLiteral("Comando SQL vazio"));

    Translation t;
    // Unquoted words are upper-cased by the tokenizer, so "begin" matches too, but a quoted
    // "BEGIN" does not.
    if (tokens.tokens.front().isWord("BEGIN")) {
        ParsedBlock parsed = parseBlock(oracleSql, tokens.tokens, target, catalog, diagnostics);
        t.kind = StatementKind::Block;
        t.block = std::move(parsed.block);
        t.params = std::move(parsed.params);
        return t;
    }

    Parser parser(oracleSql, tokens.tokens, diagnostics);
    Statement statement = parser.parseStatement();
    t.kind = statement.kind;
    t.params = parser.params();
    switch (statement.kind) {
    case StatementKind::SetRole:
        t.roleName = statement.roleName;
        t.rolePassword = statement.rolePassword;
        break;
    case StatementKind::Transaction:
        t.commit = statement.commit;
        break;
    default: {
        const auto writer = makeWriter(target, catalog, tokens.tokens, diagnostics);
        t.text = writer->write(statement, t.columnTypes);
        if (target == Target::PostgreSQL) {
            // The writer notes types while writing, so they are read only after write(). Its
            // numbers start at 1 and the vector at 0: parameter 3 lands at index 2, and one with
            // no noted type stays Unknown.
            t.paramTypes.assign(std::size_t(t.params.size()), ColumnType::Unknown);
            for (auto it = writer->paramTypes().cbegin(); it != writer->paramTypes().cend(); ++it) {
                if (it.key() >= 1 && it.key() <= t.params.size())
                    t.paramTypes[std::size_t(it.key() - 1)] = it.value();
            }
        }
    }
    }
    return t;
}

QStringList parameterNames(const QString &oracleSql)
{
    // Text that breaks off inside a literal or comment still has the
    // parameters before it: a query being edited line by line lists them.
    QStringList names;
    for (const Token &t : tokenize(oracleSql).tokens) {
        // Names arrive upper-cased, so :a and :A are listed once.
        if (t.kind == Token::Kind::Parameter && !names.contains(t.text))
            names.append(t.text);
    }
    return names;
}

std::shared_ptr<const Translation> TranslationCache::get(const QString &oracleSql, Target target,
                                                          const Catalog &catalog)
{
    // With the version in the key, entries made under an older catalog no longer match; they stay
    // in memory until the cache is cleared.
    Key key{target, catalog.version(), oracleSql};
    const auto found = m_cache.constFind(key);
    if (found != m_cache.constEnd()) {
        ++m_hits;
        return *found;
    }
    ++m_translations;
    // If translate() throws, nothing is stored: the attempt counts as a translation and the same
    // text is tried again next time.
    auto translation = std::make_shared<const Translation>(translate(oracleSql, target, catalog));
    // Statements with values written into their text (searches) never
    // repeat; starting over keeps the cache from growing without end.
    constexpr qsizetype maxEntries = 4096;
    // Emptying the cache does not invalidate results already handed out, since callers share
    // ownership of them.
    if (m_cache.size() >= maxEntries)
        m_cache.clear();
    m_cache.insert(std::move(key), translation);
    return translation;
}

// Drops the entries only; the hit and translation counts carry on.
void TranslationCache::clear()
{
    m_cache.clear();
}

} // namespace platform::sql
