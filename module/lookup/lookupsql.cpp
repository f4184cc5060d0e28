/*
 * Builds the text of the lookups' statements as a list of lines. skeleton wraps the caller's
 * SELECT as an inline view followed by two marker lines, and withSearch and withOrder find these
 * markers to replace the condition or the ordering without touching the caller's text. searchLine
 * makes the condition, with quotedName for the column and predicado for the comparison and value.
 */
#include "module/lookup/lookupsql.h"

namespace orbek {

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
    // A quote inside the name is doubled so that it does not end the name: A"B becomes "A""B".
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
    // Control characters such as tabs and line breaks go too, but a non-breaking space, being
    // above the blank, stays.
    while (begin < end && text.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

namespace {

// The letters `from` .. `from` + 25 as the same letters from `to`; any
// other character, accented letters included, as it is.
QString shiftAZ(const QString &text, char16_t from, char16_t to)
{
    QString result = text;
    for (QChar &c : result) {
        // Moves a letter by its distance from the start of the range: "ação" in upper case becomes
        // "AçãO".
        if (c.unicode() >= from && c.unicode() <= from + 25)
            c = QChar(c.unicode() - from + to);
    }
    return result;
}

} // namespace

QString upperAZ(const QString &text)
{
    return shiftAZ(text, u'a', u'A');
}

QString lowerAZ(const QString &text)
{
    return shiftAZ(text, u'A', u'a');
}

QString predicado(const QString &operador, const QString &valor)
{
    // Blanks are cut before the wildcards go on, so " ana " with "Contendo" gives LIKE '%ana%'.
    const QString value = trimBlanks(valor);
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE ") + stringLiteral(u'%' + value + u'%');
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE ") + stringLiteral(value + u'%');
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE ") + stringLiteral(u'%' + value);
    // Any other operator is written as it stands, and the value is a text literal even for
    // numbers: "=" and 10 give = '10'.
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
    // The order line must come last, because withOrder drops everything from the ORDER BY marker
    // on.
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), whereMarker(), orderMarker()};
    if (!orderLine.isEmpty())
        lines << orderLine;
    return lines;
}

QStringList withSearch(QStringList lines, const QString &line)
{
    const qsizetype where = lines.indexOf(whereMarker());
    const qsizetype order = lines.indexOf(orderMarker());
    // A list lacking either marker, or with them in the wrong order, comes back unchanged. A
    // missing ORDER BY marker gives -1 and is caught by the second test.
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
    // Cuts off the old ordering with its marker. A search condition stands before the marker and
    // survives.
    if (order >= 0)
        lines.resize(order);
    lines << orderMarker() << line;
    return lines;
}

} // namespace lookup

} // namespace orbek
