#include "module/services/services.h"

#include "module/services/WSCTe.h"
#include "module/services/WSCargas.h"
#include "module/services/WSMDFe.h"
#include "module/services/WSNFe.h"

namespace services {

namespace {

struct Unit {
    void (*registerUnit)();
    void (*unregisterUnit)();
};

constexpr Unit kUnits[] = {
    {WSCargas::registerTypesAndInterface, WSCargas::unregisterTypesAndInterface},
    {WSCTe::registerTypesAndInterface, WSCTe::unregisterTypesAndInterface},
    {WSNFe::registerTypesAndInterface, WSNFe::unregisterTypesAndInterface},
    {WSMDFe::registerTypesAndInterface, WSMDFe::unregisterTypesAndInterface},
};

// Undoes the first `count` units, last first.
void unregisterFirst(std::size_t count)
{
    while (count > 0)
        kUnits[--count].unregisterUnit();
}

} // namespace

Registrations::Registrations()
{
    std::size_t registered = 0;
    try {
        for (const Unit &unit : kUnits) {
            unit.registerUnit();
            ++registered;
        }
    } catch (...) {
        // Only what this call registered: a unit already registered stays.
        unregisterFirst(registered);
        throw;
    }
}

Registrations::~Registrations()
{
    unregisterFirst(std::size(kUnits));
}

} // namespace services
