#include "module/host/moduleinstances.h"

#include "module/data/U_Datamodule_Library.h"
#include "module/errors/U_Erro.h"
#include "module/filter/C_FiltroGlobal.h"
#include "module/filter/listingreport.h"
#include "module/lookup/C_PesquisaGlobal.h"
#include "module/lookup/C_PesquisaGlobal2.h"
#include "module/lookup/C_PesquisaGlobal5.h"
#include "module/lookup/C_PesquisaGlobal5Report.h"
#include "platform/ui/moduleapplication.h"

#include <QCoreApplication>
#include <utility>

namespace orbek {

namespace moduleinstances {

namespace {

template <class T>
void destroy(T *&instance)
{
    delete std::exchange(instance, nullptr);
}

// A window cannot be destroyed once the host's application is gone (a
// process ending without unloading the module): it is let go instead.
template <class T>
void destroyWindow(T *&instance)
{
    if (QCoreApplication::instance())
        destroy(instance);
    else
        instance = nullptr;
}

// Created hidden; the module application keeps it as one of its windows.
template <class T>
void createWindow(T *&instance, QObject *owner)
{
    instance = new T;
    if (auto *application = qobject_cast<platform::ui::ModuleApplication *>(owner))
        application->adoptWindow(instance);
}

} // namespace

void createAtLoad(QObject *owner)
{
    DataModule_Library = new TDataModule_Library(owner);
    createWindow(F_PesquisaGlobal, owner);
    createWindow(F_PesquisaGlobal2, owner);
    createWindow(F_PesquisaGlobal5, owner);
    createWindow(F_PesquisaGlobal5Report, owner);
    createWindow(F_Erro, owner);
    filter::registerFilterBuilder();
    filter::registerListingReport();
}

void destroyAtLibExit()
{
    filter::unregisterFilterBuilder();
    filter::unregisterListingReport();
    destroyWindow(F_PesquisaGlobal);
    destroyWindow(F_PesquisaGlobal2);
    destroyWindow(F_PesquisaGlobal5);
    destroyWindow(F_PesquisaGlobal5Report);
    destroyWindow(F_Erro);
    destroy(DataModule_Library);
}

} // namespace moduleinstances

} // namespace orbek
