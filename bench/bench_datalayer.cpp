// The data layer against the engine's own time for the same statements.
//
// Each statement runs twice over the same SQLite file: through Query (the
// module's way: Oracle text, named parameters, fields) and through the raw
// SQLite API with the translated text prepared once. The program ends with
// the ratio of each pair and checks that, after warm-up, no statement was
// translated or prepared again.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/sqlite/sqlitedriver.h"
#include "platform/sql/translator.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace platform;
using namespace platform::db;

namespace {

constexpr int kAccounts = 200;
constexpr int kDays = 500;
constexpr double kFirstDay = 45000; // 15/03/2023

const char *kLookup =
    "select m.seq, m.tipo, m.valor, m.historico from orbek_fin.mov m "
    "where m.conta = :conta and m.data = :data";
const char *kBalance =
    "select nvl(sum(s.credito - s.debito), 0) saldo from orbek_fin.saldo s "
    "where s.conta = :conta and s.data < :data";
const char *kInsert =
    "insert into orbek_fin.mov (seq, conta, data, tipo, valor, historico) "
    "values (:seq, :conta, :data, :tipo, :valor, :historico)";

struct NoCatalog final : sql::Catalog {
    bool isRoutine(const QString &) const override { return false; }
    sql::ColumnType routineType(const QString &) const override { return sql::ColumnType::Unknown; }
    sql::ColumnType columnType(const QString &, const QString &) const override { return sql::ColumnType::Unknown; }
    quint64 version() const override { return 1; }
};

std::string translated(const char *oracle)
{
    return sql::translate(QString::fromUtf8(oracle), sql::Target::SQLite, NoCatalog()).text.toStdString();
}

void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// One file shared by both paths, filled once.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    Database database;
    std::int64_t nextSeq = 0;

    Fixture()
    {
        path = dir.filePath(QStringLiteral("bench.db"));
        sqlite3 *db = nullptr;
        check(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
        check(sqlite3_exec(db,
                  "CREATE TABLE ORBEK_FIN__MOV(SEQ INTEGER PRIMARY KEY, CONTA NUMBER(10) NOT NULL,"
                  " DATA DATE NOT NULL, TIPO CHAR(1) NOT NULL, VALOR NUMBER(15,2) NOT NULL, HISTORICO VARCHAR2(40));"
                  "CREATE INDEX MOV_CONTA_DATA ON ORBEK_FIN__MOV(CONTA, DATA);"
                  "CREATE TABLE ORBEK_FIN__SALDO(CONTA NUMBER(10), DATA DATE, DEBITO NUMBER(15,2), CREDITO NUMBER(15,2),"
                  " PRIMARY KEY(CONTA, DATA));"
                  "BEGIN;",
                  nullptr, nullptr, nullptr),
              db, "schema");
        sqlite3_stmt *mov = nullptr, *saldo = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO ORBEK_FIN__MOV VALUES(?,?,?,?,?,?)", -1, &mov, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO ORBEK_FIN__SALDO VALUES(?,?,?,?)", -1, &saldo, nullptr);
        for (int a = 1; a <= kAccounts; ++a) {
            for (int d = 0; d < kDays; ++d) {
                double debit = 0, credit = 0;
                for (int k = 0; k < 1 + (a + d) % 2; ++k) {
                    const bool isCredit = (a * 7 + d * 3 + k) % 3 != 0;
                    const double value = double((a * 131 + d * 17 + k * 7) % 100000) / 100.0;
                    (isCredit ? credit : debit) += value;
                    sqlite3_bind_int64(mov, 1, ++nextSeq);
                    sqlite3_bind_int(mov, 2, a);
                    sqlite3_bind_double(mov, 3, kFirstDay + d);
                    sqlite3_bind_text(mov, 4, isCredit ? "C" : "D", 1, SQLITE_STATIC);
                    sqlite3_bind_double(mov, 5, value);
                    sqlite3_bind_text(mov, 6, "Pagamento de fornecedor", -1, SQLITE_STATIC);
                    check(sqlite3_step(mov), db, "insert");
                    sqlite3_reset(mov);
                }
                sqlite3_bind_int(saldo, 1, a);
                sqlite3_bind_double(saldo, 2, kFirstDay + d);
                sqlite3_bind_double(saldo, 3, debit);
                sqlite3_bind_double(saldo, 4, credit);
                check(sqlite3_step(saldo), db, "saldo");
                sqlite3_reset(saldo);
            }
        }
        sqlite3_finalize(mov);
        sqlite3_finalize(saldo);
        check(sqlite3_exec(db, "COMMIT; ANALYZE;", nullptr, nullptr, nullptr), db, "commit");
        sqlite3_close(db);

        registerSqliteDriver();
        database.setDatabaseName(QStringLiteral("Data_Base"));
        database.setDriverName(QStringLiteral("SQLITE"));
        database.setParams({QStringLiteral("DATABASE NAME=") + path, QStringLiteral("USER NAME=BENCH")});
        database.open();
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The raw path: the engine alone, the statement prepared once.
struct Raw {
    sqlite3 *db = nullptr;
    Raw()
    {
        check(sqlite3_open(fixture().path.toUtf8().constData(), &db), db, "open raw");
        sqlite3_busy_timeout(db, 5000);
    }
    ~Raw() { sqlite3_close(db); }
    sqlite3_stmt *prepare(const char *oracle)
    {
        sqlite3_stmt *stmt = nullptr;
        check(sqlite3_prepare_v3(db, translated(oracle).c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr), db, "prepare");
        return stmt;
    }
};

// The account-day of iteration i, spread over the data.
int accountOf(std::int64_t i) { return int(i % kAccounts) + 1; }
double dayOf(std::int64_t i) { return kFirstDay + double((i * 7919) % kDays); }

// Translation and preparation happen here, outside the timed loop.
void warmUp(Query &q)
{
    q.paramByName(QStringLiteral("conta")).setValue(accountOf(0));
    q.paramByName(QStringLiteral("data")).setValue(DateTime(dayOf(0)));
    q.open();
    q.close();
}

void checkNoRework(benchmark::State &state, const Connection::Stats &before, const Connection &c)
{
    const auto after = c.stats();
    state.counters["translations"] = double(after.translations - before.translations);
    state.counters["prepares"] = double(after.prepares - before.prepares);
    if (after.translations != before.translations || after.prepares != before.prepares)
        state.SkipWithError("a statement was translated or prepared again after warm-up");
}

// Runs an account-day statement through Query; `read` takes the open query
// and adds what it reads to the sum.
template <typename Read>
void accountDayQuery(benchmark::State &state, const char *oracle, Read read)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql({QString::fromUtf8(oracle)});
    Param &conta = q.paramByName(QStringLiteral("conta"));
    Param &data = q.paramByName(QStringLiteral("data"));
    conta.setDataType(FieldType::Float);
    data.setDataType(FieldType::DateTime);
    warmUp(q);
    const auto before = fixture().database.connection()->stats();
    std::int64_t i = 0;
    double sum = 0;
    for (auto _ : state) {
        conta.setValue(accountOf(i));
        data.setValue(DateTime(dayOf(i)));
        q.open();
        sum += read(q);
        q.close();
        ++i;
    }
    benchmark::DoNotOptimize(sum);
    checkNoRework(state, before, *fixture().database.connection());
}

// The same statement on the engine alone; `read` takes the stepped statement.
template <typename Read>
void accountDayRaw(benchmark::State &state, const char *oracle, Read read)
{
    Raw raw;
    sqlite3_stmt *stmt = raw.prepare(oracle);
    std::int64_t i = 0;
    double sum = 0;
    for (auto _ : state) {
        sqlite3_bind_double(stmt, 1, accountOf(i));
        sqlite3_bind_double(stmt, 2, dayOf(i));
        while (sqlite3_step(stmt) == SQLITE_ROW)
            sum += read(stmt);
        sqlite3_reset(stmt);
        ++i;
    }
    benchmark::DoNotOptimize(sum);
    sqlite3_finalize(stmt);
}

void BM_Lookup_Query(benchmark::State &state)
{
    accountDayQuery(state, kLookup, [](Query &q) {
        Field &valor = q.fieldByName(QStringLiteral("VALOR"));
        Field &historico = q.fieldByName(QStringLiteral("HISTORICO"));
        double sum = 0;
        for (; !q.eof(); q.next()) {
            sum += valor.asFloat();
            benchmark::DoNotOptimize(historico.value());
        }
        return sum;
    });
}

void BM_Lookup_Raw(benchmark::State &state)
{
    accountDayRaw(state, kLookup, [](sqlite3_stmt *stmt) {
        benchmark::DoNotOptimize(sqlite3_column_text(stmt, 3));
        return sqlite3_column_double(stmt, 2);
    });
}

void BM_Balance_Query(benchmark::State &state)
{
    accountDayQuery(state, kBalance, [](Query &q) { return q.fieldByName(QStringLiteral("SALDO")).asFloat(); });
}

void BM_Balance_Raw(benchmark::State &state)
{
    accountDayRaw(state, kBalance, [](sqlite3_stmt *stmt) { return sqlite3_column_double(stmt, 0); });
}

// Each iteration inserts one movement and commits it. The file lives in a
// temporary directory, so the disk's sync cost is the same on both paths.
void BM_InsertCommit_Query(benchmark::State &state)
{
    Database &db = fixture().database;
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql({QString::fromUtf8(kInsert)});
    const auto bindAndRun = [&](std::int64_t seq) {
        q.paramByName(QStringLiteral("seq")).setValue(seq);
        q.paramByName(QStringLiteral("conta")).setValue(accountOf(seq));
        q.paramByName(QStringLiteral("data")).setValue(DateTime(dayOf(seq)));
        q.paramByName(QStringLiteral("tipo")).setValue(QStringLiteral("C"));
        q.paramByName(QStringLiteral("valor")).setValue(12.5);
        q.paramByName(QStringLiteral("historico")).setValue(QStringLiteral("Depósito"));
        db.startTransaction();
        q.execSQL();
        db.commit();
    };
    bindAndRun(++fixture().nextSeq);
    const auto before = db.connection()->stats();
    for (auto _ : state)
        bindAndRun(++fixture().nextSeq);
    checkNoRework(state, before, *db.connection());
}

void BM_InsertCommit_Raw(benchmark::State &state)
{
    Raw raw;
    sqlite3_stmt *stmt = raw.prepare(kInsert);
    sqlite3_stmt *begin = nullptr, *commit = nullptr;
    sqlite3_prepare_v2(raw.db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(raw.db, "COMMIT", -1, &commit, nullptr);
    for (auto _ : state) {
        const std::int64_t seq = ++fixture().nextSeq;
        sqlite3_step(begin);
        sqlite3_reset(begin);
        sqlite3_bind_int64(stmt, 1, seq);
        sqlite3_bind_double(stmt, 2, accountOf(seq));
        sqlite3_bind_double(stmt, 3, dayOf(seq));
        sqlite3_bind_text(stmt, 4, "C", 1, SQLITE_STATIC);
        sqlite3_bind_double(stmt, 5, 12.5);
        sqlite3_bind_text(stmt, 6, "Depósito", -1, SQLITE_STATIC);
        check(sqlite3_step(stmt), raw.db, "insert");
        sqlite3_reset(stmt);
        check(sqlite3_step(commit), raw.db, "commit");
        sqlite3_reset(commit);
    }
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_finalize(stmt);
}

// What a translation-cache hit costs for a statement of about 1 KB.
void BM_TranslationCacheHit(benchmark::State &state)
{
    QString text = QString::fromUtf8(kLookup);
    while (text.size() < 1024)
        text += QStringLiteral("\n  and m.historico is not null");
    sql::TranslationCache cache;
    NoCatalog catalog;
    cache.get(text, sql::Target::SQLite, catalog);
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.get(text, sql::Target::SQLite, catalog));
}

BENCHMARK(BM_Lookup_Raw);
BENCHMARK(BM_Lookup_Query);
BENCHMARK(BM_Balance_Raw);
BENCHMARK(BM_Balance_Query);
BENCHMARK(BM_InsertCommit_Raw);
BENCHMARK(BM_InsertCommit_Query);
BENCHMARK(BM_TranslationCacheHit);

// Collects the times so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            times[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    fixture();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nData layer / engine (target: at most 1.3)\n");
    for (const char *name : {"Lookup", "Balance", "InsertCommit"}) {
        const auto q = reporter.times.find(std::string("BM_") + name + "_Query");
        const auto r = reporter.times.find(std::string("BM_") + name + "_Raw");
        if (q != reporter.times.end() && r != reporter.times.end() && r->second > 0)
            std::printf("  %-13s %6.2f\n", name, q->second / r->second);
    }
    benchmark::Shutdown();
    return 0;
}
