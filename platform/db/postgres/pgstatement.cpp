#include "platform/db/postgres/pgstatement.h"

#include "platform/core/errors.h"
#include "platform/db/blockrunner.h"
#include "platform/db/postgres/pgerror.h"
#include "platform/db/postgres/pgvalues.h"
#include "platform/db/routines.h"
#include "platform/db/values.h"

#include <QCoreApplication>

#include <algorithm>

namespace platform::db::postgres {

namespace {

using Category = DatabaseError::Category;

using Result = PostgresConnection::Result;
using Command = PostgresConnection::Command;

// The first page brings a grid's screenful with one round trip; the later
// ones are larger, as a grid read past its first screen is usually read on.
constexpr int kFirstPage = 128;
constexpr int kNextPage = 1000;

bool succeeded(const PGresult *result)
{
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

} // namespace

PostgresStatement::PostgresStatement(std::weak_ptr<PostgresConnection> connection, Source source,
                                     std::shared_ptr<Prepared> prepared)
    : TranslatedStatement(std::move(source)),
      m_connection(std::move(connection)),
      m_prepared(std::move(prepared)),
      m_values(std::size_t(m_translation->params.size())),
      m_texts(std::size_t(m_translation->params.size()))
{
    if (m_prepared)
        m_columns = m_prepared->columns;
}

PostgresStatement::~PostgresStatement()
{
    if (m_state == State::Streaming || m_state == State::Cursor) {
        if (const auto c = m_connection.lock()) {
            if (m_state == State::Streaming)
                stopStreaming(*c);
            else
                closeCursor(*c);
        }
    }
}

std::shared_ptr<PostgresConnection> PostgresStatement::live() const
{
    auto c = m_connection.lock();
    if (!c)
        throw DatabaseError(QCoreApplication::translate("PostgresStatement", "A conexão com o banco de dados foi fechada."),
                            {.category = Category::Connection, .statement = m_line});
    c->ensureConnected();
    return c;
}

void PostgresStatement::bind(int index, const Variant &value, FieldType type)
{
    Variant typed = typedParameter(index, value, type);
    if (m_translation->kind == sql::StatementKind::Block) {
        m_blockValues.insert(paramNames()[index], std::move(typed));
        return;
    }
    makeReady();
    m_texts[std::size_t(index)] = parameterText(typed);
    m_values[std::size_t(index)] = std::move(typed);
}

const Prepared &PostgresStatement::serverStatement(PostgresConnection &c)
{
    if (!m_prepared || !m_prepared->valid) {
        m_prepared = c.prepared(m_translation->text, m_line, postgres::declaredTypes(*m_translation));
        if (!m_prepared) {
            // Typed by the values bound; a Null tells nothing and goes as text.
            std::vector<Oid> types = postgres::declaredTypes(*m_translation, m_values);
            types.resize(m_values.size());
            for (Oid &type : types)
                type = type ? type : parameterType(Variant(QStringLiteral("x")));
            m_prepared = c.prepared(m_translation->text, m_line, types);
        }
        m_columns = m_prepared->columns;
    }
    return *m_prepared;
}

void PostgresStatement::send(PostgresConnection &c, const Prepared &p, bool singleRow)
{
    if (PQpipelineStatus(c.handle()) == PQ_PIPELINE_OFF || c.hasUnread())
        c.settleReads();
    c.countExecution();
    c.sending();
    std::vector<const char *> values(m_texts.size());
    std::vector<int> lengths(m_texts.size());
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        values[i] = m_texts[i].isNull() ? nullptr : m_texts[i].constData();
        lengths[i] = int(m_texts[i].size());
    }
    const int count = std::min<int>(p.paramCount, int(values.size()));
    if (!PQsendQueryPrepared(c.handle(), p.name.constData(), count, values.data(), lengths.data(), nullptr, 0))
        c.raise(nullptr, m_line, m_mask);
    if (singleRow)
        PQsetSingleRowMode(c.handle());
}

void PostgresStatement::open()
{
    const auto c = live();
    if (m_translation->kind != sql::StatementKind::Select)
        throw DatabaseError(QCoreApplication::translate("PostgresStatement", "O comando não retorna linhas: %1").arg(m_line),
                            {.category = Category::Other, .statement = m_line});
    makeReady();
    const Prepared &p = serverStatement(*c);
    if (readsThroughCursor(*c)) {
        openCursor(*c);
        return;
    }
    send(*c, p, true);
    m_state = State::Streaming;
    c->streaming(this);
    // One row past the first: most results are one row, and such a result
    // is over (and leaves the connection free) as soon as it opens.
    for (int i = 0; i < 2 && m_state == State::Streaming; ++i) {
        try {
            if (!pull(*c, aheadSlot()))
                --m_aheadCount;
        } catch (...) {
            m_aheadCount = m_aheadNext = 0;
            throw;
        }
    }
}

bool PostgresStatement::pull(PostgresConnection &c, std::vector<Variant> &row)
{
    Result result(PQgetResult(c.handle()), &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_SINGLE_TUPLE) {
        readRow(result.get(), 0, row);
        return true;
    }
    endStream(c);
    if (status == PGRES_TUPLES_OK)
        return false;
    c.raise(result.get(), m_line, m_mask);
}

// The result is over: the connection is free once libpq has said so.
void PostgresStatement::endStream(PostgresConnection &c)
{
    while (PGresult *rest = PQgetResult(c.handle()))
        PQclear(rest);
    c.doneStreaming(this);
    m_state = State::Done;
}

// A result closed before its end. When its end has already arrived, what
// is left is dropped; else the statement is known for long results (read
// through a cursor from then on), and outside a transaction the server
// stops it (a cancelled statement there undoes nothing); inside one a
// cancel would abort the transaction, so the rest is read and dropped.
void PostgresStatement::stopStreaming(PostgresConnection &c)
{
    PGconn *conn = c.handle();
    // What has arrived, and no more.
    PQconsumeInput(conn);
    while (!PQisBusy(conn)) {
        Result result(PQgetResult(conn), &PQclear);
        if (!result || PQresultStatus(result.get()) != PGRES_SINGLE_TUPLE) {
            endStream(c);
            return;
        }
    }
    if (m_prepared)
        m_prepared->longResult = true;
    if (!c.inTransaction()) {
        if (PGcancel *cancel = PQgetCancel(conn)) {
            char error[256];
            PQcancel(cancel, error, sizeof error);
            PQfreeCancel(cancel);
        }
    }
    endStream(c);
}

void PostgresStatement::readRest(PostgresConnection &c)
{
    if (m_state != State::Streaming)
        return;
    if (m_prepared)
        m_prepared->longResult = true;
    try {
        while (pull(c, aheadSlot())) {
        }
        --m_aheadCount;
    } catch (...) {
        --m_aheadCount;
        m_aheadFailure = std::current_exception();
    }
}

void PostgresStatement::makeReady()
{
    if (m_state == State::Streaming || m_state == State::Cursor) {
        const auto c = m_connection.lock();
        if (m_state == State::Cursor)
            c ? closeCursor(*c) : releaseCursor();
        else if (c)
            stopStreaming(*c);
    }
    m_state = State::Ready;
    m_aheadNext = m_aheadCount = 0;
    m_aheadFailure = nullptr;
    if (m_ahead.size() > 2)
        m_ahead.resize(2); // a long result read ahead and closed unread
}

std::vector<Variant> &PostgresStatement::aheadSlot()
{
    if (m_aheadCount == m_ahead.size())
        m_ahead.emplace_back();
    return m_ahead[m_aheadCount++];
}

void PostgresStatement::readRow(const PGresult *result, int index, std::vector<Variant> &row) const
{
    row.clear();
    row.reserve(m_columns.size());
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        row.push_back(readValue(result, index, int(i), m_columns[i].type));
}

bool PostgresStatement::fetch(std::vector<Variant> &row)
{
    if (m_aheadNext < m_aheadCount) {
        row.swap(m_ahead[m_aheadNext++]);
        if (m_aheadNext == m_aheadCount)
            m_aheadNext = m_aheadCount = 0;
        return true;
    }
    if (m_aheadFailure) {
        m_state = State::Ready;
        throw failure(std::exchange(m_aheadFailure, nullptr));
    }
    switch (m_state) {
    case State::Ready:
        // After a failure while its rows were read (a grid reading on).
        throw DatabaseError(QCoreApplication::translate("PostgresStatement", "A leitura destes dados foi interrompida por um erro "
                                                              "anterior: leia-os de novo."),
                            {.category = Category::Other,
                             .databaseText = QStringLiteral("statement not open: ") + m_line,
                             .statement = m_line});
    case State::Done: return false;
    case State::Streaming: break;
    case State::Cursor:
        if (m_pageRow == PQntuples(m_page.get())) {
            if (!m_cursorOpen) {
                releaseCursor();
                m_state = State::Done;
                return false;
            }
            const auto c = live();
            if (m_state != State::Cursor)
                return fetch(row); // the connection was opened anew: the rest is lost
            fetchPage(*c);
            if (m_pageRow == PQntuples(m_page.get()))
                return fetch(row);
        }
        readRow(m_page.get(), m_pageRow++, row);
        return true;
    }
    const auto c = live();
    if (m_state != State::Streaming)
        return fetch(row);
    return pull(*c, row);
}

std::shared_ptr<Connection> PostgresStatement::countedRun()
{
    auto c = live();
    c->countExecution();
    return c;
}

qint64 PostgresStatement::runDml()
{
    const auto held = live();
    PostgresConnection &c = *held;
    makeReady();
    if (!c.inTransaction())
        c.settleCursors(); // a write outside a transaction commits at once
    const Prepared &p = serverStatement(c);
    if (c.inTransaction())
        return runDmlInTransaction(c, p);
    send(c, p, false);
    Result result(PQgetResult(c.handle()), &PQclear);
    while (PGresult *rest = PQgetResult(c.handle()))
        PQclear(rest);
    return rowsAffected(c, result.get());
}

qint64 PostgresStatement::rowsAffected(PostgresConnection &c, const PGresult *result)
{
    // A statement on DUAL is written as a query that counts its row.
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        c.raise(result, m_line, m_mask);
    m_state = State::Done;
    return QByteArray(PQcmdTuples(const_cast<PGresult *>(result))).toLongLong();
}

// A statement that fails inside a transaction undoes only itself, as in
// Oracle: PostgreSQL would abort the whole transaction, so the statement
// runs between a savepoint and its release, all three in one round trip.
qint64 PostgresStatement::runDmlInTransaction(PostgresConnection &c, const Prepared &p)
{
    c.settleReads();
    PGconn *conn = c.handle();
    if (!PQenterPipelineMode(conn))
        c.raise(nullptr, m_line, m_mask);
    PQsendQueryParams(conn, "SAVEPOINT orbek_statement", 0, nullptr, nullptr, nullptr, nullptr, 0);
    send(c, p, false);
    PQsendQueryParams(conn, "RELEASE SAVEPOINT orbek_statement", 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQpipelineSync(conn);
    Result results[3] = {Result(nullptr, &PQclear), Result(nullptr, &PQclear), Result(nullptr, &PQclear)};
    for (Result &r : results) {
        r.reset(PQgetResult(conn));
        while (PGresult *rest = PQgetResult(conn))
            PQclear(rest);
    }
    for (PGresult *sync = PQgetResult(conn); sync; sync = PQgetResult(conn)) {
        const bool done = PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
        PQclear(sync);
        if (done)
            break;
    }
    PQexitPipelineMode(conn);
    const ExecStatusType status = results[1] ? PQresultStatus(results[1].get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && PQstatus(conn) == CONNECTION_OK) {
        const DatabaseError error = m_mask.apply(serverError(conn, results[1].get(), m_line));
        c.run("ROLLBACK TO SAVEPOINT orbek_statement");
        c.run("RELEASE SAVEPOINT orbek_statement");
        throw error;
    }
    return rowsAffected(c, results[1].get());
}

void PostgresStatement::runBlock()
{
    const auto held = live();
    PostgresConnection &c = *held;
    makeReady();
    c.settleCursors();
    c.countExecution();
    struct InBlock {
        PostgresConnection &c;
        explicit InBlock(PostgresConnection &c) : c(c) { c.enterBlock(); }
        ~InBlock() { c.leaveBlock(); }
    } inBlock(c);
    // A block that fails undoes its own work inside the caller's transaction.
    const bool savepoint = c.inTransaction();
    if (savepoint)
        c.run("SAVEPOINT orbek_block");
    try {
        BlockRunner(c).run(*m_translation->block, m_blockValues);
        if (savepoint && c.inTransaction())
            c.run("RELEASE SAVEPOINT orbek_block");
    } catch (...) {
        const std::exception_ptr cause = std::current_exception();
        if (savepoint && c.inTransaction()) {
            c.run("ROLLBACK TO SAVEPOINT orbek_block");
            c.run("RELEASE SAVEPOINT orbek_block");
        }
        throw failure(cause);
    }
}

void PostgresStatement::runSetRole()
{
    const auto c = live();
    c->settleCursors();
    c->countExecution();
    setRole(*c);
}

void PostgresStatement::reset()
{
    makeReady();
}

// ---- reading through a cursor -------------------------------------------------

// A statement whose results have outlived their opening reads through a
// cursor; so does any query while other cursors are open, which a
// streaming result would have to read to their end, and any query inside
// the module's transaction, where the cursor's savepoint keeps a failure
// from aborting the transaction. Blocks keep to streaming: their own
// savepoint covers them, and would take cursors opened inside with it.
bool PostgresStatement::readsThroughCursor(const PostgresConnection &c) const
{
    return !c.inBlock() && m_prepared
           && (m_prepared->longResult || c.otherCursorsOpen(this) || c.inTransaction());
}

// One round trip: the driver's own transaction begun when none is open,
// the cursor declared and its first page fetched. Beside other cursors, or
// inside the module's transaction, a savepoint keeps a failure to itself.
void PostgresStatement::openCursor(PostgresConnection &c)
{
    c.settleReads();
    Prepared::Cursor &cursor = c.cursorFor(*m_prepared, m_line);
    cursor.open = true;
    m_cursorSlot = int(&cursor - m_prepared->cursors.data());
    m_cursorName = cursor.name;
    const bool guard = c.inTransaction() || c.otherCursorsOpen(this);
    const bool begin = c.opening(this);
    m_state = State::Cursor;
    m_cursorOpen = true;
    c.countExecution();
    const std::vector<QByteArray> values(m_texts.begin(),
                                         m_texts.begin() + std::min<std::ptrdiff_t>(m_prepared->paramCount, m_texts.size()));
    std::vector<Result> results;
    try {
        results = runGuarded(c,
                             {{.prepared = cursor.declaration, .values = &values},
                              {.sql = "FETCH " + QByteArray::number(kFirstPage) + " FROM " + m_cursorName}},
                             guard, begin);
    } catch (...) {
        c.forget(this);
        releaseCursor();
        m_state = State::Ready;
        throw;
    }
    takePage(c, std::move(results[1]), kFirstPage);
}

// The commands in one round trip, after a BEGIN when `begin` says so, and
// between a savepoint and its release when `guard` says so; their results.
// A failure undoes the commands (to the savepoint), or the driver's own
// transaction, which then held nothing else.
std::vector<Result> PostgresStatement::runGuarded(PostgresConnection &c, std::vector<Command> commands, bool guard,
                                                  bool begin)
{
    if (guard) {
        commands.insert(commands.begin(), {.sql = "SAVEPOINT orbek_read"});
        commands.push_back({.sql = "RELEASE SAVEPOINT orbek_read"});
    }
    if (begin)
        commands.insert(commands.begin(), {.sql = "BEGIN"});
    std::vector<Result> results = c.pipeline(commands);
    const auto failed = std::find_if(results.begin(), results.end(), [](const Result &r) { return !succeeded(r.get()); });
    if (failed == results.end()) {
        results.erase(results.begin(), results.begin() + (begin ? 1 : 0) + (guard ? 1 : 0));
        return results;
    }
    const DatabaseError error = m_mask.apply(serverError(c.handle(), failed->get(), m_line));
    if (PQstatus(c.handle()) == CONNECTION_OK) {
        if (guard) {
            c.run("ROLLBACK TO SAVEPOINT orbek_read");
            c.run("RELEASE SAVEPOINT orbek_read");
        } else {
            c.readTransactionLost();
        }
    }
    throw error;
}

PostgresConnection::Result PostgresStatement::onCursor(PostgresConnection &c, const QByteArray &sql, bool close)
{
    c.settleReads();
    std::vector<Command> commands{{.sql = sql + " FROM " + m_cursorName}};
    if (close)
        commands.push_back({.sql = "CLOSE " + m_cursorName});
    return std::move(runGuarded(c, std::move(commands), c.inTransaction() || c.otherCursorsOpen(this)).front());
}

void PostgresStatement::fetchPage(PostgresConnection &c)
{
    c.countExecution();
    try {
        takePage(c, onCursor(c, "FETCH " + QByteArray::number(kNextPage)), kNextPage);
    } catch (...) {
        // The cursor failed: closing it would fail too.
        c.forget(this);
        releaseCursor();
        m_state = State::Done;
        throw;
    }
}

// A page shorter than asked is the last: the server's cursor is closed at
// once, and the driver's own transaction with the last of them.
void PostgresStatement::takePage(PostgresConnection &c, Result page, int asked)
{
    m_page = std::move(page);
    m_pageRow = 0;
    if (PQntuples(m_page.get()) < asked) {
        m_cursorOpen = false;
        c.closing(this, m_cursorName);
    }
}

void PostgresStatement::closeCursor(PostgresConnection &c)
{
    if (m_cursorOpen) {
        m_cursorOpen = false;
        c.closing(this, m_cursorName);
    }
    releaseCursor();
}

void PostgresStatement::releaseCursor()
{
    if (m_cursorSlot >= 0 && m_cursorSlot < int(m_prepared->cursors.size()))
        m_prepared->cursors[std::size_t(m_cursorSlot)].open = false;
    m_cursorSlot = -1;
    m_cursorOpen = false;
    m_page.reset();
    m_pageRow = 0;
}

void PostgresStatement::connectionLost(const DatabaseError &error)
{
    if (m_state == State::Cursor) {
        for (int n = PQntuples(m_page.get()); m_pageRow < n; ++m_pageRow)
            readRow(m_page.get(), m_pageRow, aheadSlot());
        releaseCursor();
    } else if (m_state != State::Streaming) {
        return;
    }
    m_aheadFailure = std::make_exception_ptr(error);
    m_state = State::Done;
}

// The rows left in the page come first, then the rest of the cursor; a
// failure on the way is kept for the fetch that reaches it.
void PostgresStatement::readCursorRest(PostgresConnection &c)
{
    c.forget(this);
    if (m_state != State::Cursor)
        return;
    m_aheadNext = m_aheadCount = 0;
    for (int n = PQntuples(m_page.get()); m_pageRow < n; ++m_pageRow)
        readRow(m_page.get(), m_pageRow, aheadSlot());
    if (m_cursorOpen) {
        try {
            c.countExecution();
            const Result rest = onCursor(c, "FETCH ALL", true);
            for (int i = 0, n = PQntuples(rest.get()); i < n; ++i)
                readRow(rest.get(), i, aheadSlot());
        } catch (...) {
            m_aheadFailure = std::current_exception();
        }
    }
    releaseCursor();
    m_state = State::Done;
}

} // namespace platform::db::postgres
