// What a failure looks like to callers: the same kind of failure gives the
// same DatabaseError category on SQLite and on PostgreSQL, whichever path
// of the driver it took, and no text of it shows a SET ROLE password.

#include "platform/core/errors.h"
#include "platform/db/routines.h"
#include "platform/sql/translator.h"
#include "testdatabase.h"

#include <gmock/gmock.h>
#include <new>
#include <stdexcept>

using namespace testdb;
using ::testing::HasSubstr;
using ::testing::Not;
using Category = DatabaseError::Category;

namespace {

const char *const kPassword = "S3GR3D0XYZ";

struct Case {
    const char *name;
    std::function<void()> raise;
    Category category;
    const char *message; // expected among the words people read
    int nativeCode;
};

const std::vector<Case> &cases()
{
    static const std::vector<Case> all = {
        {"RoutineError", [] { throw RoutineError(-20010, "Papel recusado pelo servidor"); }, Category::Routine,
         "Papel recusado pelo servidor", -20010},
        {"ConversionError", [] { throw ConversionError("Não é possível converter abc para número."); },
         Category::Parameter, "Não é possível converter abc para número.", 0},
        {"TranslateError", [] { throw sql::TranslateError("Comando desconhecido em: X"); }, Category::Syntax,
         "Comando desconhecido em: X", 0},
        {"bad_alloc", [] { throw std::bad_alloc(); }, Category::OutOfMemory, "Memória insuficiente", 0},
        {"Error", [] { throw Error("Usuário sem acesso à empresa"); }, Category::Other, "Usuário sem acesso à empresa",
         0},
        {"runtime_error", [] { throw std::runtime_error("falha inesperada"); }, Category::Other, "falha inesperada",
         0},
        {"DatabaseError",
         [] { throw DatabaseError("Já existe", {.category = Category::UniqueKey, .nativeCode = 1}); },
         Category::UniqueKey, "Já existe", 1},
    };
    return all;
}

DatabaseError errorOf(const std::function<void()> &run)
{
    try {
        run();
    } catch (const DatabaseError &e) {
        return e;
    }
    ADD_FAILURE() << "no DatabaseError";
    return DatabaseError(QString(), {});
}

void expectHidden(const DatabaseError &e)
{
    for (const QString &text : {e.message(), e.databaseText(), e.statement()})
        EXPECT_THAT(text.toStdString(), Not(HasSubstr(kPassword)));
}

class ErrorMappingTest : public EngineTest {
protected:
    void TearDown() override
    {
        RoutineRegistry::instance().setRoleHandler({});
        EngineTest::TearDown();
    }

    // SET ROLE runs the registered handler on both engines: whatever it
    // throws reaches the caller through the driver.
    DatabaseError setRoleFailure(const std::function<void()> &raise)
    {
        RoutineRegistry::instance().setRoleHandler(
            [raise](RoutineContext &, const QString &, const QString &) { raise(); });
        return errorOf([&] { exec(db, QStringLiteral("SET ROLE ORBEK_USER IDENTIFIED BY ") + kPassword); });
    }
};

TEST_P(ErrorMappingTest, EachFailureGivesItsCategoryOnEveryEngine)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        const DatabaseError e = setRoleFailure(c.raise);
        EXPECT_EQ(int(e.category()), int(c.category));
        EXPECT_THAT(e.message().toStdString(), HasSubstr(c.message));
        EXPECT_EQ(e.nativeCode(), c.nativeCode);
        EXPECT_EQ(e.statement(), "SET ROLE ORBEK_USER IDENTIFIED BY ********");
    }
}

TEST_P(ErrorMappingTest, TextsOfAFailureNeverShowThePassword)
{
    const QString pw = QString::fromLatin1(kPassword);
    const std::function<void()> raising[] = {
        [pw] { throw RoutineError(-20010, "Senha " + pw + " inválida"); },
        [pw] { throw Error("Senha " + pw + " inválida"); },
        [pw] { throw std::runtime_error(("senha " + pw + " recusada").toStdString()); },
    };
    for (const auto &raise : raising)
        expectHidden(setRoleFailure(raise));
}

TEST_P(ErrorMappingTest, AnAbortIsNoFailureToReport)
{
    RoutineRegistry::instance().setRoleHandler([](RoutineContext &, const QString &, const QString &) {
        abortSilently();
    });
    EXPECT_THROW(exec(db, QStringLiteral("SET ROLE ORBEK_USER IDENTIFIED BY x")), Abort);
}

// Failures the driver meets itself: text it cannot read, a value the
// parameter cannot take.
TEST_P(ErrorMappingTest, StatementAndParameterFailuresAgreeAcrossEngines)
{
    native(db, QStringLiteral("create table CONTA (ID number(9) primary key)"));
    const DatabaseError unreadable = errorOf([&] { exec(db, QStringLiteral("SELECT FROM WHERE")); });
    EXPECT_EQ(int(unreadable.category()), int(Category::Syntax));
    EXPECT_EQ(unreadable.statement(), "SELECT FROM WHERE");

    Query q;
    q.setDatabaseName(db.databaseName());
    q.setSql({QStringLiteral("select ID from CONTA where ID = :ID")});
    q.paramByName(QStringLiteral("ID")).setValue(Variant(QStringLiteral("abc")));
    q.paramByName(QStringLiteral("ID")).setDataType(FieldType::DateTime);
    const DatabaseError wrongType = errorOf([&] { q.open(); });
    EXPECT_EQ(int(wrongType.category()), int(Category::Parameter));
    EXPECT_THAT(wrongType.message().toStdString(), HasSubstr("ID"));
}

// Text no database keeps as written is refused the same way on both
// engines, in people's words, whether bound or pasted as a literal (a
// lookup's search): PostgreSQL would cut it at the NUL, SQLite would end
// the statement there ("unrecognized token").
TEST_P(ErrorMappingTest, TextNoDatabaseKeepsIsRefusedAlikeOnBothEngines)
{
    native(db, QStringLiteral("create table NOME (ID number(9), TEXTO varchar2(20))"));
    const QString nul = QStringLiteral("Um texto informado contém um caractere nulo (código 0), que o banco de dados "
                                       "não aceita: apague-o e digite de novo.");
    const struct {
        const char *route;
        QString sql;
        QString bound; // null: nothing bound
        QString message;
    } cases[] = {
        {"bound, a NUL", QStringLiteral("insert into NOME (ID, TEXTO) values (1, :T)"), QString::fromUtf8("ab\0cd", 5), nul},
        {"bound, half a pair", QStringLiteral("insert into NOME (ID, TEXTO) values (1, :T)"),
         QString(QChar(0xD83D)) + u'x',
         QStringLiteral("Um texto informado contém um caractere inválido (metade de um caractere especial), que o "
                        "banco de dados não aceita: apague-o e digite de novo.")},
        {"literal, a NUL", QStringLiteral("select ID from NOME where TEXTO like '%a") + QChar(0) + QStringLiteral("b%'"),
         QString(), nul},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.route);
        Query q;
        q.setDatabaseName(db.databaseName());
        q.setSql({c.sql});
        if (!c.bound.isNull())
            q.paramByName(QStringLiteral("T")).setAsString(c.bound);
        const DatabaseError e = errorOf([&] { c.bound.isNull() ? q.open() : void(q.execSQL()); });
        EXPECT_EQ(int(e.category()), int(Category::Parameter));
        EXPECT_EQ(e.message(), c.message);
    }
    EXPECT_EQ(rows(db, QStringLiteral("select count(*) from NOME")), QStringList{QStringLiteral("0")});
}

// A text longer than a text value holds (4,000 characters) is refused at
// once on both engines, not built (half a gigabyte here, for each row).
TEST_P(ErrorMappingTest, APadPastTheLimitOfATextIsRefused)
{
    for (const char *sql : {"select 1 N from dual where RPAD('x', 500000000, 'y') is not null",
                            "select LPAD('x', 4001) T from dual"}) {
        SCOPED_TRACE(sql);
        const DatabaseError e = errorOf([&] { rows(db, QString::fromLatin1(sql)); });
        EXPECT_EQ(int(e.category()), int(Category::ValueTooLarge));
    }
    EXPECT_EQ(rows(db, QStringLiteral("select LENGTH(RPAD('x', 4000, 'y')) from dual")), QStringList{"4000"});
    EXPECT_EQ(rows(db, QStringLiteral("select NVL(RPAD('x', NULL), 'nulo') from dual")), QStringList{"nulo"});
}

// A trigger that refuses with a routine's own numbered text: people read
// the text; the number and the whole text stay for the technical copy.
TEST_P(ErrorMappingTest, ATriggersNumberedRefusalReadsAsTheRoutinesText)
{
    native(db, QStringLiteral("create table CONTA (ID number(9) primary key)"));
    if (std::string_view(GetParam()) == "PostgreSQL")
        native(db, QStringLiteral(
            "create function recusa() returns trigger language plpgsql as "
            "$$ begin raise exception 'ORA-20905: Conta encerrada: não recebe movimentos.'; end $$;"
            "create trigger recusa before insert on conta for each row execute function recusa();"));
    else
        native(db, QStringLiteral("create trigger RECUSA before insert on CONTA begin "
                                  "select raise(abort, 'ORA-20905: Conta encerrada: não recebe movimentos.'); end;"));
    const DatabaseError e = errorOf([&] { exec(db, QStringLiteral("insert into CONTA (ID) values (1)")); });
    EXPECT_EQ(int(e.category()), int(Category::Routine));
    EXPECT_EQ(e.message(), QStringLiteral("Conta encerrada: não recebe movimentos."));
    EXPECT_EQ(e.databaseText(), QStringLiteral("ORA-20905: Conta encerrada: não recebe movimentos."));
    EXPECT_EQ(e.nativeCode(), -20905);
}

ORBEK_ON_BOTH_ENGINES(ErrorMappingTest);

// On SQLite the server routines run inside the engine, as SQL functions and
// from blocks: what they throw gives the same category there as above.
using SqliteRoutineFailureTest = DatabaseTest;

TEST_F(SqliteRoutineFailureTest, RoutinesFailAlikeInSqlAndInBlocks)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        RoutineRegistry::instance().add({.name = "TESTE.FALHA", .resultType = sql::ColumnType::Number,
                                         .body = [raise = c.raise](RoutineContext &, const std::vector<Variant> &) {
                                             raise();
                                             return Variant();
                                         }});
        for (const char *sql : {"SELECT TESTE.FALHA() X FROM DUAL", "BEGIN TESTE.FALHA; END;"}) {
            SCOPED_TRACE(sql);
            const DatabaseError e = errorOf([&] { exec(db, QString::fromLatin1(sql)); });
            EXPECT_EQ(int(e.category()), int(c.category));
            EXPECT_THAT(e.message().toStdString(), HasSubstr(c.message));
            EXPECT_EQ(e.nativeCode(), c.nativeCode);
        }
    }
}

} // namespace
