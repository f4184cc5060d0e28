// What the host does with secrets on a server: the login's password never
// reaches the session table (another clerk reads nothing there anyway) and
// goes to the module in memory; a core dump is not written.

#include "tests/erp/host/demosite.h"

#include "erp/db/postgres_target.h"
#include "erp/host/hostconnection.h"
#include "erp/host/processguard.h"
#include "module/data/U_Datamodule_Library.h"
#include "tests/erp/db/erp_fixture.h"
#include "tests/platform/db/pgserver.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using erp::db::testing::Content;
using erp::db::testing::Engine;
using erp::db::testing::ErpDatabase;

const QString kLoginSecret = QStringLiteral("MariaConnSecret77");

// Every row of the session table, whoever wrote it, as the database's owner
// sees it.
QStringList allSessionRows(const QString &target, const QString &extra = QString())
{
    PGconn *conn = PQconnectdb((target + extra).toUtf8().constData());
    PGresult *r = PQexec(conn, "SELECT name || '|' || coalesce(c_value, '') FROM orbek.orbek_session ORDER BY n_value");
    QStringList rows;
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
        for (int i = 0; i < PQntuples(r); ++i)
            rows << QString::fromUtf8(PQgetvalue(r, i, 0));
    } else {
        rows << QStringLiteral("erro: ") + QString::fromUtf8(PQresultErrorMessage(r));
    }
    PQclear(r);
    PQfinish(conn);
    return rows;
}

TEST(HostSecrets, OnPostgreSQLTheLoginPasswordReachesTheModuleInMemoryOnly)
{
    ORBEK_REQUIRE_PG();
    hosttest::DemoSite site;
    const ErpDatabase db(Engine::PostgreSQL, Content::Demo);
    // A connection string with a password, as ORBEK_SERVER_NAME may give it
    // (the throw-away server trusts its local logins and ignores it).
    const QString given = db.target() + QStringLiteral(" password=") + kLoginSecret;
    erp::host::HostConnection host(given, QStringLiteral("MARIA.SILVA"), 1);
    host.writeSessionRows(erp::host::moduleParameters(given, QStringLiteral("MARIA.SILVA"), 1, 1));

    const QStringList everything = allSessionRows(db.target());
    ASSERT_EQ(everything.size(), 4) << everything.join(u'\n').toStdString();
    for (const QString &row : everything)
        EXPECT_FALSE(row.contains(kLoginSecret, Qt::CaseInsensitive)) << row.toStdString();
    EXPECT_TRUE(everything[0].startsWith(QStringLiteral("*BDE*SERVER NAME|"))) << everything[0].toStdString();
    // Another clerk's session sees none of them.
    EXPECT_EQ(allSessionRows(db.target(), QStringLiteral(" user=joao.souza")), QStringList());

    // The module: the rows, and the password handed over in memory.
    orbek::TDataModule_Library module;
    module.AssumeConexaoDoHost(host.handle());
    EXPECT_EQ(module.Database1.paramValue(QStringLiteral("PASSWORD")), kLoginSecret);
    EXPECT_EQ(module.Database1.paramValue(QStringLiteral("USER NAME")), QStringLiteral("MARIA.SILVA"));
    EXPECT_FALSE(module.Database1.paramValue(QStringLiteral("SERVER NAME")).contains(kLoginSecret));
    EXPECT_EQ(allSessionRows(db.target()), QStringList()); // the module took them

    // A start that failed leaves nothing either.
    host.writeSessionRows(erp::host::moduleParameters(given, QStringLiteral("MARIA.SILVA"), 1, 1));
    host.removeSessionRows();
    EXPECT_EQ(allSessionRows(db.target()), QStringList());
    EXPECT_FALSE(host.database().connection()->sessionValues().contains(QStringLiteral("*BDE*PASSWORD")));
}

TEST(HostSecrets, TheConnectionStringLosesOnlyItsPassword)
{
    const struct {
        QString given, rest, password;
    } cases[] = {
        {QStringLiteral("host=/tmp/x port=5433 user=maria dbname=erp password=S3gr'edo"),
         QStringLiteral("user='maria' password"), QStringLiteral("S3gr'edo")},
        {QStringLiteral("postgresql://maria:Segredo77@servidor:5432/erp"), QStringLiteral("host='servidor'"),
         QStringLiteral("Segredo77")},
        {QStringLiteral("host=/tmp/x dbname=erp"), QStringLiteral("dbname='erp'"), QString()},
    };
    for (const auto &c : cases) {
        const erp::db::SplitConninfo split = erp::db::splitConninfo(c.given);
        EXPECT_EQ(split.password, c.password) << c.given.toStdString();
        EXPECT_FALSE(!c.password.isEmpty() && split.withoutPassword.contains(c.password)) << split.withoutPassword.toStdString();
        EXPECT_TRUE(split.withoutPassword.contains(c.rest.section(u' ', 0, 0))) << split.withoutPassword.toStdString();
        EXPECT_FALSE(split.withoutPassword.contains(QStringLiteral("password="))) << split.withoutPassword.toStdString();
    }
}

// In a child of its own: the test program keeps its own limits.
TEST(HostSecrets, NoCoreDumpHoldsTheSecrets)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        erp::host::disableCoreDumps();
        rlimit core{};
        getrlimit(RLIMIT_CORE, &core);
        _exit(core.rlim_cur == 0 && core.rlim_max == 0 && prctl(PR_GET_DUMPABLE) == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
