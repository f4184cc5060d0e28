/*
 * Gives the driver's tests an SQLite database and two separate routes into it. Oracle statements
 * go the driver's way: they are prepared on a Connection, bound by parameter name, then opened and
 * fetched or executed. Checks on the outcome go past the driver, through the raw sqlite3 handle
 * and SQLite's own table names, so a mistake in the driver's translation or fetching cannot hide
 * itself. Expected failures become values through errorOf, so a test can inspect several fields of
 * one error. The fixture ties this together with one open connection per test.
 */
#pragma once
// A real SQLite connection for the driver's tests, with helpers to run the
// module's Oracle statements and to read back, in SQLite's own SQL, what
// landed in the database.

#include "platform/db/errors.h"
#include "platform/db/routines.h"
#include "platform/db/sqlite/sqliteconnection.h"
#include "tests/platform/core/printers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace platform::db {

// googletest finds PrintTo by argument-dependent lookup, so both overloads must stay in the
// namespace of the types they print.
inline void PrintTo(DatabaseError::Category category, std::ostream *os)
{
    // Indexed by the enumerator's value: the names must follow the order of
    // DatabaseError::Category, with one entry for each enumerator, or the lookup is wrong or runs
    // past the end.
    static const char *const names[] = {"Connection", "UniqueKey", "ForeignKey", "NotNull",  "ValueTooLarge",
                                        "Check",      "Routine",   "Syntax",     "Parameter", "Busy",
                                        "Locked",     "Timeout",   "IO",         "DiskFull",  "ReadOnly",
                                        "Permission", "Corrupt",   "OutOfMemory", "Other"};
    *os << names[int(category)];
}

inline void PrintTo(FieldType type, std::ostream *os)
{
    // Same rule as above: the order and number of names must match FieldType.
    static const char *const names[] = {"Unknown", "String", "Integer", "Float", "DateTime", "Blob", "Boolean"};
    *os << names[int(type)];
}

} // namespace platform::db

namespace sqlitetest {

using namespace platform;
using namespace platform::db;
using namespace platform::db::sqlite;

using Row = std::vector<Variant>;
using Rows = std::vector<Row>;
using Params = RoutineContext::Params;
using Category = DatabaseError::Category;

// Each call with the default path gets its own private database, so two calls share no data. A
// test that wants to reopen what it wrote has to pass a file path.
inline std::shared_ptr<SqliteConnection> openDatabase(const QString &path = QStringLiteral(":memory:"))
{
    return SqliteConnection::open({{QStringLiteral("DATABASE NAME"), path}, {QStringLiteral("USER NAME"), "teste"}});
}

// Binds by name, each value as it is (FieldType::Unknown).
inline void bindAll(Statement &statement, const Params &params)
{
    for (const auto &[name, value] : params) {
        const qsizetype index = statement.paramNames().indexOf(name.toUpper());
        // A fatal assertion returns from this function only, which is also why it returns void.
        // The caller carries on with the statement, and the test is already marked as failed.
        ASSERT_GE(index, 0) << name.toStdString();
        statement.bind(int(index), value, FieldType::Unknown);
    }
}

inline Rows fetchAll(Statement &statement)
{
    Rows rows;
    Row row;
    while (statement.fetch(row))
        rows.push_back(row);
    return rows;
}

// An Oracle statement through Connection::prepare, open and fetch.
inline Rows query(Connection &c, const QString &sql, const Params &params = {})
{
    const auto statement = c.prepare(sql);
    bindAll(*statement, params);
    statement->open();
    return fetchAll(*statement);
}

inline qint64 execute(Connection &c, const QString &sql, const Params &params = {})
{
    const auto statement = c.prepare(sql);
    bindAll(*statement, params);
    return statement->execute();
}

// What is stored, read with SQLite's own SQL straight from the engine.
inline Rows stored(SqliteConnection &c, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    // A non-fatal check, because ASSERT macros cannot be used in a function that returns a value.
    // If the prepare fails, stmt stays null, the loop is skipped and the result is empty.
    EXPECT_EQ(sqlite3_prepare_v2(c.handle(), sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(c.handle());
    Rows rows;
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        Row row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const int bytes = sqlite3_column_bytes(stmt, i);
            // SQLite types each value, not each column. In a NUMBER(15,2) column, 110.5 comes back
            // as a float and 50 as an integer, so the type is asked for again in every row.
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER: row.emplace_back(std::int64_t(sqlite3_column_int64(stmt, i))); break;
            case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt, i)); break;
            case SQLITE_TEXT:
                // The explicit byte count keeps text with embedded zero characters whole.
                row.emplace_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)), bytes));
                break;
            case SQLITE_BLOB:
                row.push_back(Variant::blob(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)), bytes)));
                break;
            // NULL becomes a default Variant, which keeps the later columns in their places.
            default: row.emplace_back(); break;
            }
        }
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    return rows;
}

// Gives the first column of the first row. No row at all gives the same default Variant as a
// stored NULL, so this cannot tell the two apart.
inline Variant storedValue(SqliteConnection &c, const char *sql)
{
    const Rows rows = stored(c, sql);
    return rows.empty() || rows.front().empty() ? Variant() : rows.front().front();
}

// Runs `action`, which must throw a DatabaseError, and returns the error.
template<typename F>
DatabaseError errorOf(F &&action)
{
    try {
        action();
    } catch (const DatabaseError &e) {
        return e;
    }
    // Reached only when the action returned normally; exceptions of other types pass through to
    // googletest. The failure is recorded and a blank error returned, so the caller's own checks
    // still run.
    ADD_FAILURE() << "no DatabaseError was thrown";
    return DatabaseError(QString(), {});
}

// A fresh in-memory database per test.
class SqliteTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, and this member is set before a derived
    // fixture's constructor body runs, so that body can already create tables.
    std::shared_ptr<SqliteConnection> db = openDatabase();
};

} // namespace sqlitetest
