// The bank-movement screen on the generated database of one million
// movements (ten years, 20 accounts, the file bench_balance makes and
// reuses in $ORBEK_BENCH_DIR): the time from leaving the account edit with
// a new account number until the grid and the balance panel are filled,
// against the engine's own time for the screen's two statements (the
// balance and the day list, translated, on the raw SQLite API) for the same
// account and day.
#include "erp/db/generate.h"
#include "erp/db/routines.h"
#include "erp/db/statements.h"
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
    const QString texts[2] = {erp::db::statements::kSaldo, erp::db::statements::kMovimentos};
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
                for (int col = 0; col < sqlite3_column_count(stmts[s]); ++col)
                    benchmark::DoNotOptimize(sqlite3_column_text(stmts[s], col));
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

BENCHMARK(BM_Motor_SaldoEMovimentos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tela_SaidaDaConta)->Unit(benchmark::kMillisecond);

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
    benchmark::Shutdown();
    return 0;
}
