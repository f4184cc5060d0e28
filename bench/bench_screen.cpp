// The bank-movement screen on the generated database of one million
// movements (ten years, 20 accounts, the one bench_balance makes and
// reuses): the time from leaving the account edit with a new account number
// until the grid and the balance panel are filled, against the engine's own
// time for the screen's two statements (the balance and the day list,
// translated, on the raw SQLite API) for the same account and day; and,
// beside it, against the engine's time for every statement the exit runs
// (the account lookups too), as the engine was given them.
//
// With ORBEK_PG (as scripts/pg-cluster sets it) the screen runs on that
// server instead: the statements of an exit are taken as the screen hands
// them to its connection, with the values bound, and run again through raw
// libpq on a connection of its own, each text translated and prepared once
// as the data layer prepares it. Both sides are timed on the wall clock,
// since the server's work is not this process's CPU.
#include "bench/bench_support.h"
#include "bench/generated_databases.h"
#include "erp/db/generate.h"
#include "erp/db/routines.h"
#include "module/movement/U_Movimento_Bancario_Novo_sql.h"
#include "module/lookup/C_PesquisaGlobal5.h"
#include "module/movement/U_Movimento_Bancario_Novo.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/postgres/pgvalues.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/catalog.h"
#include "platform/db/sqlite/sqliteconnection.h"
#include "platform/db/sqlite/sqlitedriver.h"
#include "platform/sql/translator.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/scriptedservices.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace orbek;

using namespace platform;
using namespace platform::db;

namespace {

// Accounts 1 and 5 belong to company 1; the screen alternates between
// them so that every exit of the account edit is a new account.
const QString kNumeros[] = {QStringLiteral("200001"), QStringLiteral("200005")};
const double kContas[] = {1, 5};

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

bool onPostgres() { return !qgetenv("ORBEK_PG").isEmpty(); }

// The screen's own time: CPU of this thread on SQLite, which runs here; the
// wall clock on PostgreSQL.
double screenMicros() { return onPostgres() ? wallMicros() : threadCpuMicros(); }

DateTime lastDay() { return DateTime(double(erp::db::generatedLastDay())); }

// Each value read in its own storage class, as the data layer reads it.
void readColumns(sqlite3_stmt *stmt)
{
    for (int col = 0; col < sqlite3_column_count(stmt); ++col) {
        switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(stmt, col)); break;
        case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(stmt, col)); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            benchmark::DoNotOptimize(sqlite3_column_blob(stmt, col));
            benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, col));
            break;
        default: break;
        }
    }
}

// The statements one exit of the account edit gave the engine, per account
// (in kNumeros' order), with their values in place: what the routines run
// inside them is the engine's work for the outer statement.
std::vector<std::string> &exitStatements(int account)
{
    static std::vector<std::string> statements[2];
    return statements[account];
}

int recordStatement(unsigned, void *context, void *p, void *)
{
    auto *c = static_cast<std::pair<sqlite::SqliteConnection *, std::vector<std::string> *> *>(context);
    if (c->first->routineDepth() > 0)
        return 0;
    char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p));
    c->second->emplace_back(sql ? sql : "");
    sqlite3_free(sql);
    return 0;
}

// What the screen hands its PostgreSQL connection while recording: each
// statement run, with the values bound to it.
struct Call {
    QString sql;
    std::vector<Variant> values;
};

std::vector<Call> &exitCalls(int account)
{
    static std::vector<Call> calls[2];
    return calls[account];
}

std::vector<Call> *recording = nullptr;

// Wall and thread CPU time the screen spends inside its connection's calls
// (running and fetching), on PostgreSQL: the rest of an exit is the
// screen's own work.
double inCalls = 0, cpuInCalls = 0;

struct CallTimer {
    double start = wallMicros(), startCpu = threadCpuMicros();
    ~CallTimer()
    {
        inCalls += wallMicros() - start;
        cpuInCalls += threadCpuMicros() - startCpu;
    }
};

class RecordingStatement final : public Statement {
public:
    RecordingStatement(std::unique_ptr<Statement> inner, QString sql)
        : m_inner(std::move(inner)), m_sql(std::move(sql)), m_values(size_t(m_inner->paramNames().size()))
    {
    }
    const QStringList &paramNames() const override { return m_inner->paramNames(); }
    void bind(int index, const Variant &value, FieldType type) override
    {
        m_inner->bind(index, value, type);
        m_values[size_t(index)] = value;
    }
    void open() override
    {
        record();
        const CallTimer timer;
        m_inner->open();
    }
    const std::vector<ColumnInfo> &columns() const override { return m_inner->columns(); }
    bool fetch(std::vector<Variant> &row) override
    {
        const CallTimer timer;
        return m_inner->fetch(row);
    }
    qint64 execute() override
    {
        record();
        const CallTimer timer;
        return m_inner->execute();
    }
    void reset() override
    {
        const CallTimer timer;
        m_inner->reset();
    }
    ~RecordingStatement() override
    {
        const CallTimer timer;
        m_inner.reset();
    }

private:
    void record()
    {
        if (recording)
            recording->push_back({m_sql, m_values});
    }

    std::unique_ptr<Statement> m_inner;
    QString m_sql;
    std::vector<Variant> m_values;
};

// The PostgreSQL driver's connection, every statement passing through a
// RecordingStatement.
class RecordingConnection final : public Connection {
public:
    explicit RecordingConnection(std::shared_ptr<Connection> inner) : m_inner(std::move(inner)) {}
    QString driverName() const override { return m_inner->driverName(); }
    std::unique_ptr<Statement> prepare(const QString &sql) override
    {
        const CallTimer timer;
        return std::make_unique<RecordingStatement>(m_inner->prepare(sql), sql);
    }
    void startTransaction() override
    {
        const CallTimer timer;
        m_inner->startTransaction();
    }
    void commit() override
    {
        const CallTimer timer;
        m_inner->commit();
    }
    void rollback() override
    {
        const CallTimer timer;
        m_inner->rollback();
    }
    bool inTransaction() const override { return m_inner->inTransaction(); }
    QString userName() const override { return m_inner->userName(); }
    bool runsRegisteredRoutines() const override { return m_inner->runsRegisteredRoutines(); }
    Stats stats() const override { return m_inner->stats(); }

private:
    std::shared_ptr<Connection> m_inner;
};

class RecordingDriver final : public Driver {
public:
    QString name() const override { return QStringLiteral("BENCH_POSTGRESQL"); }
    std::shared_ptr<Connection> connect(const ConnectParams &params) override
    {
        return std::make_shared<RecordingConnection>(
            DriverRegistry::instance().find(QStringLiteral("POSTGRESQL"))->connect(params));
    }
};

// The one-million-movement history; with ORBEK_BENCH_DEZ_MILHOES=1 the
// ten-million one.
const bench::History &history()
{
    return qEnvironmentVariableIntValue("ORBEK_BENCH_DEZ_MILHOES") ? bench::kTenMillion : bench::kDecade;
}

// The generated database under the module's alias, as after DBSync.
Database &dataBase()
{
    static std::unique_ptr<Database> db = [] {
        auto made = std::make_unique<Database>();
        made->setDatabaseName(QStringLiteral("Data_Base"));
        if (onPostgres()) {
            const QByteArray info = bench::pgBase(history()).info();
            DriverRegistry::instance().add(std::make_shared<RecordingDriver>());
            made->setDriverName(QStringLiteral("BENCH_POSTGRESQL"));
            made->setParams({QStringLiteral("SERVER NAME=") + QString::fromLocal8Bit(info)});
        } else {
            const QString path = bench::generatedFile(history());
            registerSqliteDriver();
            erp::db::registerErpRoutines();
            made->setDriverName(QStringLiteral("SQLITE"));
            made->setParams({QStringLiteral("DATABASE NAME=") + path, QStringLiteral("USER NAME=ORBEK$ADMIN")});
        }
        made->open();
        Query empresa;
        empresa.setDatabaseName(QStringLiteral("Data_Base"));
        empresa.setSql({QStringLiteral("BEGIN ORBEK.PKG_ORBEK.SET_EMPRESA(1); END;")});
        empresa.execSQL();
        return made;
    }();
    return *db;
}

// Runs `use` on the screen, shown and active, on the last day, with the
// services a test would script; false if the screen did not come up.
bool withScreen(benchmark::State &state, const std::function<void(TF_Movimento_Bancario_Novo &)> &use)
{
    dataBase();
    ui::ScriptedServices services;
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    bool shown = false;
    {
        TF_Movimento_Bancario_Novo screen;
        screen.show();
        screen.activateWindow();
        shown = QTest::qWaitForWindowActive(&screen);
        if (shown) {
            screen.setDataInformada(lastDay());
            screen.data = lastDay();
            use(screen);
            if (!services.messages.shown().isEmpty())
                state.SkipWithError(qPrintable(services.messages.texts().join(QLatin1Char('|'))));
        } else {
            state.SkipWithError("the screen did not become active");
        }
    }
    delete F_PesquisaGlobal5;
    F_PesquisaGlobal5 = nullptr;
    return shown;
}

bool recorded() { return !exitStatements(0).empty() || !exitCalls(0).empty(); }

// Records the statements of one exit per account, once the screen is in
// use: the first exits also translate its statements, which later exits
// find done.
void recordExits(TF_Movimento_Bancario_Novo &screen)
{
    if (recorded())
        return;
    auto *c = dynamic_cast<sqlite::SqliteConnection *>(dataBase().connection());
    for (int n = 0; n < 4; ++n) {
        screen.Edit2->setFocus();
        QCoreApplication::processEvents();
        screen.Edit2->setText(kNumeros[n % 2]);
        std::pair<sqlite::SqliteConnection *, std::vector<std::string> *> context{c, &exitStatements(n % 2)};
        if (n >= 2 && c)
            sqlite3_trace_v2(c->handle(), SQLITE_TRACE_STMT, recordStatement, &context);
        if (n >= 2 && !c)
            recording = &exitCalls(n % 2);
        QTest::keyClick(screen.Edit2, Qt::Key_Tab);
        recording = nullptr;
        if (c)
            sqlite3_trace_v2(c->handle(), 0, nullptr, nullptr);
    }
}

// For the engine's cases, which may run first in random order: the
// statements recorded on a screen of their own.
bool ensureRecorded(benchmark::State &state)
{
    if (!recorded())
        withScreen(state, recordExits);
    if (recorded())
        return true;
    state.SkipWithError("the screen's statements could not be recorded");
    return false;
}

void screenExit(benchmark::State &state)
{
    withScreen(state, [&state](TF_Movimento_Bancario_Novo &screen) {
        recordExits(screen);
        int i = 0, rows = 0;
        double cpu = 0, threadCpu = 0;
        inCalls = cpuInCalls = 0;
        for (auto _ : state) {
            state.PauseTiming();
            screen.Edit2->setFocus();
            QCoreApplication::processEvents();
            screen.Edit2->setText(kNumeros[i++ % 2]);
            state.ResumeTiming();
            const double start = screenMicros(), startCpu = threadCpuMicros();
            QTest::keyClick(screen.Edit2, Qt::Key_Tab);
            rows += screen.DBGrid1->model()->rowCount();
            benchmark::DoNotOptimize(screen.Q_Saldo.fieldByName(QStringLiteral("SALDO_BANCO")).displayText());
            cpu += screenMicros() - start;
            threadCpu += threadCpuMicros() - startCpu;
        }
        const double n = double(state.iterations());
        state.counters["us"] = cpu / n;
        state.counters["chamadas_us"] = inCalls / n;
        state.counters["cpu_us"] = threadCpu / n;
        state.counters["cpu_fora_us"] = (threadCpu - cpuInCalls) / n;
        state.counters["linhas"] = double(rows) / n;
    });
}

// The two statements on the engine, prepared once, as the screen's queries
// keep theirs prepared.
void BM_Motor_SaldoEMovimentos(benchmark::State &state)
{
    auto &c = dynamic_cast<sqlite::SqliteConnection &>(*dataBase().connection());
    const sqlite::SqliteCatalog catalog(c);
    sqlite3_stmt *stmts[2] = {};
    std::vector<QString> params[2];
    const QString texts[2] = {movimento_bancario_sql::kSaldo, movimento_bancario_sql::kMovimentos};
    for (int s = 0; s < 2; ++s) {
        const sql::Translation t = sql::translate(texts[s], sql::Target::SQLite, catalog);
        if (sqlite3_prepare_v2(c.handle(), t.text.toUtf8().constData(), -1, &stmts[s], nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(c.handle()));
            return;
        }
        params[s] = std::vector<QString>(t.params.begin(), t.params.end());
    }
    int i = 0, rows = 0;
    const double start = threadCpuMicros();
    for (auto _ : state) {
        const double conta = kContas[i++ % 2];
        for (int s = 0; s < 2; ++s) {
            for (size_t p = 0; p < params[s].size(); ++p) {
                const QString &name = params[s][p];
                const double value = name == QLatin1String("DATA") ? lastDay().days()
                    : name == QLatin1String("CHAVE")              ? 0.0
                    : name == QLatin1String("ESPECIE")            ? 0.0
                                                                  : conta;
                sqlite3_bind_double(stmts[s], int(p) + 1, value);
            }
            while (sqlite3_step(stmts[s]) == SQLITE_ROW) {
                readColumns(stmts[s]);
                rows += s;
            }
            sqlite3_reset(stmts[s]);
        }
    }
    state.counters["us"] = (threadCpuMicros() - start) / double(state.iterations());
    state.counters["linhas"] = double(rows) / double(state.iterations());
    for (sqlite3_stmt *stmt : stmts)
        sqlite3_finalize(stmt);
}

// Every statement of one exit on the engine, each text prepared once.
void BM_Motor_TodaASaida(benchmark::State &state)
{
    if (!ensureRecorded(state))
        return;
    auto &c = dynamic_cast<sqlite::SqliteConnection &>(*dataBase().connection());
    std::map<std::string, sqlite3_stmt *> prepared;
    std::vector<sqlite3_stmt *> runs[2];
    for (int account = 0; account < 2; ++account) {
        for (const std::string &text : exitStatements(account)) {
            sqlite3_stmt *&stmt = prepared[text];
            if (!stmt && sqlite3_prepare_v2(c.handle(), text.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
                state.SkipWithError(sqlite3_errmsg(c.handle()));
                return;
            }
            runs[account].push_back(stmt);
        }
    }
    int i = 0, rows = 0;
    const double start = threadCpuMicros();
    for (auto _ : state) {
        for (sqlite3_stmt *stmt : runs[i++ % 2]) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                readColumns(stmt);
                ++rows;
            }
            sqlite3_reset(stmt);
        }
    }
    state.counters["us"] = (threadCpuMicros() - start) / double(state.iterations());
    state.counters["instrucoes"] = double(runs[0].size());
    state.counters["linhas"] = double(rows) / double(state.iterations());
    for (const auto &entry : prepared)
        sqlite3_finalize(entry.second);
}

// Every statement of one exit on PostgreSQL through raw libpq, on a
// connection of its own: each text translated and prepared once, typed as
// the data layer types it, run with the values the screen bound (as the
// data layer writes them) and every value of every row read.
void pgEngineExit(benchmark::State &state)
{
    if (!ensureRecorded(state))
        return;
    bench::PgBase &b = bench::pgBase(history());
    const postgres::PostgresCatalog catalog(b.connection());
    PGconn *conn = PQconnectdb(b.info().constData());
    if (PQstatus(conn) != CONNECTION_OK)
        bench::pgFailed(conn, nullptr, "conexão");
    PQclear(bench::pgExec(conn, "SELECT orbek.pkg_orbek__set_empresa(1)"));
    struct Run {
        std::string name;
        std::vector<QByteArray> texts;
        std::vector<const char *> values;
    };
    std::map<QString, std::string> prepared;
    std::vector<Run> runs[2];
    for (int account = 0; account < 2; ++account) {
        for (const Call &call : exitCalls(account)) {
            std::string &name = prepared[call.sql];
            if (name.empty()) {
                name = "s" + std::to_string(prepared.size());
                const sql::Translation t = sql::translate(call.sql, sql::Target::PostgreSQL, catalog);
                bench::prepareTyped(conn, name.c_str(), t, call.values, name.c_str());
            }
            Run run{name, {}, {}};
            for (const Variant &v : call.values)
                run.texts.push_back(postgres::parameterText(v));
            for (const QByteArray &text : run.texts)
                run.values.push_back(text.isNull() ? nullptr : text.constData());
            runs[account].push_back(std::move(run));
        }
    }
    int i = 0, rows = 0;
    const double start = wallMicros();
    for (auto _ : state) {
        for (const Run &run : runs[i++ % 2]) {
            PGresult *r = PQexecPrepared(conn, run.name.c_str(), int(run.values.size()), run.values.data(), nullptr,
                                         nullptr, 0);
            if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
                bench::pgFailed(conn, r, run.name.c_str());
            for (int row = 0; row < PQntuples(r); ++row) {
                for (int col = 0; col < PQnfields(r); ++col)
                    benchmark::DoNotOptimize(PQgetvalue(r, row, col));
                ++rows;
            }
            PQclear(r);
        }
    }
    state.counters["us"] = (wallMicros() - start) / double(state.iterations());
    state.counters["instrucoes"] = double(runs[0].size());
    state.counters["linhas"] = double(rows) / double(state.iterations());
    PQfinish(conn);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Arguments args(argc, argv);
    benchmark::Initialize(&args.argc(), args.argv());
    if (onPostgres()) {
        // The database written to the server before anything is timed.
        dataBase();
        benchmark::RegisterBenchmark("BM_PgTela_SaidaDaConta", screenExit)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark("BM_PgMotor_TodaASaida", pgEngineExit)->Unit(benchmark::kMillisecond)->UseRealTime();
    } else {
        benchmark::RegisterBenchmark("BM_Motor_SaldoEMovimentos", BM_Motor_SaldoEMovimentos)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_Tela_SaidaDaConta", screenExit)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_Motor_TodaASaida", BM_Motor_TodaASaida)->Unit(benchmark::kMillisecond);
    }
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto us = [&reporter](const char *name) { return reporter.counter(name, "us"); };
    if (!onPostgres()) {
        const double screen = us("BM_Tela_SaidaDaConta"), two = us("BM_Motor_SaldoEMovimentos"),
                     all = us("BM_Motor_TodaASaida");
        std::printf("\nMedianas das repetições\n");
        if (screen > 0 && two > 0)
            std::printf("Tela (saída da conta até grade e saldos) / motor (as duas instruções): %.1f us / %.1f us CPU, "
                        "razão %.2f\n",
                        screen, two, screen / two);
        if (screen > 0 && all > 0)
            std::printf("Tela / motor (todas as %zu instruções da saída): %.1f us / %.1f us CPU, razão %.2f\n",
                        exitStatements(0).size(), screen, all, screen / all);
    } else {
        const double screen = us("BM_PgTela_SaidaDaConta"), engine = us("BM_PgMotor_TodaASaida");
        if (screen > 0 && engine > 0) {
            std::printf("\nPostgreSQL (tempo de relógio, medianas das repetições): tela / motor (todas as %zu "
                        "instruções da saída): %.1f us / %.1f us, razão %.2f\n",
                        exitCalls(0).size(), screen, engine, screen / engine);
            const double calls = reporter.counter("BM_PgTela_SaidaDaConta", "chamadas_us"),
                         own = reporter.counter("BM_PgTela_SaidaDaConta", "cpu_fora_us");
            std::printf("  da tela: %.1f us nas chamadas à conexão, %.1f us de CPU da thread (%.1f us fora delas)\n",
                        calls, reporter.counter("BM_PgTela_SaidaDaConta", "cpu_us"), own);
            // On a shared machine the screen's own work waits for a CPU far
            // longer than the raw loop does: counted as CPU, as on SQLite.
            std::printf("  tela (CPU fora das chamadas + relógio nelas) / motor: %.1f us / %.1f us, razão %.2f\n",
                        own + calls, engine, (own + calls) / engine);
        }
    }
    benchmark::Shutdown();
    return 0;
}
