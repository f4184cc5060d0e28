#include "module/services/services.h"

#include "module/services/WSCTe.h"
#include "module/services/WSCargas.h"
#include "module/services/WSMDFe.h"
#include "module/services/WSNFe.h"

namespace orbek {

namespace services {

namespace {

const UnitCatalogue &(*const kUnits[])() = {WSCargas::catalogue, WSCTe::catalogue, WSNFe::catalogue, WSMDFe::catalogue};

// Undoes the first `count` units, last first.
void unregisterFirst(std::size_t count)
{
    while (count > 0)
        unregisterUnit(kUnits[--count]().unit);
}

} // namespace

Registrations::Registrations()
{
    std::size_t registered = 0;
    try {
        for (const auto catalogue : kUnits) {
            registerUnit(catalogue());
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

} // namespace orbek
