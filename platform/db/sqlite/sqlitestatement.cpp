/*
 * Runs one translated statement: a query whose rows fetch() hands out, a data change run to its
 * end, or a block given to BlockRunner. For a query, open() leads to RowPending or Done, fetch()
 * moves on to Stepping and then Done, and an error falls back to Ready. Rows read before they are
 * asked for wait in m_ahead, which fetch() empties before it goes back to the engine. While a
 * result is part-way the statement is listed with its connection, so that another one starting can
 * have the rest read into memory through readRest(). Binding a value to an engine statement closes
 * its open result.
 */
#include "platform/db/sqlite/sqlitestatement.h"

#include "platform/core/errors.h"
#include "platform/db/blockrunner.h"
#include "platform/db/routines.h"
#include "platform/db/sqlite/columntypes.h"
#include "platform/db/sqlite/engine.h"
#include "platform/db/sqlite/sqliteconnection.h"
#include "platform/db/sqlite/values.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform::db::sqlite {

namespace {

using Category = DatabaseError::Category;

// Blocks that fail undo their own work inside the caller's transaction.
constexpr const char *kBlockSavepoint = "SAVEPOINT ORBEK_BLOCK";
// ROLLBACK TO undoes the work but leaves the savepoint in place, so a failed block needs the
// RELEASE as well.
constexpr const char *kBlockRollback = "ROLLBACK TO ORBEK_BLOCK";
constexpr const char *kBlockRelease = "RELEASE ORBEK_BLOCK";

} // namespace

SqliteStatement::SqliteStatement(std::weak_ptr<SqliteConnection> connection, Source source, sqlite3_stmt *prepared)
    : TranslatedStatement(std::move(source)), m_connection(std::move(connection)), m_stmt(prepared)
{
}

SqliteStatement::~SqliteStatement()
{
    if (!m_stmt)
        return;
    if (const auto c = m_connection.lock()) {
        // The list holds plain pointers, so the statement has to leave it before it dies.
        if (m_listed)
            c->doneReading(this);
        c->release(m_translation->text, m_stmt);
    } else {
        // The connection and its cache are gone. Finalizing here lets the engine's postponed close
        // finish.
        engine::finalize(m_stmt);
    }
}

// The caller keeps the returned pointer while it works, so the connection cannot be destroyed
// under it.
std::shared_ptr<SqliteConnection> SqliteStatement::live() const
{
    auto c = m_connection.lock();
    if (!c)
        throw DatabaseError(QCoreApplication::translate("SqliteStatement", "A conexão com o banco de dados foi fechada."),
                            {.category = Category::Connection, .statement = m_line});
    return c;
}

void SqliteStatement::failed(SqliteConnection &c, int rc)
{
    // The order matters: the error is built while the engine still has its text, then the
    // statement leaves the list and is reset, and only then raise() may roll back. It does not
    // return.
    const DatabaseError error = c.failure(rc, m_line, EnginePhase::Run, m_mask);
    stopReading();
    engine::reset(m_stmt);
    m_state = State::Ready;
    c.raise(error);
}

int SqliteStatement::step(SqliteConnection &c)
{
    // Inside a routine a stored exception is kept, because it may be the cause that the outer
    // statement has yet to report.
    if (c.routineDepth() == 0)
        c.forgetFunctionFailure();
    const SqliteConnection::StepScope stepping(c);
    return engine::step(m_stmt);
}

// Ends whatever result is open, from any state, and drops rows and errors read ahead. Bound values
// stay, since an engine reset keeps them.
void SqliteStatement::makeReady()
{
    stopReading();
    if (m_state != State::Ready && m_stmt)
        engine::reset(m_stmt);
    m_state = State::Ready;
    m_aheadNext = m_aheadCount = 0;
    m_aheadFailure = nullptr;
    if (m_ahead.size() > 1)
        m_ahead.resize(1); // a long result read ahead and closed unread
}

void SqliteStatement::stopReading()
{
    if (!m_listed)
        return;
    m_listed = false;
    if (const auto c = m_connection.lock())
        c->doneReading(this);
}

// m_aheadCount counts filled slots, and the vector may hold more. With count 0 and size 1 the old
// slot is reused; with 1 and 1 a second is added. The reference holds only until the next call, as
// growing may move the slots.
std::vector<Variant> &SqliteStatement::aheadSlot()
{
    if (m_aheadCount == m_ahead.size())
        m_ahead.emplace_back();
    return m_ahead[m_aheadCount++];
}

void SqliteStatement::bind(int index, const Variant &value, FieldType type)
{
    Variant typed = typedParameter(index, value, type);
    // Without an engine statement the values are kept by name, and runBlock() passes them on.
    if (!m_stmt) {
        m_blockValues.insert(paramNames()[index], std::move(typed));
        return;
    }
    // SQLite refuses to bind on a statement that has stepped and was not reset.
    makeReady();
    // A name the engine's text no longer uses has nothing to bind.
    if (index >= sqlite3_bind_parameter_count(m_stmt))
        return;
    // Parameters count from 0 here and from 1 in the engine.
    const int rc = bindValue(m_stmt, index + 1, typed);
    if (rc != SQLITE_OK)
        failed(*live(), rc);
}

void SqliteStatement::open()
{
    const auto c = live();
    if (m_translation->kind != sql::StatementKind::Select)
        throw DatabaseError(QCoreApplication::translate("SqliteStatement", "O comando não retorna linhas: %1").arg(m_line),
                            {.category = Category::Other, .statement = m_line});
    // Goes before settleReads(), so that this statement's own earlier result is dropped and not
    // read to the end.
    makeReady();
    c->settleReads();
    c->countExecution();
    int rc = step(*c);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failed(*c, rc);
    // Must come before readRow(), which goes by the column types set here.
    describeColumns(rc == SQLITE_ROW);
    if (rc == SQLITE_ROW) {
        // One row past the first: most results are one row, and such a
        // result is over (and holds no snapshot) as soon as it opens.
        readRow(aheadSlot());
        rc = step(*c);
        if (rc == SQLITE_ROW) {
            // The engine now stands on the second row, still unread, while the first waits in
            // m_ahead.
            m_state = State::RowPending;
            m_listed = true;
            c->reading(this);
            return;
        }
        // Kept and not thrown, so that the first row still reaches the caller; fetch() raises the
        // error after it.
        if (rc != SQLITE_DONE)
            m_aheadFailure = std::make_exception_ptr(c->failure(rc, m_line, EnginePhase::Run, m_mask));
    }
    m_state = State::Done;
    engine::reset(m_stmt);
}

void SqliteStatement::readRest(SqliteConnection &c)
{
    stopReading();
    try {
        // The pending row is read first, because the next step would move past it.
        if (m_state == State::RowPending)
            readRow(aheadSlot());
        int rc = step(c);
        while (rc == SQLITE_ROW) {
            readRow(aheadSlot());
            rc = step(c);
        }
        if (rc != SQLITE_DONE)
            m_aheadFailure = std::make_exception_ptr(c.failure(rc, m_line, EnginePhase::Run, m_mask));
    } catch (...) {
        // The error belongs to this result and not to the statement that made it settle, so it
        // waits for this one's fetch().
        m_aheadFailure = std::current_exception();
    }
    m_state = State::Done;
    engine::reset(m_stmt);
}

void SqliteStatement::describeColumns(bool hasRow)
{
    const int count = sqlite3_column_count(m_stmt);
    // Names and types are found once and serve later opens too, unless the column count changes.
    if (int(m_columns.size()) != count) {
        m_columns.assign(count, ColumnInfo{});
        for (int i = 0; i < count; ++i) {
            ColumnInfo &column = m_columns[i];
            column.name = QString::fromUtf8(sqlite3_column_name(m_stmt, i));
            // The declared type wins, then the translation's hint, then the storage class in the
            // first row. An expression has no declared type in SQLite.
            const DeclaredType declared = fromDeclaredType(QString::fromUtf8(sqlite3_column_decltype(m_stmt, i)));
            column.type = declared.type;
            column.size = declared.size;
            if (column.type == FieldType::Unknown)
                column.type = fromHint(m_translation->columnTypes.value(column.name, sql::ColumnType::Unknown));
        }
    }
    if (!hasRow)
        return;
    for (int i = 0; i < count; ++i) {
        // Asked before any value is read as text, since SQLite leaves the type undefined after a
        // conversion.
        if (m_columns[i].type == FieldType::Unknown)
            m_columns[i].type = fromStorageClass(sqlite3_column_type(m_stmt, i));
    }
}

// As columnValue reads a String column: Null, or the text SQLite gives for
// the stored value, empty text being Null.
Variant SqliteStatement::stringValue(int column)
{
    sqlite3_value *value = sqlite3_column_value(m_stmt, column); // one engine call, as columnValue
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return Variant();
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    // The length is taken after the text, so that it counts the converted UTF-8 bytes.
    const std::size_t size = std::size_t(sqlite3_value_bytes(value));
    TextMemo &memo = m_text[std::size_t(column)];
    // Each column remembers its last text, so a run of equal values is decoded once: A, A, B takes
    // two decodings.
    const bool same = memo.valid && memo.bytes.size() == size
                      && (size == 0 || std::memcmp(memo.bytes.data(), text, size) == 0);
    if (!same) {
        memo.bytes.assign(text ? text : "", size);
        QString decoded = QString::fromUtf8(text, qsizetype(size));
        memo.value = decoded.isEmpty() ? Variant() : Variant(std::move(decoded));
        memo.valid = true;
    }
    return memo.value;
}

void SqliteStatement::readRow(std::vector<Variant> &row)
{
    if (m_text.size() != m_columns.size())
        m_text.assign(m_columns.size(), TextMemo{});
    // Each value built in its place, not made Null first and then replaced.
    row.clear();
    row.reserve(m_columns.size());
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].type == FieldType::String)
            row.push_back(stringValue(int(i)));
        else
            row.push_back(columnValue(m_stmt, int(i), m_columns[i].type));
    }
}

bool SqliteStatement::fetch(std::vector<Variant> &row)
{
    // Rows read ahead come before the one the engine stands on, so they go out first.
    if (m_aheadNext < m_aheadCount) {
        // The caller's vector goes back in its place, to be read into again.
        row.swap(m_ahead[m_aheadNext++]);
        if (m_aheadNext == m_aheadCount) {
            m_aheadNext = m_aheadCount = 0;
            // One slot stays for the next open(); the others are freed after a long read-ahead.
            m_ahead.resize(std::min<std::size_t>(m_ahead.size(), 1));
        }
        return true;
    }
    if (m_aheadFailure) {
        // Set before the throw, so that a further fetch() reports the interrupted reading and not
        // a normal end.
        m_state = State::Ready;
        live()->raise(failure(std::exchange(m_aheadFailure, nullptr)));
    }
    switch (m_state) {
    case State::Ready:
        // After a failure while its rows were read (a grid reading on).
        throw DatabaseError(QCoreApplication::translate("SqliteStatement", "A leitura destes dados foi interrompida por um erro "
                                                              "anterior: leia-os de novo."),
                            {.category = Category::Other,
                             .databaseText = QStringLiteral("statement not open: ") + m_line,
                             .statement = m_line});
    case State::Done: return false;
    case State::RowPending:
        readRow(row);
        // The next call has to step first. With two rows, the first comes from m_ahead, the second
        // from here, and the third call steps to the end and returns false.
        m_state = State::Stepping;
        return true;
    case State::Stepping: break;
    }
    const auto c = live();
    const int rc = step(*c);
    if (rc == SQLITE_ROW) {
        readRow(row);
        return true;
    }
    if (rc != SQLITE_DONE)
        failed(*c, rc);
    stopReading();
    m_state = State::Done;
    engine::reset(m_stmt);
    return false;
}

std::shared_ptr<Connection> SqliteStatement::countedRun()
{
    auto c = live();
    c->countExecution();
    return c;
}

qint64 SqliteStatement::runDml()
{
    const auto held = live();
    SqliteConnection &c = *held;
    makeReady();
    c.settleReads();
    c.countExecution();
    int rc = step(c);
    // Rows a change may return, as with RETURNING, are passed over; the loop only drives it to its
    // end.
    while (rc == SQLITE_ROW)
        rc = step(c);
    if (rc != SQLITE_DONE)
        failed(c, rc);
    // Read right after the run, before another statement on the connection can replace the count.
    const qint64 changes = sqlite3_changes64(c.handle());
    engine::reset(m_stmt);
    return changes;
}

void SqliteStatement::runBlock()
{
    const auto held = live();
    SqliteConnection &c = *held;
    c.countExecution();
    // Outside a transaction SAVEPOINT would itself start one, and inside a routine no transaction
    // control may happen.
    const bool savepoint = c.inTransaction() && c.routineDepth() == 0;
    if (savepoint)
        c.execControl(kBlockSavepoint, EngineCall::Exec);
    const auto undo = [&] {
        // Gone when the block committed or rolled back, or the engine ended the transaction.
        if (savepoint && c.inTransaction()) {
            // Run directly and with the result ignored, so that a failure here does not hide the
            // exception being handled.
            engine::exec(c.handle(), EngineCall::Exec, kBlockRollback);
            engine::exec(c.handle(), EngineCall::Exec, kBlockRelease);
        }
    };
    try {
        BlockRunner(c).run(*m_translation->block, m_blockValues);
        // Asked again because the block may have ended the transaction, and the savepoint with it.
        if (savepoint && c.inTransaction())
            c.execControl(kBlockRelease, EngineCall::Exec);
    } catch (...) {
        undo();
        throw failure(std::current_exception());
    }
}

void SqliteStatement::runSetRole()
{
    setRole(*countedRun());
}

void SqliteStatement::reset()
{
    makeReady();
}

} // namespace platform::db::sqlite
