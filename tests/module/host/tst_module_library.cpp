// The module's shared library, loaded with dlopen and driven through its
// three entry points as the host drives it, on the demo database.

#include "tests/erp/host/demosite.h"

#include "erp/db/routines.h"
#include "erp/host/hostconnection.h"
#include "erp/host/modulelibrary.h"
#include "platform/core/format.h"
#include "platform/db/session.h"
#include "platform/ui/gridlocalizer.h"
#include "platform/ui/scriptedservices.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace orbek;

namespace {

using platform::ui::MessageAnswer;
using platform::ui::MessageButtons;
using platform::ui::MessageType;
using platform::ui::ScriptedServices;
using platform::ui::ShownMessage;

} // namespace

namespace platform::ui {
// Lets gtest print a message readably when a comparison fails. It finds the function through the
// namespace of its argument, so it has to stand in platform::ui.
void PrintTo(const ShownMessage &message, std::ostream *os)
{
    *os << '"' << message.text.toStdString() << "\" (type " << int(message.type) << ')';
}
} // namespace platform::ui

namespace {

// The Portuguese title, which is also the default by which screens() finds the module's windows.
const QString kTitle = QStringLiteral("Movimento de Contas");
const QString kWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

// Gives each test its own host connection and a newly loaded library, on one demo database shared
// by the whole suite. Rows a test leaves in the session table would therefore be seen by the next
// one, which is why some tests delete them at the end.
class ModuleLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() { site = new hosttest::DemoSite; }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }

    void SetUp() override
    {
        host = std::make_unique<erp::host::HostConnection>(site->databasePath(), hosttest::kUser, 1);
        load();
    }

    // Unloads the module before closing the host's connection, which the module may have adopted.
    // The clock offset and the environment variable belong to the process, so they are put back
    // here, where it also happens after a failed ASSERT.
    void TearDown() override
    {
        module.reset();
        host.reset();
        erp::db::setServerClockOffset(0);
        qunsetenv("ORBEK_ROLE_PASSWORD");
    }

    // The new library object is made before the old one is released, so a test that wants a true
    // reload has to reset module first.
    void load() { module = std::make_unique<erp::host::ModuleLibrary>(erp::host::ModuleLibrary::defaultPath()); }

    // The text of the error an entry point raised, taken while the module
    // (where its code may live) is loaded; empty when there was none.
    static QString errorOf(const std::function<void()> &call)
    {
        // The text is copied into a QString while the exception still exists. Anything not derived
        // from std::exception passes through to the test.
        try {
            call();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }

    // Plays the host's part in the order the module needs: first the session rows with the
    // parameters, then the call that reads them.
    void dbSync(int language = 1)
    {
        host->writeSessionRows(erp::host::moduleParameters(site->databasePath(), hosttest::kUser, language, 1));
        module->dbSync(host->handle());
        // Windows learn of a new language through posted events.
        QCoreApplication::processEvents();
    }

    // Looks in the default session, which the module shares with the test; null when the module
    // has no database there.
    static platform::db::Database *dataBase()
    {
        return platform::db::Session::defaultSession().findDatabase(QStringLiteral("Data_Base"));
    }

    // The module's screens alive, by their title in any language.
    static QList<QWidget *> screens(const QString &title = kTitle)
    {
        // Counts hidden windows too, so a screen that was closed but not destroyed is still found.
        // The title must match exactly, which means that after a change of language the caller
        // passes the new one.
        QList<QWidget *> found;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->windowTitle() == title)
                found.append(widget);
        }
        return found;
    }

    static hosttest::DemoSite *site;
    std::unique_ptr<erp::host::HostConnection> host;
    std::unique_ptr<erp::host::ModuleLibrary> module;
};

hosttest::DemoSite *ModuleLibrary::site = nullptr;

TEST_F(ModuleLibrary, DBSyncTakesTheHostsRowsInOrderAndDeletesThem)
{
    // Rows are added with the order numbers 3, 1, 2 and 4, so the expected list X, LANGUAGE,
    // SERVER NAME shows that the number decides and not the order of insertion. The marker is
    // removed at both ends of "*BDE*X*BDE*", and the row without a marker is left in the table.
    hosttest::addSessionRow(host->database(), QStringLiteral("*BDE*SERVER NAME"), site->databasePath(), 3);
    hosttest::addSessionRow(host->database(), QStringLiteral("*BDE*X*BDE*"), QStringLiteral("x"), 1);
    hosttest::addSessionRow(host->database(), QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("abc"), 2);
    hosttest::addSessionRow(host->database(), QStringLiteral("OUTRO"), QStringLiteral("fica"), 4);
    module->dbSync(host->handle());

    ASSERT_NE(dataBase(), nullptr);
    EXPECT_EQ(dataBase()->params(), (QStringList{QStringLiteral("X=x"), QStringLiteral("LANGUAGE=abc"),
                                                 QStringLiteral("SERVER NAME=") + site->databasePath()}));
    // The same connection object shows that the module works on the host's connection instead of
    // opening one.
    EXPECT_EQ(dataBase()->connection(), host->database().connection());
    EXPECT_EQ(hosttest::sessionRows(host->database()), QStringList{QStringLiteral("OUTRO|fica|4")});

    // The marked rows are gone by now, so a second call clears the parameters rather than keeping
    // the old ones.
    module->dbSync(host->handle());
    EXPECT_EQ(dataBase()->params(), QStringList());
    hosttest::exec(host->database(), QStringLiteral("DELETE FROM ORBEK.ORBEK_SESSION"));
}

// Changes the language while screens are open: 1 is Portuguese, 3 English and 2 Spanish. Screens
// already open must change their titles along with the new ones.
TEST_F(ModuleLibrary, TheScreensSpeakTheHostsLanguage)
{
    dbSync(1);
    module->exMovimentoBancario(false);
    ASSERT_EQ(screens().size(), 1);
    const QPointer<QWidget> first = screens().first();

    dbSync(3);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Account Movements"));
    module->exMovimentoBancario(false);
    const QList<QWidget *> english = screens(QStringLiteral("Account Movements"));
    EXPECT_EQ(english.size(), 2);
    // A new screen opens on the session's company, whatever the language.
    // (Adopting the connection again closed the first screen's queries.)
    const QWidget *second = english.first() == first ? english.last() : english.first();
    EXPECT_TRUE(second->findChild<QComboBox *>(QStringLiteral("DBLookupComboBox1"))
                    ->currentText()
                    .endsWith(QStringLiteral("01) Comercial Paulista de Alimentos Ltda")));

    dbSync(2);
    EXPECT_EQ(screens(QStringLiteral("Movimiento de Cuentas")).size(), 2);
    module->dbSync(host->handle()); // no rows: Portuguese again
    QCoreApplication::processEvents();
    EXPECT_EQ(screens().size(), 2);
}

// A refused handle must change nothing: the waiting row stays in the table and LANGUAGE keeps the
// 3 of the earlier call, although the row says 1.
TEST_F(ModuleLibrary, AHandleOfAnotherSessionReachesTheHostAsAnError)
{
    dbSync(3);
    hosttest::addSessionRow(host->database(), QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("1"), 1);
    // A session of its own makes the handle foreign, even though it opens the same database file.
    platform::db::Session other;
    platform::db::Database foreign(other);
    foreign.setDatabaseName(QStringLiteral("OUTRA_SESSAO"));
    foreign.setDriverName(QStringLiteral("SQLITE"));
    foreign.setParams({QStringLiteral("DATABASE NAME=") + site->databasePath()});
    foreign.open();

    EXPECT_EQ(errorOf([&] { module->dbSync(foreign.handle()); }),
              QStringLiteral("Database handle owned by a different session"));
    EXPECT_EQ(hosttest::sessionRows(host->database()), QStringList{QStringLiteral("*BDE*LANGUAGE|1|1")});
    EXPECT_EQ(dataBase()->paramValue(QStringLiteral("LANGUAGE")), QStringLiteral("3"));
    hosttest::exec(host->database(), QStringLiteral("DELETE FROM ORBEK.ORBEK_SESSION"));
}

// The server's clock and the local one are read one after the other, each
// to the second; starting early in a second keeps both in the same one.
void startOfASecond()
{
    // At 700 ms it sleeps 310 ms and wakes about 10 ms into the next second. At 600 ms or earlier
    // about 400 ms are left, and it returns at once.
    const int ms = QTime::currentTime().msec();
    if (ms > 600)
        QThread::msleep(1010 - ms);
}

// Tries both sides of the limit in both directions: 10800 seconds still opens the screen, 10801
// gives the warning.
TEST_F(ModuleLibrary, TheModalScreenOpensOnlyWithinThreeHoursOfTheServersClock)
{
    dbSync();
    const struct {
        qint64 offset;
        bool opens;
    } cases[] = {{3 * 3600, true}, {-3 * 3600, true}, {3 * 3600 + 1, false}, {-3 * 3600 - 1, false}, {0, true}};
    for (const auto &c : cases) {
        erp::db::setServerClockOffset(c.offset);
        // New services for each case, so messages and scripts do not carry over. When the screen
        // is refused the script does not run, and shown stays empty.
        ScriptedServices services;
        QStringList shown;
        services.modal.onNext([&](QDialog &screen) {
            shown << screen.windowTitle();
            screen.close();
        });
        // Has to come right before the call, so that little of the second is used up.
        startOfASecond();
        module->exMovimentoBancario(true);
        EXPECT_EQ(shown, c.opens ? QStringList{kTitle} : QStringList()) << c.offset;
        const QList<ShownMessage> warning{{MessageType::Warning, kWarning, MessageButtons::Ok, MessageAnswer::Ok}};
        EXPECT_EQ(services.messages.shown(), c.opens ? QList<ShownMessage>() : warning) << c.offset;
        EXPECT_EQ(screens().size(), 0) << "a modal screen outlived its call";
    }
}

// Five hours would stop a modal screen, yet both modeless ones open without a message. The first
// screen opened is tied to the host's event loop: closing it must end exec() with 0, while closing
// the second must not.
TEST_F(ModuleLibrary, ModelessScreensSkipTheClockAndTheFirstEndsTheHostsLoop)
{
    dbSync();
    erp::db::setServerClockOffset(5 * 3600);
    ScriptedServices services;
    module->exMovimentoBancario(false);
    // value(0) gives null for an empty list, so a missing screen fails the ASSERT below instead of
    // crashing. The QPointer turns null when the screen is destroyed, which the end of the test
    // relies on.
    const QPointer<QWidget> first = screens().value(0);
    module->exMovimentoBancario(false);
    QList<QWidget *> both = screens();
    both.removeOne(first);
    const QPointer<QWidget> second = both.value(0);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    EXPECT_EQ(services.messages.shown().size(), 0);

    // Closing the second leaves the loop running; closing the first ends it.
    const bool quitOnLast = QApplication::quitOnLastWindowClosed();
    // Otherwise Qt itself could end the loop when the last window closes, and the test could not
    // tell that from the module ending it.
    QApplication::setQuitOnLastWindowClosed(false);
    bool runningAfterSecond = false;
    // The inner timer is started after the second screen closes and fires in a later turn of the
    // loop. It can thus set the flag only if the loop is still running.
    QTimer::singleShot(0, [&] {
        second->close();
        QTimer::singleShot(0, [&] {
            runningAfterSecond = true;
            first->close();
        });
    });
    QTimer failSafe;
    // Ends a loop that nobody stopped after 30 seconds, with code 1 so that the check for 0 fails.
    failSafe.callOnTimeout([] { QCoreApplication::exit(1); });
    failSafe.start(30000);
    EXPECT_EQ(QApplication::exec(), 0);
    QApplication::setQuitOnLastWindowClosed(quitOnLast);
    EXPECT_TRUE(runningAfterSecond);

    // Hidden, alive until the module is unloaded, also past LibExit.
    EXPECT_TRUE(first && second);
    module->libExit();
    EXPECT_TRUE(first && second);
    // Unloading the library is what destroys the screens; closing them and libExit left both
    // alive.
    module.reset();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

// After libExit a second call does nothing, while the other two entry points raise errors, each
// with its own text: dbSync says that the module has ended, and the screen call misses the
// database that libExit removed.
TEST_F(ModuleLibrary, LibExitTwiceIsHarmlessAndOnlyUnloadingMayFollow)
{
    // Counts the lookup window by its object name. It exists once after dbSync and must be gone
    // after libExit.
    const auto lookupsForReports = [] {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += widget->objectName() == QLatin1String("TF_PesquisaGlobal5Report");
        return count;
    };
    dbSync();
    EXPECT_EQ(lookupsForReports(), 1);
    module->libExit();
    EXPECT_EQ(lookupsForReports(), 0);
    EXPECT_EQ(dataBase(), nullptr);
    EXPECT_EQ(errorOf([&] { module->libExit(); }), QString());
    EXPECT_EQ(errorOf([&] { module->dbSync(host->handle()); }),
              QStringLiteral("O módulo Movimento de Contas já foi encerrado (LibExit)."));
    EXPECT_EQ(errorOf([&] { module->exMovimentoBancario(true); }),
              QStringLiteral("Banco de dados 'Data_Base' não encontrado."));
    EXPECT_EQ(screens().size(), 0);
}

// Without a dbSync the module opens its own connection, which is why it must differ from the
// host's. The screen still opens on the same company.
TEST_F(ModuleLibrary, BeforeDBSyncTheModuleConnectsByItselfFromTheSettings)
{
    ScriptedServices services;
    QString company;
    services.modal.onNext([&](QDialog &screen) {
        company = screen.findChild<QComboBox *>(QStringLiteral("DBLookupComboBox1"))->currentText();
        screen.close();
    });
    startOfASecond();
    module->exMovimentoBancario(true);
    EXPECT_TRUE(company.endsWith(QStringLiteral("01) Comercial Paulista de Alimentos Ltda"))) << company.toStdString();
    ASSERT_NE(dataBase(), nullptr);
    EXPECT_NE(dataBase()->connection(), host->database().connection());

    // The error reaches the host, without the password.
    const QString secret = QStringLiteral("SEGREDOERRADO2025");
    // The wrong password takes effect when the module connects again, so the open database is
    // closed before the next call. TearDown removes the variable.
    qputenv("ORBEK_ROLE_PASSWORD", secret.toUtf8());
    dataBase()->close();
    const QString error = errorOf([&] { module->exMovimentoBancario(true); });
    EXPECT_TRUE(error.contains(QStringLiteral("Senha ausente ou inválida"))) << error.toStdString();
    EXPECT_FALSE(error.contains(secret)) << error.toStdString();
    EXPECT_EQ(screens().size(), 0);
}

TEST_F(ModuleLibrary, LoadingSetsTheShortDateFormat)
{
    // The format settings are shared by the process. They are changed while the module is
    // unloaded, so the value found afterwards can only come from loading it.
    module.reset();
    platform::formatSettings().shortDateFormat = QStringLiteral("yyyy-mm-dd");
    load();
    EXPECT_EQ(platform::formatSettings().shortDateFormat, QStringLiteral("dd/mm/yyyy"));
    // 5 March has different numbers for day and month, so a swapped order would show: "05/03/2025"
    // and not "03/05/2025".
    EXPECT_EQ(platform::formatDateTime(QString(), platform::DateTime::fromDate(2025, 3, 5)), QStringLiteral("05/03/2025"));
}

// traducaodevexpress.ini beside the executable is read when the module is
// loaded (see the resource lock in CMakeLists.txt).
class ModuleLocalizer : public ModuleLibrary {
protected:
    // The file goes last, after the module is unloaded, so that later tests load without it.
    void TearDown() override
    {
        ModuleLibrary::TearDown();
        QFile::remove(path);
    }
    // The file is read at loading, so the old module must be gone and the new content closed on
    // disk before load().
    void reloadWith(const QByteArray &content)
    {
        module.reset();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        load();
    }
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
};

TEST_F(ModuleLocalizer, TheGridTextsComeFromTheFileUntilLibExit)
{
    // Both sections have the same key, so the result shows which one was chosen: Portuguese, as no
    // language has been set. After libExit the caller's default is returned again.
    reloadWith("[English]\nNoData=<No data>\n[Português]\nNoData=<Nada a exibir>\n");
    EXPECT_EQ(platform::ui::gridText(QStringLiteral("NoData"), QStringLiteral("padrão")), QStringLiteral("<Nada a exibir>"));
    module->libExit();
    EXPECT_EQ(platform::ui::gridText(QStringLiteral("NoData"), QStringLiteral("padrão")), QStringLiteral("padrão"));
}

TEST_F(ModuleLocalizer, AnUnreadableFileIsReportedByTheEntryPoints)
{
    reloadWith("[English]\nNoData\n");
    const QString failure = QStringLiteral("O módulo Movimento de Contas não pôde ser iniciado: O arquivo de traduções da "
                                           "grade %1 não pôde ser lido: linha 2: esperava-se \"Identificador=texto\".")
                                .arg(path);
    EXPECT_EQ(errorOf([&] { module->dbSync(host->handle()); }), failure);
    EXPECT_EQ(errorOf([&] { module->exMovimentoBancario(false); }), failure);
    EXPECT_EQ(errorOf([&] { module->libExit(); }), QString());
    EXPECT_EQ(dataBase(), nullptr);
}

} // namespace
