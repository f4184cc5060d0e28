/*
 * Opens an SQLite database and keeps one session on it: Oracle text is translated, its engine
 * statement is taken from a cache or prepared, and a SqliteStatement is handed out around it.
 * open() creates the handle, and setUp() puts settings, DUAL, built-in functions and routines in
 * place before the caller gets the connection. Errors pass through failure(), which turns a result
 * code or a stored function exception into a DatabaseError, and mostly on to raise(), which may
 * roll back before throwing. The counters m_stepping and m_routineDepth, kept by scope objects,
 * tell these paths when open results or the transaction must be left alone.
 */
#include "platform/db/sqlite/sqliteconnection.h"

#include "platform/core/errors.h"
#include "platform/db/routines.h"
#include "platform/db/sqlite/oraclefunctions.h"
#include "platform/db/sqlite/routinefunctions.h"
#include "platform/db/sqlite/sqlitestatement.h"
#include "platform/db/sqlite/values.h"

#include <QCoreApplication>
#include <QFile>

namespace platform::db::sqlite {

namespace {

using Category = DatabaseError::Category;

// How long a call waits for a lock held by another connection before the engine gives up with
// SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 5000;

// Keys match trimmed and in either case, so " database name" finds DATABASE NAME. A missing key
// and an empty value both give an empty string, and open() treats them alike.
QString parameter(const ConnectParams &params, QLatin1String name)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (it.key().trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return it.value().trimmed();
    }
    return QString();
}

// Decides only whether setUp() asks for WAL, which an in-memory database cannot use. The match is
// case-sensitive.
bool inMemory(const QString &path)
{
    return path == u":memory:" || path.contains(QLatin1String("mode=memory")) || path.startsWith(u"file::memory:");
}

// Tells whether a second command follows the first: "; " is blank, "; DELETE FROM T" is not. A
// null tail counts as blank.
bool blank(const char *tail)
{
    for (; tail && *tail; ++tail) {
        // The cast keeps bytes above 127 from becoming negative, which would turn into huge code
        // points.
        if (*tail != ';' && !QChar::isSpace(uchar(*tail)))
            return false;
    }
    return true;
}

} // namespace

std::shared_ptr<SqliteConnection> SqliteConnection::open(const ConnectParams &params)
{
    QString path = parameter(params, QLatin1String("DATABASE NAME"));
    if (path.isEmpty())
        path = parameter(params, QLatin1String("PATH"));
    if (path.isEmpty())
        throw DatabaseError(QCoreApplication::translate("SqliteConnection", "O parâmetro DATABASE NAME não foi informado."), {.category = Category::Connection});

    sqlite3 *db = nullptr;
    const int rc = engine::open(QFile::encodeName(path), &db);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails. Its error text has to be read
        // before the close, and the close accepts null.
        const QString text = engine::errorText(db, rc);
        sqlite3_close_v2(db);
        const DatabaseError error = engineError(rc, text, path, EnginePhase::Open);
        throw DatabaseError(QCoreApplication::translate("SqliteConnection", "Não foi possível abrir o banco de dados %1: %2").arg(path, text),
                            {.category = error.category(), .databaseText = text, .nativeCode = rc, .statement = path});
    }
    const QString user = parameter(params, QLatin1String("USER NAME")).toUpper();
    // The constructor is private, so make_shared cannot reach it. From here on the shared pointer
    // owns the handle, and an exception in setUp() closes it through the destructor.
    std::shared_ptr<SqliteConnection> connection(new SqliteConnection(db, user));
    connection->setUp(!inMemory(path));
    return connection;
}

SqliteConnection::SqliteConnection(sqlite3 *db, QString user)
    : m_db(db), m_user(std::move(user)), m_catalog(*this)
{
}

SqliteConnection::~SqliteConnection()
{
    // Idle statements go before the close, because sqlite3_close_v2 keeps the database open until
    // its last statement is finalized.
    m_cache.clear();
    // Statements still alive finalize themselves; the engine closes when they do.
    sqlite3_close_v2(m_db);
}

void SqliteConnection::setUp(bool file)
{
    // Comes first so that failures in the steps below already carry the detailed codes.
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // SQLite keeps this setting per connection and not in the file, so each open has to repeat it.
    execControl("PRAGMA foreign_keys = ON", EngineCall::Exec);
    // Oracle's LIKE tells upper from lower case.
    execControl("PRAGMA case_sensitive_like = ON", EngineCall::Exec);
    // With WAL, readers of the file go on while another connection writes.
    if (file)
        execControl("PRAGMA journal_mode = WAL", EngineCall::Exec);
    // A temporary table belongs to this connection alone and adds nothing to the database file.
    // Its single row makes SELECT ... FROM DUAL give one row.
    execControl("CREATE TEMP TABLE DUAL (DUMMY VARCHAR2(1)); INSERT INTO DUAL (DUMMY) VALUES ('X')", EngineCall::Exec);
    if (const int rc = registerOracleFunctions(*this); rc != SQLITE_OK)
        raise(failure(rc, QString(), EnginePhase::Open, SecretMask()));
    syncRoutines();
}

QString SqliteConnection::driverName() const
{
    return QStringLiteral("SQLITE");
}

void SqliteConnection::syncRoutines()
{
    const RoutineRegistry &registry = RoutineRegistry::instance();
    // Makes the call in each prepare() cheap: the registry is walked only when its version has
    // moved.
    if (registry.version() == m_routinesVersion)
        return;
    for (const Routine *routine : registry.all()) {
        // A routine replaced under the same name needs no new function, since the function looks
        // it up at each call.
        if (m_registeredRoutines.contains(routine->name))
            continue;
        if (const int rc = registerRoutineFunction(*this, routine->name); rc != SQLITE_OK)
            raise(failure(rc, routine->name, EnginePhase::Run, SecretMask()));
        m_registeredRoutines.insert(routine->name);
    }
    // Stored only after the whole loop. A failure half-way leaves the old version, so the next
    // call tries again and skips the names already registered.
    m_routinesVersion = registry.version();
}

std::unique_ptr<Statement> SqliteConnection::prepare(const QString &sql)
{
    syncRoutines();
    SqliteStatement::Source source = translatedSource(sql, sql::Target::SQLite, m_catalog, m_stats);
    const QString &text = source.translation->text;
    // Empty text means there is nothing for the engine to prepare; the statement then gets a null
    // pointer and keeps its bound values for the block runner.
    sqlite3_stmt *prepared = text.isEmpty() ? nullptr : acquire(text, source.statementLine, source.mask);
    // The statement gets a weak pointer, so an open statement does not keep the connection alive.
    return std::make_unique<SqliteStatement>(weak_from_this(), std::move(source), prepared);
}

sqlite3_stmt *SqliteConnection::acquire(const QString &text, const QString &statementLine, const SecretMask &mask)
{
    // The key is the exact translated text. A hit skips the prepare and its counter.
    if (sqlite3_stmt *idle = m_cache.take(text))
        return idle;
    ++m_stats.prepares;
    const QByteArray utf8 = text.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    const int rc = engine::prepare(m_db, utf8, &stmt, &tail);
    if (rc != SQLITE_OK)
        raise(failure(rc, statementLine, EnginePhase::Prepare, mask));
    // Text holding only spaces or comments prepares to null without an error, and "SELECT 1;
    // SELECT 2" leaves a tail. Both are refused, and a statement already made is finalized first
    // because nobody else would own it.
    if (!stmt || !blank(tail)) {
        if (stmt)
            engine::finalize(stmt);
        throw DatabaseError(QCoreApplication::translate("SqliteConnection", "O texto deve ter um só comando: %1").arg(statementLine),
                            {.category = Category::Syntax, .statement = statementLine});
    }
    return stmt;
}

void SqliteConnection::release(const QString &text, sqlite3_stmt *stmt)
{
    // The reset ends a result left part-way but keeps the parameters. They are cleared separately,
    // or the next user of the same text would run with old values wherever it binds none.
    engine::reset(stmt);
    sqlite3_clear_bindings(stmt);
    m_cache.put(text, stmt);
}

// The loop ends because readRest() takes its statement off m_reading before it reads anything,
// even when the reading then fails.
void SqliteConnection::settleReads()
{
    // Inside a step the stepping statement holds the snapshot anyway, and it
    // may be one of the results open: it must not be read from under itself.
    if (m_reading.empty() || m_stepping > 0 || !sqlite3_get_autocommit(m_db))
        return;
    // This reads the rest of a long list a grid has only begun to show, but
    // only when another statement does run while it is open.
    while (!m_reading.empty())
        m_reading.back()->readRest(*this);
}

void SqliteConnection::execControl(const char *sql, EngineCall call)
{
    // Has to come before the scope below: once m_stepping is above zero, settleReads() does
    // nothing.
    settleReads();
    const StepScope stepping(*this);
    const int rc = engine::exec(m_db, call, sql);
    if (rc != SQLITE_OK)
        raise(failure(rc, QString::fromLatin1(sql), EnginePhase::Run, SecretMask()));
}

void SqliteConnection::executeNative(const QString &script)
{
    const QByteArray utf8 = script.toUtf8();
    settleReads();
    int rc = SQLITE_OK;
    {
        const StepScope stepping(*this);
        rc = engine::exec(m_db, EngineCall::Exec, utf8.constData());
    }
    // Called even when the script failed, because commands before the failing one may already have
    // changed the schema.
    SqliteCatalog::schemaChanged();
    if (rc != SQLITE_OK)
        raise(failure(rc, firstLine(script), EnginePhase::Run, SecretMask()));
}

void SqliteConnection::startTransaction()
{
    if (inTransaction())
        throw DatabaseError(QCoreApplication::translate("SqliteConnection", "Já existe uma transação em andamento."), {.category = Category::Other});
    // IMMEDIATE takes the write lock now: writers wait their turn here
    // instead of failing half-way through their statements.
    execControl("BEGIN IMMEDIATE", EngineCall::Begin);
}

void SqliteConnection::commit()
{
    // Committing with no transaction open is accepted and does nothing.
    if (!inTransaction())
        return;
    const int rc = engine::exec(m_db, EngineCall::Commit, "COMMIT");
    if (rc == SQLITE_OK)
        return;
    // Built before the rollback, since the next engine call replaces the connection's error text.
    const DatabaseError error = failure(rc, QStringLiteral("COMMIT"), EnginePhase::Run, SecretMask());
    // A commit that fails leaves nothing behind, as Oracle's does.
    if (m_routineDepth == 0 && inTransaction())
        engine::exec(m_db, EngineCall::Rollback, "ROLLBACK");
    throw error;
}

void SqliteConnection::rollback()
{
    if (inTransaction())
        execControl("ROLLBACK", EngineCall::Rollback);
}

bool SqliteConnection::inTransaction() const
{
    // Asking the engine, rather than keeping a flag, also notices a transaction that it ended by
    // itself after an error.
    return sqlite3_get_autocommit(m_db) == 0;
}

DatabaseError SqliteConnection::failure(int rc, const QString &statementLine, EnginePhase phase, const SecretMask &mask)
{
    const QString text = engine::errorText(m_db, rc);
    // The exchange empties the slot, so a stored exception is reported once and not again for a
    // later failure.
    if (m_functionFailure)
        return toDatabaseError(std::exchange(m_functionFailure, nullptr), statementLine, mask);
    return mask.apply(engineError(rc, text, statementLine, phase, engine::systemError(m_db, rc)));
}

void SqliteConnection::raise(const DatabaseError &error)
{
    // Inside a routine an outer statement is still stepping, so the error only travels up. The
    // rollback is left to a raise() at depth zero.
    if (m_routineDepth == 0 && endsTransaction(error.category()) && inTransaction())
        engine::exec(m_db, EngineCall::Rollback, "ROLLBACK");
    throw error;
}

void SqliteConnection::functionFailed(sqlite3_context *context)
{
    // Works only while an exception is being handled, hence the call from a catch block.
    const std::exception_ptr failure = std::current_exception();
    // The engine is told the database's text; the statement that called
    // the function reports the failure itself, from m_functionFailure.
    QString text;
    try {
        const DatabaseError error = toDatabaseError(failure);
        text = error.databaseText().isEmpty() ? error.message() : error.databaseText();
    } catch (const Abort &e) {
        // An Abort comes out of the conversion unchanged, so its text is taken here.
        text = QString::fromUtf8(e.what());
    }
    // The innermost failure is the cause; outer calls only report it.
    if (!m_functionFailure)
        m_functionFailure = failure;
    // SQLite copies the text, so the temporary byte array may go afterwards; -1 means it ends at
    // the zero byte.
    sqlite3_result_error(context, text.toUtf8().constData(), -1);
}

qint64 SqliteConnection::nextValue(const QString &sequence)
{
    // The same trimming and upper case as in currentValue() and defineSequence(), so " seq_a" and
    // "SEQ_A" are one sequence.
    const QString name = sequence.trimmed().toUpper();
    const auto &provider = RoutineRegistry::instance().sequenceProvider();
    qint64 value = 0;
    if (provider) {
        ConnectionContext context(*this);
        value = provider(context, name);
    } else {
        value = defaultNextValue(name);
    }
    // Reached only on success: a failed NEXTVAL leaves CURRVAL as it was.
    m_currentValues.insert(name, value);
    return value;
}

// Answers from this session's memory and reads no table, so a NEXTVAL on another connection does
// not change the result.
qint64 SqliteConnection::currentValue(const QString &sequence) const
{
    const QString name = sequence.trimmed().toUpper();
    const auto it = m_currentValues.constFind(name);
    if (it == m_currentValues.cend())
        throw DatabaseError(QCoreApplication::translate("SqliteConnection", "A sequência %1 ainda não teve NEXTVAL nesta sessão.").arg(name),
                            {.category = Category::Other,
                             .databaseText = QStringLiteral("ORA-08002: sequence %1.CURRVAL is not yet defined in this session")
                                                 .arg(name),
                             .nativeCode = 8002});
    return *it;
}

void SqliteConnection::defineSequence(const QString &sequence, qint64 lastValue)
{
    // The table must exist before the next line, because preparing the INSERT already looks it up.
    ensureSequenceTable();
    NativeStatement define(*this, QStringLiteral("INSERT INTO ORA_SEQUENCE (NAME, LAST_VALUE) VALUES (?1, ?2) "
                                                 "ON CONFLICT (NAME) DO UPDATE SET LAST_VALUE = excluded.LAST_VALUE"));
    define.bind(1, sequence.trimmed().toUpper());
    define.bind(2, Variant(std::int64_t(lastValue)));
    define.step();
}

void SqliteConnection::ensureSequenceTable()
{
    if (m_sequenceTableReady)
        return;
    execControl("CREATE TABLE IF NOT EXISTS ORA_SEQUENCE (NAME TEXT PRIMARY KEY, LAST_VALUE INTEGER NOT NULL)",
                EngineCall::Exec);
    m_sequenceTableReady = true;
}

qint64 SqliteConnection::defaultNextValue(const QString &name)
{
    ensureSequenceTable();
    // One statement both raises and reads the value, so two connections cannot get the same
    // number. With 41 stored, 42 is written and returned.
    NativeStatement next(*this, QStringLiteral("UPDATE ORA_SEQUENCE SET LAST_VALUE = LAST_VALUE + 1 WHERE NAME = ?1 "
                                               "RETURNING LAST_VALUE"));
    next.bind(1, name);
    // No row came back, so no row has that name: sequences are not created on first use.
    if (!next.step())
        throw DatabaseError(QCoreApplication::translate("SqliteConnection", "A sequência %1 não existe.").arg(name),
                            {.category = Category::Other,
                             .databaseText = QStringLiteral("ORA-02289: sequence does not exist"),
                             .nativeCode = 2289});
    // Read while the statement still stands on its row; the destructor resets it.
    return sqlite3_column_int64(next.get(), 0);
}

// The text serves as cache key and as the line shown in errors. The connection is held by
// reference and must outlive this object. If acquire() throws, the destructor does not run and
// nothing is given back.
NativeStatement::NativeStatement(SqliteConnection &connection, const QString &sql)
    : m_connection(connection), m_sql(sql), m_stmt(connection.acquire(sql, sql, SecretMask()))
{
}

NativeStatement::~NativeStatement()
{
    m_connection.release(m_sql, m_stmt);
}

void NativeStatement::bind(int index, const Variant &value)
{
    if (const int rc = bindValue(m_stmt, index, value); rc != SQLITE_OK)
        m_connection.raise(m_connection.failure(rc, m_sql, EnginePhase::Run, SecretMask()));
}

bool NativeStatement::step()
{
    // Only a fresh start settles other results. A statement part-way through its own rows is busy
    // and just goes on.
    if (!sqlite3_stmt_busy(m_stmt))
        m_connection.settleReads();
    int rc = SQLITE_OK;
    {
        const SqliteConnection::StepScope stepping(m_connection);
        rc = engine::step(m_stmt);
    }
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The error is taken before the reset, while the engine still holds this failure's text.
    // raise() does not return, so no value follows it.
    const DatabaseError error = m_connection.failure(rc, m_sql, EnginePhase::Run, SecretMask());
    engine::reset(m_stmt);
    m_connection.raise(error);
}

} // namespace platform::db::sqlite
