// The online accounting: movements it cannot book are refused with the
// "CTB_ONLINE" mark, the reason waits past the rollback until it is written
// into ORBEK_FIS.INCONSISTENCIA_CONTABILIZACAO, and is then cleared. Also
// the chart of accounts' child test.

#include "erp_fixture.h"

#include "platform/db/errors.h"

#include <gtest/gtest.h>

using namespace erp::db;
using namespace erp::db::testing;
using platform::DateTime;
using platform::Variant;
using platform::db::DatabaseError;

namespace {

const QString kGrava = QStringLiteral("BEGIN  ORBEK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
// Clears both places in one block: the reasons still pending in the session and the rows already
// written to the table.
const QString kZera = QStringLiteral(
    "BEGIN  ORBEK_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE ORBEK_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
const QString kInconsistencias = QStringLiteral(
    "select i.*, substr(i.descricao_erro, 1, 250) descricao from orbek_fis.inconsistencia_contabilizacao i "
    "order by i.data, i.especie");

// The last three fields are Variants so that {} in a test case is stored as NULL, which stands for
// a movement without that link.
struct Entry {
    std::int64_t key;
    std::int64_t conta;
    int historico;
    Variant empenho;
    Variant objeto;
    Variant transferencia;
};

// Whatever Entry does not hold is the same for each movement: species CHE, 150.25, 10 March 2025.
// The document comes from the key, so key 501 gives CH-501, which the tests look for later.
void insert(ErpConnection &conn, const Entry &e)
{
    conn.exec(QStringLiteral("insert into /*PRG# 3721*/ orbek_fin.movimento_bancario (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                             "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, "
                             "VALOR, ORIGEM, SITUACAO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, TRANSFERENCIA) VALUES "
                             "(:K, :C, :D, :H, 'CHE', :DOC, 150.25, 'B', 'L', :E, :O, :T)"),
              {{QStringLiteral("K"), e.key},
               {QStringLiteral("C"), e.conta},
               {QStringLiteral("D"), DateTime(double(day(2025, 3, 10)))},
               {QStringLiteral("H"), e.historico},
               {QStringLiteral("DOC"), QStringLiteral("CH-%1").arg(e.key)},
               {QStringLiteral("E"), e.empenho},
               {QStringLiteral("O"), e.objeto},
               {QStringLiteral("T"), e.transferencia}});
}

// History 101 is booked online; 111 is not. Account 3 has no accounting
// account. Commitment 310101 maps to an account for cost objects 10 to 40
// in the separate charts and is account 310101 in the unified one; 3101 is
// an account but maps to nothing.
struct Case {
    // Shown as the trace of a failure, to tell which case of the loop it belongs to.
    const char *what;
    Entry entry;
    bool refusedSeparate;
    bool refusedUnified;
};

// The keys differ because accepted rows stay in the database for the rest of the loop. The cases
// with history 201 are transfers without a commitment: they pass on account 1 and are refused on
// account 3, which has no accounting account.
const Case kCases[] = {
    {"dados completos", {101, 1, 101, 310101, 10, {}}, false, false},
    {"sem empenho", {102, 1, 101, {}, 10, {}}, true, true},
    {"conta corrente sem conta contábil", {103, 3, 101, 310101, 10, {}}, true, true},
    {"objeto sem conta para o empenho", {104, 1, 101, 310101, 50, {}}, true, false},
    {"empenho sintético sem mapeamento", {105, 1, 101, 3101, 10, {}}, true, false},
    {"histórico sem contabilização", {106, 3, 111, {}, {}, {}}, false, false},
    {"transferência dispensa o empenho", {107, 1, 201, {}, {}, 1}, false, false},
    {"transferência de conta sem conta contábil", {108, 3, 201, {}, {}, 1}, true, true},
};

class OnlineAccounting : public ErpEngineTest {};

TEST_P(OnlineAccounting, RefusesIncompleteMovementsWithTheMark)
{
    for (const Chart chart : {Chart::Separate, Chart::Unified}) {
        SCOPED_TRACE(chart == Chart::Unified ? "plano unificado" : "planos separados");
        // The chart is fixed when the database is made, so each chart gets a new one; that also
        // lets the same keys be inserted again.
        ErpDatabase db(engine(), Content::Reference, chart);
        ErpConnection conn(db.target());
        for (const Case &c : kCases) {
            SCOPED_TRACE(c.what);
            const bool refused = chart == Chart::Unified ? c.refusedUnified : c.refusedSeparate;
            if (!refused) {
                EXPECT_NO_THROW(insert(conn, c.entry));
                continue;
            }
            try {
                insert(conn, c.entry);
                // Reached only when the insert did not throw. It records the failure without
                // leaving the loop, so the remaining cases still run.
                ADD_FAILURE() << "accepted";
            } catch (const DatabaseError &e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("CTB_ONLINE"))) << e.message().toStdString();
            }
            // The error alone is not enough: the refused row must be absent from the table too.
            EXPECT_TRUE(conn.value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                                  "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                                   {{QStringLiteral("K"), c.entry.key}}) == Variant(0));
        }
    }
}

TEST_P(OnlineAccounting, InconsistenciesSurviveTheRollbackUntilWrittenThenAreCleared)
{
    ErpDatabase db(engine(), Content::Reference);
    // Two connections to one database, to show that pending reasons belong to the session that met
    // the refusal.
    ErpConnection conn(db.target()), other(db.target());
    conn.database().startTransaction();
    // The two refusals have different causes: 501 has no commitment, and 502 is on account 3,
    // which has no accounting account. The descriptions checked below must tell them apart.
    EXPECT_THROW(insert(conn, {501, 1, 101, {}, 10, {}}), DatabaseError);
    EXPECT_THROW(insert(conn, {502, 3, 101, 310101, 10, {}}), DatabaseError);
    conn.database().rollback();

    // Another connection has nothing pending.
    other.exec(kGrava);
    EXPECT_TRUE(other.rows(kInconsistencias).empty());

    conn.exec(kGrava);
    conn.exec(kGrava); // written once
    const auto rows = conn.rows(QStringLiteral("SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
                                               "FROM ORBEK_FIS.INCONSISTENCIA_CONTABILIZACAO ORDER BY CHAVE"));
    // Stops the test here when the count is wrong, since the lines below index both rows. Two rows
    // also show that the second write added nothing.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], Variant(1));
    EXPECT_EQ(rows[0][1].toDateTime(), DateTime(double(day(2025, 3, 10))));
    EXPECT_EQ(rows[0][2], Variant(501));
    EXPECT_EQ(rows[0][3], Variant("CHE"));
    EXPECT_EQ(rows[0][4], Variant("CH-501"));
    EXPECT_TRUE(rows[0][5].toString().contains(QStringLiteral("empenho"))) << rows[0][5].toString().toStdString();
    // The reason names the account by its number, 10003, and not by its key, 3.
    EXPECT_TRUE(rows[1][5].toString().contains(QStringLiteral("10003"))) << rows[1][5].toString().toStdString();

    conn.exec(kZera);
    EXPECT_TRUE(conn.rows(kInconsistencias).empty());

    // Cleared before being written: nothing left to write.
    EXPECT_THROW(insert(conn, {503, 1, 101, {}, 10, {}}), DatabaseError);
    conn.exec(kZera);
    conn.exec(kGrava);
    EXPECT_TRUE(conn.rows(kInconsistencias).empty());
}

TEST_P(OnlineAccounting, ChildAccountsFromTheParentColumn)
{
    // This test only reads, so it can use the database shared by the program.
    ErpConnection conn(shared(Content::Reference));
    std::map<std::int64_t, int> children;
    for (const Row &r : conn.rows(QStringLiteral(
             "SELECT CODIGO_CONTA_CONTABIL, CODIGO_CONTA_CONTABIL_PAI FROM ORBEK_FIS.CONTA_CONTABIL"))) {
        // Adding zero creates an entry for an account without children, so that leaves are asked
        // about below as well.
        children[r[0].toInt64()] += 0;
        if (!r[1].isNull())
            ++children[r[1].toInt64()];
    }
    // Together with the count of parents at the end, this keeps the loop from passing on an empty
    // or flat chart.
    ASSERT_GT(children.size(), 20u);
    int parents = 0;
    for (const auto &[account, count] : children) {
        const Variant answer = conn.value(QStringLiteral("SELECT ORBEK_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(:C) FROM DUAL"),
                                          {{QStringLiteral("C"), account}});
        // Compares two yes-or-no answers: the routine must give 0 exactly when no row names the
        // account as its parent, whatever number it gives otherwise.
        EXPECT_EQ(answer == Variant(0), count == 0) << "account " << account;
        parents += count > 0;
    }
    EXPECT_GT(parents, 3);
}

ERP_ON_BOTH_ENGINES(OnlineAccounting);

} // namespace
