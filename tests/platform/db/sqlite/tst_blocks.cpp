// Anonymous PL/SQL blocks run by the block runner on a real SQLite
// connection: what they change, what the routines they call receive, and
// what is left when something in them fails.

#include "sqlitetest.h"

#include <gmock/gmock.h>

namespace sqlitetest {
namespace {

using ::testing::HasSubstr;

const DateTime kMarch5 = DateTime::fromDate(2024, 3, 5);

// Sets up two accounts, with 100 and 50, and two routines for the blocks to call. The registry is
// shared by the whole program, while REGISTRA's body captures this fixture, so the registration is
// made anew for each test and the routine may only be called while its fixture lives.
class BlockTest : public SqliteTest {
protected:
    BlockTest()
    {
        // Native SQL uses the stored table names: what a block calls ORBEK_FIN.SALDO is
        // ORBEK_FIN__SALDO here. The audit ID is an INTEGER PRIMARY KEY, which SQLite fills in
        // when an insert leaves it out, so ordering by ID gives the order of the writes.
        db->executeNative(R"(
            CREATE TABLE ORBEK_FIN__SALDO (CONTA NUMBER(9) PRIMARY KEY, VALOR NUMBER(15,2) NOT NULL);
            INSERT INTO ORBEK_FIN__SALDO VALUES (1, 100), (2, 50);
            CREATE TABLE ORBEK_FIN__AUDITORIA (ID INTEGER PRIMARY KEY, CONTA NUMBER(9), VALOR NUMBER(15,2), DATA DATE);
        )");
        // Records its arguments and writes them down, as a server procedure would.
        RoutineRegistry::instance().add({
            .name = "ORBEK_FIN.PKG_TESTE.REGISTRA",
            .kind = Routine::Kind::Procedure,
            .minArgs = 3,
            .maxArgs = 3,
            .body = [this](RoutineContext &ctx, const std::vector<Variant> &args) {
                // Recorded before the insert, so a test sees the arguments even if the write
                // fails.
                received.push_back(args);
                ctx.execute("INSERT INTO ORBEK_FIN.AUDITORIA (CONTA, VALOR, DATA) VALUES (:CONTA, :VALOR, :DATA)",
                            {{"CONTA", args[0]}, {"VALOR", args[1]}, {"DATA", args[2]}});
                return Variant();
            },
        });
        // Writes, then refuses, as RAISE_APPLICATION_ERROR does.
        RoutineRegistry::instance().add({
            .name = "ORBEK_FIN.PKG_TESTE.RECUSA",
            .kind = Routine::Kind::Procedure,
            .minArgs = 1,
            .maxArgs = 1,
            .body = [](RoutineContext &ctx, const std::vector<Variant> &args) -> Variant {
                // The row is written before the throw so that tests can check that the routine's
                // own work is undone together with the block's.
                ctx.execute("INSERT INTO ORBEK_FIN.AUDITORIA (CONTA) VALUES (:CONTA)", {{"CONTA", args[0]}});
                throw RoutineError(-20001, "Saldo insuficiente na conta " + args[0].toString());
            },
        });
    }

    // Names are looked up exactly as given, without the upper-casing bindAll does, so a block's :a
    // has to be passed as "A".
    qint64 run(const QString &block, const std::vector<std::pair<const char *, Variant>> &values)
    {
        const auto statement = db->prepare(block);
        for (const auto &[name, value] : values)
            statement->bind(int(statement->paramNames().indexOf(QLatin1String(name))), value, FieldType::Unknown);
        return statement->execute();
    }

    Rows balances() { return stored(*db, "SELECT CONTA, VALOR FROM ORBEK_FIN__SALDO ORDER BY CONTA"); }
    Rows audit() { return stored(*db, "SELECT CONTA, VALOR FROM ORBEK_FIN__AUDITORIA ORDER BY ID"); }

    std::vector<std::vector<Variant>> received;
};

// One value per name serves every use of it: :a appears in the condition, the UPDATE and the call.
// The first COMMIT closes the update's transaction before the routine runs, so the routine's
// insert falls under the second COMMIT. The comment, its accented letter and the lower-case
// keywords are part of what the runner must cope with.
const QString kTransfer = R"(BEGIN
  -- credita só quando as contas diferem
  if :a <> :b then
    UPDATE ORBEK_FIN.SALDO SET VALOR = VALOR + :v WHERE CONTA = :a;
  end if;
  COMMIT;
  ORBEK_FIN.PKG_TESTE.REGISTRA(:a, :v * 2, :d);
  COMMIT;
END;)";

TEST_F(BlockTest, RunsStatementsConditionsAndCalls)
{
    // With 1 <> 2 true, account 1 goes from 100 to 110.5. The routine then gets :v * 2, that is
    // 21.0.
    run(kTransfer, {{"A", 1}, {"B", 2}, {"V", 10.5}, {"D", kMarch5}});

    EXPECT_EQ(balances(), (Rows{{1, 110.5}, {2, 50}}));
    // Dates reach routines as day counts; the expressions are evaluated.
    EXPECT_EQ(received, (std::vector<std::vector<Variant>>{{1, 21.0, kMarch5.days()}}));
    EXPECT_EQ(audit(), (Rows{{1, 21.0}}));
    EXPECT_EQ(db->inTransaction(), false);
}

// Comparing 1 with NULL gives neither true nor false, so the IF body is skipped and the balances
// stay. The block itself goes on, which the one recorded call shows.
TEST_F(BlockTest, AConditionOnNullDoesNotHold)
{
    run(kTransfer, {{"A", 1}, {"B", Null()}, {"V", 10.5}, {"D", kMarch5}});

    EXPECT_EQ(balances(), (Rows{{1, 100}, {2, 50}}));
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(BlockTest, ElsifAndElseBranches)
{
    const QString block = R"(BEGIN
      IF :n = 1 THEN UPDATE ORBEK_FIN.SALDO SET VALOR = 1 WHERE CONTA = 1;
      ELSIF :n = 2 THEN UPDATE ORBEK_FIN.SALDO SET VALOR = 2 WHERE CONTA = 1;
      ELSE UPDATE ORBEK_FIN.SALDO SET VALOR = 3 WHERE CONTA = 1;
      END IF;
    END;)";
    // 7 matches neither condition and falls to ELSE. The three results differ from each other and
    // from the initial 100, so a run that changes nothing cannot pass on the value left by the
    // previous one.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {7, 3}};
    for (const auto &[n, expected] : cases) {
        SCOPED_TRACE(n);
        run(block, {{"N", n}});
        EXPECT_EQ(storedValue(*db, "SELECT VALOR FROM ORBEK_FIN__SALDO WHERE CONTA = 1"), Variant(expected));
    }
}

TEST_F(BlockTest, ARoutineErrorReachesTheCallerAndUndoesTheBlock)
{
    const DatabaseError e = errorOf([&] {
        run("BEGIN\n UPDATE ORBEK_FIN.SALDO SET VALOR = 0 WHERE CONTA = :c; ORBEK_FIN.PKG_TESTE.RECUSA(:c); END;", {{"C", 2}});
    });
    EXPECT_EQ(e.category(), Category::Routine);
    EXPECT_EQ(e.message(), "Saldo insuficiente na conta 2");
    // The message is the routine's bare text, fit for the user, while the database text carries
    // the ORA number built from -20001.
    EXPECT_EQ(e.databaseText(), "ORA-20001: Saldo insuficiente na conta 2");
    EXPECT_EQ(e.nativeCode(), -20001);
    // The block breaks the line right after BEGIN, and the error carries just that first line as
    // its statement.
    EXPECT_EQ(e.statement(), "BEGIN");

    // Both the block's UPDATE and the row RECUSA wrote before throwing are gone.
    EXPECT_EQ(balances(), (Rows{{1, 100}, {2, 50}}));
    EXPECT_EQ(audit(), Rows{});
    EXPECT_EQ(db->inTransaction(), false);
}

TEST_F(BlockTest, AFailingBlockInTheCallersTransactionUndoesOnlyItsOwnWork)
{
    db->startTransaction();
    execute(*db, "UPDATE ORBEK_FIN.SALDO SET VALOR = 1 WHERE CONTA = 1");
    errorOf([&] { run("BEGIN UPDATE ORBEK_FIN.SALDO SET VALOR = 0 WHERE CONTA = 2; ORBEK_FIN.PKG_TESTE.RECUSA(2); END;", {}); });

    EXPECT_EQ(db->inTransaction(), true);
    // Account 1 keeps the caller's uncommitted 1, while account 2 is back at 50 although the block
    // had set it to 0.
    EXPECT_EQ(balances(), (Rows{{1, 1}, {2, 50}}));
    EXPECT_EQ(audit(), Rows{});
    db->rollback();
    // Going back to 100 proves that the failing block had not committed the caller's update.
    EXPECT_EQ(balances(), (Rows{{1, 100}, {2, 50}}));
}

TEST_F(BlockTest, WhatTheBlockCommittedStaysCommitted)
{
    db->startTransaction();
    errorOf([&] {
        run(R"(BEGIN
          UPDATE ORBEK_FIN.SALDO SET VALOR = 1 WHERE CONTA = 1;
          COMMIT;
          UPDATE ORBEK_FIN.SALDO SET VALOR = 2 WHERE CONTA = 2;
          ORBEK_FIN.PKG_TESTE.RECUSA(2);
        END;)",
            {});
    });
    // The COMMIT ended the caller's transaction too, as in Oracle.
    EXPECT_EQ(db->inTransaction(), false);
    // The failure undoes work only as far back as the COMMIT: account 1 keeps 1, and account 2
    // returns from 2 to 50.
    EXPECT_EQ(balances(), (Rows{{1, 1}, {2, 50}}));
    EXPECT_EQ(audit(), Rows{});
}

TEST_F(BlockTest, AnUnknownRoutineIsNamed)
{
    const DatabaseError e = errorOf([&] { run("BEGIN ORBEK.PKG_NENHUM.FAZ(1); END;", {}); });
    EXPECT_THAT(e.message().toStdString(), HasSubstr("ORBEK.PKG_NENHUM.FAZ"));
}

TEST_F(BlockTest, WrongNumberOfArgumentsIsNamed)
{
    const DatabaseError e = errorOf([&] { run("BEGIN ORBEK_FIN.PKG_TESTE.RECUSA(1, 2); END;", {}); });
    // RECUSA takes exactly one argument. Had its body run, the error would be of category Routine,
    // so Syntax shows that the count is checked before the call.
    EXPECT_EQ(e.category(), Category::Syntax);
    EXPECT_THAT(e.message().toStdString(), HasSubstr("ORBEK_FIN.PKG_TESTE.RECUSA"));
    EXPECT_EQ(audit(), Rows{});
}

} // namespace
} // namespace sqlitetest
