#pragma once
// Server routines: what the ERP's database runs on its side (packages,
// functions, procedures, sequences, SET ROLE). The database stand-in fills
// the registry; drivers call into it from SQL and from anonymous blocks.

#include "platform/core/variant.h"
#include "platform/db/driver.h"
#include "platform/sql/translator.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace platform::db {

// What a routine may do while it runs: statements in the same dialect the
// module speaks, on the same connection and inside the same transaction.
class RoutineContext {
public:
    virtual ~RoutineContext() = default;
    virtual Connection &connection() = 0;
    QString user() { return connection().userName(); }
    QMap<QString, Variant> &sessionValues() { return connection().sessionValues(); }

    // Named parameters as in the statement (":conta" → {"CONTA", value}).
    using Params = QList<QPair<QString, Variant>>;
    std::vector<std::vector<Variant>> query(const QString &sql, const Params &params = {});
    Variant queryValue(const QString &sql, const Params &params = {}); // first column of first row, Null if none
    qint64 execute(const QString &sql, const Params &params = {});
};

// The context a driver hands to a routine: the connection it runs on.
class ConnectionContext final : public RoutineContext {
public:
    explicit ConnectionContext(Connection &connection) : m_connection(connection) {}
    Connection &connection() override { return m_connection; }

private:
    Connection &m_connection;
};

// An error a routine raises on purpose (Oracle's RAISE_APPLICATION_ERROR):
// the number (-20000..-20999) and the text people read.
class RoutineError : public platform::Error {
public:
    RoutineError(int number, const QString &text) : platform::Error(text), m_number(number) {}
    int number() const { return m_number; }
    const QString &text() const { return message(); }

private:
    int m_number;
};

struct Routine {
    QString name; // upper-case qualified, "ORBEK_FIN.SALDO_ANTERIOR"
    enum class Kind { Function, Procedure } kind = Kind::Function;
    sql::ColumnType resultType = sql::ColumnType::Unknown;
    int minArgs = 0;
    int maxArgs = 0;
    std::function<Variant(RoutineContext &, const std::vector<Variant> &args)> body;
};

// A RoutineError as callers see it: DatabaseError (Routine) with the
// routine's text for people and "ORA-20001: <text>" as the database's text.
DatabaseError routineFailure(const RoutineError &error, const QString &statement = QString());

// A text in Oracle's form of a routine's own error, "ORA-20901: <text>", as
// a trigger raises it: the RoutineError it stands for; none otherwise.
std::optional<RoutineError> routineErrorIn(const QString &databaseText);

// Runs a routine on a connection, as SQL functions and blocks call it: checks
// the argument count (DatabaseError naming the routine) and turns a
// RoutineError into routineFailure(). Other exceptions pass unchanged.
Variant callRoutine(const Routine &routine, Connection &connection, const std::vector<Variant> &args);

class RoutineRegistry {
public:
    static RoutineRegistry &instance();

    void add(Routine routine);
    const Routine *find(const QString &qualifiedName) const; // any case
    std::vector<const Routine *> all() const;

    // NEXTVAL of a sequence ("ORBEK_FIN.SQ_MOVIMENTO_BANCARIO").
    using SequenceFn = std::function<qint64(RoutineContext &, const QString &sequence)>;
    void setSequenceProvider(SequenceFn fn);
    const SequenceFn &sequenceProvider() const { return m_sequence; }

    // SET ROLE name IDENTIFIED BY password; throws RoutineError when refused.
    using RoleFn = std::function<void(RoutineContext &, const QString &role, const QString &password)>;
    void setRoleHandler(RoleFn fn);
    const RoleFn &roleHandler() const { return m_role; }

    // The server's clock (SYSDATE); the local clock when unset.
    using ClockFn = std::function<DateTime()>;
    void setClock(ClockFn fn) { m_clock = std::move(fn); }
    DateTime now() const { return m_clock ? m_clock() : DateTime::now(); }

    // Bumped by every change, so that cached translations are redone.
    quint64 version() const { return m_version; }

private:
    QHash<QString, Routine> m_routines;
    SequenceFn m_sequence;
    RoleFn m_role;
    ClockFn m_clock;
    quint64 m_version = 1;
};

} // namespace platform::db
