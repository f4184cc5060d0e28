#pragma once
// A connection to a PostgreSQL server that behaves as the ERP's Oracle
// database does for the module: statements arrive in Oracle SQL, are
// translated once per text (shared by every connection of the process) and
// prepared once per connection as server-side prepared statements.
//
// A query first runs as its prepared statement, its rows streaming one at a
// time (libpq's single-row mode); only one result can stream on a
// connection, so before another statement goes out the result still
// streaming is read to its end into its statement. A statement whose result
// outlived its opening that way is read through a server cursor from then
// on: declared in a transaction (the module's, or one of the driver's own
// while the module has none), fetched a page at a time, so that several
// long results stay open side by side and a grid's first page costs one
// round trip. Before a write outside the module's transaction, and before
// the module's transaction begins or ends, the cursors still open are read
// to their end into their statements, which keeps what each result gives as
// it was when it opened.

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
    QByteArray text;
    std::vector<Oid> types;   // as declared at prepare
    bool longResult = false;  // a result of it outlived its opening: read through a cursor
    // Its cursor declarations, prepared on first need: one per result of it
    // open at once, each naming its own cursor.
    struct Cursor {
        QByteArray declaration; // the prepared DECLARE
        QByteArray name;        // the cursor it declares
        bool open = false;
    };
    std::vector<Cursor> cursors;
};

// The types a statement declares for its parameters: those the translation
// saw them compared with, else those of the values bound (when given).
// Empty when nothing is known.
std::vector<Oid> declaredTypes(const sql::Translation &translation, const std::vector<Variant> &values = {});

class PostgresConnection final : public Connection, public std::enable_shared_from_this<PostgresConnection> {
public:
    // "SERVER NAME": a libpq connection string or URI; "USER NAME" and
    // "PASSWORD" (else libpq's environment and password file); "LOCK
    // TIMEOUT": how many seconds a statement waits for a record another
    // user holds before it is refused (5; 0 waits for ever). Throws
    // DatabaseError (Connection); the password is never part of a message.
    //
    // A connection the server dropped (a restart, a terminated backend) is
    // opened again with the same parameters at the next command, when the
    // module had no transaction open; the Connection's reconnect hooks then
    // set the session up again. Inside a transaction the loss is reported
    // until the module rolls back, so that nothing of it is taken for saved.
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
    // Before a command: a dropped connection is opened again (see above).
    void ensureConnected();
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

    // A pipeline of commands, each given by its text, or by the name of a
    // prepared statement with the values for its parameters.
    struct Command {
        QByteArray sql;
        QByteArray prepared;
        const std::vector<QByteArray> *values = nullptr;
    };
    // Sends the commands in one round trip and returns their results in
    // order; after the first failure the rest are not run (their results
    // are null). Nothing is waited for when `wait` is false: the results are
    // dropped unread before the next use of the connection.
    std::vector<Result> pipeline(const std::vector<Command> &commands, bool wait = true);

    // Cursors. `cursorFor` gives a free cursor declaration of a statement
    // (prepared now when it needs one more); `opening` says whether a
    // transaction must begin for it (none is open) and registers the
    // statement as holding an open cursor.
    Prepared::Cursor &cursorFor(Prepared &p, const QString &statementLine);
    bool opening(PostgresStatement *statement);
    // The statement's cursor is closed on the server (without waiting), and
    // the driver's own transaction with it when no cursor is left.
    void closing(PostgresStatement *statement, const QByteArray &cursor);
    // Whether a statement other than `statement` holds an open cursor.
    bool otherCursorsOpen(const PostgresStatement *statement) const;
    // Whether the open transaction is the driver's own, for cursors.
    bool inReadTransaction() const { return m_readTransaction; }
    // Reads every open cursor to its end into its statement and ends the
    // driver's own transaction; before writes and transaction boundaries.
    void settleCursors();
    // The driver's own transaction was undone by a failure.
    void readTransactionLost();
    // Blocks run on their own statements with savepoints of their own:
    // their queries stream rather than open cursors.
    void enterBlock() { ++m_blocks; }
    void leaveBlock() { --m_blocks; }
    bool inBlock() const { return m_blocks > 0; }

    // The one statement whose rows stream on the connection.
    void streaming(PostgresStatement *statement) { m_streaming = statement; }
    // A statement is about to go to the server: whether it runs inside a
    // transaction is known only until the server answers.
    void sending() { m_streamInTransaction = inTransaction(); }
    void doneStreaming(PostgresStatement *statement);
    // Before anything else goes to the server: the streaming result is read
    // into its statement (and the answers to what was sent without waiting
    // are dropped).
    void settleReads();
    // Answers to what was sent without waiting are still to be read.
    bool hasUnread() const { return m_unreadSyncs > 0; }

    // The failure of the last call, after which a transaction the server has
    // aborted is rolled back, so that the state is known.
    [[noreturn]] void raise(const PGresult *result, const QString &statementLine, const SecretMask &mask = {});

private:
    PostgresConnection(PGconn *conn, QString user);
    void control(const char *sql);
    // What every session of the driver's needs, on opening and reopening.
    void setUpSession();
    void reconnect();
    // The statements' results and the server statements went with the
    // connection: each learns it, so that nothing is read from a new one
    // as if it were the old.
    void dropLostState();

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
    std::vector<PostgresStatement *> m_cursors; // statements with an open cursor
    bool m_readTransaction = false;  // begun by the driver to hold cursors
    int m_unreadSyncs = 0;           // pipelines sent without waiting
    int m_blocks = 0;
    int m_lockWaitMs = 5000;
    bool m_moduleTransaction = false; // begun by startTransaction, not yet ended
    bool m_sessionPending = false;    // reopened, its session not yet set up again

    void dropUnread();
    void forget(PostgresStatement *statement);
    friend class PostgresStatement;
    // Prepares `text` under `name`; inside a transaction a refusal undoes
    // only itself.
    Result prepareGuarded(const QByteArray &name, const QByteArray &text, const std::vector<Oid> &types);
};

} // namespace platform::db::postgres
