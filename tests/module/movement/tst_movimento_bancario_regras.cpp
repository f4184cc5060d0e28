// The screen's editing commands and the rules its list enforces: the
// account check and defaults of a new movement, the checks before a
// movement is saved under both charts, deletion with its links and the
// protection of contra-entries, and transfers.
//
// Saving is done here as the detail form's base saves (post and apply of
// the cache in a transaction), on the row the screen's "&Novo" inserted,
// so that each rule of the screen is seen on its own.

#include "tests/module/movement/movementsite.h"

#include "module/data/U_ORBEK.h"
#include "module/movement/U_Movimento_Bancario_Detalhe_Novo.h"
#include "platform/db/transaction.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/guard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace orbek;

using namespace movementtest;
using erp::db::Chart;
using platform::Variant;
using platform::db::Query;
using platform::ui::MessageAnswer;
using platform::ui::MessageType;

namespace {

using Rules = ScreenTest;

// Expected exactly when the account edit's text is refused; the case that shows the form must not
// produce it.
const QString kInvalida = QStringLiteral("Número de Conta Corrente Inválido !");

// Presses Ins where the focus is: the popup item "&Novo".
void pressInsert()
{
    // The key goes to the focused widget, so the caller has to leave the focus where Ins should
    // act, and some widget must have it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
}

// Each case first chooses account 45678 properly and only then types the other text, so that the
// check made by "&Novo" is seen apart from the account search.
TEST_F(Rules, NewIsRefusedUnlessTheAccountEditHoldsAnAccountNumber)
{
    const struct {
        QString typed;
        bool shown;
    } cases[] = {
        {QString(), false},
        {QStringLiteral("999"), false},
        // Another company's number passes; the movement still goes to the account chosen.
        {QStringLiteral("778899"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        showScreen();
        typeAccount(QStringLiteral("45678"));
        typeDate(QStringLiteral("02/01/2025"));
        const int linhas = gridRowCount();
        // Messages are cleared and the forms counted only after the account and date are set, so
        // what follows belongs to the insert alone. The form count runs on across the cases, which
        // is why a difference is compared.
        services.messages.clear();
        const int shownBefore = services.modal.shownCount();
        Variant conta;
        // The row's account has to be read while the form is open, since the new row is gone once
        // it closes. No is lined up before close(), so that a question put on closing does not
        // save the row. In the refused cases this handler does not run and conta stays null.
        services.modal.onNext([&](QDialog &dialog) {
            conta = tela().Q_Movimento_Bancario.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).value();
            services.messages.answer(MessageAnswer::No);
            dialog.close();
        });
        // With false the text is typed but the edit is not left: the focus stays there for
        // pressInsert() and the search for the new number has not run. That is why 778899 still
        // yields account 2, the one found for 45678.
        typeAccount(c.typed, false);
        pressInsert();
        EXPECT_EQ(services.modal.shownCount() - shownBefore, c.shown ? 1 : 0);
        EXPECT_EQ(messages().contains(kInvalida), !c.shown);
        if (c.shown)
            EXPECT_EQ(conta, Variant(2));
        else
            EXPECT_EQ(QApplication::focusWidget(), tela().Edit2);
        // Both outcomes must end alike, with no row left in editing and none added to the grid,
        // whether the form was refused or closed unsaved.
        EXPECT_EQ(tela().Q_Movimento_Bancario.state(), Query::State::Browse);
        EXPECT_EQ(gridRowCount(), linhas);
    }
}

// Runs "&Novo" for one account in the national currency and one in dollars. The defaults are
// compared with values worked out independently of the screen, and the numbers drawn from the
// sequence are followed through an abandoned insert.
TEST_F(Rules, ANewMovementTakesItsDefaultsAndTheRateOfTheAccountsCurrency)
{
    const struct {
        const char *what;
        int empresa;
        QString numero;
        int indice;
    } cases[] = {{"national account", 1, QStringLiteral("45678"), 1}, {"US$ account", 3, QStringLiteral("5500123"), 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        showScreen();
        if (c.empresa != 1)
            chooseCompany(c.empresa);
        typeAccount(c.numero);
        typeDate(QStringLiteral("14/03/2025"));
        ASSERT_EQ(messages(), QStringList());
        // Reading the sequence uses up a number. If this call gives 100, the screen's new row must
        // take 101, and the call at the end of the case must give 102.
        const double antes = U_ORBEK::ProximoSequencial(QStringLiteral("orbek_fin.sq_movimento_bancario"));
        // The rate for index 2 is asked of the database for 14/03/2025, the same day typed on the
        // screen; another day could give another rate. The national currency is worth exactly 1.
        const Variant cotacao = c.indice == 1
            ? Variant(1)
            : value(QStringLiteral("SELECT ORBEK_FIN.VALOR_INDICE(2, :D) FROM DUAL"), {{QStringLiteral("D"), day(2025, 3, 14)}});
        // If the dollar were worth 1 here, a screen that ignored the account's currency would
        // still pass the comparison of TC_VALOR.
        if (c.indice != 1) {
            ASSERT_FALSE(cotacao == Variant(1)) << "the demo's dollar must not be worth one real";
        }

        QStringList valores;
        // The values are copied out inside the handler because the inserted row exists only while
        // the form is open.
        services.modal.onNext([&](QDialog &dialog) {
            const Query &q = tela().Q_Movimento_Bancario;
            // The order of these fields must match the expected list compared after the form
            // closes, as the two lists are compared position by position.
            for (const char *campo : {"SEQUENCIAL_MOVIMENTO_BANCARIO", "SEQUENCIAL_CONTA_CORRENTE", "DATA", "NUMERO_CONTA",
                                      "NOME_CONTA", "ORIGEM", "SITUACAO", "IMPRIME_RECIBO", "CODIGO_INDICE", "TRANSFERENCIA"})
                valores << q.fieldByName(QString::fromLatin1(campo)).value().toString();
            EXPECT_EQ(q.fieldByName(QStringLiteral("TC_VALOR")).value(), c.indice == 1 ? Variant(1) : cotacao);
            services.messages.answer(MessageAnswer::No);
            dialog.close();
        });
        const int linhas = gridRowCount();
        const int shownBefore = services.modal.shownCount();
        tela().findChild<QToolButton *>(QStringLiteral("B_Novo"))->click();
        EXPECT_EQ(services.modal.shownCount() - shownBefore, 1);
        // The number goes through qint64 because QString::number on a double keeps six significant
        // digits: 1234567 would come out as 1.23457e+06 and never match. The last entry is empty
        // because TRANSFERENCIA gets no default.
        EXPECT_EQ(valores, (QStringList{QString::number(qint64(antes) + 1), tela().seq_conta.toString(), "14/03/2025",
                                        c.numero, tela().Label14->text(), "B", "L", "0", QString::number(c.indice), ""}));
        // Closed unsaved: no row, and the number stays used.
        EXPECT_EQ(gridRowCount(), linhas);
        // The grid count alone would not show a row stored but not displayed, so the table is
        // asked for the very number the form had.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE "
                                       "SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                        {{QStringLiteral("K"), antes + 1}}),
                  Variant(0));
        // A difference of exactly two shows that the screen drew one number, neither more nor
        // none, and that closing the form did not give it back.
        EXPECT_EQ(U_ORBEK::ProximoSequencial(QStringLiteral("orbek_fin.sq_movimento_bancario")), antes + 2);
        // The next case asserts that choosing its account and date gives no message, so nothing
        // may be left over from this one.
        services.messages.clear();
    }
}

// Makes one of the defaults fail with an error after "&Novo" is pressed, and checks that the
// insert is abandoned as a whole rather than leaving a half-filled row.
TEST_F(Rules, ADefaultThatCannotBeWorkedOutLeavesNoRowAndShowsNoForm)
{
    if (movementtest::onPostgres())
        GTEST_SKIP() << "a server keeps a number column numeric: the broken setting cannot be stored there";
    // The setting is spoiled before the screen is shown, so the screen meets the bad text whether
    // it reads the setting on opening or on insert.
    exec(QStringLiteral("UPDATE ORBEK.CONFIG_ORBEK SET MOEDA_NACIONAL = 'real'"));
    showScreen();
    typeAccount(QStringLiteral("45678"));
    typeDate(QStringLiteral("02/01/2025"));
    const int linhas = gridRowCount();
    // Expected not to run: it only closes a form shown by mistake, so that the test fails on the
    // count below instead of waiting on an open dialog.
    services.modal.onNext([](QDialog &dialog) { dialog.close(); });
    tela().findChild<QToolButton *>(QStringLiteral("B_Novo"))->click();
    EXPECT_EQ(services.modal.shownCount(), 0);
    ASSERT_EQ(services.messages.shown().size(), 1);
    EXPECT_EQ(services.messages.shown()[0].type, MessageType::Error);
    // Browse means that the insert was cancelled; a row left in Insert would still be pending when
    // the user moves on.
    EXPECT_EQ(tela().Q_Movimento_Bancario.state(), Query::State::Browse);
    EXPECT_EQ(gridRowCount(), linhas);
    EXPECT_EQ(services.modal.leftOpen(), 0);
}

// Another company's number ends the search with "Conta não encontrada!":
// no account is chosen, and neither "&Novo" nor "&Transferência" may act
// on account 0 with the previous account's labels.
TEST_F(Rules, AfterAFailedSearchNewAndTransferActOnNoAccount)
{
    showScreen();
    typeAccount(QStringLiteral("45678"));
    typeDate(QStringLiteral("02/01/2025"));
    const int linhas = gridRowCount();
    // The whole table is counted, not just the grid, because a transfer could book a movement in
    // an account that the grid does not show.
    const Variant movimentos = value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO"));
    // This call itself uses up a number, hence the + 1: if it gives 100, the next draw must give
    // 101, provided the refused insert draws none in between.
    const double proximo = U_ORBEK::ProximoSequencial(QStringLiteral("orbek_fin.sq_movimento_bancario")) + 1;
    typeAccount(QStringLiteral("778899")); // account 6, of company 3
    ASSERT_EQ(messages(), QStringList{QStringLiteral("Conta não encontrada! Por favor, verifique!")});
    // The rest of the test only has meaning with no account chosen, so it stops here if the search
    // left one.
    ASSERT_TRUE(tela().seq_conta.isNull());
    services.messages.clear();

    services.modal.onNext([](QDialog &dialog) { dialog.close(); });
    tela().findChild<QToolButton *>(QStringLiteral("B_Novo"))->click();
    EXPECT_EQ(services.modal.shownCount(), 0);
    ASSERT_EQ(services.messages.shown().size(), 1);
    EXPECT_EQ(services.messages.shown()[0].type, MessageType::Error);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Nenhuma conta escolhida"))) << messages()[0].toStdString();
    EXPECT_EQ(tela().Q_Movimento_Bancario.state(), Query::State::Browse);
    EXPECT_EQ(gridRowCount(), linhas);
    // No number is drawn for a movement that cannot be made.
    EXPECT_EQ(U_ORBEK::ProximoSequencial(QStringLiteral("orbek_fin.sq_movimento_bancario")), proximo);
    services.messages.clear();

    // The failed search leaves this button enabled, so the refusal has to come from the click
    // itself and not from the button's state.
    ASSERT_TRUE(enabled("b_transferencia"));
    tela().b_transferencia->click();
    EXPECT_EQ(services.modal.shownCount(), 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Nenhuma conta escolhida"))) << messages()[0].toStdString();
    EXPECT_EQ(gridRowCount(), linhas);
    // Together with the unchanged grid this shows that nothing was booked in any account.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO")), movimentos);
}

// A row the screen's "&Novo" inserted, filled and saved as the detail form
// saves; true when it was saved.
class PostChecks : public ScreenTest {
protected:
    // The fields that the checks before saving depend on. A null Variant in empenho or objeto
    // stands for a field the user left blank; the value is the same for all movements and is set
    // in save().
    struct Movement {
        int historico;
        const char *especie;
        Variant empenho, objeto;
    };

    // The chart must be opened before the screen is shown, and the form's copy of the setting
    // renewed for every start, because save() decides by that copy and would otherwise follow the
    // chart of the previous case. A failed ASSERT here leaves only this helper; the calling test
    // goes on, marked as failed.
    void start(Chart chart)
    {
        open(chart);
        showScreen();
        typeAccount(QStringLiteral("45678"));
        typeDate(QStringLiteral("02/01/2025"));
        ASSERT_EQ(messages(), QStringList());
        // What the detail form reads when it is shown.
        F_Movimento_Bancario_Detalhe_Novo->plano_contas_unificado =
            U_ORBEK::ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    }

    // Fills the row and saves it without showing the detail form. An error raised on the way ends
    // up as a message through guard, so callers judge a refusal by the false result together with
    // the messages shown.
    bool save(const Movement &m)
    {
        Query &q = tela().Q_Movimento_Bancario;
        platform::ui::guard([&] {
            // A row is inserted only from Browse. After a refused save the query is still in
            // Insert, so calling save() again corrects that same row under the same number instead
            // of starting another.
            if (q.state() == Query::State::Browse)
                q.insert();
            q.fieldByName(QStringLiteral("CODIGO_HISTORICO")).setValue(m.historico);
            q.fieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).setValue(QString::fromLatin1(m.especie));
            q.fieldByName(QStringLiteral("CODIGO_EMPENHO")).setValue(m.empenho);
            q.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).setValue(m.objeto);
            q.fieldByName(QStringLiteral("VALOR")).setValue(123.45);
            // Leaving the commitment field reads its accounting account.
            if (F_Movimento_Bancario_Detalhe_Novo->plano_contas_unificado == 1 && !m.empenho.isNull())
                F_Movimento_Bancario_Detalhe_Novo->verifica_conta_contabil(m.empenho.toDouble());
        });
        // The key is taken before the attempt, so the table can be asked about this row whichever
        // way the save ends.
        const Variant chave = q.fieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).value();
        bool saved = false;
        // The assignment after the save is reached only if nothing was thrown, so saved stays
        // false for a refusal by the screen's checks and for one by the database alike.
        platform::ui::guard([&] {
            platform::db::saveWithTransaction(db(), q);
            saved = true;
        });
        // Saving here goes past the form, so the balance panel has to be reread by hand. After a
        // refusal it is left alone, and a caller that wants to compare real balances must reread
        // it.
        if (saved)
            tela().reabreSaldo();
        // Nothing of a refused save may reach the database.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE "
                                       "SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                        {{QStringLiteral("K"), chave}}),
                  Variant(saved ? 1 : 0));
        return saved;
    }
};

// Every case breaks a rule and names the one message expected for it, along with its type. The
// same commitment can be refused for different reasons: 310105 with history 102 lacks its cost
// object, while with history 101 it is the commitment itself that is not permitted.
TEST_F(PostChecks, EachCheckRefusesWithItsMessageUnderItsChart)
{
    const QString ativo = QStringLiteral("Objeto de Custo não esta Ativo !");
    // setup is null or a statement that prepares the data so that earlier checks pass and the
    // wanted one answers. For example, cost object 50 is first linked to commitment 310101 so that
    // only its being inactive is left to refuse; without the link, the unified case with the same
    // pair is told that the object does not belong to the account.
    const struct Case {
        Chart chart;
        const char *setup;
        Movement movement;
        QString message;
        MessageType type;
    } cases[] = {
        {Chart::Separate, nullptr, {102, "TED", 310102, Variant()},
         QStringLiteral("É obrigatório informar um Objeto de Custo!"), MessageType::Warning},
        // Breaking the first two checks at once: the first one answers.
        {Chart::Separate, nullptr, {102, "TED", 310105, Variant()},
         QStringLiteral("É obrigatório informar um Objeto de Custo!"), MessageType::Warning},
        {Chart::Separate, nullptr, {101, "CHE", 310105, Variant()},
         QStringLiteral("Este empenho não está permitido para lançamentos no movimento bancário! Verifique no cadastro de "
                        "Empenho."),
         MessageType::Error},
        {Chart::Separate,
         "INSERT INTO ORBEK_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL) "
         "SELECT CODIGO_EMPENHO, 50, CODIGO_CONTA_CONTABIL FROM ORBEK_GER.EMPENHO_CONTA "
         "WHERE CODIGO_EMPENHO = 310101 AND CODIGO_OBJETO_CUSTO = 10",
         {101, "CHE", 310101, 50}, ativo, MessageType::Warning},
        {Chart::Separate, nullptr, {101, "CHE", 310102, 40},
         QStringLiteral("Objeto de Custo não cadastrado ou não pertence ao empenho informado !"), MessageType::Warning},
        {Chart::Unified, nullptr, {101, "CHE", 310105, Variant()},
         QStringLiteral("Esta conta contábil não está permitida para lançamentos no movimento bancário! Verifique no "
                        "cadastro de Plano de Contas, na aba \"Financeiro\"."),
         MessageType::Error},
        {Chart::Unified, nullptr, {111, "DIN", Variant(), Variant()},
         QStringLiteral("ATENÇÃO: É necessário informar a conta contábil !"), MessageType::Error},
        {Chart::Unified, nullptr, {101, "CHE", 310101, 50},
         QStringLiteral("Objeto de Custo não cadastrado ou não pertence à Conta Contábil informada !"), MessageType::Warning},
        // The cost object goes with the account in another company's chart only.
        {Chart::Unified,
         "INSERT INTO ORBEK_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) "
         "SELECT CODIGO_CONTA_CONTABIL, 40 FROM ORBEK_FIS.CONTA_CONTABIL WHERE CONTA = 310102 AND CODIGO_EMPRESA = 3",
         {102, "TED", 310102, 40},
         QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
         MessageType::Error},
        {Chart::Unified, nullptr, {101, "CHE", 310107, Variant()},
         QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                        "necessário configurá-la no cadastro de Plano de Contas! "),
         MessageType::Error},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        start(c.chart);
        if (c.setup)
            exec(QString::fromUtf8(c.setup));
        // Taken after the setup statement, so that the later comparison covers only what the
        // refused save did.
        const QStringList saldo = figures();
        EXPECT_FALSE(save(c.movement));
        // Exactly one message means that the first check to fail ended the save; a second would
        // mean that later checks, or the database, still ran. It is an ASSERT because the next
        // lines read the first entry.
        ASSERT_EQ(services.messages.shown().size(), 1) << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(services.messages.shown()[0].text, c.message);
        EXPECT_EQ(services.messages.shown()[0].type, c.type);
        // The row waits in editing, as the user left it.
        EXPECT_EQ(tela().Q_Movimento_Bancario.state(), Query::State::Insert);
        // The state alone would not show whether the row had been emptied, so one of the typed
        // fields is looked at as well.
        EXPECT_EQ(tela().Q_Movimento_Bancario.fieldByName(QStringLiteral("CODIGO_HISTORICO")).value(),
                  Variant(c.movement.historico));
        EXPECT_EQ(figures(), saldo);
        // Needed by the next round, since start() asserts that no message is waiting.
        services.messages.clear();
    }
}

// The counterpart of the refusals: the same two movements are saved under each chart, and the
// second shows where the charts differ in what they store.
TEST_F(PostChecks, AcceptedMovementsLandWithTheirBalancesUnderBothCharts)
{
    for (Chart chart : {Chart::Separate, Chart::Unified}) {
        SCOPED_TRACE(chart == Chart::Unified ? "unified" : "separate");
        start(chart);
        const QStringList antes = figures();
        // This combination is valid under both charts, so the same row can be expected to behave
        // alike in each.
        const Movement cheque{101, "CHE", 310101, 10};
        ASSERT_TRUE(save(cheque)) << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(messages(), QStringList());
        const QStringList depois = figures();
        // A movement of the day must leave the first figure of the panel alone and change the
        // second.
        EXPECT_EQ(depois[0], antes[0]);
        EXPECT_NE(depois[1], antes[1]); // the day's debits grew by the cheque
        // Being back in Browse also matters for the next step: it makes save() insert a new row
        // rather than go on with the cheque.
        EXPECT_EQ(tela().Q_Movimento_Bancario.state(), Query::State::Browse);

        const Movement aluguel{109, "TED", 310104, 10};
        if (chart == Chart::Unified) {
            // The account takes no cost centre: the movement is booked
            // without its cost object.
            ASSERT_TRUE(save(aluguel)) << messages().join(QLatin1Char('|')).toStdString();
            // The columns come back joined by a bar, so "310104|" is the commitment followed by an
            // empty cost object, although 10 was filled in before saving.
            EXPECT_EQ(rows(QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                          "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                           {{QStringLiteral("K"), tela().Q_Movimento_Bancario.fieldByName(
                                                      QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).value()}}),
                      QStringList{QStringLiteral("310104|")});
            continue;
        }
        // Under the separate chart the same movement keeps its cost object: 10 goes in and 10 must
        // be stored.
        ASSERT_TRUE(save(aluguel)) << messages().join(QLatin1Char('|')).toStdString();
        const QString objeto = rows(QStringLiteral("SELECT CODIGO_OBJETO_CUSTO FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                                   "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                                    {{QStringLiteral("K"), tela().Q_Movimento_Bancario.fieldByName(
                                                               QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).value()}})
                                   .value(0);
        EXPECT_EQ(objeto, QStringLiteral("10"));
        // None of these columns is set by save(), so the values must come from the defaults given
        // when the row was inserted. The empty end of the text is a due date that stays null.
        EXPECT_EQ(rows(QStringLiteral("SELECT ORIGEM, SITUACAO, IMPRIME_RECIBO, TC_VALOR, DATA_VENCIMENTO FROM "
                                      "ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                       {{QStringLiteral("K"), tela().Q_Movimento_Bancario.fieldByName(
                                                  QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).value()}}),
                  QStringList{QStringLiteral("B|L|0|1|")});
    }
}

// Here the screen's own checks let the row through and the refusal comes from the database in the
// middle of the transaction, so the rollback and the state of the row afterwards are what is
// tested.
TEST_F(PostChecks, ASaveTheDatabaseRefusesRollsBackAndLeavesTheBalances)
{
    start(Chart::Separate);
    const QStringList saldo = figures();
    // Counted before the failed attempt, so that the single extra row at the end also shows that
    // the attempt left none behind.
    const int linhas = gridRowCount();
    // A booked history without a commitment: the online accounting refuses it.
    EXPECT_FALSE(save({101, "CHE", Variant(), Variant()}));
    ASSERT_EQ(services.messages.shown().size(), 1);
    // The text is the database's own, so only the fragment naming the accounting is looked for.
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("CTB_ONLINE"))) << messages()[0].toStdString();
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(tela().Q_Movimento_Bancario.state(), Query::State::Insert);
    // save() does not reread the panel after a refusal. Without this call the old figures would
    // still be displayed, and the comparison would pass even if the balances had changed in the
    // database.
    tela().reabreSaldo();
    EXPECT_EQ(figures(), saldo);

    // Corrected, the same row saves.
    services.messages.clear();
    // The query is still in Insert, so this fills and saves the refused row again.
    EXPECT_TRUE(save({101, "CHE", 310101, 10}));
    EXPECT_EQ(gridRowCount(), linhas + 1);
}

// Every test here starts from prepare(), which leaves the chosen movement selected in the grid,
// and judges the outcome in the database with stored().
class Deletion : public ScreenTest {
protected:
    // An ordinary movement of account 1 that nothing else refers to, with one link.
    std::int64_t prepare()
    {
        // The conditions leave out movements that other rules or other tables would keep from
        // being deleted. Ordering by the key makes the choice the same on each run.
        const QStringList found = rows(QStringLiteral(
            "SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.DATA FROM ORBEK_FIN.MOVIMENTO_BANCARIO M "
            "WHERE M.SEQUENCIAL_CONTA_CORRENTE = 1 AND M.ORIGEM = 'B' AND M.TRANSFERENCIA IS NULL "
            "AND M.CODIGO_ESPECIE_MOVIMENTO <> 'DEV' AND M.SITUACAO = 'L' "
            "AND NOT EXISTS (SELECT 1 FROM ORBEK_FIN.CONCILIACAO C "
            "                 WHERE C.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO) "
            "ORDER BY 1"));
        // EXPECT is used because a googletest ASSERT cannot be used in a function that returns a
        // value. With nothing found the key becomes 0.
        EXPECT_FALSE(found.isEmpty());
        // Each row is text such as "123|02/01/2025": the part before the bar is the key, the part
        // after it is the day, kept as text because it is typed into the screen that way.
        const std::int64_t chave = found.value(0).section(QLatin1Char('|'), 0, 0).toLongLong();
        dia = found.value(0).section(QLatin1Char('|'), 1, 1);
        exec(QStringLiteral("INSERT INTO ORBEK_FIN.RELACIONA_MOVTO_BANCARIO (SEQUENCIAL_RELACIONA, "
                            "SEQUENCIAL_MOVIMENTO_BANCARIO, TIPO_DOCUMENTO, NUMERO_DOCUMENTO, VALOR) "
                            "VALUES (990001, :K, 'P', 'NF-1', 10)"),
             {{QStringLiteral("K"), chave}});
        // Account 45678 is number 2, while the movement belongs to account 1, so the account is
        // changed before the row is looked for. Selecting comes last, once the grid holds that
        // account and day.
        showScreen();
        typeAccount(QStringLiteral("45678"));
        typeDate(dia);
        chooseAccount1();
        selectMovement(chave);
        return chave;
    }

    // The day of the chosen movement, filled by prepare(); empty until then.
    QString dia;

    QStringList stored(std::int64_t chave)
    {
        // Both counts come back as one text: "1/1" is the movement with its link, "0/0" is both
        // gone, and anything else would be a deletion done by halves.
        return rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE "
                                   "SEQUENCIAL_MOVIMENTO_BANCARIO = :K) || '/' || (SELECT COUNT(*) FROM "
                                   "ORBEK_FIN.RELACIONA_MOVTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K) FROM DUAL"),
                    {{QStringLiteral("K"), chave}});
    }
};

// Both answers are tried on the same movement, No first, since Yes leaves nothing to try again.
TEST_F(Deletion, YesDeletesTheMovementWithItsLinksAndNoKeepsIt)
{
    const std::int64_t chave = prepare();
    const int linhas = gridRowCount();
    const QStringList saldo = figures();
    ASSERT_TRUE(enabled("B_Exclui"));

    services.messages.answer(MessageAnswer::No);
    tela().findChild<QToolButton *>(QStringLiteral("B_Exclui"))->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Deseja excluir registro?")});
    EXPECT_EQ(services.messages.shown()[0].type, MessageType::Confirmation);
    EXPECT_EQ(stored(chave), QStringList{QStringLiteral("1/1")});
    EXPECT_EQ(gridRowCount(), linhas);

    services.messages.answer(MessageAnswer::Yes);
    tela().findChild<QToolButton *>(QStringLiteral("B_Exclui"))->click();
    EXPECT_EQ(stored(chave), QStringList{QStringLiteral("0/0")});
    EXPECT_EQ(gridRowCount(), linhas - 1);
    EXPECT_NE(figures(), saldo);
    // What the panel shows after the deletion is compared with what it shows after F9 has queried
    // again. If the two are equal, the deletion had already brought the panel up to date.
    const QStringList mostrados = figures();
    pressKey(tela().Edit2, Qt::Key_F9);
    EXPECT_EQ(figures(), mostrados) << "the panel was not reloaded after the deletion";
    // The messages are not cleared between the clicks, so two means one question for each click
    // and no error.
    EXPECT_EQ(messages().size(), 2);
    EXPECT_FALSE(db().inTransaction());
}

// The deletion is confirmed and then fails in the database. The reconciliation is added after
// prepare(), which picks only movements that have none.
TEST_F(Deletion, AFailureInTheDatabaseLeavesTheMovementItsLinksAndTheRow)
{
    const std::int64_t chave = prepare();
    // A reconciliation still points at it.
    exec(QStringLiteral("INSERT INTO ORBEK_FIN.CONCILIACAO (SEQUENCIAL_CONCILIACAO, SEQUENCIAL_MOVIMENTO_BANCARIO, DATA) "
                        "VALUES (990001, :K, :D)"),
         {{QStringLiteral("K"), chave}, {QStringLiteral("D"), Variant(dia).toDateTime()}});
    const int linhas = gridRowCount();
    const QStringList saldo = figures();
    services.messages.answer(MessageAnswer::Yes);
    tela().findChild<QToolButton *>(QStringLiteral("B_Exclui"))->click();
    // The first message is the question, the second the error from the database.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(services.messages.shown()[1].type, MessageType::Error);
    // The links must survive as well: had they been deleted outside the transaction, this would
    // read "1/0".
    EXPECT_EQ(stored(chave), QStringList{QStringLiteral("1/1")});
    EXPECT_EQ(gridRowCount(), linhas);
    // The row must be back in the list and current, with no deletion left pending in the cache;
    // otherwise a later save would try to apply it again.
    EXPECT_EQ(tela().Q_Movimento_Bancario.fieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).value(),
              Variant(chave));
    EXPECT_FALSE(tela().Q_Movimento_Bancario.updatesPending());
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(figures(), saldo);
}

// Checks the protection twice, in the state of the button and in the list itself, because the
// second must hold even if the first is bypassed.
TEST_F(Deletion, AContraEntryIsNeverDeleted)
{
    const std::int64_t chave = prepare();
    exec(QStringLiteral("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET ID_MOVIMENTO_CONTRAPARTIDA = "
                        "(SELECT MAX(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM ORBEK_FIN.MOVIMENTO_BANCARIO) "
                        "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
         {{QStringLiteral("K"), chave}});
    // The grid still holds the row as read before the update, so it is queried again and the
    // movement selected anew before the button is looked at.
    pressKey(tela().Edit2, Qt::Key_F9);
    selectMovement(chave);
    EXPECT_FALSE(enabled("B_Exclui"));
    // The list refuses it also when asked past the disabled button.
    services.messages.answer(MessageAnswer::Yes);
    // Calling the handler directly goes past the disabled button. The refusal comes after the
    // question: Yes is answered first, and only then does the list raise its error, which guard
    // shows as a message.
    platform::ui::guard([&] { tela().B_ExcluiClick(); });
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Deseja excluir registro?"),
                                       QStringLiteral("Movimentos de contra-partida não podem ser excluídos!")}));
    EXPECT_EQ(stored(chave), QStringList{QStringLiteral("1/1")});
    EXPECT_FALSE(db().inTransaction());
}

// The same transfer movement is double-clicked twice, first with the user's right to change it and
// then without.
TEST_F(Rules, DoubleClickChangesOnlyWhatMayBeChanged)
{
    showScreen();
    typeAccount(QStringLiteral("45678"));
    typeDate(QStringLiteral("03/01/2025"));
    // Account 2 and 3 January are the account and day on the screen, so the movement found is
    // certain to be among those listed.
    const std::int64_t transferencia = value(QStringLiteral("SELECT MIN(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM "
                                                      "ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 2 "
                                                      "AND DATA = :D AND TRANSFERENCIA = 1"),
                                       {{QStringLiteral("D"), day(2025, 1, 3)}})
                                     .toInt64();
    selectMovement(transferencia);
    // Starts from a value the open form cannot give, so the check for Edit fails if the handler
    // never ran.
    Query::State estado = Query::State::Inactive;
    services.modal.onNext([&](QDialog &dialog) {
        estado = tela().Q_Movimento_Bancario.state();
        dialog.close();
    });
    emit tela().DBGrid1->dblClick();
    EXPECT_EQ(services.modal.shownCount(), 1);
    EXPECT_EQ(estado, Query::State::Edit);
    // Closing without saving must also end the editing, or the row would stay open behind the
    // closed form.
    EXPECT_EQ(tela().Q_Movimento_Bancario.state(), Query::State::Browse);

    // Without the right to change transfer movements nothing opens.
    exec(QStringLiteral("UPDATE ORBEK_RH.FUNCIONARIO SET PERMITE_ALTERAR_CONTA_BANCARIO = 0 WHERE USERNAME = 'ORBEK$ADMIN'"));
    // The right is taken away in the database, so the screen is shown again to start with the
    // changed user.
    showScreen();
    typeAccount(QStringLiteral("45678"));
    typeDate(QStringLiteral("03/01/2025"));
    selectMovement(transferencia);
    emit tela().DBGrid1->dblClick();
    // The count includes the form opened earlier, so a total still at 1 means that the second
    // double click opened nothing.
    EXPECT_EQ(services.modal.shownCount(), 1);
}

// A movement booked behind the screen's back serves as the marker: the grid can show it only after
// a new query, so the row count tells whether the button reloaded the list.
TEST_F(Rules, TransferStopsWithoutAnAccountAndOtherwiseReloads)
{
    showScreen();
    typeAccount(QStringLiteral("45678"));
    typeDate(QStringLiteral("02/01/2025"));
    const int linhas = gridRowCount();
    const QStringList saldo = figures();
    // Booked meanwhile, as the transfer dialog books.
    exec(QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
                        "DATA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, ORIGEM, SITUACAO, TRANSFERENCIA) "
                        "VALUES (900003, 2, :D, 'TRC', 203, 500, 'B', 'L', 1)"),
         {{QStringLiteral("D"), day(2025, 1, 2)}});

    // Emptied and not yet left: the pending lookup runs first and stops it.
    typeAccount(QString(), false);
    tela().b_transferencia->click();
    EXPECT_FALSE(enabled("b_transferencia"));
    // Movement 900003 is already stored for this account and day, so an unchanged count means that
    // the click stopped before querying again.
    EXPECT_EQ(gridRowCount(), linhas);
    EXPECT_EQ(figures(), saldo);
    EXPECT_EQ(QApplication::focusWidget(), tela().Edit2);

    // The same account again runs no query; the button waits for one (F9).
    typeAccount(QStringLiteral("45678"));
    EXPECT_FALSE(enabled("b_transferencia"));
    // The marker is removed before F9, so that the panel returns to its first figures, and
    // inserted again afterwards. Only the reload made by the button can then bring it in.
    exec(QStringLiteral("DELETE FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 900003"));
    pressKey(tela().Edit2, Qt::Key_F9);
    ASSERT_TRUE(enabled("b_transferencia"));
    EXPECT_EQ(figures(), saldo);
    exec(QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
                        "DATA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, ORIGEM, SITUACAO, TRANSFERENCIA) "
                        "VALUES (900003, 2, :D, 'TRC', 203, 500, 'B', 'L', 1)"),
         {{QStringLiteral("D"), day(2025, 1, 2)}});
    tela().b_transferencia->click();
    // One more row and changed figures, though only the button was pressed since the insert, show
    // that it reloaded both the list and the panel.
    EXPECT_EQ(gridRowCount(), linhas + 1);
    EXPECT_NE(figures(), saldo);
    EXPECT_EQ(messages(), QStringList());
}

// Two clerks on one movement, one compared column at a time: the first
// changed only that column after the second read the row. The second's
// save is refused with word of it, and what the first saved stays.
TEST_F(Rules, ASaveNeverOverwritesAnotherClerksChangeOfAnyOneColumn)
{
    showScreen();
    typeAccount(QStringLiteral("45678"));
    typeDate(QStringLiteral("02/01/2025"));
    // A movement of a history the online accounting does not book, so that
    // the first clerk may change any one column alone.
    const Variant chave(std::int64_t(900050));
    // COMPLEMENTO is not given and so starts as null; the second clerk's text is written to it,
    // which makes any save that got through easy to recognise.
    exec(QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
                        "DATA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, ORIGEM, SITUACAO, IMPRIME_RECIBO, TC_VALOR) "
                        "VALUES (:K, 2, :D, 'DIN', 111, 10, 'B', 'L', 0, 1)"),
         {{QStringLiteral("K"), chave}, {QStringLiteral("D"), day(2025, 1, 2)}});
    const QString kAlterado = QStringLiteral("Este movimento foi alterado por outro usuário depois que você o abriu. "
                                             "Ele foi lido de novo; faça a sua alteração outra vez.");
    // Each value must differ from the one inserted, or there would be no change to notice: VALOR
    // goes from 10 to 77.5 and SITUACAO from L to C. TRANSFERENCIA goes from null to 0, so the
    // comparison must also tell an empty column from a zero.
    const struct {
        const char *coluna;
        Variant outro; // what the first clerk saved
    } casos[] = {
        {"SEQUENCIAL_COBRANCA", Variant(std::int64_t(4711))},
        {"CODIGO_OBJETO_CUSTO", Variant(std::int64_t(20))},
        {"SEQUENCIAL_CONTA_CORRENTE", Variant(std::int64_t(1))},
        {"DATA", day(2025, 1, 3)},
        {"CODIGO_EMPENHO", Variant(std::int64_t(310101))},
        {"CODIGO_HISTORICO", Variant(std::int64_t(112))},
        {"CODIGO_ESPECIE_MOVIMENTO", Variant(QStringLiteral("PIX"))},
        {"DOCUMENTO", Variant(QStringLiteral("DO PRIMEIRO"))},
        {"COMPLEMENTO", Variant(QStringLiteral("do primeiro"))},
        {"NOMINAL", Variant(QStringLiteral("Fulano de Tal"))},
        {"VALOR", Variant(77.5)},
        {"DATA_CONCILIACAO", day(2025, 1, 6)},
        {"ORIGEM", Variant(QStringLiteral("O"))},
        {"USUARIO_ESTORNO", Variant(QStringLiteral("MARIA"))},
        {"JUSTIFICATIVA_ESTORNO", Variant(QStringLiteral("lançado em dobro"))},
        {"DATA_ESTORNO", day(2025, 1, 7)},
        {"IMPRIME_RECIBO", Variant(std::int64_t(1))},
        {"SITUACAO", Variant(QStringLiteral("C"))},
        {"DATA_VENCIMENTO", day(2025, 1, 10)},
        {"TC_VALOR", Variant(5.4321)},
        {"TRANSFERENCIA", Variant(std::int64_t(0))},
    };
    // The first clerk works on a separate connection, so these writes happen independently of the
    // screen's query and its transaction.
    erp::db::testing::ErpConnection primeiro(target());
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.coluna);
        const QString coluna = QString::fromLatin1(caso.coluna);
        // The column changed by the first clerk comes first and COMPLEMENTO last, so one text
        // shows both what the first saved and whether the second's text got in. The column name is
        // put into the statement because a name cannot be passed as a parameter.
        const QString le = QStringLiteral("SELECT %1, COMPLEMENTO FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                          "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K").arg(coluna);
        const QString grava = QStringLiteral("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET %1 = :V "
                                             "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K").arg(coluna);
        // Read before anything is changed, so that the column can be put back exactly, null
        // included.
        const Variant original = primeiro.value(QStringLiteral("SELECT %1 FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                                               "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K").arg(coluna),
                                                {{QStringLiteral("K"), chave}});
        // The screen must read the row again after the previous round's restoration; with older
        // values in its cache, the refusal could come from that round and not from this column.
        pressKey(tela().Edit2, Qt::Key_F9);
        selectMovement(chave.toInt64());
        services.messages.clear();
        QStringList doPrimeiro;
        bool fechou = false;
        // The order matters: the second clerk has the row open and has changed it, the first then
        // saves, and only after that does the second press "B_Grava". With the first clerk's write
        // any earlier, the form would open on the new value and there would be no conflict.
        services.modal.onNext([&](QDialog &dialog) {
            tela().Q_Movimento_Bancario.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(QStringLiteral("do segundo"));
            // Exactly one row must be changed. A failed ASSERT leaves only this handler, and
            // fechou then stays false, which the check after the click reports.
            ASSERT_EQ(primeiro.exec(grava, {{QStringLiteral("V"), caso.outro}, {QStringLiteral("K"), chave}}), 1);
            // Taken between the two saves, this is the state that must still be there at the end.
            doPrimeiro = rows(le, {{QStringLiteral("K"), chave}});
            dialog.findChild<QToolButton *>(QStringLiteral("B_Grava"))->click();
            // Read at once, inside the handler: the refused save must itself have closed the form.
            fechou = !dialog.isVisible();
        });
        tela().findChild<QToolButton *>(QStringLiteral("B_Altera"))->click();
        EXPECT_TRUE(fechou);
        EXPECT_EQ(messages(), QStringList{kAlterado});
        EXPECT_EQ(rows(le, {{QStringLiteral("K"), chave}}), doPrimeiro);
        ASSERT_EQ(doPrimeiro.size(), 1);
        // Confirms that the state taken for comparison does not already hold the second clerk's
        // text. For SITUACAO it should read "C|", with COMPLEMENTO still empty.
        EXPECT_FALSE(doPrimeiro[0].endsWith(QStringLiteral("do segundo")));
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(tela().Q_Movimento_Bancario.state(), Query::State::Browse);
        // Back as inserted for the next column, whatever happened here.
        primeiro.exec(grava, {{QStringLiteral("V"), original}, {QStringLiteral("K"), chave}});
        // Restoring the tested column is not enough: if a save did get through, the second clerk's
        // COMPLEMENTO would stay and spoil the rounds that follow.
        primeiro.exec(QStringLiteral("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET COMPLEMENTO = NULL "
                                     "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                      {{QStringLiteral("K"), chave}});
    }
}

} // namespace
