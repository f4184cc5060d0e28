/*
 * Converts a value to a declared field type: Null and empty text are settled before the type is
 * looked at, and Unknown passes the value through unchanged.
 */
#include "platform/db/values.h"

#include "platform/core/format.h"

namespace platform::db {

namespace {

// Short dates as people type them ("5/3/24") first, then the longer forms.
DateTime toDate(const Variant &value)
{
    if (value.isText()) {
        // Text that parseDate() does not recognise is not refused here but goes on to
        // toDateTime(), which has the last word.
        if (const auto d = parseDate(value.asText()))
            return *d;
    }
    return value.toDateTime();
}

} // namespace

Variant coerce(const Variant &value, FieldType type)
{
    if (value.isNull() || (value.isText() && value.asText().isEmpty()))
        return Variant();
    switch (type) {
    case FieldType::String: return value.isText() ? value : Variant(value.toString());
    case FieldType::Integer: return value.type() == Variant::Type::Int ? value : Variant(value.toInt64());
    case FieldType::Float: return value.toDouble();
    case FieldType::DateTime: return toDate(value);
    case FieldType::Boolean: return value.toBool();
    case FieldType::Blob: return Variant::blob(value.toBlob());
    case FieldType::Unknown: break;
    }
    return value;
}

} // namespace platform::db
