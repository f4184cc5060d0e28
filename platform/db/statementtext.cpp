#include "platform/db/statementtext.h"

#include <QRegularExpression>

namespace platform::db {

namespace {

const QString kHidden = QStringLiteral("********");

const QRegularExpression &identifiedBy()
{
    static const QRegularExpression re(QStringLiteral(R"(\bIDENTIFIED\s+BY\s+("[^"]*"?|[^\s;]+))"),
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
    auto it = identifiedBy().globalMatch(sql);
    while (it.hasNext()) {
        QString secret = it.next().captured(1);
        m_secrets << secret;
        // The translator may quote it without its quotes.
        if (secret.startsWith(QLatin1Char('"')))
            m_secrets << secret.remove(QLatin1Char('"'));
    }
    m_secrets.removeAll(QString());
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
