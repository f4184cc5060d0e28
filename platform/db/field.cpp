/*
 * Gives typed, formatted access to one column of a query's current record. A Field holds no value
 * of its own: reads and writes go to the query by column index, so what it returns follows the
 * query's current record. convert turns an incoming value into the column's type, and the typed
 * getters convert in the other direction. displayText and editText add the masks on top of those
 * getters. Conversion failures pass through converting, which rewords them with the field's name.
 */
#include "platform/db/field.h"

#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/db/query.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cmath>

namespace platform::db {

namespace {

bool isNumeric(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::Float;
}

// Widths are in characters. A text column uses its declared size, or 20 when the size is 0 or
// less; 5 is enough for "false", and numbers and dates get 10.
int defaultWidth(const ColumnInfo &column)
{
    switch (column.type) {
    case FieldType::String: return column.size > 0 ? column.size : 20;
    case FieldType::Boolean: return 5;
    case FieldType::Unknown: return 20;
    default: return 10;
    }
}

QString dateText(DateTime value)
{
    QString mask = formatSettings().shortDateFormat;
    // The time is added only when there is one, so a value at exactly midnight shows as a plain
    // date.
    if (value.secondsOfDay() != 0)
        mask += QStringLiteral(" hh:nn:ss");
    return formatDateTime(mask, value);
}

// Numbers and dates as people here write them, whatever the field's type.
QString textOf(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Float: return formatFloat(QString(), value.asFloat());
    case Variant::Type::Date: return dateText(value.asDate());
    default: return value.toString();
    }
}

// Text and other values take different paths: "1.234" becomes 1234 and "12,5" is refused, while a
// value that is not text goes straight to the Variant's own conversion.
std::int64_t toInteger(const Variant &value)
{
    if (value.isText()) {
        // Thousands points, as a masked integer shows ("1.234"), are no decimals.
        static const QRegularExpression grouped(QStringLiteral(R"(^\s*[-+]?\d{1,3}(\.\d{3})+\s*$)"));
        // The pattern wants one to three digits and then groups of exactly three, so "1.234.567"
        // loses its points and becomes 1234567, while "12.50" does not match and is read as a
        // decimal number below.
        if (grouped.match(value.asText()).hasMatch())
            return Variant(QString(value.asText()).remove(QLatin1Char('.'))).toInt64();
        // "12,5" is no integer, rather than 13.
        const double d = value.toDouble();
        // The message is empty because converting catches this error and writes its own text.
        if (d != std::trunc(d))
            throw ConversionError(QString());
        return Variant(d).toInt64();
    }
    return value.toInt64();
}

DateTime toDate(const Variant &value)
{
    // parseDate gets the first try at text; when it finds no date, the Variant's own conversion
    // decides.
    if (value.isText()) {
        if (const auto date = parseDate(value.asText()))
            return *date;
    }
    return value.toDateTime();
}

// Runs a conversion of `value`, turning its failure into an error that
// names the field, as people see it.
template <class Convert>
auto converting(const Variant &value, const QString &fieldName, Convert convert)
{
    try {
        return convert();
    } catch (const ConversionError &) {
        // Both values go into one arg call, so a "%2" typed by the user is not taken for the place
        // of the field name.
        throw ConversionError(QCoreApplication::translate("Field", "'%1' não é um valor válido para o campo '%2'.")
                                  .arg(textOf(value), fieldName));
    }
}

} // namespace

// Label, width and alignment are only starting values taken from the column; the setters can
// replace them later.
Field::Field(Query &dataSet, const ColumnInfo &column, int index)
    : m_dataSet(dataSet)
    , m_name(column.name)
    , m_type(column.type)
    , m_size(column.size)
    , m_index(index)
    , m_displayLabel(column.name)
    , m_displayWidth(defaultWidth(column))
    , m_alignment(isNumeric(column.type) ? Qt::AlignRight : Qt::AlignLeft)
{
}

// The name and index are not touched, so this is meant for the same column at the same position.
// Width and alignment also stay as they were, even if the type differs.
void Field::setColumn(const ColumnInfo &column)
{
    m_type = column.type;
    m_size = column.size;
}

Variant Field::value() const
{
    return m_dataSet.fieldValue(m_index);
}

Variant Field::oldValue() const
{
    return m_dataSet.fieldOldValue(m_index);
}

void Field::setValue(const Variant &value)
{
    m_dataSet.setFieldValue(*this, value);
}

Variant Field::convert(const Variant &value) const
{
    // An empty text is Null, as in the ERP's database.
    if (value.isNull() || (value.isText() && value.asText().isEmpty()))
        return Variant();
    // Runs after the Null check, so the branches below see only real values. A field of Unknown
    // type stores the value unchanged.
    return converting(value, m_name, [&]() -> Variant {
        switch (m_type) {
        case FieldType::String: return textOf(value);
        case FieldType::Integer: return toInteger(value);
        case FieldType::Float: return value.toDouble();
        case FieldType::DateTime: return toDate(value);
        case FieldType::Boolean: return value.toBool();
        case FieldType::Blob: return Variant::blob(value.toBlob());
        case FieldType::Unknown: break;
        }
        return value;
    });
}

QString Field::asString() const
{
    return textOf(value());
}

double Field::asFloat() const
{
    const Variant v = value();
    return converting(v, m_name, [&] { return v.toDouble(); });
}

int Field::asInteger() const
{
    const Variant v = value();
    return converting(v, m_name, [&] { return v.toInt(); });
}

DateTime Field::asDateTime() const
{
    const Variant v = value();
    // Null is answered here with an empty DateTime, before toDate could try to convert it.
    return converting(v, m_name, [&] { return v.isNull() ? DateTime() : toDate(v); });
}

bool Field::asBoolean() const
{
    const Variant v = value();
    return converting(v, m_name, [&] { return v.toBool(); });
}

QString Field::displayText() const
{
    const Variant v = value();
    if (v.isNull())
        return QString();
    // The masks are used only for types they fit; a number or date without a mask falls through to
    // asString.
    if (isNumeric(m_type) && !m_displayFormat.isEmpty())
        return formatFloat(m_displayFormat, asFloat());
    if (m_type == FieldType::DateTime && !m_displayFormat.isEmpty())
        return formatDateTime(m_displayFormat, asDateTime());
    if (m_type == FieldType::Blob)
        return QStringLiteral("(BLOB)");
    return asString();
}

QString Field::editText() const
{
    const Variant v = value();
    if (v.isNull())
        return QString();
    if (isNumeric(m_type)) {
        // Numbers fall back to the display mask, but a date without an edit mask is shown for
        // editing by asString, whatever its display mask.
        const QString &mask = m_editFormat.isEmpty() ? m_displayFormat : m_editFormat;
        if (!mask.isEmpty())
            return formatFloat(mask, asFloat());
    }
    if (m_type == FieldType::DateTime && !m_editFormat.isEmpty())
        return formatDateTime(m_editFormat, asDateTime());
    return asString();
}

} // namespace platform::db
