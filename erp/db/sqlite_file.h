#pragma once
// A thin owner of a raw sqlite3 connection for the work that must be fast
// and needs no dialect translation: creating the schema, writing demo and
// generated data, checking the daily totals. Failures throw SqliteFileError
// with SQLite's own text.

#include "platform/core/errors.h"
#include "platform/core/variant.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace erp::db {

class SqliteFileError : public platform::Error {
public:
    // `code`: SQLite's result code when the engine failed, else 0.
    explicit SqliteFileError(const std::string &what, int code = 0)
        : platform::Error(QString::fromStdString(what)), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3 *db, const char *sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Binding positions start at 1, as in SQLite.
    SqliteStatement &bind(int index, std::int64_t value);
    SqliteStatement &bind(int index, int value) { return bind(index, std::int64_t(value)); }
    SqliteStatement &bind(int index, double value);
    SqliteStatement &bind(int index, const QString &value); // empty text binds Null
    SqliteStatement &bind(int index, const char *value) { return bind(index, QString::fromUtf8(value)); }
    SqliteStatement &bindBlob(int index, const QByteArray &value);
    SqliteStatement &bindNull(int index);

    bool step();          // true while a row is ready
    void run();           // steps to the end, then resets for the next run
    void reset();

    bool isNull(int column) const;
    std::int64_t int64(int column) const;
    double real(int column) const;
    QString text(int column) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

class SqliteFile {
public:
    // Opens (creating when asked) with foreign keys enforced and the
    // helper functions the triggers call registered.
    SqliteFile(const QString &path, bool create);
    ~SqliteFile();
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    sqlite3 *handle() const { return m_db; }
    const QString &path() const { return m_path; }

    void exec(const QString &sql); // one or more statements, no results
    std::int64_t scalarInt(const char *sql);

    // What the triggers' helper functions keep per connection.
    QMap<QString, platform::Variant> &sessionValues() { return m_sessionValues; }

private:
    sqlite3 *m_db = nullptr;
    QString m_path;
    QMap<QString, platform::Variant> m_sessionValues;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back unless commit() ran.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteFile &file);
    ~SqliteTransaction();
    void commit();

private:
    SqliteFile &m_file;
    bool m_open = true;
};

} // namespace erp::db
