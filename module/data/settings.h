#pragma once
// What the module must know but may not carry in its code: the database
// engine, the database server's name, the password of its database user and
// the password of the role it enables. Each comes from the environment
// (ORBEK_DRIVER, ORBEK_SERVER_NAME, ORBEK_PASSWORD, ORBEK_ROLE_PASSWORD) or
// else from the [database] section of the settings file (driver,
// server_name, password, role_password). The file is
// $ORBEK_CONFIG, else orbek.ini beside the host's executable, else
// ~/.config/orbek/orbek.ini. Passwords are never shown or logged.

#include "platform/db/rolepassword.h"

#include <QString>

namespace orbek {

namespace settings {

struct DatabaseSettings {
    // "postgresql": the server name is a libpq connection string or URI;
    // else the stand-in's SQLite file (a server name that is plainly a
    // connection string or URI is taken as one all the same).
    QString driver;
    QString serverName;
    QString password;
    platform::db::RolePassword rolePassword; // with where it was found
};

// The settings file in force (it may not exist).
QString settingsFilePath();

// Read at each call, so that a changed file is seen; missing values are empty.
DatabaseSettings databaseSettings();

} // namespace settings

} // namespace orbek
