#pragma once

namespace orbek {
// Driver "ORACLE", as the module's connection names it, on the ERP
// database's SQLite stand-in: parameter "SERVER NAME" names the database
// file and "USER NAME" the database user; the other parameters of the
// Oracle client have no meaning there.

namespace oracle {

// Keeps "ORACLE" (and the SQLite driver under it) registered for its
// lifetime: the driver's code goes away when the module is unloaded.
class DriverRegistration {
public:
    DriverRegistration();
    ~DriverRegistration();
    DriverRegistration(const DriverRegistration &) = delete;
    DriverRegistration &operator=(const DriverRegistration &) = delete;
};

} // namespace oracle

} // namespace orbek
