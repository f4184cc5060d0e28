// The bank-movement screen's balance statement and day list on generated
// ERP databases, through the data layer (the module's way: Oracle text,
// named parameters, fields) and through the raw SQLite API with the
// translated text on the same connection; and the opening balance on a
// history ten times longer, to show that it stays flat.
//
// Databases: one year (100 000 movements over 365 days) and ten years
// (1 000 000 movements over 3 650 days, the same density), 20 accounts,
// generated once into $ORBEK_BENCH_DIR (default: a folder under the
// system's temporary folder) and reused by later runs.

#include "erp/db/generate.h"
#include "erp/db/routines.h"
#include "module/movement/U_Movimento_Bancario_Novo_sql.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/catalog.h"
#include "platform/db/sqlite/sqliteconnection.h"
#include "platform/db/sqlite/sqlitedriver.h"
#include "platform/sql/translator.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <ctime>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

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

// One generated file with a data-layer connection on it.
class Base {
public:
    explicit Base(const History &h)
    {
        const QString path = benchDir() + QStringLiteral("/%1-%2.db").arg(h.movements).arg(h.days);
        if (!QFile::exists(path)) {
            std::fprintf(stderr, "gerando %s...\n", qPrintable(path));
            erp::db::generateDatabase(path, {kAccounts, h.movements, h.days, erp::db::Chart::Separate});
        }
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

void record(benchmark::State &state, const std::string &key, double startMicros)
{
    const double us = (threadCpuMicros() - startMicros) / double(state.iterations());
    measured()[key] = us;
    state.counters["us"] = us;
}

void viaDataLayer(benchmark::State &state, const History &h, const QString &sql, const std::string &key)
{
    Query q;
    q.setDatabaseName(base(h).database().databaseName());
    q.setSql({sql});
    std::int64_t i = 0, rows = 0;
    const double start = threadCpuMicros();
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
    record(state, key, start);
    state.counters["linhas"] = double(rows) / double(state.iterations());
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

void ratio(const char *what, const std::string &a, const std::string &b)
{
    const auto &m = measured();
    if (!m.count(a) || !m.count(b))
        return;
    std::printf("%-48s %10.1f us CPU  %10.1f us CPU  razão %.2f\n", what, m.at(a), m.at(b), m.at(a) / m.at(b));
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    ratio("Saldos (Q_Saldo): camada de dados / motor", "saldo/camada", "saldo/motor");
    ratio("Movimentos do dia: camada de dados / motor", "movimentos/camada", "movimentos/motor");
    ratio("SALDO_ANTERIOR: 3650 dias / 365 dias", "anterior/decada", "anterior/ano");
    ratio("Saldos (Q_Saldo): 3650 dias / 365 dias", "saldo/camada", "saldo/ano");
    benchmark::Shutdown();
    return 0;
}
