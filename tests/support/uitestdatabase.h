#pragma once
// A real database under the module's alias "Data_Base" for the form tests
// (SQLite in memory, or a schema of its own on the PostgreSQL test server),
// the permission routines the forms call, and helpers to load tables and
// read back what landed.

#include "platform/db/database.h"
#include "platform/db/query.h"

#include "tests/platform/core/printers.h"

#include <QStringList>
#include <memory>

namespace testdb {
class PostgresBackend;
}

namespace uitest {

enum class Engine { SQLite, PostgreSQL };

// The engine a program's cases run on: PostgreSQL with the argument
// --orbek-engine=postgresql (or ORBEK_TEST_ENGINE=postgresql), as
// orbek_also_on_pg runs them; else SQLite.
Engine engineOfRun();
// Empty when the engine can be had; else why not (no PostgreSQL server).
QString unavailable(Engine engine);

class TestDatabase {
public:
    // A database with the table PERMISSAO (NO_INSERT, NO_UPDATE, NO_DELETE),
    // one row of nulls, that ORBEK.PKG_ORBEK.GET_NO_INSERT, GET_NO_UPDATE and
    // GET_NO_DELETE read (those routines on SQLite only). On PostgreSQL the
    // schema is dropped with the object.
    explicit TestDatabase(Engine engine = Engine::SQLite);
    ~TestDatabase();

    platform::db::Database &database() { return m_db; }
    Engine engine() const { return m_engine; }

    // The engine's own SQL, for tables and data (Oracle's column types read
    // on both).
    void native(const QString &script);
    // The script of this database's engine.
    void native(const QString &sqlite, const QString &postgres)
    {
        native(m_engine == Engine::PostgreSQL ? postgres : sqlite);
    }
    // Every row of a select as "a|b|c".
    QStringList rows(const QString &sql);
    // Sets the permission flags (Null: the column holds null).
    void setPermissions(const platform::Variant &noInsert, const platform::Variant &noUpdate,
                        const platform::Variant &noDelete);

private:
    Engine m_engine;
    std::unique_ptr<testdb::PostgresBackend> m_server;
    platform::db::Database m_db;
};

} // namespace uitest
