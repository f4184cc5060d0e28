/*
 * Builds each message from the cause, adds line and column where a position is known, and passes
 * it to error(), where the exception is thrown.
 */
#include "platform/sql/diagnostics.h"

namespace platform::sql {

void Diagnostics::unsupported(const QString &construct) const
{
    error(QStringLiteral("Construção SQL não suportada \"%1\"").arg(construct));
}

void Diagnostics::syntaxError(const Token &near) const
{
    // The end of the text has nothing to quote. error() does not return, so the quoting form below
    // is for real tokens only.
    if (near.kind == Token::Kind::End)
        error(QStringLiteral("Erro de sintaxe SQL: o comando termina antes do esperado"));
    errorAt(QStringLiteral("Erro de sintaxe SQL perto de \"%1\"").arg(m_text.mid(near.begin, near.end - near.begin)),
            near.begin);
}

void Diagnostics::errorAt(const QString &message, qsizetype position) const
{
    error(message + where(position));
}

void Diagnostics::error(const QString &message) const
{
    throw TranslateError(QStringLiteral("%1 em: %2").arg(message, firstLine()));
}

QString Diagnostics::where(qsizetype position) const
{
    const QStringView before = QStringView(m_text).left(position);
    const qsizetype line = before.count(u'\n') + 1;
    const qsizetype column = position - (before.lastIndexOf(u'\n') + 1) + 1;
    return QStringLiteral(" (linha %1, coluna %2)").arg(line).arg(column);
}

QString Diagnostics::firstLine() const
{
    for (QStringView line : QStringView(m_text).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            return trimmed.toString();
    }
    return {};
}

} // namespace platform::sql
