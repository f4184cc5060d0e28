/*
 * Saves one edited record, keeping the cached change until the commit has succeeded.
 */
#include "platform/db/transaction.h"

#include "platform/db/query.h"

namespace platform::db {

void saveWithTransaction(Database &database, Query &query, const std::function<void()> &onCommit)
{
    const Query::State editState = query.state();
    // Declared outside the try, so on failure its rollback runs only after resumeEditing(), as the
    // rethrown exception leaves the function.
    TransactionGuard transaction(database);
    try {
        query.post();
        query.applyUpdates();
        if (onCommit)
            onCommit();
        if (database.inTransaction())
            database.commit();
    } catch (...) {
        // The user corrects the record and saves again.
        query.resumeEditing(editState);
        throw;
    }
    query.commitUpdates();
}

} // namespace platform::db
