#include "platform/db/sqlite/engine.h"

#include <array>
#include <atomic>
#include <mutex>
#include <vector>

namespace platform::db::sqlite::engine {

namespace {

constexpr int kCallKinds = int(EngineCall::Finalize) + 1;

struct PendingFault {
    std::optional<EngineCall> call;
    quint64 atCount; // fires when the counter of its kind reaches this
    int code;
};

struct Hub {
    std::array<std::atomic<quint64>, kCallKinds> counts{};
    std::atomic<quint64> total{0};
    // Keeps the fast path to one relaxed load when no fault is planned.
    std::atomic<bool> armed{false};
    std::mutex mutex;
    std::vector<PendingFault> faults;
    quint64 fired = 0;
};

Hub &hub()
{
    static Hub h;
    return h;
}

// The planned code of the call in progress, so that errorText() does not
// report a stale engine message for a failure the engine never saw.
thread_local int t_plannedCode = 0;

// Counts the call; returns the planned code when this call is to fail.
int enter(EngineCall call)
{
    Hub &h = hub();
    t_plannedCode = 0;
    const quint64 n = ++h.counts[int(call)];
    const quint64 total = ++h.total;
    if (!h.armed.load(std::memory_order_relaxed))
        return SQLITE_OK;
    std::lock_guard lock(h.mutex);
    for (auto it = h.faults.begin(); it != h.faults.end(); ++it) {
        const bool due = it->call ? (*it->call == call && n == it->atCount) : total == it->atCount;
        if (due) {
            t_plannedCode = it->code;
            h.faults.erase(it);
            ++h.fired;
            h.armed = !h.faults.empty();
            return t_plannedCode;
        }
    }
    return SQLITE_OK;
}

} // namespace

int open(const QByteArray &path, sqlite3 **db)
{
    if (const int planned = enter(EngineCall::Open)) {
        *db = nullptr;
        return planned;
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI;
    return sqlite3_open_v2(path.constData(), db, flags, nullptr);
}

int prepare(sqlite3 *db, const QByteArray &sql, sqlite3_stmt **stmt, const char **tail)
{
    if (const int planned = enter(EngineCall::Prepare)) {
        *stmt = nullptr;
        return planned;
    }
    return sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, stmt, tail);
}

int bindNull(sqlite3_stmt *stmt, int index)
{
    if (const int planned = enter(EngineCall::Bind))
        return planned;
    return sqlite3_bind_null(stmt, index);
}

int bindInt64(sqlite3_stmt *stmt, int index, qint64 value)
{
    if (const int planned = enter(EngineCall::Bind))
        return planned;
    return sqlite3_bind_int64(stmt, index, value);
}

int bindDouble(sqlite3_stmt *stmt, int index, double value)
{
    if (const int planned = enter(EngineCall::Bind))
        return planned;
    return sqlite3_bind_double(stmt, index, value);
}

int bindText(sqlite3_stmt *stmt, int index, const QString &value)
{
    if (const int planned = enter(EngineCall::Bind))
        return planned;
    const QByteArray utf8 = value.toUtf8();
    return sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int bindBlob(sqlite3_stmt *stmt, int index, const QByteArray &value)
{
    if (const int planned = enter(EngineCall::Bind))
        return planned;
    return sqlite3_bind_blob64(stmt, index, value.constData(), sqlite3_uint64(value.size()), SQLITE_TRANSIENT);
}

int step(sqlite3_stmt *stmt)
{
    if (const int planned = enter(EngineCall::Step))
        return planned;
    return sqlite3_step(stmt);
}

int reset(sqlite3_stmt *stmt)
{
    // The engine always resets; the result only reports the last step's
    // failure, so a planned one must not leave the statement running.
    const int planned = enter(EngineCall::Reset);
    const int rc = sqlite3_reset(stmt);
    return planned ? planned : rc;
}

int finalize(sqlite3_stmt *stmt)
{
    // A planned failure still releases the statement: finalize cannot be retried.
    const int planned = enter(EngineCall::Finalize);
    const int rc = sqlite3_finalize(stmt);
    return planned ? planned : rc;
}

int exec(sqlite3 *db, EngineCall call, const char *sql)
{
    if (const int planned = enter(call))
        return planned;
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

QString errorText(sqlite3 *db, int rc)
{
    if (t_plannedCode == rc || !db)
        return QString::fromUtf8(sqlite3_errstr(rc));
    return QString::fromUtf8(sqlite3_errmsg(db));
}

int systemError(sqlite3 *db, int rc)
{
    if (t_plannedCode == rc || !db)
        return 0;
    return sqlite3_system_errno(db);
}

quint64 calls(EngineCall call)
{
    return hub().counts[int(call)];
}

quint64 totalCalls()
{
    return hub().total;
}

FaultPlan::FaultPlan(Fault fault)
{
    add(fault);
}

FaultPlan::~FaultPlan()
{
    Hub &h = hub();
    std::lock_guard lock(h.mutex);
    h.faults.clear();
    h.fired = 0;
    h.armed = false;
}

void FaultPlan::add(Fault fault)
{
    Hub &h = hub();
    std::lock_guard lock(h.mutex);
    const quint64 base = fault.call ? h.counts[int(*fault.call)].load() : h.total.load();
    h.faults.push_back({fault.call, base + fault.nth, fault.code});
    h.armed = true;
}

quint64 FaultPlan::fired() const
{
    Hub &h = hub();
    std::lock_guard lock(h.mutex);
    return h.fired;
}

} // namespace platform::db::sqlite::engine
