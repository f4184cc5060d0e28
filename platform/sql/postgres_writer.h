#pragma once
// Writes a parsed Oracle statement as PostgreSQL SQL. The reading, the
// result types and the (+) planning are the SQLite writer's; what differs is
// written here: names (Oracle's upper-case names are PostgreSQL's lower-case
// ones, schemas stay schemas), $n parameters, Oracle built-ins in
// PostgreSQL's own functions, dates as timestamps, DUAL, empty text as Null.

#include "platform/sql/sqlite_writer.h"

#include <memory>

namespace platform::sql {

class PostgresWriter final : public SqliteWriter {
public:
    using SqliteWriter::SqliteWriter;

    // An Oracle identifier as PostgreSQL must read it to mean the same name.
    static QString postgresIdentifier(const Ident &ident);
    // "ORBEK.PKG_ORBEK.SET_EMPRESA" → the function orbek.pkg_orbek__set_empresa:
    // a package becomes part of its routines' names.
    static QString routineName(const std::vector<Ident> &parts);

protected:
    QString writeIdentifier(const Ident &ident) const override { return postgresIdentifier(ident); }
    QString writeInnerItems(const QStringList &items) const override;
    QString writeCompoundOperand(Query &q, bool left, bool named, const Scope *outer, Shape &shape) override;
    QString writeTableRef(TableRef &t, Scope &scope) override;
    QString writeTableName(const TableRef &t) override;
    Sql writeExpr(Expr &e, const Scope &scope) override;
    Sql writeName(Expr &e, const Scope &scope) override;
    Sql writeBinary(Expr &e, const Scope &scope) override;
    Sql writeCall(Expr &e, const Scope &scope) override;
    Sql writeBuiltin(Expr &e, const Scope &scope) override;
    Sql writeDecode(Expr &e, const Scope &scope) override;
    Sql writeCase(Expr &e, const Scope &scope) override;
    QString writeUpdate(Statement &s) override;

private:
    QString textOperand(Expr &e, const Scope &scope);
    static QString textOperand(const Expr &e, const Sql &written);
    static bool isDual(const TableRef &t);
    int m_subqueries = 0;
};

// The writer of a target: SQLite's, or PostgreSQL's.
std::unique_ptr<SqliteWriter> makeWriter(Target target, const Catalog &catalog, const std::vector<Token> &tokens,
                                         const Diagnostics &diagnostics);

} // namespace platform::sql
