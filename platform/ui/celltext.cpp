/*
 * Turns a value into cell text by the field's type, with the column's mask taking precedence over
 * the field's own format.
 */
#include "platform/ui/celltext.h"

#include "platform/core/format.h"

namespace platform::ui {

using platform::db::FieldType;

QString cellText(const platform::db::Field &field, const Variant &value, const QString &mask)
{
    if (value.isNull())
        return QString();
    const QString &format = mask.isEmpty() ? field.displayFormat() : mask;
    switch (field.dataType()) {
    case FieldType::Integer:
    case FieldType::Float:
        // An integer without a format leaves the switch for plain toString; a float value goes
        // through formatFloat even then.
        if (!format.isEmpty() || value.type() == Variant::Type::Float)
            return formatFloat(format, value.toDouble());
        break;
    case FieldType::DateTime:
        if (!format.isEmpty())
            return formatDateTime(format, value.toDateTime());
        // The time appears only when it is not midnight: 00:00:00 shows the date alone, 08:30:00
        // the date and time.
        return formatDateTime(value.toDateTime().secondsOfDay() != 0
                                  ? formatSettings().shortDateFormat + QStringLiteral(" hh:nn:ss")
                                  : formatSettings().shortDateFormat,
                              value.toDateTime());
    case FieldType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        break;
    }
    return value.toString();
}

} // namespace platform::ui
