#pragma once
// The one door to the SQLite library for every call that can fail. It counts
// the calls, and a test can plan the failure of the k-th call of a kind with a
// chosen result code, so that every error path runs against a real database.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <sqlite3.h>

namespace platform::db::sqlite {

enum class EngineCall { Open, Prepare, Bind, Step, Reset, Begin, Commit, Rollback, Exec, Finalize };

namespace engine {

int open(const QByteArray &path, sqlite3 **db);
int prepare(sqlite3 *db, const QByteArray &sql, sqlite3_stmt **stmt, const char **tail);
int bindNull(sqlite3_stmt *stmt, int index);
int bindInt64(sqlite3_stmt *stmt, int index, qint64 value);
int bindDouble(sqlite3_stmt *stmt, int index, double value);
int bindText(sqlite3_stmt *stmt, int index, const QString &value);
int bindBlob(sqlite3_stmt *stmt, int index, const QByteArray &value);
int step(sqlite3_stmt *stmt);
int reset(sqlite3_stmt *stmt);
int finalize(sqlite3_stmt *stmt);
// Statements without results: `call` is Begin, Commit, Rollback or Exec.
int exec(sqlite3 *db, EngineCall call, const char *sql);

// The text of the failure just returned: the engine's own message, or the
// result code's standard text when the failure was planned.
QString errorText(sqlite3 *db, int rc);
// The system's errno behind an I/O failure just returned; 0 when the
// failure was planned or the engine did not say.
int systemError(sqlite3 *db, int rc);

quint64 calls(EngineCall call);
quint64 totalCalls();

// The nth call of `call` (of any kind when unset), counted from the moment
// the fault is planned, fails once with `code` without reaching the engine.
struct Fault {
    std::optional<EngineCall> call;
    quint64 nth = 1;
    int code = SQLITE_IOERR;
};

// Planned faults for the lifetime of the object; several may be pending.
class FaultPlan {
public:
    explicit FaultPlan(Fault fault);
    ~FaultPlan();
    FaultPlan(const FaultPlan &) = delete;
    FaultPlan &operator=(const FaultPlan &) = delete;

    void add(Fault fault);
    quint64 fired() const; // planned faults that have happened
};

} // namespace engine
} // namespace platform::db::sqlite
