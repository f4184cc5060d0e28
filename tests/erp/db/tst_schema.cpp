// Every table and column the module reads or writes exists with the type
// its fields need, seen through the data layer as the module sees them.

#include "erp_fixture.h"

#include "erp/db/schema.h"
#include "erp/db/sqlite_file.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

using namespace erp::db;
using namespace erp::db::testing;
using platform::db::FieldType;

namespace {

struct TableUse {
    const char *table;
    const char *columns;
};

const TableUse kTables[] = {
    {"ORBEK.ORBEK_SESSION", "NAME, C_VALUE, N_VALUE"},
    {"ORBEK.CONFIG_ORBEK", "PLANO_CONTAS_UNIFICADO, MOEDA_ESTRANGEIRA1, MOEDA_NACIONAL"},
    {"ORBEK_FIN.BANCO", "CODIGO_BANCO, NOME"},
    {"ORBEK_FIN.AGENCIA", "SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME"},
    {"ORBEK_FIN.CONTA_CORRENTE",
     "SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, ATIVA, CODIGO_INDICE"},
    {"ORBEK_FIN.MOVIMENTO_BANCARIO",
     "SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_COBRANCA, CODIGO_OBJETO_CUSTO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
     "CODIGO_EMPENHO, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, COMPLEMENTO, NOMINAL, VALOR, "
     "DATA_CONCILIACAO, ORIGEM, USUARIO_ESTORNO, JUSTIFICATIVA_ESTORNO, DATA_ESTORNO, IMPRIME_RECIBO, SITUACAO, "
     "DATA_VENCIMENTO, TC_VALOR, TRANSFERENCIA, ID_MOVIMENTO_CONTRAPARTIDA, DATA_CRIACAO"},
    {"ORBEK_FIN.ESPECIE_MOVIMENTO", "CODIGO_ESPECIE_MOVIMENTO, TIPO, COMPENSACAO"},
    {"ORBEK_FIN.HISTORICO_BANCARIO",
     "CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
     "PERMITE_ALTERAR_ESPECIE, PERMITE_ALTERAR_EMPENHO, PERMITE_ALTERAR_OBJETO_CUSTO, OBJETO_CUSTO_OBRIGATORIO, "
     "TRANSFERENCIA"},
    {"ORBEK_FIN.SALDO_CONTA", "SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR_DEBITO, VALOR_CREDITO"},
    {"ORBEK_FIN.PARAMETROS", "CODIGO_EMPRESA, FORMA_SALDO_SEM_CHEQUE_PRE"},
    {"ORBEK_FIN.ESTORNO_PAGAMENTO", "ID_MOVIMENTO_ESTORNADO, DATA"},
    {"ORBEK_FIN.CONCILIACAO", "SEQUENCIAL_MOVIMENTO_BANCARIO, DATA"},
    {"ORBEK_FIN.RELACIONA_MOVTO_BANCARIO", "SEQUENCIAL_MOVIMENTO_BANCARIO"},
    {"ORBEK_FIN.INDICE", "CODIGO_INDICE, DESCRICAO"},
    {"ORBEK_FIN.MOVIMENTO_INDICE", "CODIGO_INDICE, DATA, VALOR"},
    {"ORBEK_FIS.EMPRESA", "CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO"},
    {"ORBEK_FIS.FILIAL", "CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL"},
    {"ORBEK_FIS.CONTA_CONTABIL",
     "CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, CODIGO_CONTA_CONTABIL_PAI"},
    {"ORBEK_FIS.CONTA_CONTABIL_OBJETO_CUSTO", "CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO"},
    {"ORBEK_FIS.INCONSISTENCIA_CONTABILIZACAO", "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO"},
    {"ORBEK_GER.EMPENHO",
     "CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, PERMITE_MOVIMENTO_BANCARIO"},
    {"ORBEK_GER.EMPENHO_CONTA", "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL"},
    {"ORBEK_GER.OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO"},
    {"ORBEK_RH.FUNCIONARIO", "USERNAME, ALTERAR_MOVIMENTO_BANCARIO, PERMITE_ALTERAR_CONTA_BANCARIO"},
};

// Field types the forms depend on: dates as dates, amounts as fractions,
// the logo as a picture, short codes as whole numbers, codes of more than
// nine digits as floats (as the ERP's driver reads them), species as text.
struct Typed {
    const char *table;
    const char *column;
    FieldType type;
};

const Typed kTypes[] = {
    {"ORBEK_FIN.MOVIMENTO_BANCARIO", "DATA", FieldType::DateTime},
    {"ORBEK_FIN.MOVIMENTO_BANCARIO", "DATA_CONCILIACAO", FieldType::DateTime},
    {"ORBEK_FIN.MOVIMENTO_BANCARIO", "VALOR", FieldType::Float},
    {"ORBEK_FIN.MOVIMENTO_BANCARIO", "TC_VALOR", FieldType::Float},
    {"ORBEK_FIN.MOVIMENTO_BANCARIO", "SEQUENCIAL_MOVIMENTO_BANCARIO", FieldType::Float},
    {"ORBEK_FIN.MOVIMENTO_BANCARIO", "SEQUENCIAL_CONTA_CORRENTE", FieldType::Integer},
    {"ORBEK_FIN.MOVIMENTO_BANCARIO", "COMPLEMENTO", FieldType::String},
    {"ORBEK_FIN.SALDO_CONTA", "VALOR_DEBITO", FieldType::Float},
    {"ORBEK_FIS.EMPRESA", "LOGOTIPO", FieldType::Blob},
    {"ORBEK_FIN.CONTA_CORRENTE", "NUMERO_CONTA", FieldType::Float},
    {"ORBEK_FIN.ESPECIE_MOVIMENTO", "CODIGO_ESPECIE_MOVIMENTO", FieldType::String},
    {"ORBEK_FIS.INCONSISTENCIA_CONTABILIZACAO", "DATA", FieldType::DateTime},
};

TEST(Schema, HoldsEveryTableAndColumnTheModuleUses)
{
    ErpFile file(Content::Schema);
    ErpConnection conn(file.path());
    for (const TableUse &t : kTables) {
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(QLatin1String(t.columns), QLatin1String(t.table));
        EXPECT_NO_THROW(conn.rows(sql)) << sql.toStdString();
    }
    for (const Typed &t : kTypes) {
        platform::db::Query q;
        q.setDatabaseName(conn.database().databaseName());
        q.setSql({QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(QLatin1String(t.column), QLatin1String(t.table))});
        q.open();
        EXPECT_EQ(q.field(0).dataType(), t.type) << t.table << "." << t.column;
    }
}

TEST(Schema, ComplementHoldsFortyCharactersAsTheDialogLetsItType)
{
    ErpFile file(Content::Schema);
    ErpConnection conn(file.path());
    platform::db::Query q;
    q.setDatabaseName(conn.database().databaseName());
    q.setSql({QStringLiteral("SELECT COMPLEMENTO FROM ORBEK_FIN.MOVIMENTO_BANCARIO")});
    q.open();
    EXPECT_EQ(q.field(0).size(), 40);
}

TEST(Schema, AnExistingFileIsNeverOverwritten)
{
    ErpFile file(Content::Reference);
    EXPECT_THROW(createDatabase(file.path(), kTestRolePassword), SqliteFileError);
    SqliteFile raw(file.path(), false);
    EXPECT_GT(raw.scalarInt("SELECT COUNT(*) FROM ORBEK_FIS__EMPRESA"), 0);
}

} // namespace
