/*
 * Carries values across the SQLite boundary in both directions, for statements (bindValue,
 * columnValue) and for registered functions (argumentValue, setResult). Writing goes by the
 * variant's own type. Reading a column goes by the declared field type first and falls back to the
 * storage class where the two do not fit. Empty text becomes Null on every one of these paths.
 */
#include "platform/db/sqlite/values.h"

#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/db/sqlite/engine.h"

#include <cmath>

namespace platform::db::sqlite {

namespace {

// A result column's value read through one engine call. The statement's
// connection serves one thread at a time, so reading the value itself
// needs none of the engine's per-call locking that each sqlite3_column_*
// call repeats; the conversions are the same ones those calls make.
QString valueText(sqlite3_value *value)
{
    // The text call comes first because it may convert the value to UTF-8, and the byte count must
    // be that of the converted form: an integer 42 is read as "42", 2 bytes.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

Variant textOrNull(QString text)
{
    return text.isEmpty() ? Variant() : Variant(std::move(text));
}

Variant storedValue(sqlite3_value *value, int storage)
{
    switch (storage) {
    case SQLITE_INTEGER: return Variant(std::int64_t(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return Variant(sqlite3_value_double(value));
    case SQLITE_TEXT: return textOrNull(valueText(value));
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_value_blob(value));
        return Variant::blob(QByteArray(data, sqlite3_value_bytes(value)));
    }
    default: return Variant();
    }
}

} // namespace

int bindValue(sqlite3_stmt *stmt, int index, const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Null: return engine::bindNull(stmt, index);
    case Variant::Type::Int: return engine::bindInt64(stmt, index, value.asInt());
    case Variant::Type::Float: return engine::bindDouble(stmt, index, value.asFloat());
    case Variant::Type::Text:
        return value.asText().isEmpty() ? engine::bindNull(stmt, index) : engine::bindText(stmt, index, value.asText());
    case Variant::Type::Date: return engine::bindDouble(stmt, index, value.asDate().days());
    case Variant::Type::Bool: return engine::bindInt64(stmt, index, value.asBool() ? 1 : 0);
    case Variant::Type::Blob: return engine::bindBlob(stmt, index, value.asBlob());
    }
    return SQLITE_MISUSE;
}

Variant columnValue(sqlite3_stmt *stmt, int column, FieldType type)
{
    sqlite3_value *value = sqlite3_column_value(stmt, column);
    // Read before any conversion, since SQLite leaves a value's type undefined once it has been
    // converted; the fallback at the end relies on this copy.
    const int storage = sqlite3_value_type(value);
    if (storage == SQLITE_NULL)
        return Variant();
    const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    switch (type) {
    case FieldType::DateTime:
        if (number)
            return DateTime(sqlite3_value_double(value));
        if (storage == SQLITE_TEXT) {
            const Variant text = textOrNull(valueText(value));
            try {
                return text.isNull() ? text : coerce(text, FieldType::DateTime);
            } catch (const ConversionError &) {
                // Text that is no date is handed back as it stands, so one odd value does not make
                // the whole row unreadable.
                return text;
            }
        }
        break;
    case FieldType::Integer:
        if (storage == SQLITE_FLOAT) {
            const double d = sqlite3_value_double(value);
            // A whole REAL becomes an integer (3.0 gives 3) while 2.5 stays a float. The bound
            // lies just below 2^63, about 9.223e18, beyond which the cast would be undefined. It
            // also stops infinity, which equals its own trunc(); NaN already fails the comparison.
            return d == std::trunc(d) && std::fabs(d) < 9.2e18 ? Variant(std::int64_t(d)) : Variant(d);
        }
        break;
    case FieldType::Float:
        if (number)
            return sqlite3_value_double(value);
        break;
    // Any storage class is accepted here, numbers included, because SQLite itself renders the
    // value as text.
    case FieldType::String: return textOrNull(valueText(value));
    case FieldType::Boolean:
        // A REAL is truncated to an integer before the test, so 0.5 reads as false and 1.5 as
        // true.
        if (number)
            return sqlite3_value_int64(value) != 0;
        break;
    case FieldType::Blob:
    case FieldType::Unknown: break;
    }
    return storedValue(value, storage);
}

Variant argumentValue(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return Variant(std::int64_t(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return Variant(sqlite3_value_double(value));
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
        return textOrNull(QString::fromUtf8(text, sqlite3_value_bytes(value)));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_value_blob(value));
        return Variant::blob(QByteArray(data, sqlite3_value_bytes(value)));
    }
    default: return Variant();
    }
}

void setResult(sqlite3_context *context, const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Null: sqlite3_result_null(context); return;
    case Variant::Type::Int: sqlite3_result_int64(context, value.asInt()); return;
    case Variant::Type::Float:
        // SQLite turns a NaN result into Null by itself but would keep an infinity; the test gives
        // both the same outcome.
        if (std::isfinite(value.asFloat()))
            sqlite3_result_double(context, value.asFloat());
        else
            sqlite3_result_null(context);
        return;
    case Variant::Type::Text: {
        if (value.asText().isEmpty()) {
            sqlite3_result_null(context);
            return;
        }
        const QByteArray utf8 = value.asText().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, which is needed because
        // utf8 is destroyed on return.
        sqlite3_result_text64(context, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    case Variant::Type::Date: sqlite3_result_double(context, value.asDate().days()); return;
    case Variant::Type::Bool: sqlite3_result_int(context, value.asBool() ? 1 : 0); return;
    case Variant::Type::Blob:
        sqlite3_result_blob64(context, value.asBlob().constData(), sqlite3_uint64(value.asBlob().size()), SQLITE_TRANSIENT);
        return;
    }
}

} // namespace platform::db::sqlite
