#include "module/host/lifecycle.h"

#include "module/data/U_Datamodule_Library.h"
#include "module/errors/U_Erro.h"
#include "module/host/moduleinstances.h"
#include "module/services/services.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/ui/moduleapplication.h"

#include <memory>

namespace orbek {

namespace lifecycle {

namespace {

platform::ui::ModuleApplication *s_application = nullptr;
// The SOAP registrations: made at load, kept until unload.
std::unique_ptr<services::Registrations> s_services;

// Made when the library is loaded, gone when it is unloaded.
Module s_module;

} // namespace

Module::Module()
{
    try {
        s_application = new platform::ui::ModuleApplication;
        moduleinstances::createAtLoad(s_application);
        s_services = std::make_unique<services::Registrations>();
        platform::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    } catch (...) {
        m_startFailure = platform::ui::ModuleApplication::messageOf(std::current_exception());
    }
}

Module::~Module()
{
    moduleinstances::destroyAtLibExit();
    s_services.reset();
    // Windows cannot be destroyed once the host's application is gone (a
    // process ending without unloading the module): they are left to the end.
    if (QCoreApplication::instance())
        delete s_application;
    s_application = nullptr;
}

void Module::requireStarted() const
{
    if (!m_startFailure.isEmpty())
        throw platform::Error(tr("O módulo Movimento de Contas não pôde ser iniciado: %1").arg(m_startFailure));
}

void Module::dbSync(const platform::db::ConnectionHandle *hDb)
{
    requireStarted();
    if (!DataModule_Library)
        throw platform::Error(tr("O módulo Movimento de Contas já foi encerrado (LibExit)."));
    if (!hDb)
        throw platform::Error(tr("DBSync foi chamado sem a conexão do banco de dados."));
    if (s_application) {
        s_application->setExceptionHandler([](std::exception_ptr error) {
            // After LibExit the dialog is gone: the default box shows it.
            if (!F_Erro)
                std::rethrow_exception(error);
            F_Erro->Translate(error);
        });
    }
    DataModule_Library->AssumeConexaoDoHost(*hDb);
}

void Module::libExit()
{
    if (s_application)
        s_application->setExceptionHandler(nullptr);
    moduleinstances::destroyAtLibExit();
}

Module &module()
{
    return s_module;
}

} // namespace lifecycle

} // namespace orbek
