#include "erp/db/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace erp::db {

QString settingsFilePath()
{
    const QString configured = qEnvironmentVariable("ORBEK_CONFIG");
    if (!configured.isEmpty())
        return configured;
    const QString besideProgram = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orbek.ini"));
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("orbek/orbek.ini"));
}

platform::db::RolePassword rolePasswordSetting()
{
    platform::db::RolePassword password = platform::db::rolePasswordSetting(settingsFilePath());
    platform::db::checkedRolePassword(password);
    return password;
}

} // namespace erp::db
