#pragma once
// Values between the platform and SQLite. Dates travel as day counts (REAL),
// booleans as 0/1, and empty text is Null, as in the ERP's database.

#include "platform/core/variant.h"
#include "platform/db/driver.h"
#include "platform/db/values.h"

#include <sqlite3.h>

namespace platform::db::sqlite {

// Binds a value (1-based index) through the engine hub; the result code.
int bindValue(sqlite3_stmt *stmt, int index, const Variant &value);

// A result column's value as its field type says; values that do not read
// as that type come back as stored.
Variant columnValue(sqlite3_stmt *stmt, int column, FieldType type);

// Arguments and results of the functions registered on a connection.
Variant argumentValue(sqlite3_value *value);
void setResult(sqlite3_context *context, const Variant &value);

} // namespace platform::db::sqlite
