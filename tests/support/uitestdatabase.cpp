#include "tests/support/uitestdatabase.h"

#include "platform/db/routines.h"
#include "platform/db/sqlite/sqliteconnection.h"
#include "platform/db/sqlite/sqlitedriver.h"
#include "tests/platform/db/testdatabase.h"

#include <stdexcept>

namespace uitest {

using namespace platform;
using namespace platform::db;

namespace {

void registerPermissionRoutines()
{
    for (const char *column : {"NO_INSERT", "NO_UPDATE", "NO_DELETE"}) {
        const QString name = QString::fromLatin1(column);
        RoutineRegistry::instance().add(
            {.name = QStringLiteral("ORBEK.PKG_ORBEK.GET_") + name,
             .resultType = sql::ColumnType::Number,
             .body = [name](RoutineContext &context, const std::vector<Variant> &) {
                 return context.queryValue(QStringLiteral("SELECT %1 FROM PERMISSAO").arg(name));
             }});
    }
}

} // namespace

TestDatabase::TestDatabase()
{
    registerSqliteDriver();
    registerPermissionRoutines();
    m_db.setDatabaseName(QStringLiteral("Data_Base"));
    m_db.setDriverName(QStringLiteral("SQLITE"));
    m_db.setLoginPrompt(false);
    m_db.setParams({QStringLiteral("DATABASE NAME=:memory:"), QStringLiteral("USER NAME=TESTE")});
    m_db.open();
    native(QStringLiteral("CREATE TABLE PERMISSAO (NO_INSERT NUMBER, NO_UPDATE NUMBER, NO_DELETE NUMBER);"
                          "INSERT INTO PERMISSAO VALUES (NULL, NULL, NULL);"));
}

TestDatabase::~TestDatabase() = default;

void TestDatabase::native(const QString &script)
{
    auto *connection = dynamic_cast<sqlite::SqliteConnection *>(m_db.connection());
    if (!connection)
        throw std::logic_error("the test database is not an SQLite connection");
    connection->executeNative(script);
}

QStringList TestDatabase::rows(const QString &sql)
{
    return testdb::rows(m_db, sql);
}

void TestDatabase::setPermissions(const Variant &noInsert, const Variant &noUpdate, const Variant &noDelete)
{
    Query q;
    q.setDatabaseName(m_db.databaseName());
    q.setSql({QStringLiteral("UPDATE PERMISSAO SET NO_INSERT = :I, NO_UPDATE = :U, NO_DELETE = :D")});
    q.paramByName(QStringLiteral("I")).setValue(noInsert);
    q.paramByName(QStringLiteral("U")).setValue(noUpdate);
    q.paramByName(QStringLiteral("D")).setValue(noDelete);
    q.execSQL();
}

} // namespace uitest
