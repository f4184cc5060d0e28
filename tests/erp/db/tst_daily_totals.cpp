// Thousands of random inserts, changes and deletes of movements through the
// data layer, some refused by the database and some inside transactions
// that are rolled back, must leave every row of ORBEK_FIN.SALDO_CONTA equal
// to what the movement rows add up to.

#include "erp_fixture.h"

#include "erp/db/money.h"
#include "erp/db/random.h"
#include "erp/db/sqlite_file.h"
#include "platform/db/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace erp::db;
using namespace erp::db::testing;
using platform::DateTime;
using platform::Variant;
using platform::db::DatabaseError;

namespace {

// Applies seeded random changes to bank movements through one connection and checks the balances
// the database reports against figures recomputed from the movement rows. RandomMovements chooses
// each statement and mirrors in a set the keys that should exist, while the first test groups its
// steps into transactions and puts the set back after a rollback. The second test asks the SQL
// balance functions about day after day and compares them with its own sums in cents. Test and
// helper draw from the same generator, so adding or moving one draw changes everything that
// follows it.
std::int64_t toCentsOf(const Variant &v) { return toCents(v.toDouble()); }

// The indexes drawn for this list and for kHistories are fixed at 0 to 9 and 0 to 5, so a list
// that grows or shrinks needs its bound changed too.
const char *const kSpecies[] = {"CHE", "DEP", "DIN", "TED", "PIX", "TAR", "REN", "DEV", "TRD", "TRC"};
// Histories the online accounting does not book, so that nothing here is
// refused for its accounting data.
const int kHistories[] = {107, 110, 111, 112, 202, 203};

// Knows nothing of transactions: the caller must copy keys() before one starts and hand the copy
// back if it is rolled back. The connection and the generator are held by reference and must
// outlive this object.
class RandomMovements {
public:
    RandomMovements(ErpConnection &conn, Random &random) : m_conn(conn), m_random(random) {}

    // One draw gives 45% inserts, 25% updates, 15% deletes and 15% refused statements. With no
    // keys left it always inserts, because the other three need an existing movement.
    void step()
    {
        const std::int64_t roll = m_random.between(1, 100);
        if (roll <= 45 || m_keys.empty())
            insert();
        else if (roll <= 70)
            update();
        else if (roll <= 85)
            remove();
        else
            refused();
    }

    const std::set<std::int64_t> &keys() const { return m_keys; }
    // Restores only the set. The key counter does not go back, so a key used in a rolled back
    // round is not given out again.
    void setKeys(std::set<std::int64_t> keys) { m_keys = std::move(keys); }
    int refusedCount() const { return m_refused; }

private:
    // The offset spreads movements over 41 days, 1 March to 10 April 2025, few enough that many
    // share an account and a day.
    Variant day() { return DateTime(double(m_first + m_random.between(0, 40))); }
    Variant valor()
    {
        // Now and then a third decimal place, which the database rounds.
        const std::int64_t c = m_random.between(1, 2000000);
        // One value in five is shifted by -0.005, 0 or 0.005: 1234 cents can become 12.335, 12.34
        // or 12.345. The smallest possible result is 0.005, so the value sent is above zero.
        return m_random.chance(0.2) ? Variant(double(c) / 100.0 + 0.005 * double(m_random.between(-1, 1)))
                                    : Variant(double(c) / 100.0);
    }
    Variant especie() { return QString::fromLatin1(kSpecies[m_random.between(0, 9)]); }
    // The set must not be empty, or the upper bound would be -1; step() sees to that.
    std::int64_t anyKey()
    {
        auto it = m_keys.begin();
        std::advance(it, m_random.between(0, std::int64_t(m_keys.size()) - 1));
        return *it;
    }
    // Half the movements are 'L' without a date, a tenth 'C' without a date, and the rest 'C'
    // dated from one day before the movement to six days after it.
    std::pair<Variant, Variant> reconciliation(const Variant &d)
    {
        if (m_random.chance(0.5))
            return {Variant("L"), Variant()};
        if (m_random.chance(0.2))
            return {Variant("C"), Variant()};
        return {Variant("C"), DateTime(d.toDouble() + double(m_random.between(-1, 6)))};
    }

    void insert()
    {
        // The key comes from a counter here, not from the database sequence, and joins the set
        // only once the insert has returned without throwing.
        const std::int64_t key = ++m_next;
        const Variant d = day();
        const auto [situacao, conciliacao] = reconciliation(d);
        m_conn.exec(QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                                   "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, "
                                   "ORIGEM, SITUACAO, DATA_CONCILIACAO) VALUES (:K, :C, :D, :E, :H, :V, 'B', :S, :DC)"),
                    {{QStringLiteral("K"), key},
                     {QStringLiteral("C"), m_random.between(1, 3)},
                     {QStringLiteral("D"), d},
                     {QStringLiteral("E"), especie()},
                     {QStringLiteral("H"), kHistories[m_random.between(0, 5)]},
                     {QStringLiteral("V"), valor()},
                     {QStringLiteral("S"), situacao},
                     {QStringLiteral("DC"), conciliacao}});
        m_keys.insert(key);
    }

    void update()
    {
        const std::int64_t key = anyKey();
        const Variant d = day();
        const auto [situacao, conciliacao] = reconciliation(d);
        // Entry n here goes with row n of the values below, and each clause must use its
        // placeholders in the order X, Y, Z.
        const QString sets[] = {
            QStringLiteral("VALOR = :X"), QStringLiteral("DATA = :X"), QStringLiteral("SEQUENCIAL_CONTA_CORRENTE = :X"),
            QStringLiteral("CODIGO_ESPECIE_MOVIMENTO = :X"), QStringLiteral("COMPLEMENTO = :X"),
            QStringLiteral("SITUACAO = :X, DATA_CONCILIACAO = :Y"),
            QStringLiteral("VALOR = :X, DATA = :Y, CODIGO_ESPECIE_MOVIMENTO = :Z"),
        };
        const std::int64_t which = m_random.between(0, 6);
        // All seven rows are built before one is used, so an update spends random draws on values
        // it then ignores.
        const Variant values[][3] = {{valor()}, {d}, {Variant(m_random.between(1, 3))}, {especie()},
                                     {QStringLiteral("alterado")}, {situacao, conciliacao}, {valor(), d, especie()}};
        Params params{{QStringLiteral("K"), key}};
        const char *names[] = {"X", "Y", "Z"};
        // Binds only the names the clause contains, stopping at the first one missing: the
        // SITUACAO clause gets X and Y, and the search for Z ends the loop.
        for (int i = 0; i < 3 && sets[which].contains(QLatin1Char(':') + QLatin1String(names[i])); ++i)
            params.append({QLatin1String(names[i]), values[which][i]});
        m_conn.exec(QStringLiteral("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET ") + sets[which] +
                        QStringLiteral(" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                    params);
    }

    void remove()
    {
        const std::int64_t key = anyKey();
        m_conn.exec(QStringLiteral("DELETE ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                    {{QStringLiteral("K"), key}});
        m_keys.erase(key);
    }

    // Statements the database refuses: each must leave no trace.
    void refused()
    {
        const std::int64_t key = anyKey();
        // Several cases pair a valid change to the value or the date with an invalid one, so a
        // total moved before the refusal would show up later. The third uses a key far above the
        // counter, so a duplicate cannot be what refuses it; the fourth reuses an existing key on
        // purpose.
        const std::pair<QString, Params> cases[] = {
            {QStringLiteral("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET VALOR = VALOR + 1, CODIGO_ESPECIE_MOVIMENTO = 'ZZZ' "
                            "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
             {{QStringLiteral("K"), key}}},
            {QStringLiteral("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET DATA = DATA + 1, SITUACAO = 'X' "
                            "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
             {{QStringLiteral("K"), key}}},
            {QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                            "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, VALOR, COMPLEMENTO) "
                            "VALUES (:K, 1, :D, 'PIX', 10, :C)"),
             {{QStringLiteral("K"), m_next + 1000000}, {QStringLiteral("D"), day()},
              {QStringLiteral("C"), QString(41, QLatin1Char('x'))}}},
            {QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                            "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, VALOR) VALUES (:K, 2, :D, 'TED', 5)"),
             {{QStringLiteral("K"), key}, {QStringLiteral("D"), day()}}},
            // Online accounting: a booked history without its commitment.
            {QStringLiteral("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET VALOR = 7, CODIGO_HISTORICO = 101, "
                            "CODIGO_EMPENHO = NULL WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
             {{QStringLiteral("K"), key}}},
        };
        const auto &[sql, params] = cases[m_random.between(0, 4)];
        // This may run inside the test's open transaction, whose later steps carry on afterwards,
        // so only the refused statement may be undone. The key set stays as it is.
        EXPECT_THROW(m_conn.exec(sql, params), DatabaseError) << sql.toStdString();
        ++m_refused;
    }

    ErpConnection &m_conn;
    Random &m_random;
    std::set<std::int64_t> m_keys;
    std::int64_t m_next = 0;
    // Qualified because the member day() hides the namespace function of that name.
    std::int64_t m_first = erp::db::testing::day(2025, 3, 1);
    int m_refused = 0;
};

class DailyTotals : public ErpEngineTest {};

TEST_P(DailyTotals, StayEqualToTheMovementsThroughRandomChangesAndRollbacks)
{
    ErpDatabase db(engine(), Content::Reference);
    ErpConnection conn(db.target());
    Random random(7);
    RandomMovements movements(conn, random);
    int rolledBack = 0;
    for (int round = 0; round < 120; ++round) {
        const bool inTransaction = random.chance(0.5);
        // A copy, not a reference, since the steps below change the set.
        const std::set<std::int64_t> before = movements.keys();
        if (inTransaction)
            conn.database().startTransaction();
        for (int i = 0; i < 25; ++i)
            movements.step();
        // The 0.4 draw happens only inside a transaction, so about one round in five is rolled
        // back.
        if (inTransaction && random.chance(0.4)) {
            conn.database().rollback();
            movements.setKeys(before);
            ++rolledBack;
        } else if (inTransaction) {
            conn.database().commit();
        }
        // Compares after rounds 29, 59, 89 and 119, when no transaction is open; each comparison
        // covers 750 more steps.
        if (round % 30 != 29)
            continue;
        const std::vector<MovementRow> rows = movementRows(conn);
        std::set<std::int64_t> stored;
        for (const MovementRow &m : rows) {
            stored.insert(m.key);
            // Exact equality is meant: a stored 12.345 would differ from its whole cents divided
            // by 100.
            EXPECT_EQ(m.valor, double(m.cents) / 100.0) << "movement " << m.key << " keeps more than two places";
        }
        ASSERT_EQ(stored, movements.keys());
        ASSERT_EQ(storedLedger(conn), expectedLedger(rows)) << "after round " << round;
    }
    // Guards against a run that passes without exercising the hard paths; about 24 rollbacks and
    // 450 refusals are expected.
    EXPECT_GT(rolledBack, 5);
    EXPECT_GT(movements.refusedCount(), 100);
}

TEST_P(DailyTotals, OpeningBalancesFollowTheMovementsOnEveryDay)
{
    ErpDatabase db(engine(), Content::Reference);
    ErpConnection conn(db.target());
    Random random(11);
    RandomMovements movements(conn, random);
    for (int i = 0; i < 400; ++i)
        movements.step();
    const std::vector<MovementRow> rows = movementRows(conn);
    for (std::int64_t conta = 1; conta <= 3; ++conta) {
        // Starts two days before the first possible movement and ends ten days after the last, so
        // the empty start and the settled end are both covered.
        for (std::int64_t d = day(2025, 2, 27); d <= day(2025, 4, 20); ++d) {
            std::int64_t book = 0, unclearedBefore = 0;
            for (const MovementRow &m : rows) {
                // The balance is the one before day d, so movements on d itself are left out, as
                // is the species DEV.
                if (m.conta != conta || m.especie == QLatin1String("DEV") || m.day >= d)
                    continue;
                const std::int64_t s = m.tipo == 'C' ? m.cents : -m.cents;
                book += s;
                // A movement marked 'C' without a date still counts as uncleared, and so does one
                // cleared on day d itself.
                const bool clearedBefore = m.situacao == QLatin1String("C") && m.conciliacao && *m.conciliacao < d;
                // The sign is turned round: an uncleared debit of 500 cents has s = -500 and adds
                // 500, while an uncleared credit subtracts.
                if (m.compensacao == 1 && !clearedBefore)
                    unclearedBefore -= s;
            }
            // With a time of day: the balance before the day all the same.
            const Params params{{QStringLiteral("C"), conta}, {QStringLiteral("D"), DateTime(double(d) + 0.6)}};
            EXPECT_EQ(toCentsOf(conn.value(QStringLiteral("SELECT ORBEK_FIN.SALDO_ANTERIOR(:C, :D) FROM DUAL"), params)),
                      book);
            EXPECT_EQ(toCentsOf(conn.value(
                          QStringLiteral("SELECT ORBEK_FIN.PKG_SALDO_CONTA.VALOR_NAO_COMPENSADO(:C, :D) FROM DUAL"), params)),
                      unclearedBefore);
        }
    }
    // A null date must give a null balance, not zero.
    EXPECT_TRUE(conn.value(QStringLiteral("SELECT ORBEK_FIN.SALDO_ANTERIOR(1, NULL) FROM DUAL")).isNull());
}

ERP_ON_BOTH_ENGINES(DailyTotals);

} // namespace
