/*
 * Converts between libpq's text results and Variant, in both directions. On the way in,
 * describeColumn picks a FieldType from the type OID and modifier, and readValue lets that choice
 * decide how the cell's text is parsed, so a change to one must suit the other. On the way out,
 * parameterText and parameterType form a pair: the text written must be one that the declared type
 * accepts. No state is kept between calls.
 */
#include "platform/db/postgres/pgvalues.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform::db::postgres {

namespace {

// Type OIDs of pg_type that never change.
enum : Oid {
    kBool = 16, kBytea = 17, kChar = 18, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25,
    kOid = 26, kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082,
    kTimestamp = 1114, kTimestamptz = 1184, kNumeric = 1700,
};

// Takes at most count digits and leaves p on the first character not taken; the caller steps over
// the separator itself. With count 2, "05.25" gives 5 and p on the dot.
int digits(const char *&p, int count)
{
    int value = 0;
    for (int i = 0; i < count && *p >= '0' && *p <= '9'; ++i, ++p)
        value = value * 10 + (*p - '0');
    return value;
}

// "2024-03-01", "2024-03-01 14:30:05.25", with a zone offset at the end of a
// timestamptz that the session's zone has already applied.
DateTime parseTimestamp(const char *p)
{
    const int year = digits(p, 4);
    ++p;
    const int month = digits(p, 2);
    ++p;
    const int day = digits(p, 2);
    double seconds = 0;
    // A date column's text ends after the day, and seconds then stays 0.
    if (*p == ' ') {
        ++p;
        const int hour = digits(p, 2);
        ++p;
        const int minute = digits(p, 2);
        ++p;
        const int second = digits(p, 2);
        seconds = hour * 3600.0 + minute * 60.0 + second;
        if (*p == '.') {
            ++p;
            // Each digit weighs a tenth of the one before it: ".25" adds 0.2 and then 0.05. The
            // loop stops at a zone offset, which is left unread.
            double scale = 0.1;
            for (; *p >= '0' && *p <= '9'; ++p, scale /= 10)
                seconds += (*p - '0') * scale;
        }
    }
    // The time is the fraction of a day: 14:30:05.25 is 52205.25 seconds, about 0.604.
    return DateTime(DateTime::fromDate(year, month, day).days() + seconds / 86400.0);
}

} // namespace

ColumnInfo describeColumn(const PGresult *result, int column)
{
    ColumnInfo info;
    QString name = QString::fromUtf8(PQfname(result, column));
    // Unquoted names come back in PostgreSQL's lower case; Oracle's are upper.
    if (name == name.toLower())
        name = name.toUpper();
    info.name = std::move(name);
    const int modifier = PQfmod(result, column);
    switch (PQftype(result, column)) {
    case kBool: info.type = FieldType::Boolean; break;
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: info.type = FieldType::Integer; break;
    case kFloat4:
    case kFloat8: info.type = FieldType::Float; break;
    case kNumeric: {
        // PostgreSQL packs numeric(p, s) as ((p << 16) | s) + 4, and gives -1 when no precision
        // was declared. numeric(10, 2) arrives as 655366; less 4, the low half is scale 2 and the
        // high half precision 10.
        const int scale = modifier >= 4 ? (modifier - 4) & 0xffff : -1;
        const int precision = modifier >= 4 ? ((modifier - 4) >> 16) & 0xffff : 0;
        // Eighteen digits fit in 64 bits. Plain numeric has scale -1 and so becomes Float, as does
        // numeric(20, 0).
        info.type = scale == 0 && precision <= 18 ? FieldType::Integer : FieldType::Float;
        break;
    }
    case kDate:
    case kTimestamp:
    case kTimestamptz: info.type = FieldType::DateTime; break;
    case kBytea: info.type = FieldType::Blob; break;
    case kBpchar:
    case kVarchar:
        info.type = FieldType::String;
        // Here the modifier is the declared length plus 4: varchar(40) arrives as 44. Without a
        // length it is -1, and the size is 0.
        info.size = modifier > 4 ? modifier - 4 : 0;
        break;
    default: info.type = FieldType::String; break;
    }
    return info;
}

Variant readValue(const PGresult *result, int row, int column, FieldType type)
{
    // libpq gives an empty string for a null too, so this has to be asked before the text is read.
    if (PQgetisnull(result, row, column))
        return Variant();
    const char *text = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    switch (type) {
    case FieldType::Integer: {
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(text, text + length, value);
        // from_chars stops without an error at the first character it cannot use; without the
        // check on end, "12.5" would pass as 12.
        if (ec == std::errc() && end == text + length)
            return Variant(value);
        return Variant(std::strtod(text, nullptr)); // a numeric(p, 0) too long for 64 bits
    }
    case FieldType::Float: return Variant(std::strtod(text, nullptr));
    case FieldType::Boolean: return Variant(text[0] == 't');
    case FieldType::DateTime: return Variant(parseTimestamp(text));
    case FieldType::Blob: {
        std::size_t size = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
        // QByteArray copies the bytes, so libpq's buffer can be freed right after.
        Variant value = Variant::blob(QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(size)));
        PQfreemem(bytes);
        return value;
    }
    case FieldType::String:
    case FieldType::Unknown: break;
    }
    if (length == 0)
        return Variant(); // Oracle has no empty text
    return Variant(QString::fromUtf8(text, length));
}

QByteArray parameterText(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Null: return QByteArray();
    case Variant::Type::Int: return QByteArray::number(qlonglong(value.asInt()));
    case Variant::Type::Float: {
        if (!std::isfinite(value.asFloat()))
            return QByteArray();
        char buffer[32];
        // Writes the shortest text that reads back as the same double, 24 characters at most, so
        // the buffer is large enough.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value.asFloat());
        return QByteArray(buffer, end - buffer);
    }
    case Variant::Type::Text: return value.asText().isEmpty() ? QByteArray() : value.asText().toUtf8();
    case Variant::Type::Date: {
        // To the second, as stored values are.
        return value.asDate().toIsoString().toLatin1();
    }
    case Variant::Type::Bool: return value.asBool() ? QByteArray("1") : QByteArray("0");
    // PostgreSQL's hex form of bytea. An empty blob becomes a bare \x and so stays distinct from
    // Null.
    case Variant::Type::Blob: return QByteArray("\\x") + value.asBlob().toHex();
    }
    return QByteArray();
}

Oid parameterType(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Int: return kInt8;
    case Variant::Type::Float: return kNumeric;
    case Variant::Type::Date: return kTimestamp;
    case Variant::Type::Blob: return kBytea;
    // parameterText writes 1 or 0, so a boolean is declared as a number, not as kBool.
    case Variant::Type::Bool: return kInt4;
    case Variant::Type::Null:
    case Variant::Type::Text: break;
    }
    return kText;
}

Oid parameterType(sql::ColumnType type)
{
    switch (type) {
    case sql::ColumnType::Number: return kNumeric;
    case sql::ColumnType::Text: return kText;
    case sql::ColumnType::Date: return kTimestamp;
    case sql::ColumnType::Blob: return kBytea;
    case sql::ColumnType::Unknown: break;
    }
    return 0;
}

} // namespace platform::db::postgres
