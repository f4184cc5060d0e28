#pragma once
// A real SQLite database for the data-layer tests, under an alias of the
// default session, with helpers to set up tables and read back what landed.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/sqlitedriver.h"
#include "platform/db/sqlite/sqliteconnection.h"
#include "tests/platform/core/printers.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace platform::db {

inline void PrintTo(Query::State state, std::ostream *os)
{
    static const char *const names[] = {"Inactive", "Browse", "Edit", "Insert"};
    *os << names[int(state)];
}

} // namespace platform::db

namespace testdb {

using namespace platform;
using namespace platform::db;

inline void configure(Database &db, const QString &alias, const QString &file = QStringLiteral(":memory:"))
{
    registerSqliteDriver();
    db.setDatabaseName(alias);
    db.setDriverName(QStringLiteral("SQLITE"));
    db.setLoginPrompt(false);
    db.setParams({QStringLiteral("DATABASE NAME=") + file, QStringLiteral("USER NAME=TESTE")});
}

// Schema and data loads in SQLite's own SQL (the module's dialect has no DDL).
inline void native(Database &db, const QString &script)
{
    auto *connection = dynamic_cast<sqlite::SqliteConnection *>(db.connection());
    ASSERT_NE(connection, nullptr);
    connection->executeNative(script);
}

inline qint64 exec(Database &db, const QString &sql)
{
    Query q;
    q.setDatabaseName(db.databaseName());
    q.setSql({sql});
    return q.execSQL();
}

// Every row of a select as "a|b|c", the way a test compares what is stored.
inline QStringList rows(Database &db, const QString &sql)
{
    Query q;
    q.setDatabaseName(db.databaseName());
    q.setSql({sql});
    q.open();
    QStringList result;
    for (; !q.eof(); q.next()) {
        QStringList values;
        for (Field *field : q.fields())
            values << field->value().toString();
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

// The current row of a query as "a|b|c".
inline QString current(const Query &q)
{
    QStringList values;
    for (Field *field : q.fields())
        values << field->value().toString();
    return values.join(QLatin1Char('|'));
}

// A connected in-memory database under the module's alias.
class DatabaseTest : public ::testing::Test {
protected:
    DatabaseTest()
    {
        configure(db, QStringLiteral("Data_Base"));
        db.open();
    }

    Database db;
};

} // namespace testdb
