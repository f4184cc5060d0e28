/*
 * Looks up the role password, in the environment first and then in the settings file, and checks
 * its length and characters before use. The source travels with the value from lookup to check, so
 * that errors can name it.
 */
#include "platform/db/rolepassword.h"

#include "platform/core/errors.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace platform::db {

RolePassword rolePasswordSetting(const QString &settingsFile)
{
    const QString fromEnvironment = qEnvironmentVariable("ORBEK_ROLE_PASSWORD");
    // A variable that is set but empty counts as not given, and the file is tried.
    if (!fromEnvironment.isEmpty())
        return {fromEnvironment, QStringLiteral("ORBEK_ROLE_PASSWORD")};
    const QString source = QStringLiteral("role_password em ") + settingsFile;
    // The source is returned even without a value, so the caller can still say where one was
    // looked for.
    if (!QFileInfo::exists(settingsFile))
        return {QString(), source};
    const QSettings file(settingsFile, QSettings::IniFormat);
    return {file.value(QStringLiteral("database/role_password")).toString(), source};
}

QString checkedRolePassword(const RolePassword &password)
{
    if (password.value.size() > kLongestRolePassword)
        throw Error(QCoreApplication::translate("RolePassword", "A senha do papel ORBEK_USER dada em %1 passa de %2 "
                                                                "caracteres.")
                        .arg(password.source)
                        .arg(kLongestRolePassword));
    for (const QChar c : password.value) {
        // The ranges are spelled out because QChar's own letter and digit tests also accept
        // accented letters and other scripts.
        const bool letterOrDigit = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (!letterOrDigit)
            throw Error(QCoreApplication::translate("RolePassword", "A senha do papel ORBEK_USER dada em %1 tem "
                                                                    "caracteres além de letras e algarismos.")
                            .arg(password.source));
    }
    return password.value;
}

} // namespace platform::db
