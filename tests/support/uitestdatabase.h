#pragma once
// A real SQLite database under the module's alias "Data_Base" for the form
// tests, the permission routines the forms call, and helpers to load tables
// and read back what landed.

#include "platform/db/database.h"
#include "platform/db/query.h"

#include "tests/platform/core/printers.h"

#include <QStringList>

namespace uitest {

class TestDatabase {
public:
    // An in-memory database with the table PERMISSAO (NO_INSERT, NO_UPDATE,
    // NO_DELETE), one row of nulls, that ORBEK.PKG_ORBEK.GET_NO_INSERT,
    // GET_NO_UPDATE and GET_NO_DELETE read.
    TestDatabase();
    ~TestDatabase();

    platform::db::Database &database() { return m_db; }

    // SQLite's own SQL, for tables and data.
    void native(const QString &script);
    // Every row of a select as "a|b|c".
    QStringList rows(const QString &sql);
    // Sets the permission flags (Null: the column holds null).
    void setPermissions(const platform::Variant &noInsert, const platform::Variant &noUpdate,
                        const platform::Variant &noDelete);

private:
    platform::db::Database m_db;
};

} // namespace uitest
