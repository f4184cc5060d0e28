/*
 * Loads the module's shared library, finds its four entry points by name and forwards the host's
 * calls to them. An object that was constructed has all four, and dbSync hands over the connection
 * before a screen is opened. Unloading runs the module's exit function first.
 */
#include "erp/host/modulelibrary.h"

#include "platform/core/errors.h"

#include <QDir>
#include <QFile>
#include <dlfcn.h>

namespace erp::host {

namespace {

// dlerror() also clears the message it returns, so each failure can be read only once.
QString loaderError()
{
    const char *reason = dlerror();
    return reason ? QString::fromLocal8Bit(reason) : QString();
}

} // namespace

QString ModuleLibrary::defaultPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(orbek::entrypoints::kModuleFile));
}

ModuleLibrary::ModuleLibrary(const QString &path)
{
    // RTLD_NOW makes unresolved functions fail here, with a message, instead of at their first
    // call. RTLD_LOCAL keeps the module's symbols from libraries loaded later.
    m_library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
        throw platform::Error(tr("não foi possível carregar o módulo %1: %2").arg(path, loaderError()));
    // A constructor that throws gets no destructor call, so the library is closed here.
    const auto entry = [&](const char *name) {
        void *symbol = dlsym(m_library, name);
        if (!symbol) {
            // Read before dlclose(), which may replace the message.
            const QString reason = loaderError();
            dlclose(m_library);
            m_library = nullptr;
            throw platform::Error(tr("o módulo %1 não exporta %2: %3").arg(path, QLatin1String(name), reason));
        }
        return symbol;
    };
    m_dbSync = reinterpret_cast<DBSyncFunction>(entry(orbek::entrypoints::kDBSync));
    m_exMovimentoBancario = reinterpret_cast<ExMovimentoBancarioFunction>(entry(orbek::entrypoints::kExMovimentoBancario));
    m_libExit = reinterpret_cast<LibExitFunction>(entry(orbek::entrypoints::kLibExit));
    m_exConciliacaoBancaria =
        reinterpret_cast<ExConciliacaoBancariaFunction>(entry(orbek::entrypoints::kExConciliacaoBancaria));
}

ModuleLibrary::~ModuleLibrary()
{
    unload();
}

void ModuleLibrary::dbSync(const platform::db::ConnectionHandle &handle)
{
    // The module copies what the handle points to; the host keeps its own.
    platform::db::ConnectionHandle given = handle;
    m_dbSync(0, &given, 0);
}

void ModuleLibrary::exConciliacaoBancaria(bool modal)
{
    m_exConciliacaoBancaria(0, modal ? 1 : 0);
}

void ModuleLibrary::exMovimentoBancario(bool modal)
{
    m_exMovimentoBancario(0, modal ? 1 : 0);
}

void ModuleLibrary::libExit()
{
    m_libExit();
}

// Can be called repeatedly: the null handle turns the destructor's call after an explicit unload
// into nothing.
void ModuleLibrary::unload()
{
    if (!m_library)
        return;
    m_libExit();
    dlclose(m_library);
    m_library = nullptr;
}

} // namespace erp::host
