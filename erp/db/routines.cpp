/*
 * Fills the platform's routine registry with the ERP's routines, sequence provider and role
 * handler, one group per call.
 */
#include "erp/db/routines.h"

#include "erp/db/accounting.h"
#include "erp/db/sequence.h"

namespace erp::db {

void registerErpRoutines()
{
    registerSessionRoutines();
    registerBalanceRoutines();
    registerErrorRoutines();
    registerTransferRoutines();
    registerAccountingRoutines();
    registerSequences();
    registerRoleHandler();
}

} // namespace erp::db
