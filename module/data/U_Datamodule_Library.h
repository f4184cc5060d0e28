#pragma once
// TDataModule_Library: the module's one database connection, Database1
// under the alias "Data_Base", taken over from the host; the language
// dispatcher that switches the interface among Portuguese, Spanish and
// English; and the localizer of the data grid's built-in texts.

#include "module/data/oracledriver.h"
#include "platform/db/database.h"
#include "platform/ui/gridlocalizer.h"
#include "platform/ui/languagedispatcher.h"

#include <QCoreApplication>
#include <QObject>
#include <QTranslator>
#include <memory>

namespace orbek {

class TDataModule_Library : public QObject {
    Q_OBJECT

public:
    enum Idioma { Portugues = 1, Espanhol = 2, Ingles = 3 };

    // Runs DataModuleCreate. Destroying the data module closes Database1;
    // an adopted connection goes back to the host untouched.
    explicit TDataModule_Library(QObject *owner = nullptr);

    // Makes the host's open connection Database1's own: reads and deletes
    // the parameters the host left in the session table, makes them
    // Database1's parameters and sets the interface language from
    // "LANGUAGE". Errors reach the caller.
    void AssumeConexaoDoHost(const platform::db::ConnectionHandle &hDb);

    // Makes the company the database session's current one.
    void SetEmpresa(double codigo_empresa);

    // For a connection Database1 opens by itself: the role, the national
    // language settings and the company of "DEFAULT COMPANY".
    void Database1AfterConnect(platform::db::Database &Sender);
    // Loads "traducaodevexpress.ini" beside the host's executable into the
    // grid localizer when it is there.
    void DataModuleCreate();

private:
    // Qt's own texts (standard buttons, the file dialog) and its names of
    // months and days (the calendars) in the interface's language, not in
    // the machine's: the default locale and Qt's catalog of that language.
    void followLanguageInQt(int language);

    oracle::DriverRegistration m_oracleDriver;
    QTranslator m_qtTexts;
    std::unique_ptr<QTranslator> m_qtGaps;

public:
    platform::ui::LanguageDispatcher siLangDispatcher_Main;
    platform::db::Database Database1;
    platform::ui::GridLocalizer cxLocalizer;
};

// The module-wide instance; made at load, destroyed by LibExit.
extern TDataModule_Library *DataModule_Library;

} // namespace orbek
