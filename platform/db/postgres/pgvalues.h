#pragma once
// Values between the platform and PostgreSQL, in libpq's text format: field
// types from the result's type OIDs, dates as timestamps, empty text as Null.

#include "platform/core/variant.h"
#include "platform/db/driver.h"
#include "platform/sql/translator.h"

#include <QByteArray>
#include <libpq-fe.h>

namespace platform::db::postgres {

// A result column's field type and declared size, from its type and modifier.
// numeric(p, 0) is an integer; any other numeric a double.
ColumnInfo describeColumn(const PGresult *result, int column);

// The column's value of a row as its field type says.
Variant readValue(const PGresult *result, int row, int column, FieldType type);

// A parameter's text, or a null QByteArray for Null.
QByteArray parameterText(const Variant &value);
// The type a parameter is declared with when the server cannot tell it from
// the statement alone.
Oid parameterType(const Variant &value);
// The type the translation saw a parameter compared with; 0 when none.
Oid parameterType(sql::ColumnType type);

} // namespace platform::db::postgres
