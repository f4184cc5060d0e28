#pragma once
// The module's life: start-up when the library is loaded, the taking over
// of the host's connection (DBSync), LibExit, and the end when the library
// is unloaded. A start-up that fails is reported by the entry points, since
// nothing can be thrown out of a library being loaded.

#include <QCoreApplication>

namespace platform::db {
struct ConnectionHandle;
}

namespace orbek {

namespace lifecycle {

class Module {
    Q_DECLARE_TR_FUNCTIONS(Module)

public:
    // Makes the module application and the module-wide instances and sets
    // the short date format.
    Module();
    // Destroys what the module application still owns.
    ~Module();
    Module(const Module &) = delete;
    Module &operator=(const Module &) = delete;

    // Throws when the start-up failed.
    void requireStarted() const;

    void dbSync(const platform::db::ConnectionHandle *hDb);
    void libExit();

private:
    QString m_startFailure;
};

Module &module();

} // namespace lifecycle

} // namespace orbek
