#pragma once
// Parameter values as every driver binds them: converted to the declared
// type, empty text being Null, as in the ERP's database.

#include "platform/core/variant.h"
#include "platform/db/driver.h"

namespace platform::db {

// A parameter's value converted to its declared type. Throws ConversionError
// when the value cannot be read as that type.
Variant coerce(const Variant &value, FieldType type);

} // namespace platform::db
