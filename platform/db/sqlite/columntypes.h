#pragma once
// Field types of result columns, from what SQLite can tell: the declared
// type of a table column, the translator's hint for computed columns, and
// last the storage class of the first row's value.

#include "platform/db/driver.h"
#include "platform/sql/translator.h"

#include <QString>

namespace platform::db::sqlite {

struct DeclaredType {
    FieldType type = FieldType::Unknown;
    int size = 0;
};

// "VARCHAR2(40)" → String of 40; "NUMBER(5)" → Integer; "DATE" → DateTime.
DeclaredType fromDeclaredType(const QString &declared);
FieldType fromHint(sql::ColumnType hint);
FieldType fromStorageClass(int sqliteType);

} // namespace platform::db::sqlite
