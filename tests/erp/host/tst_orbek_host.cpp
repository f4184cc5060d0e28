// orbek-host as people run it: its arguments, --help without a display,
// every way a new user's first start can go wrong, and a whole run that
// creates the demo database, hands the module its session rows and leaves
// a picture of the screen.

#include "tests/erp/host/demosite.h"

#include "erp/db/sqlite_file.h"
#include "erp/host/hostconnection.h"
#include "tests/platform/db/pgserver.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <QUuid>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

struct Outcome {
    int code;
    QString out;
    QString err;
};

// Variables that would make a run depend on the machine it runs on.
const QStringList kDisplayVariables = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                       QStringLiteral("QT_QPA_PLATFORM")};

class OrbekHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() { site = new hosttest::DemoSite; }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }

    // Runs on the offscreen platform unless `environment` says otherwise; a
    // variable given an empty value is removed.
    Outcome run(const QStringList &arguments, const QMap<QString, QString> &environment = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // What the screen remembers for its user stays in this test's folder.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        for (auto it = environment.cbegin(); it != environment.cend(); ++it) {
            if (it.value().isEmpty())
                env.remove(it.key());
            else
                env.insert(it.key(), it.value());
        }
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ORBEK_HOST_EXE), arguments);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "orbek-host did not end: " << arguments.join(u' ').toStdString();
        }
        const int code = process.exitStatus() == QProcess::CrashExit ? -1 : process.exitCode();
        return {code, QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    static QMap<QString, QString> noDisplay()
    {
        QMap<QString, QString> env;
        for (const QString &name : kDisplayVariables)
            env.insert(name, QString());
        return env;
    }

    static hosttest::DemoSite *site;
    QTemporaryDir dir;
};

hosttest::DemoSite *OrbekHost::site = nullptr;

TEST_F(OrbekHost, BadArgumentsAreExplainedAndRefused)
{
    const QString db = site->databasePath();
    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{}, QStringLiteral("informe o banco de dados com --db ARQUIVO")},
        {{QStringLiteral("--db")}, QStringLiteral("--db")},
        {{QStringLiteral("--db"), db, QStringLiteral("--language"), QStringLiteral("4")},
         QStringLiteral("idioma inválido: 4 (use 1, 2 ou 3)")},
        {{QStringLiteral("--db"), db, QStringLiteral("--company"), QStringLiteral("um")},
         QStringLiteral("empresa inválida: um")},
        {{QStringLiteral("--db"), db, QStringLiteral("--modal")}, QStringLiteral("opção desconhecida: modal")},
        {{QStringLiteral("--db"), db, QStringLiteral("extra")}, QStringLiteral("argumento desconhecido: extra")},
        // Any user of the machine reads a command line.
        {{QStringLiteral("--db"), QStringLiteral("host=/tmp dbname=erp password=MariaConnSecret77")},
         QStringLiteral("a senha não pode ir na linha de comando (--db): use o arquivo de senhas do PostgreSQL")},
        {{QStringLiteral("--db"), QStringLiteral("postgresql://maria:MariaConnSecret77@localhost/erp")},
         QStringLiteral("ORBEK_PASSWORD")},
    };
    for (const auto &c : cases) {
        // Refused before any window system: no display needed either.
        const Outcome r = run(c.arguments, noDisplay());
        EXPECT_EQ(r.code, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("orbek-host: ")) && r.err.contains(c.message))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("orbek-host --help"))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("MariaConnSecret77"))) << r.err.toStdString();
    }
}

TEST_F(OrbekHost, HelpAndVersionNeedNoDisplayAndFollowTheLanguage)
{
    const Outcome help = run({QStringLiteral("--help")}, noDisplay());
    EXPECT_EQ(help.code, 0) << help.err.toStdString();
    for (const char *expected : {"--db <ARQUIVO>", "--screenshot", "idioma: 1 português", "ORBEK_ROLE_PASSWORD",
                                 "ORBEK_CONFIG", "config/orbek.ini", "[demo]"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(expected))) << expected << "\n" << help.out.toStdString();

    const Outcome english = run({QStringLiteral("--language"), QStringLiteral("3"), QStringLiteral("-h")}, noDisplay());
    EXPECT_EQ(english.code, 0);
    EXPECT_TRUE(english.out.contains(QStringLiteral("language: 1 Portuguese"))) << english.out.toStdString();
    EXPECT_TRUE(english.out.contains(QStringLiteral("Environment variables"))) << english.out.toStdString();

    const Outcome version = run({QStringLiteral("--version")}, noDisplay());
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("orbek-host 0."))) << version.out.toStdString();
}

// What a new user meets on the first start: each case says, in Portuguese,
// which file is at fault and what to do, and ends with code 1.
TEST_F(OrbekHost, FirstStartFailuresNameTheFileAndWhatToDo)
{
    const QString secret = QStringLiteral("SEGREDOERRADO2025");
    const QString text = dir.filePath(QStringLiteral("notas.txt"));
    const QString readOnlyDb = dir.filePath(QStringLiteral("somente-leitura.db"));
    const QString noSettings = dir.filePath(QStringLiteral("nenhum.ini"));
    const QString missingFolder = dir.filePath(QStringLiteral("sem/pasta"));
    const QString fresh = dir.filePath(QStringLiteral("novo.db"));
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const struct {
        const char *name;
        std::function<void()> prepare;
        QStringList arguments;
        QMap<QString, QString> environment;
        QStringList said; // all of these, in the message
    } cases[] = {
        {"not an ERP database", [&] { write(text, "Lista de compras\n"); }, {QStringLiteral("--db"), text}, {},
         {QStringLiteral("O arquivo ") + text + QStringLiteral(" não é um banco de dados do ERP"),
          QStringLiteral("Informe o banco certo com --db")}},
        {"another SQLite database",
         [&] {
             QFile::remove(text);
             erp::db::SqliteFile(text, true).exec(QStringLiteral("CREATE TABLE T (A)"));
         },
         {QStringLiteral("--db"), text}, {}, {text + QStringLiteral(" não é um banco de dados do ERP")}},
        {"read-only file",
         [&] {
             QFile::copy(site->databasePath(), readOnlyDb);
             QFile::setPermissions(readOnlyDb, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
         },
         {QStringLiteral("--db"), readOnlyDb}, {},
         {QStringLiteral("O arquivo ") + readOnlyDb + QStringLiteral(" é somente leitura"),
          QStringLiteral("chmod u+w \"") + readOnlyDb + u'"'}},
        {"missing folder", [] {}, {QStringLiteral("--db"), missingFolder + QStringLiteral("/novo.db")}, {},
         {QStringLiteral("A pasta ") + missingFolder + QStringLiteral(" do banco de dados não existe"),
          QStringLiteral("mkdir -p \"") + missingFolder + u'"'}},
        {"a folder given as database", [] {}, {QStringLiteral("--db"), dir.path()}, {},
         {dir.path() + QStringLiteral(" é uma pasta, não um banco de dados")}},
        {"missing settings file", [] {}, {QStringLiteral("--db"), fresh},
         {{QStringLiteral("ORBEK_CONFIG"), noSettings}},
         {QStringLiteral("O arquivo de configurações ") + noSettings + QStringLiteral(" não existe"),
          QStringLiteral("config/orbek.ini\" \"") + noSettings + u'"', QStringLiteral("chmod 600")}},
        {"bad role password in the environment", [] {}, {QStringLiteral("--db"), site->databasePath()},
         {{QStringLiteral("ORBEK_ROLE_PASSWORD"), secret}},
         {QStringLiteral("dada na variável de ambiente ORBEK_ROLE_PASSWORD não é a do banco ")
              + site->databasePath(),
          QStringLiteral("unset ORBEK_ROLE_PASSWORD")}},
        {"bad role password in the file",
         [&] {
             write(noSettings, "[database]\nrole_password=" + secret.toUtf8() + "\n");
         },
         {QStringLiteral("--db"), site->databasePath()}, {{QStringLiteral("ORBEK_CONFIG"), noSettings}},
         {QStringLiteral("em role_password de ") + noSettings + QStringLiteral(" não é a do banco ")
              + site->databasePath()}},
        {"no display", [] {}, {QStringLiteral("--db"), site->databasePath()}, noDisplay(),
         {QStringLiteral("Não há tela para mostrar o módulo"), QStringLiteral("--screenshot ARQUIVO.png")}},
        {"a display that is not there", [] {}, {QStringLiteral("--db"), site->databasePath()},
         {{QStringLiteral("QT_QPA_PLATFORM"), QString()}, {QStringLiteral("WAYLAND_DISPLAY"), QString()},
          {QStringLiteral("DISPLAY"), QStringLiteral(":87")}},
         {QStringLiteral("A tela :87 (DISPLAY) não responde")}},
        {"company not registered", [] {},
         {QStringLiteral("--db"), site->databasePath(), QStringLiteral("--company"), QStringLiteral("99")}, {},
         {QStringLiteral("Empresa 99 não cadastrada.")}},
        {"company without a right", [] {},
         {QStringLiteral("--db"), site->databasePath(), QStringLiteral("--user"), QStringLiteral("CARLOS.LIMA"),
          QStringLiteral("--company"), QStringLiteral("1")},
         {},
         {QStringLiteral("O usuário CARLOS.LIMA não tem permissão na empresa 1.")}},
        {"module that cannot be loaded", [] {},
         {QStringLiteral("--db"), site->databasePath(), QStringLiteral("--module"), site->databasePath()}, {},
         {QStringLiteral("não foi possível carregar o módulo ") + site->databasePath()}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const Outcome r = run(c.arguments, c.environment);
        EXPECT_EQ(r.code, 1);
        for (const QString &part : c.said)
            EXPECT_TRUE(r.err.contains(part)) << part.toStdString() << "\n" << r.err.toStdString();
        EXPECT_FALSE((r.out + r.err).contains(secret));
        EXPECT_FALSE((r.out + r.err).contains(hosttest::kRolePassword));
    }
    // Nothing was made where the start failed.
    EXPECT_FALSE(QFile::exists(fresh));
    EXPECT_FALSE(QFile::exists(missingFolder));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
}

TEST_F(OrbekHost, MakesTheDemoDatabaseAndShowsTheModulesScreen)
{
    const QString db = dir.filePath(QStringLiteral("demo.db"));
    const QString picture = dir.filePath(QStringLiteral("tela.png"));
    const Outcome r = run({QStringLiteral("--db"), db, QStringLiteral("--language"), QStringLiteral("3"),
                           QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Demo database created: ") + db + u'\n');
    EXPECT_FALSE(QImage(picture).isNull());

    // The module took its rows; the host's are written fresh on each run.
    erp::host::HostConnection connection(db, hosttest::kUser, 1);
    EXPECT_EQ(hosttest::sessionRows(connection.database()), QStringList());
    connection.writeSessionRows(erp::host::moduleParameters(db, hosttest::kUser, 2, 3));
    EXPECT_EQ(hosttest::sessionRows(connection.database()),
              (QStringList{QStringLiteral("*BDE*SERVER NAME|") + db + QStringLiteral("|1"),
                           QStringLiteral("*BDE*USER NAME|ORBEK$ADMIN|2"), QStringLiteral("*BDE*LANGUAGE|2|3"),
                           QStringLiteral("*BDE*DEFAULT COMPANY|3|4")}));
}

// An empty file (a `touch` or a failed copy) gets the demo, as a missing one
// does; a picture is taken without any display, on the offscreen platform.
TEST_F(OrbekHost, AnEmptyFileGetsTheDemoAndAPictureNeedsNoDisplay)
{
    const QString db = dir.filePath(QStringLiteral("vazio.db"));
    const QString picture = dir.filePath(QStringLiteral("tela.png"));
    QFile empty(db);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const Outcome r = run({QStringLiteral("--db"), db, QStringLiteral("--screenshot"), picture}, noDisplay());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Banco de demonstração criado: ") + db + u'\n');
    EXPECT_FALSE(QImage(picture).isNull());
    erp::host::HostConnection connection(db, hosttest::kUser, 1);
    EXPECT_FALSE(hosttest::rows(connection.database(),
                                QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO"))
                     .value(0, QStringLiteral("0"))
                     .startsWith(u'0'));
}

// An empty database of the test server for the host to fill; dropped at the end.
class ServerDatabase {
public:
    ServerDatabase() : m_name(QStringLiteral("orbek_host_") + QUuid::createUuid().toString(QUuid::Id128).left(12))
    {
        command(QStringLiteral("CREATE DATABASE ") + m_name);
    }
    ~ServerDatabase() { command(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name)); }
    QString conninfo() const { return testpg::connectionString() + QStringLiteral(" dbname=") + m_name; }

private:
    static void command(const QString &sql)
    {
        PGconn *conn = PQconnectdb(testpg::connectionString().toUtf8().constData());
        PGresult *r = PQexec(conn, sql.toUtf8().constData());
        EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
        PQclear(r);
        PQfinish(conn);
    }
    QString m_name;
};

TEST_F(OrbekHost, LoadsTheDemoIntoAnEmptyPostgreSQLDatabaseAndShowsTheModulesScreen)
{
    ORBEK_REQUIRE_PG();
    ServerDatabase server;
    const QString picture = dir.filePath(QStringLiteral("tela.png"));
    const QStringList arguments{QStringLiteral("--db"), server.conninfo(), QStringLiteral("--screenshot"), picture};
    const Outcome first = run(arguments);
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    // The connection string is never repeated: it may hold a password.
    EXPECT_EQ(first.out, QStringLiteral("Banco de demonstração criado: banco PostgreSQL\n"));
    EXPECT_FALSE(QImage(picture).isNull());

    const Outcome again = run(arguments);
    ASSERT_EQ(again.code, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, QString());

    // A module that does not start leaves no session rows behind, nor the
    // login's password anywhere in them (the owner sees every session's).
    const Outcome failed = run({QStringLiteral("--db"), server.conninfo(), QStringLiteral("--module"), site->databasePath()},
                               {{QStringLiteral("ORBEK_PASSWORD"), QStringLiteral("MariaConnSecret77")}});
    EXPECT_EQ(failed.code, 1);
    {
        PGconn *owner = PQconnectdb(server.conninfo().toUtf8().constData());
        PGresult *left = PQexec(owner, "SELECT count(*) FROM orbek.orbek_session");
        EXPECT_STREQ(PQgetvalue(left, 0, 0), "0");
        PQclear(left);
        PQfinish(owner);
    }

    erp::host::HostConnection connection(server.conninfo(), hosttest::kUser, 1);
    EXPECT_FALSE(connection.madeDemo());
    EXPECT_EQ(hosttest::sessionRows(connection.database()), QStringList());
    EXPECT_EQ(hosttest::rows(connection.database(), QStringLiteral("SELECT USER FROM DUAL")), QStringList{hosttest::kUser});
}

} // namespace
