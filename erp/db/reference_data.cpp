/*
 * Fills the SQLite file with fixed demonstration rows: companies, banks, currencies, charts of
 * accounts, histories, users and settings. writeReferenceData calls one writer for each area, in
 * an order that puts a row after those it refers to. Account keys are computed by accountKey from
 * the company and the position in kChart, so the writers agree on them without passing them along.
 * writeBankAccount then adds single bank accounts to that base, and referenceAgencies lists the
 * agency keys they can use.
 */
#include "erp/db/reference_data.h"

#include "erp/db/bitmap.h"
#include "erp/db/random.h"
#include "erp/db/sqlite_file.h"

#include <cmath>
#include <functional>

namespace erp::db {

namespace {

struct Company {
    int codigo;
    const char *razao;
    const char *fantasia;
    const char *cnpj;
    const char *cidade;
    const char *uf;
    std::uint32_t cor;
};

// These codes are repeated by hand in chartOwner, in the company list of writeCostsAndCharts, in
// the ORBEK_FIS__FILIAL row and in writeSettings; a new company has to be considered in each. One
// without a chart of its own needs an owner in chartOwner.
const Company kCompanies[] = {
    {1, "Comercial Paulista de Alimentos Ltda", "Paulista Alimentos", "12.345.678/0001-90", "São Paulo", "SP", 0x1f4e79},
    {2, "Comercial Paulista de Alimentos Ltda - Filial Campinas", "Paulista Campinas", "12.345.678/0002-71",
     "Campinas", "SP", 0x2e75b6},
    {3, "Indústria Mineira de Embalagens S.A.", "Embalagens Minas", "23.456.789/0001-01", "Belo Horizonte", "MG",
     0x7f3f00},
    {4, "Agropecuária Cerrado Goiano Ltda", "Cerrado Agro", "34.567.890/0001-12", "Rio Verde", "GO", 0x375623},
};

// A branch books on its head office's chart of accounts.
int chartOwner(int empresa) { return empresa == 2 ? 1 : empresa; }

struct Bank {
    const char *codigo;
    const char *nome;
};

const Bank kBanks[] = {
    {"001", "Banco do Brasil S.A."},
    {"033", "Banco Santander (Brasil) S.A."},
    {"104", "Caixa Econômica Federal"},
    {"237", "Banco Bradesco S.A."},
    {"341", "Itaú Unibanco S.A."},
    {"756", "Banco Cooperativo Sicoob S.A."},
};

// banco must be one of the codes in kBanks. seq is the key that referenceAgencies gives out. Codes
// are text because leading zeros count, as in 033 and 0912.
struct Agency {
    std::int64_t seq;
    const char *banco;
    const char *codigo;
    const char *nome;
    const char *cidade;
    const char *uf;
};

const Agency kAgencies[] = {
    {1, "001", "3064-2", "Av. Paulista", "São Paulo", "SP"},
    {2, "341", "0912", "Berrini", "São Paulo", "SP"},
    {3, "237", "2250-7", "Vila Mariana", "São Paulo", "SP"},
    {4, "104", "0235", "Sé", "São Paulo", "SP"},
    {5, "033", "1348", "Cambuí", "Campinas", "SP"},
    {6, "001", "1615-1", "Savassi", "Belo Horizonte", "MG"},
    {7, "341", "3380", "Afonso Pena", "Belo Horizonte", "MG"},
    {8, "237", "0487-8", "Centro", "Rio Verde", "GO"},
    {9, "756", "4133", "Rio Verde", "Rio Verde", "GO"},
};

// kHistories refers to these codes, and writeSettings names TRD and TRC as the debit and credit
// species of a transfer, so a code cannot be renamed here alone. tipo agrees with that use: D for
// TRD, C for TRC.
struct Species {
    const char *codigo;
    const char *descricao;
    const char *tipo;
    int compensacao;
};

const Species kSpecies[] = {
    {"CHE", "Cheque emitido", "D", 1},
    {"DEP", "Depósito em cheque", "C", 1},
    {"DIN", "Depósito em dinheiro", "C", 0},
    {"TED", "TED/DOC enviada", "D", 0},
    {"PIX", "Pix recebido", "C", 0},
    {"TAR", "Tarifa bancária", "D", 0},
    {"REN", "Rendimento de aplicação", "C", 0},
    {"DEV", "Lançamento demonstrativo", "D", 1},
    {"TRD", "Transferência enviada", "D", 0},
    {"TRC", "Transferência recebida", "C", 0},
};

// A row's place in kChart is part of its key, so a row inserted in the middle shifts the keys of
// those after it. Parents stand before their children, so a parent is already written when a child
// names it.
struct Account {
    std::int64_t conta;
    const char *descricao;
    std::int64_t pai; // CONTA of the parent, 0 for none
    int centroCusto;
};

// One template for every chart; CONTA_CONTABIL codes are made unique per
// company.
const Account kChart[] = {
    {1, "ATIVO", 0, 0},
    {11, "ATIVO CIRCULANTE", 1, 0},
    {1101, "DISPONÍVEL", 11, 0},
    {110102, "BANCOS CONTA MOVIMENTO", 1101, 0},
    {3, "DESPESAS", 0, 0},
    {31, "DESPESAS OPERACIONAIS", 3, 0},
    {3101, "DESPESAS ADMINISTRATIVAS", 31, 0},
    {310101, "FORNECEDORES DIVERSOS", 3101, 1},
    {310102, "SALÁRIOS E ORDENADOS", 3101, 1},
    {310103, "TARIFAS BANCÁRIAS", 3101, 1},
    {310104, "ALUGUÉIS", 3101, 0},
    {310105, "DEPRECIAÇÃO", 3101, 0},
    {310106, "DESPESAS DIVERSAS (DESATIVADA)", 3101, 0},
    {310107, "PROVISÃO PARA CONTINGÊNCIAS", 3101, 0},
    {4, "RECEITAS", 0, 0},
    {41, "RECEITAS OPERACIONAIS", 4, 0},
    {4101, "RECEITAS DE VENDAS E FINANCEIRAS", 41, 0},
    {410101, "RECEBIMENTO DE CLIENTES", 4101, 1},
    {410102, "RENDIMENTOS DE APLICAÇÕES", 4101, 0},
};

// The key is the company times 10000 plus the one-based position in kChart. Account 110102 is the
// fourth row, so company 1 has it as 10004 and company 3 as 30004. A number not in the template
// gives 0, which is no account's key. empresa must own a chart: company 2 would get 20004, which
// no row has, so its code goes through chartOwner first.
std::int64_t accountKey(int empresa, std::int64_t conta)
{
    int index = 0;
    for (const Account &a : kChart) {
        if (a.conta == conta)
            return std::int64_t(empresa) * 10000 + index + 1;
        ++index;
    }
    return 0;
}

// Each codigo used below also occurs in kChart. Three rows switch off one flag each: 310105
// permiteMovimento, 310106 ativo and 310107 financeiro.
struct Commitment {
    std::int64_t codigo;
    const char *descricao;
    int ativo;
    int financeiro;
    int permiteMovimento;
};

// Under the unified chart a commitment's code is an account number.
const Commitment kCommitments[] = {
    {3101, "DESPESAS ADMINISTRATIVAS", 1, 1, 1},
    {310101, "FORNECEDORES DIVERSOS", 1, 1, 1},
    {310102, "SALÁRIOS E ORDENADOS", 1, 1, 1},
    {310103, "TARIFAS BANCÁRIAS", 1, 1, 1},
    {310104, "ALUGUÉIS", 1, 1, 1},
    {310105, "DEPRECIAÇÃO", 1, 1, 0},
    {310106, "DESPESAS DIVERSAS (DESATIVADA)", 0, 1, 1},
    {310107, "PROVISÃO PARA CONTINGÊNCIAS", 1, 0, 1},
    {410101, "RECEBIMENTO DE CLIENTES", 1, 1, 1},
    {410102, "RENDIMENTOS DE APLICAÇÕES", 1, 1, 1},
};

struct CostObject {
    int codigo;
    const char *descricao;
    int ativo;
};

const CostObject kCostObjects[] = {
    {10, "ADMINISTRAÇÃO", 1}, {20, "COMERCIAL", 1}, {30, "PRODUÇÃO", 1},
    {40, "LOGÍSTICA", 1},     {50, "PROJETO EXPANSÃO NORTE (ENCERRADO)", 0},
};

// Cost objects allowed for an account (apportionment), also the commitment
// to account map of the separate charts.
struct Apportionment {
    // An account number of the template, not a key. writeCostsAndCharts turns it into a key for
    // each company and also uses it unchanged as the commitment's code, so it must be in both
    // kChart and kCommitments.
    std::int64_t conta;
    int objeto;
};

const Apportionment kApportionments[] = {
    {310101, 10}, {310101, 20}, {310101, 30}, {310101, 40}, {310102, 10}, {310102, 20},
    {310102, 30}, {310103, 10}, {410101, 20}, {310104, 10}, {410102, 10},
};

// empenho and objeto are presets, with 0 for none. Where a history has both, the pair also stands
// in kApportionments, as 310101 with 40 does for history 108, so a separate chart can map it to an
// account. kHistories fills the fields by position, so a field added in the middle shifts the
// values of each row.
struct History {
    int codigo;
    const char *descricao;
    const char *especie;
    std::int64_t empenho;
    int objeto;
    int alteraEspecie, alteraEmpenho, alteraObjeto;
    int objetoObrigatorio;
    int transferencia;
    int contabiliza;
};

// Histories with contabiliza 1 name a commitment, except 201, which is a transfer. 102 marks the
// cost object as compulsory but presets none.
const History kHistories[] = {
    {101, "PAGAMENTO A FORNECEDOR", "CHE", 310101, 0, 1, 1, 1, 0, 0, 1},
    {102, "PAGAMENTO DE SALÁRIOS", "TED", 310102, 0, 0, 0, 1, 1, 0, 1},
    {103, "RECEBIMENTO DE CLIENTE VIA PIX", "PIX", 410101, 20, 1, 1, 1, 0, 0, 1},
    {104, "DEPÓSITO DE CHEQUES DE CLIENTES", "DEP", 410101, 20, 1, 1, 1, 0, 0, 1},
    {105, "TARIFA BANCÁRIA", "TAR", 310103, 10, 0, 0, 0, 0, 0, 1},
    {106, "RENDIMENTO DE APLICAÇÃO", "REN", 410102, 10, 1, 0, 0, 0, 0, 1},
    {107, "LANÇAMENTO DEMONSTRATIVO", "DEV", 0, 0, 1, 1, 1, 0, 0, 0},
    {108, "CHEQUE PRÉ-DATADO A FORNECEDOR", "CHE", 310101, 40, 0, 1, 1, 0, 0, 1},
    {109, "PAGAMENTO DE ALUGUEL", "TED", 310104, 10, 1, 0, 0, 0, 0, 1},
    {110, "SALDO DE IMPLANTAÇÃO", "DIN", 0, 0, 0, 0, 0, 0, 0, 0},
    {111, "DEPÓSITO EM DINHEIRO", "DIN", 0, 0, 1, 1, 1, 0, 0, 0},
    {112, "PAGAMENTO DIVERSO SEM CONTABILIZAÇÃO", "CHE", 0, 0, 1, 1, 1, 0, 0, 0},
    {201, "TRANSFERÊNCIA ENTRE CONTAS", "TRD", 0, 0, 1, 1, 1, 0, 1, 1},
    {202, "TRANSFERÊNCIA ENTRE EMPRESAS DO GRUPO", "TRD", 0, 0, 1, 1, 1, 0, 1, 0},
    {203, "APLICAÇÃO FINANCEIRA", "TRD", 0, 0, 1, 1, 1, 0, 1, 0},
};

struct User {
    const char *username;
    const char *nome;
    int administrador;
    int ativo;
};

const User kUsers[] = {
    {"ORBEK$ADMIN", "Administrador do Sistema", 1, 1},
    {"MARIA.SILVA", "Maria Aparecida da Silva", 0, 1},
    {"JOAO.SOUZA", "João Carlos de Souza", 0, 1},
    {"CARLOS.LIMA", "Carlos Eduardo Lima", 0, 1},
    {"ANA.COSTA", "Ana Paula Costa", 0, 1},
    {"PEDRO.ALVES", "Pedro Henrique Alves", 0, 0},
};

// The flags are negative: 0 leaves the action allowed and 1 withholds it, so three zeros are the
// fullest right. username must be one of those in kUsers.
struct Right {
    const char *username;
    int empresa;
    int noInsert, noUpdate, noDelete;
};

// CARLOS.LIMA has none; JOAO.SOUZA has some withheld.
const Right kRights[] = {
    {"MARIA.SILVA", 1, 0, 0, 0}, {"MARIA.SILVA", 2, 0, 0, 0}, {"MARIA.SILVA", 3, 0, 0, 0},
    {"JOAO.SOUZA", 1, 0, 0, 1},  {"JOAO.SOUZA", 3, 1, 1, 1},  {"ANA.COSTA", 4, 0, 0, 0},
    {"PEDRO.ALVES", 1, 0, 0, 0},
};

struct Employee {
    int codigo;
    const char *nome;
    const char *username;
    int empresa;
    int alterarMovimento;
    int alterarConta;
};

// ANA.COSTA has no employee row: she may not change transfer movements.
const Employee kEmployees[] = {
    {1001, "Administrador do Sistema", "ORBEK$ADMIN", 1, 1, 1},
    {1002, "Maria Aparecida da Silva", "MARIA.SILVA", 1, 1, 1},
    {1003, "João Carlos de Souza", "JOAO.SOUZA", 1, 1, 0},
    {1004, "Carlos Eduardo Lima", "CARLOS.LIMA", 3, 0, 0},
    {1005, "Roberta Nunes", nullptr, 4, 0, 0},
};

// Prepares sql once and hands the statement to fill, which is called a single time and loops over
// its table itself. The statement goes out of scope on return.
void insertRows(SqliteFile &file, const char *sql, const std::function<void(SqliteStatement &)> &fill)
{
    SqliteStatement st(file.handle(), sql);
    fill(st);
}

void writeCompanies(SqliteFile &file)
{
    insertRows(file,
               "INSERT INTO ORBEK_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, CIDADE, UF, LOGOTIPO) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
               [](SqliteStatement &st) {
                   for (const Company &c : kCompanies)
                       st.bind(1, c.codigo).bind(2, c.razao).bind(3, c.fantasia).bind(4, c.cnpj).bind(5, c.cidade)
                           .bind(6, c.uf).bindBlob(7, logoBitmap(96, 48, c.cor)).run();
               });
    // Company 2 is a branch of company 1. chartOwner holds the same fact in code, so the two have
    // to change together.
    file.exec(QStringLiteral("INSERT INTO ORBEK_FIS__FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 2)"));
}

void writeBanks(SqliteFile &file)
{
    insertRows(file, "INSERT INTO ORBEK_FIN__BANCO (CODIGO_BANCO, NOME) VALUES (?1, ?2)", [](SqliteStatement &st) {
        for (const Bank &b : kBanks)
            st.bind(1, b.codigo).bind(2, b.nome).run();
    });
    insertRows(file,
               "INSERT INTO ORBEK_FIN__AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME, CIDADE, UF) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
               [](SqliteStatement &st) {
                   for (const Agency &a : kAgencies)
                       st.bind(1, a.seq).bind(2, a.banco).bind(3, a.codigo).bind(4, a.nome).bind(5, a.cidade)
                           .bind(6, a.uf).run();
               });
}

// Reais have no quotation: they are the national currency. The dollar and
// the euro wander a little every calendar day.
void writeCurrencies(SqliteFile &file, DayRange days)
{
    // The codes are fixed: writeSettings names 1 as the national and 2 as the foreign currency,
    // and the loop below writes quotations for 2 and 3.
    file.exec(QStringLiteral("INSERT INTO ORBEK_FIN__INDICE (CODIGO_INDICE, DESCRICAO, SIGLA) VALUES "
                             "(1, 'REAL', 'R$'), (2, 'DÓLAR AMERICANO (PTAX VENDA)', 'US$'), (3, 'EURO', '€')"));
    SqliteStatement st(file.handle(),
                       "INSERT INTO ORBEK_FIN__MOVIMENTO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (?1, ?2, ?3)");
    // The fixed start gives the same walk on each run. A quotation depends on the number of days
    // since days.first, not on the date, so a range that starts elsewhere gives other values for
    // the same day.
    Random random(20240607);
    double dolar = 5.4321, euro = 5.9875;
    for (std::int64_t day = days.first; day <= days.last; ++day) {
        // A step is at most 250 / 10000 = 0.025 up or down for the dollar and 0.03 for the euro,
        // and neither falls below its floor. From 5.4321 a draw of -250 gives 5.4071. Both draw
        // from one generator in turn, so swapping them or adding a draw changes the quotations
        // that follow.
        dolar = std::max(4.5, dolar + double(random.between(-250, 250)) / 10000.0);
        euro = std::max(5.0, euro + double(random.between(-300, 300)) / 10000.0);
        // Rounding to four places takes the binary residue out of the stored value; the walk
        // itself goes on with the unrounded number.
        st.bind(1, 2).bind(2, day).bind(3, std::round(dolar * 10000.0) / 10000.0).run();
        st.bind(1, 3).bind(2, day).bind(3, std::round(euro * 10000.0) / 10000.0).run();
    }
}

// Species go in first, since a history names one. Histories also name commitments and cost
// objects, so writeCostsAndCharts has to run before this.
void writeSpeciesAndHistories(SqliteFile &file)
{
    insertRows(file,
               "INSERT INTO ORBEK_FIN__ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO, COMPENSACAO) "
               "VALUES (?1, ?2, ?3, ?4)",
               [](SqliteStatement &st) {
                   for (const Species &s : kSpecies)
                       st.bind(1, s.codigo).bind(2, s.descricao).bind(3, s.tipo).bind(4, s.compensacao).run();
               });
    insertRows(file,
               "INSERT INTO ORBEK_FIN__HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
               "CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERMITE_ALTERAR_ESPECIE, "
               "PERMITE_ALTERAR_EMPENHO, PERMITE_ALTERAR_OBJETO_CUSTO, OBJETO_CUSTO_OBRIGATORIO, TRANSFERENCIA, "
               "CONTABILIZA) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
               [](SqliteStatement &st) {
                   for (const History &h : kHistories) {
                       st.bind(1, h.codigo).bind(2, h.descricao).bind(3, h.especie);
                       // 0 means none and is stored as Null, as no commitment or cost object has
                       // that code. Both branches bind, so a row does not depend on what the
                       // statement held before.
                       h.empenho ? st.bind(4, h.empenho) : st.bindNull(4);
                       h.objeto ? st.bind(5, h.objeto) : st.bindNull(5);
                       st.bind(6, h.alteraEspecie).bind(7, h.alteraEmpenho).bind(8, h.alteraObjeto)
                           .bind(9, h.objetoObrigatorio).bind(10, h.transferencia).bind(11, h.contabiliza).run();
                   }
               });
}

// Writes the chart template once for each company that owns a chart, then links its accounts to
// cost objects and commitments. With three owners, 19 accounts and 11 apportionments, that makes
// 57 accounts and 33 rows in each link table.
void writeCostsAndCharts(SqliteFile &file)
{
    insertRows(file, "INSERT INTO ORBEK_GER__OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (?1, ?2, ?3)",
               [](SqliteStatement &st) {
                   for (const CostObject &o : kCostObjects)
                       st.bind(1, o.codigo).bind(2, o.descricao).bind(3, o.ativo).run();
               });
    insertRows(file,
               "INSERT INTO ORBEK_GER__EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, "
               "PERMITE_MOVIMENTO_BANCARIO) VALUES (?1, ?2, ?3, ?4, ?5)",
               [](SqliteStatement &st) {
                   for (const Commitment &c : kCommitments)
                       st.bind(1, c.codigo).bind(2, c.descricao).bind(3, c.ativo).bind(4, c.financeiro)
                           .bind(5, c.permiteMovimento).run();
               });
    SqliteStatement account(file.handle(),
                            "INSERT INTO ORBEK_FIS__CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, "
                            "DESCRICAO, CODIGO_CONTA_CONTABIL_PAI, POSSUI_CENTRO_CUSTO) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    SqliteStatement apportion(file.handle(),
                              "INSERT INTO ORBEK_FIS__CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, "
                              "CODIGO_OBJETO_CUSTO) VALUES (?1, ?2)");
    SqliteStatement commitment(file.handle(),
                               "INSERT INTO ORBEK_GER__EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
                               "CODIGO_CONTA_CONTABIL) VALUES (?1, ?2, ?3)");
    // Company 2 is left out because it books on the chart of company 1.
    for (int empresa : {1, 3, 4}) {
        for (const Account &a : kChart) {
            account.bind(1, accountKey(empresa, a.conta)).bind(2, empresa).bind(3, a.conta).bind(4, a.descricao);
            // A parent of 0 marks a root and becomes Null. Otherwise the parent's key is taken
            // from the same company's chart: for company 3, account 31 is stored as 30006 under
            // 30005.
            a.pai ? account.bind(5, accountKey(empresa, a.pai)) : account.bindNull(5);
            account.bind(6, a.centroCusto).run();
        }
        for (const Apportionment &p : kApportionments) {
            // One list feeds two tables. For company 4, {310104, 10} allows cost object 10 on
            // account key 40011, and maps commitment 310104 with object 10 to that same key.
            apportion.bind(1, accountKey(empresa, p.conta)).bind(2, p.objeto).run();
            commitment.bind(1, p.conta).bind(2, p.objeto).bind(3, accountKey(empresa, p.conta)).run();
        }
    }
}

void writeUsers(SqliteFile &file)
{
    insertRows(file, "INSERT INTO ORBEK__USUARIO (USERNAME, NOME, ADMINISTRADOR, ATIVO) VALUES (?1, ?2, ?3, ?4)",
               [](SqliteStatement &st) {
                   for (const User &u : kUsers)
                       st.bind(1, u.username).bind(2, u.nome).bind(3, u.administrador).bind(4, u.ativo).run();
               });
    insertRows(file,
               "INSERT INTO ORBEK__PERMISSAO_USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA, NO_INSERT, NO_UPDATE, "
               "NO_DELETE) VALUES (?1, ?2, ?3, ?4, ?5)",
               [](SqliteStatement &st) {
                   for (const Right &r : kRights)
                       st.bind(1, r.username).bind(2, r.empresa).bind(3, r.noInsert).bind(4, r.noUpdate)
                           .bind(5, r.noDelete).run();
               });
    insertRows(file,
               "INSERT INTO ORBEK_RH__FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CODIGO_EMPRESA, "
               "ALTERAR_MOVIMENTO_BANCARIO, PERMITE_ALTERAR_CONTA_BANCARIO) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
               [](SqliteStatement &st) {
                   // An employee without a login has a null username; it is replaced here, so no
                   // null pointer reaches bind.
                   for (const Employee &e : kEmployees)
                       st.bind(1, e.codigo).bind(2, e.nome).bind(3, e.username ? e.username : "").bind(4, e.empresa)
                           .bind(5, e.alterarMovimento).bind(6, e.alterarConta).run();
               });
}

// chart decides only PLANO_CONTAS_UNIFICADO. Accounts, commitments and their links are written
// alike for both values, so this flag alone records the choice.
void writeSettings(SqliteFile &file, Chart chart)
{
    SqliteStatement config(file.handle(),
                           "INSERT INTO ORBEK__CONFIG_ORBEK (ID_CONFIG, PLANO_CONTAS_UNIFICADO, MOEDA_NACIONAL, "
                           "MOEDA_ESTRANGEIRA1, NOME_INSTALACAO) VALUES (1, ?1, 1, 2, 'Demonstração ORBEK')");
    config.bind(1, chart == Chart::Unified ? 1 : 0).run();
    // The industry counts every cheque with a due date as post-dated.
    file.exec(QStringLiteral(
        "INSERT INTO ORBEK_FIN__PARAMETROS (CODIGO_EMPRESA, FORMA_SALDO_SEM_CHEQUE_PRE, CODIGO_ESPECIE_TRANSF_DEBITO, "
        "CODIGO_ESPECIE_TRANSF_CREDITO) VALUES (1, 'V', 'TRD', 'TRC'), (2, 'V', 'TRD', 'TRC'), "
        "(3, 'C', 'TRD', 'TRC'), (4, 'V', 'TRD', 'TRC')"));
}

} // namespace

void writeReferenceData(SqliteFile &file, Chart chart, DayRange quotations)
{
    // Companies come first because charts, rights, employees and settings name them. Currencies
    // and species have to be there before the settings that point to them. The calls add rows and
    // replace none, so a second run would write the same keys again.
    writeCompanies(file);
    writeBanks(file);
    writeCurrencies(file, quotations);
    writeCostsAndCharts(file);
    writeSpeciesAndHistories(file);
    writeUsers(file);
    writeSettings(file, chart);
}

// Needs the rows of writeReferenceData: the company, the agency, the currency and, when contabil
// is set, the parent account 110102. a.seq must be unique, since it is the bank account's key and
// also forms the key and number of its ledger account.
void writeBankAccount(SqliteFile &file, const BankAccount &a)
{
    std::int64_t contabil = 0;
    if (a.contabil) {
        // The ledger account goes into the owner's chart, while the bank account keeps its own
        // company. For company 2 and seq 5 the key is 1000005, in the chart of company 1, with
        // CONTA 11010205 and parent 10004.
        const int owner = chartOwner(a.empresa);
        // For company codes below 100 the template's keys end at 99 * 10000 + 19 = 990019, so the
        // ranges cannot meet; company 100 would begin at 1000001.
        contabil = 1000000 + a.seq; // apart from the template's keys
        SqliteStatement st(file.handle(),
                           "INSERT INTO ORBEK_FIS__CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, "
                           "DESCRICAO, CODIGO_CONTA_CONTABIL_PAI, POSSUI_CENTRO_CUSTO) VALUES (?1, ?2, ?3, ?4, ?5, 0)");
        // Up to seq 99 the number still begins with its parent's, 110102; seq 100 gives 11010300.
        // The limit of 60 characters includes the eight of the prefix, which leaves 52 for the
        // name.
        st.bind(1, contabil).bind(2, owner).bind(3, 11010200 + a.seq)
            .bind(4, QStringLiteral("BANCO - %1").arg(a.nome).left(60).toUpper())
            .bind(5, accountKey(owner, 110102)).run();
    }
    SqliteStatement st(file.handle(),
                       "INSERT INTO ORBEK_FIN__CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
                       "SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME, ATIVA, CODIGO_INDICE, CODIGO_CONTA_CONTABIL, "
                       "DATA_ABERTURA) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    st.bind(1, a.seq).bind(2, a.empresa).bind(3, a.agencia).bind(4, a.numero).bind(5, a.nome)
        .bind(6, a.ativa ? "S" : "N").bind(7, a.indice);
    // contabil is still 0 when no ledger account was made, and the column is then Null.
    contabil ? st.bind(8, contabil) : st.bindNull(8);
    st.bind(9, a.abertura).run();
}

// The keys come in the order of kAgencies, ready for the agencia of a BankAccount.
std::vector<std::int64_t> referenceAgencies()
{
    std::vector<std::int64_t> seqs;
    for (const Agency &a : kAgencies)
        seqs.push_back(a.seq);
    return seqs;
}

} // namespace erp::db
