#pragma once
// The password of the role a connection enables is written into its
// SET ROLE statement. One rule for it wherever it comes from, and errors
// that name where it came from, never the password itself.

#include <QString>

namespace platform::db {

struct RolePassword {
    QString value;
    QString source; // as people are told: "ORBEK_ROLE_PASSWORD", "role_password em <file>", "--role-password"
};

// ORBEK_ROLE_PASSWORD, else role_password in the [database] section of
// `settingsFile` (which may not exist); value empty when neither gives one.
RolePassword rolePasswordSetting(const QString &settingsFile);

// No role password the ERP issues is longer; a longer one is refused
// before anything works on it.
inline constexpr qsizetype kLongestRolePassword = 128;

// `password.value` when it is letters and digits only, as the ERP issues
// them, and at most kLongestRolePassword long: such a value can never
// change what SET ROLE says. Otherwise throws platform::Error naming the
// source. An empty value passes: whether one is required is the caller's
// matter.
QString checkedRolePassword(const RolePassword &password);

} // namespace platform::db
