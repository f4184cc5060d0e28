// Engine failures, real and planned through the engine hub: each becomes a
// DatabaseError of the right category, and none leaves a transaction open
// or a unit of work half-written.

#include "platform/db/sqlite/engine.h"
#include "sqlitetest.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTranslator>
#include <gmock/gmock.h>

#include <memory>

namespace sqlitetest {
namespace {

using ::testing::HasSubstr;
using engine::Fault;
using engine::FaultPlan;

// One bank with one agency that refers to it gives the constraint tests something to violate.
// LANCAMENTO starts empty and takes the rows of the planned failures, so whatever it holds after a
// failure was left by the code under test.
class EngineErrorTest : public SqliteTest {
protected:
    EngineErrorTest()
    {
        db->executeNative(R"(
            CREATE TABLE ORBEK_FIN__BANCO (
                CODIGO NUMBER(3) PRIMARY KEY,
                NOME VARCHAR2(40) NOT NULL CHECK (LENGTH(NOME) > 1));
            CREATE TABLE ORBEK_FIN__AGENCIA (BANCO NUMBER(3) REFERENCES ORBEK_FIN__BANCO (CODIGO), NUMERO NUMBER(5));
            INSERT INTO ORBEK_FIN__BANCO VALUES (1, 'Banco do Brasil');
            INSERT INTO ORBEK_FIN__AGENCIA VALUES (1, 1234);
            CREATE TABLE ORBEK_FIN__LANCAMENTO (ID NUMBER(9) PRIMARY KEY, VALOR NUMBER(15,2));
        )");
    }

    Rows entries() { return stored(*db, "SELECT ID FROM ORBEK_FIN__LANCAMENTO ORDER BY ID"); }

    // :VALOR appears three times in the block but is a single parameter, so binding index 0 is
    // enough.
    qint64 runBlock()
    {
        const auto statement = db->prepare(kBlock);
        statement->bind(0, 10.0, FieldType::Float);
        return statement->execute();
    }

    // Three inserts, so that a failure can come before, between or after rows already written.
    // Only a complete run leaves IDs 1, 2 and 3.
    static inline const QString kBlock = R"(BEGIN
      INSERT INTO ORBEK_FIN.LANCAMENTO (ID, VALOR) VALUES (1, :VALOR);
      INSERT INTO ORBEK_FIN.LANCAMENTO (ID, VALOR) VALUES (2, :VALOR * 2);
      INSERT INTO ORBEK_FIN.LANCAMENTO (ID, VALOR) VALUES (3, :VALOR * 3);
    END;)";
};

TEST_F(EngineErrorTest, ConstraintViolationsHaveTheirCategories)
{
    struct Case {
        const char *sql;
        Category category;
        int code;
        const char *message;
    };
    // Each statement breaks one constraint alone. 'X' has length 1 and fails LENGTH(NOME) > 1,
    // bank 9 does not exist, and bank 1 cannot be deleted while agency 1234 refers to it. The
    // codes are SQLite's extended ones, which tell the kinds of constraint apart.
    const Case cases[] = {
        {"INSERT INTO ORBEK_FIN.BANCO (CODIGO, NOME) VALUES (1, 'Outro')", Category::UniqueKey,
         SQLITE_CONSTRAINT_PRIMARYKEY, "ORBEK_FIN.BANCO.CODIGO"},
        {"INSERT INTO ORBEK_FIN.BANCO (CODIGO, NOME) VALUES (2, NULL)", Category::NotNull, SQLITE_CONSTRAINT_NOTNULL,
         "O campo ORBEK_FIN.BANCO.NOME é obrigatório."},
        {"INSERT INTO ORBEK_FIN.BANCO (CODIGO, NOME) VALUES (2, 'X')", Category::Check, SQLITE_CONSTRAINT_CHECK, "regras"},
        {"INSERT INTO ORBEK_FIN.AGENCIA (BANCO, NUMERO) VALUES (9, 1)", Category::ForeignKey, SQLITE_CONSTRAINT_FOREIGNKEY,
         "referência"},
        {"DELETE ORBEK_FIN.BANCO WHERE CODIGO = 1", Category::ForeignKey, SQLITE_CONSTRAINT_FOREIGNKEY, "referência"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const DatabaseError e = errorOf([&] { execute(*db, c.sql); });
        EXPECT_EQ(e.category(), c.category);
        EXPECT_EQ(e.nativeCode(), c.code);
        // The error names the Oracle text the caller wrote, not its SQLite translation.
        EXPECT_EQ(e.statement(), QLatin1String(c.sql));
        EXPECT_THAT(e.databaseText().toStdString(), HasSubstr("constraint failed"));
        EXPECT_THAT(e.message().toStdString(), HasSubstr(c.message));
    }
    EXPECT_EQ(stored(*db, "SELECT CODIGO, NOME FROM ORBEK_FIN__BANCO"), (Rows{{1, "Banco do Brasil"}}));
}

// An English user reads the driver's messages in English: they are looked
// up under the contexts the catalogs were written with.
TEST_F(EngineErrorTest, MessagesComeFromTheInstalledCatalog)
{
    // QCoreApplication keeps references to argc and argv, so these are declared before it and
    // outlive it. It is created only if the test program has none yet.
    int argc = 1;
    char name[] = "tst_sqlite_engine_errors";
    char *argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/orbek_en.qm")));
    ASSERT_TRUE(QCoreApplication::installTranslator(&english));
    // Declared after the translator, so it runs first and the translator is uninstalled before it
    // is destroyed. It also runs when a later assertion leaves the test early, so that other tests
    // get the Portuguese messages they expect.
    const auto removed = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });

    const DatabaseError unique =
        errorOf([&] { execute(*db, "INSERT INTO ORBEK_FIN.BANCO (CODIGO, NOME) VALUES (1, 'Outro')"); });
    EXPECT_EQ(unique.message(), QStringLiteral("A record with the same key already exists (ORBEK_FIN.BANCO.CODIGO)."));

    db->startTransaction();
    // The refused second start leaves the first transaction open, hence the rollback at the end.
    const DatabaseError twice = errorOf([&] { db->startTransaction(); });
    EXPECT_EQ(twice.message(), QStringLiteral("A transaction is already in progress."));
    db->rollback();
}

TEST_F(EngineErrorTest, StatementsTheEngineCannotReadAreSyntaxErrors)
{
    for (const char *sql : {"SELECT NADA FROM ORBEK_FIN.BANCO", "SELECT X FROM ORBEK_FIN.NAO_EXISTE"}) {
        SCOPED_TRACE(sql);
        // Only prepare is called: a missing column or table has to be reported there, before
        // anything is opened or executed.
        const DatabaseError e = errorOf([&] { db->prepare(sql); });
        EXPECT_EQ(e.category(), Category::Syntax);
        EXPECT_EQ(e.statement(), QLatin1String(sql));
        EXPECT_THAT(e.message().toStdString(), HasSubstr(e.databaseText().toStdString()));
    }
}

TEST_F(EngineErrorTest, PlannedFailuresInABlockLeaveNothingBehind)
{
    // Warm: the block's statements are translated and prepared, so the
    // calls counted below are the block's own.
    runBlock();
    db->executeNative("DELETE FROM ORBEK_FIN__LANCAMENTO");

    struct Case {
        EngineCall call;
        quint64 nth;
        int code;
        Category category;
    };
    // nth counts calls of the given kind from the start of the plan. With Step 2 the first insert
    // has already succeeded, so there is a row to undo. A COMMIT that fails with SQLITE_BUSY
    // leaves the transaction open in SQLite, so those cases also check that the driver ends it.
    const Case cases[] = {
        {EngineCall::Step, 2, SQLITE_BUSY, Category::Busy},
        {EngineCall::Step, 2, SQLITE_IOERR_WRITE, Category::IO},
        {EngineCall::Step, 3, SQLITE_NOMEM, Category::OutOfMemory},
        {EngineCall::Step, 2, SQLITE_CONSTRAINT_UNIQUE, Category::UniqueKey},
        {EngineCall::Step, 1, SQLITE_FULL, Category::DiskFull},
        {EngineCall::Bind, 2, SQLITE_TOOBIG, Category::ValueTooLarge},
        {EngineCall::Begin, 1, SQLITE_BUSY, Category::Busy},
        {EngineCall::Commit, 1, SQLITE_BUSY, Category::Busy},
        {EngineCall::Commit, 1, SQLITE_IOERR_FSYNC, Category::IO},
        {EngineCall::Commit, 1, SQLITE_CONSTRAINT_FOREIGNKEY, Category::ForeignKey},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "call " << int(c.call) << " #" << c.nth << " code " << c.code);
        {
            // The plan lives only within these braces, so the repeated run further down meets no
            // planned failure.
            const FaultPlan plan(Fault{.call = c.call, .nth = c.nth, .code = c.code});
            const DatabaseError e = errorOf([&] { runBlock(); });
            // Without this check, a case whose nth call is never reached would have tested
            // nothing.
            EXPECT_EQ(plan.fired(), 1u);
            EXPECT_EQ(e.category(), c.category);
            EXPECT_EQ(e.nativeCode(), c.code);
            // A planned failure has no message of the engine's own, so the text is SQLite's
            // standard one for the code.
            EXPECT_EQ(e.databaseText(), QString::fromUtf8(sqlite3_errstr(c.code)));
        }
        EXPECT_EQ(db->inTransaction(), false);
        EXPECT_EQ(entries(), Rows{});
        // The connection is as good as before.
        runBlock();
        // A full run on the same connection shows that the failure left no statement or
        // transaction stuck.
        EXPECT_EQ(entries(), (Rows{{1}, {2}, {3}}));
        db->executeNative("DELETE FROM ORBEK_FIN__LANCAMENTO");
    }
}

// Whichever engine call fails, the block is all or nothing.
TEST_F(EngineErrorTest, AFailureAtAnyCallOfABlockIsAllOrNothing)
{
    // The first run pays for translating and preparing the statements. Only the second is counted,
    // so the number matches the runs in the loop, which find the same things prepared.
    runBlock();
    db->executeNative("DELETE FROM ORBEK_FIN__LANCAMENTO");
    const quint64 before = engine::totalCalls();
    runBlock();
    const quint64 calls = engine::totalCalls() - before;
    db->executeNative("DELETE FROM ORBEK_FIN__LANCAMENTO");

    for (const int code : {SQLITE_IOERR, SQLITE_CONSTRAINT_UNIQUE}) {
        // The failure moves through the block one call at a time, from the first to the last, so
        // each point where the block touches the engine is tried once for each code.
        for (quint64 k = 1; k <= calls; ++k) {
            SCOPED_TRACE(testing::Message() << "code " << code << ", call " << k << " of " << calls);
            bool failed = false;
            {
                // With no kind given, the plan counts calls of every kind, just as totalCalls
                // does.
                const FaultPlan plan(Fault{.call = std::nullopt, .nth = k, .code = code});
                try {
                    runBlock();
                } catch (const DatabaseError &) {
                    // An error is recorded, not demanded: the block may get past a failing call.
                    // What matters is that the outcome agrees with the report, so no error means
                    // three rows and an error means none.
                    failed = true;
                }
                EXPECT_EQ(plan.fired(), 1u);
            }
            EXPECT_EQ(db->inTransaction(), false);
            EXPECT_EQ(entries(), failed ? Rows{} : (Rows{{1}, {2}, {3}}));
            db->executeNative("DELETE FROM ORBEK_FIN__LANCAMENTO");
        }
    }
}

// Inside the caller's transaction the block undoes only its own work, unless
// the failure is one after which the engine ends the transaction.
TEST_F(EngineErrorTest, AFailureAtAnyCallOfABlockInATransactionKeepsTheCallersWork)
{
    // Row 0 stands for the caller's work. It is inserted before the plan starts, so the planned
    // failure cannot hit it.
    const auto begin = [&] {
        db->startTransaction();
        execute(*db, "INSERT INTO ORBEK_FIN.LANCAMENTO (ID, VALOR) VALUES (0, 0)");
    };
    // The warm-up and the count are repeated inside a transaction, because a block need not make
    // the same engine calls there as it does on its own. Each rollback empties the table again, so
    // the fixed IDs do not collide.
    begin();
    runBlock();
    db->rollback();
    begin();
    const quint64 before = engine::totalCalls();
    runBlock();
    const quint64 calls = engine::totalCalls() - before;
    db->rollback();

    struct Code {
        int code;
        bool endsTransaction;
    };
    // An I/O error stands for the failures that cost the whole transaction, a constraint error for
    // those that cost only the block's work.
    for (const Code c : {Code{SQLITE_IOERR, true}, Code{SQLITE_CONSTRAINT_UNIQUE, false}}) {
        for (quint64 k = 1; k <= calls; ++k) {
            SCOPED_TRACE(testing::Message() << "code " << c.code << ", call " << k << " of " << calls);
            begin();
            bool failed = false;
            {
                const FaultPlan plan(Fault{.call = std::nullopt, .nth = k, .code = c.code});
                try {
                    runBlock();
                } catch (const DatabaseError &) {
                    failed = true;
                }
                EXPECT_EQ(plan.fired(), 1u);
            }
            if (!failed) {
                EXPECT_EQ(entries(), (Rows{{0}, {1}, {2}, {3}}));
            } else if (c.endsTransaction) {
                // The caller's row 0 is gone as well. The driver must report that no transaction
                // is open, or the caller would go on as if its earlier work could still be
                // committed.
                EXPECT_EQ(db->inTransaction(), false);
                EXPECT_EQ(entries(), Rows{});
            } else {
                EXPECT_EQ(db->inTransaction(), true);
                // Row 0 is still there and still uncommitted, so the caller may choose to commit
                // or roll back.
                EXPECT_EQ(entries(), (Rows{{0}}));
            }
            // This also runs after failures that already ended the transaction, so rollback has to
            // accept being called with none open.
            db->rollback();
        }
    }
}

TEST_F(EngineErrorTest, InTheCallersTransactionAStatementFailureUndoesThatStatement)
{
    struct Case {
        int code;
        Category category;
        bool transactionSurvives;
    };
    // Only the constraint failure leaves the transaction usable. The other three end it, and row
    // 1, inserted without error, goes with it.
    const Case cases[] = {
        {SQLITE_CONSTRAINT_UNIQUE, Category::UniqueKey, true},
        {SQLITE_IOERR_READ, Category::IO, false},
        {SQLITE_NOMEM, Category::OutOfMemory, false},
        {SQLITE_BUSY, Category::Busy, false},
    };
    const QString insert = "INSERT INTO ORBEK_FIN.LANCAMENTO (ID, VALOR) VALUES (:ID, 1)";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        db->startTransaction();
        execute(*db, insert, {{"ID", 1}});
        {
            // The plan starts after the first insert, so Step 1 is the step that would store row
            // 2.
            const FaultPlan plan(Fault{.call = EngineCall::Step, .nth = 1, .code = c.code});
            EXPECT_EQ(errorOf([&] { execute(*db, insert, {{"ID", 2}}); }).category(), c.category);
        }
        EXPECT_EQ(db->inTransaction(), c.transactionSurvives);
        // Row 2 must be missing in every case; row 1 remains only where the transaction survives.
        EXPECT_EQ(entries(), c.transactionSurvives ? Rows{{1}} : Rows{});
        db->rollback();
        EXPECT_EQ(entries(), Rows{});
    }
}

// A caller whose commit failed gets no second try: the transaction is over and its row is gone, so
// the work has to be done again from the start.
TEST_F(EngineErrorTest, AFailedCommitLeavesNothingBehind)
{
    db->startTransaction();
    execute(*db, "INSERT INTO ORBEK_FIN.LANCAMENTO (ID, VALOR) VALUES (1, 1)");
    {
        const FaultPlan plan(Fault{.call = EngineCall::Commit, .nth = 1, .code = SQLITE_BUSY});
        EXPECT_EQ(errorOf([&] { db->commit(); }).category(), Category::Busy);
    }
    EXPECT_EQ(db->inTransaction(), false);
    EXPECT_EQ(entries(), Rows{});
}

TEST_F(EngineErrorTest, PreparingAndOpeningFailuresHaveTheirCategories)
{
    {
        // The connection is new and has not seen this statement before, so preparing it has to
        // reach the engine, where the failure waits.
        const FaultPlan plan(Fault{.call = EngineCall::Prepare, .nth = 1, .code = SQLITE_NOMEM});
        EXPECT_EQ(errorOf([&] { db->prepare("SELECT CODIGO FROM ORBEK_FIN.BANCO WHERE CODIGO = 42"); }).category(),
                  Category::OutOfMemory);
    }
    {
        const FaultPlan plan(Fault{.call = EngineCall::Open, .nth = 1, .code = SQLITE_CANTOPEN});
        // openDatabase makes a second, separate connection, so the fixture's own is not affected
        // by this failure or the next.
        EXPECT_EQ(errorOf([] { openDatabase(); }).category(), Category::Connection);
    }
    {
        // A failure while setting the connection up closes it again.
        const FaultPlan plan(Fault{.call = EngineCall::Exec, .nth = 1, .code = SQLITE_IOERR});
        EXPECT_EQ(errorOf([] { openDatabase(); }).category(), Category::IO);
    }
    // The statement whose prepare failed above now works, so the failure was not remembered with
    // its text. No bank has code 42, hence no rows.
    EXPECT_EQ(query(*db, "SELECT CODIGO FROM ORBEK_FIN.BANCO WHERE CODIGO = 42"), Rows{});
}

// Each failure of the file says which it is and what to do; the engine's
// own text stays with the error for the technical copy.
TEST_F(EngineErrorTest, FileFailuresSayWhichAndWhatToDo)
{
    struct Case {
        int code;
        Category category;
        const char *message;
    };
    // The read-only folder code is an extended form of SQLITE_READONLY and must land in the same
    // category with the same advice.
    const Case cases[] = {
        {SQLITE_FULL, Category::DiskFull,
         "O disco do banco de dados está cheio: nada foi gravado. Libere espaço no disco e tente novamente."},
        {SQLITE_READONLY, Category::ReadOnly,
         "O banco de dados está somente para leitura: nada foi gravado. Peça ao administrador do sistema permissão "
         "de gravação no arquivo e na sua pasta."},
        {SQLITE_READONLY_DIRECTORY, Category::ReadOnly, "somente para leitura"},
        {SQLITE_PERM, Category::Permission,
         "Você não tem permissão para esta operação no banco de dados. Peça acesso ao administrador do sistema."},
        {SQLITE_CORRUPT, Category::Corrupt,
         "O arquivo do banco de dados está danificado. Não continue trabalhando nele: avise o administrador do "
         "sistema para restaurar a cópia de segurança."},
        {SQLITE_IOERR_WRITE, Category::IO,
         "Erro de leitura ou gravação no banco de dados. Verifique o disco ou a rede e tente novamente."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const FaultPlan plan(Fault{.call = EngineCall::Step, .nth = 1, .code = c.code});
        const DatabaseError e =
            errorOf([&] { execute(*db, "INSERT INTO ORBEK_FIN.LANCAMENTO (ID, VALOR) VALUES (1, 1)"); });
        EXPECT_EQ(e.category(), c.category);
        // The message tells the user what to do in Portuguese; SQLite's own text is kept apart in
        // databaseText.
        EXPECT_THAT(e.message().toStdString(), HasSubstr(c.message));
        EXPECT_EQ(e.databaseText(), QString::fromUtf8(sqlite3_errstr(c.code)));
        EXPECT_EQ(entries(), Rows{});
    }
    // A real full database: no page may be added.
    const qint64 pages = storedValue(*db, "PRAGMA page_count").toInt64();
    // Capping the database at its present size makes the engine itself report that it is full.
    // SQLite does not enforce the declared length of 40, and 100000 characters exceed even its
    // largest page size of 65536 bytes, so the row cannot be stored without new pages.
    db->executeNative(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    const DatabaseError full = errorOf([&] {
        execute(*db, "INSERT INTO ORBEK_FIN.BANCO (CODIGO, NOME) VALUES (2, :N)", {{"N", QString(100000, u'x')}});
    });
    EXPECT_EQ(full.category(), Category::DiskFull);
    EXPECT_THAT(full.message().toStdString(), HasSubstr("O disco do banco de dados está cheio: nada foi gravado."));
}

// A real damaged file: the pages of a table overwritten.
TEST(EngineFile, ADamagedFileIsReportedAsDamaged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("danificado.db"));
    {
        // The inner scope closes the connection before the file is changed from outside.
        const auto db = openDatabase(path);
        // 2000 rows of 100 characters spread the table over many pages. The checkpoint then moves
        // everything from the write-ahead log into the main file, so the bytes overwritten below
        // are the ones a new connection reads.
        db->executeNative("CREATE TABLE ORBEK_FIN__LANCAMENTO (ID NUMBER(9) PRIMARY KEY, TEXTO VARCHAR2(200));"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                          "INSERT INTO ORBEK_FIN__LANCAMENTO SELECT i, printf('%0100d', i) FROM n;"
                          "PRAGMA wal_checkpoint(TRUNCATE);");
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 pageSize = 4096;
    // Pages are counted from 0 here, so the damage falls on 2, 5, 8 and so on. Page 0 holds the
    // file header and the root of the schema table. It stays intact, so that opening succeeds and
    // the error comes from the query.
    for (qint64 page = 2; page * pageSize < file.size(); page += 3) {
        file.seek(page * pageSize);
        // The first 64 bytes of a table page hold its header and the start of its cell pointers,
        // without which SQLite cannot read the rows.
        file.write(QByteArray(64, '\xA5'));
    }
    file.close();
    const auto db = openDatabase(path);
    // The sum needs TEXTO from every row, so the scan has to come across the damaged pages.
    const DatabaseError e = errorOf([&] { query(*db, "SELECT SUM(LENGTH(TEXTO)) FROM ORBEK_FIN.LANCAMENTO"); });
    EXPECT_EQ(e.category(), Category::Corrupt);
    EXPECT_THAT(e.message().toStdString(), HasSubstr("O arquivo do banco de dados está danificado."));
    EXPECT_THAT(e.databaseText().toStdString(), HasSubstr("malformed"));
}

// A folder the system will not let anyone write (immutable, which holds
// for root too): the log beside the database cannot be made.
TEST(EngineFile, AFolderTheSystemRefusesIsReportedAsNoPermission)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("banco.db"));
    // The file is created while the folder is still writable. The temporary connection closes at
    // the end of this statement, so the later open starts afresh.
    openDatabase(path)->executeNative("CREATE TABLE ORBEK_FIN__LANCAMENTO (ID NUMBER(9) PRIMARY KEY)");
    const auto chattr = [&](const char *flag) {
        return QProcess::execute(QStringLiteral("chattr"), {QLatin1String(flag), dir.path()}) == 0;
    };
    // chattr needs a file system that supports the flag and enough rights, usually root. Without
    // them the test skips, since the folder would still be writable.
    if (!chattr("+i"))
        GTEST_SKIP() << "chattr +i is not available here";
    // Declared after dir, so the flag is cleared before QTemporaryDir tries to delete the folder,
    // which would otherwise fail.
    const auto restore = qScopeGuard([&] { chattr("-i"); });
    const DatabaseError e = errorOf([&] { openDatabase(path); });
    // The codes are printed on failure because which one the system gives can depend on where the
    // open stops.
    EXPECT_EQ(e.category(), Category::Permission) << e.databaseText().toStdString() << " / " << e.nativeCode();
    EXPECT_THAT(e.message().toStdString(), HasSubstr("Você não tem permissão para esta operação no banco de dados."));
}

// The counters only ever grow and are shared by the connections of the program, so the test
// compares differences, not totals. The first query takes the one-time work out of the measured
// runs.
TEST(EngineHub, CountsCallsByKind)
{
    const auto db = openDatabase();
    query(*db, "SELECT DUMMY FROM DUAL");
    const quint64 steps = engine::calls(EngineCall::Step);
    const quint64 total = engine::totalCalls();
    query(*db, "SELECT DUMMY FROM DUAL");
    query(*db, "SELECT DUMMY FROM DUAL");
    // Each run: one step for the row, one for the end.
    EXPECT_EQ(engine::calls(EngineCall::Step) - steps, 4u);
    // Two runs take 2 × 2 = 4 steps. The total must be higher, because the hub also counts the
    // other kinds of call a query needs.
    EXPECT_GT(engine::totalCalls() - total, 4u);
}

} // namespace
} // namespace sqlitetest
