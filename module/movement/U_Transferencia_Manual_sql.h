#pragma once
// The statements of the manual transfer dialog. Column names that the
// dialog passes into BuscaCampoConta and BuscaCampoIndice are constants of
// this file, never text the user typed; every typed value is bound.

#include <QString>
#include <QStringList>

namespace orbek {

namespace transferencia_sql {

// The other account's details; an inactive account gives no row.
inline const QStringList kConta = {
    QStringLiteral("SELECT C.sequencial_conta_corrente,"),
    QStringLiteral("       C.numero_conta,"),
    QStringLiteral("       C.nome nome_conta,"),
    QStringLiteral("       B.codigo_banco,"),
    QStringLiteral("       B.nome nome_banco,"),
    QStringLiteral("       A.codigo_agencia,"),
    QStringLiteral("       A.nome nome_agencia"),
    QStringLiteral("  FROM ORBEK_FIN.CONTA_CORRENTE C,"),
    QStringLiteral("       ORBEK_FIN.AGENCIA A,"),
    QStringLiteral("       ORBEK_FIN.BANCO B"),
    QStringLiteral(" WHERE A.sequencial_agencia = C.sequencial_agencia"),
    QStringLiteral("   AND B.codigo_banco = A.codigo_banco"),
    QStringLiteral("   AND C.sequencial_conta_corrente = :sequencial_conta_corrente"),
    QStringLiteral("   AND C.ativa              = 'S'"),
};

// The quotation of the destination currency and the booking run as one
// unit of work, committed once: a transfer the procedure refuses leaves the
// day's quotation as it was. The quotation is written only when the user
// typed another rate (:grava_cotacao = 1): the one read keeps its own
// precision.
inline const QStringList kTransferencia = {
    QStringLiteral("BEGIN"),
    QStringLiteral("  --Atualizar Cotacao"),
    QStringLiteral("  if :indice_origem <> :indice_destino and :grava_cotacao = 1 then"),
    QStringLiteral("    update ORBEK_FIN.Movimento_Indice"),
    QStringLiteral("       set Valor = :cotacao"),
    QStringLiteral("     where codigo_indice = :indice_destino"),
    QStringLiteral("       and data          = :data;"),
    QStringLiteral("  end if;"),
    QStringLiteral("  --Criar Transferencia"),
    QStringLiteral("  orbek_fin.pkg_movimento_bancario.inclui_transferencia_manual ( :data,"),
    QStringLiteral("    :numero_conta_origem, :numero_conta_destino, :codigo_historico_bancario, :valor,"),
    QStringLiteral("    :complemento, :documento, :empresa_origem, :empresa_destino, :cotacao,"),
    QStringLiteral("    :seq_conta_corrente_origem, :seq_conta_corrente_destino);"),
    QStringLiteral("  COMMIT;"),
    QStringLiteral("END;"),
};

// Accounts of the company with the typed number, inactive ones included.
inline const QStringList kContaQuantidade = {
    QStringLiteral("SELECT COUNT(1) QTDE"),
    QStringLiteral("FROM ORBEK_FIN.CONTA_CORRENTE C,"),
    QStringLiteral("ORBEK_FIN.AGENCIA A"),
    QStringLiteral("WHERE C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA"),
    QStringLiteral("AND C.NUMERO_CONTA       IN (:CONTA)"),
    QStringLiteral("AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
};

inline const QStringList kContaSequencial = {
    QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE"),
    QStringLiteral("FROM ORBEK_FIN.CONTA_CORRENTE"),
    QStringLiteral("WHERE NUMERO_CONTA =:conta"),
    QStringLiteral("AND CODIGO_EMPRESA =:codigo_empresa"),
};

// The account lookup: active accounts of the company (the whole number is
// appended), optionally only those with one number (appended the same way).
inline const QString kPesquisaConta = QStringLiteral(
    "SELECT NUMERO_CONTA \"Número Conta\",  c.nome \"Nome\", a.nome \"Agência\", "
    "C.SEQUENCIAL_CONTA_CORRENTE \"ID\"    FROM ORBEK_FIN.CONTA_CORRENTE c, ORBEK_FIN.AGENCIA a  "
    "WHERE c.sequencial_agencia = a.sequencial_agencia    AND c.ativa              = 'S'   "
    "AND c.codigo_empresa     = ");
inline const QString kPesquisaContaNumero = QStringLiteral(" AND c.numero_conta = ");

inline const QStringList kPesquisaEmpresa = {
    QStringLiteral("Select codigo_empresa \"Código\", Razao_Social \"Razão Social\" "),
    QStringLiteral("from orbek_fis.empresa "),
    QStringLiteral("where razao_social like :WordSearch"),
};

inline const QStringList kPesquisaHistorico = {
    QStringLiteral("SELECT descricao \"Histórico\",  codigo_historico_bancario \"Código\""),
    QStringLiteral("FROM orbek_fin.historico_bancario"),
    QStringLiteral("WHERE transferencia = 1"),
    QStringLiteral("AND descricao like :WordSearch"),
};

// BuscaCampoConta: one column of the account with that number in that
// company; the identifier narrows it when given.
inline QStringList campoConta(const QString &coluna)
{
    return {
        QStringLiteral("SELECT ") + coluna + QStringLiteral("  FROM ORBEK_FIN.CONTA_CORRENTE "),
        QStringLiteral(" WHERE numero_conta   = :conta  "),
        QStringLiteral("   AND codigo_empresa = :empresa"),
        QStringLiteral("   AND sequencial_conta_corrente = decode(:sequencial_conta_corrente, null, "
                       "sequencial_conta_corrente, :sequencial_conta_corrente)"),
    };
}

// BuscaCampoIndice: one column of a currency index.
inline QStringList campoIndice(const QString &coluna)
{
    return {
        QStringLiteral("SELECT ") + coluna + QStringLiteral("  FROM ORBEK_FIN.Indice"),
        QStringLiteral(" WHERE codigo_indice = :codigo_indice"),
    };
}

inline const QStringList kCotacao = {
    QStringLiteral("SELECT NVL(ORBEK_FIN.VALOR_INDICE(:INDICE, :DATA),1) COTACAO FROM DUAL"),
};

// The bank screen's account name.
inline const QString kTabelaConta = QStringLiteral("orbek_fin.conta_corrente");
inline const QString kColunaNomeConta = QStringLiteral("nome");
inline const QString kChaveConta = QStringLiteral("sequencial_conta_corrente");

// The columns read through campoConta and campoIndice.
inline const QString kColunaIndice = QStringLiteral("CODIGO_INDICE");
inline const QString kColunaDescricao = QStringLiteral("DESCRICAO");

// Where the other account's company name and transfer history come from.
inline const QString kTabelaEmpresa = QStringLiteral("orbek_fis.empresa");
inline const QString kColunaRazaoSocial = QStringLiteral("razao_social");
inline const QString kChaveEmpresa = QStringLiteral("codigo_empresa");
inline const QString kTabelaHistorico = QStringLiteral("orbek_fin.historico_bancario");
inline const QString kColunaHistorico = QStringLiteral("descricao");
inline const QString kChaveHistorico = QStringLiteral("codigo_historico_bancario");
inline const QString kCondicaoHistorico = QStringLiteral("transferencia = 1");

} // namespace transferencia_sql

} // namespace orbek
