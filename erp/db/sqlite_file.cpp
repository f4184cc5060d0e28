/*
 * Wraps the SQLite C API in three owning types: SqliteFile holds the connection, SqliteStatement a
 * prepared statement on it, and SqliteTransaction a write transaction that rolls back unless
 * committed. A statement is bound, stepped and reset, and may then be bound again. SQLite errors,
 * apart from those of the closing rollback, become SqliteFileError with the result code.
 */
#include "erp/db/sqlite_file.h"

#include "erp/db/accounting.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace erp::db {

namespace {

[[noreturn]] void fail(sqlite3 *db, const QString &what)
{
    throw SqliteFileError((what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db))).toStdString(),
                          sqlite3_extended_errcode(db));
}

void check(sqlite3 *db, int rc, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(db, QString::fromUtf8(what));
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3 *db, const char *sql) : m_db(db)
{
    // On failure SQLite leaves m_stmt null, so nothing leaks although the destructor does not run
    // after a throwing constructor.
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
        fail(db, QStringLiteral("prepare \"%1\"").arg(QString::fromUtf8(sql).left(80)));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_stmt); }

SqliteStatement &SqliteStatement::bind(int index, std::int64_t value)
{
    check(m_db, sqlite3_bind_int64(m_stmt, index, value), "bind");
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, double value)
{
    check(m_db, sqlite3_bind_double(m_stmt, index, value), "bind");
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, const QString &value)
{
    // An empty string is stored as NULL, as Oracle does, so a NOT NULL column refuses it.
    if (value.isEmpty())
        return bindNull(index);
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `utf8` dies when this
    // returns.
    check(m_db, sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT), "bind");
    return *this;
}

SqliteStatement &SqliteStatement::bindBlob(int index, const QByteArray &value)
{
    check(m_db, sqlite3_bind_blob(m_stmt, index, value.constData(), int(value.size()), SQLITE_TRANSIENT), "bind");
    return *this;
}

SqliteStatement &SqliteStatement::bindNull(int index)
{
    check(m_db, sqlite3_bind_null(m_stmt, index), "bind");
    return *this;
}

// True means a row is ready to read, false that the statement has finished. An error resets the
// statement before throwing, so it does not stay active.
bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_reset(m_stmt);
        throw SqliteFileError(text.toStdString(), rc);
    }
    return false;
}

// Discards any rows, then clears the bindings, so every parameter must be bound again before the
// next run.
void SqliteStatement::run()
{
    while (step()) {
    }
    reset();
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool SqliteStatement::isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
std::int64_t SqliteStatement::int64(int column) const { return sqlite3_column_int64(m_stmt, column); }
double SqliteStatement::real(int column) const { return sqlite3_column_double(m_stmt, column); }

QString SqliteStatement::text(int column) const
{
    // A NULL column yields a null pointer and length 0, hence a null QString.
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)),
                             sqlite3_column_bytes(m_stmt, column));
}

SqliteFile::SqliteFile(const QString &path, bool create) : m_path(path)
{
    // A new file is its owner's alone: it holds the role's digest. SQLite
    // gives its journal and WAL files the mode of the database file.
    if (create && path != QLatin1String(":memory:") && !path.isEmpty()) {
        // With O_EXCL the mode applies only to a file created here; an existing one gives EEXIST,
        // keeps its mode and is simply opened below.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
        else if (errno != EEXIST)
            throw SqliteFileError(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))).toStdString(),
                                  SQLITE_CANTOPEN);
    }
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr); rc != SQLITE_OK) {
        const QString text = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        // SQLite may hand back a handle even when opening fails; it must be closed, but only after
        // its message has been read.
        sqlite3_close(m_db);
        throw SqliteFileError(QStringLiteral("%1: %2").arg(path, text).toStdString(), rc);
    }
    // Waits up to 10 seconds for another connection's lock; SequenceStore::next replaces this with
    // its own wait.
    sqlite3_busy_timeout(m_db, 10000);
    // SQLite keeps this setting per connection, so each one has to switch it on.
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    registerRawAccountingFunctions(m_db, &m_sessionValues);
}

// If a statement is still alive, close_v2 postpones the real close until it is finalized.
SqliteFile::~SqliteFile() { sqlite3_close_v2(m_db); }

void SqliteFile::exec(const QString &sql)
{
    char *error = nullptr;
    // Runs several statements in turn and stops at the first error; earlier ones stay in effect
    // unless a surrounding transaction is rolled back.
    if (const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error); rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(error ? error : sqlite3_errmsg(m_db));
        sqlite3_free(error);
        throw SqliteFileError(text.toStdString(), rc);
    }
}

std::int64_t SqliteFile::scalarInt(const char *sql)
{
    SqliteStatement st(m_db, sql);
    // No row and a NULL both give 0.
    return st.step() ? st.int64(0) : 0;
}

SqliteTransaction::SqliteTransaction(SqliteFile &file) : m_file(file)
{
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
    // midway through the work.
    m_file.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

SqliteTransaction::~SqliteTransaction()
{
    // Calls SQLite directly because exec would throw from a destructor; the result is ignored.
    if (m_open)
        sqlite3_exec(m_file.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit()
{
    m_file.exec(QStringLiteral("COMMIT"));
    // Reached only if COMMIT succeeded; when it throws, m_open stays true and the destructor rolls
    // back.
    m_open = false;
}

} // namespace erp::db
