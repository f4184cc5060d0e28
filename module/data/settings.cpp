/*
 * Finds the settings file and reads the database settings from it, with environment variables
 * taking precedence value by value. Nothing is cached: databaseSettings works out the path and
 * opens the file anew each time.
 */
#include "module/data/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace orbek {

namespace settings {

QString settingsFilePath()
{
    // A path given here is used even if no such file exists; the other places are then not tried.
    const QString configured = qEnvironmentVariable("ORBEK_CONFIG");
    if (!configured.isEmpty())
        return configured;
    const QString besideHost = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orbek.ini"));
    if (QFileInfo::exists(besideHost))
        return besideHost;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("orbek/orbek.ini"));
}

DatabaseSettings databaseSettings()
{
    const QString path = settingsFilePath();
    const bool haveFile = QFileInfo::exists(path);
    const QSettings file(path, QSettings::IniFormat);
    const auto value = [&](const char *variable, const char *key) {
        const QString fromEnvironment = qEnvironmentVariable(variable);
        // An empty variable counts as unset, so it cannot blank out a value from the file.
        if (!fromEnvironment.isEmpty() || !haveFile)
            return fromEnvironment;
        return file.value(QStringLiteral("database/") + QLatin1String(key)).toString();
    };
    // The order must follow the members of DatabaseSettings. The driver is trimmed and lower-cased
    // because it is compared exactly: " PostgreSQL " becomes "postgresql".
    return {value("ORBEK_DRIVER", "driver").trimmed().toLower(), value("ORBEK_SERVER_NAME", "server_name"), value("ORBEK_PASSWORD", "password"),
            platform::db::rolePasswordSetting(path)};
}

} // namespace settings

} // namespace orbek
