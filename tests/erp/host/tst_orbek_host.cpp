// orbek-host as people run it: its arguments, its failures, and a whole run
// that creates the demo database, hands the module its session rows and
// leaves a picture of the screen.

#include "tests/erp/host/demosite.h"

#include "erp/host/hostconnection.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int code;
    QString out;
    QString err;
};

class OrbekHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() { site = new hosttest::DemoSite; }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }

    Outcome run(const QStringList &arguments, const QMap<QString, QString> &environment = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (auto it = environment.cbegin(); it != environment.cend(); ++it)
            env.insert(it.key(), it.value());
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ORBEK_HOST_EXE), arguments);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "orbek-host did not end: " << arguments.join(u' ').toStdString();
        }
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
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
        {{QStringLiteral("--db")}, QStringLiteral("falta o valor de --db")},
        {{QStringLiteral("--db"), db, QStringLiteral("--language"), QStringLiteral("4")},
         QStringLiteral("idioma inválido: 4 (use 1, 2 ou 3)")},
        {{QStringLiteral("--db"), db, QStringLiteral("--company"), QStringLiteral("um")},
         QStringLiteral("empresa inválida: um")},
        {{QStringLiteral("--db"), db, QStringLiteral("--modal")}, QStringLiteral("argumento desconhecido: --modal")},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.arguments);
        EXPECT_EQ(r.code, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("orbek-host: ") + c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Uso: orbek-host --db ARQUIVO"))) << r.err.toStdString();
    }
}

TEST_F(OrbekHost, FailuresOnTheWayEndWithAReasonAndNoSecret)
{
    const QString fresh = dir.filePath(QStringLiteral("novo.db"));
    const QString secret = QStringLiteral("SEGREDOERRADO2025");
    const QString noSettings = dir.filePath(QStringLiteral("nenhum.ini"));
    const struct {
        QStringList arguments;
        QMap<QString, QString> environment;
        QString message;
    } cases[] = {
        {{QStringLiteral("--db"), fresh}, {{QStringLiteral("ORBEK_CONFIG"), noSettings}},
         QStringLiteral("a senha do papel ORBEK_USER não está configurada")},
        {{QStringLiteral("--db"), dir.filePath(QStringLiteral("sem/pasta/novo.db"))}, {}, QStringLiteral("sem/pasta/novo.db")},
        {{QStringLiteral("--db"), site->databasePath()}, {{QStringLiteral("ORBEK_ROLE_PASSWORD"), secret}},
         QStringLiteral("Senha ausente ou inválida para o papel ORBEK_USER")},
        {{QStringLiteral("--db"), site->databasePath(), QStringLiteral("--company"), QStringLiteral("99")}, {},
         QStringLiteral("Empresa 99 não cadastrada.")},
        {{QStringLiteral("--db"), site->databasePath(), QStringLiteral("--module"), dir.filePath(QStringLiteral("x.so"))},
         {}, QStringLiteral("não foi possível carregar o módulo ") + dir.filePath(QStringLiteral("x.so"))},
        {{QStringLiteral("--db"), site->databasePath(), QStringLiteral("--module"), site->databasePath()}, {},
         QStringLiteral("não foi possível carregar o módulo ")},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.arguments, c.environment);
        EXPECT_EQ(r.code, 1) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_FALSE((r.out + r.err).contains(secret));
        EXPECT_FALSE((r.out + r.err).contains(hosttest::kRolePassword));
    }
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST_F(OrbekHost, MakesTheDemoDatabaseAndShowsTheModulesScreen)
{
    const QString db = dir.filePath(QStringLiteral("demo.db"));
    const QString picture = dir.filePath(QStringLiteral("tela.png"));
    const Outcome r = run({QStringLiteral("--db"), db, QStringLiteral("--language"), QStringLiteral("3"),
                           QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Banco de demonstração criado: ") + db + u'\n');
    EXPECT_FALSE(QImage(picture).isNull());

    // The module took its rows; the host's are written fresh on each run.
    host::HostConnection connection(db, hosttest::kUser, 1);
    EXPECT_EQ(hosttest::sessionRows(connection.database()), QStringList());
    connection.writeSessionRows(host::moduleParameters(db, hosttest::kUser, 2, 3));
    EXPECT_EQ(hosttest::sessionRows(connection.database()),
              (QStringList{QStringLiteral("*BDE*SERVER NAME|") + db + QStringLiteral("|1"),
                           QStringLiteral("*BDE*USER NAME|ORBEK$ADMIN|2"), QStringLiteral("*BDE*LANGUAGE|2|3"),
                           QStringLiteral("*BDE*DEFAULT COMPANY|3|4")}));
}

} // namespace
