#pragma once
// The PostgreSQL driver: the ERP's database on a server, for sites where
// many people work at once.

#include "platform/db/driver.h"

namespace platform::db {

namespace postgres {

class PostgresDriver final : public Driver {
public:
    QString name() const override;
    std::shared_ptr<Connection> connect(const ConnectParams &params) override;
};

} // namespace postgres

// Adds the driver to the DriverRegistry under "POSTGRESQL"; later calls do
// nothing. Whoever opens connections calls it first.
void registerPostgresDriver();

} // namespace platform::db
