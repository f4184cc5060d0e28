#pragma once
// The statements of the reconciliation's database side, in the ERP's own
// dialect. BaseConciliacao runs them; the benchmark runs the same texts
// through the engine alone.

#include <QString>

namespace orbek::conciliacao::sql {

// The bank line ids the account already holds on the statement's days.
inline const QString kIdsDoPeriodo = QStringLiteral(
    "SELECT /*PRG# 3730*/ L.ID_BANCO, L.SEQUENCIAL_EXTRATO FROM ORBEK_FIN.EXTRATO_BANCARIO_LINHA L "
    "WHERE L.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND L.DATA BETWEEN :DE AND :ATE");

inline const QString kInsereExtrato = QStringLiteral(
    "INSERT INTO /*PRG# 3730*/ ORBEK_FIN.EXTRATO_BANCARIO (SEQUENCIAL_EXTRATO, SEQUENCIAL_CONTA_CORRENTE, FORMATO, "
    "ARQUIVO, DATA_INICIO, DATA_FIM, SALDO_INICIAL, SALDO_FINAL, DATA_SALDO_FINAL, USUARIO, DATA_IMPORTACAO) VALUES "
    "(:CHAVE, :CONTA, :FORMATO, :ARQUIVO, :INICIO, :FIM, :SALDO_INICIAL, :SALDO_FINAL, :DATA_SALDO, USER, SYSDATE)");

inline const QString kInsereLinha = QStringLiteral(
    "INSERT INTO /*PRG# 3730*/ ORBEK_FIN.EXTRATO_BANCARIO_LINHA (SEQUENCIAL_EXTRATO, NUMERO_LINHA, "
    "SEQUENCIAL_CONTA_CORRENTE, ID_BANCO, DATA, TIPO, VALOR, DOCUMENTO, HISTORICO, CATEGORIA, LINHA_ARQUIVO, SITUACAO) "
    "VALUES (:EXTRATO, :NUMERO, :CONTA, :ID_BANCO, :DATA, :TIPO, :VALOR, :DOCUMENTO, :HISTORICO, :CATEGORIA, "
    ":LINHA_ARQUIVO, 'P')");

namespace detalhe {
inline const QString kColunas = QStringLiteral(
    "M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.DATA, M.DATA_VENCIMENTO, M.VALOR, E.TIPO, M.DOCUMENTO, "
    "M.CODIGO_ESPECIE_MOVIMENTO, M.COMPLEMENTO, (SELECT H.DESCRICAO FROM ORBEK_FIN.HISTORICO_BANCARIO H "
    "WHERE H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO) DESCRICAO");
inline const QString kTabelas = QStringLiteral(
    " FROM ORBEK_FIN.MOVIMENTO_BANCARIO M, ORBEK_FIN.ESPECIE_MOVIMENTO E "
    "WHERE M.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO "
    "AND M.CODIGO_ESPECIE_MOVIMENTO <> 'DEV' ");
inline const QString kReconciliados =
    kColunas
    + QStringLiteral(", M.DATA_CONCILIACAO, (SELECT MAX(C.DATA) FROM ORBEK_FIN.CONCILIACAO C "
                     "WHERE C.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO) DATA_CONCILIADA")
    + kTabelas
    + QStringLiteral("AND M.SITUACAO = 'C' AND NOT EXISTS (SELECT 1 FROM ORBEK_FIN.EXTRATO_BANCARIO_CONCILIACAO X "
                     "WHERE X.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO) ");
} // namespace detalhe

// Still open: the window of a movement runs from its date to its due date
// (or date) plus the tolerance, so it reaches the period when it starts
// before the period's end and ends after its start. Dated in the period
// (by date), or before it and due within it (the post-dated ones, few):
// each branch reads its own index, never the account's history.
inline const QString kCandidatosAbertos =
    QStringLiteral("SELECT /*PRG# 3730*/ ") + detalhe::kColunas + detalhe::kTabelas
    + QStringLiteral("AND M.SITUACAO <> 'C' AND M.DATA BETWEEN :DESDE AND :FIM UNION ALL SELECT ")
    + detalhe::kColunas + detalhe::kTabelas
    // The keys first, from the post-dated items alone (an index that holds
    // what the condition reads), so the account's history is never walked.
    + QStringLiteral("AND M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (SELECT P.SEQUENCIAL_MOVIMENTO_BANCARIO "
                     "FROM ORBEK_FIN.MOVIMENTO_BANCARIO P WHERE P.SEQUENCIAL_CONTA_CORRENTE = :CONTA "
                     "AND P.SITUACAO <> 'C' AND P.DATA_VENCIMENTO >= :DESDE AND P.DATA < :DESDE)");

// Reconciled by the book within the period and held by no line: by
// reconciliation date, or without one (the date then in the reconciliation
// row) by the movement's date.
inline const QString kCandidatosConciliados =
    QStringLiteral("SELECT /*PRG# 3730*/ ") + detalhe::kReconciliados
    + QStringLiteral("AND M.DATA_CONCILIACAO BETWEEN :INICIO AND :FIM UNION ALL SELECT ") + detalhe::kReconciliados
    + QStringLiteral("AND M.DATA_CONCILIACAO IS NULL AND M.DATA BETWEEN :INICIO AND :FIM");

// The reconciliation report: the statement's lines (section 1) with what
// the book reconciled for each, then the book's movements of the period
// that no line holds and the bank had not cleared by its end (section 2).
inline const QString kRelatorio = QStringLiteral(
    "SELECT /*PRG# 3730*/ 1 SECAO, L.NUMERO_LINHA ORDEM, L.DATA, L.DOCUMENTO, L.HISTORICO, "
    "DECODE(L.TIPO, 'D', -L.VALOR, L.VALOR) VALOR_EXTRATO, "
    "(SELECT SUM(DECODE(E.TIPO, 'D', -M.VALOR, M.VALOR)) FROM ORBEK_FIN.EXTRATO_BANCARIO_CONCILIACAO X, "
    "ORBEK_FIN.MOVIMENTO_BANCARIO M, ORBEK_FIN.ESPECIE_MOVIMENTO E WHERE X.SEQUENCIAL_EXTRATO = L.SEQUENCIAL_EXTRATO "
    "AND X.NUMERO_LINHA = L.NUMERO_LINHA AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = X.SEQUENCIAL_MOVIMENTO_BANCARIO "
    "AND E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO) VALOR_LIVRO, L.SITUACAO "
    "FROM ORBEK_FIN.EXTRATO_BANCARIO_LINHA L WHERE L.SEQUENCIAL_EXTRATO = :EXTRATO "
    "UNION ALL "
    "SELECT 2 SECAO, M.SEQUENCIAL_MOVIMENTO_BANCARIO ORDEM, M.DATA, M.DOCUMENTO, M.COMPLEMENTO, NULL, "
    "DECODE(E.TIPO, 'D', -M.VALOR, M.VALOR), 'L' "
    "FROM ORBEK_FIN.MOVIMENTO_BANCARIO M, ORBEK_FIN.ESPECIE_MOVIMENTO E "
    "WHERE M.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND M.DATA BETWEEN :INICIO AND :FIM "
    "AND (M.SITUACAO <> 'C' OR M.DATA_CONCILIACAO > :FIM) "
    "AND E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO AND M.CODIGO_ESPECIE_MOVIMENTO <> 'DEV' "
    "AND NOT EXISTS (SELECT 1 FROM ORBEK_FIN.EXTRATO_BANCARIO_CONCILIACAO X "
    "WHERE X.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO) "
    "ORDER BY 1, 2");

} // namespace orbek::conciliacao::sql
