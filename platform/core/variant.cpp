#include "platform/core/variant.h"

#include "platform/core/errors.h"
#include "platform/core/format.h"

#include <QCoreApplication>
#include <QTime>
#include <cmath>
#include <limits>

namespace platform {

namespace {

[[noreturn]] void cannotConvert(const Variant &v, const char *to)
{
    // Both arguments go into one arg() call, so a "%2" inside the value's own text is not taken
    // for a placeholder.
    throw ConversionError(QCoreApplication::translate("Variant", "Não é possível converter %1 para %2.")
                              .arg(v.debugString(), QString::fromUtf8(to)));
}

// Text to number as people type it here: decimal comma or point, thousands
// points ignored only when a comma marks the decimals.
std::optional<double> parseNumber(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // "1.234,56" becomes 1234.56, but "1.234" has no comma and is read as 1.234. Two commas leave
    // two points, and the conversion fails.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// Parsed field by field, never through local time, which has gaps on the
// old summer-time days.
std::optional<DateTime> parseDateTime(const QString &text)
{
    const QString t = text.simplified();
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    // Without a space the position is -1, and left(-1) returns the whole text.
    const QString datePart = t.left(space);
    const QString timePart = space < 0 ? QString() : t.mid(space + 1);

    std::optional<DateTime> date = parseDate(datePart);
    if (!date) {
        // The typed short format is tried first, then ISO yyyy-MM-dd.
        const QDate iso = QDate::fromString(datePart, Qt::ISODate);
        if (!iso.isValid())
            return std::nullopt;
        date = DateTime::fromQDate(iso);
    }
    if (timePart.isEmpty())
        return date;
    QTime time = QTime::fromString(timePart, QStringLiteral("HH:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(timePart, QStringLiteral("HH:mm"));
    if (!time.isValid())
        return std::nullopt;
    // The date is a whole number of days, so the time is added as a fraction: 18:00 is 64800
    // seconds, or 0.75.
    return DateTime(date->days() + QTime(0, 0).secsTo(time) / 86400.0);
}

} // namespace

std::optional<double> Variant::tryDouble() const
{
    switch (type()) {
    case Type::Int: return double(asInt());
    case Type::Float: return asFloat();
    case Type::Bool: return asBool() ? 1.0 : 0.0;
    case Type::Date: return asDate().days();
    case Type::Text: return parseNumber(asText());
    default: return std::nullopt;
    }
}

double Variant::toDouble() const
{
    // Null counts as zero, but empty text does not: parseNumber finds no number in it and the call
    // throws.
    if (isNull())
        return 0.0;
    if (auto d = tryDouble())
        return *d;
    cannotConvert(*this, "número");
}

std::int64_t Variant::toInt64() const
{
    // Returned directly because a double cannot hold every 64-bit integer exactly.
    if (type() == Type::Int)
        return asInt();
    const double d = toDouble();
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(d >= double(std::numeric_limits<std::int64_t>::min()) && d <= double(std::numeric_limits<std::int64_t>::max())))
        cannotConvert(*this, "inteiro");
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::int64_t(std::llround(d));
}

bool Variant::toBool() const
{
    switch (type()) {
    case Type::Null: return false;
    case Type::Bool: return asBool();
    case Type::Text: {
        const QString t = asText().trimmed().toUpper();
        if (t == u"TRUE" || t == u"S" || t == u"Y" || t == u"1")
            return true;
        if (t == u"FALSE" || t == u"N" || t == u"0" || t.isEmpty())
            return false;
        cannotConvert(*this, "lógico");
    }
    default: return toDouble() != 0.0;
    }
}

QString Variant::toString() const
{
    switch (type()) {
    case Type::Null: return QString();
    case Type::Int: return QString::number(asInt());
    // Uses a decimal point whatever the format settings say; parseNumber reads it back as the
    // decimal mark.
    case Type::Float: return QString::number(asFloat(), 'g', 15);
    case Type::Text: return asText();
    case Type::Date: return formatDateTime(QString(), asDate());
    case Type::Bool: return asBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Blob: return QString::fromUtf8(asBlob());
    }
    return QString();
}

DateTime Variant::toDateTime() const
{
    switch (type()) {
    // The default DateTime is day 0 of the calendar, 30/12/1899.
    case Type::Null: return DateTime();
    case Type::Date: return asDate();
    case Type::Int:
    // A number is taken as days since day 0. Text holding only a number, such as "45000", is not:
    // it must read as a date.
    case Type::Float: return DateTime(toDouble());
    case Type::Text:
        if (auto d = parseDateTime(asText()))
            return *d;
        cannotConvert(*this, "data");
    default: cannotConvert(*this, "data");
    }
}

QByteArray Variant::toBlob() const
{
    switch (type()) {
    case Type::Null: return QByteArray();
    case Type::Blob: return asBlob();
    case Type::Text: return asText().toUtf8();
    default: cannotConvert(*this, "blob");
    }
}

bool operator==(const Variant &a, const Variant &b)
{
    if (a.isNumber() && b.isNumber()) {
        // Two Ints are compared as integers. As doubles, 9007199254740993 and 9007199254740992
        // would look equal.
        if (a.type() == Variant::Type::Int && b.type() == Variant::Type::Int)
            return a.asInt() == b.asInt();
        return a.toDouble() == b.toDouble();
    }
    return a.m_v == b.m_v;
}

QString Variant::debugString() const
{
    switch (type()) {
    case Type::Null: return QStringLiteral("Null");
    // The quotes tell the text "Null" or "12" from a real Null or number in an error message.
    case Type::Text: return QLatin1Char('"') + asText() + QLatin1Char('"');
    case Type::Blob: return QStringLiteral("blob(%1 bytes)").arg(asBlob().size());
    case Type::Date: return QStringLiteral("date(%1)").arg(asDate().toIsoString());
    default: return toString();
    }
}

const char *typeName(Variant::Type t)
{
    switch (t) {
    case Variant::Type::Null: return "Null";
    case Variant::Type::Int: return "Int";
    case Variant::Type::Float: return "Float";
    case Variant::Type::Text: return "Text";
    case Variant::Type::Date: return "Date";
    case Variant::Type::Bool: return "Bool";
    case Variant::Type::Blob: return "Blob";
    }
    return "?";
}

} // namespace platform
