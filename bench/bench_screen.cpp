// The bank-movement screen on the generated database of one million
// movements (ten years, 20 accounts, the file bench_balance makes and
// reuses in $ORBEK_BENCH_DIR): the time from leaving the account edit with
// a new account number until the grid and the balance panel are filled,
// against the engine's own time for the screen's two statements (the
// balance and the day list, translated, on the raw SQLite API) for the same
// account and day; and, beside it, against the engine's time for every
// statement the exit runs (the account lookups too), as the engine was
// given them.
#include "erp/db/generate.h"
#include "erp/db/routines.h"
#include "module/movement/U_Movimento_Bancario_Novo_sql.h"
#include "module/lookup/C_PesquisaGlobal5.h"
#include "module/movement/U_Movimento_Bancario_Novo.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/catalog.h"
#include "platform/db/sqlite/sqliteconnection.h"
#include "platform/db/sqlite/sqlitedriver.h"
#include "platform/sql/translator.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/scriptedservices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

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

std::map<std::string, double> &measured()
{
    static std::map<std::string, double> m;
    return m;
}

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

// The generated file under the module's alias, as after DBSync.
Database &dataBase()
{
    static std::unique_ptr<Database> db = [] {
        const QString dir = qEnvironmentVariable("ORBEK_BENCH_DIR", QDir::tempPath() + QStringLiteral("/orbek-bench"));
        QDir().mkpath(dir);
        const QString path = dir + QStringLiteral("/1000000-3650.db");
        if (!QFile::exists(path)) {
            std::fprintf(stderr, "gerando %s...\n", qPrintable(path));
            erp::db::generateDatabase(path, {20, 1000000, 3650, erp::db::Chart::Separate});
        }
        registerSqliteDriver();
        erp::db::registerErpRoutines();
        auto made = std::make_unique<Database>();
        made->setDatabaseName(QStringLiteral("Data_Base"));
        made->setDriverName(QStringLiteral("SQLITE"));
        made->setParams({QStringLiteral("DATABASE NAME=") + path, QStringLiteral("USER NAME=ORBEK$ADMIN")});
        made->open();
        Query empresa;
        empresa.setDatabaseName(QStringLiteral("Data_Base"));
        empresa.setSql({QStringLiteral("BEGIN ORBEK.PKG_ORBEK.SET_EMPRESA(1); END;")});
        empresa.execSQL();
        return made;
    }();
    return *db;
}

void BM_Tela_SaidaDaConta(benchmark::State &state)
{
    dataBase();
    ui::ScriptedServices services;
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    {
        TF_Movimento_Bancario_Novo screen;
        screen.show();
        screen.activateWindow();
        if (!QTest::qWaitForWindowActive(&screen)) {
            state.SkipWithError("the screen did not become active");
            return;
        }
        screen.setDataInformada(lastDay());
        screen.data = lastDay();
        if (exitStatements(0).empty()) {
            // Recorded once the screen is in use: the first exits also
            // translate its statements, which later exits find done.
            auto &c = dynamic_cast<sqlite::SqliteConnection &>(*dataBase().connection());
            for (int n = 0; n < 4; ++n) {
                screen.Edit2->setFocus();
                QCoreApplication::processEvents();
                screen.Edit2->setText(kNumeros[n % 2]);
                std::pair<sqlite::SqliteConnection *, std::vector<std::string> *> context{&c, &exitStatements(n % 2)};
                if (n >= 2)
                    sqlite3_trace_v2(c.handle(), SQLITE_TRACE_STMT, recordStatement, &context);
                QTest::keyClick(screen.Edit2, Qt::Key_Tab);
                sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
            }
        }
        int i = 0, rows = 0;
        double cpu = 0;
        for (auto _ : state) {
            state.PauseTiming();
            screen.Edit2->setFocus();
            QCoreApplication::processEvents();
            screen.Edit2->setText(kNumeros[i++ % 2]);
            state.ResumeTiming();
            const double start = threadCpuMicros();
            QTest::keyClick(screen.Edit2, Qt::Key_Tab);
            rows += screen.DBGrid1->model()->rowCount();
            benchmark::DoNotOptimize(screen.Q_Saldo.fieldByName(QStringLiteral("SALDO_BANCO")).displayText());
            cpu += threadCpuMicros() - start;
        }
        if (!services.messages.shown().isEmpty())
            state.SkipWithError(qPrintable(services.messages.texts().join(QLatin1Char('|'))));
        measured()["tela"] = cpu / double(state.iterations());
        state.counters["us"] = measured()["tela"];
        state.counters["linhas"] = double(rows) / double(state.iterations());
    }
    delete F_PesquisaGlobal5;
    F_PesquisaGlobal5 = nullptr;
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
    measured()["motor"] = (threadCpuMicros() - start) / double(state.iterations());
    state.counters["us"] = measured()["motor"];
    state.counters["linhas"] = double(rows) / double(state.iterations());
    for (sqlite3_stmt *stmt : stmts)
        sqlite3_finalize(stmt);
}

// Every statement of one exit on the engine, each text prepared once.
void BM_Motor_TodaASaida(benchmark::State &state)
{
    if (exitStatements(0).empty()) {
        state.SkipWithError("the screen's statements were not recorded: run BM_Tela_SaidaDaConta first");
        return;
    }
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
    measured()["motor/saida"] = (threadCpuMicros() - start) / double(state.iterations());
    state.counters["us"] = measured()["motor/saida"];
    state.counters["instrucoes"] = double(runs[0].size());
    state.counters["linhas"] = double(rows) / double(state.iterations());
    for (const auto &entry : prepared)
        sqlite3_finalize(entry.second);
}

BENCHMARK(BM_Motor_SaldoEMovimentos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tela_SaidaDaConta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Motor_TodaASaida)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const auto &m = measured();
    if (m.count("tela") && m.count("motor"))
        std::printf("\nTela (saída da conta até grade e saldos) / motor (as duas instruções): %.1f us / %.1f us CPU, "
                    "razão %.2f\n",
                    m.at("tela"), m.at("motor"), m.at("tela") / m.at("motor"));
    if (m.count("tela") && m.count("motor/saida"))
        std::printf("Tela / motor (todas as %zu instruções da saída): %.1f us / %.1f us CPU, razão %.2f\n",
                    exitStatements(0).size(), m.at("tela"), m.at("motor/saida"), m.at("tela") / m.at("motor/saida"));
    benchmark::Shutdown();
    return 0;
}
