// The data module: taking over the host's connection with the parameters
// the host left, the language, a connection of its own with the settings,
// and the grid localizer file beside the executable.

#include "datamodulefixture.h"

#include "module/data/U_ORBEK.h"
#include "platform/core/errors.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/ui/gridlocalizer.h"

#include <QDir>
#include <QFile>

using namespace orbek;

// Runs the data module in two modes: on the connection handed over by the host, and on one it
// opens from its own parameters. The adoption tests write session rows, call AssumeConexaoDoHost
// and check the parameters, the language and the rows left behind. The other tests close the
// adopted connection and let the first query open a new one, so settings and environment must be
// in place before that query. The site's database and settings file are shared by the tests of a
// fixture, which is why tests clean up what they leave there.
hosttest::DemoSite *DataModuleTest::site = nullptr;

namespace {

using platform::Variant;
using hosttest::addSessionRow;
using hosttest::sessionRows;

// The Portuguese text is both the lookup key and the fallback, so it has to match the source
// string letter for letter or the translations are not found.
const char *const kWarning = "Data/hora do servidor é muito diferente do computador local.";

// The lookup is repeated on each call, so the result follows the language active at that moment.
// Without a matching translation Qt returns the source text, which is why Portuguese needs no
// catalog here.
QString warningText()
{
    return QCoreApplication::translate("ex_movimento_bancario", kWarning);
}

using Adoption = DataModuleTest;

// SetUp has already adopted the handle once with no parameters waiting; this second adoption on
// the same object is the one that picks up the rows.
TEST_F(Adoption, TheHostsRowsBecomeTheParametersAndAreDeleted)
{
    host->writeSessionRows(erp::host::moduleParameters(site->databasePath(), hosttest::kUser, 3, 2));
    addSessionRow(hostDb(), QStringLiteral("OUTRO"), QStringLiteral("fica"), 9);
    dataModule->AssumeConexaoDoHost(host->handle());

    EXPECT_EQ(dataModule->Database1.params(),
              (QStringList{QStringLiteral("SERVER NAME=") + site->databasePath(),
                           QStringLiteral("USER NAME=") + hosttest::kUser, QStringLiteral("LANGUAGE=3"),
                           QStringLiteral("DEFAULT COMPANY=2")}));
    // The row without the parameter marker belongs to someone else, so adoption must leave it in
    // the table.
    EXPECT_EQ(sessionRows(hostDb()), QStringList{QStringLiteral("OUTRO|fica|9")});
    // Adopted, not reopened: the host's own connection, its company untouched.
    EXPECT_EQ(dataModule->Database1.connection(), hostDb().connection());
    // The host opened its connection for company 1. The DEFAULT COMPANY=2 just received is stored
    // as a parameter but not applied to a connection that is already open.
    EXPECT_EQ(U_ORBEK::EmpresaAtual(), Variant(1));
    // The other row would otherwise stay in the shared database and turn up in the next test's
    // session rows.
    hosttest::exec(hostDb(), QStringLiteral("DELETE FROM ORBEK.ORBEK_SESSION"));
}

TEST_F(Adoption, TheLanguageFollowsTheFirstLanguageRow)
{
    const QString portugues = QString::fromUtf8(kWarning);
    const QString espanhol = QStringLiteral("La fecha/hora del servidor es muy diferente de la del equipo local.");
    const QString ingles = QStringLiteral("The server's date/time is very different from this computer's.");
    // No row, a null or text that is not a number gives language 1, and blanks around a number are
    // ignored. Language 7 is kept as the active number although its text falls back to Portuguese.
    // With two rows the lower N_VALUE wins, so 2 beats 3. The last row shows that the marker is
    // removed wherever it occurs: "*BDE*LANG*BDE*UAGE" becomes LANGUAGE.
    const struct {
        QList<QPair<QString, Variant>> rows; // LANGUAGE values in N_VALUE order
        int language;
        QString texts;
    } cases[] = {
        {{}, 1, portugues},
        {{{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3")}}, 3, ingles},
        {{{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral(" 2 ")}}, 2, espanhol},
        {{{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("abc")}}, 1, portugues},
        {{{QStringLiteral("*BDE*LANGUAGE"), Variant()}}, 1, portugues},
        {{{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("7")}}, 7, portugues},
        {{{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2")}, {QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3")}},
         2, espanhol},
        {{{QStringLiteral("*BDE*LANG*BDE*UAGE"), QStringLiteral("3")}}, 3, ingles},
    };
    for (const auto &c : cases) {
        for (int i = 0; i < c.rows.size(); ++i)
            addSessionRow(hostDb(), c.rows[i].first, c.rows[i].second, i + 1);
        // Adoption deletes the rows it reads, so a case starts with none left from the one before.
        // It also replaces the old parameters instead of adding to them, as the count below shows.
        dataModule->AssumeConexaoDoHost(host->handle());
        EXPECT_EQ(dataModule->siLangDispatcher_Main.activeLanguage(), c.language) << c.language;
        EXPECT_EQ(warningText(), c.texts) << c.language;
        EXPECT_EQ(dataModule->Database1.params().size(), c.rows.size());
    }
    // The last case left English active, so Portuguese after the reset can only mean that the
    // translation was removed.
    dataModule.reset();
    EXPECT_EQ(warningText(), portugues); // the catalog goes with the data module
}

// The first adoption leaves language 3 in force, and then a row asking for 2 is put in wait. If
// the refused call read anything, the parameters or the language would change to 2; if it deleted
// anything, the row would be gone.
TEST_F(Adoption, AHandleOfAnotherSessionIsRefusedAndNothingIsRead)
{
    addSessionRow(hostDb(), QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
    dataModule->AssumeConexaoDoHost(host->handle());
    addSessionRow(hostDb(), QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1);

    // The second database opens the same file with the same driver under another session, so the
    // owning session is what the refusal has to notice.
    platform::db::Session other;
    platform::db::Database foreign(other);
    foreign.setDatabaseName(QStringLiteral("OUTRA_SESSAO"));
    foreign.setDriverName(QStringLiteral("SQLITE"));
    foreign.setParams({QStringLiteral("DATABASE NAME=") + site->databasePath()});
    foreign.open();
    try {
        dataModule->AssumeConexaoDoHost(foreign.handle());
        FAIL() << "a handle of another session was taken";
    } catch (const platform::db::DatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Database handle owned by a different session"));
    }
    EXPECT_EQ(sessionRows(hostDb()), QStringList{QStringLiteral("*BDE*LANGUAGE|2|1")});
    EXPECT_EQ(dataModule->Database1.params(), QStringList{QStringLiteral("LANGUAGE=3")});
    EXPECT_EQ(dataModule->siLangDispatcher_Main.activeLanguage(), 3);
    // The refused call left its row in place, so the test has to remove it itself.
    hosttest::exec(hostDb(), QStringLiteral("DELETE FROM ORBEK.ORBEK_SESSION"));
}

// A connection the data module opens by itself, from its own parameters.
class OwnConnection : public DataModuleTest {
protected:
    // The base fixture adopts the host's connection; closing it makes the next query open one from
    // the parameters. The message handler goes in last, so the log starts after this preparation.
    void SetUp() override
    {
        DataModuleTest::SetUp();
        dataModule->Database1.close();
        qInstallMessageHandler(&OwnConnection::keepMessage);
    }
    // Tests here overwrite the settings file and the role password variable, both of which outlive
    // the fixture object. They are restored before the base class destroys the data module and the
    // host.
    void TearDown() override
    {
        qInstallMessageHandler(nullptr);
        site->writeSettings({{QStringLiteral("role_password"), hosttest::kRolePassword},
                             {QStringLiteral("server_name"), site->databasePath()}});
        qunsetenv("ORBEK_ROLE_PASSWORD");
        DataModuleTest::TearDown();
    }

    // Qt takes a plain function pointer as message handler, so both this method and the list it
    // fills are static. The list is not emptied between tests and keeps growing.
    static void keepMessage(QtMsgType, const QMessageLogContext &, const QString &text) { log.append(text); }

    // Every text an error of the first query would show.
    static QString errorTexts()
    {
        // The call matters for its side effect: as the first query after a close it opens the
        // connection, and an error in the settings, the role or the server surfaces here. The
        // database error is caught first because it has two more texts to search. With no error
        // the result is empty, and a test looking for a message fails.
        try {
            U_ORBEK::EmpresaAtual();
        } catch (const platform::db::DatabaseError &e) {
            return e.message() + u'\n' + e.databaseText() + u'\n' + e.statement();
        } catch (const platform::Error &e) {
            return e.message();
        }
        return QString();
    }

    static QStringList log;
};

QStringList OwnConnection::log;

TEST_F(OwnConnection, EnablesTheRoleAndSetsTheDefaultCompany)
{
    // The company is read as a number with a decimal comma, so "4,0" gives 4. A missing line or
    // one that is not a number falls back to 1.
    const struct {
        QString line; // the DEFAULT COMPANY line, or none
        int company;
    } cases[] = {
        {QString(), 1},
        {QStringLiteral("DEFAULT COMPANY=3"), 3},
        {QStringLiteral("DEFAULT COMPANY=4,0"), 4},
        {QStringLiteral("DEFAULT COMPANY=abc"), 1},
    };
    for (const auto &c : cases) {
        QStringList params = {QStringLiteral("SERVER NAME=") + site->databasePath(), QStringLiteral("USER NAME=orbek$admin")};
        if (!c.line.isEmpty())
            params.append(c.line);
        // The connection is closed before the parameters change, so the query below opens a new
        // one with them. The session values are read after that query because they are set while
        // opening.
        dataModule->Database1.close();
        dataModule->Database1.setParams(params);
        EXPECT_EQ(U_ORBEK::EmpresaAtual(), Variant(c.company)) << c.line.toStdString();
        const auto &session = dataModule->Database1.connection()->sessionValues();
        EXPECT_EQ(session.value(QStringLiteral("ORBEK.PAPEL_ATIVO")), Variant("ORBEK_USER"));
        EXPECT_EQ(session.value(QStringLiteral("NLS_DATE_FORMAT")), Variant("DD/MM/YYYY"));
        // A company of 1 could also come from the host's connection, so the pointers are compared
        // to show that the module opened its own.
        EXPECT_NE(dataModule->Database1.connection(), hostDb().connection());
    }
}

TEST_F(OwnConnection, TakesServerAndPasswordFromTheSettingsTheEnvironmentFirst)
{
    // The U_ORBEK functions take no data module as argument, so the fixture's one is removed
    // before another is built for them to work on.
    dataModule.reset();
    // The file names a server that does not exist, so the queries at the end can succeed only if
    // the environment won.
    site->writeSettings({{QStringLiteral("role_password"), hosttest::kRolePassword},
                         {QStringLiteral("server_name"), QStringLiteral("/nao/existe.db")},
                         {QStringLiteral("password"), QStringLiteral("SENHADOUSUARIO77")}});
    qputenv("ORBEK_SERVER_NAME", QFile::encodeName(site->databasePath()));
    TDataModule_Library fresh;
    // Removed before the first query, so the parameters checked below show that the variable was
    // read during construction and its value kept.
    qunsetenv("ORBEK_SERVER_NAME");

    // The count covers the complete default list, so adding or dropping a default parameter
    // changes this number.
    EXPECT_EQ(fresh.Database1.params().size(), 21);
    EXPECT_EQ(fresh.Database1.paramValue(QStringLiteral("SERVER NAME")), site->databasePath());
    EXPECT_EQ(fresh.Database1.paramValue(QStringLiteral("USER NAME")), QStringLiteral("orbek$admin"));
    EXPECT_EQ(fresh.Database1.paramValue(QStringLiteral("PASSWORD")), QStringLiteral("SENHADOUSUARIO77"));
    EXPECT_EQ(U_ORBEK::UsuarioAtual(), QStringLiteral("ORBEK$ADMIN")); // Oracle names users in upper case
    EXPECT_EQ(U_ORBEK::EmpresaAtual(), Variant(1));
}

TEST_F(OwnConnection, PasswordsNeverShowInErrorsOrInTheLog)
{
    const QString secret = QStringLiteral("SEGREDOERRADO2025");
    const QString userSecret = QStringLiteral("SENHADOUSUARIO77");
    // The cases cover a wrong role password, one with characters that are not allowed, none at
    // all, and a wrong one in the environment that overrides a good one in the file. The second
    // value still contains the plain secret, so the search below would find it even if the whole
    // value were quoted.
    const struct {
        QMap<QString, QString> settings;
        QString environment; // ORBEK_ROLE_PASSWORD
        QString shown;       // part of the error people read
    } cases[] = {
        {{{QStringLiteral("role_password"), secret}, {QStringLiteral("password"), userSecret}}, QString(),
         QStringLiteral("Senha ausente ou inválida")},
        {{{QStringLiteral("role_password"), secret + QStringLiteral("' OR 'x")}}, QString(),
         QStringLiteral("tem caracteres além de letras e algarismos")},
        {{{QStringLiteral("password"), userSecret}}, QString(), QStringLiteral("não está configurada")},
        {{{QStringLiteral("role_password"), hosttest::kRolePassword}}, secret, QStringLiteral("Senha ausente ou inválida")},
    };
    for (const auto &c : cases) {
        site->writeSettings(c.settings);
        if (c.environment.isEmpty())
            qunsetenv("ORBEK_ROLE_PASSWORD");
        else
            qputenv("ORBEK_ROLE_PASSWORD", c.environment.toUtf8());
        dataModule->Database1.close();
        // The user's password is put in the parameters in every case, so an error text that
        // printed the connection parameters would be caught.
        dataModule->Database1.setParams({QStringLiteral("SERVER NAME=") + site->databasePath(),
                                         QStringLiteral("PASSWORD=") + userSecret});
        const QString texts = errorTexts();
        EXPECT_TRUE(texts.contains(c.shown)) << texts.toStdString();
        EXPECT_FALSE(texts.contains(secret)) << texts.toStdString();
        EXPECT_FALSE(texts.contains(userSecret)) << texts.toStdString();
    }
    // Checked after the loop, so it covers messages from all the cases. as_const keeps the range
    // loop from detaching the list.
    for (const QString &line : std::as_const(log)) {
        EXPECT_FALSE(line.contains(secret)) << line.toStdString();
        EXPECT_FALSE(line.contains(userSecret)) << line.toStdString();
    }
}

// A role password the role cannot take is refused by one rule, and the
// message names where it came from: the environment or the file.
TEST_F(OwnConnection, ABadRolePasswordIsBlamedOnItsRealSource)
{
    const QString bad = QStringLiteral("Bad!pw1");
    // The environment case puts a good password in the file, which proves that the bad one came
    // from the variable. Each case also names the text that must not appear, because a message
    // blaming both sources would send the reader to the wrong place.
    const struct {
        const char *what;
        QString inFile, inEnvironment, named, notNamed;
    } cases[] = {
        {"environment", hosttest::kRolePassword, bad, QStringLiteral("em ORBEK_ROLE_PASSWORD"),
         QStringLiteral("role_password em")},
        {"file", bad, QString(), QStringLiteral("role_password em ") + site->settingsPath(),
         QStringLiteral("ORBEK_ROLE_PASSWORD")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        site->writeSettings({{QStringLiteral("role_password"), c.inFile}});
        if (c.inEnvironment.isEmpty())
            qunsetenv("ORBEK_ROLE_PASSWORD");
        else
            qputenv("ORBEK_ROLE_PASSWORD", c.inEnvironment.toUtf8());
        dataModule->Database1.close();
        dataModule->Database1.setParams({QStringLiteral("SERVER NAME=") + site->databasePath()});
        const QString texts = errorTexts();
        // Cleared as soon as the error has been read, so a failed check or the next case does not
        // inherit the variable.
        qunsetenv("ORBEK_ROLE_PASSWORD");
        EXPECT_TRUE(texts.contains(QStringLiteral("tem caracteres além de letras e algarismos"))) << texts.toStdString();
        EXPECT_TRUE(texts.contains(c.named)) << texts.toStdString();
        EXPECT_FALSE(texts.contains(c.notNamed)) << texts.toStdString();
        EXPECT_FALSE(texts.contains(bad)) << texts.toStdString();
    }
}

TEST_F(OwnConnection, WithoutAServerNameSaysWhichSettingIsMissing)
{
    // The role password is valid, so the missing server name is what the opening has to complain
    // about.
    qputenv("ORBEK_ROLE_PASSWORD", hosttest::kRolePassword.toUtf8());
    // The parameter is present but empty, and this must count as missing. The message names the
    // environment variable, which tells the user what to set.
    dataModule->Database1.setParams({QStringLiteral("SERVER NAME="), QStringLiteral("USER NAME=orbek$admin")});
    EXPECT_TRUE(errorTexts().contains(QStringLiteral("ORBEK_SERVER_NAME"))) << errorTexts().toStdString();
}

} // namespace
