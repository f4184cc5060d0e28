#pragma once
// A connection to a PostgreSQL server that behaves as the ERP's Oracle
// database does for the module: statements arrive in Oracle SQL, are
// translated once per text (shared by every connection of the process) and
// prepared once per connection as server-side prepared statements.
//
// One result streams at a time (libpq's single-row mode): a query reads its
// rows as the dataset asks for them, so two rows of a long result never
// fetch the rest. A screen keeps several results open on one connection,
// so before another statement goes to the server the result still
// streaming is read to its end into its statement (which keeps the rows it
// has yet to give), as the SQLite driver does with the results open there.

#include "platform/db/driver.h"
#include "platform/db/statementtext.h"
#include "platform/sql/translator.h"

#include <QHash>
#include <QSet>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace platform::db::postgres {

class PostgresStatement;
class PostgresConnection;

// What the translator asks of the server: its schemas, its functions (the
// module's server routines) and the declared types of table columns.
class PostgresCatalog final : public sql::Catalog {
public:
    explicit PostgresCatalog(PostgresConnection &connection) : m_connection(connection) {}

    bool isRoutine(const QString &qualifiedName) const override;
    sql::ColumnType routineType(const QString &qualifiedName) const override;
    sql::ColumnType columnType(const QString &table, const QString &column) const override;
    bool isSchema(const QString &name) const override;
    quint64 version() const override;

    // Any connection of the process ran DDL: forget what was read.
    static void schemaChanged();

private:
    void load() const;
    QString functionName(const QString &qualifiedName) const;

    PostgresConnection &m_connection;
    mutable quint64 m_loaded = 0;
    mutable QSet<QString> m_schemas;                      // upper-case
    mutable QHash<QString, sql::ColumnType> m_functions;  // "SCHEMA.FUNCTION"
    mutable QHash<QString, QHash<QString, sql::ColumnType>> m_tables;
};

// A statement prepared on the server: its name, parameter count and the
// columns it returns.
struct Prepared {
    bool valid = true; // false once the connection let it go
    QByteArray name;
    int paramCount = 0;
    std::vector<ColumnInfo> columns;
};

// The types a statement declares for its parameters: those the translation
// saw them compared with, else those of the values bound (when given).
// Empty when nothing is known.
std::vector<Oid> declaredTypes(const sql::Translation &translation, const std::vector<Variant> &values = {});

class PostgresConnection final : public Connection, public std::enable_shared_from_this<PostgresConnection> {
public:
    // "SERVER NAME": a libpq connection string or URI; "USER NAME" and
    // "PASSWORD" (else libpq's environment and password file). Throws
    // DatabaseError (Connection); the password is never part of a message.
    static std::shared_ptr<PostgresConnection> open(const ConnectParams &params);
    ~PostgresConnection() override;

    QString driverName() const override;
    std::unique_ptr<Statement> prepare(const QString &sql) override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    QString userName() const override { return m_user; }
    Stats stats() const override { return m_stats; }
    bool runsRegisteredRoutines() const override { return false; }

    // PostgreSQL's own SQL, several statements, nothing translated: schemas,
    // functions and data loads.
    void executeNative(const QString &script);

    // The rest serves the driver's own parts.

    PGconn *handle() const { return m_conn; }
    // The server statement for an engine text (prepared now when new to this
    // connection). `types` declares the parameters when the text alone does
    // not tell the server their types.
    // Null when the server cannot tell a parameter's type from the text
    // alone and no types were given.
    std::shared_ptr<Prepared> prepared(const QString &text, const QString &statementLine, const std::vector<Oid> &types = {});
    void countExecution() { ++m_stats.executions; }

    // Runs a command of the driver's own (SAVEPOINT, catalog queries) and
    // returns its result; throws on failure.
    using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;
    Result run(const QByteArray &sql, const std::vector<QByteArray> &params = {});

    // The one statement whose rows stream on the connection.
    void streaming(PostgresStatement *statement) { m_streaming = statement; }
    // A statement is about to go to the server: whether it runs inside a
    // transaction is known only until the server answers.
    void sending() { m_streamInTransaction = inTransaction(); }
    void doneStreaming(PostgresStatement *statement);
    // Before anything else goes to the server: the streaming result is read
    // into its statement.
    void settleReads();

    // The failure of the last call, after which a transaction the server has
    // aborted is rolled back, so that the state is known.
    [[noreturn]] void raise(const PGresult *result, const QString &statementLine, const SecretMask &mask = {});

private:
    PostgresConnection(PGconn *conn, QString user);
    std::shared_ptr<const sql::Translation> translate(const QString &sql);
    void control(const char *sql);

    PGconn *m_conn;
    QString m_user;
    PostgresCatalog m_catalog;
    Stats m_stats;
    // By engine text and declared types. Texts with values written into them
    // (searches) never repeat: past a bound the server lets them all go.
    QHash<QString, std::shared_ptr<Prepared>> m_prepared;
    quint64 m_nextName = 0;
    PostgresStatement *m_streaming = nullptr;
    bool m_streamInTransaction = false; // the server says "active" while it streams
};

} // namespace platform::db::postgres
