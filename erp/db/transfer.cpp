// ORBEK_FIN.PKG_MOVIMENTO_BANCARIO.INCLUI_TRANSFERENCIA_MANUAL: a debit on
// the source account and a credit on the destination, each the other's
// counterpart, in the caller's transaction.

#include "erp/db/money.h"
#include "erp/db/routines.h"
#include "erp/db/sequence.h"

#include "platform/core/format.h"
#include "platform/db/routines.h"

#include <optional>

namespace erp::db {

using platform::DateTime;
using platform::Variant;
using platform::db::Routine;
using platform::db::RoutineContext;
using platform::db::RoutineError;
using platform::sql::ColumnType;

namespace {

// Positions in the args vector, in the order the routine's parameters come. ArgCount stays last,
// so that it equals the number of positions (12); registration below passes it on, and a new
// parameter goes before it.
enum Arg {
    Data, NumeroOrigem, NumeroDestino, Historico, Valor, Complemento, Documento,
    EmpresaOrigem, EmpresaDestino, Cotacao, SeqOrigem, SeqDestino, ArgCount
};

// Never returns, so the code after each check can use the checked value without an else branch.
// Related refusals share one number: -20303 covers a history that was not given, is not on file or
// is not for transfers.
[[noreturn]] void refuse(int number, const QString &text) { throw RoutineError(number, text); }

// One CONTA_CORRENTE row as findAccount() accepted it: present, active and of the requested
// company. All four values come from the row, not from the caller's arguments.
struct Account {
    Variant seq;
    Variant numero;
    Variant empresa;
    Variant indice;
};

// For message texts only: a Null shows as "(não informado)" instead of leaving a gap in the
// sentence.
QString number(const Variant &v) { return v.isNull() ? QStringLiteral("(não informado)") : v.toString(); }

// Finds one account in either of two ways. A seq above 0 picks the row by its key, and numero and
// empresa then only have to agree with it. With seq Null or 0, numero and empresa together must
// match exactly one row. It returns only with an account; every other outcome goes through
// refuse().
Account findAccount(RoutineContext &ctx, const QString &side, const Variant &numero, const Variant &empresa,
                    const Variant &seq)
{
    // The rows are read by position below: 3 is ATIVA and 4 is CODIGO_INDICE, so a new column
    // belongs at the end. The closing blank separates the table name from the WHERE that each
    // branch appends.
    const QString columns = QStringLiteral(
        "SELECT SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, CODIGO_EMPRESA, ATIVA, CODIGO_INDICE "
        "FROM ORBEK_FIN.CONTA_CORRENTE ");
    std::vector<std::vector<Variant>> rows;
    if (!seq.isNull() && seq.toDouble() > 0) {
        rows = ctx.query(columns + QStringLiteral("WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQ"),
                         {{QStringLiteral("SEQ"), seq}});
        if (rows.empty())
            refuse(-20305, QStringLiteral("Conta corrente de %1 não encontrada.").arg(side));
        // A caller that gives the key may leave the number out; a number that is given must belong
        // to the same account.
        if (!numero.isNull() && rows[0][1].toDouble() != numero.toDouble())
            refuse(-20306, QStringLiteral("A conta corrente de %1 não tem o número %2.").arg(side, number(numero)));
        if (rows[0][2].toDouble() != empresa.toDouble())
            refuse(-20307, QStringLiteral("A conta corrente de %1 %2 não pertence à empresa %3.")
                               .arg(side, rows[0][1].toString(), number(empresa)));
    } else {
        rows = ctx.query(columns + QStringLiteral("WHERE NUMERO_CONTA = :NUMERO AND CODIGO_EMPRESA = :EMPRESA"),
                         {{QStringLiteral("NUMERO"), numero}, {QStringLiteral("EMPRESA"), empresa}});
        if (rows.empty())
            refuse(-20305, QStringLiteral("Conta corrente de %1 %2 não encontrada na empresa %3.")
                               .arg(side, number(numero), number(empresa)));
        // An account number may occur twice within a company. Picking the first row could book on
        // the wrong account, so the caller has to repeat the call with the sequential key.
        if (rows.size() > 1)
            refuse(-20308, QStringLiteral("Há mais de uma conta corrente %1 na empresa %2: escolha a conta de %3.")
                               .arg(number(numero), number(empresa), side));
    }
    // Checked after both ways of finding the row, so an inactive account is refused even when its
    // key was given.
    if (rows[0][3].toString() != QLatin1String("S"))
        refuse(-20309, QStringLiteral("A conta corrente de %1 %2 está inativa.").arg(side, rows[0][1].toString()));
    return {rows[0][0], rows[0][1], rows[0][2], rows[0][4]};
}

// A Null company skips the query and ends in the same refusal as one that is not on file. It runs
// before findAccount(), which therefore compares and binds a company known to exist.
void checkCompany(RoutineContext &ctx, const QString &side, const Variant &empresa)
{
    const Variant found = empresa.isNull()
        ? Variant()
        : ctx.queryValue(QStringLiteral("SELECT CODIGO_EMPRESA FROM ORBEK_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
                         {{QStringLiteral("EMPRESA"), empresa}});
    if (found.isNull())
        refuse(-20304, QStringLiteral("Empresa de %1 %2 não cadastrada.").arg(side, number(empresa)));
}

// The column name is put into the SQL text because a bind parameter can stand for a value only,
// not for a column. Both callers pass fixed literals.
QString transferSpecies(RoutineContext &ctx, const Variant &empresa, const char *column)
{
    const Variant especie = ctx.queryValue(
        QStringLiteral("SELECT %1 FROM ORBEK_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA").arg(QLatin1String(column)),
        {{QStringLiteral("EMPRESA"), empresa}});
    if (especie.isNull())
        refuse(-20310, QStringLiteral("Os parâmetros financeiros da empresa %1 não definem a espécie de transferência.")
                           .arg(empresa.toString()));
    return especie.toString();
}

// Quotation of an index in the national currency; the national currency
// itself is worth 1.
std::optional<double> quotation(RoutineContext &ctx, const Variant &indice, DateTime day)
{
    const Variant nacional = ctx.queryValue(QStringLiteral("SELECT MOEDA_NACIONAL FROM ORBEK.CONFIG_ORBEK"));
    if (!nacional.isNull() && nacional.toDouble() == indice.toDouble())
        return 1.0;
    const Variant q = ctx.queryValue(QStringLiteral("SELECT ORBEK_FIN.VALOR_INDICE(:INDICE, :DIA) FROM DUAL"),
                                     {{QStringLiteral("INDICE"), indice}, {QStringLiteral("DIA"), day}});
    // A quotation of zero or less counts as missing. The caller divides by the destination's rate,
    // so such a value must not get through.
    if (q.isNull() || q.toDouble() <= 0)
        return std::nullopt;
    return q.toDouble();
}

// What differs between the debit and the credit row. The key is drawn before the insert, so that
// each row can later be told the other's key.
struct Leg {
    Variant key;
    Account account;
    QString especie;
    double valor;
    double taxa;
};

// Writes one row from the leg, plus the history, document and complement that both legs share.
// TRANSFERENCIA = 1 matters to the accounting trigger in triggers.cpp: it lets the row pass
// without a commitment, which this insert doesn't set, though the bank account still needs its
// accounting account if the history is booked online.
void insertLeg(RoutineContext &ctx, const Leg &leg, DateTime day, const std::vector<Variant> &args)
{
    ctx.execute(QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                               "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, DOCUMENTO, "
                               "COMPLEMENTO, VALOR, ORIGEM, SITUACAO, IMPRIME_RECIBO, TC_VALOR, TRANSFERENCIA) "
                               "VALUES (:CHAVE, :CONTA, :DATA, :ESPECIE, :HISTORICO, :DOCUMENTO, :COMPLEMENTO, :VALOR, "
                               "'B', 'L', 0, :TAXA, 1)"),
                {{QStringLiteral("CHAVE"), leg.key},
                 {QStringLiteral("CONTA"), leg.account.seq},
                 {QStringLiteral("DATA"), day},
                 {QStringLiteral("ESPECIE"), leg.especie},
                 {QStringLiteral("HISTORICO"), args[Historico]},
                 {QStringLiteral("DOCUMENTO"), args[Documento]},
                 {QStringLiteral("COMPLEMENTO"), args[Complemento]},
                 {QStringLiteral("VALOR"), leg.valor},
                 {QStringLiteral("TAXA"), leg.taxa}});
}

// A separate step because the first leg is inserted before the second one exists. It changes none
// of the columns in kLedgerColumns, so the daily totals stay as the inserts left them. Once
// linked, neither leg can be deleted while the other still points at it.
void linkLeg(RoutineContext &ctx, const Variant &key, const Variant &counterpart)
{
    ctx.execute(QStringLiteral("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET ID_MOVIMENTO_CONTRAPARTIDA = :CONTRA "
                               "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"),
                {{QStringLiteral("CONTRA"), counterpart}, {QStringLiteral("CHAVE"), key}});
}

// Runs every check before the first sequence value is drawn, so a refusal here writes nothing. An
// error in a later insert or update can leave one leg behind, and it is the caller's rollback that
// removes it.
Variant includeTransfer(RoutineContext &ctx, const std::vector<Variant> &args)
{
    if (args[Data].isNull())
        refuse(-20301, QStringLiteral("Informe a data da transferência."));
    // The time of day is dropped because the balance and movement statements compare DATA with the
    // day for equality.
    const DateTime day = args[Data].toDateTime().datePart();
    const std::optional<double> valor = args[Valor].tryDouble();
    // Judged in cents, the unit it is booked in: 0.004 is above zero but comes to 0 cents and is
    // refused.
    if (!valor || toCents(*valor) <= 0)
        refuse(-20302, QStringLiteral("O valor da transferência deve ser maior que zero."));

    if (args[Historico].isNull())
        refuse(-20303, QStringLiteral("Informe o histórico bancário da transferência."));
    const auto history = ctx.query(QStringLiteral("SELECT TRANSFERENCIA, DESCRICAO FROM ORBEK_FIN.HISTORICO_BANCARIO "
                                                  "WHERE CODIGO_HISTORICO_BANCARIO = :HISTORICO"),
                                   {{QStringLiteral("HISTORICO"), args[Historico]}});
    if (history.empty())
        refuse(-20303, QStringLiteral("Histórico bancário %1 não cadastrado.").arg(args[Historico].toString()));
    if (history[0][0].toInt() != 1)
        refuse(-20303, QStringLiteral("O histórico bancário %1 (%2) não é um histórico de transferência.")
                           .arg(args[Historico].toString(), history[0][1].toString()));

    checkCompany(ctx, QStringLiteral("origem"), args[EmpresaOrigem]);
    checkCompany(ctx, QStringLiteral("destino"), args[EmpresaDestino]);
    // As the screen does for its own movements: a right to book in both.
    for (const Variant &empresa : {args[EmpresaOrigem], args[EmpresaDestino]}) {
        if (!userMay(ctx, empresa, "NO_INSERT"))
            refuse(-20313, QStringLiteral("O usuário %1 não pode incluir movimentos na empresa %2.")
                               .arg(ctx.connection().userName().toUpper(), empresa.toString()));
    }
    const Account from = findAccount(ctx, QStringLiteral("origem"), args[NumeroOrigem], args[EmpresaOrigem], args[SeqOrigem]);
    const Account to = findAccount(ctx, QStringLiteral("destino"), args[NumeroDestino], args[EmpresaDestino], args[SeqDestino]);
    // Compared by key, since one side may have been given by number and the other by key and still
    // be the same account.
    if (from.seq.toDouble() == to.seq.toDouble())
        refuse(-20311, QStringLiteral("A conta de origem e a de destino devem ser diferentes."));

    // Each leg takes its species from its own company's parameters, so the two companies may use
    // different codes.
    const QString debito = transferSpecies(ctx, from.empresa, "CODIGO_ESPECIE_TRANSF_DEBITO");
    const QString credito = transferSpecies(ctx, to.empresa, "CODIGO_ESPECIE_TRANSF_CREDITO");

    // The rate given is the destination currency's quotation; the amount
    // goes through the national currency.
    double taxaOrigem = 1.0, taxaDestino = 1.0, valorDestino = *valor;
    const QString dayText = platform::formatDateTime(QStringLiteral("dd/mm/yyyy"), day);
    if (from.indice.toDouble() != to.indice.toDouble()) {
        const std::optional<double> qFrom = quotation(ctx, from.indice, day);
        if (!qFrom)
            refuse(-20312, QStringLiteral("Cotação do índice %1 em %2 não cadastrada.").arg(from.indice.toString(), dayText));
        std::optional<double> qTo = args[Cotacao].tryDouble();
        // A rate that is missing, zero or negative falls back to the quotation on file for the
        // day. The source side has no such argument and always uses the one on file.
        if (!qTo || *qTo <= 0)
            qTo = quotation(ctx, to.indice, day);
        if (!qTo)
            refuse(-20312, QStringLiteral("Cotação do índice %1 em %2 não cadastrada.").arg(to.indice.toString(), dayText));
        taxaOrigem = *qFrom;
        taxaDestino = *qTo;
        // For example, 100.00 at a source rate of 5 and a destination rate of 4 is 500.00 in
        // national currency and arrives as 125.00.
        valorDestino = fromCents(toCents(*valor * taxaOrigem / taxaDestino));
        // A small amount can vanish in the conversion: 0.01 at rates 1 and 5 is 0.002, or 0 cents.
        if (toCents(valorDestino) <= 0)
            refuse(-20302, QStringLiteral("O valor convertido da transferência deve ser maior que zero."));
    } else if (const std::optional<double> q = quotation(ctx, from.indice, day)) {
        // With one index on both sides the amount is not converted and the rate is only recorded.
        // A missing quotation is therefore no error here; both rates stay 1, and the given rate is
        // not used.
        taxaOrigem = taxaDestino = *q;
    }

    const Leg debit{Variant(std::int64_t(nextSequenceValue(ctx, QStringLiteral("ORBEK_FIN.SQ_MOVIMENTO_BANCARIO")))), from, debito,
                    fromCents(toCents(*valor)), taxaOrigem};
    const Leg credit{Variant(std::int64_t(nextSequenceValue(ctx, QStringLiteral("ORBEK_FIN.SQ_MOVIMENTO_BANCARIO")))), to, credito,
                     valorDestino, taxaDestino};
    insertLeg(ctx, debit, day, args);
    insertLeg(ctx, credit, day, args);
    linkLeg(ctx, debit.key, credit.key);
    linkLeg(ctx, credit.key, debit.key);
    return {};
}

} // namespace

// Has to run before the first call of the routine by name. includeTransfer() indexes args without
// checking the size, so it relies on the argument count given here.
void registerTransferRoutines()
{
    platform::db::RoutineRegistry::instance().add(
        Routine{QStringLiteral("ORBEK_FIN.PKG_MOVIMENTO_BANCARIO.INCLUI_TRANSFERENCIA_MANUAL"), Routine::Kind::Procedure,
                ColumnType::Unknown, ArgCount, ArgCount, includeTransfer});
}

} // namespace erp::db
