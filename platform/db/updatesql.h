#pragma once
// The statements that write a query's changed rows back: one to insert, one
// to modify and one to delete a row. A statement's parameter :X takes the
// row's current value of field X and :OLD_X the value as read, so a modify
// can find the row by its old key.

#include "platform/core/variant.h"

#include <QStringList>
#include <vector>

namespace platform::db {

class Connection;
class Query;

enum class UpdateKind { Insert, Modify, Delete };

class UpdateSql {
public:
    const QStringList &sql(UpdateKind kind) const { return m_sql[int(kind)]; }
    void setSql(UpdateKind kind, const QStringList &lines) { m_sql[int(kind)] = lines; }

    const QStringList &insertSql() const { return sql(UpdateKind::Insert); }
    void setInsertSql(const QStringList &lines) { setSql(UpdateKind::Insert, lines); }
    const QStringList &modifySql() const { return sql(UpdateKind::Modify); }
    void setModifySql(const QStringList &lines) { setSql(UpdateKind::Modify, lines); }
    const QStringList &deleteSql() const { return sql(UpdateKind::Delete); }
    void setDeleteSql(const QStringList &lines) { setSql(UpdateKind::Delete, lines); }

    // Runs the statement of `kind` for one row of `query`, whose fields give
    // the parameters' names and types. It must touch exactly one row:
    // anything else means the row changed under us, and is an error.
    void apply(UpdateKind kind, Connection &connection, const Query &query,
               const std::vector<Variant> &current, const std::vector<Variant> &original) const;

private:
    QStringList m_sql[3];
};

} // namespace platform::db
