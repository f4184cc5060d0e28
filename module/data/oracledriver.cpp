/*
 * Registers a driver called ORACLE that opens no connection of its own but hands each request to
 * the PostgreSQL or the SQLite driver. The choice rests on the configured driver name and on the
 * form of the server name. DriverRegistration puts the two underlying drivers in the registry
 * along with it, and connect looks them up there by name.
 */
#include "module/data/oracledriver.h"

#include "module/data/settings.h"
#include "platform/db/driver.h"
#include "platform/db/errors.h"
#include "platform/db/postgres/pgdriver.h"
#include "platform/db/sqlite/sqlitedriver.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace orbek {

namespace oracle {

namespace {

using platform::db::ConnectParams;
using platform::db::DatabaseError;

// A libpq URI or "key=value" connection string names a PostgreSQL server.
bool onPostgres(const QString &server)
{
    // Matches a lower-case key, an equals sign and a value at the start: "host=db1 dbname=erp"
    // counts as a connection string, while a plain path such as "/data/erp.db" does not.
    static const QRegularExpression conninfo(QStringLiteral("^\\s*[a-z_]+\\s*=\\s*\\S"));
    return settings::databaseSettings().driver == u"postgresql" || server.startsWith(u"postgresql://")
           || server.startsWith(u"postgres://") || conninfo.match(server).hasMatch();
}

class OracleDriver final : public platform::db::Driver {
public:
    QString name() const override { return QStringLiteral("ORACLE"); }

    std::shared_ptr<platform::db::Connection> connect(const ConnectParams &params) override
    {
        const QString server = params.value(QStringLiteral("SERVER NAME")).trimmed();
        // Stopped here with a message that names the settings to fill in, before a blank name
        // could reach either driver as a server or a file.
        if (server.isEmpty())
            throw DatabaseError(QCoreApplication::translate("OracleDriver",
                                                            "O servidor do banco de dados não está configurado "
                                                            "(ORBEK_SERVER_NAME ou server_name no arquivo de "
                                                            "configurações)."),
                                {.category = DatabaseError::Category::Connection});
        auto &drivers = platform::db::DriverRegistry::instance();
        // Only the parameters listed in each branch are passed on, under the names the chosen
        // driver expects; anything else in params is dropped here.
        if (onPostgres(server)) {
            // Oracle's user names know no case; the server's roles are lower case.
            return drivers.find(QStringLiteral("POSTGRESQL"))
                ->connect({{QStringLiteral("SERVER NAME"), server},
                           {QStringLiteral("USER NAME"), params.value(QStringLiteral("USER NAME")).trimmed().toLower()},
                           {QStringLiteral("PASSWORD"), params.value(QStringLiteral("PASSWORD"))}});
        }
        // The server name becomes the database file's path. The user name keeps its case here, and
        // no password is passed.
        return drivers.find(QStringLiteral("SQLITE"))
            ->connect({{QStringLiteral("DATABASE NAME"), server},
                       {QStringLiteral("USER NAME"), params.value(QStringLiteral("USER NAME"))}});
    }
};

} // namespace

DriverRegistration::DriverRegistration()
{
    platform::db::registerSqliteDriver();
    platform::db::registerPostgresDriver();
    // connect uses the results of its registry lookups directly, so the two drivers registered
    // above must be present whenever ORACLE is used.
    platform::db::DriverRegistry::instance().add(std::make_shared<OracleDriver>());
}

DriverRegistration::~DriverRegistration()
{
    platform::db::DriverRegistry::instance().remove(QStringLiteral("ORACLE"));
}

} // namespace oracle

} // namespace orbek
