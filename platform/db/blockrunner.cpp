/*
 * Runs a parsed block by walking its statements and preparing each piece of SQL on one connection.
 * run() sets the two pieces of per-run state, the bind values and whether the block handles the
 * transaction itself, then runList() and runStatement() recurse through IF branches. Call
 * arguments and conditions go to the engine as SELECT ... FROM DUAL, so no expression is evaluated
 * here.
 */
#include "platform/db/blockrunner.h"

#include "platform/db/routines.h"

#include <QCoreApplication>

namespace platform::db {

namespace {

} // namespace

// A transaction already open on entry stays open for the caller to end, unless the block itself
// runs COMMIT or ROLLBACK.
void BlockRunner::run(const sql::Block &block, const Values &values)
{
    // Only the address is kept, so the caller's hash must outlive the run.
    m_values = &values;
    m_ownsTransaction = !m_connection.inTransaction();
    try {
        runList(block.body);
    } catch (...) {
        // Asked again because the failure may come right after a COMMIT in the block, when nothing
        // is left to roll back.
        if (m_ownsTransaction && m_connection.inTransaction()) {
            try {
                m_connection.rollback();
            } catch (const DatabaseError &) {
                // The block's own failure is what the caller must see.
            }
        }
        throw;
    }
    if (m_ownsTransaction && m_connection.inTransaction())
        m_connection.commit();
}

void BlockRunner::runList(const std::vector<sql::BlockStatement> &body)
{
    for (const sql::BlockStatement &statement : body)
        runStatement(statement);
}

void BlockRunner::runStatement(const sql::BlockStatement &statement)
{
    using Kind = sql::BlockStatement::Kind;
    switch (statement.kind) {
    case Kind::Sql:
        // The transaction starts just before the first statement that needs it; a block of NULL
        // statements opens none.
        ensureTransaction();
        prepareBound(statement.sql)->execute();
        return;
    case Kind::Call: runCall(statement); return;
    case Kind::Commit: endTransaction(true); return;
    case Kind::Rollback: endTransaction(false); return;
    case Kind::If:
        // The first branch that holds is the only one run. An empty condition matches at once, as
        // ELSE does; without a match the statement does nothing.
        for (const auto &branch : statement.branches) {
            if (branch.condition.isEmpty() || holds(branch.condition)) {
                runList(branch.body);
                return;
            }
        }
        return;
    case Kind::Null: return;
    }
}

void BlockRunner::runCall(const sql::BlockStatement &statement)
{
    if (!m_connection.runsRegisteredRoutines()) {
        // The server's own function, with Oracle's expressions as arguments.
        ensureTransaction();
        // Routine F with arguments 1 and :X becomes SELECT F(1, :X) FROM DUAL.
        const QString call = statement.routine + u'(' + statement.arguments.join(QStringLiteral(", ")) + u')';
        const auto values = prepareBound(QStringLiteral("SELECT %1 FROM DUAL").arg(call));
        values->open();
        std::vector<Variant> row;
        // Reads the result to its end and drops it, as a call statement has no use for the
        // function's value.
        while (values->fetch(row)) {
        }
        return;
    }
    // Looked up before the transaction starts and the arguments are evaluated, so an unknown name
    // fails with neither done.
    const Routine *routine = RoutineRegistry::instance().find(statement.routine);
    if (!routine)
        throw DatabaseError(QCoreApplication::translate("BlockRunner", "A rotina %1 não existe.").arg(statement.routine),
                            {.category = DatabaseError::Category::Syntax,
                             .databaseText = QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(statement.routine),
                             .nativeCode = 201});
    ensureTransaction();
    std::vector<Variant> args;
    // A SELECT needs at least one expression, so a routine without arguments gets an empty list
    // and no query.
    if (!statement.arguments.isEmpty()) {
        // One round trip evaluates every argument with Oracle's own expression rules.
        const QString arguments = statement.arguments.join(QStringLiteral(", "));
        const auto values = prepareBound(QStringLiteral("SELECT %1 FROM DUAL").arg(arguments));
        values->open();
        values->fetch(args);
    }
    callRoutine(*routine, m_connection, args);
}

bool BlockRunner::holds(const QString &condition)
{
    // CASE keeps Oracle's null logic: a condition that is unknown does not hold.
    const auto statement = prepareBound(QStringLiteral("SELECT CASE WHEN (%1) THEN 1 ELSE 0 END FROM DUAL").arg(condition));
    statement->open();
    std::vector<Variant> row;
    // Variant compares numbers by value, so an engine that returns 1.0 instead of 1 still matches.
    return statement->fetch(row) && !row.empty() && row.front() == Variant(1);
}

// Ends the caller's transaction too if that is the open one. With UPDATE, COMMIT, UPDATE inside a
// caller's transaction, the first update is committed with the caller's work, and the second gets
// a new transaction that run() commits.
void BlockRunner::endTransaction(bool commit)
{
    if (commit)
        m_connection.commit();
    else
        m_connection.rollback();
    // The rest of the block is a new unit of work, ended with the block.
    m_ownsTransaction = true;
}

void BlockRunner::ensureTransaction()
{
    if (m_ownsTransaction && !m_connection.inTransaction())
        m_connection.startTransaction();
}

std::unique_ptr<Statement> BlockRunner::prepareBound(const QString &sql)
{
    std::unique_ptr<Statement> statement = m_connection.prepare(sql);
    const QStringList &names = statement->paramNames();
    for (int i = 0; i < names.size(); ++i) {
        const auto value = m_values->constFind(names[i]);
        // A name missing from the values is an error, while one present with Null is bound as
        // Null. Values the statement does not name are ignored.
        if (value == m_values->cend())
            throw DatabaseError(QCoreApplication::translate("BlockRunner", "O parâmetro %1 não foi informado.").arg(names[i]),
                                {.category = DatabaseError::Category::Parameter,
                                 .databaseText = QStringLiteral("ORA-01008: not all variables bound"),
                                 .nativeCode = 1008});
        statement->bind(i, *value, FieldType::Unknown);
    }
    return statement;
}

} // namespace platform::db
