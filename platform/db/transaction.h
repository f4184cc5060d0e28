#pragma once
// A database transaction for the length of a scope, and the module's way of
// saving a record with it.

#include "platform/db/database.h"

#include <functional>

namespace platform::db {

class Query;

// Starts a transaction unless one is open. Leaving the scope without
// commit() rolls back — but only a transaction the guard started, so an
// outer caller keeps its own.
class TransactionGuard {
public:
    explicit TransactionGuard(Database &database)
        : m_database(database)
        , m_started(!database.inTransaction())
    {
        if (m_started)
            m_database.startTransaction();
    }

    ~TransactionGuard()
    {
        if (!m_started || m_committed || !m_database.inTransaction())
            return;
        try {
            m_database.rollback();
        } catch (...) {
            // A lost connection cannot roll back, and its work is gone anyway.
        }
    }

    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    bool started() const { return m_started; }

    // Commits the transaction the guard started (an outer one is left to its owner).
    void commit()
    {
        if (m_started && m_database.inTransaction())
            m_database.commit();
        m_committed = true;
    }

private:
    Database &m_database;
    bool m_started;
    bool m_committed = false;
};

// Saves the record being edited in a query with cached updates: posts it,
// applies the cache, runs `onCommit`, commits whichever transaction is open
// (one it started, or the caller's) and then empties the cache. On failure
// it rolls back a transaction it started, leaves the change pending in the
// cache with the record back in edit or insert state, and rethrows.
void saveWithTransaction(Database &database, Query &query, const std::function<void()> &onCommit = {});

} // namespace platform::db
