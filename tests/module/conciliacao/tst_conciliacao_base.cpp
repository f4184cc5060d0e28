// The reconciliation's database side on both engines: importing a statement
// (twice: nothing more), confirming and undoing, a failure in the middle of
// a confirmation, two clerks at once on one account, and on the server a
// clerk of another company.

#include "module/conciliacao/U_Conciliacao_Extrato.h"

#include "platform/db/errors.h"
#include "tests/erp/db/erp_fixture.h"
#include "tests/platform/db/pgserver.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace erp::db::testing;
using namespace orbek::conciliacao;
using platform::DateTime;
using platform::Variant;

namespace {

// Every date in these tests is an offset from this day, so offset 2 is 2025-06-04. The confirming
// test also spells such dates out as text, and they must move with it.
const QDate kDia(2025, 6, 2);
// The SQL in movimento and estado writes account 1 as a literal. Changing only this constant would
// put the statements on another account than the movements.
constexpr std::int64_t kConta = 1;

// The amount is in cents and carries no sign; the direction is kept apart. movimento takes units
// instead, so 1500 here pairs with 15.00 there.
LinhaExtrato linha(const QString &id, int dias, std::int64_t cents, Direcao d, const QString &doc = {})
{
    LinhaExtrato l;
    l.idBanco = id;
    l.data = kDia.addDays(dias);
    l.valorCentavos = cents;
    l.direcao = d;
    l.documento = doc;
    l.historico = QStringLiteral("Linha %1").arg(id);
    return l;
}

// The period is fixed at six days from kDia, and the confirming test hands it on to candidatos.
// The file name never varies either, so two different statements in one test cannot be told apart
// by name.
Extrato extrato(std::vector<LinhaExtrato> linhas)
{
    Extrato e;
    e.formato = QStringLiteral("OFX");
    e.arquivo = QStringLiteral("extrato.ofx");
    e.inicio = kDia;
    e.fim = kDia.addDays(5);
    e.saldoInicialCentavos = 100000;
    e.linhas = std::move(linhas);
    return e;
}

// A movement of account 1: a cheque (debit, clears through the bank) or a
// cash deposit (credit).
void movimento(ErpConnection &c, std::int64_t chave, int dias, double valor, bool cheque, const QString &doc = {})
{
    // The row starts free: SITUACAO is 'L' and DATA_CONCILIACAO is left out of the insert. An
    // empty document goes in as NULL. Callers choose keys from 9000 up, because estado reports no
    // movement below that.
    c.exec(QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                          "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, DOCUMENTO, "
                          "ORIGEM, SITUACAO) VALUES (:K, 1, :D, :E, :H, :V, :DOC, 'B', 'L')"),
           {{QStringLiteral("K"), Variant(chave)},
            {QStringLiteral("D"), DateTime::fromQDate(kDia.addDays(dias))},
            {QStringLiteral("E"), cheque ? QStringLiteral("CHE") : QStringLiteral("DIN")},
            {QStringLiteral("H"), cheque ? 112 : 111},
            {QStringLiteral("V"), valor},
            {QStringLiteral("DOC"), doc.isEmpty() ? Variant() : Variant(doc)}});
}

// What a reconciliation touches, as text to compare before and after.
QStringList estado(ErpConnection &c)
{
    // Each row becomes one line of text with a prefix for its table, so a test can drop a whole
    // group before comparing. Every query is ordered, as otherwise equal contents could compare as
    // different.
    QStringList out;
    for (const Row &r : c.rows(QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SITUACAO, DATA_CONCILIACAO "
                                              "FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 1 "
                                              "AND SEQUENCIAL_MOVIMENTO_BANCARIO >= 9000 "
                                              "ORDER BY SEQUENCIAL_MOVIMENTO_BANCARIO")))
        out << QStringLiteral("mov %1 %2 %3").arg(r[0].toString(), r[1].toString(), r[2].toString());
    for (const Row &r : c.rows(QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, USUARIO FROM "
                                              "ORBEK_FIN.CONCILIACAO ORDER BY SEQUENCIAL_MOVIMENTO_BANCARIO")))
        out << QStringLiteral("conc %1 %2 %3").arg(r[0].toString(), r[1].toString(), r[2].toString());
    for (const Row &r : c.rows(QStringLiteral("SELECT NUMERO_LINHA, SITUACAO FROM ORBEK_FIN.EXTRATO_BANCARIO_LINHA "
                                              "ORDER BY SEQUENCIAL_EXTRATO, NUMERO_LINHA")))
        out << QStringLiteral("linha %1 %2").arg(r[0].toString(), r[1].toString());
    for (const Row &r : c.rows(QStringLiteral("SELECT NUMERO_LINHA, SEQUENCIAL_MOVIMENTO_BANCARIO, FORMA, USUARIO "
                                              "FROM ORBEK_FIN.EXTRATO_BANCARIO_CONCILIACAO "
                                              "ORDER BY NUMERO_LINHA, SEQUENCIAL_MOVIMENTO_BANCARIO")))
        out << QStringLiteral("liga %1 %2 %3 %4").arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString());
    // The stored balances are part of the picture: an undo that restored the movements but left a
    // balance moved would still fail the comparison.
    for (const Row &r : c.rows(QStringLiteral("SELECT DATA, SALDO_CENTAVOS, SALDO_BANCO_CENTAVOS FROM "
                                              "ORBEK_FIN.SALDO_CONTA WHERE SEQUENCIAL_CONTA_CORRENTE = 1 ORDER BY DATA")))
        out << QStringLiteral("saldo %1 %2 %3").arg(r[0].toString(), r[1].toString(), r[2].toString());
    return out;
}

// Runs each test on a database of its own, once per engine. Tests change data through base() and
// look at the result through conn with plain SQL, so what they check does not come from the code
// under test.
class Base : public ErpEngineTest {
protected:
    void SetUp() override
    {
        ErpEngineTest::SetUp();
        // A skip raised in the parent's SetUp only leaves that function. Without this return the
        // database would still be created for an engine that is not to be run.
        if (IsSkipped())
            return;
        db = std::make_unique<ErpDatabase>(engine(), Content::Reference);
        conn = std::make_unique<ErpConnection>(db->target());
    }
    // Builds a new object on each call, from the name of conn's database. Nothing is carried from
    // an import to a later read in the object itself.
    BaseConciliacao base() { return BaseConciliacao(conn->database().databaseName()); }

    // Declared before conn so that it is destroyed after it: the connection closes before its
    // database goes.
    std::unique_ptr<ErpDatabase> db;
    std::unique_ptr<ErpConnection> conn;
};

TEST_P(Base, ImportingTheSameFileTwiceAddsNothingAndSaysWhereItIs)
{
    // A2 and A3 share day, amount and direction and differ only in bank id and document. Both must
    // count as new, so equal amounts on one day are not taken for a repetition.
    const Extrato e = extrato({linha(QStringLiteral("A1"), 0, 1500, Direcao::Debito),
                               linha(QStringLiteral("A2"), 1, 2500, Direcao::Credito, QStringLiteral("77")),
                               linha(QStringLiteral("A3"), 1, 2500, Direcao::Credito)});
    const Importacao primeira = base().importar(kConta, e);
    EXPECT_EQ(primeira.novas, 3);
    EXPECT_EQ(primeira.repetidas, 0);
    ASSERT_GT(primeira.extrato, 0);

    const Importacao segunda = base().importar(kConta, e);
    EXPECT_EQ(segunda.novas, 0);
    EXPECT_EQ(segunda.repetidas, 3);
    EXPECT_EQ(segunda.extrato, primeira.extrato);
    EXPECT_EQ(conn->value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.EXTRATO_BANCARIO")).toInt(), 1);
    EXPECT_EQ(conn->value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.EXTRATO_BANCARIO_LINHA")).toInt(), 3);

    // The next day's file repeats a line: only the new one is added.
    Extrato seguinte = extrato({e.linhas[2], linha(QStringLiteral("A4"), 2, 990, Direcao::Debito)});
    // A3 is already stored from the first file and A4 is not, hence one repeated and one new. The
    // new line belongs to a statement of its own, with another key than the first.
    const Importacao terceira = base().importar(kConta, seguinte);
    EXPECT_EQ(terceira.novas, 1);
    EXPECT_EQ(terceira.repetidas, 1);
    EXPECT_NE(terceira.extrato, primeira.extrato);

    const ExtratoGravado lido = base().ler(primeira.extrato);
    // The overlapping import must not have taken A3 away from the first statement, which still
    // reads back with three lines.
    ASSERT_EQ(lido.linhas.size(), 3u);
    EXPECT_EQ(lido.linhas[1].linha.idBanco, QStringLiteral("A2"));
    EXPECT_EQ(lido.linhas[1].linha.valorCentavos, 2500);
    EXPECT_EQ(lido.linhas[1].linha.direcao, Direcao::Credito);
    EXPECT_EQ(lido.linhas[1].linha.documento, QStringLiteral("77"));
    EXPECT_EQ(lido.linhas[1].linha.data, kDia.addDays(1));
    EXPECT_EQ(lido.saldoInicialCentavos, std::optional<std::int64_t>(100000));
    EXPECT_EQ(base().extratos(kConta).size(), 2u);
}

TEST_P(Base, ACancelledImportWritesNothing)
{
    std::vector<LinhaExtrato> linhas;
    for (int i = 0; i < 600; ++i)
        linhas.push_back(linha(QStringLiteral("C%1").arg(i), 0, 100 + i, Direcao::Debito));
    int vistos = 0;
    // The callback's answer says whether to go on. The first report of 300 or more of the 600
    // lines returns false, and the import must end with the exception rather than a partial
    // result.
    EXPECT_THROW(base().importar(kConta, extrato(linhas), [&](int feitas, int) { vistos = feitas; return feitas < 300; }),
                 ImportacaoCancelada);
    EXPECT_GT(vistos, 0);
    EXPECT_EQ(conn->value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.EXTRATO_BANCARIO")).toInt(), 0);
    EXPECT_EQ(conn->value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.EXTRATO_BANCARIO_LINHA")).toInt(), 0);
}

TEST_P(Base, ConfirmingMarksTheMovementsOnTheBanksDateAndUndoingPutsBackWhatWasThere)
{
    // 9001 fits line B1 alone: 15.00 is 1500 cents, and document 123 is matched with 000123
    // although the cheque is two days older. 9002 and 9003 only fit B2 together, 10.00 + 15.00 =
    // 25.00, so that line is left for a choice by hand.
    movimento(*conn, 9001, 0, 15.00, true, QStringLiteral("123"));
    movimento(*conn, 9002, 0, 10.00, false);
    movimento(*conn, 9003, 1, 15.00, false);
    // A movement the book reconciled by hand before: the line confirms it.
    movimento(*conn, 9004, 0, 7.00, false);
    conn->exec(QStringLiteral("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET SITUACAO = 'C', DATA_CONCILIACAO = :D "
                              "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 9004"),
               {{QStringLiteral("D"), DateTime::fromQDate(kDia)}});
    // Taken after 9004 was set to 'C', so undoing its line must leave it reconciled and not free
    // it.
    const QStringList antes = estado(*conn);

    const Importacao imp = base().importar(
        kConta, extrato({linha(QStringLiteral("B1"), 2, 1500, Direcao::Debito, QStringLiteral("000123")),
                         linha(QStringLiteral("B2"), 1, 2500, Direcao::Credito),
                         linha(QStringLiteral("B3"), 0, 700, Direcao::Credito)}));
    const ExtratoGravado e = base().ler(imp.extrato);
    // The lines are copied in stored order, so one index serves e.linhas, linhas and
    // conc.casamento alike in the loop that builds the confirmations.
    std::vector<LinhaExtrato> linhas;
    for (const auto &g : e.linhas)
        linhas.push_back(g.linha);
    Conciliacao conc(linhas, base().candidatos(kConta, e.inicio, e.fim, {}));
    conc.casar();
    ASSERT_EQ(conc.casamento(0).estado, Estado::Automatica);
    EXPECT_EQ(conc.casamento(0).movimentos, std::vector<std::int64_t>{9001});
    ASSERT_EQ(conc.casamento(1).estado, Estado::SemCorrespondencia);
    conc.escolher(1, {9002, 9003});
    ASSERT_EQ(conc.casamento(2).movimentos, std::vector<std::int64_t>{9004});

    std::vector<Confirmacao> lista;
    for (size_t i = 0; i < linhas.size(); ++i)
        lista.push_back({e.chave, e.linhas[i].numero, linhas[i].data, conc.casamento(i).movimentos, 'M'});
    // Says that 9004 was known to be reconciled beforehand. In the failure test below, a movement
    // in that state which is not named here makes the whole confirmation be refused.
    lista[2].jaConciliados = {9004};
    // The bank's balance at the end of a day.
    const auto banco = [&](int dias) {
        // The balance table need not have a row for every day, so the latest row on or before the
        // day is read.
        return conn->value(QStringLiteral("SELECT SALDO_BANCO_CENTAVOS FROM ORBEK_FIN.SALDO_CONTA S WHERE "
                                          "S.SEQUENCIAL_CONTA_CORRENTE = 1 AND S.DATA = (SELECT MAX(X.DATA) FROM "
                                          "ORBEK_FIN.SALDO_CONTA X WHERE X.SEQUENCIAL_CONTA_CORRENTE = 1 AND X.DATA <= :D)"),
                           {{QStringLiteral("D"), DateTime::fromQDate(kDia.addDays(dias))}})
            .toInt64();
    };
    // Read for offset 2, the day of line B1, because that is when the cheque is expected to reach
    // the bank's balance.
    const std::int64_t bancoAntes = banco(2);
    base().confirmar(lista);

    const auto mov = [&](int chave) {
        const auto r = conn->rows(QStringLiteral("SELECT SITUACAO, DATA_CONCILIACAO FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                                 "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                                  {{QStringLiteral("K"), chave}});
        return QStringLiteral("%1 %2").arg(r.at(0)[0].toString(), r.at(0)[1].toDateTime().toQDate().toString(Qt::ISODate));
    };
    // The reconciliation date is the line's, not the movement's: 9001 is dated 2025-06-02 but its
    // line B1 falls two days later. 9002 and 9003 both take B2's day, although 9002 was booked a
    // day earlier.
    EXPECT_EQ(mov(9001), QStringLiteral("C 2025-06-04"));
    EXPECT_EQ(mov(9002), QStringLiteral("C 2025-06-03"));
    EXPECT_EQ(mov(9003), QStringLiteral("C 2025-06-03"));
    EXPECT_EQ(mov(9004), QStringLiteral("C 2025-06-02"));
    // One reconciliation row per movement the confirmation changed, with the user.
    const auto conc2 = conn->rows(QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, USUARIO FROM ORBEK_FIN.CONCILIACAO "
                                                 "ORDER BY 1"));
    // Four movements were confirmed but only three rows appear: 9004 was reconciled already, so
    // the confirmation did not change it.
    ASSERT_EQ(conc2.size(), 3u);
    EXPECT_EQ(conc2[0][0].toInt64(), 9001);
    EXPECT_EQ(conc2[0][1].toString().toUpper(), QStringLiteral("ORBEK$ADMIN"));
    // The cheque reached the bank: its balance moved by it on that day.
    EXPECT_EQ(banco(2), bancoAntes - 1500);
    // Reconciled lines are taken by no new match.
    EXPECT_TRUE(base().candidatos(kConta, e.inicio, e.fim, {}).empty());

    for (const auto &g : e.linhas)
        base().desfazer(e.chave, g.numero);
    // The snapshot before was taken ahead of the import, and undoing keeps the imported lines, so
    // their rows are left out here. Links, reconciliation rows and balances stay in the comparison
    // and must all be back as they were.
    QStringList depois = estado(*conn);
    depois.removeIf([](const QString &l) { return l.startsWith(u"linha "); });
    EXPECT_EQ(depois.join(u'\n').toStdString(), antes.join(u'\n').toStdString());
    EXPECT_EQ(conn->value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.EXTRATO_BANCARIO_LINHA WHERE SITUACAO = 'P'"))
                  .toInt(),
              3);
}

// A bank fee booked from its line: undoing the line takes the movement
// out again, with the book's and the bank's balances as before it.
TEST_P(Base, UndoingALineWhoseMovementWasCreatedFromItDeletesTheMovement)
{
    // Taken before both the import and the movement, so the final comparison only holds if the
    // movement and its effect on the balances are gone.
    const QStringList antes = estado(*conn);
    const Importacao imp =
        base().importar(kConta, extrato({linha(QStringLiteral("N1"), 0, 1290, Direcao::Debito)}));
    movimento(*conn, 9009, 0, 12.90, true);
    // The form 'N' is what sets this case apart: in the test above the lines were confirmed with
    // 'M', and undoing them kept their movements.
    base().confirmar({{imp.extrato, 1, kDia, {9009}, 'N'}});
    EXPECT_EQ(conn->value(QStringLiteral("SELECT FORMA FROM ORBEK_FIN.EXTRATO_BANCARIO_CONCILIACAO")).toString(),
              QStringLiteral("N"));
    base().desfazer(imp.extrato, 1);
    EXPECT_EQ(conn->value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                         "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 9009"))
                  .toInt(),
              0);
    QStringList depois = estado(*conn);
    depois.removeIf([](const QString &l) { return l.startsWith(u"linha "); });
    EXPECT_EQ(depois.join(u'\n').toStdString(), antes.join(u'\n').toStdString());
}

TEST_P(Base, AFailureInTheMiddleOfAConfirmationLeavesEverythingAsItWas)
{
    movimento(*conn, 9001, 0, 15.00, false);
    movimento(*conn, 9002, 0, 25.00, false);
    const Importacao imp = base().importar(kConta, extrato({linha(QStringLiteral("F1"), 0, 1500, Direcao::Credito),
                                                            linha(QStringLiteral("F2"), 0, 2500, Direcao::Credito)}));
    // Another clerk reconciled the second movement meanwhile.
    ErpConnection outro(db->target());
    // Done on a second connection, and before the snapshot below, so the other clerk's change
    // belongs to the state that must survive.
    outro.exec(QStringLiteral("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET SITUACAO = 'C', DATA_CONCILIACAO = :D "
                              "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 9002"),
               {{QStringLiteral("D"), DateTime::fromQDate(kDia)}});
    const QStringList antes = estado(*conn);
    try {
        // The order matters: the first line is valid and the second is refused, so the refusal
        // must also take back whatever was done for 9001.
        base().confirmar({{imp.extrato, 1, kDia, {9001}, 'A'}, {imp.extrato, 2, kDia, {9002}, 'A'}});
        ADD_FAILURE() << "confirmed";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("O movimento 9002 já foi conciliado por outro usuário. Abra o extrato de novo."));
    }
    // A transaction left open would let the next read on this connection show uncommitted changes.
    EXPECT_FALSE(conn->database().inTransaction());
    EXPECT_EQ(estado(*conn).join(u'\n').toStdString(), antes.join(u'\n').toStdString());
}

// Two clerks, each confirming lines of the same account that claim the
// same movements, at once, in processes of their own.
constexpr int kPares = 40;

// These values double as the child's exit status, so the parent can tell an unexpected error from
// a clerk that never got past the other's locks.
enum Saida { Feito = 0, ErroInesperado = 3, Ocupado = 4 };

// Tries line primeiraLinha + i against movement 9100 + i for each pair, so two clerks with
// different first lines want the same movements. One int goes to report per success. The
// connection is opened in here, so that each process has its own.
int escriturario(const QString &target, std::int64_t extrato, int primeiraLinha, int report)
{
    ErpConnection c(target);
    BaseConciliacao b(c.database().databaseName());
    int ocupado = 0;
    // The header does not advance i: a busy database leads to another try at the same pair, while
    // a success or a refusal moves on at the bottom of the loop.
    for (int i = 0; i < kPares;) {
        try {
            b.confirmar({{extrato, primeiraLinha + i, kDia, {9100 + i}, 'A'}});
            const int um = 1;
            if (write(report, &um, sizeof um) != sizeof um)
                return ErroInesperado;
        } catch (const platform::db::DatabaseError &e) {
            // Any database error other than busy ends the run, so that it cannot pass for a race
            // lost to the other clerk.
            if (e.category() != platform::db::DatabaseError::Category::Busy)
                return ErroInesperado;
            // The limit covers the whole run and not one pair: 200 * 40 allows 8000 busy answers
            // before giving up.
            if (++ocupado > 200 * kPares)
                return Ocupado;
            continue;
        } catch (const platform::Error &) {
            // The other clerk had it: refused whole.
        }
        ++i;
    }
    return Feito;
}

TEST_P(Base, TwoClerksAtOnceNeverReconcileOneMovementTwice)
{
    std::vector<LinhaExtrato> linhas;
    for (int i = 0; i < kPares; ++i)
        movimento(*conn, 9100 + i, 0, 1.0 + i, false);
    // Lines 1..n and n+1..2n: the same amounts, other bank ids.
    for (int lado = 0; lado < 2; ++lado)
        for (int i = 0; i < kPares; ++i)
            linhas.push_back(linha(QStringLiteral("T%1-%2").arg(lado).arg(i), 0, 100 + 100 * i, Direcao::Credito));
    const Importacao imp = base().importar(kConta, extrato(linhas));

    int pipes[2];
    ASSERT_EQ(pipe(pipes), 0);
    // The pipe exists before the fork so that both processes hold it. The child also inherits the
    // fixture's open connection and must not use it.
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        close(pipes[0]);
        // _exit skips the destructors and exit handlers, which in the child would act on the
        // parent's database and connection and carry on with the test run. Its lines start at 41,
        // the parent's at 1.
        _exit(escriturario(db->target(), imp.extrato, kPares + 1, pipes[1]));
    }
    // The parent must give up its copy of the write end, or the count below would wait forever for
    // an end of file. The same goes for its own pipe further down.
    close(pipes[1]);
    int proprio[2];
    ASSERT_EQ(pipe(proprio), 0);
    EXPECT_EQ(escriturario(db->target(), imp.extrato, 1, proprio[1]), Feito);
    close(proprio[1]);
    int status = 0;
    // Waiting before reading cannot block the child: at most 40 ints are written, far less than a
    // pipe holds.
    waitpid(filho, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), Feito);
    const auto contados = [](int fd) {
        int n = 0, um = 0;
        while (read(fd, &um, sizeof um) == sizeof um)
            ++n;
        close(fd);
        return n;
    };
    // Only the sum is fixed. Which clerk wins a given movement depends on timing, so neither count
    // is checked alone.
    EXPECT_EQ(contados(pipes[0]) + contados(proprio[0]), kPares);

    for (const Row &r : conn->rows(QStringLiteral(
             "SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.SITUACAO, "
             "(SELECT COUNT(*) FROM ORBEK_FIN.CONCILIACAO C WHERE C.SEQUENCIAL_MOVIMENTO_BANCARIO = "
             "M.SEQUENCIAL_MOVIMENTO_BANCARIO), (SELECT COUNT(*) FROM ORBEK_FIN.EXTRATO_BANCARIO_CONCILIACAO X "
             "WHERE X.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO) "
             "FROM ORBEK_FIN.MOVIMENTO_BANCARIO M WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO >= 9100"))) {
        SCOPED_TRACE(r[0].toString().toStdString());
        EXPECT_EQ(r[1].toString(), QStringLiteral("C"));
        EXPECT_EQ(r[2].toInt(), 1);
        EXPECT_EQ(r[3].toInt(), 1);
    }
    // Of each pair of lines, one is reconciled.
    EXPECT_EQ(conn->value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.EXTRATO_BANCARIO_LINHA WHERE SITUACAO = 'C'"))
                  .toInt(),
              kPares);
    // Compares the stored balances with those worked out from the movement rows, which would show
    // an update lost between the two clerks.
    EXPECT_EQ(storedLedger(*conn), expectedLedger(movementRows(*conn)));
}

ERP_ON_BOTH_ENGINES(Base);

// On the server, a clerk's login imports and reconciles only for the
// companies granted to it.
TEST(Direitos, PostgreSQLKeepsAClerkToItsOwnCompanies)
{
    ORBEK_REQUIRE_PG();
    // Not part of Base, as it runs on one engine only and needs several logins on one database.
    ErpDatabase db(Engine::PostgreSQL, Content::Reference);
    {
        ErpConnection admin(db.target());
        movimento(admin, 9001, 0, 15.00, false);
    }
    // ANA.COSTA works for company 4 only; account 1 is company 1's.
    ErpConnection ana(db.target(), QStringLiteral("ANA.COSTA"));
    // Built from the name of Ana's own database connection, so its calls run with her rights.
    BaseConciliacao base(ana.database().databaseName());
    EXPECT_THROW(base.importar(kConta, extrato({linha(QStringLiteral("D1"), 0, 1500, Direcao::Credito)})),
                 platform::Error);
    EXPECT_FALSE(ana.database().inTransaction());

    ErpConnection maria(db.target(), QStringLiteral("MARIA.SILVA"));
    const Importacao imp = BaseConciliacao(maria.database().databaseName())
                               .importar(kConta, extrato({linha(QStringLiteral("D1"), 0, 1500, Direcao::Credito)}));
    // The same line D1 counts as new here, which also shows that Ana's refused import left nothing
    // behind.
    ASSERT_EQ(imp.novas, 1);
    // Ana sees none of it and cannot reconcile it.
    EXPECT_EQ(ana.value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.EXTRATO_BANCARIO_LINHA")).toInt(), 0);
    EXPECT_THROW(base.confirmar({{imp.extrato, 1, kDia, {9001}, 'A'}}), platform::Error);
    // The check goes through the administrator's connection, since Ana's would not show another
    // company's rows.
    ErpConnection admin(db.target());
    EXPECT_EQ(admin.value(QStringLiteral("SELECT SITUACAO FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                         "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 9001"))
                  .toString(),
              QStringLiteral("L"));
    // The very confirmation refused to Ana is accepted from Maria, so the refusal came from the
    // login and not from the data.
    BaseConciliacao(maria.database().databaseName()).confirmar({{imp.extrato, 1, kDia, {9001}, 'A'}});
    EXPECT_EQ(admin.value(QStringLiteral("SELECT USUARIO FROM ORBEK_FIN.EXTRATO_BANCARIO_CONCILIACAO")).toString().toUpper(),
              QStringLiteral("MARIA.SILVA"));
}

} // namespace
