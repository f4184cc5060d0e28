#pragma once
// A site as the host finds it: a settings file and the demo ERP database in
// a temporary folder, ORBEK_CONFIG pointing at the file, and helpers to
// read and write the database through the data layer.

#include "platform/core/variant.h"
#include "platform/db/database.h"

#include "tests/platform/core/printers.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>

namespace hosttest {

// The role password of the test site's database (a throw-away file).
inline const QString kRolePassword = QStringLiteral("PAPELDETESTE2025");
inline const QString kUser = QStringLiteral("ORBEK$ADMIN");

class DemoSite {
public:
    // Writes the settings (role password, server name = the demo file),
    // clears the ORBEK_* variables that would override them and makes the
    // demo database.
    DemoSite();

    QString dir() const { return m_dir.path(); }
    QString databasePath() const { return m_dir.filePath(QStringLiteral("demo.db")); }
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("orbek.ini")); }

    // Replaces the settings file's [database] section with these keys.
    void writeSettings(const QMap<QString, QString> &database) const;

private:
    QTemporaryDir m_dir;
};

using Params = QList<QPair<QString, platform::Variant>>;

// Every row of a select as "a|b|c".
QStringList rows(platform::db::Database &database, const QString &sql, const Params &params = {});
qint64 exec(platform::db::Database &database, const QString &sql, const Params &params = {});

// The rows of ORBEK.ORBEK_SESSION as "NAME|C_VALUE|N_VALUE", by N_VALUE.
QStringList sessionRows(platform::db::Database &database);
// Adds a session row as the host would.
void addSessionRow(platform::db::Database &database, const QString &name, const platform::Variant &value,
                   int order);

} // namespace hosttest
