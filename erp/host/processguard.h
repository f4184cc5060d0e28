#pragma once
// The host holds secrets in memory (the role password, a login's password
// it hands the module): a crash must not write them to a core file that
// other people, or a bug report, may read.

namespace erp::host {

// No core file, and no other process of the same user may attach to this
// one (ptrace) or read its memory through /proc. Returns false when the
// system refused a step; the host goes on all the same.
bool disableCoreDumps();

} // namespace erp::host
