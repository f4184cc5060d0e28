/*
 * Sets up the database a form test runs against, on SQLite or PostgreSQL, and gives the test ways
 * to fill and read it. The constructor registers the permission routines, configures the
 * connection for the engine, opens it and creates the permission table. Later calls all go through
 * that one open connection.
 */
#include "tests/support/uitestdatabase.h"

#include "platform/db/routines.h"
#include "tests/platform/db/testdatabase.h"

#include <QCoreApplication>

namespace uitest {

using namespace platform;
using namespace platform::db;

namespace {

void registerPermissionRoutines()
{
    for (const char *column : {"NO_INSERT", "NO_UPDATE", "NO_DELETE"}) {
        const QString name = QString::fromLatin1(column);
        // NO_INSERT, for example, becomes ORBEK.PKG_ORBEK.GET_NO_INSERT, which runs SELECT
        // NO_INSERT FROM PERMISSAO. The body captures name by value because it runs after this
        // loop has ended, and it queries at each call, so it reads the flags as they are then.
        RoutineRegistry::instance().add(
            {.name = QStringLiteral("ORBEK.PKG_ORBEK.GET_") + name,
             .resultType = sql::ColumnType::Number,
             .body = [name](RoutineContext &context, const std::vector<Variant> &) {
                 return context.queryValue(QStringLiteral("SELECT %1 FROM PERMISSAO").arg(name));
             }});
    }
}

} // namespace

Engine engineOfRun()
{
    // Either source is enough to choose PostgreSQL. The argument must match exactly, while the
    // variable's value is compared without regard to case.
    const bool postgres
        = QCoreApplication::arguments().contains(QLatin1String("--orbek-engine=postgresql"))
          || qEnvironmentVariable("ORBEK_TEST_ENGINE").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0;
    return postgres ? Engine::PostgreSQL : Engine::SQLite;
}

QString unavailable(Engine engine)
{
    return engine == Engine::PostgreSQL ? testpg::unavailableReason() : QString();
}

TestDatabase::TestDatabase(Engine engine)
    : m_engine(engine)
{
    registerPermissionRoutines();
    if (engine == Engine::PostgreSQL) {
        // Created before the connection is configured, and held as a member so that it outlives
        // the open connection.
        m_server = std::make_unique<testdb::PostgresBackend>();
        m_server->configure(m_db, QStringLiteral("Data_Base"));
    } else {
        testdb::configure(m_db, QStringLiteral("Data_Base"));
    }
    m_db.open();
    // The single row must exist from the start, since setPermissions only updates and never
    // inserts.
    native(QStringLiteral("CREATE TABLE PERMISSAO (NO_INSERT NUMBER, NO_UPDATE NUMBER, NO_DELETE NUMBER);"
                          "INSERT INTO PERMISSAO VALUES (NULL, NULL, NULL);"));
}

// The connection closes before its schema is dropped.
TestDatabase::~TestDatabase()
{
    m_db.close();
}

void TestDatabase::native(const QString &script)
{
    testdb::native(m_db, script);
}

QStringList TestDatabase::rows(const QString &sql)
{
    return testdb::rows(m_db, sql);
}

void TestDatabase::setPermissions(const Variant &noInsert, const Variant &noUpdate, const Variant &noDelete)
{
    Query q;
    q.setDatabaseName(m_db.databaseName());
    // With no WHERE clause this sets all three flags at once on the table's row.
    q.setSql({QStringLiteral("UPDATE PERMISSAO SET NO_INSERT = :I, NO_UPDATE = :U, NO_DELETE = :D")});
    q.paramByName(QStringLiteral("I")).setValue(noInsert);
    q.paramByName(QStringLiteral("U")).setValue(noUpdate);
    q.paramByName(QStringLiteral("D")).setValue(noDelete);
    q.execSQL();
}

} // namespace uitest
