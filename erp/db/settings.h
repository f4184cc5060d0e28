#pragma once
// The settings that must not live in code, read as the module reads its
// own: the environment first, then the settings file — $ORBEK_CONFIG, else
// orbek.ini beside the running program, else ~/.config/orbek/orbek.ini.

#include "platform/db/rolepassword.h"

#include <QString>

namespace erp::db {

// The settings file in force (it may not exist).
QString settingsFilePath();

// The engine of the ERP's database: ORBEK_DRIVER, else driver in the file's
// [database] section, in lower case ("postgresql", else the SQLite file).
QString databaseDriverSetting();

// The password of role ORBEK_USER and where it was found:
// ORBEK_ROLE_PASSWORD, else role_password in the file's [database] section;
// value empty when neither gives one. A value the role cannot take throws,
// naming its source (platform/db/rolepassword.h).
platform::db::RolePassword rolePasswordSetting();

// The password of the host's database login: ORBEK_PASSWORD; empty when
// not set (libpq's own password file and environment then apply). Not the
// file's `password`, which is the module's own user's (orbek$admin). Never
// a command-line argument.
QString loginPasswordSetting();

} // namespace erp::db
