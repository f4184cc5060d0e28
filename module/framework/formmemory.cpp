/*
 * Stores a screen's values in the user's INI file under a group made of the screen's name and a
 * key for the connected database. Reading tries that group first and falls back to the demo
 * section of the site's settings file; writing goes only to the user's file.
 */
#include "module/framework/formmemory.h"

#include "module/data/modulequery.h"
#include "module/data/settings.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSettings>
#include <memory>

namespace orbek {

namespace {

// The connection's database, so that an account remembered on the demo is
// not looked for on the site's own database.
QString databaseKey()
{
    const platform::db::Database *database =
        platform::db::Session::defaultSession().findDatabase(moduledata::dataBaseAlias());
    QString name;
    if (database) {
        for (const QString &param : database->params()) {
            if (param.startsWith(QLatin1String("SERVER NAME="), Qt::CaseInsensitive)
                || param.startsWith(QLatin1String("DATABASE NAME="), Qt::CaseInsensitive))
                name = param.section(QLatin1Char('='), 1);
        }
    }
    if (name.isEmpty())
        return QStringLiteral("padrao");
    // The hash gives a short name of fixed length with no slash, which QSettings would take as a
    // group separator.
    return QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
}

std::unique_ptr<QSettings> userSettings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("orbek"),
                                       QStringLiteral("usuario"));
}

} // namespace

// The group is fixed here, so the database parameters must be in place before a FormMemory is
// created.
FormMemory::FormMemory(const QString &form)
    : m_group(form + QLatin1Char('/') + databaseKey())
    , m_user(userSettings())
{
}

FormMemory::~FormMemory() = default;

QVariant FormMemory::value(const QString &key) const
{
    const QVariant remembered = m_user->value(m_group + QLatin1Char('/') + key);
    // A stored empty string is still valid and wins over the demo value.
    if (remembered.isValid())
        return remembered;
    const QString file = settings::settingsFilePath();
    if (!QFileInfo::exists(file))
        return QVariant();
    return QSettings(file, QSettings::IniFormat).value(QStringLiteral("demo/") + key);
}

void FormMemory::setValue(const QString &key, const QVariant &value)
{
    m_user->setValue(m_group + QLatin1Char('/') + key, value);
}

} // namespace orbek
