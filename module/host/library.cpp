// The module's exported entry points. Errors leave them and reach the host.

#include "module/host/entrypoints.h"
#include "module/host/lifecycle.h"
#include "module/host/movimento.h"
#include "platform/db/driver.h"

#include <type_traits>

// Keeps these symbols exported even when the library is built with hidden visibility, so the host
// can find them by name.
#define ORBEK_EXPORT __attribute__((visibility("default")))

extern "C" {

ORBEK_EXPORT void DBSync(std::int32_t, void *hDb, std::int32_t)
{
    // The cast is unchecked; a null handle is left for dbSync to refuse with an exception.
    orbek::lifecycle::module().dbSync(static_cast<const platform::db::ConnectionHandle *>(hDb));
}

ORBEK_EXPORT void ex_movimento_bancario(std::int32_t, std::uint8_t modal)
{
    // Any nonzero byte means modal, 255 as much as 1.
    orbek::movimento::exMovimentoBancario(modal != 0);
}

ORBEK_EXPORT void ex_conciliacao_bancaria(std::int32_t, std::uint8_t modal)
{
    orbek::movimento::exConciliacaoBancaria(modal != 0);
}

ORBEK_EXPORT void LibExit()
{
    orbek::lifecycle::module().libExit();
}

} // extern "C"

// extern "C" names carry no parameter types, so only these checks catch a signature that drifts
// from its declared pointer type.
static_assert(std::is_same_v<decltype(&DBSync), DBSyncFunction>);
static_assert(std::is_same_v<decltype(&ex_movimento_bancario), ExMovimentoBancarioFunction>);
static_assert(std::is_same_v<decltype(&LibExit), LibExitFunction>);
static_assert(std::is_same_v<decltype(&ex_conciliacao_bancaria), ExConciliacaoBancariaFunction>);
