#include "module/lookup/lookupsql.h"

namespace lookup {

QString whereMarker()
{
    return QStringLiteral("/* Clausula WHERE */");
}

QString orderMarker()
{
    return QStringLiteral("/* Clausula ORDER BY */");
}

QString quotedName(const QString &name)
{
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QString stringLiteral(const QString &value)
{
    QString inner = value;
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString upperAZ(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return result;
}

QString lowerAZ(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    }
    return result;
}

QString predicado(const QString &operador, const QString &valor)
{
    const QString value = trimBlanks(valor);
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE ") + stringLiteral(u'%' + value + u'%');
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE ") + stringLiteral(value + u'%');
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE ") + stringLiteral(u'%' + value);
    return operador + u' ' + stringLiteral(value);
}

QString searchLine(const QString &column, CaseOption option, const QString &operador, const QString &typed)
{
    QString expression = quotedName(column);
    QString value = typed;
    switch (option) {
    case CaseOption::Maiusculas:
        expression = QStringLiteral("Upper(") + expression + u')';
        value = upperAZ(typed);
        break;
    case CaseOption::Minusculas:
        expression = QStringLiteral("Lower(") + expression + u')';
        value = lowerAZ(typed);
        break;
    case CaseOption::Identico:
        break;
    }
    return QStringLiteral("WHERE ") + expression + u' ' + predicado(operador, value);
}

QStringList skeleton(const QString &sql, const QString &orderLine)
{
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), whereMarker(), orderMarker()};
    if (!orderLine.isEmpty())
        lines << orderLine;
    return lines;
}

QStringList withSearch(QStringList lines, const QString &line)
{
    const qsizetype where = lines.indexOf(whereMarker());
    const qsizetype order = lines.indexOf(orderMarker());
    if (where < 0 || order < where)
        return lines;
    lines.remove(where, order - where);
    lines.insert(where, whereMarker());
    lines.insert(where + 1, line);
    return lines;
}

QStringList withOrder(QStringList lines, const QString &line)
{
    const qsizetype order = lines.indexOf(orderMarker());
    if (order >= 0)
        lines.resize(order);
    lines << orderMarker() << line;
    return lines;
}

} // namespace lookup
