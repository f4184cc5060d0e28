#pragma once
// The SQLite driver: the ERP's database stand-in in a file (or in memory).

#include "platform/db/driver.h"

namespace platform::db {

namespace sqlite {

class SqliteDriver final : public Driver {
public:
    QString name() const override;
    std::shared_ptr<Connection> connect(const ConnectParams &params) override;
};

} // namespace sqlite

// Adds the driver to the DriverRegistry under "SQLITE"; later calls do
// nothing. Whoever opens connections calls it first.
void registerSqliteDriver();

} // namespace platform::db
