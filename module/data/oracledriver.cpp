#include "module/data/oracledriver.h"

#include "platform/db/driver.h"
#include "platform/db/errors.h"
#include "platform/db/sqlite/sqlitedriver.h"

#include <QCoreApplication>

namespace oracle {

namespace {

using platform::db::ConnectParams;
using platform::db::DatabaseError;

class OracleDriver final : public platform::db::Driver {
public:
    QString name() const override { return QStringLiteral("ORACLE"); }

    std::shared_ptr<platform::db::Connection> connect(const ConnectParams &params) override
    {
        const QString server = params.value(QStringLiteral("SERVER NAME")).trimmed();
        if (server.isEmpty())
            throw DatabaseError(QCoreApplication::translate("OracleDriver",
                                                            "O servidor do banco de dados não está configurado "
                                                            "(ORBEK_SERVER_NAME ou server_name no arquivo de "
                                                            "configurações)."),
                                {.category = DatabaseError::Category::Connection});
        platform::db::Driver *sqlite = platform::db::DriverRegistry::instance().find(QStringLiteral("SQLITE"));
        return sqlite->connect({{QStringLiteral("DATABASE NAME"), server},
                                {QStringLiteral("USER NAME"), params.value(QStringLiteral("USER NAME"))}});
    }
};

} // namespace

DriverRegistration::DriverRegistration()
{
    platform::db::registerSqliteDriver();
    platform::db::DriverRegistry::instance().add(std::make_shared<OracleDriver>());
}

DriverRegistration::~DriverRegistration()
{
    platform::db::DriverRegistry::instance().remove(QStringLiteral("ORACLE"));
}

} // namespace oracle
