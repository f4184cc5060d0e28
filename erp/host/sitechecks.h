#pragma once
// What a new user meets before the module opens, each found early and told
// in Portuguese with the file at fault and what to do about it: no display,
// a database path that cannot be used, settings missing or a role password
// that does not fit the database. Failures throw platform::Error.

#include <QString>

namespace erp::host {

// Empty when windows can be shown. With `pictureOnly` (--screenshot) and no
// display, the offscreen platform is chosen instead and the answer is empty.
// Reads the environment only: no window system is touched.
QString displayProblem(bool pictureOnly);

enum class DatabaseFile {
    Ready,    // an ERP database that can be written
    MakeDemo, // missing or empty: the demo database goes there
};

// Checks the path given with --db: its folder exists and can be written,
// and the file is either absent, empty, or a writable ERP database.
DatabaseFile checkDatabaseFile(const QString &path);

// The role password of ORBEK_USER and where it came from, for messages
// that send the user to the right place; throws when there is none.
struct RolePassword {
    QString password;
    QString source; // "a variável ORBEK_ROLE_PASSWORD" or "role_password em FILE"
    bool fromEnvironment = false;
};
RolePassword rolePassword();

// Turns a refused SET ROLE into advice that names the password's source.
[[noreturn]] void throwRoleRefused(const RolePassword &given, const QString &database);

} // namespace erp::host
