#pragma once
// The small surface each engine implements. Everything above it (datasets,
// cached updates, data sources) lives once in the shared layer.
//
// Statements reach a connection as the module writes them (Oracle SQL or an
// anonymous block); the connection translates them (cached by text) and
// prepares them (cached per connection), so a hot statement is neither
// translated nor prepared twice.

#include "platform/core/variant.h"
#include "platform/db/errors.h"
#include "platform/db/statementtext.h"
#include "platform/sql/translator.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform::db {

class Session;
class Connection;

enum class FieldType { Unknown, String, Integer, Float, DateTime, Blob, Boolean };

struct ColumnInfo {
    QString name;      // as the engine reports it (upper-case unless quoted)
    FieldType type = FieldType::Unknown;
    int size = 0;      // declared length of text columns, 0 when unknown
};

// One prepared statement of a connection. Parameters are bound by position
// in paramNames(); a name used twice in the text is one parameter.
class Statement {
public:
    virtual ~Statement() = default;

    virtual const QStringList &paramNames() const = 0; // upper-case
    // Binds a value; `type` is the parameter's declared type (Unknown: as
    // the value is). An empty text binds Null, as in the ERP's database.
    // Throws DatabaseError (Parameter) when the value cannot be converted.
    virtual void bind(int index, const Variant &value, FieldType type) = 0;

    // Runs a statement that returns rows and positions before the first.
    virtual void open() = 0;
    virtual const std::vector<ColumnInfo> &columns() const = 0;
    // Fetches the next row into `row` (resized to the column count); false
    // at the end. Rows are fetched one at a time: reading two rows of a large
    // result never fetches the rest, unless another statement runs on the
    // connection outside a transaction while it is open. An open result
    // holds nothing back from the statements that run after it: each sees
    // all that was committed before it began, as in the ERP's database.
    virtual bool fetch(std::vector<Variant> &row) = 0;

    // Runs anything else (DML, block, SET ROLE, COMMIT); rows affected.
    virtual qint64 execute() = 0;

    // Ends a result early and makes the statement ready to run again.
    virtual void reset() = 0;
};

// What the statements of both engines share: the translation they run, the
// line their errors quote (secrets masked), and which part runs each kind
// of statement. An engine runs the SQL its own way.
class TranslatedStatement : public Statement {
public:
    struct Source {
        std::shared_ptr<const sql::Translation> translation;
        QString statementLine; // first line, secrets masked
        SecretMask mask;
    };

    const QStringList &paramNames() const override { return m_translation->params; }
    qint64 execute() final;

protected:
    explicit TranslatedStatement(Source source);

    // `value` as parameter `index` takes it; DatabaseError (Parameter)
    // naming the parameter when it has no such parameter or cannot take it.
    Variant typedParameter(int index, const Variant &value, FieldType type) const;
    // Any failure while this statement runs, as the DatabaseError callers see.
    DatabaseError failure(std::exception_ptr failure) const;
    // SET ROLE through the registered handler, on `connection`.
    void setRole(Connection &connection);

    virtual qint64 runDml() = 0;
    virtual void runBlock() = 0;
    virtual void runSetRole() = 0;
    // The connection, still open, with one more execution counted on it.
    virtual std::shared_ptr<Connection> countedRun() = 0;

    std::shared_ptr<const sql::Translation> m_translation;
    QString m_line;
    SecretMask m_mask;
};

// An open connection. Owned through ConnectionHandle; a Database may own
// one or adopt one the host opened.
class Connection {
public:
    virtual ~Connection() = default;

    virtual QString driverName() const = 0;
    // Throws DatabaseError (Syntax) with the statement's first line when the
    // text cannot be translated or prepared.
    virtual std::unique_ptr<Statement> prepare(const QString &sql) = 0;

    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // Read from the engine: a COMMIT inside a block ends the transaction too.
    virtual bool inTransaction() const = 0;

    // The database user of the connection (Oracle's USER).
    virtual QString userName() const = 0;

    // Whether blocks call server routines from the RoutineRegistry (the
    // SQLite stand-in) or as the server's own functions, through SQL.
    virtual bool runsRegisteredRoutines() const { return true; }

    // Per-connection values kept by the server routines (current company...).
    QMap<QString, Variant> &sessionValues() { return m_sessionValues; }

    // Work to do again when the driver had to open the connection anew (the
    // server dropped it): the session's own settings, the role and the
    // current company. Each owner (a Database) keeps at most one.
    void setReconnectHook(const void *owner, std::function<void()> hook);
    void removeReconnectHook(const void *owner);

    struct Stats {
        quint64 translations = 0; // statements translated (cache misses)
        quint64 prepares = 0;     // statements prepared by the engine
        quint64 executions = 0;
    };
    virtual Stats stats() const = 0;

protected:
    // In the order the owners came; the first failure stops the rest.
    void runReconnectHooks();

private:
    QMap<QString, Variant> m_sessionValues;
    std::vector<std::pair<const void *, std::function<void()>>> m_reconnectHooks;
};

// A statement's source for `target`: its translation, from the cache that
// every connection of the process shares (a miss counted in `stats`), and
// its first line with secrets masked. A text the reader refuses becomes a
// DatabaseError quoting that line.
TranslatedStatement::Source translatedSource(const QString &sql, sql::Target target, const sql::Catalog &catalog,
                                             Connection::Stats &stats);

// Handle to an open connection, as the host hands it over. It remembers the
// session it belongs to, so a database of another session refuses it.
struct ConnectionHandle {
    std::shared_ptr<Connection> connection;
    const Session *session = nullptr;
};

// Connection parameters are the database's "NAME=value" lines, names
// compared without case.
using ConnectParams = QMap<QString, QString>;

class Driver {
public:
    virtual ~Driver() = default;
    virtual QString name() const = 0;
    virtual std::shared_ptr<Connection> connect(const ConnectParams &params) = 0;
};

// Drivers by name (compared without case).
class DriverRegistry {
public:
    static DriverRegistry &instance();
    void add(std::shared_ptr<Driver> driver);
    Driver *find(const QString &name) const;
    // A library that added a driver takes it away before it is unloaded.
    void remove(const QString &name);

private:
    std::vector<std::shared_ptr<Driver>> m_drivers;
};

} // namespace platform::db
