#pragma once
// Runs an anonymous PL/SQL block as the translator parsed it, one statement
// at a time through the connection's own prepare, so that every engine runs
// the same small PL/SQL: DML, routine calls, IF, COMMIT and ROLLBACK.

#include "platform/core/variant.h"
#include "platform/db/driver.h"
#include "platform/sql/translator.h"

#include <QHash>
#include <QString>
#include <memory>

namespace platform::db {

class BlockRunner {
public:
    // The block's bind variables by upper-case name.
    using Values = QHash<QString, Variant>;

    explicit BlockRunner(Connection &connection) : m_connection(connection) {}

    // When no transaction is open the block runs in one of its own, so that
    // a failure leaves nothing half-done; what the block committed stays
    // committed, as in Oracle. Throws DatabaseError.
    void run(const sql::Block &block, const Values &values);

private:
    void runList(const std::vector<sql::BlockStatement> &body);
    void runStatement(const sql::BlockStatement &statement);
    void runCall(const sql::BlockStatement &statement);
    bool holds(const QString &condition);
    void endTransaction(bool commit);
    void ensureTransaction();
    std::unique_ptr<Statement> prepareBound(const QString &sql);

    Connection &m_connection;
    const Values *m_values = nullptr;
    bool m_ownsTransaction = false;
};

} // namespace platform::db
