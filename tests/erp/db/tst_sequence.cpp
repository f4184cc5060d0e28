// ORBEK_FIN.SQ_MOVIMENTO_BANCARIO: unique, increasing, never given twice,
// also after a rollback and across connections and processes.

#include "erp_fixture.h"

#include "erp/db/sequence.h"
#include "erp/db/sqlite_file.h"
#include "platform/db/errors.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace erp::db;
using namespace erp::db::testing;
using platform::Variant;
using platform::db::DatabaseError;

namespace {

const QString kNext = QStringLiteral("SELECT orbek_fin.sq_movimento_bancario.NEXTVAL SEQUENCIAL FROM DUAL");

std::int64_t next(ErpConnection &conn) { return conn.value(kNext).toInt64(); }

class Sequences : public ErpEngineTest {};

TEST_P(Sequences, StartPastTheDemoKeysAndNeverGiveAValueTwice)
{
    ErpDatabase db(engine(), Content::Demo);
    ErpConnection a(db.target()), b(db.target());
    const std::int64_t highest =
        a.value(QStringLiteral("SELECT MAX(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM ORBEK_FIN.MOVIMENTO_BANCARIO")).toInt64();

    std::vector<std::int64_t> drawn;
    for (int i = 0; i < 20; ++i) {
        a.database().startTransaction();
        drawn.push_back(next(a));
        drawn.push_back(next(b)); // another connection, in its own time
        a.database().rollback();  // the values stay used
    }
    EXPECT_GT(drawn.front(), highest);
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
    EXPECT_EQ(std::set<std::int64_t>(drawn.begin(), drawn.end()).size(), drawn.size());

    // A fresh connection after all that carries on.
    ErpConnection c(db.target());
    EXPECT_GT(next(c), drawn.back());
}

ERP_ON_BOTH_ENGINES(Sequences);

TEST(Sequence, TwoProcessesDrawDisjointValues)
{
    ErpFile file(Content::Reference);
    const QString seq = sequenceFilePath(file.path());
    int pipes[2];
    ASSERT_EQ(pipe(pipes), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipes[0]);
        SequenceStore store(seq);
        for (int i = 0; i < 200; ++i) {
            const qint64 v = store.next(QStringLiteral("ORBEK_FIN.SQ_MOVIMENTO_BANCARIO"), [] { return qint64(0); });
            if (write(pipes[1], &v, sizeof v) != sizeof v)
                _exit(2);
        }
        _exit(0);
    }
    close(pipes[1]);
    std::vector<std::int64_t> mine;
    {
        ErpConnection conn(file.path());
        for (int i = 0; i < 200; ++i)
            mine.push_back(next(conn));
    }
    std::vector<std::int64_t> theirs;
    qint64 v = 0;
    while (read(pipes[0], &v, sizeof v) == sizeof v)
        theirs.push_back(v);
    close(pipes[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(theirs.size(), 200u);
    EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end()));
    EXPECT_TRUE(std::is_sorted(theirs.begin(), theirs.end()));
    std::set<std::int64_t> all(mine.begin(), mine.end());
    all.insert(theirs.begin(), theirs.end());
    EXPECT_EQ(all.size(), 400u);
}

TEST(Sequence, AnUnknownSequenceIsAnError)
{
    ErpFile file(Content::Schema);
    ErpConnection conn(file.path());
    try {
        conn.value(QStringLiteral("SELECT ORBEK_FIN.SQ_NAO_EXISTE.NEXTVAL SEQUENCIAL FROM DUAL"));
        FAIL() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.databaseText().startsWith(QStringLiteral("ORA-02289"))) << e.databaseText().toStdString();
    }
}

// The database and its side file restored from different backups, the side
// file the older: the first draw still starts past every key in use.
TEST(Sequence, AStaleSideFileIsNeverBehindTheKeysInUse)
{
    ErpFile file(Content::Demo);
    {
        // The side file as an older backup left it: far behind the keys.
        SqliteFile side(sequenceFilePath(file.path()), false);
        side.exec(QStringLiteral("UPDATE SEQUENCIA SET ULTIMO_VALOR = 1"));
    }
    ErpConnection conn(file.path());
    const std::int64_t highest =
        conn.value(QStringLiteral("SELECT MAX(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM ORBEK_FIN.MOVIMENTO_BANCARIO")).toInt64();
    ASSERT_GT(highest, 2);
    const std::int64_t first = next(conn);
    EXPECT_EQ(first, highest + 1);
    EXPECT_EQ(next(conn), first + 1);
}

// Another process holding the side file past the wait: the draw fails as
// busy, and succeeds once the file is free.
TEST(Sequence, ALockedSideFileIsBusyNotMissing)
{
    ErpFile file(Content::Reference);
    ErpConnection conn(file.path());
    const std::int64_t before = next(conn);
    setSequenceLockWait(50);
    {
        SqliteFile other(sequenceFilePath(file.path()), false);
        other.exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            next(conn);
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError &e) {
            EXPECT_EQ(e.category(), DatabaseError::Category::Busy) << e.message().toStdString();
            EXPECT_EQ(e.message(), QStringLiteral("O banco de dados está em uso por outro usuário. Tente novamente."));
        }
        other.exec(QStringLiteral("ROLLBACK"));
    }
    setSequenceLockWait(10000);
    EXPECT_EQ(next(conn), before + 1);
}

} // namespace
