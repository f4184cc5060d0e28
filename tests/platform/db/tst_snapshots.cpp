// Two users on one database file: what one commits must reach the other's
// next statement, whatever queries the other's screen still holds open.

#include "platform/db/routines.h"
#include "platform/db/sqlite/engine.h"
#include "testdatabase.h"

#include <QTemporaryDir>

using namespace testdb;

namespace {

class SnapshotTest : public ::testing::Test {
protected:
    SnapshotTest()
    {
        const QString file = dir.filePath(QStringLiteral("erp.db"));
        configure(screen, QStringLiteral("Data_Base"), file);
        screen.open();
        native(screen, QStringLiteral(
            "create table CONTA (ID number(9) primary key, NOME varchar2(40));"
            "insert into CONTA values (1, 'Caixa');"
            "create table MOVIMENTO (ID number(9) primary key, CONTA number(9), VALOR number(15,2));"
            "with recursive S(X) as (select 1 union all select X + 1 from S where X < 1000) "
            "insert into MOVIMENTO select X, 1, 1 from S;"));
        configure(other, QStringLiteral("Outro_Usuario"), file);
        other.open();
    }

    static void openOn(Query &q, Database &db, const QString &sql)
    {
        q.setDatabaseName(db.databaseName());
        q.setSql({sql});
        q.open();
    }

    // The other user records a movement and commits it.
    void otherUserSaves(int id)
    {
        other.startTransaction();
        exec(other, QStringLiteral("insert into MOVIMENTO (ID, CONTA, VALOR) values (%1, 1, 100)").arg(id));
        other.commit();
    }

    QTemporaryDir dir;
    Database screen; // the screen's connection
    Database other;  // another user's, on the same file
};

// The screen keeps its one-row queries open (the account, the user's rights)
// and reloads the balance with F9.
TEST_F(SnapshotTest, AnotherUsersCommitShowsWhenTheScreenReloads)
{
    Query conta, vazia, saldo;
    openOn(conta, screen, QStringLiteral("select NOME from CONTA where ID = 1"));
    openOn(vazia, screen, QStringLiteral("select NOME from CONTA where ID = 2"));
    openOn(saldo, screen, QStringLiteral("select count(*) N, sum(VALOR) TOTAL from MOVIMENTO"));
    EXPECT_EQ(current(saldo), QStringLiteral("1000|1000"));

    otherUserSaves(5001);
    saldo.close();
    saldo.open();
    EXPECT_EQ(current(saldo), QStringLiteral("1001|1100"));
    EXPECT_EQ(current(conta), QStringLiteral("Caixa"));

    // A lookup opened afterwards sees it too.
    otherUserSaves(5002);
    EXPECT_EQ(rows(screen, QStringLiteral("select count(*) from MOVIMENTO where VALOR = 100")), QStringList{"2"});
}

TEST_F(SnapshotTest, ASaveAfterAnotherUsersCommitGoesThrough)
{
    Query conta;
    openOn(conta, screen, QStringLiteral("select NOME from CONTA where ID = 1"));

    otherUserSaves(5001);
    screen.startTransaction();
    exec(screen, QStringLiteral("insert into MOVIMENTO (ID, CONTA, VALOR) values (6001, 1, 5)"));
    screen.commit();

    // Without an explicit transaction too (a single statement commits itself).
    conta.reopen();
    otherUserSaves(5002);
    exec(screen, QStringLiteral("insert into MOVIMENTO (ID, CONTA, VALOR) values (6002, 1, 5)"));

    EXPECT_EQ(rows(other, QStringLiteral("select ID from MOVIMENTO where ID > 5000 order by ID")),
              (QStringList{"5001", "5002", "6001", "6002"}));
}

// A grid shows the first rows of a long list and reads the rest as it
// scrolls; meanwhile the screen runs other statements.
TEST_F(SnapshotTest, AListLeftHalfReadHoldsNoOtherStatementBack)
{
    Query lista, saldo;
    openOn(lista, screen, QStringLiteral("select ID, VALOR from MOVIMENTO order by ID"));
    lista.readMore(63);
    ASSERT_EQ(lista.rowsRead(), 64);
    openOn(saldo, screen, QStringLiteral("select count(*) from MOVIMENTO"));

    otherUserSaves(5001);
    saldo.reopen();
    EXPECT_EQ(current(saldo), QStringLiteral("1001"));

    screen.startTransaction();
    exec(screen, QStringLiteral("insert into MOVIMENTO (ID, CONTA, VALOR) values (6001, 1, 5)"));
    screen.commit();

    // The list goes on as it was when it opened, from where the grid stopped.
    EXPECT_EQ(lista.rowsRead(), 64);
    EXPECT_EQ(lista.allRowsRead(), false);
    EXPECT_EQ(lista.readMore(2000), 936);
    EXPECT_EQ(lista.recordCount(), 1000);
    lista.last();
    EXPECT_EQ(current(lista), QStringLiteral("1000|1"));
}

// A failure while the rest of the list is read ahead belongs to the list:
// the statement that caused the reading runs, and the grid meets the
// failure where the rows stop.
TEST_F(SnapshotTest, AFailureReadingAheadReachesTheListNotTheOtherStatement)
{
    using namespace platform::db::sqlite;
    Query lista, saldo;
    openOn(lista, screen, QStringLiteral("select ID from MOVIMENTO order by ID"));
    lista.readMore(63);
    {
        const engine::FaultPlan plan(engine::Fault{.call = EngineCall::Step, .nth = 10, .code = SQLITE_IOERR_READ});
        openOn(saldo, screen, QStringLiteral("select count(*) from MOVIMENTO"));
        EXPECT_EQ(plan.fired(), 1u);
    }
    EXPECT_EQ(current(saldo), QStringLiteral("1000"));
    try {
        lista.readMore(2000);
        FAIL() << "the list read past the failure";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.category(), DatabaseError::Category::IO);
    }
    EXPECT_EQ(lista.rowsRead(), 73);
    EXPECT_EQ(lista.rowValue(72, 0), Variant(73));
    // Reading on: people are told to read again; the statement is for the copy.
    try {
        lista.readMore(10);
        FAIL() << "the list read on after the failure";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A leitura destes dados foi interrompida por um erro anterior: leia-os "
                                              "de novo."));
        EXPECT_EQ(e.statement(), QStringLiteral("select ID from MOVIMENTO order by ID"));
    }
}

// A list whose rows call a routine that runs a statement of its own: the
// routine's statement must leave the list that is stepping alone.
TEST_F(SnapshotTest, ARoutineRunningInsideAListDoesNotReadTheListFromUnderIt)
{
    RoutineRegistry::instance().add(
        {.name = QStringLiteral("ORBEK_FIN.NOME_CONTA"), .minArgs = 1, .maxArgs = 1,
         .body = [](RoutineContext &context, const std::vector<Variant> &args) {
             return context.queryValue(QStringLiteral("select NOME from CONTA where ID = :ID"), {{"ID", args[0]}});
         }});
    Query lista, saldo;
    openOn(lista, screen, QStringLiteral("select ID, ORBEK_FIN.NOME_CONTA(CONTA) NOME from MOVIMENTO order by ID"));
    lista.readMore(63);
    openOn(saldo, screen, QStringLiteral("select count(*) from MOVIMENTO"));
    ASSERT_EQ(lista.recordCount(), 1000);
    for (int row = 0; row < 1000; ++row) {
        ASSERT_EQ(lista.rowValue(row, 0), Variant(row + 1));
        ASSERT_EQ(lista.rowValue(row, 1), Variant(QStringLiteral("Caixa")));
    }
}

// Queries of one row or none that a screen leaves open must not keep the
// log from being copied into the database file, or it grows without end.
TEST_F(SnapshotTest, AnIdleScreenLetsTheLogBeCheckpointed)
{
    Query conta, vazia;
    openOn(conta, screen, QStringLiteral("select NOME from CONTA where ID = 1"));
    openOn(vazia, screen, QStringLiteral("select NOME from CONTA where ID = 2"));

    otherUserSaves(5001);
    otherUserSaves(5002);
    auto *connection = dynamic_cast<sqlite::SqliteConnection *>(other.connection());
    ASSERT_NE(connection, nullptr);
    int logFrames = -1;
    int copiedFrames = -1;
    ASSERT_EQ(sqlite3_wal_checkpoint_v2(connection->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                        &copiedFrames),
              SQLITE_OK);
    EXPECT_GT(logFrames, 0);
    EXPECT_EQ(copiedFrames, logFrames);
}

} // namespace
