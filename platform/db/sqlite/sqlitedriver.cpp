/*
 * Makes SQLite available through the driver registry: registration adds one shared driver, whose
 * connect() passes the parameters to SqliteConnection::open().
 */
#include "platform/db/sqlite/sqlitedriver.h"

#include "platform/db/sqlite/sqliteconnection.h"

#include <mutex>

namespace platform::db {

namespace sqlite {

QString SqliteDriver::name() const
{
    return QStringLiteral("SQLITE");
}

std::shared_ptr<Connection> SqliteDriver::connect(const ConnectParams &params)
{
    return SqliteConnection::open(params);
}

} // namespace sqlite

void registerSqliteDriver()
{
    // call_once also covers threads that register at the same moment.
    static std::once_flag once;
    std::call_once(once, [] { DriverRegistry::instance().add(std::make_shared<sqlite::SqliteDriver>()); });
}

} // namespace platform::db
