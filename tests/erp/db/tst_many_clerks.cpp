// Eight clerks at eight machines on one server database, each a process of
// its own with its own connection, booking, changing and deleting movements
// on the same two accounts for a bounded time, as the screen saves (a
// number from the sequence, the statements, the commit). Afterwards every
// save reported done holds its last values, no number was given twice, the
// daily totals equal the movements, and every refused save was reported to
// its clerk as an error and left nothing behind. The test also says how many
// saves a second the server took and how long the slowest saves waited.

#include "erp_fixture.h"

#include "erp/db/random.h"
#include "platform/db/errors.h"
#include "tests/platform/db/pgserver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace erp::db;
using namespace erp::db::testing;
using platform::DateTime;
using platform::Variant;
using platform::db::DatabaseError;

namespace {

// Forks one process per clerk, lets each run random transactions against the same database, and
// then rebuilds from their logs what the tables should hold. A clerk hands its results to the
// parent through its exit code and a log file of fixed-size records. It changes and deletes only
// movements it booked itself, so the logs can be replayed one clerk after another without knowing
// how the processes interleaved. The parent reads logs and tables only after every child has
// ended.
constexpr int kClerks = 8;
// Checked between saves only: a save under way at the limit still finishes with its retries, so
// the measured wall time runs somewhat longer.
constexpr qint64 kMilliseconds = 4000;

// What a clerk writes to its log after each save the server took (or
// refused), in the order it happened.
struct Entry {
    // Entries are written and read back as raw bytes by the same program. The fixed widths add up
    // to 4 + 4 + 8 + 8 + 8 = 32 bytes with no padding.
    enum Kind : std::int32_t { Booked, Changed, Deleted, Refused } kind;
    std::int32_t micros;      // how long the save took, retries included
    std::int64_t key;
    // Whole cents let the final comparison be exact, which doubles would not promise.
    std::int64_t cents;
    std::int64_t day;
};

// Travels to the parent as the process exit code; anything but Done fails the test there.
enum Exit { Done = 0, WrongError = 3, NothingDone = 4, LogFailed = 5 };

// Called inside the transaction. A PostgreSQL sequence does not take numbers back on rollback, so
// a retried save gets a new number and gaps are normal.
std::int64_t nextKey(ErpConnection &conn)
{
    return conn.value(QStringLiteral("SELECT orbek_fin.sq_movimento_bancario.NEXTVAL FROM DUAL")).toInt64();
}

const QString kInsert = QStringLiteral(
    "INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
    "CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, DOCUMENTO, ORIGEM, SITUACAO) "
    "VALUES (:K, :C, :D, :E, 111, :V, :DOC, 'B', 'L')");

// Runs in the child and reports by return value, since a gtest failure recorded there would not
// reach the parent. The connection is opened here, after the fork, so no two clerks share one.
// Returning also destroys the QFile, which flushes the log before the caller's _exit.
int clerk(const QString &target, int number, const QString &logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::WriteOnly))
        return LogFailed;
    ErpConnection conn(target);
    Random random(1000 + number);
    // Keys this clerk has booked with a commit and not yet deleted.
    std::vector<std::int64_t> mine;
    const std::int64_t first = day(2025, 6, 2);
    QElapsedTimer clock;
    clock.start();
    int saves = 0;
    while (clock.elapsed() < kMilliseconds) {
        // Drawn once per save, so a retry repeats the same kind of work. Out of 100 rolls, 45
        // book, 30 change, 17 delete and 8 provoke a refusal; while the clerk owns nothing, any
        // roll books.
        const std::int64_t roll = random.between(1, 100);
        Entry entry{};
        // At most 21 dates on two accounts, so the clerks keep meeting on the same daily totals.
        entry.day = first + random.between(0, 20);
        entry.cents = random.between(100, 500000);
        const Variant date = DateTime(double(entry.day));
        const Variant valor = double(entry.cents) / 100.0;
        QElapsedTimer save;
        save.start();
        // Leaves by break after a commit or the expected refusal. A Busy error starts again with a
        // new transaction; attempts count from 0, so the 52nd Busy in a row gives up.
        for (int attempt = 0;; ++attempt) {
            try {
                conn.database().startTransaction();
                if (roll <= 45 || mine.empty()) {
                    entry.kind = Entry::Booked;
                    entry.key = nextKey(conn);
                    // The key's parity picks the account: key 7 goes to account 2, key 8 to
                    // account 1.
                    conn.exec(kInsert, {{QStringLiteral("K"), entry.key}, {QStringLiteral("C"), 1 + entry.key % 2},
                                        {QStringLiteral("D"), date}, {QStringLiteral("E"), random.chance(0.5) ? "DIN" : "CHE"},
                                        {QStringLiteral("V"), valor},
                                        {QStringLiteral("DOC"), QStringLiteral("C%1").arg(number)}});
                } else if (roll <= 75) {
                    entry.kind = Entry::Changed;
                    entry.key = mine[std::size_t(random.between(0, std::int64_t(mine.size()) - 1))];
                    // Changing the date as well as the value means one day's total must fall and
                    // another's rise.
                    conn.exec(QStringLiteral("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET VALOR = :V, DATA = :D "
                                             "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                              {{QStringLiteral("V"), valor}, {QStringLiteral("D"), date}, {QStringLiteral("K"), entry.key}});
                } else if (roll <= 92) {
                    entry.kind = Entry::Deleted;
                    const std::size_t at = std::size_t(random.between(0, std::int64_t(mine.size()) - 1));
                    entry.key = mine[at];
                    conn.exec(QStringLiteral("DELETE ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                              {{QStringLiteral("K"), entry.key}});
                } else {
                    // A save with a good movement and then one the database
                    // refuses (no such species): neither may remain.
                    entry.kind = Entry::Refused;
                    // The log gets the key of the good movement, the one that would be left over
                    // if the rollback did not cover the whole save.
                    entry.key = nextKey(conn);
                    conn.exec(kInsert, {{QStringLiteral("K"), entry.key}, {QStringLiteral("C"), 1}, {QStringLiteral("D"), date},
                                        {QStringLiteral("E"), "DIN"}, {QStringLiteral("V"), valor},
                                        {QStringLiteral("DOC"), QStringLiteral("C%1").arg(number)}});
                    conn.exec(kInsert, {{QStringLiteral("K"), nextKey(conn)}, {QStringLiteral("C"), 2},
                                        {QStringLiteral("D"), date}, {QStringLiteral("E"), "ZZZ"}, {QStringLiteral("V"), valor},
                                        {QStringLiteral("DOC"), QStringLiteral("C%1").arg(number)}});
                    return WrongError; // accepted
                }
                // Inside the try, so an error raised by the commit itself is handled like one from
                // a statement.
                conn.database().commit();
                break;
            } catch (const DatabaseError &e) {
                // Undoes the good insert of a refused save and clears the way for the next
                // startTransaction().
                if (conn.database().inTransaction())
                    conn.database().rollback();
                // A refusal counts as expected only as a foreign key error with a message to show;
                // the same error on another kind of save ends the clerk with WrongError.
                if (entry.kind == Entry::Refused && e.category() == DatabaseError::Category::ForeignKey
                    && !e.message().isEmpty())
                    break;
                if (e.category() != DatabaseError::Category::Busy || attempt > 50)
                    return WrongError;
            }
        }
        entry.micros = std::int32_t(save.nsecsElapsed() / 1000);
        if (entry.kind == Entry::Booked)
            mine.push_back(entry.key);
        // The list changes only after the commit, so a retried delete still finds its key there.
        if (entry.kind == Entry::Deleted)
            mine.erase(std::find(mine.begin(), mine.end(), entry.key));
        if (log.write(reinterpret_cast<const char *>(&entry), sizeof entry) != sizeof entry)
            return LogFailed;
        ++saves;
    }
    return saves > 0 ? Done : NothingDone;
}

TEST(ManyClerks, OnPostgreSQLLoseNothingShareNoNumberAndKeepTheTotals)
{
    ORBEK_REQUIRE_PG();
    ErpDatabase db(Engine::PostgreSQL, Content::Reference);
    QTemporaryDir logs;
    std::vector<pid_t> children;
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < kClerks; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // _exit skips the destructors of the parent's objects copied by the fork; otherwise a
        // finishing child would remove the temporary log directory the others still use.
        if (child == 0)
            _exit(clerk(db.target(), i, logs.filePath(QString::number(i))));
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        // False when a signal killed the child, in which case there is no exit code to read.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), Done) << "clerk " << child;
    }
    const double seconds = wall.nsecsElapsed() / 1e9;

    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> expected; // key → cents, day
    std::set<std::int64_t> gone, refused;
    std::vector<std::int32_t> times;
    for (int i = 0; i < kClerks; ++i) {
        QFile log(logs.filePath(QString::number(i)));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        Entry e;
        // Stops at the end of the file or at an incomplete record.
        while (log.read(reinterpret_cast<char *>(&e), sizeof e) == sizeof e) {
            times.push_back(e.micros);
            switch (e.kind) {
            case Entry::Booked:
                // emplace refuses a key that is still live; the next check catches one already
                // deleted or refused in the logs read so far.
                EXPECT_TRUE(expected.emplace(e.key, std::pair(e.cents, e.day)).second) << "number given twice: " << e.key;
                EXPECT_FALSE(gone.count(e.key) || refused.count(e.key)) << "number given twice: " << e.key;
                break;
            case Entry::Changed: expected[e.key] = {e.cents, e.day}; break;
            case Entry::Deleted:
                expected.erase(e.key);
                gone.insert(e.key);
                break;
            case Entry::Refused: refused.insert(e.key); break;
            }
        }
    }
    // Keeps the comparisons below from passing on next to no data.
    ASSERT_GT(expected.size(), 100u);
    ASSERT_FALSE(refused.empty());

    ErpConnection conn(db.target());
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> stored;
    for (const MovementRow &m : movementRows(conn))
        stored[m.key] = {m.cents, m.day};
    // Equal maps rule out missing, extra and altered rows alike. A movement left by a refused save
    // shows up as an extra key.
    EXPECT_EQ(stored, expected) << "a save reported done is missing or lost its last values, or a refused one stayed";
    // Recomputes the daily totals from the stored movements, so this holds or fails independently
    // of the logs.
    EXPECT_EQ(storedLedger(conn), expectedLedger(movementRows(conn)));

    std::sort(times.begin(), times.end());
    // With 1000 saves the index is 1000 * 99 / 100 = 990, the 991st shortest time; dividing by
    // 1000 turns microseconds into milliseconds.
    const double p99 = times[std::min(times.size() - 1, times.size() * 99 / 100)] / 1000.0;
    const double perSecond = double(times.size()) / seconds;
    // The figures are only reported; no speed limit is asserted, as they depend on the machine.
    std::printf("[ CLERKS   ] %d clerks, %zu saves in %.1f s: %.0f saves/s, 99%% of saves within %.1f ms\n", kClerks,
                times.size(), seconds, perSecond, p99);
    ::testing::Test::RecordProperty("saves_per_second", int(perSecond));
    ::testing::Test::RecordProperty("p99_save_ms", int(p99));
}

} // namespace
