#pragma once
// Oracle sequences on SQLite. A value drawn inside a transaction that is
// later rolled back must stay used, and two connections to the same file
// must never draw the same value; a counter kept in the database itself
// would come back with the rollback. So the counters live in a side file
// beside the database ("<file>.seq", an SQLite file of its own) that only
// this store writes, each draw in a short transaction of its own on a
// separate connection. A database in memory has no side file: its counters
// live in the process.

#include <QString>
#include <functional>
#include <memory>

namespace platform::db {
class RoutineContext;
}

namespace erp::db {

QString sequenceFilePath(const QString &databasePath);

class SequenceStore {
public:
    // `path` empty: counters in memory.
    explicit SequenceStore(const QString &path);
    ~SequenceStore();

    // The next value of `sequence`. The first draw after the store opened
    // is also above `floor()`, the highest key already in use.
    qint64 next(const QString &sequence, const std::function<qint64()> &floor);
    // Makes every later draw of `sequence` greater than `value`.
    void raiseTo(const QString &sequence, qint64 value);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// How long a draw waits while another process holds the side file
// (10 s unless set); past it the draw fails as busy.
void setSequenceLockWait(int milliseconds);

// The sequence provider of the routine registry.
qint64 nextSequenceValue(platform::db::RoutineContext &ctx, const QString &sequence);
void registerSequences();

} // namespace erp::db
