#pragma once
// The module's entry points as the host calls them, with C linkage (the
// fourth, ex_conciliacao_bancaria, has the shape of ex_movimento_bancario).
// DBSync's handle points to the host's platform::db::ConnectionHandle; the
// other arguments carry nothing the module reads.

#include <cstdint>

extern "C" {
using DBSyncFunction = void (*)(std::int32_t ignored1, void *hDb, std::int32_t ignored2);
using ExMovimentoBancarioFunction = void (*)(std::int32_t ignored, std::uint8_t modal);
using LibExitFunction = void (*)();
using ExConciliacaoBancariaFunction = void (*)(std::int32_t ignored, std::uint8_t modal);
}

namespace orbek::entrypoints {

inline constexpr const char *kDBSync = "DBSync";
inline constexpr const char *kExMovimentoBancario = "ex_movimento_bancario";
inline constexpr const char *kLibExit = "LibExit";
inline constexpr const char *kExConciliacaoBancaria = "ex_conciliacao_bancaria";
// The module's file, beside the host's executable.
inline constexpr const char *kModuleFile = "liborbek_movimento_bancario.so";

} // namespace orbek::entrypoints
