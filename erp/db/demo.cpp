/*
 * Fills a new database with bank movements and derives one account's statements from them.
 * writeDemo creates the file, then in one transaction writes reference data and accounts and lets
 * DemoBook build the movements, which pass through put to the MovementWriter; the sequences are
 * raised after the commit. DemoBook holds a key counter and a generator with a fixed seed, so the
 * order of calls and draws decides every later value. writeDemoStatements works on a finished
 * file: it reads movements back, shifts and merges a few, adds fees and writes two formats.
 */
#include "erp/db/demo.h"

#include "erp/db/movements.h"
#include "erp/db/random.h"
#include "erp/db/schema.h"
#include "erp/db/sqlite_file.h"

#include "platform/core/datetime.h"
#include "module/conciliacao/leitura/leitorcnab240.h"
#include "module/conciliacao/leitura/leitorofx.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cmath>
#include <map>

namespace erp::db {

using platform::DateTime;

namespace {

std::int64_t dayOf(int y, int m, int d) { return std::int64_t(DateTime::fromDate(y, m, d).days()); }
QDate dateOf(std::int64_t day) { return DateTime(double(day)).toQDate(); }
bool businessDay(std::int64_t day) { return dateOf(day).dayOfWeek() <= 5; }

// Counts down only on weekdays, holidays included: Friday 3 January 2025 plus 1 gives Monday the
// 6th. With n at 0 the day comes back unchanged, even on a weekend, as the due date of a
// post-dated cheque may be.
std::int64_t addBusinessDays(std::int64_t day, int n)
{
    while (n > 0) {
        ++day;
        if (businessDay(day))
            --n;
    }
    return day;
}

const QStringList kSuppliers = {
    QStringLiteral("Distribuidora Bandeirantes Ltda"), QStringLiteral("Atacadão Ribeiro & Filhos"),
    QStringLiteral("Transportes Rodovia Sul Ltda"),     QStringLiteral("Papelaria Central ME"),
    QStringLiteral("Energia Paulista S.A."),            QStringLiteral("Agro Insumos Cerrado Ltda"),
    QStringLiteral("Manutenção Predial Silva ME"),      QStringLiteral("Embalagens Tietê Ltda"),
};

const QStringList kCustomers = {
    QStringLiteral("Supermercado Boa Compra"), QStringLiteral("Padaria Pão Dourado"),
    QStringLiteral("Restaurante Sabor Mineiro"), QStringLiteral("Mercearia São Jorge"),
    QStringLiteral("Rede Hortifruti Campinas"), QStringLiteral("Cooperativa Vale Verde"),
};

// closedAfter is 0 for an active account, which account() reads as no limit; otherwise it is the
// last day that gets movements.
struct AccountPlan {
    BankAccount account;
    std::int64_t closedAfter = 0; // inactive accounts moved until this day
};

// writeDemo calls this twice, to write the accounts and then to fill them, so both calls must give
// the same list. Sequences 1 and 2 are also written out in scenarios, transfers and the statement
// queries.
std::vector<AccountPlan> demoAccounts(std::int64_t opening)
{
    const std::int64_t closing = dayOf(2025, 2, 28);
    auto acc = [&](std::int64_t seq, int empresa, std::int64_t agencia, std::int64_t numero, const char *nome,
                   bool ativa, int indice, bool contabil) {
        return AccountPlan{BankAccount{seq, empresa, agencia, numero, QString::fromUtf8(nome), ativa, indice, contabil,
                                       opening},
                           ativa ? 0 : closing};
    };
    return {
        acc(1, 1, 1, 123456, "BB Conta Movimento", true, 1, true),
        acc(2, 1, 2, 45678, "Itaú Cobrança", true, 1, true),
        // The same number as account 1, in another bank.
        acc(3, 1, 3, 123456, "Bradesco Pagamentos", true, 1, true),
        acc(4, 1, 4, 998877, "Caixa - conta encerrada", false, 1, true),
        acc(5, 2, 5, 130045, "Santander Filial Campinas", true, 1, true),
        acc(6, 3, 6, 778899, "BB Indústria", true, 1, true),
        acc(7, 3, 7, 5500123, "Itaú Exportação (US$)", true, 2, true),
        // No accounting account: the online accounting refuses what it books.
        acc(8, 4, 8, 246810, "Bradesco Agro", true, 1, false),
        acc(9, 4, 9, 112233, "Sicoob Custeio (encerrada)", false, 1, true),
    };
}

// Key counter, cheque numbers, creation times and random draws carry on from call to call, so one
// instance must do the whole job, in the same order, to get the same data.
class DemoBook {
public:
    DemoBook(SqliteFile &file, DayRange period) : m_file(file), m_writer(file), m_period(period), m_random(20250101) {}

    void account(const AccountPlan &plan);
    void transfers(std::int64_t from, std::int64_t to);
    void scenarios();

    const MovementWriter &writer() const { return m_writer; }

private:
    Movement base(const BankAccount &a, std::int64_t day, const char *especie, int historico, std::int64_t cents);
    void put(Movement m);
    void clearing(Movement &m, int minDays, int maxDays, std::int64_t from);
    void ordinary(Movement &m);
    void supplierCheque(const BankAccount &a, std::int64_t day, bool postDated);
    double quotation(int indice, std::int64_t day);

    SqliteFile &m_file;
    MovementWriter m_writer;
    DayRange m_period;
    Random m_random;
    std::int64_t m_key = 0;
    std::map<std::int64_t, int> m_chequeNumber;
    std::map<std::int64_t, int> m_createdThatDay;
};

// Index 1 needs no query and is always 1. Others are read from the file being filled, so the rates
// must be there before movements are built; a day without a row also gives 1.
double DemoBook::quotation(int indice, std::int64_t day)
{
    if (indice == 1)
        return 1.0;
    SqliteStatement st(m_file.handle(),
                       "SELECT VALOR FROM ORBEK_FIN__MOVIMENTO_INDICE WHERE CODIGO_INDICE = ?1 AND DATA = ?2");
    st.bind(1, indice).bind(2, day);
    return st.step() ? st.real(0) : 1.0;
}

Movement DemoBook::base(const BankAccount &a, std::int64_t day, const char *especie, int historico, std::int64_t cents)
{
    Movement m;
    m.seq = ++m_key;
    m.conta = a.seq;
    m.day = day;
    m.especie = QString::fromLatin1(especie);
    m.historico = historico;
    m.cents = cents;
    m.tcValor = quotation(a.indice, day);
    return m;
}

void DemoBook::put(Movement m)
{
    // Created during the working day, in the order written.
    const int n = m_createdThatDay[m.day]++;
    // Starts at 08:00 and adds 97 seconds per movement of that day, over all accounts together:
    // the first is at 08:00:00, the third at 08:03:14. Up to 594 fit before the time would run
    // into the next day.
    m.criacao = double(m.day) + (8.0 * 3600 + n * 97.0) / 86400.0;
    m_writer.write(m);
}

// A clearing movement reaches the bank some business days later, when
// that is still inside the demo's months.
void DemoBook::clearing(Movement &m, int minDays, int maxDays, std::int64_t from)
{
    // Counts from the movement's own day for common cheques and deposits, but from the due date
    // for post-dated cheques. The draw is made even when the result falls too late and conciliacao
    // stays unset.
    const std::int64_t cleared = addBusinessDays(from, int(m_random.between(minDays, maxDays)));
    if (cleared <= m_period.last)
        m.conciliacao = cleared;
}

// Movements that need no clearing are often matched with the statement
// too; some reconciliations keep their date only in the reconciliation row.
void DemoBook::ordinary(Movement &m)
{
    if (!m_random.chance(0.6))
        return;
    m.conciliacao = m.day;
    m.conciliacaoSemData = m_random.chance(0.5);
}

void DemoBook::supplierCheque(const BankAccount &a, std::int64_t day, bool postDated)
{
    const bool contabil = a.contabil;
    // Without accounting the history is 112, post-dated or not, and empenho and objeto stay unset.
    // Amounts are in cents: 200.00 to 4,500.00, or 1,500.00 to 9,000.00 when post-dated.
    Movement m = base(a, day, "CHE", contabil ? (postDated ? 108 : 101) : 112,
                      m_random.between(postDated ? 150000 : 20000, postDated ? 900000 : 450000));
    if (contabil) {
        m.empenho = 310101;
        m.objeto = postDated ? 40 : int(m_random.between(1, 4)) * 10;
    }
    // Gives each account its own block of 9,999 numbers: the first cheque of account 1 is 110001,
    // of account 2 is 120001. With nine accounts the blocks stay below 200000, clear of the fixed
    // numbers from 900001 in scenarios.
    m.documento = QString::number(100000 + a.seq * 10000 + ++m_chequeNumber[a.seq]);
    m.nominal = kSuppliers[int(m_random.between(0, kSuppliers.size() - 1))];
    m.complemento = QStringLiteral("NF %1 - %2").arg(m_random.between(1000, 99999)).arg(m.nominal).left(40);
    m.origem = QStringLiteral("P");
    m.relacao = 'P';
    if (postDated) {
        m.vencimento = day + m_random.between(15, 45);
        clearing(m, 0, 3, m.vencimento);
    } else if (m_random.chance(0.07)) {
        m.estorno = addBusinessDays(day, int(m_random.between(1, 3)));
        m.usuarioEstorno = QStringLiteral("MARIA.SILVA");
        m.justificativaEstorno = QStringLiteral("Cheque sustado a pedido do fornecedor");
        if (m.estorno > m_period.last)
            m.estorno = 0;
    } else {
        clearing(m, 1, 6, day);
    }
    put(m);
}

// Walks one account's business days, writing the entries due that day and up to four random
// movements. Accounts without accounting get only the opening deposit and the random part.
void DemoBook::account(const AccountPlan &plan)
{
    const BankAccount &a = plan.account;
    const bool dollars = a.indice != 1;
    const std::int64_t last = plan.closedAfter ? plan.closedAfter : m_period.last;
    int businessDayOfMonth = 0;
    int month = 0;
    for (std::int64_t day = m_period.first; day <= last; ++day) {
        if (!businessDay(day))
            continue;
        const QDate date = dateOf(day);
        // Restarts at 1 when the month changes. As the period begins on 2 January 2025, that day
        // counts as 1, the 8th as 5 and the 13th as 8.
        businessDayOfMonth = date.month() == month ? businessDayOfMonth + 1 : 1;
        month = date.month();

        // Reached only if the period's first day is a weekday, since weekends are skipped above; 2
        // January 2025 is a Thursday. A period starting on a weekend would leave the accounts
        // without an opening deposit.
        if (day == m_period.first) {
            Movement m = base(a, day, "DIN", 110, dollars ? m_random.between(2000000, 5000000)
                                                           : m_random.between(15000000, 60000000));
            m.complemento = QStringLiteral("Saldo de implantação");
            m.origem = QStringLiteral("O");
            ordinary(m);
            put(m);
        }
        if (a.contabil && businessDayOfMonth == 1) {
            for (int i = 0; i < 2; ++i) {
                Movement m = base(a, day, "TAR", 105, m_random.between(1290, 8990));
                m.empenho = 310103;
                m.objeto = 10;
                m.complemento = i == 0 ? QStringLiteral("Tarifa pacote de serviços") : QStringLiteral("Tarifa TED");
                ordinary(m);
                put(m);
            }
        }
        if (a.contabil && !dollars && businessDayOfMonth == 5) {
            for (int objeto : {10, 20, 30}) {
                Movement m = base(a, day, "TED", 102, m_random.between(800000, 2500000));
                m.empenho = 310102;
                m.objeto = objeto;
                m.complemento = QStringLiteral("Folha %1/%2").arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.year());
                m.origem = QStringLiteral("O");
                ordinary(m);
                put(m);
            }
        }
        if (a.contabil && !dollars && businessDayOfMonth == 8) {
            Movement m = base(a, day, "TED", 109, 1250000);
            m.empenho = 310104;
            m.objeto = 10;
            m.complemento = QStringLiteral("Aluguel sede %1/%2").arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.year());
            m.origem = QStringLiteral("P");
            m.relacao = 'P';
            ordinary(m);
            put(m);
        }
        const int count = int(m_random.between(0, 4));
        for (int i = 0; i < count; ++i) {
            // Bands: up to 30 a cheque, 40 a post-dated one, 65 a Pix, 80 a cheque deposit, 90
            // cash, 95 a forecast, and above that nothing. Pix and cheque deposits need an account
            // with accounting; without it the value falls through to cash, so 50 gives a cash
            // deposit on account 8.
            const std::int64_t kind = m_random.between(1, 100);
            if (kind <= 30) {
                supplierCheque(a, day, false);
            } else if (kind <= 40) {
                supplierCheque(a, day, true);
            } else if (kind <= 65 && a.contabil) {
                Movement m = base(a, day, "PIX", 103, m_random.between(5000, 600000));
                m.empenho = 410101;
                m.objeto = 20;
                m.nominal = kCustomers[int(m_random.between(0, kCustomers.size() - 1))];
                m.complemento = QStringLiteral("Pix %1").arg(m.nominal).left(40);
                // The leading E is what writeDemoStatements looks for to tell a Pix from other
                // credits.
                m.documento = QStringLiteral("E%1").arg(m_random.between(10000000, 99999999));
                m.origem = QStringLiteral("R");
                m.relacao = 'R';
                ordinary(m);
                put(m);
            } else if (kind <= 80 && a.contabil) {
                Movement m = base(a, day, "DEP", 104, m_random.between(30000, 900000));
                m.empenho = 410101;
                m.objeto = 20;
                // Indexes 0 to 5 are written out, so kCustomers must keep at least six names; one
                // added at the end would be drawn for Pix but not here.
                m.complemento = QStringLiteral("Depósito cheques %1").arg(kCustomers[int(m_random.between(0, 5))]).left(40);
                m.origem = QStringLiteral("R");
                m.relacao = 'R';
                clearing(m, 1, 2, day);
                put(m);
            } else if (kind <= 90) {
                Movement m = base(a, day, "DIN", 111, m_random.between(10000, 300000));
                m.complemento = QStringLiteral("Depósito em espécie");
                ordinary(m);
                put(m);
            } else if (kind <= 95) {
                // Shown only with "Lançamentos Demonstrativos"; never in a balance.
                Movement m = base(a, day, "DEV", 107, m_random.between(10000, 500000));
                m.complemento = QStringLiteral("Previsão de pagamento");
                put(m);
            }
        }
        // True only when the month's last calendar day is itself a business day, such as Friday 31
        // January 2025, the 22nd counted.
        if (a.contabil && businessDayOfMonth >= 19 && date.addDays(1).month() != month) {
            Movement m = base(a, day, "REN", 106, m_random.between(5000, 90000));
            m.empenho = 410102;
            m.objeto = 10;
            m.complemento = QStringLiteral("Rendimento CDB");
            ordinary(m);
            put(m);
        }
    }
}

// Every Friday the collection account sends its surplus to the main one.
void DemoBook::transfers(std::int64_t from, std::int64_t to)
{
    for (std::int64_t day = m_period.first; day <= m_period.last; ++day) {
        if (dateOf(day).dayOfWeek() != 5)
            continue;
        const std::int64_t cents = m_random.between(500000, 3000000);
        Movement debit;
        debit.seq = ++m_key;
        debit.conta = from;
        debit.day = day;
        debit.especie = QStringLiteral("TRD");
        debit.historico = 201;
        debit.cents = cents;
        debit.transferencia = true;
        debit.complemento = QStringLiteral("Transferência semanal de cobrança");
        // Copied before the keys are crossed, so both legs share day, amount, history and text;
        // afterwards each names the other's key.
        Movement credit = debit;
        credit.seq = ++m_key;
        credit.conta = to;
        credit.especie = QStringLiteral("TRC");
        debit.contrapartida = credit.seq;
        credit.contrapartida = debit.seq;
        // Drawn once and copied to the credit, so the two legs are never reconciled differently.
        ordinary(debit);
        credit.conciliacao = debit.conciliacao;
        credit.conciliacaoSemData = debit.conciliacaoSemData;
        // The debit points at a credit that is not in the file yet, which the deferred foreign
        // keys allow until the commit.
        put(debit);
        put(credit);
    }
}

// Fixed situations on the main account, beside the random ones: cheques
// dated in March and due in April, a cheque reversed in April, and a day in
// May on which several cheques clear.
void DemoBook::scenarios()
{
    // Stands for account 1 of demoAccounts. Only its sequence and index are read, by base, so
    // those two must match; the empty name and zero opening have no effect.
    const BankAccount main{1, 1, 1, 123456, QString(), true, 1, true, 0};
    // Nothing in scenarios draws from the generator, so a change here leaves the random amounts
    // alone, but a case added or removed shifts the keys of all later movements.
    auto cheque = [&](std::int64_t day, std::int64_t cents, const char *nominal, const char *documento) {
        Movement m = base(main, day, "CHE", 101, cents);
        m.empenho = 310101;
        m.objeto = 10;
        m.nominal = QString::fromUtf8(nominal);
        m.documento = QString::fromLatin1(documento);
        m.complemento = QStringLiteral("Pagamento %1").arg(m.nominal).left(40);
        m.origem = QStringLiteral("P");
        m.relacao = 'P';
        return m;
    };
    Movement pre1 = cheque(dayOf(2025, 3, 10), 735050, "Atacadão Ribeiro & Filhos", "900001");
    pre1.historico = 108;
    pre1.objeto = 40;
    pre1.vencimento = dayOf(2025, 3, 31);
    pre1.conciliacao = dayOf(2025, 4, 1);
    put(pre1);
    Movement pre2 = cheque(dayOf(2025, 3, 12), 1210000, "Embalagens Tietê Ltda", "900002");
    pre2.historico = 108;
    pre2.objeto = 40;
    pre2.vencimento = dayOf(2025, 4, 15);
    put(pre2);

    Movement reversed = cheque(dayOf(2025, 4, 7), 498730, "Transportes Rodovia Sul Ltda", "900003");
    reversed.estorno = dayOf(2025, 4, 9);
    reversed.usuarioEstorno = QStringLiteral("MARIA.SILVA");
    reversed.justificativaEstorno = QStringLiteral("Cheque extraviado - sustado");
    put(reversed);

    // Three cheques of 2,310.45, 875.90 and 15,000.00 that together take 18,186.35 out on 20 May;
    // the deposit below brings 6,422.00 in on the same day.
    for (const auto &[cents, documento] : {std::pair<std::int64_t, const char *>{231045, "900004"},
                                           {87590, "900005"}, {1500000, "900006"}}) {
        Movement m = cheque(dayOf(2025, 5, 15), cents, "Distribuidora Bandeirantes Ltda", documento);
        m.conciliacao = dayOf(2025, 5, 20);
        put(m);
    }
    Movement deposit = base(main, dayOf(2025, 5, 19), "DEP", 104, 642200);
    deposit.empenho = 410101;
    deposit.objeto = 20;
    deposit.complemento = QStringLiteral("Depósito cheques Padaria Pão Dourado");
    deposit.origem = QStringLiteral("R");
    deposit.conciliacao = dayOf(2025, 5, 20);
    put(deposit);
}

} // namespace

DayRange demoPeriod() { return {dayOf(2025, 1, 2), dayOf(2025, 6, 30)}; }

void writeDemo(const QString &path, Chart chart, const QString &rolePassword)
{
    createDatabase(path, rolePassword);
    SqliteFile file(path, false);
    MovementWriter::Keys keys;
    {
        SqliteTransaction tx(file);
        // Transfer legs point at each other: checked at commit.
        file.exec(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
        const DayRange period = demoPeriod();
        // Comes before the movements, whose quotation reads index rates from this file.
        writeReferenceData(file, chart, {dayOf(2024, 12, 1), dayOf(2026, 12, 31)});
        DemoBook book(file, period);
        for (const AccountPlan &plan : demoAccounts(period.first - 1))
            writeBankAccount(file, plan.account);
        // Runs before the random movements, so its seven movements always hold keys 1 to 7.
        book.scenarios();
        for (const AccountPlan &plan : demoAccounts(period.first - 1))
            book.account(plan);
        book.transfers(2, 1);
        // Copied out because the book ends with this block, while the sequences are raised only
        // after the commit.
        keys = book.writer().keys();
        tx.commit();
    }
    file.exec(QStringLiteral("ANALYZE"));
    raiseSequences(path, keys);
}

} // namespace erp::db

// ==========================================================================
// The demo's bank statements: account 45678 (Itaú Cobrança), January 2025.
// ==========================================================================

namespace erp::db {

namespace {

using orbek::conciliacao::Direcao;
using orbek::conciliacao::Extrato;
using orbek::conciliacao::LinhaExtrato;

QDate janeiro(int d) { return QDate(2025, 1, d); }

} // namespace

QStringList writeDemoStatements(const QString &path, const QString &dir)
{
    SqliteFile file(path, false);
    Extrato e;
    e.inicio = janeiro(1);
    e.fim = janeiro(31);
    e.dataSaldoFinal = e.fim;
    e.saldoInicialCentavos = 0; // the account opens on the first business day
    {
        SqliteStatement st(file.handle(),
                           "SELECT A.CODIGO_BANCO, A.CODIGO_AGENCIA, C.NUMERO_CONTA FROM ORBEK_FIN__CONTA_CORRENTE C "
                           "JOIN ORBEK_FIN__AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
                           "WHERE C.SEQUENCIAL_CONTA_CORRENTE = 2");
        if (!st.step())
            throw SqliteFileError("a conta 45678 da demonstração não existe");
        e.conta = {st.text(0), st.text(1), st.text(2), QStringLiteral("BRL")};
    }
    // What the bank saw of each movement, and on which day: a movement of a
    // species that does not clear on its own day; one that clears on its
    // reconciliation day. Cheques the bank cleared only in February are
    // still out at the end of January and are not on the statement.
    struct Visto {
        std::int64_t chave;
        // Set to a null date once the movement has been merged into a joint cheque line, which
        // keeps it out of the final list.
        QDate dia;
        LinhaExtrato linha;
    };
    std::vector<Visto> vistos;
    {
        // Column 4 rounds before the cast because a cast cuts off decimals: 4.35 * 100 is
        // 434.99999999999994 in floating point and would become 434. Column 8 falls back to the
        // latest reconciliation row when the movement has no date of its own. Ordering by date and
        // key fixes which Pix and cheques are chosen below.
        SqliteStatement st(file.handle(),
                           "SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, CAST(M.DATA AS INTEGER), E.TIPO, E.COMPENSACAO, "
                           "CAST(ROUND(M.VALOR * 100) AS INTEGER), COALESCE(M.DOCUMENTO, ''), "
                           "COALESCE(M.COMPLEMENTO, H.DESCRICAO, ''), M.SITUACAO, "
                           "CAST(COALESCE(M.DATA_CONCILIACAO, (SELECT MAX(C.DATA) FROM ORBEK_FIN__CONCILIACAO C "
                           "WHERE C.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO)) AS INTEGER) "
                           "FROM ORBEK_FIN__MOVIMENTO_BANCARIO M "
                           "JOIN ORBEK_FIN__ESPECIE_MOVIMENTO E ON E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO "
                           "LEFT JOIN ORBEK_FIN__HISTORICO_BANCARIO H ON H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO "
                           "WHERE M.SEQUENCIAL_CONTA_CORRENTE = 2 AND M.CODIGO_ESPECIE_MOVIMENTO <> 'DEV' "
                           "ORDER BY M.DATA, M.SEQUENCIAL_MOVIMENTO_BANCARIO");
        while (st.step()) {
            const QDate livro = dateOf(st.int64(1));
            QDate banco = livro;
            // A clearing movement counts only with status C and a reconciliation date. Its bank
            // day is never earlier than its book day.
            if (st.int64(3) == 1) {
                if (st.text(7) != u"C" || st.isNull(8))
                    continue;
                banco = std::max(livro, dateOf(st.int64(8)));
            }
            // The bank's day decides: a cheque dated 30 January and cleared on 4 February is left
            // out.
            if (banco < e.inicio || banco > e.fim)
                continue;
            LinhaExtrato l;
            l.direcao = st.text(2) == u"C" ? Direcao::Credito : Direcao::Debito;
            l.valorCentavos = st.int64(4);
            l.documento = st.text(5);
            l.historico = st.text(6).toUpper().left(40);
            vistos.push_back({st.int64(0), banco, l});
        }
    }
    const auto achado = [&](std::int64_t chave) -> Visto * {
        for (Visto &v : vistos)
            if (v.chave == chave)
                return &v;
        return nullptr;
    };
    // A PIX received late in the day, which the bank credits the next
    // business day: the first open PIX of the second week.
    for (Visto &v : vistos) {
        // Goes through the list in book order and stops after moving one: a Pix of Friday the 17th
        // would go to Monday the 20th. Status is queried again because Visto does not keep it.
        if (v.dia >= janeiro(13) && v.linha.documento.startsWith(u'E') && v.linha.direcao == Direcao::Credito) {
            SqliteStatement st(file.handle(), "SELECT SITUACAO FROM ORBEK_FIN__MOVIMENTO_BANCARIO "
                                              "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = ?1");
            st.bind(1, v.chave);
            if (st.step() && st.text(0) != u"C") {
                v.dia = dateOf(addBusinessDays(dayOf(2025, v.dia.month(), v.dia.day()), 1));
                break;
            }
        }
    }
    // Two cheques cleared on one day and reported as one line.
    std::vector<std::pair<QDate, LinhaExtrato>> linhas;
    {
        // Groups by day, earliest first. Among this account's debits only cheques are given a
        // document, which tells them apart. The pointers stay valid only while nothing is added to
        // vistos.
        std::map<QDate, std::vector<Visto *>> cheques;
        for (Visto &v : vistos)
            if (v.linha.direcao == Direcao::Debito && !v.linha.documento.isEmpty() && v.dia != QDate())
                cheques[v.dia].push_back(&v);
        // Only the first day with two cheques is used, and only its first two; a third keeps its
        // own line. The joint line has their sum and no document number.
        for (auto &[dia, lista] : cheques) {
            if (lista.size() < 2)
                continue;
            LinhaExtrato junta;
            junta.direcao = Direcao::Debito;
            junta.valorCentavos = lista[0]->linha.valorCentavos + lista[1]->linha.valorCentavos;
            junta.historico = QStringLiteral("CHEQUES COMPENSADOS");
            linhas.emplace_back(dia, junta);
            lista[0]->dia = QDate();
            lista[1]->dia = QDate();
            break;
        }
    }
    for (const Visto &v : vistos)
        if (v.dia.isValid())
            linhas.emplace_back(v.dia, v.linha);
    // Two bank fees nobody booked.
    LinhaExtrato tarifa;
    tarifa.direcao = Direcao::Debito;
    tarifa.valorCentavos = 1290;
    tarifa.historico = QStringLiteral("TARIFA EXTRATO AVULSO");
    // The list takes a copy, so the same variable can be refilled for the second fee: 12.90 on the
    // 15th, 45.00 on the 31st.
    linhas.emplace_back(janeiro(15), tarifa);
    tarifa.valorCentavos = 4500;
    tarifa.historico = QStringLiteral("TARIFA MANUTENCAO CONTA");
    linhas.emplace_back(janeiro(31), tarifa);
    (void)achado;

    // Stable, so lines of one day keep the order they were added in: joint line, movements, fees.
    // The numbers given below rest on that order.
    std::stable_sort(linhas.begin(), linhas.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::int64_t saldo = *e.saldoInicialCentavos;
    int n = 0;
    for (auto &[dia, l] : linhas) {
        l.data = dia;
        // The four-digit counter runs through the whole statement and does not restart each day: a
        // seventh line dated 3 January gets 202501030007.
        l.idBanco = QStringLiteral("%1%2").arg(dia.toString(QStringLiteral("yyyyMMdd"))).arg(++n, 4, 10, QLatin1Char('0'));
        saldo += l.direcao == Direcao::Credito ? l.valorCentavos : -l.valorCentavos;
        e.linhas.push_back(l);
    }
    // Opening balance plus credits less debits of the listed lines, so the statement adds up in
    // itself even where it differs from the books.
    e.saldoFinalCentavos = saldo;

    QStringList escritos;
    // Overwrites an existing file but does not create the folder. A failed open or short write
    // throws, and the path joins the result only after the write.
    const auto grava = [&](const QString &nome, const QByteArray &bytes) {
        const QString caminho = QDir(dir).filePath(nome);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            throw SqliteFileError(QStringLiteral("não foi possível gravar %1").arg(caminho).toStdString());
        escritos << caminho;
    };
    e.formato = QStringLiteral("OFX");
    grava(QStringLiteral("extrato-45678-2025-01.ofx"), orbek::conciliacao::escreverOfx(e));
    e.formato = QStringLiteral("CNAB240");
    grava(QStringLiteral("extrato-45678-2025-01.ret"), orbek::conciliacao::escreverCnab240(e));
    return escritos;
}

} // namespace erp::db
