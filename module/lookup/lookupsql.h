#pragma once
// The SQL text the lookup dialogs write around a caller's SELECT: the
// skeleton with its WHERE and ORDER BY marker lines, the search condition
// built from what the user typed, and the ordering of a clicked title.
// Text in, text out.

#include <QString>
#include <QStringList>

namespace orbek {

namespace lookup {

// The lines later searches and orderings are placed after.
QString whereMarker();
QString orderMarker();

// The comparisons as the dialogs list them.
enum class CaseOption { Maiusculas, Minusculas, Identico };

// A column name as a double-quoted identifier; inner double quotes doubled.
QString quotedName(const QString &name);
// The value as an SQL string literal; inner single quotes doubled.
QString stringLiteral(const QString &value);
// Blanks and control characters off both ends.
QString trimBlanks(const QString &text);
// Only a-z raised (or A-Z lowered): accented letters stay as typed, as the
// database compares them.
QString upperAZ(const QString &text);
QString lowerAZ(const QString &text);

// The condition for a comparison ("Contendo", "Iniciado", "Finalizado",
// "=", "<", "<=", ">", ">=", "<>") and a typed value. '%' and '_' in the
// value stay LIKE wildcards.
QString predicado(const QString &operador, const QString &valor);
// "WHERE " + the column expression for the case option + the condition.
QString searchLine(const QString &column, CaseOption option, const QString &operador, const QString &typed);

// "SELECT * FROM (", sql, ")", the two markers and the ordering line when
// one is given.
QStringList skeleton(const QString &sql, const QString &orderLine);
// The lines between the WHERE and the ORDER BY markers replaced by `line`.
QStringList withSearch(QStringList lines, const QString &line);
// Everything from the ORDER BY marker on replaced by the marker and `line`.
QStringList withOrder(QStringList lines, const QString &line);

} // namespace lookup

} // namespace orbek
