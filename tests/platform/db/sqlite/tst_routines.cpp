// Server routines called from SQL, sequences and SET ROLE on a real SQLite
// connection.

#include "sqlitetest.h"

#include <gmock/gmock.h>

namespace sqlitetest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using Args = std::vector<Variant>;

// Registers C++ lambdas as server routines and calls them from Oracle text, so that control passes
// from the statement to the routine and, through its RoutineContext, back into the same database.
// The tests follow values, errors, sequences and SET ROLE along that path. The registry is one
// object for the whole process: routines added here stay after a test, and the destructor clears
// just the sequence provider and the role handler. Tables are created and checked with native SQL
// under their SCHEMA__TABLE names, around the translator.
class RoutineTest : public SqliteTest {
protected:
    // Runs once for each test, so within one process add() receives the same names again and has
    // to accept them.
    RoutineTest()
    {
        db->executeNative(R"(
            CREATE TABLE ORBEK_FIN__SALDO (CONTA NUMBER(9) PRIMARY KEY, VALOR NUMBER(15,2) NOT NULL);
            INSERT INTO ORBEK_FIN__SALDO VALUES (1, 100), (2, 50), (3, 10);
            CREATE TABLE ORBEK_FIN__AUDITORIA (CONTA NUMBER(9), VALOR NUMBER(15,2));
        )");
        RoutineRegistry &registry = RoutineRegistry::instance();
        const auto number = sql::ColumnType::Number;
        registry.add({.name = "ORBEK_FIN.DOBRO", .resultType = number, .minArgs = 1, .maxArgs = 1,
                      .body = [](RoutineContext &, const Args &args) { return Variant(args[0].toDouble() * 2); }});
        // Declares no argument counts, and is called below without parentheses, as Oracle allows
        // for a function that takes nothing.
        registry.add({.name = "ORBEK.PKG_ORBEK.GET_EMPRESA", .resultType = number,
                      .body = [](RoutineContext &ctx, const Args &) { return ctx.sessionValues().value("EMPRESA"); }});
        // Reads the table the calling statement is stepping through.
        registry.add({.name = "ORBEK_FIN.PKG_SALDO.ANTERIORES", .resultType = number, .minArgs = 1, .maxArgs = 1,
                      .body = [](RoutineContext &ctx, const Args &args) {
                          // For account 3 this counts accounts 1 and 2 and answers 2. The outer
                          // SELECT is still open on the same table, so the inner statement must
                          // not disturb its position.
                          return ctx.queryValue("SELECT COUNT(*) N FROM ORBEK_FIN.SALDO WHERE CONTA < :CONTA",
                                                {{"CONTA", args[0]}});
                      }});
        // Writes down each value it passes, and refuses the account 2.
        registry.add({.name = "ORBEK_FIN.AUDITA", .resultType = number, .minArgs = 2, .maxArgs = 2,
                      .body = [](RoutineContext &ctx, const Args &args) {
                          // The row is written before the refusal, so when account 2 is turned
                          // down there is already an audit row for it that has to be undone.
                          ctx.execute("INSERT INTO ORBEK_FIN.AUDITORIA (CONTA, VALOR) VALUES (:C, :V)",
                                      {{"C", args[0]}, {"V", args[1]}});
                          if (args[0] == Variant(2))
                              throw RoutineError(-20005, "Conta 2 bloqueada");
                          return args[1];
                      }});
    }

    // Tests install handlers that capture their local variables by reference. Those variables are
    // gone once the test body ends, so a handler left in the registry would write to dead memory
    // in a later test.
    ~RoutineTest() override
    {
        RoutineRegistry::instance().setSequenceProvider({});
        RoutineRegistry::instance().setRoleHandler({});
    }

    Rows balances() { return stored(*db, "SELECT CONTA, VALOR FROM ORBEK_FIN__SALDO ORDER BY CONTA"); }
};

TEST_F(RoutineTest, RoutinesAnswerInsideStatements)
{
    db->sessionValues().insert("EMPRESA", 7);
    EXPECT_EQ(query(*db, "SELECT CONTA, ORBEK_FIN.DOBRO(VALOR) D FROM ORBEK_FIN.SALDO ORDER BY CONTA"),
              (Rows{{1, 200.0}, {2, 100.0}, {3, 20.0}}));
    EXPECT_EQ(query(*db, "select ORBEK.PKG_ORBEK.Get_Empresa EMPRESA from dual"), (Rows{{7}}));
    // The doubled values are 200, 100 and 20, so a minimum of 50 keeps accounts 1 and 2.
    EXPECT_EQ(query(*db, "SELECT CONTA FROM ORBEK_FIN.SALDO WHERE ORBEK_FIN.DOBRO(VALOR) > :MINIMO ORDER BY CONTA",
                    {{"MINIMO", 50}}),
              (Rows{{1}, {2}}));
}

TEST_F(RoutineTest, ARoutineRunsStatementsWhileItsCallerSteps)
{
    EXPECT_EQ(query(*db, "SELECT CONTA, ORBEK_FIN.PKG_SALDO.ANTERIORES(CONTA) N FROM ORBEK_FIN.SALDO ORDER BY CONTA"),
              (Rows{{1, 0}, {2, 1}, {3, 2}}));
}

TEST_F(RoutineTest, ARoutineErrorLeavesTheStatementUndone)
{
    struct Case {
        const char *name;
        bool inTransaction;
    };
    for (const Case c : {Case{"autocommit", false}, Case{"caller's transaction", true}}) {
        SCOPED_TRACE(c.name);
        if (c.inTransaction)
            db->startTransaction();
        const DatabaseError e = errorOf([&] {
            // The line break is deliberate: the error is expected to carry the first line of the
            // statement, without the SET part.
            execute(*db, "UPDATE ORBEK_FIN.SALDO\n   SET VALOR = ORBEK_FIN.AUDITA(CONTA, VALOR + 1)");
        });
        EXPECT_EQ(e.category(), Category::Routine);
        EXPECT_EQ(e.message(), "Conta 2 bloqueada");
        EXPECT_EQ(e.databaseText(), "ORA-20005: Conta 2 bloqueada");
        EXPECT_EQ(e.nativeCode(), -20005);
        EXPECT_EQ(e.statement(), "UPDATE ORBEK_FIN.SALDO");

        // The failed statement must neither open nor close a transaction: the caller's stays open,
        // and autocommit stays as it was.
        EXPECT_EQ(db->inTransaction(), c.inTransaction);
        EXPECT_EQ(balances(), (Rows{{1, 100}, {2, 50}, {3, 10}}));
        EXPECT_EQ(stored(*db, "SELECT * FROM ORBEK_FIN__AUDITORIA"), Rows{});
        // Comes after the checks on purpose: the balances and the audit table must already be
        // restored by the failed statement itself. In the autocommit round there is no
        // transaction, so the call has to be harmless then.
        db->rollback();
    }
}

TEST_F(RoutineTest, OtherFailuresOfARoutineKeepTheirKind)
{
    RoutineRegistry &registry = RoutineRegistry::instance();
    registry.add({.name = "ORBEK.TESTE.DUPLICA", .body = [](RoutineContext &ctx, const Args &) {
                      ctx.execute("INSERT INTO ORBEK_FIN.SALDO (CONTA, VALOR) VALUES (1, 0)");
                      return Variant();
                  }});
    // The return type is written out because the body has no return statement; it would otherwise
    // be deduced as void and not fit a routine that yields a Variant.
    registry.add({.name = "ORBEK.TESTE.DESISTE", .body = [](RoutineContext &, const Args &) -> Variant { abortSilently(); }});

    // A database error inside the routine is the caller's, with its own statement.
    const DatabaseError e = errorOf([&] { query(*db, "SELECT ORBEK.TESTE.DUPLICA() X FROM DUAL"); });
    // Account 1 exists since the fixture's inserts, so the routine's own INSERT breaks the primary
    // key. Its category and text must reach the caller, not those of the outer SELECT.
    EXPECT_EQ(e.category(), Category::UniqueKey);
    EXPECT_EQ(e.statement(), "INSERT INTO ORBEK_FIN.SALDO (CONTA, VALOR) VALUES (1, 0)");

    // The silent abort passes through untouched.
    EXPECT_THROW(query(*db, "SELECT ORBEK.TESTE.DESISTE X FROM DUAL"), Abort);
    EXPECT_EQ(query(*db, "SELECT COUNT(*) N FROM ORBEK_FIN.SALDO"), (Rows{{3}}));
}

TEST_F(RoutineTest, WrongNumberOfArgumentsNamesTheRoutine)
{
    const DatabaseError e = errorOf([&] { query(*db, "SELECT ORBEK_FIN.DOBRO(1, 2) X FROM DUAL"); });
    EXPECT_EQ(e.category(), Category::Syntax);
    // The message must use the dotted Oracle name, which is the one the caller wrote.
    EXPECT_THAT(e.message().toStdString(), HasSubstr("ORBEK_FIN.DOBRO"));
}

TEST_F(RoutineTest, ARoutineAddedAfterConnectingIsCallable)
{
    // Uses the connection once before the new routine is added, so the next call shows that
    // functions are not fixed at the first statement.
    EXPECT_EQ(query(*db, "SELECT ORBEK_FIN.DOBRO(2) X FROM DUAL"), (Rows{{4.0}}));
    RoutineRegistry::instance().add({.name = "ORBEK_FIN.TRIPLO", .minArgs = 1, .maxArgs = 1,
                                     .body = [](RoutineContext &, const Args &args) { return Variant(args[0].toInt64() * 3); }});
    EXPECT_EQ(query(*db, "SELECT ORBEK_FIN.TRIPLO(2) X FROM DUAL"), (Rows{{6}}));
}

TEST_F(RoutineTest, SequencesCountPerName)
{
    // 41 counts as the last number given, so the first NEXTVAL is 42. CURRVAL repeats 43 without
    // advancing, and the table row shows that the count is kept in the database.
    db->defineSequence("ORBEK_FIN.SQ_MOVIMENTO_BANCARIO", 41);
    const QString next = "SELECT ORBEK_FIN.SQ_MOVIMENTO_BANCARIO.NEXTVAL SEQUENCIAL FROM DUAL";
    EXPECT_EQ(query(*db, next), (Rows{{42}}));
    EXPECT_EQ(query(*db, next), (Rows{{43}}));
    EXPECT_EQ(query(*db, "SELECT ORBEK_FIN.SQ_MOVIMENTO_BANCARIO.CURRVAL C FROM DUAL"), (Rows{{43}}));
    EXPECT_EQ(storedValue(*db, "SELECT LAST_VALUE FROM ORA_SEQUENCE WHERE NAME = 'ORBEK_FIN.SQ_MOVIMENTO_BANCARIO'"), Variant(43));

    const DatabaseError missing = errorOf([&] { query(*db, "SELECT ORBEK_FIN.SQ_NENHUMA.NEXTVAL S FROM DUAL"); });
    EXPECT_THAT(missing.message().toStdString(), HasSubstr("ORBEK_FIN.SQ_NENHUMA"));

    db->defineSequence("ORBEK_FIN.SQ_OUTRA");
    // The sequence exists but has given no number yet, so CURRVAL has nothing to repeat. That is a
    // different error from the unknown sequence above.
    const DatabaseError early = errorOf([&] { query(*db, "SELECT ORBEK_FIN.SQ_OUTRA.CURRVAL S FROM DUAL"); });
    EXPECT_EQ(early.databaseText().left(9), "ORA-08002");
}

TEST_F(RoutineTest, TheRegistrysSequenceProviderIsAsked)
{
    QStringList asked;
    // No sequence is defined here, so the number can come only from the provider. It receives the
    // name in upper case although the SQL has it in lower case, and the first call returns 1000 +
    // 1.
    RoutineRegistry::instance().setSequenceProvider([&](RoutineContext &ctx, const QString &sequence) {
        asked << sequence + "@" + ctx.user();
        return qint64(1000 + asked.size());
    });
    EXPECT_EQ(query(*db, "SELECT orbek_fin.sq_x.nextval S FROM DUAL"), (Rows{{1001}}));
    EXPECT_EQ(asked, QStringList{"ORBEK_FIN.SQ_X@TESTE"});
}

const char *const kPassword = "S3GR3D0XYZ";

TEST_F(RoutineTest, SetRoleGoesToTheRoleHandler)
{
    QString seen;
    RoutineRegistry::instance().setRoleHandler([&](RoutineContext &, const QString &role, const QString &password) {
        seen = role + "/" + password;
    });
    execute(*db, QStringLiteral("SET ROLE ORBEK_USER IDENTIFIED BY ") + kPassword);
    EXPECT_EQ(seen, QStringLiteral("ORBEK_USER/") + kPassword);
}

TEST_F(RoutineTest, SetRoleErrorsNeverShowThePassword)
{
    const QString sql = QStringLiteral("SET ROLE ORBEK_USER IDENTIFIED BY ") + kPassword;
    const auto expectHidden = [](const DatabaseError &e) {
        // All texts an error carries are searched, what() included, since a log may print any of
        // them.
        for (const QString &text : {e.message(), e.databaseText(), e.statement(), QString::fromUtf8(e.what())})
            EXPECT_THAT(text.toStdString(), Not(HasSubstr(kPassword)));
    };

    // No handler: the role does not exist.
    const DatabaseError noRole = errorOf([&] { execute(*db, sql); });
    expectHidden(noRole);
    // The mask has eight asterisks for a password of ten characters, so it does not give away the
    // length.
    EXPECT_EQ(noRole.statement(), "SET ROLE ORBEK_USER IDENTIFIED BY ********");
    EXPECT_THAT(noRole.message().toStdString(), HasSubstr("ORBEK_USER"));

    // A handler that refuses, quoting what it was given.
    RoutineRegistry::instance().setRoleHandler([](RoutineContext &, const QString &role, const QString &password) {
        throw RoutineError(-20010, "Senha " + password + " inválida para " + role);
    });
    const DatabaseError refused = errorOf([&] { execute(*db, sql); });
    expectHidden(refused);
    EXPECT_EQ(refused.category(), Category::Routine);
    EXPECT_EQ(refused.message(), "Senha ******** inválida para ORBEK_USER");

    // A server routine failing with a database error of its own, which
    // quotes the statement it ran and the password in every text.
    RoutineRegistry::instance().setRoleHandler([](RoutineContext &, const QString &role, const QString &password) {
        // The password sits in the message, the database text and the statement at once, so
        // masking just one of them would fail expectHidden(). The native code 1979 must survive
        // the masking.
        const QString own = "SET ROLE " + role + " IDENTIFIED BY " + password;
        throw DatabaseError("ORA-01979: senha " + password + " inválida",
                            {.category = Category::Routine,
                             .databaseText = "ORA-01979: " + own,
                             .nativeCode = 1979,
                             .statement = own});
    });
    const DatabaseError own = errorOf([&] { execute(*db, sql); });
    expectHidden(own);
    EXPECT_EQ(own.nativeCode(), 1979);
    EXPECT_EQ(own.statement(), "SET ROLE ORBEK_USER IDENTIFIED BY ********");

    // Text the translator cannot read, still quoting the password.
    expectHidden(errorOf([&] { db->prepare(sql + " DE NOVO"); }));
    expectHidden(errorOf([&] { db->prepare(QStringLiteral("SET ROLE ORBEK_USER\nIDENTIFIED BY ") + kPassword + " ;;x"); }));
}

// However the statement is spelt, with comments or line breaks between the
// words, no error it raises shows the password.
TEST_F(RoutineTest, SetRoleSpeltWithCommentsStillHidesThePassword)
{
    const QString pw = QString::fromLatin1(kPassword);
    // A comment, a line break or quotes stand between the words, so a search for the plain phrase
    // IDENTIFIED BY followed by the password would miss some of these.
    const QString spellings[] = {
        "SET ROLE ORBEK_USER /* a */ IDENTIFIED /* b */ BY " + pw,
        "SET ROLE ORBEK_USER IDENTIFIED BY /* o papel */ " + pw + " /* fim */",
        "SET ROLE ORBEK_USER IDENTIFIED -- senha\nBY\n" + pw,
        "SET ROLE ORBEK_USER IDENTIFIED BY \"" + pw + "\"",
    };
    for (const QString &sql : spellings) {
        SCOPED_TRACE(sql.toStdString());
        RoutineRegistry::instance().setRoleHandler([](RoutineContext &, const QString &role, const QString &password) {
            throw RoutineError(-20010, "Senha " + password + " inválida para " + role);
        });
        // Two ways to fail for each spelling: execute() reaches the handler, which quotes the
        // password, while the extra words make prepare() fail before any handler runs.
        for (const DatabaseError &e : {errorOf([&] { execute(*db, sql); }),
                                       errorOf([&] { db->prepare(sql + " DE NOVO"); })}) {
            for (const QString &text : {e.message(), e.databaseText(), e.statement(), QString::fromUtf8(e.what())})
                EXPECT_THAT(text.toStdString(), Not(HasSubstr(kPassword)));
        }
    }
}

} // namespace
} // namespace sqlitetest
