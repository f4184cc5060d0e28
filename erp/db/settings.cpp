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
    if (!configured.isEmpty())
        return configured;
    const QString besideProgram = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orbek.ini"));
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("orbek/orbek.ini"));
}

QString rolePasswordSetting()
{
    const QString fromEnvironment = qEnvironmentVariable("ORBEK_ROLE_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString path = settingsFilePath();
    if (!QFileInfo::exists(path))
        return QString();
    const QSettings file(path, QSettings::IniFormat);
    return file.value(QStringLiteral("database/role_password")).toString();
}

} // namespace erp::db
