/*
 * Prepares the module's Oracle connection and keeps the language of its texts and Qt's in step.
 * The constructor gives Database1 its default parameters and hooks; AssumeConexaoDoHost later
 * swaps in the host's connection with the parameters of its session, and takes the language from
 * them. Database1AfterConnect sets up the database session with role, NLS settings and company,
 * after a connect as after a reconnect. Language changes reach followLanguageInQt through the
 * dispatcher's signal, or by a direct call when the dispatcher has no change to tell.
 */
#include "module/data/U_Datamodule_Library.h"

#include "module/data/U_ORBEK.h"
#include "module/data/modulequery.h"
#include "module/data/oracledriver.h"
#include "module/data/settings.h"
#include "platform/core/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

namespace orbek {

TDataModule_Library *DataModule_Library = nullptr;

namespace {

// The company goes in as a bound value; SetEmpresa and Database1AfterConnect share this block.
const QString kSetEmpresa = QStringLiteral("BEGIN ORBEK.PKG_ORBEK.SET_EMPRESA(:empresa); END;");

// Parameters as NAME=value lines, in force until AssumeConexaoDoHost sets those of the host's
// session. DEFAULT COMPANY is read back by Database1AfterConnect.
QStringList defaultParams(const settings::DatabaseSettings &configured)
{
    return {
        QStringLiteral("SERVER NAME=") + configured.serverName,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=orbek$admin"),
        QStringLiteral("PASSWORD=") + configured.password,
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

// The role password is written into the SET ROLE statement: the one rule
// for it keeps it from ever changing what the statement says.
QString rolePassword()
{
    const platform::db::RolePassword password = settings::databaseSettings().rolePassword;
    // The password is fetched while the SET ROLE text is being built, so a missing one stops the
    // setup before any statement is sent.
    if (password.value.isEmpty())
        throw platform::Error(QCoreApplication::translate("TDataModule_Library",
                                                          "A senha do papel ORBEK_USER não está configurada "
                                                          "(ORBEK_ROLE_PASSWORD ou role_password em %1).")
                                  .arg(settings::settingsFilePath()));
    return platform::db::checkedRolePassword(password);
}

// Text that is no number, an empty one included, means Portuguese. A number outside the list
// passes through unchanged, and followLanguageInQt deals with it.
int idiomaDe(const QString &value)
{
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    return ok ? number : TDataModule_Library::Portugues;
}

// Qt's catalogs of these languages lack the file dialog's words for a
// folder and a drive, which Qt asks for under its icon provider.
class QtCatalogGaps final : public QTranslator {
public:
    explicit QtCatalogGaps(int language)
        : m_language(language)
    {
    }

    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string tells Qt to go on to the next translator, so every text but the two below
        // still comes from the catalog.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        struct Gap {
            const char *source;
            const char *portugues;
            const char *espanhol;
        };
        static const Gap gaps[] = {{"Folder", "Pasta", "Carpeta"}, {"Drive", "Unidade", "Unidad"}};
        for (const Gap &gap : gaps) {
            if (qstrcmp(source, gap.source) != 0)
                continue;
            if (m_language == TDataModule_Library::Portugues)
                return QString::fromUtf8(gap.portugues);
            if (m_language == TDataModule_Library::Espanhol)
                return QString::fromUtf8(gap.espanhol);
        }
        return {};
    }
    // The base class has loaded no catalog and would call itself empty, and Qt sends no
    // LanguageChange event when an empty translator is installed. English has no gap to fill, as
    // the source words are English already.
    bool isEmpty() const override { return m_language == TDataModule_Library::Ingles; }

private:
    int m_language;
};

} // namespace

// The languages stand in the same order as the choices in followLanguageInQt, which counts them
// from 1; a new language has to take the same place in both. Portuguese has no catalog because the
// source texts are written in it.
TDataModule_Library::TDataModule_Library(QObject *owner)
    : QObject(owner)
    , siLangDispatcher_Main({{QStringLiteral("Portuguese"), QString()},
                             {QStringLiteral("Spanish"), QStringLiteral(":/i18n/orbek_es.qm")},
                             {QStringLiteral("English"), QStringLiteral(":/i18n/orbek_en.qm")}})
{
    Database1.setDatabaseName(moduledata::dataBaseAlias());
    Database1.setDriverName(QStringLiteral("ORACLE"));
    Database1.setLoginPrompt(false);
    Database1.setParams(defaultParams(settings::databaseSettings()));
    Database1.afterConnect = [this](platform::db::Database &sender) { Database1AfterConnect(sender); };
    connect(&siLangDispatcher_Main, &platform::ui::LanguageDispatcher::languageChanged, this,
            [this](int number) { followLanguageInQt(number); });
    // A connection the server dropped and the driver opened again (the
    // host's too) has lost the role and the company: they are set again.
    Database1.afterReconnect = [this](platform::db::Database &sender) { Database1AfterConnect(sender); };
    DataModuleCreate();
}

// Replaces Qt's default locale, its catalog and the gap filler together. The old translators go
// first, so that no text of the previous language remains if the new catalog fails to load;
// destroying the gap filler also uninstalls it.
void TDataModule_Library::followLanguageInQt(int language)
{
    struct Choice {
        QLocale::Language language;
        QLocale::Territory territory;
        const char *catalog;
    };
    static const Choice choices[] = {
        {QLocale::Portuguese, QLocale::Brazil, "qtbase_pt_BR"},
        {QLocale::Spanish, QLocale::Spain, "qtbase_es"},
        {QLocale::English, QLocale::UnitedStates, "qtbase_en"},
    };
    // A number outside the list shows the source texts: Portuguese.
    const Choice &chosen = choices[language >= Portugues && language <= Ingles ? language - 1 : 0];
    QLocale::setDefault(QLocale(chosen.language, chosen.territory));
    QCoreApplication::removeTranslator(&m_qtTexts);
    m_qtGaps.reset();
    // Without the catalog (qt6-translations-l10n missing) Qt speaks English.
    if (m_qtTexts.load(QLatin1String(chosen.catalog), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qtTexts);
    // The entry's place gives the number back, now surely within the list: language 2 is entry 1
    // and gives 2 again, while 9 fell back to entry 0 and gives 1. Qt asks the translator
    // installed last first, so the gap filler comes before the catalog.
    m_qtGaps = std::make_unique<QtCatalogGaps>(&chosen - choices + 1);
    QCoreApplication::installTranslator(m_qtGaps.get());
}

// The handle is set twice: once before the session's parameters are fetched, then again after it
// was released to let them be changed. The language is read last, from the new parameters.
void TDataModule_Library::AssumeConexaoDoHost(const platform::db::ConnectionHandle &hDb)
{
    Database1.close();
    Database1.setHandle(hDb);
    QString parametros = U_ORBEK::ParametrosSessaoBDE();
    // What the host hands over in memory only, never in the session table
    // (the login's password): values of its connection named as the rows.
    if (hDb.connection) {
        // A reference, so each value taken is also removed from the host's connection and is
        // handed over only once.
        auto &values = hDb.connection->sessionValues();
        for (auto it = values.begin(); it != values.end();) {
            if (!it.key().startsWith(QLatin1String("*BDE*"))) {
                ++it;
                continue;
            }
            // Dropping the five characters of the prefix leaves an ordinary parameter line:
            // "*BDE*ABC" holding 7 becomes "ABC=7". The text fetched above must be empty or end in
            // a line break, or the first line added here would run into its last one.
            parametros += it.key().mid(5) + QLatin1Char('=') + it.value().toString() + QStringLiteral("\r\n");
            it = values.erase(it);
        }
    }
    // The parameters cannot change while connected, not even on the host's connection.
    Database1.releaseHandle();
    Database1.setParams(parametros.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    Database1.setHandle(hDb);
    const int language = idiomaDe(Database1.paramValue(QStringLiteral("LANGUAGE")));
    // Compared before the dispatcher is set, since afterwards the two would be equal.
    const bool changes = language != siLangDispatcher_Main.activeLanguage();
    siLangDispatcher_Main.setActiveLanguage(language);
    // The dispatcher tells only of a change; the language it starts with
    // is Qt's too.
    if (!changes)
        followLanguageInQt(language);
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    moduledata::executaComEmpresa(kSetEmpresa, codigo_empresa);
}

// Role, NLS settings and company belong to the Oracle session, not to this object, so a new
// session starts without them.
void TDataModule_Library::Database1AfterConnect(platform::db::Database &Sender)
{
    moduledata::runBlock(QStringLiteral("SET ROLE ORBEK_USER IDENTIFIED BY ") + rolePassword());
    moduledata::runBlock(QStringLiteral("BEGIN ORBEK.SET_NLS_PARAMETERS; END;"));
    // A company parameter that is missing or not a number falls back to company 1.
    const std::optional<double> empresa =
        platform::Variant(Sender.paramValue(QStringLiteral("DEFAULT COMPANY"))).tryDouble();
    moduledata::executaComEmpresa(kSetEmpresa, empresa.value_or(1.0));
}

// The translation file is optional and is looked for beside the running executable; without it the
// localizer is left untouched. It is switched on only after the texts are loaded and the language
// is chosen.
void TDataModule_Library::DataModuleCreate()
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
    if (!QFileInfo::exists(path))
        return;
    cxLocalizer.loadFromFile(path);
    cxLocalizer.setLanguageIndex(1);
    cxLocalizer.setActive(true);
}

} // namespace orbek
