// Manual transfers booked by the server procedure, run through the same
// block the transfer dialog sends (quotation and booking committed once),
// and the index quotation it relies on.

#include "erp_fixture.h"

#include "erp/db/money.h"
#include "platform/db/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace erp::db;
using namespace erp::db::testing;
using platform::DateTime;
using platform::Variant;
using platform::db::DatabaseError;

namespace {

// The update and the booking share one transaction, and COMMIT is reached only if the procedure
// returns normally. The update changes an existing quotation row and inserts none. The procedure's
// arguments are positional, so their order matters.
const QString kBlock = QStringLiteral(
    "BEGIN\n"
    "  --Atualizar Cotacao\n"
    "  if :indice_origem <> :indice_destino then\n"
    "    update ORBEK_FIN.Movimento_Indice\n"
    "       set Valor = :cotacao\n"
    "     where codigo_indice = :indice_destino\n"
    "       and data          = :data;\n"
    "  end if;\n"
    "  --Criar Transferencia\n"
    "  orbek_fin.pkg_movimento_bancario.inclui_transferencia_manual ( :data, :numero_conta_origem, "
    ":numero_conta_destino, :codigo_historico_bancario, :valor, :complemento, :documento, :empresa_origem, "
    ":empresa_destino, :cotacao, :seq_conta_corrente_origem, :seq_conta_corrente_destino);\n"
    "  COMMIT;\n"
    "END;");

// The defaults describe a transfer that is accepted: 1000.00 from account 10001 to 10002 within
// company 1, with equal indexes, so the block skips the quotation update. Each test changes only
// what it is about. The fields are Variants so that one can be made null.
struct TransferData {
    Variant data = DateTime(double(day(2025, 4, 15)));
    Variant origem = 10001, destino = 10002;
    Variant historico = 201;
    Variant valor = 1000.0;
    Variant empresaOrigem = 1, empresaDestino = 1;
    Variant cotacao = 1.0;
    Variant seqOrigem = 1, seqDestino = 2;
    Variant indiceOrigem = 1, indiceDestino = 1;
};

// Binds each of the 14 names in kBlock once, even those that the block uses in several places. A
// refusal reaches the caller as a DatabaseError, and the caller deals with any transaction left
// open.
void run(ErpConnection &conn, const TransferData &t)
{
    conn.exec(kBlock, {{QStringLiteral("data"), t.data},
                       {QStringLiteral("numero_conta_origem"), t.origem},
                       {QStringLiteral("numero_conta_destino"), t.destino},
                       {QStringLiteral("codigo_historico_bancario"), t.historico},
                       {QStringLiteral("valor"), t.valor},
                       {QStringLiteral("complemento"), QStringLiteral("Reforço de caixa")},
                       {QStringLiteral("documento"), QStringLiteral("TR-77")},
                       {QStringLiteral("empresa_origem"), t.empresaOrigem},
                       {QStringLiteral("empresa_destino"), t.empresaDestino},
                       {QStringLiteral("cotacao"), t.cotacao},
                       {QStringLiteral("seq_conta_corrente_origem"), t.seqOrigem},
                       {QStringLiteral("seq_conta_corrente_destino"), t.seqDestino},
                       {QStringLiteral("indice_origem"), t.indiceOrigem},
                       {QStringLiteral("indice_destino"), t.indiceDestino}});
}

// The tests read these columns by position. Ordering by key puts the debit before the credit and
// an earlier transfer before a later one. The type comes from the movement's species, as the
// amount itself carries no sign.
const QString kLegs = QStringLiteral(
    "SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.SEQUENCIAL_CONTA_CORRENTE, E.TIPO, M.VALOR, M.TRANSFERENCIA, M.ORIGEM, "
    "M.ID_MOVIMENTO_CONTRAPARTIDA, M.TC_VALOR, M.DATA, M.CODIGO_HISTORICO, M.DOCUMENTO, M.COMPLEMENTO "
    "FROM ORBEK_FIN.MOVIMENTO_BANCARIO M, ORBEK_FIN.ESPECIE_MOVIMENTO E "
    "WHERE E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO ORDER BY M.SEQUENCIAL_MOVIMENTO_BANCARIO");

// Matches the date exactly, so d has to be a whole day, as the stored quotations are. It reads the
// table directly and so gives the tests a value that does not depend on valor_indice.
double quotation(ErpConnection &conn, int indice, std::int64_t d)
{
    return conn.value(QStringLiteral("SELECT VALOR FROM ORBEK_FIN.MOVIMENTO_INDICE WHERE CODIGO_INDICE = :I AND DATA = :D"),
                      {{QStringLiteral("I"), indice}, {QStringLiteral("D"), DateTime(double(d))}})
        .toDouble();
}

class Transfer : public ErpEngineTest {
protected:
    // A skip in the base SetUp only returns from that function, so it has to be tested here before
    // a database is created. Each test gets a new one because bookings are committed.
    void SetUp() override
    {
        ErpEngineTest::SetUp();
        if (!IsSkipped())
            db.emplace(engine(), Content::Reference);
    }
    // Empty until SetUp fills it; a skipped test never runs its body, so the tests can dereference
    // it directly. Connections are local to the test body and are gone before the fixture destroys
    // the database.
    std::optional<ErpDatabase> db;
};

TEST_P(Transfer, BooksADebitAndACreditPointingAtEachOther)
{
    ErpConnection conn(db->target());
    run(conn, {});
    const auto legs = conn.rows(kLegs);
    ASSERT_EQ(legs.size(), 2u);
    const Row &debit = legs[0], &credit = legs[1];
    EXPECT_EQ(debit[1], Variant(1));
    EXPECT_EQ(debit[2], Variant("D"));
    EXPECT_EQ(credit[1], Variant(2));
    EXPECT_EQ(credit[2], Variant("C"));
    for (const Row &leg : legs) {
        // Both legs hold the positive amount; only the type in column 2 tells the debit from the
        // credit.
        EXPECT_EQ(leg[3], Variant(1000.0));
        EXPECT_EQ(leg[4], Variant(1));
        EXPECT_EQ(leg[5], Variant("B"));
        EXPECT_EQ(leg[8].toDateTime(), DateTime(double(day(2025, 4, 15))));
        EXPECT_EQ(leg[9], Variant(201));
        EXPECT_EQ(leg[10], Variant("TR-77"));
    }
    // Each leg stores the other's key as its counterpart, so both directions are checked.
    EXPECT_EQ(debit[6], credit[0]);
    EXPECT_EQ(credit[6], debit[0]);
    // The balances see it at once.
    const Params next{{QStringLiteral("D"), DateTime(double(day(2025, 4, 16)))}};
    // The function gives the balance before the date, so the day after the transfer is asked for.
    // The database starts without movements, which leaves exactly -1000.00 and +1000.00.
    EXPECT_EQ(conn.value(QStringLiteral("SELECT ORBEK_FIN.SALDO_ANTERIOR(1, :D) FROM DUAL"), next), Variant(-1000.0));
    EXPECT_EQ(conn.value(QStringLiteral("SELECT ORBEK_FIN.SALDO_ANTERIOR(2, :D) FROM DUAL"), next), Variant(1000.0));
}

TEST_P(Transfer, ConvertsThroughTheQuotationsWhenTheCurrenciesDiffer)
{
    ErpConnection conn(db->target());
    const std::int64_t d = day(2025, 4, 15);

    // Reais to dollars: the dialog's rate becomes the day's quotation.
    TransferData toDollars;
    toDollars.destino = 10003;
    toDollars.seqDestino = 3;
    toDollars.historico = 202; // account 3 has no accounting account
    // Differs from the default origin index 1, so the block's condition holds and 5.1 is written
    // as the quotation of index 2 for the day.
    toDollars.indiceDestino = 2;
    toDollars.cotacao = 5.1;
    run(conn, toDollars);
    EXPECT_EQ(quotation(conn, 2, d), 5.1);

    // Dollars back to reais at the day's quotation.
    TransferData toReais;
    toReais.origem = 10003;
    toReais.seqOrigem = 3;
    toReais.destino = 10002;
    toReais.seqDestino = 2;
    toReais.historico = 202;
    toReais.valor = 123.45;
    toReais.indiceOrigem = 2;
    // This rate is aimed at the destination index, 1, and leaves the 5.1 of index 2 alone. The
    // conversion has to use that stored quotation: with the 1.0 passed here, the credit would stay
    // at 123.45.
    toReais.cotacao = 1.0;
    run(conn, toReais);

    // Rows 0 and 1 are the transfer to dollars, rows 2 and 3 the one back, each with its debit
    // first.
    const auto legs = conn.rows(kLegs);
    ASSERT_EQ(legs.size(), 4u);
    EXPECT_EQ(legs[1][3], Variant(std::round(1000.0 / 5.1 * 100) / 100)); // 196.08 dollars
    EXPECT_EQ(legs[1][7], Variant(5.1));
    EXPECT_EQ(legs[2][3], Variant(123.45));
    EXPECT_EQ(toCents(legs[3][3].toDouble()), std::llround(123.45 * 5.1 * 100)); // 629.60 reais
    // The rate kept on the movement is the day's quotation, although the second transfer was sent
    // with 1.0.
    EXPECT_EQ(legs[2][7], Variant(5.1));
}

// The change is applied to a valid TransferData. It is a plain function pointer, so the lambdas in
// the table cannot capture anything. The message is a fragment that the error text must contain.
struct Refusal {
    const char *what;
    void (*change)(TransferData &);
    const char *message;
};

// A sequence of 0 leaves only the number to identify the account: 55555 matches none and 10001
// more than one. The inactive account sets number and sequence together, since a mismatch between
// them is refused with a different message, as the case before it shows.
const Refusal kRefusals[] = {
    {"valor zero", [](TransferData &t) { t.valor = 0.0; }, "maior que zero"},
    {"valor negativo", [](TransferData &t) { t.valor = -5.0; }, "maior que zero"},
    {"sem data", [](TransferData &t) { t.data = Variant(); }, "Informe a data"},
    {"histórico comum", [](TransferData &t) { t.historico = 101; }, "não é um histórico de transferência"},
    {"histórico inexistente", [](TransferData &t) { t.historico = 999; }, "Histórico bancário 999 não cadastrado"},
    {"empresa inexistente", [](TransferData &t) { t.empresaDestino = 99; }, "Empresa de destino 99 não cadastrada"},
    {"conta de outra empresa", [](TransferData &t) { t.empresaDestino = 3; }, "não pertence à empresa 3"},
    {"número sem conta", [](TransferData &t) { t.destino = 55555; t.seqDestino = 0; }, "55555 não encontrada"},
    {"número de duas contas", [](TransferData &t) { t.seqOrigem = 0; }, "mais de uma conta corrente 10001"},
    {"número que não é o da conta", [](TransferData &t) { t.destino = 10004; }, "não tem o número 10004"},
    {"conta inativa", [](TransferData &t) { t.destino = 10004; t.seqDestino = 4; }, "está inativa"},
    {"mesma conta", [](TransferData &t) { t.destino = 10001; t.seqDestino = 1; }, "devem ser diferentes"},
};

TEST_P(Transfer, RefusesWhatItCannotBookAndWritesNothing)
{
    ErpConnection conn(db->target());
    // All twelve cases run on the same connection and database, so the count after the loop covers
    // them together: a single leg left behind by one of them would fail it.
    for (const Refusal &r : kRefusals) {
        SCOPED_TRACE(r.what);
        TransferData t;
        r.change(t);
        try {
            run(conn, t);
            // Reached only when the block did not throw, that is, when a transfer that should be
            // refused was accepted.
            ADD_FAILURE() << "booked";
        } catch (const DatabaseError &e) {
            // The category shows that the procedure itself turned the transfer down, as opposed to
            // some other database error that happens to stop the block.
            EXPECT_EQ(e.category(), DatabaseError::Category::Routine);
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(r.message))) << e.message().toStdString();
        }
        // Ends a transaction that a refused call may have left open, so that the next case does
        // not start inside it.
        if (conn.database().inTransaction())
            conn.database().rollback();
    }
    EXPECT_EQ(conn.value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO")), Variant(0));
}

// The block commits once: a booking the procedure refuses takes the new
// quotation of the day back with it.
TEST_P(Transfer, ARefusedBookingLeavesTheQuotationAsItWas)
{
    ErpConnection conn(db->target());
    const std::int64_t d = day(2025, 4, 15);
    const double before = quotation(conn, 2, d);
    TransferData toDollars;
    toDollars.destino = 10003;
    toDollars.seqDestino = 3;
    // Makes the indexes differ, so the quotation update really runs before the procedure refuses
    // the booking.
    toDollars.indiceDestino = 2;
    // One more than the stored value, whatever that is, so an update that survived could not go
    // unnoticed.
    toDollars.cotacao = before + 1;
    // An ordinary history code, which the procedure refuses as not being one for transfers.
    toDollars.historico = 101;
    EXPECT_THROW(run(conn, toDollars), DatabaseError);
    // The test does no rollback of its own, so the quotation read next shows that the failed block
    // undid its update by itself.
    EXPECT_FALSE(conn.database().inTransaction());
    EXPECT_EQ(quotation(conn, 2, d), before);
    EXPECT_EQ(conn.value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO")), Variant(0));
}

TEST_P(Transfer, IndexQuotationIsTheDaysRowOrNull)
{
    ErpConnection conn(db->target());
    const QString sql = QStringLiteral("select /*PRG# 3721*/ orbek_fin.valor_indice(:codigo_indice,:data) valor from dual ");
    for (const std::int64_t d : {day(2025, 1, 1), day(2025, 7, 19), day(2025, 12, 31)}) {
        for (int indice : {2, 3}) {
            const double expected = quotation(conn, indice, d);
            // Makes sure there is a real quotation to compare with; a missing row must not pass as
            // an expected value.
            ASSERT_GT(expected, 0);
            // The time of day does not matter.
            EXPECT_EQ(conn.value(sql, {{QStringLiteral("codigo_indice"), double(indice)},
                                       {QStringLiteral("data"), DateTime(double(d) + 0.4)}}),
                      Variant(expected));
        }
    }
    // No quotation for the index on that day has to come back as null, not as 0 or the nearest
    // day's value. The second check asks the same of a quoted index on a date beyond its rows.
    EXPECT_TRUE(conn.value(sql, {{QStringLiteral("codigo_indice"), 1.0},
                                 {QStringLiteral("data"), DateTime(double(day(2025, 3, 3)))}})
                    .isNull());
    EXPECT_TRUE(conn.value(sql, {{QStringLiteral("codigo_indice"), 2.0},
                                 {QStringLiteral("data"), DateTime(double(day(2030, 1, 1)))}})
                    .isNull());
}

ERP_ON_BOTH_ENGINES(Transfer);

} // namespace

namespace {

// The rights of the user on both companies, as the screen checks them for
// its own movements: JOAO.SOUZA may not insert in company 3, CARLOS.LIMA
// anywhere; MARIA.SILVA may in 1 and 3.
class TransferRights : public ErpEngineTest {
protected:
    // Takes a database of its own with the demo content, because one of the cases commits a
    // transfer.
    void SetUp() override
    {
        ErpEngineTest::SetUp();
        if (!IsSkipped())
            db.emplace(engine(), Content::Demo);
    }
    std::optional<ErpDatabase> db;
};

TEST_P(TransferRights, NeedTheInsertRightOnBothCompanies)
{
    // Looks up the accounts and counts the movements, so neither depends on the rights of the user
    // being tested.
    ErpConnection admin(db->target());
    // Takes the company's first active account in index 1. As all the accounts chosen share that
    // index, the default indexes of TransferData fit and no quotation is touched.
    const auto account = [&](int empresa) {
        const auto rows = admin.rows(QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA FROM ORBEK_FIN.CONTA_CORRENTE "
                                                    "WHERE CODIGO_EMPRESA = :E AND ATIVA = 'S' AND CODIGO_INDICE = 1 "
                                                    "ORDER BY SEQUENCIAL_CONTA_CORRENTE"),
                                     {{QStringLiteral("E"), empresa}});
        EXPECT_FALSE(rows.empty()) << empresa;
        // The expectation above does not stop the lambda; at() then throws on an empty result
        // instead of reading past its end.
        return rows.at(0);
    };
    const Row one = account(1), three = account(3);
    // Knows only companies 1 and 3: any number other than 1 is taken as 3.
    const auto transfer = [&](int from, int to) {
        TransferData t;
        t.empresaOrigem = from;
        t.empresaDestino = to;
        t.origem = (from == 1 ? one : three)[1];
        t.seqOrigem = (from == 1 ? one : three)[0];
        t.destino = (to == 1 ? one : three)[1];
        t.seqDestino = (to == 1 ? one : three)[0];
        // Origin and destination would otherwise be the same account, which the procedure refuses
        // for that reason and not for the missing right.
        if (from == to) {
            // Another account of the same company.
            const auto rows = admin.rows(QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA FROM ORBEK_FIN.CONTA_CORRENTE "
                                                        "WHERE CODIGO_EMPRESA = :E AND ATIVA = 'S' AND CODIGO_INDICE = 1 "
                                                        "AND SEQUENCIAL_CONTA_CORRENTE <> :S ORDER BY 1"),
                                         {{QStringLiteral("E"), to}, {QStringLiteral("S"), t.seqOrigem}});
            t.destino = rows.at(0)[1];
            t.seqDestino = rows.at(0)[0];
        }
        return t;
    };
    const QString kCount = QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO");
    // The demo content may already hold movements, so the cases are measured against this starting
    // count.
    const std::int64_t before = admin.value(kCount).toInt64();
    const struct {
        const char *user;
        int from, to;
        // The company that the error message must name. JOAO.SOUZA is refused for company 3 both
        // as destination and as origin, which shows that each side is checked.
        int refusedIn; // 0: booked
    } cases[] = {
        {"JOAO.SOUZA", 1, 3, 3}, {"JOAO.SOUZA", 3, 1, 3}, {"CARLOS.LIMA", 1, 1, 1},
        {"PEDRO.ALVES", 1, 1, 1}, // inactive
        {"MARIA.SILVA", 1, 3, 0},
    };
    std::int64_t booked = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1: %2 -> %3").arg(QLatin1String(c.user)).arg(c.from).arg(c.to).toStdString());
        ErpConnection clerk(db->target(), QString::fromLatin1(c.user));
        try {
            run(clerk, transfer(c.from, c.to));
            EXPECT_EQ(c.refusedIn, 0) << "booked";
            // A booked transfer adds two movements, the debit and the credit.
            booked += 2;
        } catch (const DatabaseError &e) {
            EXPECT_NE(c.refusedIn, 0) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("O usuário %1 não pode incluir movimentos na empresa %2.")
                                                 .arg(QLatin1String(c.user))
                                                 .arg(c.refusedIn)))
                << e.message().toStdString();
            if (clerk.database().inTransaction())
                clerk.database().rollback();
        }
        // Read through the other connection, so a booking counts only once it is committed. The
        // count stays the same after each refusal and ends at two more, from MARIA.SILVA's
        // transfer.
        EXPECT_EQ(admin.value(kCount).toInt64(), before + booked);
    }
}

ERP_ON_BOTH_ENGINES(TransferRights);

} // namespace
