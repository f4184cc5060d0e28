// Importing and matching a bank statement against an account with a
// million movements (ten years of one account, generated once): the
// reconciliation's own way (the statement's lines written through the data
// layer, the candidates read, the lines matched in memory) against the
// engine's own time for the same statements through the raw SQLite API
// with the translated texts, on the same connection. Statements of 1 000
// and 10 000 lines, made from the account's latest movements as a bank
// would report them; each import is rolled back, so every run writes the
// same lines.
//
// At the end: both times per size, import + match over the engine's time
// for all the statements it runs and over the candidate reads alone, and
// how the time grows from 1 000 to 10 000 lines.

#include "bench/bench_support.h"
#include "bench/generated_databases.h"
#include "erp/db/generate.h"
#include "erp/db/routines.h"
#include "module/conciliacao/U_Conciliacao_Casamento.h"
#include "module/conciliacao/U_Conciliacao_Extrato.h"
#include "module/conciliacao/U_Conciliacao_Extrato_sql.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/catalog.h"
#include "platform/db/sqlite/sqliteconnection.h"
#include "platform/db/sqlite/sqlitedriver.h"
#include "platform/sql/translator.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <memory>

using namespace orbek::conciliacao;
using namespace platform;
using namespace platform::db;

namespace {

// One account with a million movements over ten years, cleared as a bank
// clears: the generated histories' own file, made once.
const bench::History kUmaConta{"uma_conta", 1000000, 3650, erp::db::Clearing::AsABank, 1};
constexpr std::int64_t kConta = 1;

struct Base {
    Base()
    {
        registerSqliteDriver();
        erp::db::registerErpRoutines();
        db.setDatabaseName(QStringLiteral("BENCH_CONCILIACAO"));
        db.setDriverName(QStringLiteral("SQLITE"));
        db.setParams({QStringLiteral("DATABASE NAME=") + bench::generatedFile(kUmaConta), QStringLiteral("USER NAME=ORBEK$ADMIN")});
        db.open();
    }
    sqlite::SqliteConnection &conexao() { return dynamic_cast<sqlite::SqliteConnection &>(*db.connection()); }
    Database db;
};

Base &base()
{
    static Base b;
    return b;
}

// The statement the bank would send: the account's latest `n` movements
// that reach the bank, each on its day, as lines.
Extrato extrato(int n)
{
    static std::map<int, Extrato> feitos;
    Extrato &e = feitos[n];
    if (!e.linhas.empty())
        return e;
    Query q;
    q.setDatabaseName(base().db.databaseName());
    q.setSql({QStringLiteral(
        "SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.DATA, M.VALOR, E.TIPO, M.DOCUMENTO FROM "
        "ORBEK_FIN.MOVIMENTO_BANCARIO M, ORBEK_FIN.ESPECIE_MOVIMENTO E WHERE M.SEQUENCIAL_CONTA_CORRENTE = 1 "
        "AND E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO AND M.CODIGO_ESPECIE_MOVIMENTO <> 'DEV' "
        "ORDER BY M.DATA DESC, M.SEQUENCIAL_MOVIMENTO_BANCARIO DESC")});
    q.open();
    for (int i = 0; i < n && !q.eof(); ++i, q.next()) {
        LinhaExtrato l;
        l.data = q.field(1).value().toDateTime().toQDate();
        l.valorCentavos = std::llabs(centavos(q.field(2).value().toDouble()));
        l.direcao = q.field(3).value().toString() == u"C" ? Direcao::Credito : Direcao::Debito;
        l.documento = q.field(4).value().toString();
        l.idBanco = QStringLiteral("B%1").arg(q.field(0).value().toInt64());
        l.historico = QStringLiteral("LANCAMENTO");
        e.linhas.push_back(l);
    }
    std::reverse(e.linhas.begin(), e.linhas.end());
    e.formato = QStringLiteral("OFX");
    e.arquivo = QStringLiteral("bench.ofx");
    e.inicio = e.linhas.front().data;
    e.fim = e.linhas.back().data;
    return e;
}

double cpuMicros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Every repetition's time of each case; the closing lines take their median.
std::map<std::string, std::vector<double>> &medidos()
{
    static std::map<std::string, std::vector<double>> m;
    return m;
}

void registra(benchmark::State &state, const std::string &chave, double inicio)
{
    const double us = (cpuMicros() - inicio) / double(state.iterations());
    medidos()[chave].push_back(us);
    state.counters["ms"] = us / 1000.0;
}

// Import + match, the reconciliation's way.
void BM_ImportaECasa(benchmark::State &state)
{
    const Extrato e = extrato(int(state.range(0)));
    BaseConciliacao b(base().db.databaseName());
    std::size_t casadas = 0;
    const double inicio = cpuMicros();
    for (auto _ : state) {
        base().db.startTransaction();
        const Importacao imp = b.importar(kConta, e);
        if (imp.novas != int(e.linhas.size()))
            state.SkipWithError("linhas não gravadas");
        Regras regras;
        Conciliacao c(e.linhas, b.candidatos(kConta, e.inicio, e.fim, regras), regras);
        c.casar();
        casadas = 0;
        for (size_t i = 0; i < e.linhas.size(); ++i)
            casadas += !c.casamento(i).movimentos.empty();
        base().db.rollback();
    }
    registra(state, "conciliacao/" + std::to_string(state.range(0)), inicio);
    state.counters["casadas"] = double(casadas);
}

// The statements the import and the candidate reads run, as texts the
// translator makes for SQLite, prepared once and run through the raw API.
struct Motor {
    sqlite3_stmt *ids = nullptr, *cabecalho = nullptr, *linha = nullptr, *abertos = nullptr, *conciliados = nullptr;
    platform::sql::Translation tIds, tCabecalho, tLinha, tAbertos, tConciliados;
};

platform::sql::Translation traduz(const QString &texto)
{
    const sqlite::SqliteCatalog catalog(base().conexao());
    return platform::sql::translate(texto, platform::sql::Target::SQLite, catalog);
}

sqlite3_stmt *prepara(const platform::sql::Translation &t)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(base().conexao().handle(), t.text.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", sqlite3_errmsg(base().conexao().handle()), qPrintable(t.text));
        std::exit(1);
    }
    return st;
}

void liga(sqlite3_stmt *st, const platform::sql::Translation &t, const std::map<QString, Variant> &valores)
{
    for (int p = 0; p < t.params.size(); ++p) {
        const Variant &v = valores.at(t.params[p]);
        if (v.isNull())
            sqlite3_bind_null(st, p + 1);
        else if (v.isDate())
            sqlite3_bind_double(st, p + 1, v.asDate().days());
        else if (v.isText()) {
            const QByteArray b = v.asText().toUtf8();
            sqlite3_bind_text(st, p + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        } else
            sqlite3_bind_double(st, p + 1, v.toDouble());
    }
}

std::int64_t executa(sqlite3_stmt *st)
{
    std::int64_t linhas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                break;
            default:
                benchmark::DoNotOptimize(sqlite3_column_double(st, c));
            }
        }
        ++linhas;
    }
    sqlite3_reset(st);
    return linhas;
}

Motor &motor()
{
    static Motor m = [] {
        Motor x;
        x.tIds = traduz(orbek::conciliacao::sql::kIdsDoPeriodo);
        x.tCabecalho = traduz(orbek::conciliacao::sql::kInsereExtrato);
        x.tLinha = traduz(orbek::conciliacao::sql::kInsereLinha);
        x.tAbertos = traduz(orbek::conciliacao::sql::kCandidatosAbertos);
        x.tConciliados = traduz(orbek::conciliacao::sql::kCandidatosConciliados);
        x.ids = prepara(x.tIds);
        x.cabecalho = prepara(x.tCabecalho);
        x.linha = prepara(x.tLinha);
        x.abertos = prepara(x.tAbertos);
        x.conciliados = prepara(x.tConciliados);
        return x;
    }();
    return m;
}

void leCandidatos(const Extrato &e)
{
    Motor &m = motor();
    const Variant conta{double(kConta)};
    liga(m.abertos, m.tAbertos,
         {{QStringLiteral("CONTA"), conta},
          {QStringLiteral("FIM"), DateTime::fromQDate(e.fim)},
          {QStringLiteral("DESDE"), DateTime::fromQDate(e.inicio.addDays(-Regras{}.diasTolerancia))}});
    benchmark::DoNotOptimize(executa(m.abertos));
    liga(m.conciliados, m.tConciliados,
         {{QStringLiteral("CONTA"), conta},
          {QStringLiteral("FIM"), DateTime::fromQDate(e.fim)},
          {QStringLiteral("INICIO"), DateTime::fromQDate(e.inicio)}});
    benchmark::DoNotOptimize(executa(m.conciliados));
}

// Every statement the import and the reads run, through the engine alone.
void BM_Motor(benchmark::State &state)
{
    const Extrato e = extrato(int(state.range(0)));
    Motor &m = motor();
    sqlite3 *h = base().conexao().handle();
    const Variant conta{double(kConta)};
    const double inicio = cpuMicros();
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        liga(m.ids, m.tIds,
             {{QStringLiteral("CONTA"), conta},
              {QStringLiteral("DE"), DateTime::fromQDate(e.inicio)},
              {QStringLiteral("ATE"), DateTime::fromQDate(e.fim)}});
        executa(m.ids);
        liga(m.cabecalho, m.tCabecalho,
             {{QStringLiteral("CHAVE"), 999999999.0},
              {QStringLiteral("CONTA"), conta},
              {QStringLiteral("FORMATO"), e.formato},
              {QStringLiteral("ARQUIVO"), e.arquivo},
              {QStringLiteral("INICIO"), DateTime::fromQDate(e.inicio)},
              {QStringLiteral("FIM"), DateTime::fromQDate(e.fim)},
              {QStringLiteral("SALDO_INICIAL"), Variant()},
              {QStringLiteral("SALDO_FINAL"), Variant()},
              {QStringLiteral("DATA_SALDO"), Variant()}});
        executa(m.cabecalho);
        int n = 0;
        for (const LinhaExtrato &l : e.linhas) {
            liga(m.linha, m.tLinha,
                 {{QStringLiteral("EXTRATO"), 999999999.0},
                  {QStringLiteral("NUMERO"), double(++n)},
                  {QStringLiteral("CONTA"), conta},
                  {QStringLiteral("ID_BANCO"), l.idBanco},
                  {QStringLiteral("DATA"), DateTime::fromQDate(l.data)},
                  {QStringLiteral("TIPO"), l.direcao == Direcao::Credito ? QStringLiteral("C") : QStringLiteral("D")},
                  {QStringLiteral("VALOR"), double(l.valorCentavos) / 100.0},
                  {QStringLiteral("DOCUMENTO"), l.documento.isEmpty() ? Variant() : Variant(l.documento)},
                  {QStringLiteral("HISTORICO"), l.historico},
                  {QStringLiteral("CATEGORIA"), Variant()},
                  {QStringLiteral("LINHA_ARQUIVO"), 0.0}});
            executa(m.linha);
        }
        leCandidatos(e);
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    registra(state, "motor/" + std::to_string(state.range(0)), inicio);
}

// The candidate reads alone, through the engine.
void BM_MotorLeituras(benchmark::State &state)
{
    const Extrato e = extrato(int(state.range(0)));
    const double inicio = cpuMicros();
    for (auto _ : state)
        leCandidatos(e);
    registra(state, "leituras/" + std::to_string(state.range(0)), inicio);
}

BENCHMARK(BM_ImportaECasa)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Motor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MotorLeituras)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::Arguments arguments(argc, argv);
    benchmark::Initialize(&arguments.argc(), arguments.argv());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto &m = medidos();
    const auto ms = [&](const std::string &k) { return m.count(k) ? bench::median(m.at(k)) / 1000.0 : 0.0; };
    std::printf("\n%-8s %14s %14s %14s %10s %10s\n", "linhas", "conciliação ms", "motor ms", "leituras ms",
                "÷ motor", "÷ leituras");
    for (const char *n : {"1000", "10000"}) {
        const double c = ms(std::string("conciliacao/") + n), mo = ms(std::string("motor/") + n),
                     l = ms(std::string("leituras/") + n);
        std::printf("%-8s %14.1f %14.1f %14.1f %10.2f %10.2f\n", n, c, mo, l, mo > 0 ? c / mo : 0, l > 0 ? c / l : 0);
    }
    const double a = ms("conciliacao/1000"), b = ms("conciliacao/10000");
    if (a > 0)
        std::printf("1 000 → 10 000 linhas: ×%.2f\n", b / a);
    return 0;
}
