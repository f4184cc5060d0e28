// The screen's balance statement and movement list, run through the
// dialect reader and the data layer on the demo database, against figures
// worked out here from the movement rows themselves.

#include "erp_fixture.h"

#include "erp/db/money.h"
#include "erp/db/sqlite_file.h"
#include "module/movement/U_Movimento_Bancario_Novo_sql.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

using namespace orbek;

using namespace erp::db;
using namespace erp::db::testing;
using platform::DateTime;
using platform::Variant;

namespace {

using Mov = MovementRow;

// One day's figures for one account, all in whole cents. byHand fills them and the tests compare
// them with the columns of the balance statement. Debits are held as positive totals; the balances
// carry the sign.
struct Figures {
    std::int64_t saldoAnterior = 0, debito = 0, credito = 0, saldoAtual = 0, semChequePre = 0, banco = 0;
    // What the bank's own statement shows at the end of the day.
    std::int64_t extratoDoBanco = 0;
    // These three are checked to prove that a day shows the feature it was picked for. The first
    // two also enter semChequePre, while compensadosNoDia is a number of movements and not an
    // amount.
    std::int64_t chequesPre = 0, chequesEstornados = 0, compensadosNoDia = 0;
};

// The figures by their definitions: balance = credits - debits; the
// demonstrative species counts in no balance; a clearing movement reaches
// the bank on its reconciliation day.
Figures byHand(const std::vector<Mov> &movs, std::int64_t d, char forma)
{
    // One pass over the rows fills every total, so their order does not matter. forma is the
    // company's way of counting post-dated cheques: 'C' takes every cheque that has a due date,
    // any other value only those due after d.
    Figures f;
    std::int64_t debitoExtrato = 0, creditoExtrato = 0, naoCompensado = 0;
    for (const Mov &m : movs) {
        // Row amounts carry no sign; the type gives it. A debit of 321.09 becomes -32109 here, a
        // credit of the same amount +32109.
        const std::int64_t s = m.tipo == 'C' ? m.cents : -m.cents;
        const bool counts = m.especie != QLatin1String("DEV");
        const bool reconciled = m.situacao == QLatin1String("C");
        // Strictly before d: the day's own movements go to debito and credito below, and counting
        // them here too would double them in saldoAtual.
        if (counts && m.day < d)
            f.saldoAnterior += s;
        if (counts && m.day == d)
            (m.tipo == 'D' ? f.debito : f.credito) += m.cents;
        // Compares the reconciliation with its time of day. A cheque reconciled at d + 0.75 is
        // still pending on d here, because d + 0.75 > d.
        const bool pendingByDay = !reconciled || (m.conciliacao && *m.conciliacao > d);
        // A cheque reversed on or before d is left out here because the next test picks it up. The
        // two conditions exclude each other, so semChequePre can add both totals without counting
        // a cheque twice.
        if (m.tipo == 'D' && m.compensacao == 1 && pendingByDay && m.day <= d && m.vencimento &&
            (forma == 'C' || *m.vencimento > d) && !(m.estorno && *m.estorno <= d))
            f.chequesPre += m.cents;
        // Unlike pendingByDay, this drops the time of day first: a reconciliation at d + 0.75
        // becomes d, which is not later than d, so the reversed cheque no longer counts on that
        // day.
        const bool pendingByDate = !reconciled || (m.conciliacao && std::int64_t(*m.conciliacao) > d);
        if (m.tipo == 'D' && m.compensacao == 1 && pendingByDate && m.day <= d && m.estorno && *m.estorno <= d)
            f.chequesEstornados += m.cents;
        // The day's extract takes direct movements by their own date and clearing ones by their
        // reconciliation date. The equality is with midnight of d, and a movement without a
        // reconciliation date never matches it.
        if (m.historico && ((m.day == d && m.compensacao == 0) || (m.conciliacao == double(d) && m.compensacao == 1))) {
            (m.tipo == 'D' ? debitoExtrato : creditoExtrato) += m.cents;
            if (m.compensacao == 1)
                ++f.compensadosNoDia;
        }
        // A movement marked reconciled but without a reconciliation date is not taken as cleared,
        // so it stays among the uncleared ones.
        const bool clearedBefore = reconciled && m.conciliacao && *m.conciliacao < d;
        // Takes back out what saldoAnterior already holds but the bank has not yet seen. For an
        // uncleared cheque of 100.00 s is -10000, so naoCompensado rises by 10000 and cancels it.
        if (counts && m.compensacao == 1 && m.day < d && !clearedBefore)
            naoCompensado -= s;
        // A second, independent route to the bank's balance: it adds up directly what has reached
        // the bank by the end of d, without going through saldoAnterior and corrections as banco
        // does.
        const bool atTheBank = m.compensacao == 0 ? m.day <= d : (reconciled && m.conciliacao && *m.conciliacao <= d);
        if (counts && atTheBank)
            f.extratoDoBanco += s;
    }
    f.saldoAtual = f.saldoAnterior - f.debito + f.credito;
    f.semChequePre = f.saldoAtual + f.chequesPre + f.chequesEstornados;
    // On the day an older cheque of 100.00 clears, saldoAnterior has -10000, naoCompensado gives
    // +10000 and debitoExtrato takes 10000, leaving -10000. The day before it clears, the first
    // two cancel and the result is 0.
    f.banco = f.saldoAnterior - debitoExtrato + creditoExtrato + naoCompensado;
    return f;
}

// Statement values arrive as floating-point numbers; comparing whole cents keeps a binary rounding
// residue from failing an otherwise equal sum.
std::int64_t cents(const Variant &v) { return toCents(v.toDouble()); }

class Statements : public ErpEngineTest {
protected:
    // The tests of this suite only query this database. Those that insert movements or drop
    // triggers create an ErpFile of their own instead.
    const QString &demo() { return shared(Content::Demo); }
};

// Account 1 (company 1, post-dated cheques counted while not yet due):
// 14/03/2025 has two cheques dated in March and due in April outstanding;
// 10/04/2025 has the cheque reversed on 09/04 still uncleared; on
// 20/05/2025 three cheques of the 15th and a deposit of the 19th clear.
struct AccountDay {
    const char *what;
    std::int64_t day;
    // Points to the field of Figures that must be above zero on this day, so one loop can check a
    // different feature for each entry.
    std::int64_t Figures::*feature;
};

TEST_P(Statements, BalanceFiguresMatchTheHandComputationOnThreeDays)
{
    ErpConnection conn(demo());
    const std::vector<Mov> movs = movementRows(conn, 1);
    for (const AccountDay &c : {AccountDay{"cheques pré-datados", day(2025, 3, 14), &Figures::chequesPre},
                                AccountDay{"cheque estornado", day(2025, 4, 10), &Figures::chequesEstornados},
                                AccountDay{"compensações", day(2025, 5, 20), &Figures::compensadosNoDia}}) {
        SCOPED_TRACE(c.what);
        // 'V' makes byHand count a cheque only while its due date lies after the day, which is how
        // account 1's company treats them.
        const Figures expected = byHand(movs, c.day, 'V');
        // Without this guard, a change in the demo data could leave a day with no such cheque or
        // clearing, and the comparisons below would still pass while testing nothing of interest.
        ASSERT_GT(expected.*c.feature, 0) << "the day does not show what it was chosen for";

        const auto rows = conn.rows(movimento_bancario_sql::kSaldo,
                                    {{QStringLiteral("CONTA"), 1.0}, {QStringLiteral("DATA"), DateTime(double(c.day))}});
        ASSERT_EQ(rows.size(), 1u);
        const Row &r = rows[0];
        // Columns are read by position, so this sequence has to follow the select list of kSaldo:
        // previous balance, debits, credits, current balance, balance without the cheques, bank
        // balance.
        EXPECT_EQ(cents(r[0]), expected.saldoAnterior);
        EXPECT_EQ(cents(r[1]), expected.debito);
        EXPECT_EQ(cents(r[2]), expected.credito);
        EXPECT_EQ(cents(r[3]), expected.saldoAtual);
        EXPECT_EQ(cents(r[4]), expected.semChequePre);
        EXPECT_EQ(cents(r[5]), expected.banco);
        // The same column is checked a second time, against the total built straight from what
        // reached the bank. An error shared by the statement and the formula for banco would show
        // up here.
        EXPECT_EQ(cents(r[5]), expected.extratoDoBanco);
    }
}

TEST_P(Statements, CompanyCountingEveryDatedChequeAddsThemBackUntilCleared)
{
    // Company 3 counts every cheque with a due date ('C'); its account 6.
    ErpConnection conn(demo());
    const std::vector<Mov> movs = movementRows(conn, 6);
    std::int64_t checked = 0;
    // Steps of nine days from 3 February give 17 dates, the last being 27 June, so cheques are met
    // at various stages between issue, due date and clearing.
    for (std::int64_t d = day(2025, 2, 3); d <= day(2025, 6, 30); d += 9) {
        const Figures expected = byHand(movs, d, 'C');
        const auto rows = conn.rows(movimento_bancario_sql::kSaldo,
                                    {{QStringLiteral("CONTA"), 6.0}, {QStringLiteral("DATA"), DateTime(double(d))}});
        EXPECT_EQ(cents(rows[0][4]), expected.semChequePre) << DateTime(double(d)).toIsoString().toStdString();
        EXPECT_EQ(cents(rows[0][5]), expected.banco);
        // Counts the days that really had such cheques outstanding. The check after the loop fails
        // if there were none, since the column would then merely repeat the current balance plus
        // reversals.
        checked += expected.chequesPre > 0;
    }
    EXPECT_GT(checked, 0);
}

TEST_P(Statements, DayListShowsDemonstrativeMovementsOnlyWhenAskedInCreationOrder)
{
    ErpConnection conn(demo());
    const std::vector<Mov> movs = movementRows(conn, 1);
    // A day with demonstrative movements and reconciliations kept only in
    // the reconciliation row.
    std::map<std::int64_t, int> dev;
    // Adds 0 or 1 per movement, so days without demonstrative movements get an entry too, with 0.
    // The map is ordered by day, which makes the search below settle on the earliest day that has
    // one.
    for (const Mov &m : movs)
        dev[m.day] += m.especie == QLatin1String("DEV");
    const auto chosen = std::find_if(dev.begin(), dev.end(), [](const auto &p) { return p.second > 0; });
    ASSERT_NE(chosen, dev.end());
    const std::int64_t d = chosen->first;

    // Holds pointers into movs, which must therefore stay alive and unchanged until the
    // comparisons are done.
    std::vector<const Mov *> ofDay;
    for (const Mov &m : movs) {
        if (m.day == d)
            ofDay.push_back(&m);
    }
    std::sort(ofDay.begin(), ofDay.end(), [](const Mov *a, const Mov *b) { return a->criacao < b->criacao; });

    for (int especie : {0, 1}) {
        // CHAVE 0 is expected to list the whole day. The reconciliation test below passes a
        // movement's key instead and expects that single row.
        const auto rows = conn.rows(movimento_bancario_sql::kMovimentos, {{QStringLiteral("seq_conta"), 1.0},
                                                              {QStringLiteral("data"), DateTime(double(d))},
                                                              {QStringLiteral("CHAVE"), 0.0},
                                                              {QStringLiteral("especie"), especie}});
        std::vector<Variant> expectedKeys, keys;
        for (const Mov *m : ofDay) {
            if (especie == 1 || m->especie != QLatin1String("DEV"))
                expectedKeys.push_back(m->key);
        }
        for (const Row &r : rows)
            keys.push_back(r[0]);
        // Comparing whole vectors checks the order as well as the content: a missing, extra or
        // misplaced movement fails.
        EXPECT_EQ(keys, expectedKeys) << "especie " << especie;
    }
}

TEST_P(Statements, ReconciledMovementWithoutDateShowsTheReconciliationDate)
{
    ErpConnection conn(demo());
    // Finds movements marked reconciled whose own date is empty although a CONCILIACAO row has
    // one. Ordering by key makes the choice of found[0] repeatable.
    const auto found = conn.rows(QStringLiteral(
        "SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.SEQUENCIAL_CONTA_CORRENTE, M.DATA, C.DATA "
        "FROM ORBEK_FIN.MOVIMENTO_BANCARIO M, ORBEK_FIN.CONCILIACAO C "
        "WHERE C.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO "
        "AND M.SITUACAO = 'C' AND M.DATA_CONCILIACAO IS NULL ORDER BY 1"));
    ASSERT_FALSE(found.empty());
    const Params params{{QStringLiteral("seq_conta"), found[0][1].toDouble()},
                        {QStringLiteral("data"), found[0][2].toDateTime()},
                        {QStringLiteral("CHAVE"), found[0][0].toDouble()},
                        {QStringLiteral("especie"), 1}};
    const auto rows = conn.rows(movimento_bancario_sql::kMovimentos, params);
    ASSERT_EQ(rows.size(), 1u);
    // Wraps the list as a subquery so that the date can be picked by its column name, without
    // depending on its position in the select list.
    const auto named = conn.rows(QStringLiteral("SELECT X.DATA_CONCILIADA FROM (") + movimento_bancario_sql::kMovimentos +
                                     QStringLiteral(") X"),
                                 params);
    EXPECT_EQ(named[0][0].toDateTime(), found[0][3].toDateTime());
}

ERP_ON_BOTH_ENGINES(Statements);

// A reversal recorded after the cheque, and a screen writing back the
// cheque as it read it before the reversal: the balance still adds it back.
TEST(ReversedCheque, CountsFromTheDayOfItsReversal)
{
    ErpFile file(Content::Reference);
    ErpConnection conn(file.path());
    const std::int64_t d = day(2025, 6, 2);
    // The cheque has no due date and is not reconciled, so chequesPre stays 0 and only the
    // reversal can add it back to the balance.
    conn.exec(QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                             "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, ORIGEM, "
                             "SITUACAO) VALUES (1, 1, :D, 'CHE', 112, 321.09, 'P', 'L')"),
              {{QStringLiteral("D"), DateTime(double(d))}});
    conn.exec(QStringLiteral("INSERT INTO ORBEK_FIN.ESTORNO_PAGAMENTO (SEQUENCIAL_ESTORNO_PAGAMENTO, "
                             "ID_MOVIMENTO_ESTORNADO, DATA, USUARIO) VALUES (1, 1, :D, 'MARIA.SILVA')"),
              {{QStringLiteral("D"), DateTime(double(d + 1))}});
    // Both fields are written as null, just as a screen would that had loaded the cheque before
    // its reversal. The date must still be there afterwards.
    conn.exec(QStringLiteral("update /*PRG# 3721*/ orbek_fin.movimento_bancario set DATA_ESTORNO = :DATA_ESTORNO, "
                             "USUARIO_ESTORNO = :USUARIO_ESTORNO where SEQUENCIAL_MOVIMENTO_BANCARIO = 1"),
              {{QStringLiteral("DATA_ESTORNO"), Variant()}, {QStringLiteral("USUARIO_ESTORNO"), Variant()}});
    // No WHERE is needed because the cheque inserted above is the only movement in this database.
    EXPECT_EQ(conn.value(QStringLiteral("SELECT DATA_ESTORNO FROM ORBEK_FIN.MOVIMENTO_BANCARIO")).toDateTime(),
              DateTime(double(d + 1)));

    // The rows are a snapshot, so they are read after the last write; taken earlier, they would
    // lack the reversal and the expected figures would be wrong.
    const std::vector<Mov> movs = movementRows(file.path(), 1);
    for (const std::int64_t on : {d, d + 1, d + 2}) {
        const Figures expected = byHand(movs, on, 'V');
        const auto rows = conn.rows(movimento_bancario_sql::kSaldo,
                                    {{QStringLiteral("CONTA"), 1.0}, {QStringLiteral("DATA"), DateTime(double(on))}});
        EXPECT_EQ(cents(rows[0][4]), expected.semChequePre);
        // On d the reversal is still a day ahead and gives 0; on d + 1 and d + 2 the full 321.09
        // comes back as 32109 cents.
        EXPECT_EQ(expected.chequesEstornados, on > d ? 32109 : 0);
    }
}

// The balance seeks reversed cheques by their reconciliation; one
// reconciled later in the day's evening, with a time of day, counts until
// the day of its reconciliation and not on it, as the truncated
// comparison says.
TEST(ReversedCheque, ReconciledLaterWithATimeOfDayCountsUntilItsReconciliationDay)
{
    ErpFile file(Content::Reference);
    ErpConnection conn(file.path());
    const std::int64_t d = day(2025, 6, 2);
    conn.exec(QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                             "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, ORIGEM, "
                             "SITUACAO) VALUES (1, 1, :D, 'CHE', 112, 321.09, 'P', 'L')"),
              {{QStringLiteral("D"), DateTime(double(d))}});
    conn.exec(QStringLiteral("INSERT INTO ORBEK_FIN.ESTORNO_PAGAMENTO (SEQUENCIAL_ESTORNO_PAGAMENTO, "
                             "ID_MOVIMENTO_ESTORNADO, DATA, USUARIO) VALUES (1, 1, :D, 'MARIA.SILVA')"),
              {{QStringLiteral("D"), DateTime(double(d + 1))}});
    // Three quarters of a day after midnight is 18:00 on d + 3. The fraction is what separates a
    // truncated comparison from a plain one.
    conn.exec(QStringLiteral("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET SITUACAO = 'C', DATA_CONCILIACAO = :C "
                             "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1"),
              {{QStringLiteral("C"), DateTime(double(d + 3) + 0.75)}});

    const std::vector<Mov> movs = movementRows(file.path(), 1);
    for (const std::int64_t on : {d + 1, d + 2, d + 3, d + 4}) {
        const Figures expected = byHand(movs, on, 'V');
        const auto rows = conn.rows(movimento_bancario_sql::kSaldo,
                                    {{QStringLiteral("CONTA"), 1.0}, {QStringLiteral("DATA"), DateTime(double(on))}});
        EXPECT_EQ(cents(rows[0][4]), expected.semChequePre) << on - d;
        // On d + 3 the truncated date equals the day, so the cheque no longer counts. A comparison
        // with the time left in would see d + 3.75 > d + 3 and still give 32109.
        EXPECT_EQ(expected.chequesEstornados, on < d + 3 ? 32109 : 0) << on - d;
    }
}

// The ERP's own database keeps no reversal date on the movement: a reversed
// cheque whose DATA_ESTORNO is empty still counts back from the day of its
// reversal, read from ESTORNO_PAGAMENTO alone.
TEST(ReversedCheque, CountsWithoutAReversalDateOnTheMovement)
{
    ErpFile file(Content::Reference);
    {
        // Without the stand-in's triggers that copy the reversal's date.
        SqliteFile raw(file.path(), false);
        // The block's end closes this direct connection before ErpConnection opens the same file.
        // The triggers must go before the inserts, or the reversal would already have copied its
        // date.
        raw.exec(QStringLiteral("DROP TRIGGER ORBEK_FIN__ESTORNO_PAGAMENTO_DATA; "
                                "DROP TRIGGER ORBEK_FIN__MOVIMENTO_BANCARIO_DATA_ESTORNO;"));
    }
    ErpConnection conn(file.path());
    const std::int64_t d = day(2025, 6, 2);
    conn.exec(QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                             "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, ORIGEM, "
                             "SITUACAO) VALUES (1, 1, :D, 'CHE', 112, 321.09, 'P', 'L')"),
              {{QStringLiteral("D"), DateTime(double(d))}});
    conn.exec(QStringLiteral("INSERT INTO ORBEK_FIN.ESTORNO_PAGAMENTO (SEQUENCIAL_ESTORNO_PAGAMENTO, "
                             "ID_MOVIMENTO_ESTORNADO, DATA, USUARIO) VALUES (1, 1, :D, 'MARIA.SILVA')"),
              {{QStringLiteral("D"), DateTime(double(d + 1))}});
    // Stops the test if the movement did get a date, since the balance could then pass without
    // ever looking at ESTORNO_PAGAMENTO.
    ASSERT_TRUE(conn.value(QStringLiteral("SELECT DATA_ESTORNO FROM ORBEK_FIN.MOVIMENTO_BANCARIO")).isNull());

    // The rows read by hand take the reversal's date from ESTORNO_PAGAMENTO.
    const std::vector<Mov> movs = movementRows(file.path(), 1);
    for (const std::int64_t on : {d, d + 1, d + 2}) {
        const Figures expected = byHand(movs, on, 'V');
        const auto rows = conn.rows(movimento_bancario_sql::kSaldo,
                                    {{QStringLiteral("CONTA"), 1.0}, {QStringLiteral("DATA"), DateTime(double(on))}});
        EXPECT_EQ(cents(rows[0][4]), expected.semChequePre) << on - d;
        EXPECT_EQ(expected.chequesEstornados, on > d ? 32109 : 0) << on - d;
    }
}

// A cheque reversed on the very day the balance is asked for: it is added
// back once, as reversed, whether it was post-dated beyond the day or
// issued that same day.
TEST(ReversedCheque, ReversedOnTheDayItselfCountsOnceAsReversed)
{
    const std::int64_t d = day(2025, 6, 2);
    const struct {
        const char *what;
        std::int64_t issued;
        // Left empty, this is bound as a null due date, which keeps the cheque out of chequesPre
        // by itself; in the other case only the reversal keeps it out.
        std::optional<std::int64_t> due;
    } cases[] = {
        {"post-dated, due after the day", d - 5, d + 10},
        {"issued on the day", d, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new database because both insert the movement and the reversal under
        // key 1.
        ErpFile file(Content::Reference);
        ErpConnection conn(file.path());
        conn.exec(QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                                 "SEQUENCIAL_CONTA_CORRENTE, DATA, DATA_VENCIMENTO, CODIGO_ESPECIE_MOVIMENTO, "
                                 "CODIGO_HISTORICO, VALOR, ORIGEM, SITUACAO) "
                                 "VALUES (1, 1, :D, :V, 'CHE', 112, 321.09, 'P', 'L')"),
                  {{QStringLiteral("D"), DateTime(double(c.issued))},
                   {QStringLiteral("V"), c.due ? Variant(DateTime(double(*c.due))) : Variant()}});
        conn.exec(QStringLiteral("INSERT INTO ORBEK_FIN.ESTORNO_PAGAMENTO (SEQUENCIAL_ESTORNO_PAGAMENTO, "
                                 "ID_MOVIMENTO_ESTORNADO, DATA, USUARIO) VALUES (1, 1, :D, 'MARIA.SILVA')"),
                  {{QStringLiteral("D"), DateTime(double(d))}});

        const Figures expected = byHand(movementRows(file.path(), 1), d, 'V');
        // The reversal falls on d itself, and byHand treats "on or before d" as reversed, so even
        // the cheque due on d + 10 has already left this total.
        EXPECT_EQ(expected.chequesPre, 0);
        EXPECT_EQ(expected.chequesEstornados, 32109);
        const auto rows = conn.rows(movimento_bancario_sql::kSaldo,
                                    {{QStringLiteral("CONTA"), 1.0}, {QStringLiteral("DATA"), DateTime(double(d))}});
        // The cheque is the only movement, so this balance is -321.09 in both cases. Adding it
        // back once gives 0; adding it twice would give +321.09.
        EXPECT_EQ(cents(rows[0][3]), expected.saldoAtual);
        // "Saldo sem Cheques Pré (Pagar)": the day's balance plus the cheque, once.
        EXPECT_EQ(cents(rows[0][4]) - cents(rows[0][3]), 32109);
        EXPECT_EQ(cents(rows[0][4]), expected.semChequePre);
    }
}

} // namespace
