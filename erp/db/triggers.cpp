/*
 * Builds the SQL text of the SQLite triggers around bank movements, and installs or drops them.
 * Row turns NEW or OLD into SQL expressions, effect() joins these into statements that add or take
 * off one movement in the account's daily rows, and triggerStatements() wraps the result in CREATE
 * TRIGGER texts. Further triggers round amounts, refuse movements the accounting cannot book, keep
 * reversal dates and block changes that would break the totals. Creating twice without dropping in
 * between fails, as the texts carry no IF NOT EXISTS.
 */
#include "erp/db/triggers.h"

#include "erp/db/accounting.h"
#include "erp/db/sqlite_file.h"

namespace erp::db {

namespace {

// These texts go to SQLite through SqliteFile, which translates nothing, so they need the tables'
// double-underscore names instead of the dotted ones in the module's statements.
const QString kMov = QStringLiteral("ORBEK_FIN__MOVIMENTO_BANCARIO");
// The daily table, not the query text of the same name in erp::db::statements.
const QString kSaldo = QStringLiteral("ORBEK_FIN__SALDO_CONTA");
const QString kEspecie = QStringLiteral("ORBEK_FIN__ESPECIE_MOVIMENTO");

// Expressions over one movement row, NEW or OLD. The demonstrative species
// "DEV" is listed by the module but counts in no balance.
struct Row {
    // The row alias put before each column: "NEW" or "OLD".
    QString r;
    // Goes into the WHERE of each balance statement. A Null species gives Null here, which WHERE
    // treats as not true, so such a row counts in no balance either.
    QString counts() const { return r + ".CODIGO_ESPECIE_MOVIMENTO <> 'DEV'"; }
    // Reads the species table when the trigger fires, not when the movement was first booked.
    // Taking an old effect off is therefore exact only while the species keeps its TIPO and
    // COMPENSACAO.
    QString species(const char *column) const
    {
        return QStringLiteral("(SELECT %1 FROM %2 WHERE CODIGO_ESPECIE_MOVIMENTO = %3.CODIGO_ESPECIE_MOVIMENTO)")
            .arg(QLatin1String(column), kEspecie, r);
    }
    // The cents of the amount as it is kept (two places), so that rounding
    // a stored amount changes no total whichever trigger fires first.
    QString cents() const { return QStringLiteral("CAST(ROUND(ROUND(%1.VALOR, 2) * 100) AS INTEGER)").arg(r); }
    // Balance = credits - debits.
    QString signedCents() const
    {
        // For example, 12.34 gives 1234 for a credit and -1234 for a debit.
        return QStringLiteral("(CASE %1 WHEN 'C' THEN %2 ELSE -%2 END)").arg(species("TIPO"), cents());
    }
    // Yields 0 for the other kind, so that one UPDATE can change the debit and credit columns
    // together without first asking which applies.
    QString debitCents() const { return QStringLiteral("(CASE %1 WHEN 'D' THEN %2 ELSE 0 END)").arg(species("TIPO"), cents()); }
    QString creditCents() const { return QStringLiteral("(CASE %1 WHEN 'C' THEN %2 ELSE 0 END)").arg(species("TIPO"), cents()); }
    // Cuts off the time of day: 45000.75 and 45000 both belong to day 45000.
    QString bookDay() const { return QStringLiteral("CAST(%1.DATA AS INTEGER)").arg(r); }
    // The day the bank sees the movement: its own day, or for a clearing
    // species its reconciliation day (never before its own day); Null while
    // it has not cleared.
    QString bankDay() const
    {
        // With own day 45000, a reconciliation on 45003.5 gives 45003, while one on 44998 gives
        // 45000. The CASE has no ELSE, which is what yields Null. MAX with two arguments is
        // SQLite's scalar function, not the aggregate.
        return QStringLiteral("(CASE WHEN %1 = 0 THEN %2 "
                              "WHEN %3.SITUACAO = 'C' AND %3.DATA_CONCILIACAO IS NOT NULL "
                              "THEN MAX(%2, CAST(%3.DATA_CONCILIACAO AS INTEGER)) END)")
            .arg(species("COMPENSACAO"), bookDay(), r);
    }
    QString account() const { return r + ".SEQUENCIAL_CONTA_CORRENTE"; }
};

// A day row starts from the running balances of the day before it.
QString ensureDay(const Row &row, const QString &day)
{
    // Copies from the latest earlier row, however far back: with rows on days 10 and 20, a new day
    // 15 starts from day 10. The LEFT JOIN still yields a row when there is no earlier one, and it
    // starts at 0. OR IGNORE leaves an existing day as it is, which relies on account and day
    // being unique together. A Null day, from a movement that has not cleared, inserts nothing.
    return QStringLiteral(
               "INSERT OR IGNORE INTO %1 (SEQUENCIAL_CONTA_CORRENTE, DATA, SALDO_CENTAVOS, SALDO_BANCO_CENTAVOS) "
               "SELECT %2, D.DIA, COALESCE(P.SALDO_CENTAVOS, 0), COALESCE(P.SALDO_BANCO_CENTAVOS, 0) "
               "FROM (SELECT %3 AS DIA) D LEFT JOIN %1 P ON P.SEQUENCIAL_CONTA_CORRENTE = %2 "
               "AND P.DATA = (SELECT MAX(X.DATA) FROM %1 X WHERE X.SEQUENCIAL_CONTA_CORRENTE = %2 AND X.DATA < D.DIA) "
               "WHERE D.DIA IS NOT NULL AND %4;")
        .arg(kSaldo, row.account(), day, row.counts());
}

// Adds (sign "+") or takes off (sign "-") one movement's effect.
QString effect(const Row &row, const char *sign)
{
    const QString s = QLatin1String(sign);
    QString sql;
    // The rows must exist before the updates below, which would otherwise find nothing to change.
    // Taking off needs no such step, since adding the movement created its rows.
    if (s == QLatin1String("+"))
        sql += ensureDay(row, row.bookDay()) + ensureDay(row, row.bankDay());
    // The debit, credit and movement count belong to the booking day alone and are not carried
    // forward.
    sql += QStringLiteral("UPDATE %1 SET DEBITO_CENTAVOS = DEBITO_CENTAVOS %2 %3, "
                          "CREDITO_CENTAVOS = CREDITO_CENTAVOS %2 %4, QTDE_MOVIMENTOS = QTDE_MOVIMENTOS %2 1 "
                          "WHERE SEQUENCIAL_CONTA_CORRENTE = %5 AND DATA = %6 AND %7;")
               .arg(kSaldo, s, row.debitCents(), row.creditCents(), row.account(), row.bookDay(), row.counts());
    // The balance is a running one, so the change reaches the booking day and all later rows of
    // the account. With rows on days 10, 15 and 20, a credit of 10.00 on day 15 raises days 15 and
    // 20 by 1000 cents.
    sql += QStringLiteral("UPDATE %1 SET SALDO_CENTAVOS = SALDO_CENTAVOS %2 %3 "
                          "WHERE SEQUENCIAL_CONTA_CORRENTE = %4 AND DATA >= %5 AND %6;")
               .arg(kSaldo, s, row.signedCents(), row.account(), row.bookDay(), row.counts());
    // Counts the clearings on the bank's day. For a movement not yet cleared that day is Null, the
    // comparison is not true, and neither this statement nor the next changes a row.
    sql += QStringLiteral("UPDATE %1 SET QTDE_COMPENSACOES = QTDE_COMPENSACOES %2 1 "
                          "WHERE SEQUENCIAL_CONTA_CORRENTE = %3 AND DATA = %4 AND %5;")
               .arg(kSaldo, s, row.account(), row.bankDay(), row.counts());
    sql += QStringLiteral("UPDATE %1 SET SALDO_BANCO_CENTAVOS = SALDO_BANCO_CENTAVOS %2 %3 "
                          "WHERE SEQUENCIAL_CONTA_CORRENTE = %4 AND DATA >= %5 AND %6;")
               .arg(kSaldo, s, row.signedCents(), row.account(), row.bankDay(), row.counts());
    // Runs last, when the counts are already reduced. A row goes only if no movement is booked or
    // cleared on it any more; later rows hold their own running balances and lose nothing. A Null
    // bank day in the IN list does not stop the booking day from matching.
    if (s == QLatin1String("-"))
        sql += QStringLiteral("DELETE FROM %1 WHERE SEQUENCIAL_CONTA_CORRENTE = %2 AND DATA IN (%3, %4) "
                              "AND QTDE_MOVIMENTOS = 0 AND QTDE_COMPENSACOES = 0;")
                   .arg(kSaldo, row.account(), row.bookDay(), row.bankDay());
    return sql;
}

// The movement columns that Row's expressions read. They form both the OF list and the WHEN test
// of the update trigger, so a column newly used in Row has to be added here, or edits to it would
// leave the totals unchanged.
const QStringList kLedgerColumns = {
    QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QStringLiteral("DATA"), QStringLiteral("VALOR"),
    QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"), QStringLiteral("SITUACAO"), QStringLiteral("DATA_CONCILIACAO"),
};

// IS NOT compares Null like a value: Null to Null is no change and Null to a date is one, where <>
// would give Null for both.
QString changedCondition(const QStringList &columns)
{
    QStringList parts;
    for (const QString &c : columns) {
        // Compared in two places, so that the triggers that round a stored amount, say 10.004 to
        // 10.00, don't make the totals take the movement off and add it again.
        parts << (c == QLatin1String("VALOR") ? QStringLiteral("ROUND(OLD.VALOR, 2) IS NOT ROUND(NEW.VALOR, 2)")
                                              : QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(c));
    }
    return parts.join(QStringLiteral(" OR "));
}

// Why the online accounting cannot book a movement, or Null. A history
// with CONTABILIZA = 1 needs the bank account's accounting account and,
// except for transfers, the account the movement books against: under the
// unified chart the commitment is an account number, under separate charts
// the commitment and cost object must map to one.
QString accountingGap()
{
    // The first branch that matches decides, so the order counts: the bank account is checked
    // before transfers are let through, and the commitment is known to be set before either chart
    // is searched. IS NOT 1 also lets a Null CONTABILIZA pass. Null means "can be booked", and
    // joining Null with || makes the whole text Null, hence the COALESCE around the cost object in
    // the last message.
    return QStringLiteral(
        "(CASE WHEN (SELECT H.CONTABILIZA FROM ORBEK_FIN__HISTORICO_BANCARIO H "
        "            WHERE H.CODIGO_HISTORICO_BANCARIO = NEW.CODIGO_HISTORICO) IS NOT 1 THEN NULL "
        "WHEN (SELECT C.CODIGO_CONTA_CONTABIL FROM ORBEK_FIN__CONTA_CORRENTE C "
        "      WHERE C.SEQUENCIAL_CONTA_CORRENTE = NEW.SEQUENCIAL_CONTA_CORRENTE) IS NULL "
        "THEN 'A conta corrente ' || (SELECT C.NUMERO_CONTA FROM ORBEK_FIN__CONTA_CORRENTE C "
        "      WHERE C.SEQUENCIAL_CONTA_CORRENTE = NEW.SEQUENCIAL_CONTA_CORRENTE) || ' não tem conta contábil cadastrada.' "
        "WHEN NEW.TRANSFERENCIA IS 1 THEN NULL "
        "WHEN NEW.CODIGO_EMPENHO IS NULL THEN 'Movimento sem conta contábil (empenho) informada.' "
        "WHEN COALESCE((SELECT PLANO_CONTAS_UNIFICADO FROM ORBEK__CONFIG_ORBEK), 0) <> 0 THEN "
        "  CASE WHEN NOT EXISTS (SELECT 1 FROM ORBEK_FIS__CONTA_CONTABIL CC WHERE CC.CONTA = NEW.CODIGO_EMPENHO) "
        "  THEN 'Conta contábil ' || NEW.CODIGO_EMPENHO || ' não cadastrada no plano de contas.' END "
        "WHEN NOT EXISTS (SELECT 1 FROM ORBEK_GER__EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = NEW.CODIGO_EMPENHO "
        "                 AND EC.CODIGO_OBJETO_CUSTO IS NEW.CODIGO_OBJETO_CUSTO) "
        "THEN 'Empenho ' || NEW.CODIGO_EMPENHO || ' sem conta contábil para o objeto de custo ' "
        "     || COALESCE(NEW.CODIGO_OBJETO_CUSTO, '(nenhum)') || '.' END)");
}

QString accountingTrigger(const char *suffix, const char *event)
{
    // The gap expression appears twice: in WHEN to decide, and as the last argument to hand over
    // the reason. The function is called before RAISE, because ABORT ends the statement and undoes
    // its changes. RAISE carries only a fixed text; the company, day, key and reason go through
    // the function. The update form names no columns, so it tests each update of a movement, even
    // one that only links a transfer's legs.
    return QStringLiteral(
               "CREATE TRIGGER ORBEK_FIN__MOVIMENTO_BANCARIO_CTB_%1 BEFORE %2 ON %3 "
               "WHEN %4 IS NOT NULL BEGIN "
               "SELECT %5((SELECT C.CODIGO_EMPRESA FROM ORBEK_FIN__CONTA_CORRENTE C "
               "           WHERE C.SEQUENCIAL_CONTA_CORRENTE = NEW.SEQUENCIAL_CONTA_CORRENTE), "
               "NEW.DATA, NEW.SEQUENCIAL_MOVIMENTO_BANCARIO, NEW.CODIGO_ESPECIE_MOVIMENTO, NEW.DOCUMENTO, %4); "
               "SELECT RAISE(ABORT, '%6'); END")
        .arg(QLatin1String(suffix), QLatin1String(event), kMov, accountingGap(), pendingFunctionSqlName(),
             QStringLiteral("ORA-20901: CTB_ONLINE - Contabilização online recusada: dados contábeis incompletos."));
}

} // namespace

// An update takes OLD off completely and then adds NEW. This handles a new day, account, amount or
// reconciliation alike: a movement going from day 15 to day 20 leaves day 15, whose row is deleted
// if nothing else uses it, and is then booked on day 20.
QStringList triggerStatements()
{
    // SQLite doesn't define the order in which several AFTER triggers on one event fire. The
    // balance triggers may thus see the amount before or after it is rounded, and cents() rounds
    // first so that both give the same total.
    const Row neu{QStringLiteral("NEW")}, old{QStringLiteral("OLD")};
    // The species guard protects the totals: a debit of 10.00 was added as -1000, and if its
    // species became a credit, deleting it would subtract another 1000 and leave -2000 instead of
    // 0. The two reversal triggers work as a pair: one sets DATA_ESTORNO when the reversal is
    // inserted, the other restores it when an update clears it. The balance query depends on this,
    // as it finds reversed cheques by that column.
    return {
        QStringLiteral("CREATE TRIGGER ORBEK_FIN__MOVIMENTO_BANCARIO_SALDO_I AFTER INSERT ON %1 BEGIN %2 END")
            .arg(kMov, effect(neu, "+")),
        QStringLiteral("CREATE TRIGGER ORBEK_FIN__MOVIMENTO_BANCARIO_SALDO_U AFTER UPDATE OF %1 ON %2 WHEN %3 "
                       "BEGIN %4 %5 END")
            .arg(kLedgerColumns.join(QStringLiteral(", ")), kMov, changedCondition(kLedgerColumns), effect(old, "-"),
                 effect(neu, "+")),
        QStringLiteral("CREATE TRIGGER ORBEK_FIN__MOVIMENTO_BANCARIO_SALDO_D AFTER DELETE ON %1 BEGIN %2 END")
            .arg(kMov, effect(old, "-")),
        // Oracle's NUMBER(15,2) keeps two places; so do we, so that the
        // cents the totals add are the cents the row shows.
        QStringLiteral("CREATE TRIGGER ORBEK_FIN__MOVIMENTO_BANCARIO_CENTAVOS_I AFTER INSERT ON %1 "
                       "WHEN NEW.VALOR <> ROUND(NEW.VALOR, 2) BEGIN "
                       "UPDATE %1 SET VALOR = ROUND(VALOR, 2) WHERE ROWID = NEW.ROWID; END")
            .arg(kMov),
        QStringLiteral("CREATE TRIGGER ORBEK_FIN__MOVIMENTO_BANCARIO_CENTAVOS_U AFTER UPDATE OF VALOR ON %1 "
                       "WHEN NEW.VALOR <> ROUND(NEW.VALOR, 2) BEGIN "
                       "UPDATE %1 SET VALOR = ROUND(VALOR, 2) WHERE ROWID = NEW.ROWID; END")
            .arg(kMov),
        accountingTrigger("I", "INSERT"),
        accountingTrigger("U", "UPDATE"),
        // Children of a movement say which one it is, unlike SQLite's
        // foreign-key error.
        QStringLiteral("CREATE TRIGGER ORBEK_FIN__MOVIMENTO_BANCARIO_EM_USO BEFORE DELETE ON %1 "
                       "WHEN EXISTS (SELECT 1 FROM ORBEK_FIN__RELACIONA_MOVTO_BANCARIO R "
                       "             WHERE R.SEQUENCIAL_MOVIMENTO_BANCARIO = OLD.SEQUENCIAL_MOVIMENTO_BANCARIO) "
                       "OR EXISTS (SELECT 1 FROM ORBEK_FIN__CONCILIACAO C "
                       "           WHERE C.SEQUENCIAL_MOVIMENTO_BANCARIO = OLD.SEQUENCIAL_MOVIMENTO_BANCARIO) "
                       "OR EXISTS (SELECT 1 FROM ORBEK_FIN__ESTORNO_PAGAMENTO E "
                       "           WHERE E.ID_MOVIMENTO_ESTORNADO = OLD.SEQUENCIAL_MOVIMENTO_BANCARIO) "
                       "OR EXISTS (SELECT 1 FROM %1 M WHERE M.ID_MOVIMENTO_CONTRAPARTIDA = OLD.SEQUENCIAL_MOVIMENTO_BANCARIO) "
                       "BEGIN SELECT RAISE(ABORT, 'ORA-02292: restrição de integridade (ORBEK_FIN.MOVIMENTO_BANCARIO) "
                       "violada - registro filho localizado'); END")
            .arg(kMov),
        // A reversed movement always carries its reversal date, also when
        // a screen writes back a row read before the reversal.
        QStringLiteral("CREATE TRIGGER ORBEK_FIN__ESTORNO_PAGAMENTO_DATA AFTER INSERT ON ORBEK_FIN__ESTORNO_PAGAMENTO "
                       "BEGIN UPDATE %1 SET DATA_ESTORNO = NEW.DATA, "
                       "USUARIO_ESTORNO = COALESCE(USUARIO_ESTORNO, NEW.USUARIO), "
                       "JUSTIFICATIVA_ESTORNO = COALESCE(JUSTIFICATIVA_ESTORNO, NEW.JUSTIFICATIVA) "
                       "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = NEW.ID_MOVIMENTO_ESTORNADO AND DATA_ESTORNO IS NULL; END")
            .arg(kMov),
        QStringLiteral("CREATE TRIGGER ORBEK_FIN__MOVIMENTO_BANCARIO_DATA_ESTORNO AFTER UPDATE OF DATA_ESTORNO ON %1 "
                       "WHEN NEW.DATA_ESTORNO IS NULL BEGIN UPDATE %1 SET DATA_ESTORNO = "
                       "(SELECT E.DATA FROM ORBEK_FIN__ESTORNO_PAGAMENTO E "
                       " WHERE E.ID_MOVIMENTO_ESTORNADO = NEW.SEQUENCIAL_MOVIMENTO_BANCARIO) "
                       "WHERE ROWID = NEW.ROWID AND EXISTS (SELECT 1 FROM ORBEK_FIN__ESTORNO_PAGAMENTO E "
                       " WHERE E.ID_MOVIMENTO_ESTORNADO = NEW.SEQUENCIAL_MOVIMENTO_BANCARIO); END")
            .arg(kMov),
        // The daily totals were kept with the species' kind at the time.
        QStringLiteral("CREATE TRIGGER ORBEK_FIN__ESPECIE_MOVIMENTO_EM_USO BEFORE UPDATE OF TIPO, COMPENSACAO ON %1 "
                       "WHEN (OLD.TIPO IS NOT NEW.TIPO OR OLD.COMPENSACAO IS NOT NEW.COMPENSACAO) "
                       "AND EXISTS (SELECT 1 FROM %2 M WHERE M.CODIGO_ESPECIE_MOVIMENTO = OLD.CODIGO_ESPECIE_MOVIMENTO) "
                       "BEGIN SELECT RAISE(ABORT, 'ORA-20902: Espécie de movimento em uso: o tipo e a compensação "
                       "não podem ser alterados.'); END")
            .arg(kEspecie, kMov),
    };
}

// Movements already in the table are not booked by this; the triggers act only on later changes.
// It opens no transaction, so if one statement fails, those before it remain unless the caller
// rolls back.
void createTriggers(SqliteFile &file)
{
    for (const QString &sql : triggerStatements())
        file.exec(sql);
}

// Drops every trigger in the database, including any not built here, because the names come from
// SQLite's own catalogue.
void dropTriggers(SqliteFile &file)
{
    // The names are collected first, since each DROP changes the catalogue table that the
    // statement is reading.
    QStringList names;
    SqliteStatement st(file.handle(), "SELECT NAME FROM SQLITE_MASTER WHERE TYPE = 'trigger'");
    while (st.step())
        names << st.text(0);
    // The name goes into the SQL without quotes, so it has to be a plain identifier, as those
    // created above are.
    for (const QString &name : names)
        file.exec(QStringLiteral("DROP TRIGGER %1").arg(name));
}

} // namespace erp::db
