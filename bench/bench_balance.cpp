// The bank-movement screen's balance statement and day list on generated
// ERP databases, through the data layer (the module's way: Oracle text,
// named parameters, fields) and through the raw SQLite API with the
// translated text on the same connection; and the opening balance on a
// history ten times longer, to show that it stays flat.
//
// With ORBEK_PG (as scripts/pg-cluster sets it) the same databases are
// written to that server, each into a database of its own, and the same
// cases run there through the data layer and through raw libpq with the
// text the translator makes for PostgreSQL, prepared once; those are timed
// on the wall clock, since the server's work is not this process's CPU.
//
// Databases: one year and ten years of the same density, cleared as a bank
// clears; the ten years again with the items that never clear piling up
// (the worst case); with ORBEK_BENCH_DEZ_MILHOES=1 also ten million
// movements over the ten years (see generated_databases.h).

#include "bench/bench_support.h"
#include "bench/generated_databases.h"
#include "erp/db/generate.h"
#include "erp/db/routines.h"
#include "module/movement/U_Movimento_Bancario_Novo_sql.h"

#include "platform/db/database.h"
#include "platform/db/postgres/pgconnection.h"
#include "platform/db/postgres/pgdriver.h"
#include "platform/db/postgres/pgvalues.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/catalog.h"
#include "platform/db/sqlite/sqliteconnection.h"
#include "platform/db/sqlite/sqlitedriver.h"
#include "platform/sql/translator.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace bench;
using namespace orbek;
using namespace platform;
using namespace platform::db;

namespace {

// One generated file with a data-layer connection on it.
class Base {
public:
    explicit Base(const History &h)
    {
        const QString path = generatedFile(h);
        registerSqliteDriver();
        erp::db::registerErpRoutines();
        m_db.setDatabaseName(QStringLiteral("BENCH_%1").arg(QLatin1String(h.name)));
        m_db.setDriverName(QStringLiteral("SQLITE"));
        m_db.setParams({QStringLiteral("DATABASE NAME=") + path, QStringLiteral("USER NAME=ORBEK$ADMIN")});
        m_db.open();
    }

    Database &database() { return m_db; }
    sqlite::SqliteConnection &connection() { return dynamic_cast<sqlite::SqliteConnection &>(*m_db.connection()); }

private:
    Database m_db;
};

Base &base(const History &h)
{
    static std::map<std::string, std::unique_ptr<Base>> bases;
    auto &b = bases[h.name];
    if (!b)
        b = std::make_unique<Base>(h);
    return *b;
}

// The same account-days for every path: the last two months, all accounts.
struct AccountDay {
    double conta;
    DateTime data;
};

AccountDay accountDay(std::int64_t i)
{
    return {double(1 + i % kAccounts), DateTime(double(erp::db::generatedLastDay() - (i / kAccounts) % 60))};
}

Variant paramValue(const QString &name, const AccountDay &a)
{
    if (name == QLatin1String("CONTA") || name == QLatin1String("SEQ_CONTA"))
        return a.conta;
    if (name == QLatin1String("DATA"))
        return a.data;
    if (name == QLatin1String("CHAVE"))
        return 0.0;
    return 1; // ESPECIE: every species
}

// The machine is shared: the closing ratios compare CPU time of this
// thread, which other work on the machine does not inflate.
double threadCpuMicros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

double wallMicros()
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

using Clock = double (*)();

// Microseconds per run on the case's own clock, for the closing ratios.
void record(benchmark::State &state, double startMicros, Clock clock = threadCpuMicros)
{
    state.counters["us"] = (clock() - startMicros) / double(state.iterations());
}

void viaDataLayer(benchmark::State &state, const QString &alias, const QString &sql, Clock clock = threadCpuMicros)
{
    Query q;
    q.setDatabaseName(alias);
    q.setSql({sql});
    std::int64_t i = 0, rows = 0;
    const double start = clock();
    for (auto _ : state) {
        const AccountDay a = accountDay(i++);
        for (int p = 0; p < q.params().count(); ++p)
            q.params().at(p).setValue(paramValue(q.params().at(p).name(), a));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            for (int f = 0; f < q.fieldCount(); ++f)
                benchmark::DoNotOptimize(q.field(f).value());
            ++rows;
        }
        q.close();
    }
    record(state, start, clock);
    state.counters["linhas"] = double(rows) / double(state.iterations());
}

void viaDataLayer(benchmark::State &state, const History &h, const QString &sql)
{
    viaDataLayer(state, base(h).database().databaseName(), sql);
}

void readColumn(sqlite3_stmt *stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(stmt, col)); break;
    case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(stmt, col)); break;
    case SQLITE_TEXT:
        benchmark::DoNotOptimize(sqlite3_column_text(stmt, col));
        benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, col));
        break;
    case SQLITE_BLOB:
        benchmark::DoNotOptimize(sqlite3_column_blob(stmt, col));
        benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, col));
        break;
    default: break;
    }
}

void viaEngine(benchmark::State &state, const History &h, const QString &sql)
{
    sqlite::SqliteConnection &c = base(h).connection();
    const sqlite::SqliteCatalog catalog(c);
    const sql::Translation t = sql::translate(sql, sql::Target::SQLite, catalog);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(c.handle(), t.text.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(c.handle()));
        return;
    }
    std::int64_t i = 0, rows = 0;
    const double start = threadCpuMicros();
    for (auto _ : state) {
        const AccountDay a = accountDay(i++);
        for (int p = 0; p < t.params.size(); ++p) {
            const Variant v = paramValue(t.params[p], a);
            if (v.isDate())
                sqlite3_bind_double(stmt, p + 1, v.asDate().days());
            else
                sqlite3_bind_double(stmt, p + 1, v.toDouble());
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Each value read in its own storage class, as the data layer reads it.
            for (int col = 0; col < sqlite3_column_count(stmt); ++col)
                readColumn(stmt, col);
            ++rows;
        }
        sqlite3_reset(stmt);
    }
    record(state, start);
    state.counters["linhas"] = double(rows) / double(state.iterations());
    sqlite3_finalize(stmt);
}

const QString kOpening = QStringLiteral("SELECT ORBEK_FIN.SALDO_ANTERIOR(:CONTA, :DATA) SALDO FROM DUAL");

void BM_Saldo_CamadaDeDados(benchmark::State &s) { viaDataLayer(s, kDecade, movimento_bancario_sql::kSaldo); }
void BM_Saldo_Motor(benchmark::State &s) { viaEngine(s, kDecade, movimento_bancario_sql::kSaldo); }
void BM_Movimentos_CamadaDeDados(benchmark::State &s)
{
    viaDataLayer(s, kDecade, movimento_bancario_sql::kMovimentos);
}
void BM_Movimentos_Motor(benchmark::State &s) { viaEngine(s, kDecade, movimento_bancario_sql::kMovimentos); }
void BM_SaldoAnterior_Ano(benchmark::State &s) { viaDataLayer(s, kYear, kOpening); }
void BM_SaldoAnterior_Decada(benchmark::State &s) { viaDataLayer(s, kDecade, kOpening); }
void BM_Saldo_Ano(benchmark::State &s) { viaDataLayer(s, kYear, movimento_bancario_sql::kSaldo); }
void BM_Saldo_Decada(benchmark::State &s) { viaDataLayer(s, kDecade, movimento_bancario_sql::kSaldo); }
void BM_Saldo_DecadaPior(benchmark::State &s) { viaDataLayer(s, kDecadeNeverCleared, movimento_bancario_sql::kSaldo); }

BENCHMARK(BM_Saldo_CamadaDeDados);
BENCHMARK(BM_Saldo_Motor);
BENCHMARK(BM_Movimentos_CamadaDeDados);
BENCHMARK(BM_Movimentos_Motor);
BENCHMARK(BM_SaldoAnterior_Ano);
BENCHMARK(BM_SaldoAnterior_Decada);
BENCHMARK(BM_Saldo_Ano);
BENCHMARK(BM_Saldo_Decada);
BENCHMARK(BM_Saldo_DecadaPior);

void BM_Saldo_DezMilhoes(benchmark::State &s) { viaDataLayer(s, kTenMillion, movimento_bancario_sql::kSaldo); }
void BM_Movimentos_DezMilhoes(benchmark::State &s) { viaDataLayer(s, kTenMillion, movimento_bancario_sql::kMovimentos); }
void BM_SaldoAnterior_DezMilhoes(benchmark::State &s) { viaDataLayer(s, kTenMillion, kOpening); }

// ---- PostgreSQL --------------------------------------------------------------

void viaPgDataLayer(benchmark::State &state, const History &h, const QString &sql)
{
    viaDataLayer(state, pgBase(h).database().databaseName(), sql, wallMicros);
}

// The translated text through libpq alone on a connection of its own,
// prepared once with the parameter types the translator found, values sent
// as text and every value of every row read.
void viaPgEngine(benchmark::State &state, const History &h, const QString &sql)
{
    PgBase &b = pgBase(h);
    const postgres::PostgresCatalog catalog(b.connection());
    const sql::Translation t = sql::translate(sql, sql::Target::PostgreSQL, catalog);
    PGconn *conn = PQconnectdb(b.info().constData());
    if (PQstatus(conn) != CONNECTION_OK)
        pgFailed(conn, nullptr, "conexão");
    std::vector<Variant> first;
    for (const QString &name : t.params)
        first.push_back(paramValue(name, accountDay(0)));
    prepareTyped(conn, "s", t, first, "prepare");
    std::int64_t i = 0, rows = 0;
    std::vector<std::string> texts(size_t(t.params.size()));
    std::vector<const char *> values(texts.size());
    const double start = wallMicros();
    for (auto _ : state) {
        const AccountDay a = accountDay(i++);
        for (size_t p = 0; p < texts.size(); ++p) {
            const Variant v = paramValue(t.params[int(p)], a);
            texts[p] = v.isDate() ? v.asDate().toIsoString().toStdString() : std::to_string(std::int64_t(v.toDouble()));
            values[p] = texts[p].c_str();
        }
        PGresult *r = PQexecPrepared(conn, "s", int(values.size()), values.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            pgFailed(conn, r, "PQexecPrepared");
        for (int row = 0; row < PQntuples(r); ++row) {
            for (int col = 0; col < PQnfields(r); ++col)
                benchmark::DoNotOptimize(PQgetvalue(r, row, col));
            ++rows;
        }
        PQclear(r);
    }
    record(state, start, wallMicros);
    state.counters["linhas"] = double(rows) / double(state.iterations());
    PQfinish(conn);
}

void registerPostgresRuns()
{
    using Run = void (*)(benchmark::State &, const History &, const QString &);
    struct Case {
        const char *name;
        Run run;
        const History *history;
        const QString *sql;
    };
    const Case cases[] = {
        {"BM_PgSaldo_CamadaDeDados", viaPgDataLayer, &kDecade, &movimento_bancario_sql::kSaldo},
        {"BM_PgSaldo_Motor", viaPgEngine, &kDecade, &movimento_bancario_sql::kSaldo},
        {"BM_PgMovimentos_CamadaDeDados", viaPgDataLayer, &kDecade, &movimento_bancario_sql::kMovimentos},
        {"BM_PgMovimentos_Motor", viaPgEngine, &kDecade, &movimento_bancario_sql::kMovimentos},
        {"BM_PgSaldoAnterior_Ano", viaPgDataLayer, &kYear, &kOpening},
        {"BM_PgSaldoAnterior_Decada", viaPgDataLayer, &kDecade, &kOpening},
        {"BM_PgSaldo_Ano", viaPgDataLayer, &kYear, &movimento_bancario_sql::kSaldo},
        {"BM_PgSaldo_Decada", viaPgDataLayer, &kDecade, &movimento_bancario_sql::kSaldo},
        {"BM_PgSaldo_DecadaPior", viaPgDataLayer, &kDecadeNeverCleared, &movimento_bancario_sql::kSaldo},
    };
    for (const Case &c : cases)
        benchmark::RegisterBenchmark(c.name, [c](benchmark::State &state) { c.run(state, *c.history, *c.sql); })
            ->UseRealTime();
}

// The medians of two cases' microseconds per run, side by side.
void ratio(const MedianReporter &reporter, const char *what, const std::string &a, const std::string &b)
{
    const double ua = reporter.counter(a, "us"), ub = reporter.counter(b, "us");
    if (ua == 0 || ub == 0)
        return;
    const char *unit = a.rfind("BM_Pg", 0) == 0 ? "us" : "us CPU";
    std::printf("%-48s %10.1f %-6s %10.1f %-6s razão %.2f\n", what, ua, unit, ub, unit, ua / ub);
}

} // namespace

int main(int argc, char **argv)
{
    Arguments args(argc, argv);
    benchmark::Initialize(&args.argc(), args.argv());
    const bool postgres = !qgetenv("ORBEK_PG").isEmpty();
    if (qEnvironmentVariableIntValue("ORBEK_BENCH_DEZ_MILHOES")) {
        benchmark::RegisterBenchmark("BM_Saldo_DezMilhoes", BM_Saldo_DezMilhoes);
        benchmark::RegisterBenchmark("BM_Movimentos_DezMilhoes", BM_Movimentos_DezMilhoes);
        benchmark::RegisterBenchmark("BM_SaldoAnterior_DezMilhoes", BM_SaldoAnterior_DezMilhoes);
    }
    if (postgres) {
        // Both databases written before anything is timed.
        pgBase(kYear);
        pgBase(kDecade);
        pgBase(kDecadeNeverCleared);
        registerPostgresRuns();
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nMedianas das repetições\n");
    for (const char *pg : {"", "Pg"}) {
        if (*pg) {
            if (!postgres)
                break;
            std::printf("\nPostgreSQL (tempo de relógio)\n");
        }
        const auto bm = [pg](const char *name) { return std::string("BM_") + pg + name; };
        ratio(reporter, "Saldos (Q_Saldo): camada de dados / motor", bm("Saldo_CamadaDeDados"), bm("Saldo_Motor"));
        ratio(reporter, "Movimentos do dia: camada de dados / motor", bm("Movimentos_CamadaDeDados"),
              bm("Movimentos_Motor"));
        ratio(reporter, "SALDO_ANTERIOR: 3650 dias / 365 dias", bm("SaldoAnterior_Decada"), bm("SaldoAnterior_Ano"));
        ratio(reporter, "Saldos (Q_Saldo): 3650 dias / 365 dias", bm("Saldo_Decada"), bm("Saldo_Ano"));
        ratio(reporter, "Saldos, 3650 dias: nunca compensados / banco", bm("Saldo_DecadaPior"), bm("Saldo_Decada"));
        ratio(reporter, "Saldos (Q_Saldo): 10 milhões / 1 milhão", bm("Saldo_DezMilhoes"), bm("Saldo_Decada"));
        ratio(reporter, "Movimentos do dia: 10 milhões / 1 milhão", bm("Movimentos_DezMilhoes"),
              bm("Movimentos_CamadaDeDados"));
        ratio(reporter, "SALDO_ANTERIOR: 10 milhões / 1 milhão", bm("SaldoAnterior_DezMilhoes"),
              bm("SaldoAnterior_Decada"));
    }
    benchmark::Shutdown();
    return 0;
}
