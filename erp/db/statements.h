#pragma once
// The bank-movement screen's two reading statements, in the module's own
// dialect, kept here so that the screen, the tests of the database and the
// benchmarks run the same text.

#include <QString>

namespace erp::db::statements {

// The six balance figures of account :CONTA on day :DATA. Five row sources
// each fill their own columns and leave 0 in the others; the outer SUMs
// fold them into one row. Terms that change no result keep the engine
// off the account's whole history: "M.DATA_VENCIMENTO IS NOT NULL" lets it
// read only the post-dated items, and "M.DATA_ESTORNO IS NOT NULL" only the
// reversed ones (the database keeps DATA_ESTORNO on every movement that
// has a reversal).
//
// The closing three-way OR of sources 3 and 4 lets the engine seek, in the
// indexes of those items, only the ones not reconciled by the day (SITUACAO
// below or above 'C', or 'C' with a later reconciliation) instead of every
// one the account ever had. It holds on every row the source already
// keeps, so it drops none:
// - "M.SITUACAO <> 'C'" holds only for a non-null SITUACAO other than 'C',
//   which is below or above 'C';
// - in source 3, "M.SITUACAO = 'C' AND M.DATA_CONCILIACAO > :DATA" is
//   repeated as it stands;
// - in source 4, TRUNC(M.DATA_CONCILIACAO) > :DATA gives
//   M.DATA_CONCILIACAO > :DATA - 1, since TRUNC moves a date by less than a
//   day (back to its midnight, or up to the next one from within half a
//   second of it);
// - the IS NOT NULL in each branch repeats a term of the source; it is
//   there so that each branch alone matches the partial index.
inline const QString kSaldo = QStringLiteral(R"(SELECT /*PRG# 3721*/
       SUM(S.SALDO_ANTERIOR) SALDO_ANTERIOR,
       SUM(S.VALOR_DEBITO) VALOR_DEBITO,
       SUM(S.VALOR_CREDITO) VALOR_CREDITO,
       SUM(S.SALDO_ANTERIOR) - SUM(S.VALOR_DEBITO) + SUM(S.VALOR_CREDITO) SALDO_ATUAL,
       SUM(S.SALDO_ANTERIOR) - SUM(S.VALOR_DEBITO) + SUM(S.VALOR_CREDITO)
         + SUM(S.CHEQUES_PRE) + SUM(S.CHEQUES_ESTORNADOS) SALDO_SEM_CHEQUE_PRE,
       SUM(S.SALDO_ANTERIOR) - SUM(S.VALOR_DEBITO_EXTRATO) + SUM(S.VALOR_CREDITO_EXTRATO)
         + ORBEK_FIN.PKG_SALDO_CONTA.VALOR_NAO_COMPENSADO(:CONTA, :DATA) SALDO_BANCO
  FROM (-- 1: opening balance
        SELECT ORBEK_FIN.SALDO_ANTERIOR(:CONTA, :DATA) SALDO_ANTERIOR,
               0 VALOR_DEBITO, 0 VALOR_CREDITO, 0 CHEQUES_PRE, 0 CHEQUES_ESTORNADOS,
               0 VALOR_DEBITO_EXTRATO, 0 VALOR_CREDITO_EXTRATO
          FROM DUAL
        UNION ALL
        -- 2: the day's totals
        SELECT 0, NVL(SALDO_CONTA.VALOR_DEBITO, 0), NVL(SALDO_CONTA.VALOR_CREDITO, 0), 0, 0, 0, 0
          FROM ORBEK_FIN.SALDO_CONTA
         WHERE SALDO_CONTA.DATA = :DATA
           AND SALDO_CONTA.SEQUENCIAL_CONTA_CORRENTE = :CONTA
        UNION ALL
        -- 3: post-dated cheques not reconciled by the day and not reversed
        SELECT 0, 0, 0, SUM(M.VALOR), 0, 0, 0
          FROM ORBEK_FIN.MOVIMENTO_BANCARIO M,
               ORBEK_FIN.ESPECIE_MOVIMENTO E,
               ORBEK_FIN.CONTA_CORRENTE CC,
               ORBEK_FIN.PARAMETROS P
         WHERE E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO
           AND CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE
           AND CC.CODIGO_EMPRESA = P.CODIGO_EMPRESA
           AND E.TIPO = 'D'
           AND E.COMPENSACAO = 1
           AND (M.SITUACAO <> 'C' OR (M.SITUACAO = 'C' AND M.DATA_CONCILIACAO > :DATA))
           AND M.SEQUENCIAL_CONTA_CORRENTE = :CONTA
           AND M.DATA <= :DATA
           AND M.DATA_VENCIMENTO IS NOT NULL
           AND ((P.FORMA_SALDO_SEM_CHEQUE_PRE = 'V' AND M.DATA_VENCIMENTO > :DATA)
             OR (P.FORMA_SALDO_SEM_CHEQUE_PRE = 'C' AND M.DATA_VENCIMENTO IS NOT NULL))
           AND NOT EXISTS (SELECT 1
                             FROM ORBEK_FIN.ESTORNO_PAGAMENTO EP
                            WHERE EP.ID_MOVIMENTO_ESTORNADO = M.SEQUENCIAL_MOVIMENTO_BANCARIO
                              AND EP.DATA <= :DATA)
           AND ((M.DATA_VENCIMENTO IS NOT NULL AND M.SITUACAO < 'C')
             OR (M.DATA_VENCIMENTO IS NOT NULL AND M.SITUACAO > 'C')
             OR (M.DATA_VENCIMENTO IS NOT NULL AND M.SITUACAO = 'C' AND M.DATA_CONCILIACAO > :DATA))
        UNION ALL
        -- 4: reversed cheques not reconciled by the day
        SELECT 0, 0, 0, 0, SUM(M.VALOR), 0, 0
          FROM ORBEK_FIN.MOVIMENTO_BANCARIO M,
               ORBEK_FIN.ESPECIE_MOVIMENTO E
         WHERE E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO
           AND E.TIPO = 'D'
           AND E.COMPENSACAO = 1
           AND (M.SITUACAO <> 'C' OR (M.SITUACAO = 'C' AND TRUNC(M.DATA_CONCILIACAO) > :DATA))
           AND M.SEQUENCIAL_CONTA_CORRENTE = :CONTA
           AND TRUNC(M.DATA) <= :DATA
           AND M.DATA_ESTORNO IS NOT NULL
           AND EXISTS (SELECT 1
                         FROM ORBEK_FIN.ESTORNO_PAGAMENTO EP
                        WHERE EP.ID_MOVIMENTO_ESTORNADO = M.SEQUENCIAL_MOVIMENTO_BANCARIO
                          AND EP.DATA <= :DATA)
           AND ((M.DATA_ESTORNO IS NOT NULL AND M.SITUACAO < 'C')
             OR (M.DATA_ESTORNO IS NOT NULL AND M.SITUACAO > 'C')
             OR (M.DATA_ESTORNO IS NOT NULL AND M.SITUACAO = 'C' AND M.DATA_CONCILIACAO > :DATA - 1))
        UNION ALL
        -- 5: what the bank's statement shows on the day
        SELECT 0, 0, 0, 0, 0, SUM(NVL(V.VALOR_DEBITO, 0)), SUM(NVL(V.VALOR_CREDITO, 0))
          FROM (SELECT DECODE(E.TIPO, 'D', M.VALOR, 0) VALOR_DEBITO,
                       DECODE(E.TIPO, 'C', M.VALOR, 0) VALOR_CREDITO
                  FROM ORBEK_FIN.MOVIMENTO_BANCARIO M,
                       ORBEK_FIN.HISTORICO_BANCARIO H,
                       ORBEK_FIN.ESPECIE_MOVIMENTO E,
                       ORBEK_FIN.AGENCIA A,
                       ORBEK_FIN.CONTA_CORRENTE C
                 WHERE H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO
                   AND E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO
                   AND M.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE
                   AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
                   AND C.SEQUENCIAL_CONTA_CORRENTE = :CONTA
                   AND M.DATA = :DATA
                   AND E.COMPENSACAO = 0
                UNION ALL
                SELECT DECODE(E.TIPO, 'D', M.VALOR, 0) VALOR_DEBITO,
                       DECODE(E.TIPO, 'C', M.VALOR, 0) VALOR_CREDITO
                  FROM ORBEK_FIN.MOVIMENTO_BANCARIO M,
                       ORBEK_FIN.HISTORICO_BANCARIO H,
                       ORBEK_FIN.ESPECIE_MOVIMENTO E,
                       ORBEK_FIN.AGENCIA A,
                       ORBEK_FIN.CONTA_CORRENTE C
                 WHERE H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO
                   AND E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO
                   AND M.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE
                   AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
                   AND C.SEQUENCIAL_CONTA_CORRENTE = :CONTA
                   AND M.DATA_CONCILIACAO = :DATA
                   AND E.COMPENSACAO = 1) V) S)");

// The day's movements of account :seq_conta on :data, with the names the
// grid shows. :especie 1 also lists the demonstrative species 'DEV';
// :CHAVE other than 0 keeps only that movement.
inline const QString kMovimentos = QStringLiteral(R"(select /*PRG# 3721*/ m.*,
       NVL(m.data_conciliacao,
           DECODE(m.situacao, 'C', (select MAX(c.data)
                                      from orbek_fin.conciliacao c
                                     where c.sequencial_movimento_bancario = m.sequencial_movimento_bancario),
                  NULL)) DATA_CONCILIADA,
       DECODE(esp.tipo, 'D', 'Débito', 'C', 'Crédito') TIPO,
       h.descricao DESCRICAO_HISTORICO,
       e.descricao DESCRICAO_EMPENHO,
       o.descricao DESCRICAO_OBJETO_CUSTO,
       c.nome NOME_CONTA,
       c.numero_conta NUMERO_CONTA,
       c.codigo_indice CODIGO_INDICE,
       a.codigo_agencia CODIGO_AGENCIA,
       a.nome NOME_AGENCIA,
       b.codigo_banco CODIGO_BANCO,
       b.nome NOME_BANCO
  from orbek_fin.banco b,
       orbek_fin.agencia a,
       orbek_fin.conta_corrente c,
       orbek_fin.historico_bancario h,
       orbek_ger.objeto_custo o,
       orbek_ger.empenho e,
       orbek_fin.especie_movimento esp,
       orbek_fin.movimento_bancario m
 where m.sequencial_conta_corrente = :seq_conta
   and m.data = :data
   and c.sequencial_conta_corrente = m.sequencial_conta_corrente
   and a.sequencial_agencia = c.sequencial_agencia
   and b.codigo_banco = a.codigo_banco
   and m.codigo_objeto_custo = o.codigo_objeto_custo (+)
   and m.codigo_empenho = e.codigo_empenho (+)
   and m.codigo_historico = h.codigo_historico_bancario
   and m.codigo_especie_movimento = esp.codigo_especie_movimento
   and (:especie = 1 or (:especie <> 1 and esp.codigo_especie_movimento <> 'DEV'))
   /* este parametro é utilizado por prgs. que chamam este só para visualizar os detalhes - não retire-o */
   and m.sequencial_movimento_bancario = DECODE(:CHAVE, 0, m.sequencial_movimento_bancario, :CHAVE)
 order by m.data_criacao)");

} // namespace erp::db::statements
