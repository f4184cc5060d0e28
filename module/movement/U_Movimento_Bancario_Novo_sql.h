#pragma once
// The statements of the bank-movement screen TF_Movimento_Bancario_Novo, in
// the ERP's own dialect. The screen wires its queries to these texts; the
// tests of the ERP stand-in and the benchmarks run the same ones.

#include <QString>

namespace orbek {

namespace movimento_bancario_sql {

// The companies the user may work with.
inline const QString kEmpresas = QStringLiteral(R"(select /*PRG# 3721*/ codigo_empresa,
       '('||to_char(codigo_empresa,'09')||') '||razao_social RAZAO_SOCIAL
  from orbek_fis.empresa
 where ORBEK.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1
 order by razao_social)");

// One active account with its bank and agency.
inline const QString kConta = QStringLiteral(R"(select C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME NOME_CONTA,
       B.CODIGO_BANCO, B.NOME NOME_BANCO, A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA
  from orbek_fin.conta_corrente C, orbek_fin.agencia A, orbek_fin.banco B
 where A.sequencial_agencia = C.sequencial_agencia
   and B.codigo_banco = A.codigo_banco
   and C.sequencial_conta_corrente = :sequencial_conta_corrente
   and C.ativa = 'S')");

// The user's rights over movements.
inline const QString kVerificaPermissao = QStringLiteral(R"(SELECT /*PRG# 3721*/ ALTERAR_MOVIMENTO_BANCARIO, PERMITE_ALTERAR_CONTA_BANCARIO
  FROM ORBEK_RH.FUNCIONARIO
 WHERE USERNAME LIKE :USUARIO)");

// The six balance figures of account :CONTA on day :DATA. Five row sources
// each fill their own columns and leave 0 in the others; the outer SUMs
// fold them into one row. Terms that change no result keep the engine
// off the account's whole history: "M.DATA_VENCIMENTO IS NOT NULL", which
// both forms of the parameter imply, lets it read only the post-dated
// items. Source 4 never trusts DATA_ESTORNO, which the ERP does not keep on
// every reversed movement: it asks ESTORNO_PAGAMENTO about each candidate.
//
// Source 4 is written as two selects, one per side of its original
// "M.SITUACAO <> 'C' OR (M.SITUACAO = 'C' AND TRUNC(M.DATA_CONCILIACAO) >
// :DATA)": the two sides cannot both hold on a row, so each row the source
// keeps lands in exactly one of them, and the outer SUM adds them up (an
// empty side gives Null, which SUM skips). The first reads only the
// movements not yet cleared ("M.SITUACAO <> 'C'", a partial index of
// them), the second only those cleared after the day: its added
// "M.DATA_CONCILIACAO > TRUNC(:DATA, 'DD') - 1" follows from the TRUNC
// term, since TRUNC moves a date by less than a day, and lets the engine
// seek the account's latest reconciliations instead of reading them all.
// The first asks about each candidate's reversal with a scalar subquery:
// "the earliest reversal of the movement is dated by the day" keeps the
// same rows as "a reversal dated by the day exists", but no engine can
// turn it into a read of every reversal ever made (PostgreSQL would,
// overestimating the account's open items): the cost follows what is open
// on the account, not the length of its history.
//
// The closing three-way OR of source 3 lets the engine seek, in the index
// of those items, only the ones not reconciled by the day (SITUACAO below
// or above 'C', or 'C' with a later reconciliation) instead of every one
// the account ever had. It holds on every row the source already keeps, so
// it drops none: "M.SITUACAO <> 'C'" holds only for a non-null SITUACAO
// other than 'C', which is below or above 'C'; the rest repeats terms of
// the source, so that each branch alone matches the partial index.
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
        -- 4: reversed cheques not reconciled by the day; not cleared yet
        SELECT 0, 0, 0, 0, SUM(M.VALOR), 0, 0
          FROM ORBEK_FIN.MOVIMENTO_BANCARIO M,
               ORBEK_FIN.ESPECIE_MOVIMENTO E
         WHERE E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO
           AND E.TIPO = 'D'
           AND E.COMPENSACAO = 1
           AND M.SITUACAO <> 'C'
           AND M.SEQUENCIAL_CONTA_CORRENTE = :CONTA
           AND TRUNC(M.DATA) <= :DATA
           AND (SELECT MIN(EP.DATA)
                  FROM ORBEK_FIN.ESTORNO_PAGAMENTO EP
                 WHERE EP.ID_MOVIMENTO_ESTORNADO = M.SEQUENCIAL_MOVIMENTO_BANCARIO) <= :DATA
        UNION ALL
        -- 4: reversed cheques cleared after the day
        SELECT 0, 0, 0, 0, SUM(M.VALOR), 0, 0
          FROM ORBEK_FIN.MOVIMENTO_BANCARIO M,
               ORBEK_FIN.ESPECIE_MOVIMENTO E
         WHERE E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO
           AND E.TIPO = 'D'
           AND E.COMPENSACAO = 1
           AND M.SITUACAO = 'C'
           AND TRUNC(M.DATA_CONCILIACAO) > :DATA
           AND M.DATA_CONCILIACAO > TRUNC(:DATA, 'DD') - 1
           AND M.SEQUENCIAL_CONTA_CORRENTE = :CONTA
           AND TRUNC(M.DATA) <= :DATA
           AND EXISTS (SELECT 1
                         FROM ORBEK_FIN.ESTORNO_PAGAMENTO EP
                        WHERE EP.ID_MOVIMENTO_ESTORNADO = M.SEQUENCIAL_MOVIMENTO_BANCARIO
                          AND EP.DATA <= :DATA)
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

// Whether a commitment may take bank movements.
inline const QString kEmpenho = QStringLiteral(R"(select /*PRG# 3721*/  t.permite_movimento_bancario from orbek_ger.empenho t
 where t.codigo_empenho = :codigo_empenho)");

// The list's write-back statements. A new movement is inserted without its
// due date; a change writes it.
inline const QString kInsereMovimento = QStringLiteral(R"(insert into /*PRG# 3721*/ orbek_fin.movimento_bancario
  (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_COBRANCA, CODIGO_OBJETO_CUSTO, SEQUENCIAL_CONTA_CORRENTE,
   DATA, CODIGO_EMPENHO, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, COMPLEMENTO, NOMINAL,
   VALOR, DATA_CONCILIACAO, ORIGEM, USUARIO_ESTORNO, JUSTIFICATIVA_ESTORNO, DATA_ESTORNO,
   IMPRIME_RECIBO, SITUACAO, TC_VALOR, TRANSFERENCIA)
values
  (:SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_COBRANCA, :CODIGO_OBJETO_CUSTO, :SEQUENCIAL_CONTA_CORRENTE,
   :DATA, :CODIGO_EMPENHO, :CODIGO_HISTORICO, :CODIGO_ESPECIE_MOVIMENTO, :DOCUMENTO, :COMPLEMENTO, :NOMINAL,
   :VALOR, :DATA_CONCILIACAO, :ORIGEM, :USUARIO_ESTORNO, :JUSTIFICATIVA_ESTORNO, :DATA_ESTORNO,
   :IMPRIME_RECIBO, :SITUACAO, :TC_VALOR, :TRANSFERENCIA))");

// Only as it was read: a row another user changed meanwhile is not
// overwritten (DECODE takes two Nulls as equal).
inline const QString kAlteraMovimento = QStringLiteral(R"(update /*PRG# 3721*/ orbek_fin.movimento_bancario
   set SEQUENCIAL_COBRANCA = :SEQUENCIAL_COBRANCA,
       CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO,
       SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE,
       DATA = :DATA,
       CODIGO_EMPENHO = :CODIGO_EMPENHO,
       CODIGO_HISTORICO = :CODIGO_HISTORICO,
       CODIGO_ESPECIE_MOVIMENTO = :CODIGO_ESPECIE_MOVIMENTO,
       DOCUMENTO = :DOCUMENTO,
       COMPLEMENTO = :COMPLEMENTO,
       NOMINAL = :NOMINAL,
       VALOR = :VALOR,
       DATA_CONCILIACAO = :DATA_CONCILIACAO,
       ORIGEM = :ORIGEM,
       USUARIO_ESTORNO = :USUARIO_ESTORNO,
       JUSTIFICATIVA_ESTORNO = :JUSTIFICATIVA_ESTORNO,
       DATA_ESTORNO = :DATA_ESTORNO,
       IMPRIME_RECIBO = :IMPRIME_RECIBO,
       SITUACAO = :SITUACAO,
       data_vencimento = :data_vencimento,
       TC_VALOR = :TC_VALOR,
       TRANSFERENCIA = :TRANSFERENCIA
 where SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO
   and DECODE(SEQUENCIAL_COBRANCA, :OLD_SEQUENCIAL_COBRANCA, 1, 0) = 1
   and DECODE(CODIGO_OBJETO_CUSTO, :OLD_CODIGO_OBJETO_CUSTO, 1, 0) = 1
   and DECODE(SEQUENCIAL_CONTA_CORRENTE, :OLD_SEQUENCIAL_CONTA_CORRENTE, 1, 0) = 1
   and DECODE(DATA, :OLD_DATA, 1, 0) = 1
   and DECODE(CODIGO_EMPENHO, :OLD_CODIGO_EMPENHO, 1, 0) = 1
   and DECODE(CODIGO_HISTORICO, :OLD_CODIGO_HISTORICO, 1, 0) = 1
   and DECODE(CODIGO_ESPECIE_MOVIMENTO, :OLD_CODIGO_ESPECIE_MOVIMENTO, 1, 0) = 1
   and DECODE(DOCUMENTO, :OLD_DOCUMENTO, 1, 0) = 1
   and DECODE(COMPLEMENTO, :OLD_COMPLEMENTO, 1, 0) = 1
   and DECODE(NOMINAL, :OLD_NOMINAL, 1, 0) = 1
   and DECODE(VALOR, :OLD_VALOR, 1, 0) = 1
   and DECODE(DATA_CONCILIACAO, :OLD_DATA_CONCILIACAO, 1, 0) = 1
   and DECODE(ORIGEM, :OLD_ORIGEM, 1, 0) = 1
   and DECODE(USUARIO_ESTORNO, :OLD_USUARIO_ESTORNO, 1, 0) = 1
   and DECODE(JUSTIFICATIVA_ESTORNO, :OLD_JUSTIFICATIVA_ESTORNO, 1, 0) = 1
   and DECODE(DATA_ESTORNO, :OLD_DATA_ESTORNO, 1, 0) = 1
   and DECODE(IMPRIME_RECIBO, :OLD_IMPRIME_RECIBO, 1, 0) = 1
   and DECODE(SITUACAO, :OLD_SITUACAO, 1, 0) = 1
   and DECODE(DATA_VENCIMENTO, :OLD_DATA_VENCIMENTO, 1, 0) = 1
   and DECODE(TC_VALOR, :OLD_TC_VALOR, 1, 0) = 1
   and DECODE(TRANSFERENCIA, :OLD_TRANSFERENCIA, 1, 0) = 1)");

inline const QString kExcluiMovimento = QStringLiteral(R"(delete /*PRG# 3721*/ from orbek_fin.movimento_bancario
 where SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO)");

// A movement's links, deleted before the movement.
inline const QString kExcluiLigacoes = QStringLiteral(R"(delete orbek_fin.relaciona_movto_bancario rmb
 where rmb.sequencial_movimento_bancario = :sequencial_movimento_bancario)");

// How many accounts of the company, active or not, carry a number.
inline const QString kContasComNumero = QStringLiteral(R"(SELECT COUNT(1) QTDE FROM ORBEK_FIN.CONTA_CORRENTE C, ORBEK_FIN.AGENCIA A
 WHERE C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA
   AND C.NUMERO_CONTA IN (:CONTA) AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA)");

// The account lookup dialog's list: the company's active accounts. The
// caller appends the company (and, for a number carried twice, the number)
// as quoted literals.
inline const QString kPesquisaContas = QStringLiteral(
    "SELECT C.NUMERO_CONTA \"Número Conta\", C.NOME \"Nome\", A.NOME \"Agência\","
    " C.SEQUENCIAL_CONTA_CORRENTE \"ID\""
    " FROM ORBEK_FIN.CONTA_CORRENTE c, ORBEK_FIN.AGENCIA a"
    " WHERE c.sequencial_agencia = a.sequencial_agencia AND c.ativa = 'S'"
    " AND c.codigo_empresa = ");
inline const QString kPesquisaContasNumero = QStringLiteral(" AND c.numero_conta = ");

// A new movement's account, by the number in the account edit, in any company.
inline const QString kContaDoNumero = QStringLiteral(R"(select /*PRG# 3721*/ C.sequencial_conta_corrente, C.numero_conta, C.nome nome_conta,
       B.codigo_banco, B.nome nome_banco, A.codigo_agencia, A.nome nome_agencia
  from orbek_fin.conta_corrente C, orbek_fin.agencia A, orbek_fin.banco B
 where C.numero_conta = :conta
   and A.sequencial_agencia = C.sequencial_agencia
   and B.codigo_banco = A.codigo_banco)");

// The exchange rate of a currency index on a day.
inline const QString kValorIndice =
    QStringLiteral("select /*PRG# 3721*/ orbek_fin.valor_indice(:codigo_indice,:data) valor from dual ");

// Post check 1: whether the history demands a cost object.
inline const QString kHistoricoExigeObjeto = QStringLiteral(R"(SELECT /*PRG# 3721*/ objeto_custo_obrigatorio FROM orbek_fin.historico_bancario
 WHERE codigo_historico_bancario = :codigo_historico_bancario)");

// Before the checks: the species typed must exist.
inline const QString kEspecieExiste = QStringLiteral(R"(SELECT /*PRG# 3721*/ COUNT(*) FROM orbek_fin.especie_movimento
 WHERE codigo_especie_movimento = :codigo_especie_movimento)");

// Post check 3: the cost object with the commitment, under the unified
// chart (the commitment is an accounting account) and under separate charts.
inline const QString kObjetoDaContaContabil = QStringLiteral(R"(SELECT /*PRG# 3721*/ o.ativo
  FROM ORBEK_GER.Objeto_Custo O, ORBEK_FIS.Conta_Contabil_Objeto_Custo E,
       orbek_fis.conta_contabil cc, orbek_ger.empenho EM
 WHERE O.Codigo_Objeto_Custo = E.Codigo_Objeto_Custo (+)
   AND O.Codigo_Objeto_Custo = :codigo_objeto_custo
   AND O.Ativo = 1
   AND cc.conta = em.codigo_empenho
   AND cc.Codigo_Conta_Contabil = e.codigo_CONTA_CONTABIL
   AND nvl(EM.Codigo_Empenho,:codigo_empenho ) = :codigo_empenho)");
inline const QString kObjetoDoEmpenho = QStringLiteral(R"(SELECT /*PRG# 3721*/ o.ativo from ORBEK_ger.objeto_custo o, orbek_ger.empenho_conta e
 WHERE o.codigo_objeto_custo = :codigo_objeto_custo
   AND o.codigo_objeto_custo = e.codigo_objeto_custo
   AND e.codigo_empenho = :codigo_empenho)");

// Post check 4.2: the cost object in the accounting account's apportionment.
inline const QString kRateio = QStringLiteral(R"(SELECT /*PRG# 3721*/ O.CODIGO_OBJETO_CUSTO "Objeto Custo", O.DESCRICAO "Descrição"
  FROM ORBEK_GER.OBJETO_CUSTO O
 WHERE O.ATIVO = 1
   AND EXISTS (SELECT 1 FROM orbek_fis.conta_contabil_objeto_custo co
                WHERE co.codigo_objeto_custo = o.codigo_objeto_custo
                  AND co.codigo_conta_contabil = :codigo_conta_contabil)
   AND O.codigo_objeto_custo = :codigo_objeto_custo)");

// Post check 4.4: an active financial commitment whose accounting account,
// without child accounts, belongs to the company or to one it is a branch of.
inline const QString kEmpenhoDaEmpresa = QStringLiteral(R"( SELECT /*PRG #3648*/ E.CODIGO_EMPENHO
  FROM ORBEK_GER.EMPENHO E, ORBEK_FIS.CONTA_CONTABIL CC
 WHERE E.ATIVO = 1
   AND E.TIPO_EMPENHO_FINANCEIRO = 1
   AND E.CODIGO_EMPENHO = CC.CONTA
   AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA
        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ORBEK_FIS.FILIAL F
                                  WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))
   AND ORBEK_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0
   AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO)");

} // namespace movimento_bancario_sql

} // namespace orbek
