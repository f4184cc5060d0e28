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

// Runs error texts through the SQL translation function and checks the Portuguese text that comes
// back, on each engine the suite is instantiated for. One test feeds a fixed table of texts and
// expects exact messages. The other breaks rules in a database of its own, catches the exception
// and sends its raw database text down the same path, checking only how the message starts.
// Translation runs on the shared reference database, so the rows written to provoke errors stay
// out of it.
const QString kTranslate = QStringLiteral("select orbek.pkg_erro.mensagem_erro(:1) mensagem from dual");

class ErrorMessages : public ErpEngineTest {
protected:
    // Opens a connection for every call, so translating does not depend on the state of the
    // connection whose statement was just refused. The text goes in as a bind parameter because
    // many samples hold quotes and parentheses that would otherwise need escaping.
    QString translate(const QString &text)
    {
        ErpConnection conn(shared(Content::Reference));
        return conn.value(kTranslate, {{QStringLiteral("1"), text}}).toString();
    }
};

struct Case {
    // Both strings are UTF-8 bytes. The input must go through fromUtf8, or a text such as "Algo
    // que ninguém previu" would lose its accent on the way in.
    const char *text;
    const char *message;
};

// Different texts for one problem must give one message: the NOT NULL text and ORA-01400 both end
// as VALOR (ORBEK_FIN.MOVIMENTO_BANCARIO). ORBEK_FIN__BANCO is expected back as ORBEK_FIN.BANCO,
// and PostgreSQL's lower-case names in upper case. A check named TAMANHO_ plus a column counts as
// a length error on that column, while other checks are reported by their rule name. ORA-20302
// keeps just its own text, but ORA-20901 has a message of its own.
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
     "A conexão com o banco de dados foi perdida: o que ainda não estava gravado não foi gravado. Tente de novo; o "
     "programa se conecta outra vez. Se o erro continuar, feche o programa e entre novamente."},
    {"disk I/O error",
     "A conexão com o banco de dados foi perdida: o que ainda não estava gravado não foi gravado. Tente de novo; o "
     "programa se conecta outra vez. Se o erro continuar, feche o programa e entre novamente."},
    {"database is locked",
     "Os dados estão bloqueados por outro usuário neste momento. Aguarde alguns instantes e tente novamente."},
    {"ORA-20901: CTB_ONLINE - Contabilização online recusada: dados contábeis incompletos.",
     "Contabilização online: o movimento não pôde ser contabilizado porque os dados contábeis estão incompletos. "
     "Verifique a relação de inconsistências contábeis."},
    {"ORA-20302: O valor da transferência deve ser maior que zero.",
     "O valor da transferência deve ser maior que zero."},
    // PostgreSQL's texts, as its driver gives them: SQLSTATE and message.
    {"23505: duplicate key value violates unique constraint \"movimento_bancario_pkey\"",
     "Registro já cadastrado: a chave informada já existe (restrição MOVIMENTO_BANCARIO_PKEY)."},
    {"23503: insert or update on table \"movimento_bancario\" violates foreign key constraint "
     "\"movimento_bancario_codigo_historico_fkey\"",
     "Registro relacionado não encontrado: o código informado não existe no cadastro de origem (restrição "
     "MOVIMENTO_BANCARIO_CODIGO_HISTORICO_FKEY)."},
    {"23503: update or delete on table \"movimento_bancario\" violates foreign key constraint "
     "\"conciliacao_sequencial_movimento_bancario_fkey\" on table \"conciliacao\"",
     "Registro em uso: existem outros registros que dependem deste (CONCILIACAO). Exclua-os antes."},
    {"23502: null value in column \"valor\" of relation \"movimento_bancario\" violates not-null constraint",
     "Campo obrigatório não informado: VALOR (MOVIMENTO_BANCARIO)."},
    {"23514: new row for relation \"movimento_bancario\" violates check constraint \"tamanho_valor\"",
     "Valor muito grande para o campo VALOR."},
    {"23514: new row for relation \"movimento_bancario\" violates check constraint \"movimento_bancario_situacao_check\"",
     "Valor inválido: a regra MOVIMENTO_BANCARIO_SITUACAO_CHECK não foi atendida."},
    {"22001: value too long for type character varying(40)", "Valor muito grande para o campo."},
    {"40P01: deadlock detected",
     "Os dados estão bloqueados por outro usuário neste momento. Aguarde alguns instantes e tente novamente."},
    {"57P01: terminating connection due to administrator command",
     "A conexão com o banco de dados foi perdida: o que ainda não estava gravado não foi gravado. Tente de novo; o "
     "programa se conecta outra vez. Se o erro continuar, feche o programa e entre novamente."},
    {"Algo que ninguém previu", "Algo que ninguém previu"},
};

// Both engines read every text the same way, whichever engine gave it.
TEST_P(ErrorMessages, KnownTextsBecomeMessagesAndOthersStay)
{
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the streamed
    // input text tells which case failed. The comparison is of whole strings, so a changed accent
    // or full stop in the SQL function fails here.
    for (const Case &c : kCases)
        EXPECT_EQ(translate(QString::fromUtf8(c.text)).toStdString(), std::string(c.message)) << c.text;
    ErpConnection conn(shared(Content::Reference));
    // NULL must come back as NULL, neither as a message nor as the text of an unknown error.
    EXPECT_TRUE(conn.value(QStringLiteral("select orbek.pkg_erro.mensagem_erro(NULL) from dual")).isNull());
}

// Errors the database really raises, as the driver reports them.
TEST_P(ErrorMessages, RealRefusalsOfTheDatabaseAreTranslated)
{
    // The inserts below need a database apart from the shared one, which other tests read and
    // translate() uses.
    ErpDatabase db(engine(), Content::Reference);
    ErpConnection conn(db.target());
    // The expected message depends on the engine in two cases: PostgreSQL tells a missing parent
    // from a row in use, and its length error leaves out the column.
    const bool server = engine() == Engine::PostgreSQL;
    // CODIGO_HISTORICO is fixed at 111, so each case below varies just the bound values and breaks
    // one rule at a time.
    const QString insert = QStringLiteral(
        "INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
        "CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, COMPLEMENTO) VALUES (:K, :C, :D, :E, 111, :V, :X)");
    const Variant d = DateTime(double(day(2025, 5, 5)));
    // Movement 1 must be accepted, since it stands outside the try block. It is the row that the
    // first case duplicates and the last one tries to delete.
    conn.exec(insert, {{QStringLiteral("K"), 1}, {QStringLiteral("C"), 1}, {QStringLiteral("D"), d},
                       {QStringLiteral("E"), QStringLiteral("DIN")}, {QStringLiteral("V"), 10.0}, {QStringLiteral("X"), Variant()}});
    // This dependent row is what makes the final DELETE fail; without it movement 1 would simply
    // be removed.
    conn.exec(QStringLiteral("INSERT INTO ORBEK_FIN.RELACIONA_MOVTO_BANCARIO (SEQUENCIAL_RELACIONA, "
                             "SEQUENCIAL_MOVIMENTO_BANCARIO, TIPO_DOCUMENTO) VALUES (1, 1, 'R')"));

    struct Provoked {
        QString sql;
        Params params;
        // Just the opening words are compared, because what follows can carry constraint names
        // that differ between the engines.
        const char *starts;
    };
    // In order: key 1 again, account 77 without a parent row, a null VALOR, a COMPLEMENTO of 45
    // letters, and a delete of a row in use. Keys 2 to 4 are unused, so a duplicate key cannot
    // hide the error each case is after.
    const Provoked provoked[] = {
        {insert, {{QStringLiteral("K"), 1}, {QStringLiteral("C"), 1}, {QStringLiteral("D"), d},
                  {QStringLiteral("E"), QStringLiteral("DIN")}, {QStringLiteral("V"), 1.0}, {QStringLiteral("X"), Variant()}},
         "Registro já cadastrado"},
        {insert, {{QStringLiteral("K"), 2}, {QStringLiteral("C"), 77}, {QStringLiteral("D"), d},
                  {QStringLiteral("E"), QStringLiteral("DIN")}, {QStringLiteral("V"), 1.0}, {QStringLiteral("X"), Variant()}},
         server ? "Registro relacionado não encontrado" : "Operação não permitida"},
        {insert, {{QStringLiteral("K"), 3}, {QStringLiteral("C"), 1}, {QStringLiteral("D"), d},
                  {QStringLiteral("E"), QStringLiteral("DIN")}, {QStringLiteral("V"), Variant()}, {QStringLiteral("X"), Variant()}},
         "Campo obrigatório não informado: VALOR"},
        {insert, {{QStringLiteral("K"), 4}, {QStringLiteral("C"), 1}, {QStringLiteral("D"), d},
                  {QStringLiteral("E"), QStringLiteral("DIN")}, {QStringLiteral("V"), 1.0},
                  {QStringLiteral("X"), QString(45, QLatin1Char('a'))}},
         // The server's length check does not name the column.
         server ? "Valor muito grande para o campo." : "Valor muito grande para o campo COMPLEMENTO"},
        {QStringLiteral("DELETE ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1"), {},
         "Registro em uso"},
    };
    for (const Provoked &p : provoked) {
        try {
            conn.exec(p.sql, p.params);
            // Reached only when the database accepts the statement. The failure is not fatal, so
            // the other cases still run.
            ADD_FAILURE() << "not refused: " << p.starts;
        } catch (const DatabaseError &e) {
            // The raw databaseText() is what the SQL function has to recognise. The streamed part,
            // with its second translation, is evaluated only if the check fails.
            EXPECT_TRUE(translate(e.databaseText()).startsWith(QString::fromUtf8(p.starts)))
                << e.databaseText().toStdString() << " -> " << translate(e.databaseText()).toStdString();
        }
    }
}

// Tests written with TEST_P run nothing until the suite is instantiated, so both tests above
// depend on this line.
ERP_ON_BOTH_ENGINES(ErrorMessages);

} // namespace
