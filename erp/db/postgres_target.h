#pragma once
// The ERP's database on a PostgreSQL server. Every database erp-db makes is
// first made as an SQLite stand-in file (the same deterministic data) and
// then written to the server: the tables, the rows with COPY, then keys,
// indexes, routines, triggers, rights and sequences, in one transaction.

#include "platform/core/errors.h"

#include <QString>
#include <string>

namespace erp::db {

class PostgresTargetError : public platform::Error {
public:
    using platform::Error::Error;
    explicit PostgresTargetError(const std::string &what) : platform::Error(QString::fromStdString(what)) {}
};

// A libpq URI ("postgresql://…", "postgres://…") or connection string
// ("host=… dbname=…") rather than a file name.
bool isPostgresTarget(const QString &target);

// A connection string split into its password and the rest, written as
// "keyword='value'" pairs (a URI too). Both empty when libpq cannot read it;
// `password` empty when it holds none.
struct SplitConninfo {
    QString withoutPassword;
    QString password;
};
SplitConninfo splitConninfo(const QString &conninfo);

// Writes the SQLite stand-in file `sqlitePath` into the database
// `conninfo`, which must not hold the ERP's schemas yet. ERP users
// (ORBEK.USUARIO) become login roles of the group role orbek_user (and the
// administrators of orbek_admin), which hold what sql/pg/roles.sql grants;
// the server checks the rights per company itself. Throws PostgresTargetError with the
// server's own text; the password of the connection is never part of it.
void copyToPostgres(const QString &sqlitePath, const QString &conninfo);

// Whether the database `conninfo` already holds the ERP's schemas.
bool postgresHoldsErp(const QString &conninfo);

// The PostgreSQL scripts, in the order they are run.
QString postgresScript(const QString &name); // "tables", "constraints", "routines", "roles"

} // namespace erp::db
