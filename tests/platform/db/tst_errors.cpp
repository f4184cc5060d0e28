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
