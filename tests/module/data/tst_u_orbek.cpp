// The shared database routines on the demo database, through the module's
// connection "Data_Base".

#include "datamodulefixture.h"

#include "erp/db/routines.h"
#include "erp/db/sequence.h"
#include "erp/db/sqlite_file.h"
#include "module/data/U_ORBEK.h"
#include "platform/core/errors.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace orbek;

using namespace U_ORBEK;
using platform::Variant;
using hosttest::exec;

// The static member needs one definition in the program. It is null until the fixture's site is
// set up, and the sequence lock test below reads the database's path through it.
hosttest::DemoSite *DataModuleTest::site = nullptr;

namespace {

using Routines = DataModuleTest;

TEST(RoutinesWithoutDatabase, NomeDaEmpresaOfNoCompanyNeedsNoQuery)
{
    // No "Data_Base" exists here: any query would fail.
    EXPECT_EQ(NomeDaEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeDaEmpresa(-5), QStringLiteral("<Todas>"));
    // A real code does go to the database and fails for want of a connection, which shows that the
    // two calls above sent no query.
    EXPECT_THROW(NomeDaEmpresa(1), platform::db::DatabaseError);
}

TEST_F(Routines, NomeDaEmpresaUpperCasesOnlyAToZ)
{
    // Letters outside a to z keep the case they are stored in: the ú of Indústria stays small in
    // INDúSTRIA. Company 99 does not exist and gives an empty name instead of an error.
    const struct {
        double codigo;
        QString nome;
    } cases[] = {
        {1, QStringLiteral("COMERCIAL PAULISTA DE ALIMENTOS LTDA")},
        {3, QStringLiteral("INDúSTRIA MINEIRA DE EMBALAGENS S.A.")},
        {4, QStringLiteral("AGROPECUáRIA CERRADO GOIANO LTDA")},
        {99, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NomeDaEmpresa(c.codigo), c.nome) << c.codigo;
}

TEST_F(Routines, LogotipoEmpresaIsTheCurrentCompanysBitmapOrNothing)
{
    const QImage logo = LogotipoEmpresa();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(96, 48));

    // The changes to the logo are made inside this transaction, and the test never commits it.
    platform::db::TransactionGuard undo(hostDb());
    exec(hostDb(), QStringLiteral("UPDATE ORBEK_FIS.EMPRESA SET LOGOTIPO = NULL WHERE CODIGO_EMPRESA = 1"));
    EXPECT_TRUE(LogotipoEmpresa().isNull());
    // Bytes that are no image give the same null picture as a NULL column, with no exception for
    // the caller to handle.
    exec(hostDb(), QStringLiteral("UPDATE ORBEK_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 1"),
         {{QStringLiteral("L"), Variant::blob("not a bitmap")}});
    EXPECT_TRUE(LogotipoEmpresa().isNull());
    // Both updates were limited to company 1, so the logo of company 2 is still whole and shows
    // that the routine follows the session's company.
    dataModule->SetEmpresa(2);
    EXPECT_FALSE(LogotipoEmpresa().isNull());
    // A session with no company set has no logo either: the routine returns a null picture here
    // too.
    exec(hostDb(), QStringLiteral("BEGIN ORBEK.PKG_ORBEK.SET_EMPRESA(NULL); END;"));
    EXPECT_TRUE(LogotipoEmpresa().isNull());
}

TEST_F(Routines, UsuarioAtualIsTheConnectionsUser)
{
    EXPECT_EQ(UsuarioAtual(), hosttest::kUser);
}

TEST_F(Routines, BuscaCampoFindsOneValueUnderTheCallersCondition)
{
    const QString conta = QStringLiteral("ORBEK_FIN.CONTA_CORRENTE");
    const QString historico = QStringLiteral("ORBEK_FIN.Historico_Bancario");
    // Each row gives the five arguments and the value wanted back, where a null Variant means that
    // nothing was found. Account 123456 belongs to company 1, so the same number asked for under
    // company 3 finds nothing. History 202 is a transfer: it is missing under transferencia = 0
    // and found under transferencia = 1, there with its key given as text and the names in small
    // letters. A null key finds no row, as no comparison with NULL is true in SQL.
    const struct {
        QString tabela, campo, chave, condicao;
        Variant valor;
        Variant expected;
    } cases[] = {
        {conta, QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QStringLiteral("NUMERO_CONTA"),
         QStringLiteral("CODIGO_EMPRESA = '1'"), QStringLiteral("123456"), Variant(1)},
        {conta, QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QStringLiteral("NUMERO_CONTA"),
         QStringLiteral("CODIGO_EMPRESA = '3'"), QStringLiteral("123456"), Variant()},
        {QStringLiteral("ORBEK_FIN.ESPECIE_MOVIMENTO"), QStringLiteral("DECODE(TIPO,'D','Débito','C','Crédito')"),
         QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"), QString(), QStringLiteral("CHE"), Variant("Débito")},
        {historico, QStringLiteral("Descricao"), QStringLiteral("Codigo_Historico_Bancario"),
         QStringLiteral("(transferencia = 0)"), 101, Variant("PAGAMENTO A FORNECEDOR")},
        {historico, QStringLiteral("Descricao"), QStringLiteral("Codigo_Historico_Bancario"),
         QStringLiteral("(transferencia = 0)"), 202, Variant()},
        {QStringLiteral("orbek_fin.historico_bancario"), QStringLiteral("descricao"),
         QStringLiteral("codigo_historico_bancario"), QStringLiteral("transferencia = 1"), QStringLiteral("202"),
         Variant("TRANSFERÊNCIA ENTRE EMPRESAS DO GRUPO")},
        {QStringLiteral("orbek_fis.empresa"), QStringLiteral("razao_social"), QStringLiteral("codigo_empresa"),
         QString(), 4, Variant("Agropecuária Cerrado Goiano Ltda")},
        // What people type travels as a parameter, never as SQL.
        {QStringLiteral("orbek_fis.empresa"), QStringLiteral("razao_social"), QStringLiteral("codigo_empresa"),
         QString(), QStringLiteral("1' OR '1'='1"), Variant()},
        {QStringLiteral("orbek_fis.empresa"), QStringLiteral("razao_social"), QStringLiteral("codigo_empresa"),
         QString(), Variant(), Variant()},
    };
    // The message of a failure names the field and the key, since several rows share the same
    // table.
    for (const auto &c : cases) {
        EXPECT_EQ(BuscaCampo(c.tabela, c.campo, c.chave, c.condicao, c.valor), c.expected)
            << c.campo.toStdString() << " / " << c.valor.debugString().toStdString();
    }
}

TEST(BuscaCampoStatement, HasASecondLineOnlyForACondition)
{
    EXPECT_EQ(BuscaCampoSQL(QStringLiteral("ORBEK_GER.Empenho"), QStringLiteral("Descricao"),
                            QStringLiteral("Codigo_Empenho"), QString()),
              QStringList{QStringLiteral("SELECT Descricao FROM ORBEK_GER.Empenho WHERE Codigo_Empenho = :1")});
    // The condition is put into parentheses of its own, so that an OR inside it cannot loosen the
    // test on the key. One that comes with parentheses simply gets a second pair: (transferencia =
    // 0) becomes AND ((transferencia = 0)).
    EXPECT_EQ(BuscaCampoSQL(QStringLiteral("ORBEK_FIN.Historico_Bancario"), QStringLiteral("Descricao"),
                            QStringLiteral("Codigo_Historico_Bancario"), QStringLiteral("(transferencia = 0)")),
              (QStringList{QStringLiteral(
                               "SELECT Descricao FROM ORBEK_FIN.Historico_Bancario WHERE Codigo_Historico_Bancario = :1"),
                           QStringLiteral("AND ((transferencia = 0))")}));
}

TEST(BuscaCampoStatement, RefusesPiecesThatWouldChangeTheStatement)
{
    const QString ok = QStringLiteral("ORBEK_FIS.EMPRESA");
    // Table, field, key and condition become part of the SQL text, unlike the value, which is
    // bound as :1. Refused are an alias after the table, an operator in the key, a semicolon, both
    // comment marks, a blank field, a second parameter, double quotes and a text whose quote is
    // never closed. In that last one, the parenthesis added after the condition would be swallowed
    // by the open text.
    const struct {
        QString tabela, campo, chave, condicao, refused;
    } cases[] = {
        {QStringLiteral("ORBEK_FIS.EMPRESA X"), QStringLiteral("A"), QStringLiteral("B"), QString(),
         QStringLiteral("ORBEK_FIS.EMPRESA X")},
        {ok, QStringLiteral("A"), QStringLiteral("B = 1 OR 1"), QString(), QStringLiteral("B = 1 OR 1")},
        {ok, QStringLiteral("A; DELETE ORBEK_FIS.EMPRESA"), QStringLiteral("B"), QString(),
         QStringLiteral("A; DELETE ORBEK_FIS.EMPRESA")},
        {ok, QStringLiteral("A -- x"), QStringLiteral("B"), QString(), QStringLiteral("A -- x")},
        {ok, QStringLiteral("/* x */ A"), QStringLiteral("B"), QString(), QStringLiteral("/* x */ A")},
        {ok, QStringLiteral(" "), QStringLiteral("B"), QString(), QStringLiteral(" ")},
        {ok, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C = :outro"), QStringLiteral("C = :outro")},
        {ok, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("\"C\" = 1"), QStringLiteral("\"C\" = 1")},
        {ok, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C = 'x) OR (1=1"),
         QStringLiteral("C = 'x) OR (1=1")},
    };
    for (const auto &c : cases) {
        try {
            BuscaCampoSQL(c.tabela, c.campo, c.chave, c.condicao);
            ADD_FAILURE() << "accepted: " << c.refused.toStdString();
        } catch (const platform::Error &e) {
            // The message must quote the very piece that was refused. With the quotation marks in
            // the search, even the field made of one blank is told apart from the blanks between
            // words.
            EXPECT_TRUE(e.message().contains(QLatin1Char('"') + c.refused + QLatin1Char('"'))) << e.message().toStdString();
        }
    }
    // Texts in quotes may hold anything but their closing quote, written twice inside.
    EXPECT_NO_THROW(BuscaCampoSQL(ok, QStringLiteral("DECODE(A, 'it''s; -- /*', 1)"), QStringLiteral("B"),
                                  QStringLiteral("C <> 'x' AND D >= 2")));
}

TEST_F(Routines, ValorConfiguracaoReadsTheConfigurationRow)
{
    EXPECT_EQ(ValorConfiguracao(QStringLiteral("moeda_nacional")), Variant(1));
    EXPECT_EQ(ValorConfiguracao(QStringLiteral("moeda_estrangeira1")), Variant(2));
    EXPECT_EQ(ValorConfiguracao(QStringLiteral("plano_contas_unificado")), Variant(0));
    // The name of a setting is the name of a column and goes into the statement as text, so
    // anything beyond a plain name is refused.
    EXPECT_THROW(ValorConfiguracao(QStringLiteral("moeda_nacional FROM ORBEK.USUARIO --")), platform::Error);

    // An empty table gives null, which a caller can tell from a setting stored as 0, such as
    // plano_contas_unificado above.
    platform::db::TransactionGuard undo(hostDb());
    exec(hostDb(), QStringLiteral("DELETE FROM ORBEK.CONFIG_ORBEK"));
    EXPECT_TRUE(ValorConfiguracao(QStringLiteral("moeda_nacional")).isNull());
}

TEST_F(Routines, EmpresaAtualFollowsTheSessionAndIsZeroWithoutOne)
{
    EXPECT_EQ(EmpresaAtual(), Variant(1));
    dataModule->SetEmpresa(3);
    EXPECT_EQ(EmpresaAtual(), Variant(3));
    // The host's connection is the module's: both see the same company.
    EXPECT_EQ(hosttest::rows(hostDb(), QStringLiteral("select ORBEK.PKG_ORBEK.Get_Empresa from dual")),
              QStringList{QStringLiteral("3")});
    // The package holds NULL now, but the routine answers 0, so callers get a number with or
    // without a company.
    exec(hostDb(), QStringLiteral("BEGIN ORBEK.PKG_ORBEK.SET_EMPRESA(NULL); END;"));
    EXPECT_EQ(EmpresaAtual(), Variant(0));
    // Company 99 is not in the demo data, and the database's refusal reaches the caller as it is.
    EXPECT_THROW(dataModule->SetEmpresa(99), platform::db::DatabaseError);
}

TEST_F(Routines, ProximoSequencialTrimsTheNameAndNamesItWhenAnythingFails)
{
    // The sequence may stand anywhere when the test starts, so the second number is compared with
    // the first one. Getting first + 1 for the padded name shows that both spellings reach the
    // same sequence.
    const double first = ProximoSequencial(QStringLiteral("orbek_fin.sq_movimento_bancario"));
    EXPECT_GT(first, 0);
    EXPECT_EQ(ProximoSequencial(QStringLiteral("  orbek_fin.sq_movimento_bancario  ")), first + 1);

    // The name in the message is the trimmed one. A text that is no name at all is answered with
    // the same words as a sequence that does not exist.
    const struct {
        QString given, named;
    } failing[] = {
        {QStringLiteral(" orbek_fin.sq_inexistente "), QStringLiteral("orbek_fin.sq_inexistente")},
        {QStringLiteral("dual; delete orbek.usuario"), QStringLiteral("dual; delete orbek.usuario")},
    };
    for (const auto &f : failing) {
        try {
            ProximoSequencial(f.given);
            ADD_FAILURE() << f.given.toStdString();
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Sequence ") + f.named + QStringLiteral(" não existe!"));
        }
    }
}

// A number that cannot be drawn because another process holds the
// sequence is reported as busy, not as a missing sequence.
TEST_F(Routines, ProximoSequencialSaysBusyWhenTheSequenceIsLocked)
{
    const double first = ProximoSequencial(QStringLiteral("orbek_fin.sq_movimento_bancario"));
    // A short wait makes the refusal come quickly. The setting is not tied to this test's objects,
    // so it is put back by hand before the last draw.
    erp::db::setSequenceLockWait(50);
    {
        // The sequences are kept in a file of their own, opened here a second time as another
        // process would. BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a
        // first write, so the draw below cannot store its new number.
        erp::db::SqliteFile other(erp::db::sequenceFilePath(site->databasePath()), false);
        other.exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            ProximoSequencial(QStringLiteral("orbek_fin.sq_movimento_bancario"));
            ADD_FAILURE() << "no error";
        } catch (const platform::db::DatabaseError &e) {
            EXPECT_EQ(e.category(), platform::db::DatabaseError::Category::Busy);
            EXPECT_EQ(e.message(), QStringLiteral("O banco de dados está em uso por outro usuário. Tente novamente."));
        }
        other.exec(QStringLiteral("ROLLBACK"));
    }
    erp::db::setSequenceLockWait(10000);
    // The refused attempt used up no number: the next draw continues right after the first one.
    EXPECT_EQ(ProximoSequencial(QStringLiteral("orbek_fin.sq_movimento_bancario")), first + 1);
}

TEST_F(Routines, DataHoraServidorIsTheServersClock)
{
    // The offset is in seconds and the times below are in days: 7200 seconds are 2 hours, or 2.0 /
    // 24 of a day. A routine that read the local clock directly would come out two hours after the
    // upper bound.
    erp::db::setServerClockOffset(-7200);
    const double before = platform::DateTime::now().days() - 2.0 / 24;
    const double servidor = DataHoraServidor().days();
    const double after = platform::DateTime::now().days() - 2.0 / 24;
    // Put back before the checks, so that the shifted clock does not reach the tests that follow.
    erp::db::setServerClockOffset(0);
    EXPECT_LE(before, servidor);
    EXPECT_LE(servidor, after);
}

TEST_F(Routines, RegistroModificadoByState)
{
    EXPECT_FALSE(RegistroModificado(nullptr));
    platform::db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql({QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO FROM ORBEK_FIS.EMPRESA "
                                 "WHERE CODIGO_EMPRESA = :E")});
    query.setCachedUpdates(true);
    // No company has the code 99, so the query opens on an empty result. This gives an open query
    // without a record, as opposed to the closed one just before.
    query.paramByName(QStringLiteral("E")).setAsInteger(99);
    EXPECT_FALSE(RegistroModificado(&query)); // closed
    query.open();
    EXPECT_FALSE(RegistroModificado(&query)); // no current record
    query.close();
    query.paramByName(QStringLiteral("E")).setAsInteger(1);
    query.open();
    platform::db::Field &nome = query.fieldByName(QStringLiteral("RAZAO_SOCIAL"));
    platform::db::Field &logo = query.fieldByName(QStringLiteral("LOGOTIPO"));

    EXPECT_FALSE(RegistroModificado(&query));
    // The flag is set by hand, without edit and without a new value, so it is the field's own mark
    // that the routine reads here.
    logo.setModified(true);
    EXPECT_TRUE(RegistroModificado(&query)); // a written blob counts in browse state
    logo.setModified(false);

    query.edit();
    EXPECT_FALSE(RegistroModificado(&query));
    // A value is written, yet the answer stays false: in edit state the new value is weighed
    // against the old one, and the act of writing does not count.
    nome.setValue(nome.oldValue());
    EXPECT_FALSE(RegistroModificado(&query)); // the same text is no change
    nome.setValue(QStringLiteral("Outra Razão"));
    EXPECT_TRUE(RegistroModificado(&query));
    query.cancel();

    // A new record starts out unmodified although it is not stored yet. The first value put into
    // it changes the answer, even a 0.
    query.append();
    EXPECT_FALSE(RegistroModificado(&query));
    query.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(0);
    EXPECT_TRUE(RegistroModificado(&query)); // any value, a default included
    query.cancel();
}

TEST_F(Routines, ParametrosSessaoBDETakesTheHostsRowsInOrderAndDeletesThem)
{
    // The last argument is the row's order, and the rows are added out of order on purpose: 20,
    // 10, 30, 5 and 1.
    hosttest::addSessionRow(hostDb(), QStringLiteral("*BDE*B"), QStringLiteral("2"), 20);
    hosttest::addSessionRow(hostDb(), QStringLiteral("*BDE*A"), Variant(), 10);
    hosttest::addSessionRow(hostDb(), QStringLiteral("*BDE*X*BDE*"), QStringLiteral("x"), 30);
    hosttest::addSessionRow(hostDb(), QStringLiteral("*bde*MINUSCULO"), QStringLiteral("m"), 5);
    hosttest::addSessionRow(hostDb(), QStringLiteral("OUTRO"), QStringLiteral("o"), 1);

    // The marked rows come back by their order, 10, 20 and 30, one NAME=value line for each. A
    // null value leaves nothing after the = sign, and the mark is taken out of the name wherever
    // it stands, so *BDE*X*BDE* becomes X.
    EXPECT_EQ(ParametrosSessaoBDE(), QStringLiteral("A=\r\nB=2\r\nX=x\r\n"));
    // A mark in small letters does not count, so that row stays in the table together with the one
    // that has no mark.
    EXPECT_EQ(hosttest::sessionRows(hostDb()),
              (QStringList{QStringLiteral("OUTRO|o|1"), QStringLiteral("*bde*MINUSCULO|m|5")}));
    // The first call used the rows up, so a second one has nothing to return.
    EXPECT_EQ(ParametrosSessaoBDE(), QString());
    // The two rows that were left on purpose would otherwise still be there for the next test.
    exec(hostDb(), QStringLiteral("DELETE FROM ORBEK.ORBEK_SESSION"));
}

} // namespace
