/*
 * Answers questions about table columns, routines and schemas from two fixed in-memory lists,
 * which the translator reaches through the Catalog interface. Each lookup is a linear scan that
 * compares whole names exactly and case-sensitively, so a caller has to pass the upper-case,
 * dotted spelling used in the lists. A name that isn't found is not an error: the type lookups
 * fall back to ColumnType::Unknown and the yes/no ones to false. The lists are static and shared
 * by all instances, so adding an entry changes what every test sees.
 */
#include "fake_catalog.h"

namespace platform::sql::test {

namespace {
// One-letter names keep the lists below readable as tables, and the unnamed namespace stops them
// clashing with other files. U doubles as the answer for a name that isn't listed, so only
// isRoutine can tell a routine marked U from an unknown one.
constexpr ColumnType N = ColumnType::Number;
constexpr ColumnType T = ColumnType::Text;
constexpr ColumnType D = ColumnType::Date;
constexpr ColumnType B = ColumnType::Blob;
constexpr ColumnType U = ColumnType::Unknown;
} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Column order matters as well as the names: the SQLite tests create columns in this
// order and some of their INSERTs give values by position, so adding or moving a column in such a
// table breaks them.
const std::vector<FakeTable> &FakeCatalog::tables()
{
    static const std::vector<FakeTable> all = {
        {"DUAL", {{"DUMMY", T}}},
        {"ORBEK.ORBEK_SESSION", {{"NAME", T}, {"N_VALUE", N}, {"VALUE", T}}},
        {"ORBEK.CONFIG_ORBEK", {{"PLANO_CONTAS_UNIFICADO", N}, {"MOEDA_NACIONAL", N}, {"REPLACE", T}}},
        {"ORBEK_FIS.EMPRESA", {{"CODIGO_EMPRESA", N}, {"RAZAO_SOCIAL", T}, {"LOGOTIPO", B}}},
        {"ORBEK_FIS.FILIAL", {{"CODIGO_EMPRESA", N}, {"CODIGO_EMPRESA_FILIAL", N}}},
        {"ORBEK_FIS.CONTA_CONTABIL",
         {{"CODIGO_CONTA_CONTABIL", N}, {"CONTA", N}, {"DESCRICAO", T}, {"CODIGO_EMPRESA", N}, {"POSSUI_CENTRO_CUSTO", N}}},
        {"ORBEK_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", N}, {"CODIGO_OBJETO_CUSTO", N}}},
        {"ORBEK_FIS.INCONSISTENCIA_CONTABILIZACAO",
         {{"CODIGO_EMPRESA", N}, {"DATA", D}, {"CHAVE", T}, {"ESPECIE", T}, {"DOCUMENTO", T}, {"DESCRICAO_ERRO", T}}},
        {"ORBEK_RH.FUNCIONARIO", {{"USERNAME", T}, {"ALTERAR_MOVIMENTO_BANCARIO", N}, {"PERMITE_ALTERAR_CONTA_BANCARIO", N}}},
        {"ORBEK_FIN.BANCO", {{"CODIGO_BANCO", N}, {"NOME", T}}},
        {"ORBEK_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", N}, {"CODIGO_BANCO", N}, {"CODIGO_AGENCIA", T}, {"NOME", T}}},
        {"ORBEK_FIN.CONTA_CORRENTE",
         {{"SEQUENCIAL_CONTA_CORRENTE", N}, {"SEQUENCIAL_AGENCIA", N}, {"NUMERO_CONTA", N}, {"NOME", T},
          {"CODIGO_EMPRESA", N}, {"CODIGO_INDICE", N}, {"ATIVA", T}}},
        {"ORBEK_FIN.HISTORICO_BANCARIO",
         {{"CODIGO_HISTORICO_BANCARIO", N}, {"DESCRICAO", T}, {"TRANSFERENCIA", N}, {"OBJETO_CUSTO_OBRIGATORIO", N},
          {"CODIGO_ESPECIE_MOVIMENTO", T}, {"CODIGO_EMPENHO", N}, {"CODIGO_OBJETO_CUSTO", N},
          {"PERMITE_ALTERAR_ESPECIE", N}, {"PERMITE_ALTERAR_EMPENHO", N}, {"PERMITE_ALTERAR_OBJETO_CUSTO", N}}},
        {"ORBEK_FIN.ESPECIE_MOVIMENTO", {{"CODIGO_ESPECIE_MOVIMENTO", T}, {"TIPO", T}, {"COMPENSACAO", N}}},
        {"ORBEK_FIN.MOVIMENTO_BANCARIO",
         {{"SEQUENCIAL_MOVIMENTO_BANCARIO", N}, {"SEQUENCIAL_COBRANCA", N}, {"CODIGO_OBJETO_CUSTO", N},
          {"SEQUENCIAL_CONTA_CORRENTE", N}, {"DATA", D}, {"CODIGO_EMPENHO", N}, {"CODIGO_HISTORICO", N},
          {"CODIGO_ESPECIE_MOVIMENTO", T}, {"DOCUMENTO", T}, {"COMPLEMENTO", T}, {"NOMINAL", T}, {"VALOR", N},
          {"DATA_CONCILIACAO", D}, {"ORIGEM", T}, {"USUARIO_ESTORNO", T}, {"JUSTIFICATIVA_ESTORNO", T},
          {"DATA_ESTORNO", D}, {"IMPRIME_RECIBO", N}, {"SITUACAO", T}, {"DATA_VENCIMENTO", D}, {"TC_VALOR", N},
          {"TRANSFERENCIA", N}, {"DATA_CRIACAO", D}, {"ID_MOVIMENTO_CONTRAPARTIDA", N}}},
        {"ORBEK_FIN.CONCILIACAO", {{"SEQUENCIAL_MOVIMENTO_BANCARIO", N}, {"DATA", D}}},
        {"ORBEK_FIN.SALDO_CONTA", {{"SEQUENCIAL_CONTA_CORRENTE", N}, {"DATA", D}, {"VALOR_DEBITO", N}, {"VALOR_CREDITO", N}}},
        {"ORBEK_FIN.PARAMETROS", {{"CODIGO_EMPRESA", N}, {"FORMA_SALDO_SEM_CHEQUE_PRE", T}}},
        {"ORBEK_FIN.ESTORNO_PAGAMENTO", {{"ID_MOVIMENTO_ESTORNADO", N}, {"DATA", D}}},
        {"ORBEK_FIN.RELACIONA_MOVTO_BANCARIO", {{"SEQUENCIAL_MOVIMENTO_BANCARIO", N}}},
        {"ORBEK_FIN.MOVIMENTO_INDICE", {{"CODIGO_INDICE", N}, {"DATA", D}, {"VALOR", N}}},
        {"ORBEK_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", N}, {"DESCRICAO", T}, {"ATIVO", N}}},
        {"ORBEK_GER.EMPENHO",
         {{"CODIGO_EMPENHO", N}, {"DESCRICAO", T}, {"ATIVO", N}, {"TIPO_EMPENHO_FINANCEIRO", N},
          {"PERMITE_MOVIMENTO_BANCARIO", N}}},
        {"ORBEK_GER.EMPENHO_CONTA", {{"CODIGO_EMPENHO", N}, {"CODIGO_OBJETO_CUSTO", N}, {"CODIGO_CONTA_CONTABIL", N}}},
    };
    return all;
}

// Names have two parts (schema and routine) or three (schema, package and routine), and are
// matched as one string. Routines marked U have no declared result type; the others carry the type
// of the value they give inside an expression.
const std::vector<FakeRoutine> &FakeCatalog::routines()
{
    static const std::vector<FakeRoutine> all = {
        {"ORBEK.SET_NLS_PARAMETERS", U},
        {"ORBEK.PKG_ORBEK.SET_EMPRESA", U},
        {"ORBEK.PKG_ORBEK.GET_EMPRESA", N},
        {"ORBEK.PKG_ORBEK.GET_NO_INSERT", N},
        {"ORBEK.PKG_ORBEK.GET_NO_UPDATE", N},
        {"ORBEK.PKG_ORBEK.GET_NO_DELETE", N},
        {"ORBEK.PERMISSAO_EMPRESA", N},
        {"ORBEK.PKG_ERRO.MENSAGEM_ERRO", T},
        {"ORBEK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", U},
        {"ORBEK_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", U},
        {"ORBEK_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", N},
        {"ORBEK_FIN.SALDO_ANTERIOR", N},
        {"ORBEK_FIN.PKG_SALDO_CONTA.VALOR_NAO_COMPENSADO", N},
        {"ORBEK_FIN.VALOR_INDICE", N},
        {"ORBEK_FIN.PKG_MOVIMENTO_BANCARIO.INCLUI_TRANSFERENCIA_MANUAL", U},
        {"ORBEK_FIN.ULTIMO_DIA_UTIL", D},
    };
    return all;
}

// Needs the full name: "ORBEK.PKG_ORBEK.GET_EMPRESA" is found, while "PKG_ORBEK.GET_EMPRESA" or a
// lower-case spelling is not.
bool FakeCatalog::isRoutine(const QString &qualifiedName) const
{
    for (const FakeRoutine &r : routines()) {
        if (qualifiedName == QLatin1StringView(r.name))
            return true;
    }
    return false;
}

// Unknown means either a routine listed without a type or one not listed at all; ask isRoutine
// first when the difference matters.
ColumnType FakeCatalog::routineType(const QString &qualifiedName) const
{
    for (const FakeRoutine &r : routines()) {
        if (qualifiedName == QLatin1StringView(r.name))
            return r.type;
    }
    return ColumnType::Unknown;
}

// The table needs its schema prefix: "ORBEK_FIN.BANCO" with "NOME" gives Text, but "BANCO" alone
// gives Unknown. A known table with an unknown column also ends in Unknown, since no later entry
// has the same table name.
ColumnType FakeCatalog::columnType(const QString &table, const QString &column) const
{
    for (const FakeTable &t : tables()) {
        if (table != QLatin1StringView(t.name))
            continue;
        for (const FakeColumn &c : t.columns) {
            if (column == QLatin1StringView(c.name))
                return c.type;
        }
    }
    return ColumnType::Unknown;
}

bool FakeCatalog::isSchema(const QString &name) const
{
    for (const FakeTable &t : tables()) {
        // section() returns the whole string when there is no dot, so without the contains() check
        // "DUAL" would count as a schema. With it, "ORBEK_FIN.BANCO" yields ORBEK_FIN and DUAL
        // yields nothing. Schemas are taken from the tables alone, so one that held only routines
        // would not be recognised.
        if (QString::fromLatin1(t.name).section(u'.', 0, 0) == name && QByteArrayView(t.name).contains('.'))
            return true;
    }
    return false;
}

} // namespace platform::sql::test
