#pragma once
// The statements of the movement detail form
// TF_Movimento_Bancario_Detalhe_Novo, in the ERP's own dialect: its
// queries, the checks run when a field is left and the lists of its lookup
// dialogs.

#include <QString>

namespace orbek {

namespace movimento_detalhe_sql {

// The accounting account booked for a commitment and cost object in the
// ordinary chart, for the company or a company it is a branch of.
inline const QString kContaContabilDoEmpenho = QStringLiteral(R"(SELECT /*PRG# 3719*/ E.CODIGO_CONTA_CONTABIL,
       C.CONTA,
       NVL(C.DESCRICAO,'Conta Contábil não cadastrada') DESCRICAO
  FROM ORBEK_GER.EMPENHO_CONTA E,
       ORBEK_FIS.CONTA_CONTABIL C
 WHERE C.CODIGO_CONTA_CONTABIL = E.CODIGO_CONTA_CONTABIL
   AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA
        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA
                                  FROM ORBEK_FIS.FILIAL F
                                 WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))
   AND E.CODIGO_EMPENHO = :EMPENHO
   AND E.CODIGO_OBJETO_CUSTO = :OBJETO_CUSTO)");

// The largest figure a movement of account :conta on day :data adds to:
// the day's debits or credits, and the running balance from that day on
// (from the day it starts from, when the day has no row yet).
inline const QString kMaiorTotalDoDia = QStringLiteral(R"(SELECT /*PRG# 3719*/ MAX(T.MAIOR) MAIOR
  FROM (SELECT ABS(S.SALDO) MAIOR
          FROM ORBEK_FIN.SALDO_CONTA S
         WHERE S.SEQUENCIAL_CONTA_CORRENTE = :conta
           AND S.DATA >= NVL((SELECT MAX(P.DATA)
                                FROM ORBEK_FIN.SALDO_CONTA P
                               WHERE P.SEQUENCIAL_CONTA_CORRENTE = :conta
                                 AND P.DATA <= :data), :data)
        UNION ALL
        SELECT S.VALOR_DEBITO FROM ORBEK_FIN.SALDO_CONTA S
         WHERE S.SEQUENCIAL_CONTA_CORRENTE = :conta AND S.DATA = :data
        UNION ALL
        SELECT S.VALOR_CREDITO FROM ORBEK_FIN.SALDO_CONTA S
         WHERE S.SEQUENCIAL_CONTA_CORRENTE = :conta AND S.DATA = :data) T)");

// A history's defaults and which of them the user may change.
inline const QString kHistorico = QStringLiteral(R"(select /*PRG# 3719*/ h.codigo_especie_movimento,
       h.codigo_empenho,
       h.codigo_objeto_custo,
       h.permite_alterar_especie,
       h.permite_alterar_empenho,
       h.permite_alterar_objeto_custo
  from ORBEK_FIN.HISTORICO_BANCARIO h,
       ORBEK_GER.OBJETO_CUSTO o,
       ORBEK_GER.EMPENHO e,
       ORBEK_FIN.ESPECIE_MOVIMENTO es
 where h.codigo_objeto_custo = o.codigo_objeto_custo (+)
   and h.codigo_empenho = e.codigo_empenho (+)
   and h.codigo_especie_movimento = es.codigo_especie_movimento (+)
   and h.codigo_historico_bancario = :codigo_historico)");

// The accounting account of a commitment under the unified chart (the
// commitment is the account's number); the cost object is filled in only
// when the account has exactly one.
inline const QString kContaContabil = QStringLiteral(R"(select /*PRG# 3719*/ x.codigo_empenho,
       x.possui_centro_custo,
       x.possui_objeto_custo,
       x.codigo_objeto_custo,
       x.codigo_conta_contabil,
       x.conta,
       o.descricao
  from (select e.codigo_empenho,
               c.possui_centro_custo,
               (select count(*)
                  from ORBEK_FIS.CONTA_CONTABIL_OBJETO_CUSTO co
                 where co.codigo_conta_contabil = c.codigo_conta_contabil) possui_objeto_custo,
               decode((select count(*)
                         from ORBEK_FIS.CONTA_CONTABIL_OBJETO_CUSTO co
                        where co.codigo_conta_contabil = c.codigo_conta_contabil),
                      1,
                      (select max(co.codigo_objeto_custo)
                         from ORBEK_FIS.CONTA_CONTABIL_OBJETO_CUSTO co
                        where co.codigo_conta_contabil = c.codigo_conta_contabil),
                      null) codigo_objeto_custo,
               c.codigo_conta_contabil,
               c.conta
          from ORBEK_GER.EMPENHO e,
               ORBEK_FIS.CONTA_CONTABIL c
         where e.codigo_empenho = c.conta
           and e.codigo_empenho = :codigo_empenho
           and (c.codigo_empresa = :codigo_empresa
                or c.codigo_empresa in (select f.codigo_empresa
                                          from ORBEK_FIS.FILIAL f
                                         where f.codigo_empresa_filial = :codigo_empresa))) x,
       ORBEK_GER.OBJETO_CUSTO o
 where x.codigo_objeto_custo = o.codigo_objeto_custo (+))");

// The commitment field's check.
inline const QString kEmpenho = QStringLiteral(R"(Select /*PRG# 3719*/ ativo, tipo_empenho_financeiro from orbek_ger.empenho
Where codigo_empenho = :codigo_empenho)");

// The cost-object field's check: under the unified chart, active and
// linked to the commitment's accounting account; under separate charts,
// booked for the commitment.
inline const QString kObjetoDaContaContabil = QStringLiteral(R"(SELECT /*PRG# 3719*/ o.ativo
  FROM ORBEK_GER.Objeto_Custo O,
       ORBEK_FIS.conta_contabil cc,
       ORBEK_FIS.Conta_Contabil_Objeto_Custo E,
       orbek_ger.empenho EM
 WHERE O.Codigo_Objeto_Custo = E.Codigo_Objeto_Custo (+)
   AND O.Codigo_Objeto_Custo = :codigo_objeto_custo
   AND O.Ativo               = 1
   AND cc.conta = em.codigo_empenho AND cc.Codigo_Conta_Contabil = E.codigo_CONTA_CONTABIL
   AND nvl(EM.Codigo_Empenho,:codigo_empenho ) = :codigo_empenho)");
inline const QString kObjetoDoEmpenho = QStringLiteral(R"(SELECT /*PRG# 3719*/ o.ativo from ORBEK_ger.objeto_custo o, orbek_ger.empenho_conta e
 where o.codigo_objeto_custo = :codigo_objeto_custo
   and o.codigo_objeto_custo = e.codigo_objeto_custo
   and e.codigo_empenho      = :codigo_empenho)");

// Lists of the lookup dialogs (:WordSearch is the dialog's search text).
inline const QString kPesquisaHistorico = QStringLiteral(R"(select /*PRG# 3719*/ descricao "Descrição",
       codigo_historico_bancario "Código",
       codigo_especie_movimento "Movimento"
from ORBEK_FIN.HISTORICO_BANCARIO
WHERE transferencia = 0
AND descricao like :WordSearch)");

inline const QString kPesquisaEspecie = QStringLiteral(R"(select /*PRG# 3719*/ codigo_especie_movimento "ESPÉCIE",
       tipo "TIPO"
from ORBEK_FIN.ESPECIE_MOVIMENTO)");

// Active commitments enabled for finance. Under the unified chart the
// caller appends kPesquisaEmpenhoDaEmpresa with the company, a number,
// written in at each %1.
inline const QString kPesquisaEmpenho = QStringLiteral(R"(SELECT X.* FROM(
Select /*PRG# 3719*/ e.codigo_empenho "Código", e.descricao "Descrição"
from ORBEK_GER.EMPENHO e
where e.descricao like :WordSearch
And e.ativo = 1
And e.tipo_empenho_financeiro = 1
)X)");
inline const QString kPesquisaEmpenhoDaEmpresa = QStringLiteral(R"(,orbek_fis.conta_contabil cc
WHERE x."Código" = cc.conta
AND ((cc.codigo_empresa = %1) OR
codigo_empresa IN (SELECT e.codigo_empresa
FROM orbek_fis.filial e
WHERE e.codigo_empresa_filial = %1))
AND orbek_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0)");

// Cost objects: every active one (no commitment), the active ones (unified
// chart) or those booked for the commitment (:codigo_empenho).
inline const QString kPesquisaObjetoCusto = QStringLiteral(R"(Select /*PRG# 3719*/ O.codigo_objeto_custo "Código", O.descricao "Descrição"
from ORBEK_GER.OBJETO_CUSTO O
where O.descricao           like :WordSearch
and O.Ativo               = 1)");
inline const QString kPesquisaObjetoCustoAtivo = QStringLiteral(R"(Select /*PRG# 3719*/ O.codigo_objeto_custo "Código", O.descricao "Descrição"
from orbek_ger.Objeto_custo O
where O.descricao like :WordSearch
and O.Ativo = 1)");
inline const QString kPesquisaObjetoCustoDoEmpenho = QStringLiteral(R"(Select /*PRG# 3719*/ O.codigo_objeto_custo "Código", O.descricao "Descrição"
from orbek_ger.Objeto_custo O, orbek_ger.empenho_conta E
where O.descricao like :WordSearch
and O.Ativo = 1
and O.codigo_objeto_custo = E.codigo_objeto_custo
and E.codigo_empenho      = :codigo_empenho)");
// Appended when the accounting account has several cost objects: only those
// apportioned to it (:codigo_conta_contabil, :Codigo_Empenho).
inline const QString kPesquisaObjetoCustoRateio = QStringLiteral(R"(AND exists (select 1 from orbek_fis.conta_contabil_objeto_custo co, orbek_fis.conta_contabil cc,orbek_ger.empenho E
where co.codigo_objeto_custo = O.codigo_objeto_custo and e.codigo_empenho = cc.conta AND co.codigo_conta_contabil = cc.codigo_conta_contabil
and co.codigo_conta_contabil = :codigo_conta_contabil and E.Codigo_Empenho = :Codigo_Empenho))");

} // namespace movimento_detalhe_sql

} // namespace orbek
