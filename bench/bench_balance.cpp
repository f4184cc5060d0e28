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
// Databases: one year (100 000 movements over 365 days) and ten years
// (1 000 000 movements over 3 650 days, the same density), 20 accounts,
// generated once into $ORBEK_BENCH_DIR (default: a folder under the
// system's temporary folder) and reused by later runs.

#include "erp/db/generate.h"
#include "erp/db/postgres_target.h"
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

#include <QDir>
#include <QFile>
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

using namespace orbek;

using namespace platform;
using namespace platform::db;

namespace {

constexpr int kAccounts = 20;

struct History {
    const char *name;
    std::int64_t movements;
    int days;
};

const History kYear{"ano", 100000, 365};
const History kDecade{"decada", 1000000, 3650};

QString benchDir()
{
    const QString dir = qEnvironmentVariable("ORBEK_BENCH_DIR", QDir::tempPath() + QStringLiteral("/orbek-bench"));
    QDir().mkpath(dir);
    return dir;
}

// The generated file of a history, made on first use.
QString generatedFile(const History &h)
{
    const QString path = benchDir() + QStringLiteral("/%1-%2.db").arg(h.movements).arg(h.days);
    if (!QFile::exists(path)) {
        std::fprintf(stderr, "gerando %s...\n", qPrintable(path));
        erp::db::generateDatabase(path, {kAccounts, h.movements, h.days, erp::db::Chart::Separate});
    }
    return path;
}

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

// Microseconds per run of each measured case, for the closing ratios.
std::map<std::string, double> &measured()
{
    static std::map<std::string, double> m;
    return m;
}

double wallMicros()
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

using Clock = double (*)();

void record(benchmark::State &state, const std::string &key, double startMicros, Clock clock = threadCpuMicros)
{
    const double us = (clock() - startMicros) / double(state.iterations());
    measured()[key] = us;
    state.counters["us"] = us;
}

void viaDataLayer(benchmark::State &state, const QString &alias, const QString &sql, const std::string &key,
                  Clock clock = threadCpuMicros)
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
    record(state, key, start, clock);
    state.counters["linhas"] = double(rows) / double(state.iterations());
}

void viaDataLayer(benchmark::State &state, const History &h, const QString &sql, const std::string &key)
{
    viaDataLayer(state, base(h).database().databaseName(), sql, key);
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

void viaEngine(benchmark::State &state, const History &h, const QString &sql, const std::string &key)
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
    record(state, key, start);
    state.counters["linhas"] = double(rows) / double(state.iterations());
    sqlite3_finalize(stmt);
}

const QString kOpening = QStringLiteral("SELECT ORBEK_FIN.SALDO_ANTERIOR(:CONTA, :DATA) SALDO FROM DUAL");

void BM_Saldo_CamadaDeDados(benchmark::State &s) { viaDataLayer(s, kDecade, movimento_bancario_sql::kSaldo, "saldo/camada"); }
void BM_Saldo_Motor(benchmark::State &s) { viaEngine(s, kDecade, movimento_bancario_sql::kSaldo, "saldo/motor"); }
void BM_Movimentos_CamadaDeDados(benchmark::State &s)
{
    viaDataLayer(s, kDecade, movimento_bancario_sql::kMovimentos, "movimentos/camada");
}
void BM_Movimentos_Motor(benchmark::State &s) { viaEngine(s, kDecade, movimento_bancario_sql::kMovimentos, "movimentos/motor"); }
void BM_SaldoAnterior_Ano(benchmark::State &s) { viaDataLayer(s, kYear, kOpening, "anterior/ano"); }
void BM_SaldoAnterior_Decada(benchmark::State &s) { viaDataLayer(s, kDecade, kOpening, "anterior/decada"); }
void BM_Saldo_Ano(benchmark::State &s) { viaDataLayer(s, kYear, movimento_bancario_sql::kSaldo, "saldo/ano"); }

BENCHMARK(BM_Saldo_CamadaDeDados);
BENCHMARK(BM_Saldo_Motor);
BENCHMARK(BM_Movimentos_CamadaDeDados);
BENCHMARK(BM_Movimentos_Motor);
BENCHMARK(BM_SaldoAnterior_Ano);
BENCHMARK(BM_SaldoAnterior_Decada);
BENCHMARK(BM_Saldo_Ano);

// ---- PostgreSQL --------------------------------------------------------------

[[noreturn]] void pgFailed(PGconn *conn, const PGresult *r, const char *what)
{
    std::fprintf(stderr, "PostgreSQL, %s: %s\n", what, r ? PQresultErrorMessage(r) : PQerrorMessage(conn));
    std::exit(1);
}

PGresult *pgExec(PGconn *conn, const char *sql)
{
    PGresult *r = PQexec(conn, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        pgFailed(conn, r, sql);
    return r;
}

// A history written to a database of its own on the server ORBEK_PG names;
// a database already there from an earlier run on the same cluster is kept.
class PgBase {
public:
    explicit PgBase(const History &h)
    {
        const QByteArray server = qgetenv("ORBEK_PG");
        const QByteArray name = QByteArray("orbek_bench_") + QByteArray::number(qint64(h.movements)) + '_'
                                + QByteArray::number(h.days);
        // The later dbname of a connection string overrides the earlier.
        m_info = server + " dbname=" + name;
        PGconn *conn = PQconnectdb(server.constData());
        if (PQstatus(conn) != CONNECTION_OK)
            pgFailed(conn, nullptr, "conexão");
        PGresult *r = pgExec(conn, ("SELECT 1 FROM pg_database WHERE datname = '" + name + "'").constData());
        const bool exists = PQntuples(r) > 0;
        PQclear(r);
        if (!exists) {
            const QString file = generatedFile(h);
            std::fprintf(stderr, "copiando para o PostgreSQL (%s)...\n", name.constData());
            PQclear(pgExec(conn, ("CREATE DATABASE " + name).constData()));
            erp::db::copyToPostgres(file, QString::fromLocal8Bit(m_info));
            PGconn *target = PQconnectdb(m_info.constData());
            // Vacuumed as well: the timings must not depend on whether
            // autovacuum has got round to the fresh tables yet.
            PQclear(pgExec(target, "VACUUM ANALYZE"));
            PQfinish(target);
        }
        PQfinish(conn);
        registerPostgresDriver();
        erp::db::registerErpRoutines();
        m_db.setDatabaseName(QStringLiteral("PG_%1").arg(QLatin1String(h.name)));
        m_db.setDriverName(QStringLiteral("POSTGRESQL"));
        m_db.setParams({QStringLiteral("SERVER NAME=") + QString::fromLocal8Bit(m_info)});
        m_db.open();
    }

    Database &database() { return m_db; }
    const QByteArray &info() const { return m_info; }
    postgres::PostgresConnection &connection()
    {
        return dynamic_cast<postgres::PostgresConnection &>(*m_db.connection());
    }

private:
    QByteArray m_info;
    Database m_db;
};

PgBase &pgBase(const History &h)
{
    static std::map<std::string, std::unique_ptr<PgBase>> bases;
    auto &b = bases[h.name];
    if (!b)
        b = std::make_unique<PgBase>(h);
    return *b;
}

void viaPgDataLayer(benchmark::State &state, const History &h, const QString &sql, const std::string &key)
{
    viaDataLayer(state, pgBase(h).database().databaseName(), sql, key, wallMicros);
}

// The translated text through libpq alone on a connection of its own,
// prepared once with the parameter types the translator found, values sent
// as text and every value of every row read.
void viaPgEngine(benchmark::State &state, const History &h, const QString &sql, const std::string &key)
{
    PgBase &b = pgBase(h);
    const postgres::PostgresCatalog catalog(b.connection());
    const sql::Translation t = sql::translate(sql, sql::Target::PostgreSQL, catalog);
    PGconn *conn = PQconnectdb(b.info().constData());
    if (PQstatus(conn) != CONNECTION_OK)
        pgFailed(conn, nullptr, "conexão");
    // Typed as the data layer types it, so that the server plans the same
    // statement: the types the text gives, else those of the values bound.
    const auto prepare = [&](const std::vector<Oid> &types) {
        PGresult *r = PQprepare(conn, "s", t.text.toUtf8().constData(), int(types.size()),
                                types.empty() ? nullptr : types.data());
        const bool made = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!made && types.size() == size_t(t.params.size()))
            pgFailed(conn, r, key.c_str());
        PQclear(r);
        return made;
    };
    if (!prepare(postgres::declaredTypes(t))) {
        std::vector<Variant> first;
        for (const QString &name : t.params)
            first.push_back(paramValue(name, accountDay(0)));
        std::vector<Oid> types = postgres::declaredTypes(t, first);
        types.resize(first.size());
        for (Oid &type : types)
            type = type ? type : postgres::parameterType(Variant(QStringLiteral("x")));
        prepare(types);
    }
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
            pgFailed(conn, r, key.c_str());
        for (int row = 0; row < PQntuples(r); ++row) {
            for (int col = 0; col < PQnfields(r); ++col)
                benchmark::DoNotOptimize(PQgetvalue(r, row, col));
            ++rows;
        }
        PQclear(r);
    }
    record(state, key, start, wallMicros);
    state.counters["linhas"] = double(rows) / double(state.iterations());
    PQfinish(conn);
}

void registerPostgresRuns()
{
    using Run = void (*)(benchmark::State &, const History &, const QString &, const std::string &);
    struct Case {
        const char *name;
        Run run;
        const History *history;
        const QString *sql;
        const char *key;
    };
    const Case cases[] = {
        {"BM_PgSaldo_CamadaDeDados", viaPgDataLayer, &kDecade, &movimento_bancario_sql::kSaldo, "pg/saldo/camada"},
        {"BM_PgSaldo_Motor", viaPgEngine, &kDecade, &movimento_bancario_sql::kSaldo, "pg/saldo/motor"},
        {"BM_PgMovimentos_CamadaDeDados", viaPgDataLayer, &kDecade, &movimento_bancario_sql::kMovimentos,
         "pg/movimentos/camada"},
        {"BM_PgMovimentos_Motor", viaPgEngine, &kDecade, &movimento_bancario_sql::kMovimentos, "pg/movimentos/motor"},
        {"BM_PgSaldoAnterior_Ano", viaPgDataLayer, &kYear, &kOpening, "pg/anterior/ano"},
        {"BM_PgSaldoAnterior_Decada", viaPgDataLayer, &kDecade, &kOpening, "pg/anterior/decada"},
        {"BM_PgSaldo_Ano", viaPgDataLayer, &kYear, &movimento_bancario_sql::kSaldo, "pg/saldo/ano"},
    };
    // The machine is shared and the wall clock counts whatever else runs:
    // every case runs in each of three rounds, so that the two paths of a
    // pair are timed side by side three times, and the best round counts.
    for (int round = 1; round <= 3; ++round) {
        for (const Case &c : cases)
            benchmark::RegisterBenchmark((std::string(c.name) + "/rodada:" + std::to_string(round)).c_str(),
                                         [c, round](benchmark::State &state) {
                                             c.run(state, *c.history, *c.sql, c.key + ("#" + std::to_string(round)));
                                         })
                ->UseRealTime();
    }
}

// A case's time; for a case run in rounds ("key#1", "key#2", ...) the best.
double best(const std::string &key)
{
    const auto &m = measured();
    if (const auto found = m.find(key); found != m.end())
        return found->second;
    double us = 0;
    for (auto it = m.lower_bound(key + "#"); it != m.end() && it->first.rfind(key + "#", 0) == 0; ++it)
        us = us == 0 ? it->second : std::min(us, it->second);
    return us;
}

void ratio(const char *what, const std::string &a, const std::string &b)
{
    const double ua = best(a), ub = best(b);
    if (ua == 0 || ub == 0)
        return;
    const char *unit = a.rfind("pg/", 0) == 0 ? "us" : "us CPU";
    std::printf("%-48s %10.1f %-6s %10.1f %-6s razão %.2f\n", what, ua, unit, ub, unit, ua / ub);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    const bool postgres = !qgetenv("ORBEK_PG").isEmpty();
    if (postgres) {
        // Both databases written before anything is timed.
        pgBase(kYear);
        pgBase(kDecade);
        registerPostgresRuns();
    }
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    ratio("Saldos (Q_Saldo): camada de dados / motor", "saldo/camada", "saldo/motor");
    ratio("Movimentos do dia: camada de dados / motor", "movimentos/camada", "movimentos/motor");
    ratio("SALDO_ANTERIOR: 3650 dias / 365 dias", "anterior/decada", "anterior/ano");
    ratio("Saldos (Q_Saldo): 3650 dias / 365 dias", "saldo/camada", "saldo/ano");
    if (postgres) {
        std::printf("\nPostgreSQL (tempo de relógio)\n");
        ratio("Saldos (Q_Saldo): camada de dados / motor", "pg/saldo/camada", "pg/saldo/motor");
        ratio("Movimentos do dia: camada de dados / motor", "pg/movimentos/camada", "pg/movimentos/motor");
        ratio("SALDO_ANTERIOR: 3650 dias / 365 dias", "pg/anterior/decada", "pg/anterior/ano");
        ratio("Saldos (Q_Saldo): 3650 dias / 365 dias", "pg/saldo/camada", "pg/saldo/ano");
    }
    benchmark::Shutdown();
    return 0;
}
