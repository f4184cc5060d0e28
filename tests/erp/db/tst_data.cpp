// What the demo and the generator write: the same file on every run, the
// set-up the screens need to show every case, and daily totals that add up.

#include "erp_fixture.h"

#include "erp/db/demo.h"
#include "erp/db/generate.h"
#include "erp/db/sequence.h"
#include "erp/db/sqlite_file.h"
#include "tests/platform/db/pgserver.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>
#include <tuple>

using namespace erp::db;
using namespace erp::db::testing;

namespace {

// Creates demo and generated databases and checks their contents with direct SQLite queries, then
// runs the command-line program as a separate process and checks its exit codes, messages and
// results. The demo tests read one database built once for the suite, and compare repeated demos
// by their rows because the role's salt differs. Generated files are compared byte for byte
// instead. Daily totals are checked throughout by recomputing a ledger from the movement rows, and
// the server test also matches the PostgreSQL demo with the file demo movement by movement.
QByteArray digest(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Every row of every table, but the role's salt and digest: those are new
// for each database, so that two files never share a digest.
QByteArray contentDigest(const QString &path)
{
    SqliteFile file(path, false);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Tables are taken by name and rows are sorted below, so the order in which either was written
    // does not affect the digest.
    SqliteStatement tables(file.handle(), "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    while (tables.step()) {
        const QString table = tables.text(0);
        QStringList columns;
        SqliteStatement info(file.handle(), "SELECT name FROM pragma_table_info(?1) ORDER BY cid");
        info.bind(1, table);
        while (info.step()) {
            const QString column = info.text(0);
            if (table != QLatin1String("ORBEK__PAPEL") || (column != u"SAL" && column != u"HASH_SENHA"))
                columns << QStringLiteral("quote(\"%1\")").arg(column);
        }
        // quote() turns each value into an SQL literal, so a null becomes the word NULL instead of
        // making the whole joined row null, and the text '1' stays distinct from the number 1. A
        // row of 1, null and 'a' is hashed as 1|NULL|'a'.
        SqliteStatement rows(file.handle(), QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY 1")
                                                .arg(columns.join(QStringLiteral(" || '|' || ")), table)
                                                .toUtf8()
                                                .constData());
        // Hashing the name first makes identical rows in two different tables count as different
        // content.
        hash.addData(table.toUtf8());
        while (rows.step())
            hash.addData(rows.text(0).toUtf8());
    }
    return hash.result();
}

// Gives an empty string when the role table has no row, which the length check in the test below
// would catch.
QString roleSalt(const QString &path)
{
    SqliteFile file(path, false);
    SqliteStatement st(file.handle(), "SELECT SAL FROM ORBEK__PAPEL");
    return st.step() ? st.text(0) : QString();
}

// The tests here share one database, so they must only read it; a test that needs another variant
// builds its own file.
class Demo : public ::testing::Test {
protected:
    static void SetUpTestSuite() { demo = new ErpFile(Content::Demo, Chart::Unified); }
    static void TearDownTestSuite() { delete demo; }
    // Owned by the suite: set before its first test and deleted after its last.
    static ErpFile *demo;

    // Opens the shared file anew for each query, so no handle stays open between calls.
    std::int64_t count(const char *sql)
    {
        SqliteFile raw(demo->path(), false);
        return raw.scalarInt(sql);
    }
};

ErpFile *Demo::demo = nullptr;

TEST_F(Demo, IsTheSameDataOnEveryRunAndTheChartOptionOnlySetsTheFlag)
{
    ErpFile again(Content::Demo, Chart::Unified);
    EXPECT_EQ(contentDigest(again.path()), contentDigest(demo->path()));
    // The sequences live in a file of their own, which holds no salt and can be compared byte for
    // byte.
    EXPECT_EQ(digest(sequenceFilePath(again.path())), digest(sequenceFilePath(demo->path())));
    // But each database has a salt of its own for the role's digest.
    EXPECT_EQ(roleSalt(again.path()).size(), 32);
    EXPECT_NE(roleSalt(again.path()), roleSalt(demo->path()));

    // The flag is read from both databases: 0 in the separate one, 1 in the shared one. Equal
    // movement counts then show that the option did not change how much was written.
    ErpFile separate(Content::Demo, Chart::Separate);
    SqliteFile raw(separate.path(), false);
    EXPECT_EQ(raw.scalarInt("SELECT PLANO_CONTAS_UNIFICADO FROM ORBEK__CONFIG_ORBEK"), 0);
    EXPECT_EQ(count("SELECT PLANO_CONTAS_UNIFICADO FROM ORBEK__CONFIG_ORBEK"), 1);
    EXPECT_EQ(raw.scalarInt("SELECT COUNT(*) FROM ORBEK_FIN__MOVIMENTO_BANCARIO"),
              count("SELECT COUNT(*) FROM ORBEK_FIN__MOVIMENTO_BANCARIO"));
}

// Each row: a query counting what must be there, and the least it must find.
struct Holds {
    // Printed when the check fails, to tell which need is not met.
    const char *what;
    const char *sql;
    // Some queries return a truth value rather than a count; for those 1 means the condition
    // holds.
    std::int64_t atLeast;
};

// The currency check wants a quote on all 180 days of an inclusive range, since 45838 - 45659 + 1
// = 180; an account with one day missing is not counted. The last check counts blocks of thirty
// day numbers, not calendar months: 45659 falls in block 1521 and 45660 in block 1522.
const Holds kHolds[] = {
    {"empresas", "SELECT COUNT(*) FROM ORBEK_FIS__EMPRESA WHERE LOGOTIPO IS NOT NULL AND HEX(SUBSTR(LOGOTIPO, 1, 2)) = '424D'", 3},
    {"filial", "SELECT COUNT(*) FROM ORBEK_FIS__FILIAL", 1},
    {"bancos reais",
     "SELECT COUNT(*) FROM ORBEK_FIN__BANCO WHERE (CODIGO_BANCO, NOME) IN (VALUES ('001', 'Banco do Brasil S.A.'), "
     "('104', 'Caixa Econômica Federal'), ('237', 'Banco Bradesco S.A.'), ('341', 'Itaú Unibanco S.A.'), "
     "('033', 'Banco Santander (Brasil) S.A.'))",
     5},
    {"contas inativas", "SELECT COUNT(*) FROM ORBEK_FIN__CONTA_CORRENTE WHERE ATIVA = 'N'", 1},
    {"número repetido numa empresa",
     "SELECT COUNT(*) FROM (SELECT 1 FROM ORBEK_FIN__CONTA_CORRENTE GROUP BY CODIGO_EMPRESA, NUMERO_CONTA "
     "HAVING COUNT(*) > 1)",
     1},
    {"conta em dólar com cotação em todos os dias do período",
     "SELECT COUNT(*) FROM ORBEK_FIN__CONTA_CORRENTE C WHERE C.CODIGO_INDICE = 2 AND (SELECT COUNT(*) "
     "FROM ORBEK_FIN__MOVIMENTO_INDICE I WHERE I.CODIGO_INDICE = 2 AND I.DATA BETWEEN 45659 AND 45838) = 180",
     1},
    {"histórico com objeto de custo obrigatório",
     "SELECT COUNT(*) FROM ORBEK_FIN__HISTORICO_BANCARIO WHERE OBJETO_CUSTO_OBRIGATORIO = 1", 1},
    {"histórico sem objeto obrigatório", "SELECT COUNT(*) FROM ORBEK_FIN__HISTORICO_BANCARIO WHERE OBJETO_CUSTO_OBRIGATORIO = 0", 1},
    {"permite alterar nos dois sentidos",
     "SELECT (SELECT COUNT(*) FROM ORBEK_FIN__HISTORICO_BANCARIO WHERE PERMITE_ALTERAR_EMPENHO = 0) > 0 AND "
     "(SELECT COUNT(*) FROM ORBEK_FIN__HISTORICO_BANCARIO WHERE PERMITE_ALTERAR_EMPENHO = 1) > 0",
     1},
    {"históricos de transferência", "SELECT COUNT(*) FROM ORBEK_FIN__HISTORICO_BANCARIO WHERE TRANSFERENCIA = 1", 2},
    {"espécies", "SELECT COUNT(*) FROM ORBEK_FIN__ESPECIE_MOVIMENTO WHERE CODIGO_ESPECIE_MOVIMENTO IN "
                 "('CHE', 'DEP', 'TED', 'PIX', 'TAR', 'DEV')", 6},
    {"as duas compensações", "SELECT COUNT(DISTINCT COMPENSACAO) FROM ORBEK_FIN__ESPECIE_MOVIMENTO", 2},
    {"empenhos inativos", "SELECT COUNT(*) FROM ORBEK_GER__EMPENHO WHERE ATIVO = 0", 1},
    {"objetos de custo inativos", "SELECT COUNT(*) FROM ORBEK_GER__OBJETO_CUSTO WHERE ATIVO = 0", 1},
    {"contas contábeis pai e filhas",
     "SELECT COUNT(*) FROM ORBEK_FIS__CONTA_CONTABIL C WHERE C.CODIGO_CONTA_CONTABIL_PAI IS NOT NULL", 10},
    {"funcionário que altera conta", "SELECT COUNT(*) FROM ORBEK_RH__FUNCIONARIO WHERE PERMITE_ALTERAR_CONTA_BANCARIO = 1", 1},
    {"funcionário que não altera", "SELECT COUNT(*) FROM ORBEK_RH__FUNCIONARIO WHERE PERMITE_ALTERAR_CONTA_BANCARIO = 0 "
                                   "AND USERNAME IS NOT NULL", 1},
    {"usuário sem direitos",
     "SELECT COUNT(*) FROM ORBEK__USUARIO U WHERE U.ADMINISTRADOR = 0 AND NOT EXISTS (SELECT 1 FROM "
     "ORBEK__PERMISSAO_USUARIO_EMPRESA P WHERE P.USERNAME = U.USERNAME)",
     1},
    {"todas as origens", "SELECT COUNT(DISTINCT ORIGEM) FROM ORBEK_FIN__MOVIMENTO_BANCARIO", 4},
    {"conciliações", "SELECT COUNT(*) FROM ORBEK_FIN__CONCILIACAO", 100},
    {"estornos", "SELECT COUNT(*) FROM ORBEK_FIN__ESTORNO_PAGAMENTO", 5},
    {"cheques pré-datados", "SELECT COUNT(*) FROM ORBEK_FIN__MOVIMENTO_BANCARIO WHERE DATA_VENCIMENTO > DATA", 20},
    {"transferências em pares",
     "SELECT COUNT(*) FROM ORBEK_FIN__MOVIMENTO_BANCARIO A, ORBEK_FIN__MOVIMENTO_BANCARIO B "
     "WHERE A.ID_MOVIMENTO_CONTRAPARTIDA = B.SEQUENCIAL_MOVIMENTO_BANCARIO "
     "AND B.ID_MOVIMENTO_CONTRAPARTIDA = A.SEQUENCIAL_MOVIMENTO_BANCARIO AND A.TRANSFERENCIA = 1",
     20},
    {"meses de movimento", "SELECT COUNT(DISTINCT CAST(DATA / 30 AS INTEGER)) FROM ORBEK_FIN__MOVIMENTO_BANCARIO", 6},
};

TEST_F(Demo, HoldsTheSetUpTheScreensNeed)
{
    // A failed expectation does not end the loop, so one run lists every need the demo misses.
    for (const Holds &h : kHolds)
        EXPECT_GE(count(h.sql), h.atLeast) << h.what;
}

TEST_F(Demo, DailyTotalsAddUp)
{
    EXPECT_EQ(storedLedger(demo->path()), expectedLedger(movementRows(demo->path())));
}

TEST(Generate, WritesWhatWasAskedWithExactTotalsAndTheSameFileEveryRun)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.db")), b = dir.filePath(QStringLiteral("b.db"));
    // Seven accounts, 30011 movements and 45 days. The movement count is a multiple of neither 7
    // nor 45, so an even split cannot reach it and the remainder must be placed too.
    const GenerateOptions options{7, 30011, 45, Chart::Separate};
    generateDatabase(a, options);
    generateDatabase(b, options);
    EXPECT_EQ(digest(a), digest(b));

    SqliteFile raw(a, false);
    EXPECT_EQ(raw.scalarInt("SELECT COUNT(*) FROM ORBEK_FIN__MOVIMENTO_BANCARIO"), 30011);
    EXPECT_EQ(raw.scalarInt("SELECT COUNT(DISTINCT SEQUENCIAL_CONTA_CORRENTE) FROM ORBEK_FIN__MOVIMENTO_BANCARIO"), 7);
    // Both end days count, hence the + 1: all 45 days are spanned only if the first and the last
    // each hold a movement.
    EXPECT_EQ(raw.scalarInt("SELECT MAX(DATA) - MIN(DATA) + 1 FROM ORBEK_FIN__MOVIMENTO_BANCARIO"), 45);
    EXPECT_EQ(raw.scalarInt("SELECT MAX(DATA) FROM ORBEK_FIN__MOVIMENTO_BANCARIO"), generatedLastDay());
    EXPECT_EQ(storedLedger(a), expectedLedger(movementRows(a)));

    // The rules are back once the load is over.
    ErpConnection conn(a);
    // The sequence must already stand past the loaded rows, or the next movement saved could take
    // a number in use.
    EXPECT_GT(conn.value(QStringLiteral("SELECT orbek_fin.sq_movimento_bancario.NEXTVAL FROM DUAL")).toInt64(), 30011);
    // Deletes nothing if movement 17 has a reconciliation that refers to it. The update of
    // movement 18 below does not depend on this.
    conn.exec(QStringLiteral("DELETE ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 17 "
                             "AND NOT EXISTS (SELECT 1 FROM ORBEK_FIN.CONCILIACAO C "
                             "WHERE C.SEQUENCIAL_MOVIMENTO_BANCARIO = 17)"));
    conn.exec(QStringLiteral("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET VALOR = VALOR + 1 "
                             "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 18"));
    // The load can write totals in bulk; this second comparison shows that ordinary statements on
    // the loaded file keep them right as well.
    EXPECT_EQ(storedLedger(a), expectedLedger(movementRows(a)));
}

// A bank clears what it is given within weeks: items left open are the
// last weeks' and a rare few; a reversed cheque is settled on the day of its
// reversal. The worst case keeps them open for ever. Both keep exact totals.
TEST(Generate, ClearsAsABankOrLeavesItemsOpenInTheWorstCase)
{
    QTemporaryDir dir;
    // Counts movements of a clearing species that are not 'C' and lie more than 45 days before the
    // newest movement, which leaves out those still waiting in the normal way.
    const char *openBeforeTheLastMonth =
        "SELECT COUNT(*) FROM ORBEK_FIN__MOVIMENTO_BANCARIO M JOIN ORBEK_FIN__ESPECIE_MOVIMENTO E "
        "ON E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO "
        "WHERE E.COMPENSACAO = 1 AND M.SITUACAO <> 'C' AND M.DATA < (SELECT MAX(DATA) - 45 FROM ORBEK_FIN__MOVIMENTO_BANCARIO)";
    // Counts reversed movements that are still open or were cleared on a day other than that of
    // the reversal.
    const char *reversedOpen = "SELECT COUNT(*) FROM ORBEK_FIN__MOVIMENTO_BANCARIO M JOIN ORBEK_FIN__ESTORNO_PAGAMENTO EP "
                               "ON EP.ID_MOVIMENTO_ESTORNADO = M.SEQUENCIAL_MOVIMENTO_BANCARIO "
                               "WHERE M.SITUACAO <> 'C' OR M.DATA_CONCILIACAO <> EP.DATA";
    const char *reversed = "SELECT COUNT(*) FROM ORBEK_FIN__ESTORNO_PAGAMENTO";
    const char *clearing = "SELECT COUNT(*) FROM ORBEK_FIN__MOVIMENTO_BANCARIO M JOIN ORBEK_FIN__ESPECIE_MOVIMENTO E "
                           "ON E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO WHERE E.COMPENSACAO = 1";
    struct Case {
        Clearing clearing;
        bool fewOpen;
    };
    for (const Case &c : {Case{Clearing::AsABank, true}, Case{Clearing::NeverCleared, false}}) {
        // The enum value in the name gives each case its own file.
        const QString path = dir.filePath(QStringLiteral("g%1.db").arg(int(c.clearing)));
        GenerateOptions options{5, 40000, 400, Chart::Separate};
        options.clearing = c.clearing;
        generateDatabase(path, options);
        SqliteFile raw(path, false);
        const std::int64_t open = raw.scalarInt(openBeforeTheLastMonth), all = raw.scalarInt(clearing);
        SCOPED_TRACE(int(c.clearing));
        // Without some reversals the check for zero badly settled ones would pass on an empty set.
        ASSERT_GT(raw.scalarInt(reversed), 10);
        if (c.fewOpen) {
            // Fewer than one in 500 may be open: of 20000 clearing movements, 39 pass and 40 fail.
            // Multiplying avoids the rounding of an integer division.
            EXPECT_LT(open * 500, all) << open << " of " << all;
            EXPECT_EQ(raw.scalarInt(reversedOpen), 0);
        } else {
            // More than one in 20 must be open: of 20000, at least 1001.
            EXPECT_GT(open * 20, all) << open << " of " << all;
            // With nothing cleared, each reversal must turn up in the count of badly settled ones.
            EXPECT_EQ(raw.scalarInt(reversedOpen), raw.scalarInt(reversed));
        }
        EXPECT_EQ(storedLedger(path), expectedLedger(movementRows(path)));
    }
}

struct Outcome {
    int code;
    QString out;
    QString err;
};

// Runs the built program with the given arguments and waits up to two minutes, then returns its
// exit code with both output streams read as UTF-8.
Outcome erpDb(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(ERP_DB_EXE), args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(Command, RefusesBadArgumentsAndNeverTouchesAnExistingFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.db"));
    // In turn: no command, no target, an unknown chart, a generate without its other counts, a
    // password inside a connection string, and zero accounts.
    for (const QStringList &args : {QStringList{}, QStringList{QStringLiteral("demo")},
                                    QStringList{QStringLiteral("demo"), file, QStringLiteral("--chart"), QStringLiteral("mista")},
                                    QStringList{QStringLiteral("generate"), file, QStringLiteral("--accounts"), QStringLiteral("3")},
                                    QStringList{QStringLiteral("demo"), QStringLiteral("host=/tmp dbname=erp password=Segredo77")},
                                    QStringList{QStringLiteral("generate"), file, QStringLiteral("--accounts"), QStringLiteral("0"),
                                                QStringLiteral("--movements"), QStringLiteral("10"), QStringLiteral("--days"),
                                                QStringLiteral("5")}}) {
        const Outcome r = erpDb(args);
        // Exit code 2 stands for arguments that cannot be used; the runs further down that fail
        // for another reason give 1.
        EXPECT_EQ(r.code, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("erp-db: ")) && r.err.contains(QStringLiteral("erp-db --help")))
            << r.err.toStdString();
        // A password typed by mistake must not be echoed in the error text. The check runs for
        // every case, though only one contains it.
        EXPECT_FALSE(r.err.contains(QStringLiteral("Segredo77")));
        // value(1) gives an empty string when the list is too short, so the cases with no second
        // argument pass through here.
        if (args.value(1).contains(u"password=")) {
            EXPECT_TRUE(r.err.contains(QStringLiteral("a senha não pode ir na linha de comando"))) << r.err.toStdString();
        }
    }
    // The cases that name a file all use this same path, so one check after the loop covers them.
    EXPECT_FALSE(QFile::exists(file));
    const Outcome help = erpDb({QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--role-password <SENHA>")) && help.out.contains(QStringLiteral("generate ARQUIVO")))
        << help.out.toStdString();

    // A role password the host would refuse is refused here too, by its source.
    const Outcome bad = erpDb({QStringLiteral("demo"), file, QStringLiteral("--role-password"), QStringLiteral("Bad!pw1")});
    // The command line is well formed and only the password is unacceptable, hence 1 and not 2.
    EXPECT_EQ(bad.code, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("dada em --role-password tem caracteres além de letras e algarismos")))
        << bad.err.toStdString();
    EXPECT_FALSE(bad.err.contains(QStringLiteral("Bad!pw1")));
    EXPECT_FALSE(QFile::exists(file));

    // First run here that is meant to succeed; the file it leaves is what the next command must
    // refuse to overwrite.
    const Outcome made = erpDb({QStringLiteral("generate"), file, QStringLiteral("--accounts"), QStringLiteral("3"),
                            QStringLiteral("--movements"), QStringLiteral("500"), QStringLiteral("--days"), QStringLiteral("10")});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.startsWith(QStringLiteral("Gerados 500 movimentos"))) << made.out.toStdString();
    const QByteArray before = digest(file);
    const Outcome again = erpDb({QStringLiteral("demo"), file});
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("já existe"))) << again.err.toStdString();
    // The digest taken before the refused run shows that not a byte changed, which the error
    // message alone would not prove.
    EXPECT_EQ(digest(file), before);
}

// The server gets the file's own rows: the same demo, key by key, with the
// same daily totals; a database that holds it already is left alone.
TEST(Command, WritesTheSameDemoToAPostgreSQLDatabaseOnce)
{
    ORBEK_REQUIRE_PG();
    // Clears what an interrupted earlier run may have left; FORCE ends sessions still connected,
    // which would otherwise block the drop.
    serverCommand(QStringLiteral("DROP DATABASE IF EXISTS erp_comando WITH (FORCE)"));
    serverCommand(QStringLiteral("CREATE DATABASE erp_comando"));
    const QString server = serverDatabase(QStringLiteral("erp_comando"));
    const Outcome made = erpDb({QStringLiteral("demo"), server, QStringLiteral("--role-password"), kTestRolePassword});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    // A connection string may hold a password: it is never repeated.
    const QStringList said = made.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(said.isEmpty());
    // The first line names only the kind of database, and the loop below admits just one other
    // form of line, so the connection string has no place to appear.
    EXPECT_EQ(said.first(), QStringLiteral("Banco de demonstração criado: banco PostgreSQL"));
    for (const QString &line : said.mid(1))
        EXPECT_TRUE(line.startsWith(QStringLiteral("Extrato do banco: "))) << line.toStdString();
    {
        ErpFile file(Content::Demo);
        // Both connections belong to this inner block and are closed before the command runs a
        // second time.
        ErpConnection onFile(file.path()), onServer(server);
        const auto fileRows = movementRows(onFile), serverRows = movementRows(onServer);
        ASSERT_EQ(fileRows.size(), serverRows.size());
        // Rows are paired by position, so both lists must come in the same order; the key is part
        // of the comparison and exposes any shift.
        for (std::size_t i = 0; i < fileRows.size(); ++i) {
            const MovementRow &a = fileRows[i], &b = serverRows[i];
            EXPECT_EQ(std::tuple(a.key, a.conta, a.day, a.especie, a.cents, a.situacao, a.conciliacao, a.vencimento,
                                 a.estorno),
                      std::tuple(b.key, b.conta, b.day, b.especie, b.cents, b.situacao, b.conciliacao, b.vencimento,
                                 b.estorno))
                << "movement " << a.key;
            // Creation times are fractions of a day and may differ by up to one second, 1/86400 of
            // a day, between the two databases.
            EXPECT_NEAR(a.criacao, b.criacao, 1.0 / 86400) << "movement " << a.key;
        }
        // Compares the stored totals of both sides directly, not with a recomputed ledger.
        EXPECT_EQ(storedLedger(onServer), storedLedger(onFile));
    }
    const Outcome again = erpDb({QStringLiteral("demo"), server, QStringLiteral("--role-password"), kTestRolePassword});
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("já contém o esquema ORBEK"))) << again.err.toStdString();
    // An ASSERT that fails above returns before this line, which is why the test also drops the
    // database at its start.
    serverCommand(QStringLiteral("DROP DATABASE erp_comando WITH (FORCE)"));
}

} // namespace
