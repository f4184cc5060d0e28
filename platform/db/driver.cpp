#include "platform/db/driver.h"

namespace platform::db {

DriverRegistry &DriverRegistry::instance()
{
    static DriverRegistry registry;
    return registry;
}

void DriverRegistry::add(std::shared_ptr<Driver> driver)
{
    const QString name = driver->name();
    for (auto &existing : m_drivers) {
        if (existing->name().compare(name, Qt::CaseInsensitive) == 0) {
            existing = std::move(driver);
            return;
        }
    }
    m_drivers.push_back(std::move(driver));
}

void DriverRegistry::remove(const QString &name)
{
    std::erase_if(m_drivers, [&](const auto &driver) { return driver->name().compare(name, Qt::CaseInsensitive) == 0; });
}

Driver *DriverRegistry::find(const QString &name) const
{
    for (const auto &driver : m_drivers) {
        if (driver->name().compare(name, Qt::CaseInsensitive) == 0)
            return driver.get();
    }
    return nullptr;
}

} // namespace platform::db
