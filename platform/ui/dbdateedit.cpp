/*
 * Binds a masked edit to a date field: textOf and valueOf convert between field and text, and
 * DbEdit decides when each runs.
 */
#include "platform/ui/dbdateedit.h"

#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/ui/calendarbutton.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace platform::ui {

DbDateEdit::DbDateEdit(QWidget *parent)
    : DbEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    addCalendarButton(this);
}

QString DbDateEdit::textOf(const platform::db::Field &field) const
{
    if (field.isNull())
        return QString();
    return formatDateTime(QStringLiteral("dd/mm/yyyy"), field.asDateTime());
}

Variant DbDateEdit::valueOf(const QString &text) const
{
    // An untouched mask still holds its slashes, so the lack of digits, not of text, means null.
    if (!text.contains(QRegularExpression(QStringLiteral("\\d"))))
        return Variant();
    // Spaces are dropped first: "1 /2 /2024" reaches parseDate as "1/2/2024".
    if (const auto date = parseDate(text.simplified().remove(QLatin1Char(' '))))
        return *date;
    throw ConversionError(QCoreApplication::translate("DbDateEdit", "'%1' não é uma data válida.").arg(text));
}

} // namespace platform::ui
