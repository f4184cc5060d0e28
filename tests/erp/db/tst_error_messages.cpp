// ORBEK.PKG_ERRO.MENSAGEM_ERRO: the texts of the errors the module can meet
// become messages for people; unknown texts come back as they are.

#include "erp_fixture.h"

#include "platform/db/errors.h"

#include <gtest/gtest.h>

using namespace erp::db;
using namespace erp::db::testing;
using platform::DateTime;
using platform::Variant;
using platform::db::DatabaseError;

namespace {

const QString kTranslate = QStringLiteral("select orbek.pkg_erro.mensagem_erro(:1) mensagem from dual");

class ErrorMessages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { file = new ErpFile(Content::Reference); }
    static void TearDownTestSuite() { delete file; }
    static ErpFile *file;

    QString translate(const QString &text)
    {
        ErpConnection conn(file->path());
        return conn.value(kTranslate, {{QStringLiteral("1"), text}}).toString();
    }
};

ErpFile *ErrorMessages::file = nullptr;

struct Case {
    const char *text;
    const char *message;
};

const Case kCases[] = {
    {"UNIQUE constraint failed: ORBEK_FIN__BANCO.CODIGO_BANCO",
     "Registro já cadastrado: já existe um registro com o mesmo valor em ORBEK_FIN.BANCO.CODIGO_BANCO."},
    {"ORA-00001: unique constraint (ORBEK_FIN.PK_BANCO) violated",
     "Registro já cadastrado: a chave informada já existe (restrição ORBEK_FIN.PK_BANCO)."},
    {"ORA-02291: integrity constraint (ORBEK_FIN.FK_MOV_HIST) violated - parent key not found",
     "Registro relacionado não encontrado: o código informado não existe no cadastro de origem (restrição "
     "ORBEK_FIN.FK_MOV_HIST)."},
    {"ORA-02292: integrity constraint (ORBEK_FIN.FK_REL_MOV) violated - child record found",
     "Registro em uso: existem outros registros que dependem deste (ORBEK_FIN.FK_REL_MOV). Exclua-os antes."},
    {"FOREIGN KEY constraint failed",
     "Operação não permitida: um código informado não existe no cadastro relacionado, ou o registro está em uso por "
     "outros registros."},
    {"NOT NULL constraint failed: ORBEK_FIN__MOVIMENTO_BANCARIO.VALOR",
     "Campo obrigatório não informado: VALOR (ORBEK_FIN.MOVIMENTO_BANCARIO)."},
    {"ORA-01400: cannot insert NULL into (\"ORBEK_FIN\".\"MOVIMENTO_BANCARIO\".\"VALOR\")",
     "Campo obrigatório não informado: VALOR (ORBEK_FIN.MOVIMENTO_BANCARIO)."},
    {"ORA-12899: value too large for column \"ORBEK_FIN\".\"MOVIMENTO_BANCARIO\".\"COMPLEMENTO\" (actual: 45, "
     "maximum: 40)",
     "Valor muito grande para o campo COMPLEMENTO (ORBEK_FIN.MOVIMENTO_BANCARIO)."},
    {"CHECK constraint failed: TAMANHO_COMPLEMENTO", "Valor muito grande para o campo COMPLEMENTO."},
    {"ORA-01438: value larger than specified precision allowed for this column", "Valor muito grande para o campo."},
    {"ORA-03113: end-of-file on communication channel",
     "A conexão com o banco de dados foi perdida. Feche o programa e entre novamente; o que não foi gravado precisa "
     "ser refeito."},
    {"disk I/O error",
     "A conexão com o banco de dados foi perdida. Feche o programa e entre novamente; o que não foi gravado precisa "
     "ser refeito."},
    {"database is locked",
     "Os dados estão bloqueados por outro usuário neste momento. Aguarde alguns instantes e tente novamente."},
    {"ORA-20901: CTB_ONLINE - Contabilização online recusada: dados contábeis incompletos.",
     "Contabilização online: o movimento não pôde ser contabilizado porque os dados contábeis estão incompletos. "
     "Verifique a relação de inconsistências contábeis."},
    {"ORA-20302: O valor da transferência deve ser maior que zero.",
     "O valor da transferência deve ser maior que zero."},
    {"Algo que ninguém previu", "Algo que ninguém previu"},
};

TEST_F(ErrorMessages, KnownTextsBecomeMessagesAndOthersStay)
{
    for (const Case &c : kCases)
        EXPECT_EQ(translate(QString::fromUtf8(c.text)), QString::fromUtf8(c.message)) << c.text;
    ErpConnection conn(file->path());
    EXPECT_TRUE(conn.value(QStringLiteral("select orbek.pkg_erro.mensagem_erro(NULL) from dual")).isNull());
}

// Errors the database really raises, as the driver reports them.
TEST_F(ErrorMessages, RealRefusalsOfTheDatabaseAreTranslated)
{
    ErpConnection conn(file->path());
    const QString insert = QStringLiteral(
        "INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
        "CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, COMPLEMENTO) VALUES (:K, :C, :D, :E, 111, :V, :X)");
    const Variant d = DateTime(double(day(2025, 5, 5)));
    conn.exec(insert, {{QStringLiteral("K"), 1}, {QStringLiteral("C"), 1}, {QStringLiteral("D"), d},
                       {QStringLiteral("E"), QStringLiteral("DIN")}, {QStringLiteral("V"), 10.0}, {QStringLiteral("X"), Variant()}});
    conn.exec(QStringLiteral("INSERT INTO ORBEK_FIN.RELACIONA_MOVTO_BANCARIO (SEQUENCIAL_RELACIONA, "
                             "SEQUENCIAL_MOVIMENTO_BANCARIO, TIPO_DOCUMENTO) VALUES (1, 1, 'R')"));

    struct Provoked {
        QString sql;
        Params params;
        const char *starts;
    };
    const Provoked provoked[] = {
        {insert, {{QStringLiteral("K"), 1}, {QStringLiteral("C"), 1}, {QStringLiteral("D"), d},
                  {QStringLiteral("E"), QStringLiteral("DIN")}, {QStringLiteral("V"), 1.0}, {QStringLiteral("X"), Variant()}},
         "Registro já cadastrado"},
        {insert, {{QStringLiteral("K"), 2}, {QStringLiteral("C"), 77}, {QStringLiteral("D"), d},
                  {QStringLiteral("E"), QStringLiteral("DIN")}, {QStringLiteral("V"), 1.0}, {QStringLiteral("X"), Variant()}},
         "Operação não permitida"},
        {insert, {{QStringLiteral("K"), 3}, {QStringLiteral("C"), 1}, {QStringLiteral("D"), d},
                  {QStringLiteral("E"), QStringLiteral("DIN")}, {QStringLiteral("V"), Variant()}, {QStringLiteral("X"), Variant()}},
         "Campo obrigatório não informado: VALOR"},
        {insert, {{QStringLiteral("K"), 4}, {QStringLiteral("C"), 1}, {QStringLiteral("D"), d},
                  {QStringLiteral("E"), QStringLiteral("DIN")}, {QStringLiteral("V"), 1.0},
                  {QStringLiteral("X"), QString(45, QLatin1Char('a'))}},
         "Valor muito grande para o campo COMPLEMENTO"},
        {QStringLiteral("DELETE ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1"), {},
         "Registro em uso"},
    };
    for (const Provoked &p : provoked) {
        try {
            conn.exec(p.sql, p.params);
            ADD_FAILURE() << "not refused: " << p.starts;
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(translate(e.databaseText()).startsWith(QString::fromUtf8(p.starts)))
                << e.databaseText().toStdString() << " -> " << translate(e.databaseText()).toStdString();
        }
    }
}

} // namespace
