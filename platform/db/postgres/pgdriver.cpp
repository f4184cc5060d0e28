/*
 * Puts a PostgreSQL driver into the shared driver registry; connecting through it is left entirely
 * to PostgresConnection::open.
 */
#include "platform/db/postgres/pgdriver.h"

#include "platform/db/postgres/pgconnection.h"

#include <mutex>

namespace platform::db {

namespace postgres {

QString PostgresDriver::name() const
{
    return QStringLiteral("POSTGRESQL");
}

std::shared_ptr<Connection> PostgresDriver::connect(const ConnectParams &params)
{
    return PostgresConnection::open(params);
}

} // namespace postgres

void registerPostgresDriver()
{
    // Repeated or concurrent calls add the driver once; if adding it throws, the next call tries
    // again.
    static std::once_flag once;
    std::call_once(once, [] { DriverRegistry::instance().add(std::make_shared<postgres::PostgresDriver>()); });
}

} // namespace platform::db
