// The connection's company, national-language settings, the user's rights
// and the role password, as the module reaches them.

#include "erp_fixture.h"

#include "erp/db/postgres_target.h"
#include "erp/db/routines.h"
#include "erp/db/schema.h"
#include "erp/db/sqlite_file.h"
#include "platform/db/errors.h"
#include "tests/platform/db/pgserver.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace erp::db;
using namespace erp::db::testing;
using platform::Variant;
using platform::db::DatabaseError;

namespace {

// Checks what belongs to one ERP session: its current company, language settings, rights, role and
// clock. The SessionRoutines tests run on both engines against a shared reference database, so
// they change session state and leave its tables alone. The RolePassword and ServerClock tests
// make their own databases, because they alter settings, add rows or need a particular content.
// Statements go in as Oracle-style text on either engine, and refusals come back as DatabaseError,
// whose databaseText starts with the ORA code that several tests look for.
const QString kGetEmpresa = QStringLiteral("select ORBEK.PKG_ORBEK.Get_Empresa EMPRESA from dual");
const QString kSetEmpresa = QStringLiteral("BEGIN ORBEK.PKG_ORBEK.SET_EMPRESA(:empresa); END;");
// The tests read these by position: insert, update, delete. A 1 forbids the action, and NVL turns
// null into 0, which allows it, so a refusal has to come from the package as an explicit 1.
const QString kRights = QStringLiteral(
    "SELECT NVL(orbek.pkg_orbek.get_NO_INSERT,0) NO_INSERT, NVL(orbek.pkg_orbek.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(orbek.pkg_orbek.get_NO_DELETE,0) NO_DELETE from DUAL");

class SessionRoutines : public ErpEngineTest {
protected:
    // One reference database serves the whole fixture; a test that writes to its tables would
    // disturb the others.
    const QString &db() { return shared(Content::Reference); }
    // What the session's settings say: kept by the connection on SQLite,
    // by the server's session on PostgreSQL.
    Variant setting(ErpConnection &c, const char *sqliteName, const char *serverName)
    {
        // Callers give both names, and the engine decides which of them is used.
        if (engine() == Engine::SQLite)
            return c.database().connection()->sessionValues().value(QLatin1String(sqliteName));
        return serverSetting(c, serverName);
    }
};

TEST_P(SessionRoutines, CurrentCompanyIsPerConnectionAndNullBeforeAnySet)
{
    // Both connections are open before the company is set, so b would see the value if it were
    // kept in the database.
    ErpConnection a(db()), b(db());
    EXPECT_TRUE(a.value(kGetEmpresa).isNull());

    a.exec(kSetEmpresa, {{QStringLiteral("empresa"), 3.0}});
    EXPECT_EQ(a.value(kGetEmpresa), Variant(3));
    EXPECT_TRUE(b.value(kGetEmpresa).isNull());

    try {
        // Company 99 does not exist. The category checked below tells an error raised by the
        // routine itself from a failure of the connection or the SQL.
        a.exec(kSetEmpresa, {{QStringLiteral("empresa"), 99.0}});
        FAIL() << "an unknown company was accepted";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.category(), DatabaseError::Category::Routine);
        EXPECT_TRUE(e.message().contains(QStringLiteral("Empresa 99 não cadastrada"))) << e.message().toStdString();
    }
    // A refused change leaves the earlier company in place.
    EXPECT_EQ(a.value(kGetEmpresa), Variant(3));
}

TEST_P(SessionRoutines, NlsParametersSetBrazilianDatesAndNumbers)
{
    ErpConnection c(db());
    c.exec(QStringLiteral("BEGIN ORBEK.SET_NLS_PARAMETERS; END;"));
    // Day before month, which decides how a text such as 03/04/2026 is read.
    EXPECT_EQ(setting(c, "NLS_DATE_FORMAT", "orbek.nls_date_format"), Variant("DD/MM/YYYY"));
    // The decimal sign comes first and the group separator second, so an amount is written
    // 1.234,56.
    EXPECT_EQ(setting(c, "NLS_NUMERIC_CHARACTERS", "orbek.nls_numeric_characters"), Variant(",."));
}

// The reference set-up grants: MARIA.SILVA 1, 2, 3; JOAO.SOUZA 1 (no
// delete) and 3 (nothing but reading); ANA.COSTA 4; PEDRO.ALVES is
// inactive; CARLOS.LIMA has no rows; ORBEK$ADMIN is an administrator.
struct CompanyCase {
    // Given to the connection as written here; the lower-case ana.costa shows that the letter case
    // of the login does not matter.
    const char *user;
    int empresa;
    int permitida;
    // Expected after the attempt to set the company, with 1 for forbidden.
    int noInsert, noUpdate, noDelete;
};

// Where permitida is 0 all three flags are 1, because the refused session has no company.
// JOAO.SOUZA in company 3 shows that permission and rights are separate: the company can be set,
// yet nothing may be written.
const CompanyCase kCompanyCases[] = {
    {"ORBEK$ADMIN", 4, 1, 0, 0, 0}, {"MARIA.SILVA", 2, 1, 0, 0, 0}, {"MARIA.SILVA", 4, 0, 1, 1, 1},
    {"JOAO.SOUZA", 1, 1, 0, 0, 1},  {"JOAO.SOUZA", 3, 1, 1, 1, 1},  {"CARLOS.LIMA", 1, 0, 1, 1, 1},
    {"PEDRO.ALVES", 1, 0, 1, 1, 1}, {"NINGUEM", 1, 0, 1, 1, 1},     {"ana.costa", 4, 1, 0, 0, 0},
};

TEST_P(SessionRoutines, CompanyPermissionAndRightsComeFromTheUsersRows)
{
    // On the server a user must be one of its logins to connect at all:
    // one with the ERP's rights on its tables and no ERP user row.
    db(); // the server's roles come with the first database
    // Roles belong to the whole server, not to one database, so this one may remain from an
    // earlier run. CREATE ROLE has no IF NOT EXISTS, hence the block that looks first.
    if (engine() == Engine::PostgreSQL)
        serverCommand(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ninguem') "
                                     "THEN CREATE ROLE ninguem LOGIN IN ROLE orbek_user; END IF; END $$"));
    for (const CompanyCase &c : kCompanyCases) {
        SCOPED_TRACE(QStringLiteral("%1 em %2").arg(QLatin1String(c.user)).arg(c.empresa).toStdString());
        // A new connection for each case, so that no company carries over from the one before.
        ErpConnection conn(db(), QString::fromLatin1(c.user));
        EXPECT_EQ(conn.value(QStringLiteral("SELECT ORBEK.PERMISSAO_EMPRESA(:E) FROM DUAL"),
                             {{QStringLiteral("E"), c.empresa}}),
                  Variant(c.permitida));
        // A company without a right is refused: the session keeps none.
        try {
            conn.exec(kSetEmpresa, {{QStringLiteral("empresa"), double(c.empresa)}});
            // Reached only when nothing was thrown. With the matching check in the catch block,
            // both a wrong acceptance and a wrong refusal fail.
            EXPECT_EQ(c.permitida, 1) << "a company without a right was set";
        } catch (const DatabaseError &e) {
            EXPECT_EQ(c.permitida, 0) << e.message().toStdString();
            // The message names the user in capitals, for example "O usuário CARLOS.LIMA não tem
            // permissão na empresa 1."
            EXPECT_TRUE(e.message().contains(QStringLiteral("O usuário %1 não tem permissão na empresa %2.")
                                                 .arg(QString::fromLatin1(c.user).toUpper())
                                                 .arg(c.empresa)))
                << e.message().toStdString();
        }
        // After a refusal the company must be null, not the one that was asked for.
        EXPECT_EQ(conn.value(kGetEmpresa), c.permitida ? Variant(c.empresa) : Variant());
        const auto rights = conn.rows(kRights);
        // Stops the test if the row is missing, since the lines below index into it.
        ASSERT_EQ(rights.size(), 1u);
        EXPECT_EQ(rights[0][0], Variant(c.noInsert));
        EXPECT_EQ(rights[0][1], Variant(c.noUpdate));
        EXPECT_EQ(rights[0][2], Variant(c.noDelete));
    }
}

TEST_P(SessionRoutines, CompanyListShowsOnlyPermittedCompanies)
{
    ErpConnection conn(db(), QStringLiteral("MARIA.SILVA"));
    // The permission function is called in the WHERE clause, so the filter works row by row for
    // the connected user.
    const auto rows = conn.rows(QStringLiteral(
        "select /*PRG# 3721*/ codigo_empresa, '('||to_char(codigo_empresa,'09')||') '||razao_social RAZAO_SOCIAL "
        "from orbek_fis.empresa where ORBEK.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1 order by razao_social"));
    std::vector<Variant> codes;
    for (const auto &r : rows)
        codes.push_back(r[0]);
    // The comparison includes the order, which here is that of the company names. Company 4 is
    // absent because this user has no row for it.
    EXPECT_EQ(codes, (std::vector<Variant>{1, 2, 3}));
}

TEST_P(SessionRoutines, WithoutACurrentCompanyNothingMayBeWritten)
{
    ErpConnection conn(db(), QStringLiteral("MARIA.SILVA"));
    const auto rights = conn.rows(kRights);
    // The user has rights in three companies, but none of them counts until one is set.
    EXPECT_EQ(rights[0], (Row{1, 1, 1}));
}

TEST_P(SessionRoutines, RightPasswordEnablesTheRoleAndAWrongOneIsRefused)
{
    ErpConnection conn(db());
    // The password is part of the statement's text, not a bound value.
    conn.exec(QStringLiteral("SET ROLE ORBEK_USER IDENTIFIED BY ") + kTestRolePassword);
    EXPECT_EQ(setting(conn, "ORBEK.PAPEL_ATIVO", "orbek.papel_ativo"), Variant("ORBEK_USER"));

    // The role is already enabled on this connection, so the loop also shows that a wrong password
    // is refused after a right one.
    for (const QString &wrong : {QStringLiteral("PAPELDETESTE2026"), QStringLiteral("x")}) {
        try {
            conn.exec(QStringLiteral("SET ROLE ORBEK_USER IDENTIFIED BY ") + wrong);
            // FAIL returns from the test instead of throwing, so the handler below cannot swallow
            // it.
            FAIL() << "wrong password accepted";
        } catch (const DatabaseError &e) {
            // databaseText carries the code and message the Portuguese text, so both are checked.
            EXPECT_TRUE(e.databaseText().startsWith(QStringLiteral("ORA-01979"))) << e.databaseText().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("Senha ausente ou inválida"))) << e.message().toStdString();
        }
    }
}

// On the server the digests are the owner's: a clerk cannot read them.
TEST_P(SessionRoutines, ClerksCannotReadTheRoleDigests)
{
    // This has to come before the connection and the query, which only make sense where the engine
    // itself knows users.
    if (engine() == Engine::SQLite)
        GTEST_SKIP() << "a file has no users of its own";
    ErpConnection conn(db(), QStringLiteral("MARIA.SILVA"));
    EXPECT_THROW(conn.rows(QStringLiteral("SELECT HASH_SENHA FROM ORBEK.PAPEL")), DatabaseError);
}

// A role password far too long is refused before any digest is worked
// out, on the file and on the server.
TEST_P(SessionRoutines, AHugeRolePasswordIsRefusedAtOnce)
{
    ErpConnection conn(db());
    try {
        conn.exec(QStringLiteral("SET ROLE ORBEK_USER IDENTIFIED BY ") + QString(100000, u'A'));
        FAIL() << "accepted";
    } catch (const DatabaseError &e) {
        // The same code as for any wrong password, so a caller needs no separate case for length.
        EXPECT_TRUE(e.databaseText().startsWith(QStringLiteral("ORA-01979"))) << e.databaseText().toStdString();
    }
}

// Parameterised tests run only once they are instantiated, which this does for each engine.
ERP_ON_BOTH_ENGINES(SessionRoutines);

// With every statement logged, the server's log holds no role password;
// the proof it holds is refused when sent again.
TEST(RolePassword, TheServersStatementLogHoldsNothingThatEnablesTheRole)
{
    ORBEK_REQUIRE_PG();
    // This works when PGHOST is the directory that holds the server's socket and log. With a host
    // name there the path leads nowhere and the test skips.
    const QString log = qEnvironmentVariable("PGHOST") + QStringLiteral("/server.log");
    if (!QFileInfo(log).isReadable())
        GTEST_SKIP() << "the server's log is not readable here: " << log.toStdString();
    // A database of its own, because the logging setting below stays with it.
    const ErpDatabase db(Engine::PostgreSQL, Content::Reference);
    // Takes the text after the last "dbname=", so the name must be the final item of the
    // connection string: "host=/tmp dbname=erp_x" gives erp_x.
    const QString name = db.target().section(QStringLiteral("dbname="), -1).trimmed();
    // A database setting applies to sessions that start afterwards, so the connection is opened
    // only after this.
    serverCommand(QStringLiteral("ALTER DATABASE %1 SET log_statement = 'all'").arg(name));
    {
        ErpConnection conn(db.target());
        conn.exec(QStringLiteral("SET ROLE ORBEK_USER IDENTIFIED BY ") + kTestRolePassword);
    }
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The log covers the whole server and may hold calls from other tests; the last one is taken
    // as ours.
    const qsizetype at = text.lastIndexOf(QStringLiteral("orbek.set_role"));
    ASSERT_GE(at, 0) << "nothing logged";
    // Searches the whole log, not only the last call, and in either letter case.
    EXPECT_FALSE(text.contains(kTestRolePassword, Qt::CaseInsensitive));
    // The proof as logged: "$2 = '<64 hex digits>'" after the call.
    static const QRegularExpression proofPattern(QStringLiteral("\\$2 = '([0-9a-f]{64})'"));
    // Matching starts at the call found above, so a proof from an earlier entry is not picked up.
    const QRegularExpressionMatch proof = proofPattern.match(text, at);
    ASSERT_TRUE(proof.hasMatch()) << text.mid(at, 400).toStdString();
    ErpConnection replay(db.target());
    // Both rounds use the same new session: first with no challenge requested, then with one that
    // the old proof does not answer.
    for (const bool fresh : {false, true}) {
        if (fresh) // even after a new challenge of its own
            replay.value(QStringLiteral("SELECT ORBEK.DESAFIO_PAPEL('ORBEK_USER') FROM DUAL"));
        try {
            replay.value(QStringLiteral("SELECT ORBEK.SET_ROLE('ORBEK_USER', :P) FROM DUAL"),
                         {{QStringLiteral("P"), proof.captured(1)}});
            // Records the failure without leaving the loop, so the second round runs too.
            ADD_FAILURE() << "a logged proof enabled the role";
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(e.databaseText().startsWith(QStringLiteral("ORA-01979"))) << e.databaseText().toStdString();
        }
    }
}

TEST(RolePassword, OnlyASaltedDigestIsStored)
{
    ErpFile file(Content::Schema);
    SqliteFile raw(file.path(), false);
    SqliteStatement st(raw.handle(), "SELECT ALGORITMO, ITERACOES, SAL, HASH_SENHA FROM ORBEK__PAPEL");
    ASSERT_TRUE(st.step());
    // Checks each of the four columns, so the password may not turn up even in the algorithm or
    // the salt.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(st.text(i).contains(kTestRolePassword, Qt::CaseInsensitive));
    EXPECT_EQ(st.text(3).size(), 64); // 32 bytes in hex
    // Column 1 is ITERACOES. The figure is a lower bound, so the count may be raised without
    // touching this test.
    EXPECT_GE(st.int64(1), 10000);

    // Two databases with the same password keep different digests.
    ErpFile other(Content::Schema);
    SqliteFile raw2(other.path(), false);
    SqliteStatement st2(raw2.handle(), "SELECT HASH_SENHA FROM ORBEK__PAPEL");
    ASSERT_TRUE(st2.step());
    // The first statement is still on its row, so both digests can be compared. Equal ones would
    // mean that the salt does not vary between databases.
    EXPECT_NE(st.text(3), st2.text(0));
}

// Uses the password that works elsewhere, so the refusal can only come from the role being absent.
// ORA-01919 says that, while ORA-01979 stands for a wrong password.
void expectNoRoleToEnable(ErpConnection &conn)
{
    try {
        conn.exec(QStringLiteral("SET ROLE ORBEK_USER IDENTIFIED BY ") + kTestRolePassword);
        FAIL() << "a role without a password was enabled";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.databaseText().startsWith(QStringLiteral("ORA-01919"))) << e.databaseText().toStdString();
    }
}

TEST(RolePassword, ADatabaseMadeWithoutOneHasNoRoleToEnable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sem_papel.db"));
    // A null QString in place of the password is how a database without the role is requested.
    createDatabase(path, QString());
    ErpConnection conn(path);
    expectNoRoleToEnable(conn);
}

TEST(RolePassword, APostgreSQLDatabaseMadeWithoutOneHasNoRoleToEnable)
{
    ORBEK_REQUIRE_PG();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sem_papel.db"));
    createDatabase(path, QString());
    // Clears what an interrupted run may have left; FORCE ends any session still connected to it.
    serverCommand(QStringLiteral("DROP DATABASE IF EXISTS erp_sem_papel WITH (FORCE)"));
    serverCommand(QStringLiteral("CREATE DATABASE erp_sem_papel"));
    // The server's database starts empty and gets its content from the file, so the missing role
    // has to survive the copy.
    copyToPostgres(path, serverDatabase(QStringLiteral("erp_sem_papel")));
    {
        // No ERP users either: the server's own login.
        ErpConnection conn(serverDatabase(QStringLiteral("erp_sem_papel")), QString::fromLocal8Bit(qgetenv("PGUSER")));
        expectNoRoleToEnable(conn);
    }
    // The connection above is closed by the end of its block before the database is dropped.
    serverCommand(QStringLiteral("DROP DATABASE erp_sem_papel WITH (FORCE)"));
}

// A host killed before its module started leaves its session's rows: the
// next session to enable the role sweeps them, not those of living ones.
TEST(RolePassword, EnablingTheRoleSweepsWhatEndedSessionsLeft)
{
    ORBEK_REQUIRE_PG();
    const ErpDatabase db(Engine::PostgreSQL, Content::Reference);
    // Stays open to the end of the test, so its row belongs to a living session throughout.
    ErpConnection living(db.target());
    living.exec(QStringLiteral("INSERT INTO ORBEK.ORBEK_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '3', 1)"));
    {
        // This row names its session explicitly, one that is not running, to stand for what a
        // killed host leaves behind.
        ErpConnection owner(db.target(), QString::fromLocal8Bit(qgetenv("PGUSER")));
        owner.exec(QStringLiteral("INSERT INTO ORBEK.ORBEK_SESSION (NAME, C_VALUE, N_VALUE, SESSAO) "
                                  "VALUES ('*BDE*USER NAME', 'morto', 1, '1@1000')"));
    }
    ErpConnection next(db.target());
    // Enabling the role is what starts the sweep; opening the connection is not what the test
    // relies on.
    next.exec(QStringLiteral("SET ROLE ORBEK_USER IDENTIFIED BY ") + kTestRolePassword);
    ErpConnection owner(db.target(), QString::fromLocal8Bit(qgetenv("PGUSER")));
    const auto left = owner.rows(QStringLiteral("SELECT C_VALUE FROM ORBEK.ORBEK_SESSION ORDER BY 1"));
    // One row must remain: two would mean nothing was swept, none that the living session lost its
    // own.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0][0], Variant("3"));
}

TEST(ServerClock, RunsAsFarFromTheLocalClockAsItIsSet)
{
    ErpFile file(Content::Schema);
    ErpConnection conn(file.path());
    // Three hours ahead is 0.125 day; the second value is five hours and one second behind. Zero
    // comes last so that later tests find the clock unshifted.
    for (const qint64 offset : {qint64(3 * 3600), qint64(-5 * 3600 - 1), qint64(0)}) {
        // The connection is already open, so a new offset must reach existing connections too.
        setServerClockOffset(offset);
        const double days = double(offset) / 86400.0;
        // Local readings just before and just after the query, both shifted by the offset, enclose
        // the server's time. No tolerance has to be chosen, however slow the query is.
        const double before = platform::DateTime::now().days() + days;
        const double server = conn.value(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")).toDouble();
        const double after = platform::DateTime::now().days() + days;
        EXPECT_LE(before, server) << offset;
        EXPECT_LE(server, after) << offset;
    }
}

} // namespace
