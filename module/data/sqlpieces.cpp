/*
 * Checks text character by character against lists of what is allowed, so whatever is not listed
 * is refused. The is... functions only answer; the require... functions turn a refusal into an
 * error that shows the text.
 */
#include "module/data/sqlpieces.h"

#include "platform/core/errors.h"

#include <QCoreApplication>

namespace orbek {

namespace sqlpieces {

namespace {

bool isNameChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'
        || c == u'$' || c == u'.';
}

} // namespace

bool isName(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!isNameChar(c))
            return false;
    }
    return true;
}

bool isFragment(const QString &text)
{
    // Semicolon, colon and double quote are absent on purpose: that is what refuses separators,
    // parameters and quoted names outside single-quoted texts.
    static const QString operators = QStringLiteral("(),+-*/|=<>!");
    if (text.trimmed().isEmpty())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'') {
            // A quote inside a text is written twice.
            for (++i; i < text.size(); ++i) {
                if (text[i] == u'\'') {
                    // In 'O''Brien' the doubled quote is skipped as a pair and the last quote ends
                    // the text. In 'a'' the pair uses up the final quote, so the text counts as
                    // unclosed.
                    if (i + 1 < text.size() && text[i + 1] == u'\'')
                        ++i;
                    else
                        break;
                }
            }
            if (i >= text.size())
                return false;
            continue;
        }
        // Comment marks consist of characters allowed singly, so they need a look at the next one:
        // "5--3" is refused, "5 - -3" accepted. Within a quoted text they pass, as the loop above
        // has already skipped it.
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if ((c == u'-' && next == u'-') || (c == u'/' && next == u'*') || (c == u'*' && next == u'/'))
            return false;
        if (!isNameChar(c) && !c.isSpace() && !operators.contains(c))
            return false;
    }
    return true;
}

void requireName(const QString &text)
{
    if (!isName(text))
        throw platform::Error(QCoreApplication::translate("U_ORBEK", "\"%1\" não é um nome de tabela ou coluna válido.")
                                  .arg(text));
}

void requireFragment(const QString &text)
{
    if (!isFragment(text))
        throw platform::Error(
            QCoreApplication::translate("U_ORBEK", "O trecho de SQL \"%1\" não é aceito: só nomes, números, textos entre "
                                                   "aspas simples, parênteses, vírgulas e operadores.")
                .arg(text));
}

} // namespace sqlpieces

} // namespace orbek
