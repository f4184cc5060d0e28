#pragma once
// The module's shared library, loaded with dlopen and driven through its
// entry points exactly as the ERP's main program drives it. Errors
// the module raises come out of the calls; handle them (and let go of the
// exception) before unload(), since their code may live in the module.

#include "module/host/entrypoints.h"
#include "platform/db/driver.h"

#include <QCoreApplication>
#include <QString>

namespace erp::host {

class ModuleLibrary {
    Q_DECLARE_TR_FUNCTIONS(ModuleLibrary)

public:
    // The module's file beside the host's executable.
    static QString defaultPath();

    // Throws platform::Error with the loader's reason when the file cannot
    // be loaded or lacks an entry point.
    explicit ModuleLibrary(const QString &path);
    // unload(), if not done.
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary &) = delete;
    ModuleLibrary &operator=(const ModuleLibrary &) = delete;

    void dbSync(const platform::db::ConnectionHandle &handle);
    void exMovimentoBancario(bool modal);
    void exConciliacaoBancaria(bool modal);
    void libExit();
    // LibExit, then the library is unloaded.
    void unload();
    bool loaded() const { return m_library != nullptr; }

private:
    void *m_library = nullptr;
    DBSyncFunction m_dbSync = nullptr;
    ExMovimentoBancarioFunction m_exMovimentoBancario = nullptr;
    LibExitFunction m_libExit = nullptr;
    ExConciliacaoBancariaFunction m_exConciliacaoBancaria = nullptr;
};

} // namespace erp::host
