#pragma once
// A connection to an SQLite file (or :memory:) that behaves as the ERP's
// Oracle database does for the module: statements arrive in Oracle SQL and
// are translated once per text, prepared once per connection, and find the
// Oracle built-ins, the server routines and DUAL as they expect.

#include "platform/db/driver.h"
#include "platform/db/sqlite/catalog.h"
#include "platform/db/sqlite/engine.h"
#include "platform/db/sqlite/engineerror.h"
#include "platform/db/sqlite/statementcache.h"
#include "platform/db/statementtext.h"

#include <QHash>
#include <QSet>
#include <exception>
#include <memory>
#include <vector>
#include <sqlite3.h>

namespace platform::db::sqlite {

class SqliteStatement;

class SqliteConnection final : public Connection, public std::enable_shared_from_this<SqliteConnection> {
public:
    // "DATABASE NAME" (or "PATH"): a file or ":memory:"; "USER NAME": the
    // user Oracle's USER gives. Throws DatabaseError (Connection).
    static std::shared_ptr<SqliteConnection> open(const ConnectParams &params);
    ~SqliteConnection() override;

    QString driverName() const override;
    std::unique_ptr<Statement> prepare(const QString &sql) override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    QString userName() const override { return m_user; }
    Stats stats() const override { return m_stats; }

    // SQLite's own SQL, several statements, nothing translated: for schema
    // scripts and data loads of the database stand-in.
    void executeNative(const QString &script);

    // Oracle's seq.NEXTVAL and seq.CURRVAL for this session. NEXTVAL asks
    // the registry's sequence provider; without one, the table ORA_SEQUENCE
    // (NAME, LAST_VALUE) stands in, created when first needed.
    qint64 nextValue(const QString &sequence);
    qint64 currentValue(const QString &sequence) const;
    // Creates a sequence of the stand-in table, or sets it back, so that its
    // next value is lastValue + 1.
    void defineSequence(const QString &sequence, qint64 lastValue = 0);

    // The rest serves the driver's own parts (statements, functions, catalog).

    sqlite3 *handle() const { return m_db; }

    // A prepared statement of `text` that nobody else holds: from the cache,
    // or prepared now. Give it back with release().
    sqlite3_stmt *acquire(const QString &text, const QString &statementLine, const SecretMask &mask);
    void release(const QString &text, sqlite3_stmt *stmt);
    void countExecution() { ++m_stats.executions; }

    // Runs a statement without results (SAVEPOINT, PRAGMA...); throws on failure.
    void execControl(const char *sql, EngineCall call);

    // The error of a failed engine call: the exception a function raised
    // during the call when there is one, else the engine's.
    DatabaseError failure(int rc, const QString &statementLine, EnginePhase phase, const SecretMask &mask);
    // Throws `error` after rolling back when the engine may have ended the
    // transaction itself.
    [[noreturn]] void raise(const DatabaseError &error);

    // Called from the catch block of a function registered on the connection:
    // no exception may cross SQLite's frames, so the call fails with the
    // exception's text and failure() gives the exception itself back.
    void functionFailed(sqlite3_context *context);
    // A failure left from an earlier call must not be taken for this one's.
    void forgetFunctionFailure() { m_functionFailure = nullptr; }

    // Statements whose engine statement is part-way through a result. In WAL
    // mode each keeps the connection's read snapshot for as long as it is.
    void reading(SqliteStatement *statement) { m_reading.push_back(statement); }
    void doneReading(SqliteStatement *statement) { std::erase(m_reading, statement); }
    // Before a statement starts outside a transaction: the results still
    // open are read to the end into their statements, so that the snapshot
    // they hold goes and the new statement sees everything committed (as
    // each Oracle statement does), a write does not fail on a snapshot that
    // another connection has moved past, and the log can be checkpointed.
    // Inside a transaction nothing is read: its snapshot is the point.
    void settleReads();
    // A statement steps: functions it calls may run statements of their own,
    // which must leave the stepping one (and its snapshot) alone.
    class StepScope {
    public:
        explicit StepScope(SqliteConnection &c) : m_c(c) { ++m_c.m_stepping; }
        ~StepScope() { --m_c.m_stepping; }
        StepScope(const StepScope &) = delete;
        StepScope &operator=(const StepScope &) = delete;

    private:
        SqliteConnection &m_c;
    };

    // Routines run by SQL functions while a statement steps: no transaction
    // control may happen at that depth.
    int routineDepth() const { return m_routineDepth; }
    class RoutineScope {
    public:
        explicit RoutineScope(SqliteConnection &c) : m_c(c) { ++m_c.m_routineDepth; }
        ~RoutineScope() { --m_c.m_routineDepth; }
        RoutineScope(const RoutineScope &) = delete;
        RoutineScope &operator=(const RoutineScope &) = delete;

    private:
        SqliteConnection &m_c;
    };

private:
    SqliteConnection(sqlite3 *db, QString user);
    void setUp(bool file);
    void syncRoutines();
    void ensureSequenceTable();
    qint64 defaultNextValue(const QString &name);

    sqlite3 *m_db;
    QString m_user;
    SqliteCatalog m_catalog;
    StatementCache m_cache;
    Stats m_stats;
    quint64 m_routinesVersion = 0;
    QSet<QString> m_registeredRoutines;
    bool m_sequenceTableReady = false;
    QHash<QString, qint64> m_currentValues;
    std::exception_ptr m_functionFailure;
    int m_routineDepth = 0;
    std::vector<SqliteStatement *> m_reading;
    int m_stepping = 0;
};

// A native statement leased from the connection's cache for one use: the
// driver's own bookkeeping (table descriptions, sequences).
class NativeStatement {
public:
    NativeStatement(SqliteConnection &connection, const QString &sql);
    ~NativeStatement();
    NativeStatement(const NativeStatement &) = delete;
    NativeStatement &operator=(const NativeStatement &) = delete;

    void bind(int index, const Variant &value); // 1-based
    bool step();                                // true on a row; throws on failure
    sqlite3_stmt *get() const { return m_stmt; }

private:
    SqliteConnection &m_connection;
    QString m_sql;
    sqlite3_stmt *m_stmt;
};

} // namespace platform::db::sqlite
