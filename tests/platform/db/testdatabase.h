#pragma once
// A real database for the data-layer tests, under an alias of the default
// session, with helpers to set up tables and read back what landed. The
// tests of a fixture derived from EngineTest run on SQLite and on
// PostgreSQL from the same code; what the engines do differently in their
// own SQL (types, dates) is the Backend's.

#include "platform/db/database.h"
#include "platform/db/postgres/pgconnection.h"
#include "platform/db/postgres/pgdriver.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/sqlitedriver.h"
#include "platform/db/sqlite/sqliteconnection.h"
#include "tests/platform/core/printers.h"
#include "tests/platform/db/pgserver.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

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

// Schema and data loads in the engine's own SQL (the module's dialect has no
// DDL). Oracle's column types read on both: NUMBER, VARCHAR2 and DATE
// become PostgreSQL's numeric, varchar and timestamp.
inline void native(Database &db, const QString &script)
{
    if (auto *connection = dynamic_cast<postgres::PostgresConnection *>(db.connection())) {
        QString sql = script;
        sql.replace(QRegularExpression(QStringLiteral("\\bnumber\\b"), QRegularExpression::CaseInsensitiveOption),
                    QStringLiteral("numeric"));
        sql.replace(QRegularExpression(QStringLiteral("\\bvarchar2\\b"), QRegularExpression::CaseInsensitiveOption),
                    QStringLiteral("varchar"));
        sql.replace(QRegularExpression(QStringLiteral("\\bdate\\b(?=\\s*[,)])"), QRegularExpression::CaseInsensitiveOption),
                    QStringLiteral("timestamp(0)"));
        connection->executeNative(sql);
        return;
    }
    auto *connection = dynamic_cast<sqlite::SqliteConnection *>(db.connection());
    ASSERT_NE(connection, nullptr);
    connection->executeNative(script);
}

// One engine for a test to run on.
class Backend {
public:
    virtual ~Backend() = default;
    // Connection parameters of a database of the test's own.
    virtual void configure(Database &db, const QString &alias) = 0;
    // A date (day count) as a value in the engine's own SQL.
    virtual QString day(double days) const = 0;
};

class SqliteBackend final : public Backend {
public:
    void configure(Database &db, const QString &alias) override { testdb::configure(db, alias); }
    QString day(double days) const override { return QString::number(days, 'g', 12); }
};

// A schema of its own for each test, dropped at the end, on the server the
// test command started.
class PostgresBackend final : public Backend {
public:
    PostgresBackend()
        : m_schema(QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16))
    {
        run(QStringLiteral("CREATE SCHEMA %1").arg(m_schema));
    }
    ~PostgresBackend() override
    {
        run(QStringLiteral("SET client_min_messages = warning; DROP SCHEMA %1 CASCADE").arg(m_schema));
    }

    void configure(Database &db, const QString &alias) override
    {
        registerPostgresDriver();
        db.setDatabaseName(alias);
        db.setDriverName(QStringLiteral("POSTGRESQL"));
        db.setLoginPrompt(false);
        db.setParams({QStringLiteral("SERVER NAME=") + testpg::connectionString()
                          + QStringLiteral(" options='-c search_path=%1'").arg(m_schema),
                      QStringLiteral("USER NAME=") + QString::fromLocal8Bit(qgetenv("PGUSER"))});
    }
    QString day(double days) const override
    {
        return QStringLiteral("(TIMESTAMP '1899-12-30' + %1 * INTERVAL '1 day')").arg(days, 0, 'g', 12);
    }

private:
    void run(const QString &sql) const
    {
        PGconn *conn = PQconnectdb(testpg::connectionString().toUtf8().constData());
        PGresult *r = PQexec(conn, sql.toUtf8().constData());
        EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
        PQclear(r);
        PQfinish(conn);
    }

    QString m_schema;
};

// The engines every EngineTest runs on, by the name its tests carry.
inline std::unique_ptr<Backend> makeBackend(const std::string &engine)
{
    if (engine.starts_with("PostgreSQL"))
        return std::make_unique<PostgresBackend>();
    return std::make_unique<SqliteBackend>();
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

// A connected database under the module's alias, on the engine the test's
// parameter names. Without a PostgreSQL server its tests skip, saying why.
class EngineTest : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        if (std::string_view(GetParam()).starts_with("PostgreSQL"))
            ORBEK_REQUIRE_PG();
        backend = makeBackend(GetParam());
        backend->configure(db, QStringLiteral("Data_Base"));
        db.open();
    }
    void TearDown() override { db.close(); }

    QString day(double days) const { return backend->day(days); }

    std::unique_ptr<Backend> backend;
    Database db;
};

} // namespace testdb

#define ORBEK_ON_BOTH_ENGINES(Fixture)                                                                      \
    INSTANTIATE_TEST_SUITE_P(Engines, Fixture, ::testing::Values("SQLite", "PostgreSQL"),                \
                             [](const auto &info) { return std::string(info.param); })

namespace testdb {

} // namespace testdb
