#pragma once

namespace orbek {
// The user's rights on the current program, as the ERP's server functions
// give them: 1 forbids; anything else, a null included, allows.

namespace framework {

struct Permissions {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Asks the module's connection; errors reach the caller.
Permissions readPermissions();

} // namespace framework

} // namespace orbek
