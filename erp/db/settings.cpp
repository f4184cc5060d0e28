/*
 * Looks up the driver and the passwords. The driver comes from the environment or, failing that,
 * from the ini file settingsFilePath chooses; the login password comes from the environment alone.
 */
#include "erp/db/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace erp::db {

QString settingsFilePath()
{
    const QString configured = qEnvironmentVariable("ORBEK_CONFIG");
    // A configured path wins even if no such file exists; the program's folder is then not tried.
    if (!configured.isEmpty())
        return configured;
    const QString besideProgram = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orbek.ini"));
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("orbek/orbek.ini"));
}

QString databaseDriverSetting()
{
    QString driver = qEnvironmentVariable("ORBEK_DRIVER");
    const QString path = settingsFilePath();
    if (driver.isEmpty() && QFileInfo::exists(path))
        driver = QSettings(path, QSettings::IniFormat).value(QStringLiteral("database/driver")).toString();
    return driver.trimmed().toLower();
}

platform::db::RolePassword rolePasswordSetting()
{
    platform::db::RolePassword password = platform::db::rolePasswordSetting(settingsFilePath());
    // Called for its exception: a value the role cannot take stops here, before any connection
    // uses it.
    platform::db::checkedRolePassword(password);
    return password;
}

QString loginPasswordSetting()
{
    return qEnvironmentVariable("ORBEK_PASSWORD");
}

} // namespace erp::db
