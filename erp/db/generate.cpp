/*
 * Fills a new database with random but repeatable bank movements, spread evenly over a run of
 * days. For each movement a kind is drawn by weight, randomMovement fills in its dates and amount,
 * MovementWriter inserts it, and Ledger adds it to per-account daily totals in memory. The totals
 * must be written after the last movement, since a cheque may clear many days after it was issued.
 * Triggers are dropped before the inserts and created again before the commit, and the sequences
 * are raised last, past the keys used.
 */
#include "erp/db/generate.h"

#include "erp/db/movements.h"
#include "erp/db/random.h"
#include "erp/db/schema.h"
#include "erp/db/sqlite_file.h"
#include "erp/db/triggers.h"

#include "platform/core/datetime.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace erp::db {

namespace {

// `clearing` marks the kinds that reach the bank balance on a later day than the book balance;
// `credit` gives the sign of the amount. A 0 in `empenho` or `objeto` is stored as no value.
struct Kind {
    const char *especie;
    int historico;
    bool credit;
    bool clearing;
    std::int64_t empenho;
    int objeto;
    const char *origem;
    int weight; // per thousand
};

// The weights add up to 1000, the top of the roll in pickKind; changing one means adjusting
// another.
const Kind kKinds[] = {
    {"CHE", 101, false, true, 310101, 10, "P", 250},
    {"DEP", 104, true, true, 410101, 20, "R", 120},
    {"TED", 102, false, false, 310102, 20, "O", 150},
    {"PIX", 103, true, false, 410101, 20, "R", 300},
    {"TAR", 105, false, false, 310103, 10, "B", 50},
    {"DIN", 111, true, false, 0, 0, "B", 80},
    {"REN", 106, true, false, 410102, 10, "B", 20},
    {"DEV", 107, false, true, 0, 0, "B", 30},
};

const Kind &pickKind(Random &random)
{
    // Each weight is taken off the roll until it is used up. A roll of 300 leaves 50 after CHE
    // (250), then falls to -70 at DEP (120), so DEP is picked.
    std::int64_t roll = random.between(1, 1000);
    for (const Kind &k : kKinds) {
        roll -= k.weight;
        if (roll <= 0)
            return k;
    }
    // Reached only if the weights add up to less than the roll.
    return kKinds[0];
}

// One account-day of SALDO_CONTA, summed in memory.
struct DayTotals {
    std::int64_t debit = 0;
    std::int64_t credit = 0;
    // Net changes, credits less debits, that write turns into running balances. The bank figures
    // belong to the clearing day, so a row can have `cleared` above 0 with no movement of its own.
    std::int64_t bookChange = 0;
    std::int64_t bankChange = 0;
    std::int64_t movements = 0;
    std::int64_t cleared = 0;
};

// Collects the totals in any order of days and sorts them only in write, so a movement may add to
// a day that has not been generated yet.
class Ledger {
public:
    void add(const Movement &m, bool credit, bool clearing)
    {
        if (m.especie == QLatin1String("DEV"))
            return; // demonstrative: in no balance
        const std::int64_t signedCents = credit ? m.cents : -m.cents;
        DayTotals &book = at(m.conta, m.day);
        (credit ? book.credit : book.debit) += m.cents;
        book.bookChange += signedCents;
        ++book.movements;
        // Kinds without clearing reach the bank on their own day. The others do so on the later of
        // movement and reconciliation day, or not at all while unreconciled. A cheque of day 100
        // cleared on day 104 lowers the book balance on 100 and the bank balance on 104.
        const std::int64_t bankDay = !clearing ? m.day
                                     : (m.conciliacao && !m.conciliacaoSemData) ? std::max(m.day, m.conciliacao)
                                                                                : 0;
        if (bankDay) {
            DayTotals &bank = at(m.conta, bankDay);
            bank.bankChange += signedCents;
            ++bank.cleared;
        }
    }

    void write(SqliteFile &file)
    {
        // The map has no order, and the running balances below need all days of an account
        // together and ascending, which is the order of the keys.
        std::vector<std::pair<std::uint64_t, DayTotals>> rows(m_days.begin(), m_days.end());
        std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        SqliteStatement st(file.handle(),
                           "INSERT INTO ORBEK_FIN__SALDO_CONTA (SEQUENCIAL_CONTA_CORRENTE, DATA, DEBITO_CENTAVOS, "
                           "CREDITO_CENTAVOS, SALDO_CENTAVOS, SALDO_BANCO_CENTAVOS, QTDE_MOVIMENTOS, QTDE_COMPENSACOES) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        std::int64_t account = -1, book = 0, bank = 0;
        for (const auto &[key, t] : rows) {
            // A new account starts both balances from zero; the initial -1 makes the first row do
            // so too.
            if (std::int64_t(key >> 32) != account) {
                account = std::int64_t(key >> 32);
                book = bank = 0;
            }
            book += t.bookChange;
            bank += t.bankChange;
            st.bind(1, account).bind(2, std::int64_t(key & 0xffffffff)).bind(3, t.debit).bind(4, t.credit)
                .bind(5, book).bind(6, bank).bind(7, t.movements).bind(8, t.cleared).run();
        }
    }

private:
    DayTotals &at(std::int64_t conta, std::int64_t day)
    {
        // The account fills the upper 32 bits and the day the lower: account 3, day 5 gives
        // 12884901893. Both must be non-negative and fit in 32 bits, or keys would run into each
        // other. A day not seen before starts with zero totals.
        return m_days[(std::uint64_t(conta) << 32) | std::uint64_t(day)];
    }

    std::unordered_map<std::uint64_t, DayTotals> m_days;
};

// The day the bank clears an item presented on `day`: mostly within a
// week, now and then within a month; 0 for the rare one that never clears.
std::int64_t clearingDay(Random &random, std::int64_t day)
{
    const std::int64_t roll = random.between(1, 1000);
    if (roll == 1)
        return 0;
    return roll <= 900 ? day + random.between(1, 6) : day + random.between(7, 30);
}

// One movement of `kind`: cheques are post-dated now and then, a few are
// reversed, most clear within days; other kinds are often matched with
// the statement on their own day.
Movement randomMovement(Random &random, const Kind &kind, std::int64_t seq, std::int64_t day, double criacao,
                        DayRange period, int accounts, Clearing clearing)
{
    Movement m;
    m.seq = seq;
    m.conta = random.between(1, accounts);
    m.day = day;
    m.especie = QString::fromLatin1(kind.especie);
    m.historico = kind.historico;
    m.empenho = kind.empenho;
    m.objeto = kind.objeto;
    m.origem = QString::fromLatin1(kind.origem);
    // Amounts are in cents: 5.00 to 50.00 for history code 105, 10.00 to 5,000.00 for the rest.
    m.cents = kind.historico == 105 ? random.between(500, 5000) : random.between(1000, 500000);
    m.documento = QString::number(m.seq);
    m.criacao = criacao;
    const bool demonstrative = m.especie == QLatin1String("DEV");
    // Unless clearing is AsABank, a DEV item enters neither this branch nor the next and stays
    // unreconciled.
    if (kind.clearing && (!demonstrative || clearing == Clearing::AsABank)) {
        // One roll decides the whole case. For cheques, up to 10 is post-dated and 11 is reversed;
        // what remains clears by clearingDay, or under NeverCleared stays open from 98 up.
        const std::int64_t roll = random.between(1, 100);
        if (m.especie == QLatin1String("CHE") && roll <= 10) {
            m.historico = 108;
            m.objeto = 40;
            m.vencimento = day + random.between(15, 45);
            m.conciliacao = m.vencimento + random.between(0, 3);
        } else if (m.especie == QLatin1String("CHE") && roll <= 11) {
            m.estorno = day + random.between(1, 3);
            m.usuarioEstorno = QStringLiteral("MARIA.SILVA");
            m.justificativaEstorno = QStringLiteral("Cheque sustado");
            // A reversal after the end of the history is dropped. The user and reason set above
            // may stay, because MovementWriter ignores them without a reversal day.
            if (m.estorno > period.last)
                m.estorno = 0;
            else if (clearing == Clearing::AsABank)
                m.conciliacao = m.estorno; // the reversal settles it with the bank
        } else if (clearing == Clearing::AsABank) {
            m.conciliacao = clearingDay(random, day);
        } else if (roll <= 97) {
            m.conciliacao = day + random.between(1, 6);
        }
        // Nothing is reconciled after the last day, so items near the end stay open. The due date
        // of a post-dated cheque is kept even when it lies beyond.
        if (m.conciliacao > period.last)
            m.conciliacao = 0;
    } else if (!kind.clearing && random.chance(0.5)) {
        m.conciliacao = day;
        m.conciliacaoSemData = random.chance(0.5);
    }
    return m;
}

void writeAccounts(SqliteFile &file, int count, std::int64_t opening)
{
    const std::vector<std::int64_t> agencies = referenceAgencies();
    for (int i = 1; i <= count; ++i) {
        BankAccount a;
        a.seq = i;
        a.empresa = 1 + (i - 1) % 4;
        // Companies 1 to 4 and the reference branches are dealt out in turn: account 5 is back at
        // company 1.
        a.agencia = agencies[std::size_t(i - 1) % agencies.size()];
        a.numero = 200000 + i;
        a.nome = QStringLiteral("Conta %1").arg(i);
        a.indice = i % 10 == 0 ? 2 : 1;
        a.abertura = opening;
        writeBankAccount(file, a);
    }
}

} // namespace

std::int64_t generatedLastDay() { return std::int64_t(platform::DateTime::fromDate(2025, 6, 30).days()); }

void generateDatabase(const QString &path, const GenerateOptions &options)
{
    createDatabase(path, options.rolePassword);
    SqliteFile file(path, false);
    file.exec(QStringLiteral("PRAGMA cache_size = -262144")); // 256 MiB for the index inserts
    const std::int64_t last = generatedLastDay();
    const std::int64_t first = last - options.days + 1;
    // The fixed seed makes equal options give equal data. An added, removed or reordered draw
    // changes everything generated after it.
    Random random(20250630);
    std::int64_t key = 0;
    MovementWriter::Keys keys;
    {
        SqliteTransaction tx(file);
        dropTriggers(file);
        writeReferenceData(file, options.chart, {first - 1, last});
        writeAccounts(file, options.accounts, first - 1);
        Ledger ledger;
        MovementWriter writer(file);
        for (std::int64_t day = first; day <= last; ++day) {
            const std::int64_t index = day - first;
            // The remainder goes to the first days, one each: 1,000,000 movements over 365 days
            // give 2,740 on the first 265 days and 2,739 on the other 100.
            const std::int64_t today = options.movements / options.days + (index < options.movements % options.days ? 1 : 0);
            for (std::int64_t i = 0; i < today; ++i) {
                const Kind &kind = pickKind(random);
                // Spread over the working day, in key order.
                const double criacao = double(day) + (7.0 + 14.0 * double(i) / double(today)) / 24.0;
                const Movement m = randomMovement(random, kind, ++key, day, criacao, {first, last}, options.accounts,
                                                  options.clearing);
                writer.write(m);
                ledger.add(m, kind.credit, kind.clearing);
            }
        }
        ledger.write(file);
        createTriggers(file);
        // Copied out because the writer ends with this block, while the sequences are raised after
        // the commit.
        keys = writer.keys();
        tx.commit();
    }
    file.exec(QStringLiteral("ANALYZE"));
    raiseSequences(path, keys);
}

} // namespace erp::db
