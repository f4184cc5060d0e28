// The reconciliation screen through the module's fourth entry point,
// ex_conciliacao_bancaria, loaded with dlopen as the host loads it: the
// same clock check as ex_movimento_bancario for a modal screen, none for a
// modeless one.

#include "erp/db/routines.h"
#include "erp/host/hostconnection.h"
#include "erp/host/modulelibrary.h"
#include "platform/ui/scriptedservices.h"
#include "tests/erp/host/demosite.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QPointer>
#include <QThread>
#include <QTime>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using platform::ui::MessageType;
using platform::ui::ScriptedServices;

// Opens the reconciliation screen in two ways: by calling the loaded module inside this process,
// and by running the host program as a child process. The fixture shares one demo site across its
// tests and gives a test its own host connection and module through carrega(), which must run
// before the entry point is called. The first test shifts the server clock and watches which
// screens and messages appear; the second judges the child by its exit code, error text and
// screenshot. Screens are recognised by this title.
const QString kTitulo = QStringLiteral("Conciliação Bancária");

class Entrada : public ::testing::Test {
protected:
    static void SetUpTestSuite() { site = new hosttest::DemoSite; }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }
    // The module goes first because it was given the host's connection handle. The clock offset is
    // set through a free function, not through the fixture's objects, so it is put back to zero
    // for the next test.
    void TearDown() override
    {
        module.reset();
        host.reset();
        erp::db::setServerClockOffset(0);
    }
    // The session rows are written before dbSync, so that they are already in place when the
    // module receives the handle. The fixed 1 is the language, and the company is passed both to
    // the connection and to the rows.
    void carrega(const QString &usuario, int empresa)
    {
        host = std::make_unique<erp::host::HostConnection>(site->databasePath(), usuario, empresa);
        module = std::make_unique<erp::host::ModuleLibrary>(erp::host::ModuleLibrary::defaultPath());
        host->writeSessionRows(erp::host::moduleParameters(site->databasePath(), usuario, 1, empresa));
        module->dbSync(host->handle());
        QCoreApplication::processEvents();
    }
    // Hidden windows count too, since the search goes by title alone; a closed screen that was not
    // destroyed would still be found.
    static QList<QWidget *> telas()
    {
        QList<QWidget *> found;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowTitle() == kTitulo)
                found.append(w);
        return found;
    }
    // Keeps the call that follows from straddling a change of second, which could turn a
    // difference of 10800 seconds into 10801. At 700 ms it sleeps 310 ms and wakes about 10 ms
    // into the next second; at 600 ms or less it goes on at once.
    static void inicioDeSegundo()
    {
        const int ms = QTime::currentTime().msec();
        if (ms > 600)
            QThread::msleep(1010 - ms);
    }
    static hosttest::DemoSite *site;
    std::unique_ptr<erp::host::HostConnection> host;
    std::unique_ptr<erp::host::ModuleLibrary> module;
};

hosttest::DemoSite *Entrada::site = nullptr;

TEST_F(Entrada, TheModalScreenOpensOnlyWithinThreeHoursOfTheServersClockTheModelessAlways)
{
    carrega(hosttest::kUser, 1);
    // The limit itself is still accepted: 10800 seconds open the screen and 10801 do not, whether
    // the server is ahead or behind. The closing 0 shows that an earlier refusal does not stick.
    const struct {
        qint64 offset;
        bool abre;
    } casos[] = {{3 * 3600, true}, {3 * 3600 + 1, false}, {-3 * 3600 - 1, false}, {0, true}};
    for (const auto &c : casos) {
        erp::db::setServerClockOffset(c.offset);
        ScriptedServices services;
        QStringList vistas;
        // Closing the screen from inside the handler lets the modal call return. When the clock
        // check refuses, the handler does not run and vistas stays empty.
        services.modal.onNext([&](QDialog &tela) {
            vistas << tela.windowTitle();
            tela.close();
        });
        inicioDeSegundo();
        module->exConciliacaoBancaria(true);
        EXPECT_EQ(vistas, c.abre ? QStringList{kTitulo} : QStringList()) << c.offset;
        EXPECT_EQ(services.messages.texts(),
                  c.abre ? QStringList()
                         : QStringList{QStringLiteral("Data/hora do servidor é muito diferente do computador local.")})
            << c.offset;
        EXPECT_EQ(telas().size(), 0) << "a modal screen outlived its call";
    }
    // Five hours is beyond the limit that stopped the modal screen, so opening without a message
    // proves that the modeless path skips the check.
    erp::db::setServerClockOffset(5 * 3600);
    ScriptedServices services;
    module->exConciliacaoBancaria(false);
    // value(0) yields null on an empty list, so a screen that did not open fails the assertion
    // below instead of crashing the test.
    const QPointer<QWidget> tela = telas().value(0);
    ASSERT_TRUE(tela);
    EXPECT_TRUE(tela->isVisible());
    EXPECT_TRUE(services.messages.texts().isEmpty());
    tela->close();
}

// orbek-host opens it with --tela conciliacao; another name is refused.
TEST_F(Entrada, TheHostOpensItWithTelaConciliacao)
{
    QTemporaryDir dir;
    // The child draws offscreen, so it needs no display, and its configuration directory lies in
    // the temporary folder, apart from the user's own settings. A crash is reported as -1 because
    // the exit code means nothing after one.
    const auto roda = [&](const QStringList &argumentos) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ORBEK_HOST_EXE), argumentos);
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::make_pair(p.exitStatus() == QProcess::CrashExit ? -1 : p.exitCode(),
                              QString::fromUtf8(p.readAllStandardError()));
    };
    const QString banco = dir.filePath(QStringLiteral("demo.db"));
    // The child works on a copy, so whatever it writes does not reach the database the suite
    // shares.
    ASSERT_TRUE(QFile::copy(site->databasePath(), banco));
    const QString imagem = dir.filePath(QStringLiteral("tela.png"));
    const auto [codigo, erro] = roda({QStringLiteral("--db"), banco, QStringLiteral("--tela"),
                                      QStringLiteral("conciliacao"), QStringLiteral("--screenshot"), imagem});
    ASSERT_EQ(codigo, 0) << erro.toStdString();
    const QImage conciliacao(imagem);
    ASSERT_FALSE(conciliacao.isNull());
    // Not the bank screen: that one is another size.
    const QString outra = dir.filePath(QStringLiteral("movimento.png"));
    ASSERT_EQ(roda({QStringLiteral("--db"), banco, QStringLiteral("--screenshot"), outra}).first, 0);
    EXPECT_NE(QImage(outra).size(), conciliacao.size());
    // An unknown name must end with code 2 and a message listing the accepted names, so a new
    // screen changes this text as well.
    const auto [recusa, motivo] = roda({QStringLiteral("--db"), banco, QStringLiteral("--tela"), QStringLiteral("extrato")});
    EXPECT_EQ(recusa, 2);
    EXPECT_TRUE(motivo.contains(QStringLiteral("tela desconhecida: extrato (movimento ou conciliacao)"))) << motivo.toStdString();
}

} // namespace
