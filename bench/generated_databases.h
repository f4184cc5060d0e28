#pragma once
// The generated ERP databases the benchmarks share: a history written once
// to a file in $ORBEK_BENCH_DIR (default: a folder under the system's
// temporary folder) and, on request, copied to the PostgreSQL server that
// ORBEK_PG names, each into a database of its own. Later runs reuse both
// while the stand-in's DDL is unchanged.

#include "erp/db/generate.h"
#include "platform/db/database.h"
#include "platform/db/postgres/pgconnection.h"
#include "platform/sql/translator.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>
#include <libpq-fe.h>

namespace bench {

constexpr int kAccounts = 20;

struct History {
    const char *name;
    std::int64_t movements;
    int days;
    erp::db::Clearing clearing = erp::db::Clearing::AsABank;
    int accounts = kAccounts;
};

// One year (100 000 movements over 365 days) and ten years (1 000 000 over
// 3 650 days, the same density), 20 accounts, cleared as a bank clears;
// and the ten years again with the items that never clear piling up.
inline const History kYear{"ano", 100000, 365};
inline const History kDecade{"decada", 1000000, 3650};
inline const History kDecadeNeverCleared{"decada_pior", 1000000, 3650, erp::db::Clearing::NeverCleared};
// Ten million movements over the ten years, on ten times the accounts
// (the same movements per account and day; ORBEK_BENCH_DEZ_MILHOES=1:
// about 1.8 GB, written in a few minutes).
inline const History kTenMillion{"dez_milhoes", 10000000, 3650, erp::db::Clearing::AsABank, 200};

// The history's file, generated on first use.
QString generatedFile(const History &h);

[[noreturn]] void pgFailed(PGconn *conn, const PGresult *r, const char *what);
PGresult *pgExec(PGconn *conn, const char *sql);

// Prepares a translated text under `name` on a raw connection, typed as the
// data layer types it so that the server plans the same statement: the
// types the text gives, else those of `values` (the first values bound).
void prepareTyped(PGconn *conn, const char *name, const platform::sql::Translation &t,
                  const std::vector<platform::Variant> &values, const char *what);

// A history on the server ORBEK_PG names, with a data-layer connection on
// it under the alias "PG_<name>"; written on first use, vacuumed.
class PgBase {
public:
    explicit PgBase(const History &h);

    platform::db::Database &database() { return m_db; }
    // libpq connection string of the history's database.
    const QByteArray &info() const { return m_info; }
    platform::db::postgres::PostgresConnection &connection();

private:
    QByteArray m_info;
    platform::db::Database m_db;
};

// One PgBase per history for the whole run.
PgBase &pgBase(const History &h);

} // namespace bench
