// Oracle statements in, SQLite statements out: the statements the module
// sends and the dialect features they rely on, compared as whole texts.

#include "fake_catalog.h"

#include <gtest/gtest.h>

using namespace platform::sql;
using namespace platform::sql::test;

namespace platform::sql::test {

// clang-format off
const std::vector<TranslationCase> translationCases = {
    // ---- statements the module sends --------------------------------------
    {"session_rows",
     "select * from orbek.orbek_session where name like '*BDE*%' order by n_value",
     "SELECT * FROM ORBEK__ORBEK_SESSION AS ORBEK_SESSION WHERE NAME LIKE '*BDE*%' ORDER BY N_VALUE NULLS LAST", ""},
    {"session_rows_delete",
     "delete orbek.orbek_session where name like '*BDE*%'",
     "DELETE FROM ORBEK__ORBEK_SESSION AS ORBEK_SESSION WHERE NAME LIKE '*BDE*%'", ""},
    {"current_user",
     R"(select user "USER" from dual)",
     R"(SELECT ORA_USER() AS "USER" FROM DUAL)", ""},
    {"server_time",
     R"(SELECT SYSDATE "Data" FROM DUAL)",
     R"(SELECT ORA_SYSDATE() AS "Data" FROM DUAL)", ""},
    {"current_company",
     "select ORBEK.PKG_ORBEK.Get_Empresa EMPRESA from dual",
     "SELECT ORBEK__PKG_ORBEK__GET_EMPRESA() AS EMPRESA FROM DUAL", ""},
    {"user_rights",
     "SELECT NVL(orbek.pkg_orbek.get_NO_INSERT,0) NO_INSERT, NVL(orbek.pkg_orbek.get_NO_UPDATE,0) NO_UPDATE, "
     "NVL(orbek.pkg_orbek.get_NO_DELETE,0) NO_DELETE from DUAL",
     "SELECT COALESCE(ORBEK__PKG_ORBEK__GET_NO_INSERT(), 0) AS NO_INSERT, "
     "COALESCE(ORBEK__PKG_ORBEK__GET_NO_UPDATE(), 0) AS NO_UPDATE, "
     "COALESCE(ORBEK__PKG_ORBEK__GET_NO_DELETE(), 0) AS NO_DELETE FROM DUAL", ""},
    {"companies",
     "select /*PRG# 3721*/ codigo_empresa, '('||to_char(codigo_empresa,'09')||') '||razao_social RAZAO_SOCIAL "
     "from orbek_fis.empresa where ORBEK.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1 order by razao_social",
     "SELECT CODIGO_EMPRESA, ORA_CONCAT('(', ORA_TO_CHAR(CODIGO_EMPRESA, '09'), ') ', RAZAO_SOCIAL) AS RAZAO_SOCIAL "
     "FROM ORBEK_FIS__EMPRESA AS EMPRESA WHERE ORBEK__PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1 "
     "ORDER BY RAZAO_SOCIAL NULLS LAST", ""},
    {"company_name",
     "select RAZAO_SOCIAL NOME from ORBEK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
     "SELECT RAZAO_SOCIAL AS NOME FROM ORBEK_FIS__EMPRESA AS EMPRESA WHERE CODIGO_EMPRESA = ?1", "EMPRESA"},
    {"company_logo",
     "SELECT LOGOTIPO FROM ORBEK_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = ORBEK.PKG_ORBEK.GET_EMPRESA",
     "SELECT LOGOTIPO FROM ORBEK_FIS__EMPRESA AS EMPRESA WHERE CODIGO_EMPRESA = ORBEK__PKG_ORBEK__GET_EMPRESA()", ""},
    {"new_movement_key",
     "SELECT ORBEK_FIN.SQ_MOVIMENTO_BANCARIO.NEXTVAL SEQUENCIAL FROM DUAL",
     "SELECT ORA_NEXTVAL('ORBEK_FIN.SQ_MOVIMENTO_BANCARIO') AS SEQUENCIAL FROM DUAL", ""},
    {"index_value",
     "select /*PRG# 3721*/ orbek_fin.valor_indice(:codigo_indice,:data) valor from dual ",
     "SELECT ORBEK_FIN__VALOR_INDICE(?1, ?2) AS VALOR FROM DUAL", "CODIGO_INDICE,DATA"},
    {"quotation_or_one",
     "SELECT NVL(ORBEK_FIN.VALOR_INDICE(:INDICE, :DATA),1) COTACAO FROM DUAL",
     "SELECT COALESCE(ORBEK_FIN__VALOR_INDICE(?1, ?2), 1) AS COTACAO FROM DUAL", "INDICE,DATA"},
    {"error_message",
     "select orbek.pkg_erro.mensagem_erro(:1) mensagem from dual",
     "SELECT ORBEK__PKG_ERRO__MENSAGEM_ERRO(?1) AS MENSAGEM FROM DUAL", "1"},
    {"field_lookup_expression",
     "SELECT DECODE(TIPO,'D','Débito','C','Crédito') FROM ORBEK_FIN.ESPECIE_MOVIMENTO WHERE CODIGO_ESPECIE_MOVIMENTO = :1",
     "SELECT CASE WHEN TIPO IS 'D' THEN 'Débito' WHEN TIPO IS 'C' THEN 'Crédito' END "
     "AS \"DECODE(TIPO,'D','DÉBITO','C','CRÉDITO')\" "
     "FROM ORBEK_FIN__ESPECIE_MOVIMENTO AS ESPECIE_MOVIMENTO WHERE CODIGO_ESPECIE_MOVIMENTO = ?1", "1"},
    {"account_field_by_key",
     "SELECT NOME  FROM ORBEK_FIN.CONTA_CORRENTE  WHERE numero_conta   = :conta     AND codigo_empresa = :empresa"
     "   AND sequencial_conta_corrente = decode(:sequencial_conta_corrente, null, sequencial_conta_corrente, "
     ":sequencial_conta_corrente)",
     "SELECT NOME FROM ORBEK_FIN__CONTA_CORRENTE AS CONTA_CORRENTE WHERE NUMERO_CONTA = ?1 AND CODIGO_EMPRESA = ?2 "
     "AND SEQUENCIAL_CONTA_CORRENTE = CASE WHEN ?3 IS NULL THEN SEQUENCIAL_CONTA_CORRENTE ELSE ?3 END",
     "CONTA,EMPRESA,SEQUENCIAL_CONTA_CORRENTE"},
    {"employee_rights",
     "SELECT /*PRG# 3721*/ ALTERAR_MOVIMENTO_BANCARIO, PERMITE_ALTERAR_CONTA_BANCARIO FROM ORBEK_RH.FUNCIONARIO "
     "WHERE USERNAME LIKE :USUARIO",
     "SELECT ALTERAR_MOVIMENTO_BANCARIO, PERMITE_ALTERAR_CONTA_BANCARIO FROM ORBEK_RH__FUNCIONARIO AS FUNCIONARIO "
     "WHERE USERNAME LIKE ?1", "USUARIO"},
    {"account_count",
     "SELECT COUNT(1) QTDE FROM ORBEK_FIN.CONTA_CORRENTE C, ORBEK_FIN.AGENCIA A WHERE C.SEQUENCIAL_AGENCIA = "
     "A.SEQUENCIAL_AGENCIA AND C.NUMERO_CONTA IN (:CONTA) AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA",
     "SELECT COUNT(1) AS QTDE FROM ORBEK_FIN__CONTA_CORRENTE AS C, ORBEK_FIN__AGENCIA AS A WHERE "
     "C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA AND C.NUMERO_CONTA IN (?1) AND C.CODIGO_EMPRESA = ?2",
     "CONTA,CODIGO_EMPRESA"},
    {"movement_list",
     "select /*PRG# 3721*/ m.*,\n"
     "       decode(m.data_conciliacao, null,\n"
     "              decode(m.situacao, 'C', (select conc.data from orbek_fin.conciliacao conc\n"
     "                                        where conc.sequencial_movimento_bancario = m.sequencial_movimento_bancario),\n"
     "                     m.data_conciliacao),\n"
     "              m.data_conciliacao) DATA_CONCILIADA,\n"
     "       decode(esp.tipo,'D','Débito','C','Crédito') TIPO,\n"
     "       h.descricao DESCRICAO_HISTORICO, e.descricao DESCRICAO_EMPENHO, o.descricao DESCRICAO_OBJETO_CUSTO,\n"
     "       c.nome NOME_CONTA, c.numero_conta NUMERO_CONTA, c.codigo_indice CODIGO_INDICE,\n"
     "       a.codigo_agencia CODIGO_AGENCIA, a.nome NOME_AGENCIA, b.codigo_banco CODIGO_BANCO, b.nome NOME_BANCO\n"
     "  from orbek_fin.banco b, orbek_fin.agencia a, orbek_fin.conta_corrente c, orbek_fin.historico_bancario h,\n"
     "       orbek_ger.objeto_custo o, orbek_ger.empenho e, orbek_fin.especie_movimento esp,\n"
     "       orbek_fin.movimento_bancario m\n"
     " where m.sequencial_conta_corrente = :seq_conta\n"
     "   and m.data = :data\n"
     "   and c.sequencial_conta_corrente = m.sequencial_conta_corrente\n"
     "   and a.sequencial_agencia = c.sequencial_agencia\n"
     "   and b.codigo_banco = a.codigo_banco\n"
     "   and m.codigo_objeto_custo = o.codigo_objeto_custo (+)\n"
     "   and m.codigo_empenho = e.codigo_empenho (+)\n"
     "   and m.codigo_historico = h.codigo_historico_bancario\n"
     "   and m.codigo_especie_movimento = esp.codigo_especie_movimento\n"
     "   and (:especie = 1 or esp.codigo_especie_movimento <> 'DEV')\n"
     "   /* este parametro é utilizado por prgs. que chamam este só para visualizar os detalhes - não retire-o */\n"
     "   and sequencial_movimento_bancario = DECODE(:CHAVE,0,sequencial_movimento_bancario,:CHAVE)\n"
     " order by m.data_criacao",
     "SELECT M.*, CASE WHEN M.DATA_CONCILIACAO IS NULL THEN CASE WHEN M.SITUACAO IS 'C' THEN "
     "(SELECT CONC.DATA FROM ORBEK_FIN__CONCILIACAO AS CONC "
     "WHERE CONC.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO) ELSE M.DATA_CONCILIACAO END "
     "ELSE M.DATA_CONCILIACAO END AS DATA_CONCILIADA, "
     "CASE WHEN ESP.TIPO IS 'D' THEN 'Débito' WHEN ESP.TIPO IS 'C' THEN 'Crédito' END AS TIPO, "
     "H.DESCRICAO AS DESCRICAO_HISTORICO, E.DESCRICAO AS DESCRICAO_EMPENHO, O.DESCRICAO AS DESCRICAO_OBJETO_CUSTO, "
     "C.NOME AS NOME_CONTA, C.NUMERO_CONTA AS NUMERO_CONTA, C.CODIGO_INDICE AS CODIGO_INDICE, "
     "A.CODIGO_AGENCIA AS CODIGO_AGENCIA, A.NOME AS NOME_AGENCIA, B.CODIGO_BANCO AS CODIGO_BANCO, B.NOME AS NOME_BANCO "
     "FROM ORBEK_FIN__BANCO AS B, ORBEK_FIN__AGENCIA AS A, ORBEK_FIN__CONTA_CORRENTE AS C, "
     "ORBEK_FIN__HISTORICO_BANCARIO AS H, ORBEK_FIN__ESPECIE_MOVIMENTO AS ESP, ORBEK_FIN__MOVIMENTO_BANCARIO AS M "
     "LEFT JOIN ORBEK_GER__OBJETO_CUSTO AS O ON (M.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO) "
     "LEFT JOIN ORBEK_GER__EMPENHO AS E ON (M.CODIGO_EMPENHO = E.CODIGO_EMPENHO) "
     "WHERE M.SEQUENCIAL_CONTA_CORRENTE = ?1 AND M.DATA = ?2 "
     "AND C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
     "AND B.CODIGO_BANCO = A.CODIGO_BANCO AND M.CODIGO_HISTORICO = H.CODIGO_HISTORICO_BANCARIO "
     "AND M.CODIGO_ESPECIE_MOVIMENTO = ESP.CODIGO_ESPECIE_MOVIMENTO AND (?3 = 1 OR ESP.CODIGO_ESPECIE_MOVIMENTO <> 'DEV') "
     "AND SEQUENCIAL_MOVIMENTO_BANCARIO = CASE WHEN ?4 IS 0 THEN SEQUENCIAL_MOVIMENTO_BANCARIO ELSE ?4 END "
     "ORDER BY M.DATA_CRIACAO NULLS LAST",
     "SEQ_CONTA,DATA,ESPECIE,CHAVE"},
    {"balance_figures",
     "SELECT /*PRG# 3721*/\n"
     "       SUM(SALDO_ANTERIOR) SALDO_ANTERIOR, SUM(VALOR_DEBITO) VALOR_DEBITO, SUM(VALOR_CREDITO) VALOR_CREDITO,\n"
     "       SUM(SALDO_ANTERIOR) - SUM(VALOR_DEBITO) + SUM(VALOR_CREDITO) SALDO_ATUAL,\n"
     "       SUM(SALDO_ANTERIOR) - SUM(VALOR_DEBITO) + SUM(VALOR_CREDITO) + SUM(CHEQUES_PRE) + SUM(CHEQUES_ESTORNADOS)"
     " SALDO_SEM_CHEQUE_PRE,\n"
     "       SUM(SALDO_ANTERIOR) - SUM(VALOR_DEBITO_EXTRATO) + SUM(VALOR_CREDITO_EXTRATO)\n"
     "         + ORBEK_FIN.PKG_SALDO_CONTA.VALOR_NAO_COMPENSADO(:CONTA, :DATA) SALDO_BANCO\n"
     "  FROM (SELECT ORBEK_FIN.SALDO_ANTERIOR(:CONTA,:DATA) SALDO_ANTERIOR, 0 VALOR_DEBITO, 0 VALOR_CREDITO,\n"
     "               0 CHEQUES_PRE, 0 CHEQUES_ESTORNADOS, 0 VALOR_DEBITO_EXTRATO, 0 VALOR_CREDITO_EXTRATO\n"
     "          FROM DUAL\n"
     "        UNION ALL\n"
     "        SELECT 0, NVL(SALDO_CONTA.VALOR_DEBITO,0), NVL(SALDO_CONTA.VALOR_CREDITO,0), 0, 0, 0, 0\n"
     "          FROM ORBEK_FIN.SALDO_CONTA\n"
     "         WHERE SALDO_CONTA.DATA = :DATA AND SALDO_CONTA.SEQUENCIAL_CONTA_CORRENTE = :CONTA\n"
     "        UNION ALL\n"
     "        SELECT 0, 0, 0, SUM(M.VALOR), 0, 0, 0\n"
     "          FROM ORBEK_FIN.MOVIMENTO_BANCARIO M, ORBEK_FIN.ESPECIE_MOVIMENTO E,\n"
     "               ORBEK_FIN.CONTA_CORRENTE CC, ORBEK_FIN.PARAMETROS P\n"
     "         WHERE M.CODIGO_ESPECIE_MOVIMENTO = E.CODIGO_ESPECIE_MOVIMENTO\n"
     "           AND M.SEQUENCIAL_CONTA_CORRENTE = CC.SEQUENCIAL_CONTA_CORRENTE\n"
     "           AND CC.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
     "           AND E.TIPO = 'D' AND E.COMPENSACAO = 1\n"
     "           AND (M.SITUACAO <> 'C' OR (M.SITUACAO = 'C' AND M.DATA_CONCILIACAO > :DATA))\n"
     "           AND M.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND M.DATA <= :DATA\n"
     "           AND ((P.FORMA_SALDO_SEM_CHEQUE_PRE = 'V' AND M.DATA_VENCIMENTO > :DATA)\n"
     "             OR (P.FORMA_SALDO_SEM_CHEQUE_PRE = 'C' AND M.DATA_VENCIMENTO IS NOT NULL))\n"
     "           AND NOT EXISTS (SELECT 1 FROM ORBEK_FIN.ESTORNO_PAGAMENTO EP\n"
     "                            WHERE EP.ID_MOVIMENTO_ESTORNADO = M.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
     "                              AND EP.DATA <= :DATA)\n"
     "        UNION ALL\n"
     "        SELECT 0, 0, 0, 0, SUM(M.VALOR), 0, 0\n"
     "          FROM ORBEK_FIN.MOVIMENTO_BANCARIO M, ORBEK_FIN.ESPECIE_MOVIMENTO E\n"
     "         WHERE M.CODIGO_ESPECIE_MOVIMENTO = E.CODIGO_ESPECIE_MOVIMENTO\n"
     "           AND E.TIPO = 'D' AND E.COMPENSACAO = 1\n"
     "           AND (M.SITUACAO <> 'C' OR (M.SITUACAO = 'C' AND TRUNC(M.DATA_CONCILIACAO) > :DATA))\n"
     "           AND M.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND TRUNC(M.DATA) <= :DATA\n"
     "           AND EXISTS (SELECT 1 FROM ORBEK_FIN.ESTORNO_PAGAMENTO EP\n"
     "                        WHERE EP.ID_MOVIMENTO_ESTORNADO = M.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
     "                          AND EP.DATA <= :DATA)\n"
     "        UNION ALL\n"
     "        SELECT 0, 0, 0, 0, 0, SUM(NVL(V.VALOR_DEBITO,0)), SUM(NVL(V.VALOR_CREDITO,0))\n"
     "          FROM (SELECT DECODE(E.TIPO,'D',M.VALOR,0) VALOR_DEBITO, DECODE(E.TIPO,'C',M.VALOR,0) VALOR_CREDITO\n"
     "                  FROM ORBEK_FIN.MOVIMENTO_BANCARIO M, ORBEK_FIN.HISTORICO_BANCARIO H,\n"
     "                       ORBEK_FIN.ESPECIE_MOVIMENTO E, ORBEK_FIN.AGENCIA A, ORBEK_FIN.CONTA_CORRENTE C\n"
     "                 WHERE H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO\n"
     "                   AND M.CODIGO_ESPECIE_MOVIMENTO = E.CODIGO_ESPECIE_MOVIMENTO\n"
     "                   AND M.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE\n"
     "                   AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
     "                   AND C.SEQUENCIAL_CONTA_CORRENTE = :CONTA\n"
     "                   AND M.DATA = :DATA AND E.COMPENSACAO = 0\n"
     "                UNION ALL\n"
     "                SELECT DECODE(E.TIPO,'D',M.VALOR,0), DECODE(E.TIPO,'C',M.VALOR,0)\n"
     "                  FROM ORBEK_FIN.MOVIMENTO_BANCARIO M, ORBEK_FIN.HISTORICO_BANCARIO H,\n"
     "                       ORBEK_FIN.ESPECIE_MOVIMENTO E, ORBEK_FIN.AGENCIA A, ORBEK_FIN.CONTA_CORRENTE C\n"
     "                 WHERE H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO\n"
     "                   AND M.CODIGO_ESPECIE_MOVIMENTO = E.CODIGO_ESPECIE_MOVIMENTO\n"
     "                   AND M.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE\n"
     "                   AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
     "                   AND C.SEQUENCIAL_CONTA_CORRENTE = :CONTA\n"
     "                   AND M.DATA_CONCILIACAO = :DATA AND E.COMPENSACAO = 1) V)",
     "SELECT SUM(SALDO_ANTERIOR) AS SALDO_ANTERIOR, SUM(VALOR_DEBITO) AS VALOR_DEBITO, "
     "SUM(VALOR_CREDITO) AS VALOR_CREDITO, SUM(SALDO_ANTERIOR) - SUM(VALOR_DEBITO) + SUM(VALOR_CREDITO) AS SALDO_ATUAL, "
     "SUM(SALDO_ANTERIOR) - SUM(VALOR_DEBITO) + SUM(VALOR_CREDITO) + SUM(CHEQUES_PRE) + SUM(CHEQUES_ESTORNADOS) "
     "AS SALDO_SEM_CHEQUE_PRE, SUM(SALDO_ANTERIOR) - SUM(VALOR_DEBITO_EXTRATO) + SUM(VALOR_CREDITO_EXTRATO) "
     "+ ORBEK_FIN__PKG_SALDO_CONTA__VALOR_NAO_COMPENSADO(?1, ?2) AS SALDO_BANCO "
     "FROM (SELECT ORBEK_FIN__SALDO_ANTERIOR(?1, ?2) AS SALDO_ANTERIOR, 0 AS VALOR_DEBITO, 0 AS VALOR_CREDITO, "
     "0 AS CHEQUES_PRE, 0 AS CHEQUES_ESTORNADOS, 0 AS VALOR_DEBITO_EXTRATO, 0 AS VALOR_CREDITO_EXTRATO FROM DUAL "
     "UNION ALL SELECT 0, COALESCE(SALDO_CONTA.VALOR_DEBITO, 0), COALESCE(SALDO_CONTA.VALOR_CREDITO, 0), 0, 0, 0, 0 "
     "FROM ORBEK_FIN__SALDO_CONTA AS SALDO_CONTA "
     "WHERE SALDO_CONTA.DATA = ?2 AND SALDO_CONTA.SEQUENCIAL_CONTA_CORRENTE = ?1 "
     "UNION ALL SELECT 0, 0, 0, SUM(M.VALOR), 0, 0, 0 "
     "FROM ORBEK_FIN__MOVIMENTO_BANCARIO AS M, ORBEK_FIN__ESPECIE_MOVIMENTO AS E, "
     "ORBEK_FIN__CONTA_CORRENTE AS CC, ORBEK_FIN__PARAMETROS AS P "
     "WHERE M.CODIGO_ESPECIE_MOVIMENTO = E.CODIGO_ESPECIE_MOVIMENTO "
     "AND M.SEQUENCIAL_CONTA_CORRENTE = CC.SEQUENCIAL_CONTA_CORRENTE AND CC.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
     "AND E.TIPO = 'D' AND E.COMPENSACAO = 1 "
     "AND (M.SITUACAO <> 'C' OR (M.SITUACAO = 'C' AND M.DATA_CONCILIACAO > ?2)) "
     "AND M.SEQUENCIAL_CONTA_CORRENTE = ?1 AND M.DATA <= ?2 "
     "AND ((P.FORMA_SALDO_SEM_CHEQUE_PRE = 'V' AND M.DATA_VENCIMENTO > ?2) "
     "OR (P.FORMA_SALDO_SEM_CHEQUE_PRE = 'C' AND M.DATA_VENCIMENTO IS NOT NULL)) "
     "AND NOT EXISTS (SELECT 1 FROM ORBEK_FIN__ESTORNO_PAGAMENTO AS EP "
     "WHERE EP.ID_MOVIMENTO_ESTORNADO = M.SEQUENCIAL_MOVIMENTO_BANCARIO AND EP.DATA <= ?2) "
     "UNION ALL SELECT 0, 0, 0, 0, SUM(M.VALOR), 0, 0 "
     "FROM ORBEK_FIN__MOVIMENTO_BANCARIO AS M, ORBEK_FIN__ESPECIE_MOVIMENTO AS E "
     "WHERE M.CODIGO_ESPECIE_MOVIMENTO = E.CODIGO_ESPECIE_MOVIMENTO AND E.TIPO = 'D' AND E.COMPENSACAO = 1 "
     "AND (M.SITUACAO <> 'C' OR (M.SITUACAO = 'C' AND ORA_TRUNC_DATE(M.DATA_CONCILIACAO) > ?2)) "
     "AND M.SEQUENCIAL_CONTA_CORRENTE = ?1 AND ORA_TRUNC_DATE(M.DATA) <= ?2 "
     "AND EXISTS (SELECT 1 FROM ORBEK_FIN__ESTORNO_PAGAMENTO AS EP "
     "WHERE EP.ID_MOVIMENTO_ESTORNADO = M.SEQUENCIAL_MOVIMENTO_BANCARIO AND EP.DATA <= ?2) "
     "UNION ALL SELECT 0, 0, 0, 0, 0, SUM(COALESCE(V.VALOR_DEBITO, 0)), SUM(COALESCE(V.VALOR_CREDITO, 0)) "
     "FROM (SELECT CASE WHEN E.TIPO IS 'D' THEN M.VALOR ELSE 0 END AS VALOR_DEBITO, "
     "CASE WHEN E.TIPO IS 'C' THEN M.VALOR ELSE 0 END AS VALOR_CREDITO "
     "FROM ORBEK_FIN__MOVIMENTO_BANCARIO AS M, ORBEK_FIN__HISTORICO_BANCARIO AS H, ORBEK_FIN__ESPECIE_MOVIMENTO AS E, "
     "ORBEK_FIN__AGENCIA AS A, ORBEK_FIN__CONTA_CORRENTE AS C "
     "WHERE H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO AND M.CODIGO_ESPECIE_MOVIMENTO = E.CODIGO_ESPECIE_MOVIMENTO "
     "AND M.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
     "AND C.SEQUENCIAL_CONTA_CORRENTE = ?1 AND M.DATA = ?2 AND E.COMPENSACAO = 0 "
     "UNION ALL SELECT CASE WHEN E.TIPO IS 'D' THEN M.VALOR ELSE 0 END, CASE WHEN E.TIPO IS 'C' THEN M.VALOR ELSE 0 END "
     "FROM ORBEK_FIN__MOVIMENTO_BANCARIO AS M, ORBEK_FIN__HISTORICO_BANCARIO AS H, ORBEK_FIN__ESPECIE_MOVIMENTO AS E, "
     "ORBEK_FIN__AGENCIA AS A, ORBEK_FIN__CONTA_CORRENTE AS C "
     "WHERE H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO AND M.CODIGO_ESPECIE_MOVIMENTO = E.CODIGO_ESPECIE_MOVIMENTO "
     "AND M.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
     "AND C.SEQUENCIAL_CONTA_CORRENTE = ?1 AND M.DATA_CONCILIACAO = ?2 AND E.COMPENSACAO = 1) AS V)",
     "CONTA,DATA"},
    {"commitment_lookup",
     "SELECT X.* FROM(Select /*PRG# 3719*/ e.codigo_empenho \"Código\", e.descricao \"Descrição\"\n"
     "from ORBEK_GER.EMPENHO e\nwhere e.descricao like :WordSearch\nAnd e.ativo = 1)X\n"
     ",orbek_fis.conta_contabil cc\nWHERE x.\"Código\" = cc.conta",
     "SELECT X.* FROM (SELECT E.CODIGO_EMPENHO AS \"Código\", E.DESCRICAO AS \"Descrição\" "
     "FROM ORBEK_GER__EMPENHO AS E WHERE E.DESCRICAO LIKE ?1 AND E.ATIVO = 1) AS X, "
     "ORBEK_FIS__CONTA_CONTABIL AS CC WHERE X.\"Código\" = CC.CONTA", "WORDSEARCH"},
    {"lookup_search_and_order",
     "SELECT * FROM (\n"
     "SELECT NUMERO_CONTA \"Número Conta\",  c.nome \"Nome\", a.nome \"Agência\", C.SEQUENCIAL_CONTA_CORRENTE \"ID\""
     "    FROM ORBEK_FIN.CONTA_CORRENTE c, ORBEK_FIN.AGENCIA a  WHERE c.sequencial_agencia = a.sequencial_agencia"
     "    AND c.ativa              = 'S'   AND c.codigo_empresa     = 1\n"
     ")\n/* Clausula WHERE */\nWHERE Upper(\"Número Conta\") LIKE '12%'\n/* Clausula ORDER BY */\nORDER BY \"Nome\"",
     "SELECT * FROM (SELECT NUMERO_CONTA AS \"Número Conta\", C.NOME AS \"Nome\", A.NOME AS \"Agência\", "
     "C.SEQUENCIAL_CONTA_CORRENTE AS \"ID\" FROM ORBEK_FIN__CONTA_CORRENTE AS C, ORBEK_FIN__AGENCIA AS A "
     "WHERE C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA AND C.ATIVA = 'S' AND C.CODIGO_EMPRESA = 1) "
     "WHERE ORA_UPPER(\"Número Conta\") LIKE '12%' ORDER BY \"Nome\" NULLS LAST", ""},
    {"filter_check",
     "SELECT * FROM ( select m.* from orbek_fin.movimento_bancario m) X where \"DATA\" BETWEEN "
     "TO_DATE('01/03/2024', 'DD-MM-YYYY') AND TO_DATE('31/03/2024', 'DD-MM-YYYY') and 1 = 0"
     "/* Clausula ORDER BY */ order by DOCUMENTO,\"VALOR\" desc",
     "SELECT * FROM (SELECT M.* FROM ORBEK_FIN__MOVIMENTO_BANCARIO AS M) AS X WHERE \"DATA\" BETWEEN "
     "ORA_TO_DATE('01/03/2024', 'DD-MM-YYYY') AND ORA_TO_DATE('31/03/2024', 'DD-MM-YYYY') AND 1 = 0 "
     "ORDER BY DOCUMENTO NULLS LAST, \"VALOR\" DESC NULLS FIRST", ""},
    {"row_refresh",
     "SELECT * FROM ( SELECT * FROM ( select m.* from orbek_fin.movimento_bancario m where m.data = :data) X"
     "/* Clausula ORDER BY */ order by \"DOCUMENTO\" )\n WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :pChaveUnica",
     "SELECT * FROM (SELECT * FROM (SELECT M.* FROM ORBEK_FIN__MOVIMENTO_BANCARIO AS M WHERE M.DATA = ?1) AS X "
     "ORDER BY \"DOCUMENTO\" NULLS LAST) WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = ?2", "DATA,PCHAVEUNICA"},
    {"cost_object_unified_chart",
     "SELECT /*PRG# 3719*/ o.ativo from ORBEK_GER.Objeto_Custo O, ORBEK_FIS.conta_contabil cc, "
     "ORBEK_FIS.Conta_Contabil_Objeto_Custo E, orbek_ger.empenho EM\n"
     "where O.Codigo_Objeto_Custo = E.Codigo_Objeto_Custo (+)\n"
     "and O.Codigo_Objeto_Custo = :codigo_objeto_custo\nand O.Ativo               = 1\n"
     "and cc.conta = em.codigo_empenho AND cc.Codigo_Conta_Contabil = E.codigo_CONTA_CONTABIL\n"
     "and nvl(EM.Codigo_Empenho,:codigo_empenho ) = :codigo_empenho",
     "SELECT O.ATIVO FROM ORBEK_GER__OBJETO_CUSTO AS O, ORBEK_FIS__CONTA_CONTABIL AS CC, ORBEK_GER__EMPENHO AS EM "
     "LEFT JOIN ORBEK_FIS__CONTA_CONTABIL_OBJETO_CUSTO AS E ON (O.CODIGO_OBJETO_CUSTO = E.CODIGO_OBJETO_CUSTO) "
     "WHERE O.CODIGO_OBJETO_CUSTO = ?1 AND O.ATIVO = 1 AND CC.CONTA = EM.CODIGO_EMPENHO "
     "AND CC.CODIGO_CONTA_CONTABIL = E.CODIGO_CONTA_CONTABIL AND COALESCE(EM.CODIGO_EMPENHO, ?2) = ?2",
     "CODIGO_OBJETO_CUSTO,CODIGO_EMPENHO"},
    {"history_defaults",
     "select /*PRG# 3719*/ h.codigo_especie_movimento, h.codigo_empenho, h.codigo_objeto_custo,"
     " h.permite_alterar_especie, h.permite_alterar_empenho, h.permite_alterar_objeto_custo"
     " from ORBEK_FIN.HISTORICO_BANCARIO h, orbek_ger.objeto_custo o, orbek_ger.empenho e,"
     " orbek_fin.especie_movimento esp"
     " where h.codigo_objeto_custo = o.codigo_objeto_custo(+) and h.codigo_empenho = e.codigo_empenho(+)"
     " and h.codigo_especie_movimento = esp.codigo_especie_movimento(+)"
     " and h.codigo_historico_bancario = :codigo_historico",
     "SELECT H.CODIGO_ESPECIE_MOVIMENTO, H.CODIGO_EMPENHO, H.CODIGO_OBJETO_CUSTO, H.PERMITE_ALTERAR_ESPECIE, "
     "H.PERMITE_ALTERAR_EMPENHO, H.PERMITE_ALTERAR_OBJETO_CUSTO FROM ORBEK_FIN__HISTORICO_BANCARIO AS H "
     "LEFT JOIN ORBEK_GER__OBJETO_CUSTO AS O ON (H.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO) "
     "LEFT JOIN ORBEK_GER__EMPENHO AS E ON (H.CODIGO_EMPENHO = E.CODIGO_EMPENHO) "
     "LEFT JOIN ORBEK_FIN__ESPECIE_MOVIMENTO AS ESP ON (H.CODIGO_ESPECIE_MOVIMENTO = ESP.CODIGO_ESPECIE_MOVIMENTO) "
     "WHERE H.CODIGO_HISTORICO_BANCARIO = ?1", "CODIGO_HISTORICO"},
    {"accounting_account_of_commitment",
     "select x.*, o.descricao from (select e.codigo_empenho, c.possui_centro_custo,"
     " (select count(*) from orbek_fis.conta_contabil_objeto_custo co"
     "   where co.codigo_conta_contabil = c.codigo_conta_contabil) possui_objeto_custo,"
     " (select max(co.codigo_objeto_custo) from orbek_fis.conta_contabil_objeto_custo co"
     "   where co.codigo_conta_contabil = c.codigo_conta_contabil having count(*) = 1) codigo_objeto_custo,"
     " c.codigo_conta_contabil, c.conta"
     " from orbek_ger.empenho e, orbek_fis.conta_contabil c"
     " where e.codigo_empenho = c.conta and e.codigo_empenho = :codigo_empenho"
     " and (c.codigo_empresa = :codigo_empresa or c.codigo_empresa in"
     "      (select f.codigo_empresa from orbek_fis.filial f where f.codigo_empresa_filial = :codigo_empresa))) x,"
     " orbek_ger.objeto_custo o where x.codigo_objeto_custo = o.codigo_objeto_custo (+)",
     "SELECT X.*, O.DESCRICAO FROM (SELECT E.CODIGO_EMPENHO, C.POSSUI_CENTRO_CUSTO, "
     "(SELECT COUNT(*) FROM ORBEK_FIS__CONTA_CONTABIL_OBJETO_CUSTO AS CO "
     "WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) AS POSSUI_OBJETO_CUSTO, "
     "(SELECT MAX(CO.CODIGO_OBJETO_CUSTO) FROM ORBEK_FIS__CONTA_CONTABIL_OBJETO_CUSTO AS CO "
     "WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL HAVING COUNT(*) = 1) AS CODIGO_OBJETO_CUSTO, "
     "C.CODIGO_CONTA_CONTABIL, C.CONTA FROM ORBEK_GER__EMPENHO AS E, ORBEK_FIS__CONTA_CONTABIL AS C "
     "WHERE E.CODIGO_EMPENHO = C.CONTA AND E.CODIGO_EMPENHO = ?1 AND (C.CODIGO_EMPRESA = ?2 OR C.CODIGO_EMPRESA IN "
     "(SELECT F.CODIGO_EMPRESA FROM ORBEK_FIS__FILIAL AS F WHERE F.CODIGO_EMPRESA_FILIAL = ?2))) AS X "
     "LEFT JOIN ORBEK_GER__OBJETO_CUSTO AS O ON (X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO)",
     "CODIGO_EMPENHO,CODIGO_EMPRESA"},
    {"commitment_check",
     " SELECT /*PRG #3648*/ E.CODIGO_EMPENHO FROM ORBEK_GER.EMPENHO E, ORBEK_FIS.CONTA_CONTABIL CC"
     " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND E.CODIGO_EMPENHO = CC.CONTA"
     " AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA OR CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA"
     " FROM ORBEK_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))"
     " AND ORBEK_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"
     " AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO",
     "SELECT E.CODIGO_EMPENHO FROM ORBEK_GER__EMPENHO AS E, ORBEK_FIS__CONTA_CONTABIL AS CC "
     "WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND E.CODIGO_EMPENHO = CC.CONTA "
     "AND (CC.CODIGO_EMPRESA = ?1 OR CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM ORBEK_FIS__FILIAL AS E "
     "WHERE E.CODIGO_EMPRESA_FILIAL = ?1)) "
     "AND ORBEK_FIS__PKG_CONTA_CONTABIL__POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND E.CODIGO_EMPENHO = ?2",
     "CODIGO_EMPRESA,CODIGO_EMPENHO"},
    {"inconsistencies",
     "select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n"
     "  from orbek_fis.inconsistencia_contabilizacao i\norder by i.data,\n         i.especie",
     "SELECT I.*, ORA_SUBSTR(I.DESCRICAO_ERRO, 1, 250) AS DESCRICAO "
     "FROM ORBEK_FIS__INCONSISTENCIA_CONTABILIZACAO AS I ORDER BY I.DATA NULLS LAST, I.ESPECIE NULLS LAST", ""},
    {"movement_insert",
     "insert into /*PRG# 3721*/ orbek_fin.movimento_bancario\n"
     "  (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_COBRANCA, CODIGO_OBJETO_CUSTO, SEQUENCIAL_CONTA_CORRENTE, DATA,\n"
     "   CODIGO_EMPENHO, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, COMPLEMENTO, NOMINAL, VALOR,\n"
     "   DATA_CONCILIACAO, ORIGEM, USUARIO_ESTORNO, JUSTIFICATIVA_ESTORNO, DATA_ESTORNO, IMPRIME_RECIBO, SITUACAO,\n"
     "   TC_VALOR, TRANSFERENCIA)\n"
     "values\n"
     "  (:SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_COBRANCA, :CODIGO_OBJETO_CUSTO, :SEQUENCIAL_CONTA_CORRENTE,\n"
     "   :DATA, :CODIGO_EMPENHO, :CODIGO_HISTORICO, :CODIGO_ESPECIE_MOVIMENTO, :DOCUMENTO, :COMPLEMENTO, :NOMINAL,\n"
     "   :VALOR, :DATA_CONCILIACAO, :ORIGEM, :USUARIO_ESTORNO, :JUSTIFICATIVA_ESTORNO, :DATA_ESTORNO,\n"
     "   :IMPRIME_RECIBO, :SITUACAO, :TC_VALOR, :TRANSFERENCIA)",
     "INSERT INTO ORBEK_FIN__MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_COBRANCA, "
     "CODIGO_OBJETO_CUSTO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_EMPENHO, CODIGO_HISTORICO, "
     "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, COMPLEMENTO, NOMINAL, VALOR, DATA_CONCILIACAO, ORIGEM, USUARIO_ESTORNO, "
     "JUSTIFICATIVA_ESTORNO, DATA_ESTORNO, IMPRIME_RECIBO, SITUACAO, TC_VALOR, TRANSFERENCIA) "
     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21)",
     "SEQUENCIAL_MOVIMENTO_BANCARIO,SEQUENCIAL_COBRANCA,CODIGO_OBJETO_CUSTO,SEQUENCIAL_CONTA_CORRENTE,DATA,"
     "CODIGO_EMPENHO,CODIGO_HISTORICO,CODIGO_ESPECIE_MOVIMENTO,DOCUMENTO,COMPLEMENTO,NOMINAL,VALOR,DATA_CONCILIACAO,"
     "ORIGEM,USUARIO_ESTORNO,JUSTIFICATIVA_ESTORNO,DATA_ESTORNO,IMPRIME_RECIBO,SITUACAO,TC_VALOR,TRANSFERENCIA"},
    {"movement_update",
     "update /*PRG# 3721*/ orbek_fin.movimento_bancario set\n"
     "  SEQUENCIAL_COBRANCA = :SEQUENCIAL_COBRANCA, CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO,\n"
     "  SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE, DATA = :DATA, CODIGO_EMPENHO = :CODIGO_EMPENHO,\n"
     "  CODIGO_HISTORICO = :CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO = :CODIGO_ESPECIE_MOVIMENTO,\n"
     "  DOCUMENTO = :DOCUMENTO, COMPLEMENTO = :COMPLEMENTO, NOMINAL = :NOMINAL, VALOR = :VALOR,\n"
     "  DATA_CONCILIACAO = :DATA_CONCILIACAO, ORIGEM = :ORIGEM, USUARIO_ESTORNO = :USUARIO_ESTORNO,\n"
     "  JUSTIFICATIVA_ESTORNO = :JUSTIFICATIVA_ESTORNO, DATA_ESTORNO = :DATA_ESTORNO,\n"
     "  IMPRIME_RECIBO = :IMPRIME_RECIBO, SITUACAO = :SITUACAO, data_vencimento = :data_vencimento,\n"
     "  TC_VALOR = :TC_VALOR, TRANSFERENCIA = :TRANSFERENCIA\n"
     "where SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO",
     "UPDATE ORBEK_FIN__MOVIMENTO_BANCARIO AS MOVIMENTO_BANCARIO SET SEQUENCIAL_COBRANCA = ?1, "
     "CODIGO_OBJETO_CUSTO = ?2, SEQUENCIAL_CONTA_CORRENTE = ?3, DATA = ?4, CODIGO_EMPENHO = ?5, "
     "CODIGO_HISTORICO = ?6, CODIGO_ESPECIE_MOVIMENTO = ?7, DOCUMENTO = ?8, COMPLEMENTO = ?9, NOMINAL = ?10, "
     "VALOR = ?11, DATA_CONCILIACAO = ?12, ORIGEM = ?13, USUARIO_ESTORNO = ?14, JUSTIFICATIVA_ESTORNO = ?15, "
     "DATA_ESTORNO = ?16, IMPRIME_RECIBO = ?17, SITUACAO = ?18, DATA_VENCIMENTO = ?19, TC_VALOR = ?20, "
     "TRANSFERENCIA = ?21 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = ?22",
     "SEQUENCIAL_COBRANCA,CODIGO_OBJETO_CUSTO,SEQUENCIAL_CONTA_CORRENTE,DATA,CODIGO_EMPENHO,CODIGO_HISTORICO,"
     "CODIGO_ESPECIE_MOVIMENTO,DOCUMENTO,COMPLEMENTO,NOMINAL,VALOR,DATA_CONCILIACAO,ORIGEM,USUARIO_ESTORNO,"
     "JUSTIFICATIVA_ESTORNO,DATA_ESTORNO,IMPRIME_RECIBO,SITUACAO,DATA_VENCIMENTO,TC_VALOR,TRANSFERENCIA,"
     "OLD_SEQUENCIAL_MOVIMENTO_BANCARIO"},
    {"movement_delete",
     "delete /*PRG# 3721*/ from orbek_fin.movimento_bancario\n"
     "where SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO",
     "DELETE FROM ORBEK_FIN__MOVIMENTO_BANCARIO AS MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = ?1",
     "OLD_SEQUENCIAL_MOVIMENTO_BANCARIO"},
    {"movement_links_delete",
     "delete orbek_fin.relaciona_movto_bancario rmb  where rmb.sequencial_movimento_bancario = "
     ":sequencial_movimento_bancario",
     "DELETE FROM ORBEK_FIN__RELACIONA_MOVTO_BANCARIO AS RMB WHERE RMB.SEQUENCIAL_MOVIMENTO_BANCARIO = ?1",
     "SEQUENCIAL_MOVIMENTO_BANCARIO"},
    {"dummy_update",
     "UPDATE DUAL SET DUMMY = DUMMY",
     "UPDATE DUAL SET DUMMY = DUMMY", ""},

    // ---- dialect features -----------------------------------------------------
    {"minus_is_except",
     "select codigo_banco from orbek_fin.banco minus select codigo_banco from orbek_fin.agencia",
     "SELECT CODIGO_BANCO FROM ORBEK_FIN__BANCO AS BANCO EXCEPT SELECT CODIGO_BANCO FROM ORBEK_FIN__AGENCIA AS AGENCIA",
     ""},
    {"grouped_set_operators",
     "(select 1 a from dual union select 2 from dual) intersect (select 1 from dual minus select 3 from dual) "
     "order by 1",
     "SELECT 1 AS A FROM DUAL UNION SELECT 2 FROM DUAL INTERSECT "
     "SELECT * FROM (SELECT 1 FROM DUAL EXCEPT SELECT 3 FROM DUAL) ORDER BY 1 NULLS LAST", ""},
    {"empty_string_is_null",
     "select nvl('', 'vazio') v from dual where '' is null",
     "SELECT COALESCE(NULL, 'vazio') AS V FROM DUAL WHERE NULL IS NULL", ""},
    {"concatenation_shares_precedence_with_plus",
     "select 1 + 2 || 'x' || (3 || 4) c from dual",
     "SELECT ORA_CONCAT(1 + 2, 'x', (ORA_CONCAT(3, 4))) AS C FROM DUAL", ""},
    {"numbers",
     "select .5 a, 1.5e3 b, 12 c, 1E-2 d from dual",
     "SELECT .5 AS A, 1.5e3 AS B, 12 AS C, 1E-2 AS D FROM DUAL", ""},
    {"trunc_by_argument_type",
     "select trunc(m.data) a, trunc(m.valor) b, trunc(m.valor, 2) c, trunc(:d, 'MM') e, trunc(sysdate) f "
     "from orbek_fin.movimento_bancario m",
     "SELECT ORA_TRUNC_DATE(M.DATA) AS A, ORA_TRUNC_NUM(M.VALOR) AS B, ORA_TRUNC_NUM(M.VALOR, 2) AS C, "
     "ORA_TRUNC_DATE(?1, 'MM') AS E, ORA_TRUNC_DATE(ORA_SYSDATE()) AS F FROM ORBEK_FIN__MOVIMENTO_BANCARIO AS M", "D"},
    {"to_char_of_dates_and_numbers",
     "select to_char(m.data) a, to_char(:d, 'dd/mm/yyyy hh24:mi') b, to_char(m.valor, '999G990D00') c "
     "from orbek_fin.movimento_bancario m",
     "SELECT ORA_TO_CHAR_DATE(M.DATA) AS A, ORA_TO_CHAR_DATE(?1, 'dd/mm/yyyy hh24:mi') AS B, "
     "ORA_TO_CHAR(M.VALOR, '999G990D00') AS C FROM ORBEK_FIN__MOVIMENTO_BANCARIO AS M", "D"},
    {"text_functions",
     "select substr(nome, -3) a, upper(nome) b, lower(nome) c, instr(nome, 'a', 1, 2) d, lpad(nome, 10, '0') e,"
     " rpad(nome, 10) f, replace(nome, 'a') g, trim(nome) h, ltrim(nome, '0') i, trim(leading '0' from nome) j,"
     " trim(trailing from nome) k, trim(both 'x' from nome) l, rtrim(nome) m, length(nome) n"
     " from orbek_fin.banco",
     "SELECT ORA_SUBSTR(NOME, -3) AS A, ORA_UPPER(NOME) AS B, ORA_LOWER(NOME) AS C, ORA_INSTR(NOME, 'a', 1, 2) AS D, "
     "ORA_LPAD(NOME, 10, '0') AS E, ORA_RPAD(NOME, 10) AS F, ORA_REPLACE(NOME, 'a') AS G, ORA_TRIM(NOME) AS H, "
     "ORA_LTRIM(NOME, '0') AS I, ORA_LTRIM(NOME, '0') AS J, ORA_RTRIM(NOME) AS K, ORA_TRIM(NOME, 'x') AS L, "
     "ORA_RTRIM(NOME) AS M, LENGTH(NOME) AS N FROM ORBEK_FIN__BANCO AS BANCO", ""},
    {"other_functions",
     "select nvl2(nome, 1, 0) a, greatest(1, codigo_banco) b, least(2, 3) c, round(1.25, 1) d, mod(7, 3) e,"
     " abs(-1) f, sign(-2) g, floor(1.5) h, ceil(1.5) i, to_number('12') j, coalesce(nome, 'x') k,"
     " concat(nome, 'x') l, nullif(nome, 'x') m from orbek_fin.banco",
     "SELECT CASE WHEN NOME IS NOT NULL THEN 1 ELSE 0 END AS A, ORA_GREATEST(1, CODIGO_BANCO) AS B, "
     "ORA_LEAST(2, 3) AS C, ORA_ROUND(1.25, 1) AS D, ORA_MOD(7, 3) AS E, ABS(-1) AS F, SIGN(-2) AS G, "
     "FLOOR(1.5) AS H, CEIL(1.5) AS I, ORA_TO_NUMBER('12') AS J, COALESCE(NOME, 'x') AS K, "
     "ORA_CONCAT(NOME, 'x') AS L, NULLIF(NOME, 'x') AS M FROM ORBEK_FIN__BANCO AS BANCO", ""},
    {"column_names_of_unaliased_expressions",
     "select sysdate, count(*), nvl(nome, 'x'), nome, b.codigo_banco, 1 + 1 from orbek_fin.banco b "
     "group by nome, b.codigo_banco",
     "SELECT ORA_SYSDATE() AS SYSDATE, COUNT(*) AS \"COUNT(*)\", COALESCE(NOME, 'x') AS \"NVL(NOME,'X')\", NOME, "
     "B.CODIGO_BANCO, 1 + 1 AS \"1+1\" FROM ORBEK_FIN__BANCO AS B GROUP BY NOME, B.CODIGO_BANCO", ""},
    {"predicates",
     R"(select 1 x from orbek_fin.movimento_bancario m where m.documento not like 'x\_%' escape '\')"
     " and m.valor not in (1, 2) and m.valor between 1 and 2 and m.tc_valor not between 3 and 4"
     " and m.data is not null and m.origem != 'B' and m.situacao ^= 'C' and not exists (select 1 from dual)"
     " and case when m.valor > 1 then 'a' else 'b' end = 'a' and case m.origem when 'B' then 2 end = 2",
     R"(SELECT 1 AS X FROM ORBEK_FIN__MOVIMENTO_BANCARIO AS M WHERE M.DOCUMENTO NOT LIKE 'x\_%' ESCAPE '\')"
     " AND M.VALOR NOT IN (1, 2) AND M.VALOR BETWEEN 1 AND 2 AND M.TC_VALOR NOT BETWEEN 3 AND 4"
     " AND M.DATA IS NOT NULL AND M.ORIGEM <> 'B' AND M.SITUACAO <> 'C' AND NOT EXISTS (SELECT 1 FROM DUAL)"
     " AND CASE WHEN M.VALOR > 1 THEN 'a' ELSE 'b' END = 'a' AND CASE M.ORIGEM WHEN 'B' THEN 2 END = 2", ""},
    {"quoted_identifiers",
     R"(select 1 "a""b", nome "Nome Banco", "NOME" from orbek_fin.banco where "CODIGO_BANCO" = 1)",
     R"(SELECT 1 AS "a""b", NOME AS "Nome Banco", "NOME" FROM ORBEK_FIN__BANCO AS BANCO WHERE "CODIGO_BANCO" = 1)",
     ""},
    {"column_named_like_an_sqlite_keyword",
     "select c.replace from orbek.config_orbek c",
     "SELECT C.\"REPLACE\" FROM ORBEK__CONFIG_ORBEK AS C", ""},
    {"date_literal_and_day_arithmetic",
     "select m.data + 1 amanha, m.data - 1 ontem, m.data - m.data_conciliacao dias "
     "from orbek_fin.movimento_bancario m where m.data >= date '2024-03-01'",
     "SELECT M.DATA + 1 AS AMANHA, M.DATA - 1 AS ONTEM, M.DATA - M.DATA_CONCILIACAO AS DIAS "
     "FROM ORBEK_FIN__MOVIMENTO_BANCARIO AS M WHERE M.DATA >= ORA_TO_DATE('2024-03-01', 'YYYY-MM-DD')", ""},
    {"repeated_parameter_is_one",
     "select 1 x from orbek_fin.saldo_conta s where s.data = :Data and s.sequencial_conta_corrente = :conta "
     "and :DATA is not null",
     "SELECT 1 AS X FROM ORBEK_FIN__SALDO_CONTA AS S WHERE S.DATA = ?1 AND S.SEQUENCIAL_CONTA_CORRENTE = ?2 "
     "AND ?1 IS NOT NULL", "DATA,CONTA"},
    {"schema_qualified_column",
     "select orbek_fin.saldo_conta.valor_debito from orbek_fin.saldo_conta",
     "SELECT SALDO_CONTA.VALOR_DEBITO FROM ORBEK_FIN__SALDO_CONTA AS SALDO_CONTA", ""},
    {"unary_minus",
     "select - -1 x, 1 - -m.valor y, -(m.valor + 1) z from orbek_fin.movimento_bancario m",
     "SELECT -(-1) AS X, 1 - -M.VALOR AS Y, -(M.VALOR + 1) AS Z FROM ORBEK_FIN__MOVIMENTO_BANCARIO AS M", ""},
    {"order_by_nulls_as_oracle",
     "select nome from orbek_fin.banco order by nome desc, codigo_banco nulls first, 1 desc nulls last",
     "SELECT NOME FROM ORBEK_FIN__BANCO AS BANCO ORDER BY NOME DESC NULLS FIRST, CODIGO_BANCO NULLS FIRST, "
     "1 DESC NULLS LAST", ""},
    {"ansi_joins",
     "select b.nome from orbek_fin.banco b left outer join orbek_fin.agencia a on a.codigo_banco = b.codigo_banco "
     "inner join orbek_fin.conta_corrente c using (sequencial_agencia)",
     "SELECT B.NOME FROM ORBEK_FIN__BANCO AS B LEFT JOIN ORBEK_FIN__AGENCIA AS A ON A.CODIGO_BANCO = B.CODIGO_BANCO "
     "JOIN ORBEK_FIN__CONTA_CORRENTE AS C USING (SEQUENCIAL_AGENCIA)", ""},
    {"outer_join_chain",
     "select m.documento, h.descricao, e.descricao from orbek_fin.movimento_bancario m, orbek_ger.empenho e, "
     "orbek_fin.historico_bancario h where e.codigo_empenho (+) = h.codigo_empenho "
     "and h.codigo_historico_bancario (+) = m.codigo_historico and e.ativo ( + ) = 1 and m.valor > 0",
     "SELECT M.DOCUMENTO, H.DESCRICAO, E.DESCRICAO FROM ORBEK_FIN__MOVIMENTO_BANCARIO AS M "
     "LEFT JOIN ORBEK_FIN__HISTORICO_BANCARIO AS H ON (H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO) "
     "LEFT JOIN ORBEK_GER__EMPENHO AS E ON (E.CODIGO_EMPENHO = H.CODIGO_EMPENHO AND E.ATIVO = 1) WHERE M.VALOR > 0",
     ""},
    {"outer_join_in_subquery",
     "select b.nome from orbek_fin.banco b where exists (select 1 from orbek_fin.agencia a, orbek_fin.conta_corrente c "
     "where a.codigo_banco = b.codigo_banco and a.sequencial_agencia = c.sequencial_agencia (+))",
     "SELECT B.NOME FROM ORBEK_FIN__BANCO AS B WHERE EXISTS (SELECT 1 FROM ORBEK_FIN__AGENCIA AS A "
     "LEFT JOIN ORBEK_FIN__CONTA_CORRENTE AS C ON (A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA) "
     "WHERE A.CODIGO_BANCO = B.CODIGO_BANCO)", ""},
    {"outer_join_keeps_the_column_order_of_star",
     "select * from orbek_fin.agencia a, orbek_fin.banco b where a.codigo_banco (+) = b.codigo_banco",
     "SELECT A.*, B.* FROM ORBEK_FIN__BANCO AS B LEFT JOIN ORBEK_FIN__AGENCIA AS A ON (A.CODIGO_BANCO = B.CODIGO_BANCO)",
     ""},
    {"exact_division",
     "select m.valor / 2 metade, 1 + 6 / 4 * 2 x from orbek_fin.movimento_bancario m",
     "SELECT CAST(M.VALOR AS REAL) / 2 AS METADE, 1 + CAST(6 AS REAL) / 4 * 2 AS X "
     "FROM ORBEK_FIN__MOVIMENTO_BANCARIO AS M", ""},
    {"insert_from_query",
     "insert into orbek_fin.relaciona_movto_bancario (sequencial_movimento_bancario) "
     "select m.sequencial_movimento_bancario from orbek_fin.movimento_bancario m where m.valor > :v",
     "INSERT INTO ORBEK_FIN__RELACIONA_MOVTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO) "
     "SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO FROM ORBEK_FIN__MOVIMENTO_BANCARIO AS M WHERE M.VALOR > ?1", "V"},
    {"update_with_alias",
     "update orbek_fin.movimento_indice mi set mi.valor = mi.valor * 2 where mi.codigo_indice = :i",
     "UPDATE ORBEK_FIN__MOVIMENTO_INDICE AS MI SET VALOR = MI.VALOR * 2 WHERE MI.CODIGO_INDICE = ?1", "I"},
    {"parenthesized_query",
     "(select nome from orbek_fin.banco) order by 1",
     "SELECT NOME FROM ORBEK_FIN__BANCO AS BANCO ORDER BY 1 NULLS LAST", ""},
    {"distinct_group_having",
     "select distinct m.origem from orbek_fin.movimento_bancario m group by m.origem "
     "having count(distinct m.documento) > 1",
     "SELECT DISTINCT M.ORIGEM FROM ORBEK_FIN__MOVIMENTO_BANCARIO AS M GROUP BY M.ORIGEM "
     "HAVING COUNT(DISTINCT M.DOCUMENTO) > 1", ""},
    {"comments_and_trailing_semicolons",
     "select -- lista :nao\n nome /* :nem */ from orbek_fin.banco -- fim\n ;  \n ;",
     "SELECT NOME FROM ORBEK_FIN__BANCO AS BANCO", ""},
};
// clang-format on

} // namespace platform::sql::test

namespace {

// Turns the comma-separated names of a table row into the list that Translation::params is
// compared with. Order carries meaning: the first name belongs to ?1, the second to ?2 and so on.
// For "CONTA,EMPRESA,SEQUENCIAL_CONTA_CORRENTE" the list has three entries, and the SQL beside it
// uses ?3 for the last. Names are taken as written, so a space after a comma would become part of
// the next name and make the comparison fail.
QStringList split(const char *commaSeparated)
{
    // QString::split on an empty input would give a list holding one empty name. Skipping empty
    // parts gives an empty list instead, which is what a statement without parameters has to
    // match. It also means that a doubled comma in a row is swallowed rather than reported.
    return QString::fromUtf8(commaSeparated).split(u',', Qt::SkipEmptyParts);
}

class ModuleStatements : public ::testing::TestWithParam<TranslationCase> {};

// Tables marked (+) leave the FROM list and become LEFT JOINs behind the others, ordered by what
// they depend on. In outer_join_chain e hangs on h and h on m, so h is joined before e although
// FROM names e first. A marked filter such as e.ativo (+) = 1 moves into the ON clause; left in
// the WHERE it would discard the rows the join filled with nulls. Moving tables would also reorder
// the columns of a bare star, so that row expects A.*, B.* spelled out.
TEST_P(ModuleStatements, TranslateToSqlite)
{
    // DECODE counts two nulls as equal, which = does not, so rows expect IS: decode(m.situacao,
    // 'C', ...) becomes CASE WHEN M.SITUACAO IS 'C', and a null search value becomes IS NULL. A
    // DECODE without a default becomes a CASE without ELSE, which gives null in both dialects. In
    // account_field_by_key the same parameter is tested and then returned, and both places read
    // ?3.
    const TranslationCase &c = GetParam();
    // The catalog supplies what the statement text cannot tell. trunc(m.data) has to become
    // ORA_TRUNC_DATE and trunc(m.valor) ORA_TRUNC_NUM, which depends on the column's type, and
    // ORBEK.PKG_ORBEK.Get_Empresa has to be known as a routine before it can be given its empty
    // parentheses. A new row that uses another table, column or routine therefore needs it in
    // FakeCatalog too. Each row gets its own instance, so rows do not affect one another.
    FakeCatalog catalog;
    // Some expected rewrites keep results equal where both dialects accept the same text. Oracle
    // sorts nulls as the highest value and SQLite as the lowest, so a plain ORDER BY gains NULLS
    // LAST and a DESC one NULLS FIRST, unless the source states its own. SQLite divides integers
    // without a fraction: 1 + 6 / 4 * 2 would give 1 + 1 * 2 = 3 instead of 4. The cast of the
    // left operand to REAL is enough to make the division exact.
    const Translation t = translate(QString::fromUtf8(c.oracle), Target::SQLite, catalog);
    // Whole texts are compared, so spacing, upper case and added parentheses count as much as
    // meaning. toStdString gives UTF-8, and a std::string compared with a const char * is compared
    // by content and printed readably, accents included. Grouping is part of the expected text:
    // Oracle gives + and || equal rank while SQLite binds || tighter, so 1 + 2 || 'x' has to
    // become ORA_CONCAT(1 + 2, 'x'). A grouped right operand of INTERSECT is wrapped in SELECT *
    // FROM (...), since SQLite takes no bare parentheses there.
    EXPECT_EQ(t.text.toStdString(), c.sqlite);
    // The position in this list is the number in the SQL text. In row_refresh :data comes first
    // and :pChaveUnica second, so the list is DATA, PCHAVEUNICA and the text holds ?1 and ?2. A
    // name used again keeps its first number: balance_figures names :CONTA and :DATA many times
    // over, yet has only two entries, so binding two values fills every place.
    EXPECT_EQ(t.params, split(c.params));
    // What the data layer's Query lists must match what the engine numbers.
    EXPECT_EQ(parameterNames(QString::fromUtf8(c.oracle)), t.params);
}

// Each row becomes a test of its own, named after the row, such as
// Oracle/ModuleStatements.TranslateToSqlite/movement_list, and can be picked alone with
// --gtest_filter. GoogleTest accepts only letters, digits and underscores in such a name and needs
// it to be unique within the suite, so a new row must follow both rules. ValuesIn copies the
// table, so the tests read that copy.
INSTANTIATE_TEST_SUITE_P(Oracle, ModuleStatements, ::testing::ValuesIn(translationCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- result column types ----------------------------------------------------

struct TypeCase {
    const char *name;
    const char *oracle;
    // Expected type of each result column, keyed by the column's name in the result. Unquoted
    // names are in upper case, quoted aliases as written, and an expression without alias goes by
    // its own text, as in "COUNT(*)". A column whose type cannot be told has no entry at all. Two
    // result columns of the same name would share one key, so give the columns of a row different
    // names.
    QHash<QString, ColumnType> types;
};

// Serves the same purpose as the other PrintTo overloads: GoogleTest picks it by the argument type
// and shows the row's name. Without it a failing row would be shown as raw bytes, as the struct
// has no stream operator.
void PrintTo(const TypeCase &c, std::ostream *os) { *os << c.name; }

// Short forms for the expected maps below, so that {"n", Number} stands for ColumnType::Number.
// There is none for an unknown type because the rows express that by leaving the column out.
constexpr ColumnType Number = ColumnType::Number;
constexpr ColumnType Text = ColumnType::Text;
constexpr ColumnType Date = ColumnType::Date;

// The expressions row pins down date arithmetic: a date plus or minus a number is a Date, in
// either order for plus, but a date minus a date is a Number of days. So m.data - 1 gives Date and
// m.data - m.data_conciliacao gives Number. TRUNC keeps the type of its argument, TO_CHAR and ||
// give Text, COUNT and SUM give Number, and MAX takes the type of what it is applied to. NVL,
// DECODE and CASE take the type of their results, not of the value they test.
const std::vector<TypeCase> typeCases = {
    {"quoted_alias_of_sysdate", R"(SELECT SYSDATE "Data" FROM DUAL)", {{"Data", Date}}},
    {"star_over_subquery",
     R"(SELECT X.* FROM (SELECT SYSDATE "Data", 1 "n" FROM DUAL) X)",
     {{"Data", Date}, {"n", Number}}},
    {"star_over_wrapped_lookup",
     R"(SELECT * FROM (SELECT NUMERO_CONTA "Número Conta", c.nome "Nome" FROM ORBEK_FIN.CONTA_CORRENTE c) WHERE "Nome" LIKE 'A%')",
     {{QStringLiteral("Número Conta"), Number}, {"Nome", Text}}},
    {"expressions",
     "select m.data, m.data + 1 amanha, 1 + m.data depois, m.data - 1 ontem, m.data - m.data_conciliacao dias,"
     " trunc(m.data) dia, trunc(m.valor) inteiro, to_char(m.data, 'dd/mm/yyyy') texto,"
     " nvl(m.data_conciliacao, m.data) quando, decode(m.situacao, 'C', m.data_conciliacao, m.data) efetiva,"
     " case when m.valor > 0 then m.data end c, max(m.data) ultima, count(*) qtd, sum(m.valor) total,"
     " m.documento || 'x' doc, substr(m.documento, 1, 2) s, 'a' lit, 2 num,"
     " to_date('01/01/2024', 'dd/mm/yyyy') d2, :p desconhecido, null nada,"
     " (select max(c.data) from orbek_fin.conciliacao c) sub from orbek_fin.movimento_bancario m",
     {{"DATA", Date}, {"AMANHA", Date}, {"DEPOIS", Date}, {"ONTEM", Date}, {"DIAS", Number}, {"DIA", Date},
      {"INTEIRO", Number}, {"TEXTO", Text}, {"QUANDO", Date}, {"EFETIVA", Date}, {"C", Date}, {"ULTIMA", Date},
      {"QTD", Number}, {"TOTAL", Number}, {"DOC", Text}, {"S", Text}, {"LIT", Text}, {"NUM", Number},
      {"D2", Date}, {"SUB", Date}}},
    {"routines",
     "select orbek_fin.saldo_anterior(:c, :d) s, orbek.pkg_erro.mensagem_erro(:m) msg,"
     " orbek.pkg_orbek.get_empresa e, orbek_fin.ultimo_dia_util(sysdate) u from dual",
     {{"S", Number}, {"MSG", Text}, {"E", Number}, {"U", Date}}},
    {"set_operator_takes_known_type_of_any_branch",
     "select null d, 1 n from dual union all select sysdate, null from dual",
     {{"D", Date}, {"N", Number}}},
    {"names_as_the_engine_reports_them",
     R"(select c.nome "nome", c.nome nome2, c.numero_conta, sysdate, count(*) from orbek_fin.conta_corrente c)",
     {{"nome", Text}, {"NOME2", Text}, {"NUMERO_CONTA", Number}, {"SYSDATE", Date}, {"COUNT(*)", Number}}},
    {"unqualified_columns_of_several_tables",
     "select descricao, valor from orbek_fin.historico_bancario, orbek_fin.movimento_bancario",
     {{"DESCRICAO", Text}, {"VALOR", Number}}},
};

// Runs over typeCases. The types matter because SQLite has no date type of its own, so a result
// column does not say by itself that it holds a date. The inference has to carry that knowledge
// from the catalog's columns and routines, or from functions such as SYSDATE, out to the names of
// the result.
class ColumnTypes : public ::testing::TestWithParam<TypeCase> {};

// Types have to pass through nested queries. In star_over_wrapped_lookup the inner query names its
// columns "Número Conta" and "Nome", and the outer star has to hand on both names with their
// types, Number and Text. In a set operation the names come from the first branch, while the type
// may come from another one: null d in the first branch meets sysdate in the second, so D is a
// Date, and N stays a Number although the second branch has null there.
TEST_P(ColumnTypes, InferredForResultColumns)
{
    // Column and routine types come from this catalog. For example
    // orbek_fin.ultimo_dia_util(sysdate) is expected as a Date and
    // orbek.pkg_erro.mensagem_erro(:m) as Text, neither of which can be read off the call. In
    // unqualified_columns_of_several_tables it also settles which of the two tables a bare
    // DESCRICAO or VALOR is taken from.
    FakeCatalog catalog;
    const Translation t = translate(QString::fromUtf8(GetParam().oracle), Target::SQLite, catalog);
    // Both hashes are compared as a whole, so an extra entry fails as much as a missing or wrong
    // one. That is how the expressions row checks unknown types: :p desconhecido and null nada are
    // selected there but not listed, and an entry for DESCONHECIDO or NADA would break the test.
    // Order plays no part, since a QHash has none.
    EXPECT_EQ(t.columnTypes, GetParam().types);
}

// The suites below and above share the prefix Oracle but differ in fixture, so a row name such as
// "routines" has to be unique only within typeCases. The generated lambda is given the row itself
// as info.param, which is why every table struct here has a name field.
INSTANTIATE_TEST_SUITE_P(Oracle, ColumnTypes, ::testing::ValuesIn(typeCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- refusals ----------------------------------------------------------------

struct ErrorCase {
    const char *name;
    const char *oracle;
    // The complete message expected, down to the part after "em:". It is compared for equality,
    // not searched for a fragment, so a change of wording in the translator has to be repeated in
    // each row that uses it.
    const char *message;
};

// Lets GoogleTest name the failing row in place of a byte dump; the SQL text of the row can then
// be looked up in errorCases.
void PrintTo(const ErrorCase &c, std::ostream *os) { *os << c.name; }

const std::vector<ErrorCase> errorCases = {
    {"connect_by", "select nome\n  from orbek_fin.banco\n connect by prior codigo_banco = nome",
     "Construção SQL não suportada \"CONNECT BY\" em: select nome"},
    {"merge", "merge into orbek_fin.banco b using dual on (1 = 1) when matched then update set nome = 'x'",
     "Construção SQL não suportada \"MERGE\" em: merge into orbek_fin.banco b using dual on (1 = 1) when matched "
     "then update set nome = 'x'"},
    {"ddl", "create table x (a number)", "Construção SQL não suportada \"CREATE TABLE\" em: create table x (a number)"},
    {"with", "with x as (select 1 from dual) select * from x",
     "Construção SQL não suportada \"WITH\" em: with x as (select 1 from dual) select * from x"},
    {"grant", "grant select on x to y", "Construção SQL não suportada \"GRANT\" em: grant select on x to y"},
    {"for_update", "select nome from orbek_fin.banco for update",
     "Construção SQL não suportada \"FOR UPDATE\" em: select nome from orbek_fin.banco for update"},
    {"rownum", "select rownum from dual", "Construção SQL não suportada \"ROWNUM\" em: select rownum from dual"},
    {"unknown_function", "select regexp_substr(nome, 'a') from orbek_fin.banco",
     "Construção SQL não suportada \"REGEXP_SUBSTR\" em: select regexp_substr(nome, 'a') from orbek_fin.banco"},
    {"analytic_function", "select row_number() over (order by nome) from orbek_fin.banco",
     "Construção SQL não suportada \"OVER\" em: select row_number() over (order by nome) from orbek_fin.banco"},
    {"any_comparison", "select 1 from dual where 1 = any (select 1 from dual)",
     "Construção SQL não suportada \"= ANY\" em: select 1 from dual where 1 = any (select 1 from dual)"},
    {"round_of_a_date", "select round(sysdate) from dual",
     "Construção SQL não suportada \"ROUND de data\" em: select round(sysdate) from dual"},
    {"rollback_to_savepoint", "rollback to savepoint a",
     "Construção SQL não suportada \"ROLLBACK TO SAVEPOINT\" em: rollback to savepoint a"},
    {"two_statements", "select 1 from dual; select 2 from dual",
     "Só é permitido um comando por chamada (linha 1, coluna 21) em: select 1 from dual; select 2 from dual"},
    {"two_statements_without_semicolon", "select 1 from dual\nselect 2 from dual",
     "Só é permitido um comando por chamada (linha 2, coluna 1) em: select 1 from dual"},
    {"unterminated_literal", "select 'abc from dual",
     "Texto entre aspas simples sem fechamento (linha 1, coluna 8) em: select 'abc from dual"},
    {"unterminated_comment", "select 1 from dual /* sem fim",
     "Comentário /* sem fechamento (linha 1, coluna 20) em: select 1 from dual /* sem fim"},
    {"unterminated_quoted_name", "select \"abc from dual",
     "Nome entre aspas duplas sem fechamento (linha 1, coluna 8) em: select \"abc from dual"},
    {"outer_join_inside_or",
     "select 1 from orbek_fin.banco b, orbek_fin.agencia a where b.codigo_banco = a.codigo_banco (+) or a.nome = 'x'",
     "Junção externa (+) não é permitida dentro de OR ou IN em: select 1 from orbek_fin.banco b, orbek_fin.agencia a "
     "where b.codigo_banco = a.codigo_banco (+) or a.nome = 'x'"},
    {"outer_join_inside_in",
     "select 1 from orbek_fin.banco b, orbek_fin.agencia a where a.codigo_banco (+) in (1, 2)",
     "Junção externa (+) não é permitida dentro de OR ou IN em: select 1 from orbek_fin.banco b, "
     "orbek_fin.agencia a where a.codigo_banco (+) in (1, 2)"},
    {"outer_join_of_two_tables_in_one_condition",
     "select 1 from orbek_fin.banco b, orbek_fin.agencia a where b.codigo_banco (+) = a.codigo_banco (+)",
     "Uma condição com (+) não pode tornar opcionais duas tabelas em: select 1 from orbek_fin.banco b, "
     "orbek_fin.agencia a where b.codigo_banco (+) = a.codigo_banco (+)"},
    {"outer_join_both_ways",
     "select 1 from orbek_fin.banco b, orbek_fin.agencia a where b.codigo_banco (+) = a.codigo_banco "
     "and a.nome (+) = b.nome",
     "Duas tabelas não podem ser ligadas por junção externa (+) uma à outra em: select 1 from orbek_fin.banco b, "
     "orbek_fin.agencia a where b.codigo_banco (+) = a.codigo_banco and a.nome (+) = b.nome"},
    {"outer_join_of_ambiguous_column",
     "select 1 from orbek_fin.banco b, orbek_fin.agencia a where codigo_banco (+) = 1",
     "Não foi possível determinar a tabela da coluna marcada com (+) em: select 1 from orbek_fin.banco b, "
     "orbek_fin.agencia a where codigo_banco (+) = 1"},
    {"outer_join_marker_outside_where", "select b.nome (+) from orbek_fin.banco b",
     "Junção externa (+) só é permitida em condições do WHERE em: select b.nome (+) from orbek_fin.banco b"},
    {"outer_join_with_ansi_join",
     "select 1 from orbek_fin.banco b join orbek_fin.agencia a on a.codigo_banco = b.codigo_banco "
     "where a.nome (+) = 'x'",
     "Junção externa (+) não pode ser usada junto com JOIN em: select 1 from orbek_fin.banco b join "
     "orbek_fin.agencia a on a.codigo_banco = b.codigo_banco where a.nome (+) = 'x'"},
    {"unknown_routine", "select orbek.nao_existe(1) from dual",
     "Rotina do servidor desconhecida \"ORBEK.NAO_EXISTE\" em: select orbek.nao_existe(1) from dual"},
    {"unknown_routine_without_parentheses", "select orbek.pkg_orbek.nao_existe from dual",
     "Nome desconhecido \"ORBEK.PKG_ORBEK.NAO_EXISTE\": não é coluna nem rotina do servidor em: "
     "select orbek.pkg_orbek.nao_existe from dual"},
    {"unknown_schema", "select * from sys.dual", "Esquema desconhecido \"SYS\" em: select * from sys.dual"},
    {"argument_count", "select substr(nome) from orbek_fin.banco",
     "Número de argumentos inválido para SUBSTR em: select substr(nome) from orbek_fin.banco"},
    {"syntax", "select from dual", "Erro de sintaxe SQL perto de \"from\" (linha 1, coluna 8) em: select from dual"},
    {"incomplete", "select nome from", "Erro de sintaxe SQL: o comando termina antes do esperado em: select nome from"},
    {"empty", "  -- só comentário\n", "Comando SQL vazio em: -- só comentário"},
};

// Runs over errorCases. Many rows concern (+), which can only be turned into a LEFT JOIN if one
// table is clearly the optional one. That fails if the marker stands inside OR or IN, if one
// condition marks two tables, if two tables mark each other, or if a bare codigo_banco could
// belong to either table. Oracle itself refuses these forms and also the mix of (+) with JOIN
// syntax, so a statement that works there does not run into them.
class Refusals : public ::testing::TestWithParam<ErrorCase> {};

// Errors of syntax and of unclosed text give a position, with line and column counted from 1. In
// "select 1 from dual; select 2 from dual" the semicolon is the 19th character and the second
// select starts at the 21st, hence "linha 1, coluna 21". Unclosed text is reported where it opens:
// column 8 for the quote after "select ". The rows for unsupported constructs name the construct
// instead and give no position; where the input simply ends, as in "select nome from", there is
// none either.
TEST_P(Refusals, NameWhatIsWrongAndQuoteTheFirstLine)
{
    // Some refusals depend on the catalog. ORBEK.NAO_EXISTE is unknown only because the catalog
    // has no such routine, and SYS because it has no such schema, so adding either name to
    // FakeCatalog would turn its row into a failure. The wording differs with the parentheses: a
    // call reports an unknown server routine, a bare dotted name says that it is neither a column
    // nor a routine.
    FakeCatalog catalog;
    // EXPECT_THROW would check only the type of the exception; the try block is there so that the
    // message can be read as well. Only TranslateError is caught. An exception of another type
    // leaves the test body, and GoogleTest then reports it as a failure of this row.
    try {
        // The result is dropped on purpose, since a refused statement has to end in an exception
        // and not in a Translation with some error mark. This differs from tokenize, which returns
        // its error next to the tokens it found; for the three unterminated rows translate has to
        // turn such a condition into a throw with line and column.
        translate(QString::fromUtf8(GetParam().oracle), Target::SQLite, catalog);
        // Reached only if translate returned. FAIL records a fatal failure and leaves the
        // function, so a statement that starts to be accepted shows up as "no error" with the
        // row's name. Support for a construct listed here thus means moving its row to
        // translationCases.
        FAIL() << "no error";
    } catch (const TranslateError &e) {
        // Both sides are UTF-8, so accented words such as "Construção" compare correctly. The left
        // side is a std::string, which makes this a comparison of contents; two const char
        // pointers would be compared by address.
        EXPECT_EQ(e.message().toStdString(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Oracle, Refusals, ::testing::ValuesIn(errorCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- statements that carry no SQLite text ---------------------------------------

TEST(SessionStatements, SetRoleKeepsNameAndPassword)
{
    // SET ROLE is still handed to translate like any other statement and needs a catalog argument,
    // although the results checked here come from the statement text alone. One catalog serves the
    // three calls, as nothing in this test changes it.
    FakeCatalog catalog;
    const Translation plain = translate(QStringLiteral("SET ROLE ORBEK_USER IDENTIFIED BY SECRET1"), Target::SQLite, catalog);
    // The kind tells the caller which members of the Translation count. For SetRole they are
    // roleName and rolePassword, while text stays empty, so code that ran text without looking at
    // kind first would send nothing and lose the role change.
    EXPECT_EQ(plain.kind, StatementKind::SetRole);
    EXPECT_EQ(plain.roleName, QStringLiteral("ORBEK_USER"));
    EXPECT_EQ(plain.rolePassword, QStringLiteral("SECRET1"));
    EXPECT_TRUE(plain.text.isEmpty());

    // Unquoted role names fold to upper case; passwords keep their case.
    const Translation mixed = translate(QStringLiteral("set role orbek_user identified by Segredo;"), Target::SQLite, catalog);
    // The input is in lower case and ends with a semicolon. The role name still has to come out in
    // upper case, the same as from the first statement, and the semicolon must not end up in the
    // password checked next.
    EXPECT_EQ(mixed.roleName, QStringLiteral("ORBEK_USER"));
    // Identifier tokens carry upper-case text, so a password taken from the token's text would
    // arrive folded and fail here. It has to come from the spelling in the source, unlike the role
    // name in the same statement. The first statement could not show this, because its password is
    // in upper case already.
    EXPECT_EQ(mixed.rolePassword, QStringLiteral("Segredo"));
    const Translation quoted = translate(QStringLiteral("SET ROLE \"Papel\" IDENTIFIED BY \"se nha\""), Target::SQLite, catalog);
    // Quoting switches the folding off: "Papel" keeps its small letters, where the unquoted name
    // above became upper case. The quotes themselves are not part of the value.
    EXPECT_EQ(quoted.roleName, QStringLiteral("Papel"));
    // Quotes also allow a space inside the password. The value must arrive whole and without its
    // quotes, so it has to be read as one token and not cut at the blank.
    EXPECT_EQ(quoted.rolePassword, QStringLiteral("se nha"));
}

// COMMIT and ROLLBACK share one kind and differ only in the commit flag, so a caller has to read
// both members. As with SET ROLE there is no text to run; the caller has to end the transaction by
// its own means.
TEST(SessionStatements, CommitAndRollback)
{
    FakeCatalog catalog;
    // The four inputs cover both commands with and without the optional WORK, in both cases of
    // letters, and one with a closing semicolon. These variations must not change the result. The
    // bare ROLLBACK accepted here is to be told apart from ROLLBACK TO SAVEPOINT, which errorCases
    // lists as refused.
    for (const char *text : {"COMMIT", "commit work;", "ROLLBACK", "rollback work"}) {
        const Translation t = translate(QString::fromUtf8(text), Target::SQLite, catalog);
        EXPECT_EQ(t.kind, StatementKind::Transaction) << text;
        // The expected flag is worked out from the input instead of being listed. "commit work;"
        // becomes "COMMIT WORK;", which starts with COMMIT, so commit must be true; "rollback
        // work" gives false. The upper-casing is needed because startsWith on a QByteArray tells
        // small letters from capitals.
        EXPECT_EQ(t.commit, QByteArray(text).toUpper().startsWith("COMMIT")) << text;
        EXPECT_TRUE(t.text.isEmpty()) << text;
    }
}

// Checks that the kind follows from the leading keyword for queries, changes and blocks. Only kind
// is looked at, so the test says nothing about the text produced for these statements; for queries
// and changes that is covered by translationCases.
TEST(SessionStatements, KindFromTheFirstKeyword)
{
    FakeCatalog catalog;
    // Two inputs go beyond a plain first word. "(select 1 from dual)" starts with a parenthesis,
    // which has to be passed over to reach SELECT. "begin null; end;" holds a semicolon in its
    // middle, yet must count as one Block and not be refused as two statements, as "select 1 from
    // dual; select 2 from dual" is. "delete orbek_fin.banco" leaves out FROM, which Oracle
    // permits.
    const std::pair<const char *, StatementKind> cases[] = {
        {"select 1 from dual", StatementKind::Select},
        {"(select 1 from dual)", StatementKind::Select},
        {"insert into orbek_fin.banco values (1, 'x')", StatementKind::Insert},
        {"update orbek_fin.banco set nome = 'x'", StatementKind::Update},
        {"delete orbek_fin.banco", StatementKind::Delete},
        {"begin null; end;", StatementKind::Block},
    };
    // The input is streamed into the message because the loop runs inside a single test; without
    // it a failure would not tell which of the six statements was meant. EXPECT lets the loop go
    // on, so one run shows every mismatch.
    for (const auto &[text, kind] : cases)
        EXPECT_EQ(translate(QString::fromUtf8(text), Target::SQLite, catalog).kind, kind) << text;
}

// ---- cache -------------------------------------------------------------------------

TEST(TranslationCache, HitReturnsTheSameTranslation)
{
    // The catalog is handed to each get call and not to the cache's constructor. Both calls for
    // sql use the same unchanged instance, which is a condition for the hit: a change of its
    // version would lead to a new translation.
    FakeCatalog catalog;
    TranslationCache cache;
    const QString sql = QStringLiteral("select nome from orbek_fin.banco where codigo_banco = :banco");
    // The first request finds an empty cache and has to translate, which brings translations to 1.
    // The result is kept in a variable so that the second request can be compared with it.
    const auto first = cache.get(sql, Target::SQLite, catalog);
    const auto second = cache.get(sql, Target::SQLite, catalog);
    // Compares addresses, not contents. Translating the same text twice would give two equal
    // objects, and a comparison of their texts would pass even if the cache did nothing; the same
    // address shows that the stored object was handed out again.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->text, QStringLiteral("SELECT NOME FROM ORBEK_FIN__BANCO AS BANCO WHERE CODIGO_BANCO = ?1"));
    // The counters back up the address check: two requests led to one translation and one hit.
    // Here the request that had to translate is not counted as a hit, so the two numbers add up to
    // the number of requests.
    EXPECT_EQ(cache.translations(), 1u);
    EXPECT_EQ(cache.hits(), 1u);

    // A different text must not be answered with the stored entry. The count goes from 1 to 2,
    // which shows that the statement text takes part in the lookup.
    cache.get(QStringLiteral("select 1 from dual"), Target::SQLite, catalog);
    EXPECT_EQ(cache.translations(), 2u);
}

// Two ways to make a stored translation unusable: a new catalog version and clear(). The first is
// needed because a translation depends on the catalog as well as on the text. After a change
// there, a name may have become a routine or a column may have another type, and the old SQL would
// no longer fit.
TEST(TranslationCache, CatalogChangeOrClearTranslatesAgain)
{
    FakeCatalog catalog;
    TranslationCache cache;
    const QString sql = QStringLiteral("select 1 from dual");
    const auto before = cache.get(sql, Target::SQLite, catalog);
    // Text, target and catalog object stay the same, so the version is the only thing that differs
    // between the two requests. The cache has to notice it at the next get, as nobody tells it
    // about the change.
    catalog.bumpVersion();
    const auto after = cache.get(sql, Target::SQLite, catalog);
    // The statement is simple enough to translate to the same text both times, so only the
    // addresses can show that the work was done again.
    EXPECT_NE(before.get(), after.get());
    cache.clear();
    cache.get(sql, Target::SQLite, catalog);
    // One translation each for the first request, the one after the version change and the one
    // after clear(). The total of 3 also shows that clear() drops the entries but leaves the
    // counter running; if it reset the counter, this would be 1.
    EXPECT_EQ(cache.translations(), 3u);
    // No request here may be served from the store. A hit would mean that a translation made
    // before the version change or before clear() had been handed out.
    EXPECT_EQ(cache.hits(), 0u);
}

// A failed translation has to fail again on the next request. The danger would be an entry left
// behind by the first attempt, so that the second call returned an empty or half-built result
// instead of throwing.
TEST(TranslationCache, ErrorsReachTheCallerEachTime)
{
    FakeCatalog catalog;
    TranslationCache cache;
    // ROWNUM is one of the constructs that errorCases lists as refused, so this text fails for a
    // reason that does not depend on the cache. If ROWNUM were supported one day, this test would
    // need another refused statement.
    const QString sql = QStringLiteral("select rownum from dual");
    EXPECT_THROW(cache.get(sql, Target::SQLite, catalog), TranslateError);
    // The repeated line is the point of the test: same text, target and catalog version as before,
    // which for an accepted statement would be a hit.
    EXPECT_THROW(cache.get(sql, Target::SQLite, catalog), TranslateError);
    // The second failure must not be counted as a hit either. The number of translations is left
    // unchecked, so the test does not settle whether failed attempts count there.
    EXPECT_EQ(cache.hits(), 0u);
}

} // namespace
