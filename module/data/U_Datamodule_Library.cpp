#include "module/data/U_Datamodule_Library.h"

#include "module/data/U_ORBEK.h"
#include "module/data/modulequery.h"
#include "module/data/oracledriver.h"
#include "module/data/settings.h"
#include "platform/core/errors.h"

#include <QDir>
#include <QFileInfo>

namespace orbek {

TDataModule_Library *DataModule_Library = nullptr;

namespace {

const QString kSetEmpresa = QStringLiteral("BEGIN ORBEK.PKG_ORBEK.SET_EMPRESA(:empresa); END;");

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
    if (password.value.isEmpty())
        throw platform::Error(QCoreApplication::translate("TDataModule_Library",
                                                          "A senha do papel ORBEK_USER não está configurada "
                                                          "(ORBEK_ROLE_PASSWORD ou role_password em %1).")
                                  .arg(settings::settingsFilePath()));
    return platform::db::checkedRolePassword(password);
}

int idiomaDe(const QString &value)
{
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    return ok ? number : TDataModule_Library::Portugues;
}

} // namespace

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
    // A connection the server dropped and the driver opened again (the
    // host's too) has lost the role and the company: they are set again.
    Database1.afterReconnect = [this](platform::db::Database &sender) { Database1AfterConnect(sender); };
    DataModuleCreate();
}

void TDataModule_Library::AssumeConexaoDoHost(const platform::db::ConnectionHandle &hDb)
{
    Database1.close();
    Database1.setHandle(hDb);
    const QString parametros = U_ORBEK::ParametrosSessaoBDE();
    // The parameters cannot change while connected, not even on the host's connection.
    Database1.releaseHandle();
    Database1.setParams(parametros.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    Database1.setHandle(hDb);
    siLangDispatcher_Main.setActiveLanguage(idiomaDe(Database1.paramValue(QStringLiteral("LANGUAGE"))));
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    moduledata::executaComEmpresa(kSetEmpresa, codigo_empresa);
}

void TDataModule_Library::Database1AfterConnect(platform::db::Database &Sender)
{
    moduledata::runBlock(QStringLiteral("SET ROLE ORBEK_USER IDENTIFIED BY ") + rolePassword());
    moduledata::runBlock(QStringLiteral("BEGIN ORBEK.SET_NLS_PARAMETERS; END;"));
    const std::optional<double> empresa =
        platform::Variant(Sender.paramValue(QStringLiteral("DEFAULT COMPANY"))).tryDouble();
    moduledata::executaComEmpresa(kSetEmpresa, empresa.value_or(1.0));
}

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
