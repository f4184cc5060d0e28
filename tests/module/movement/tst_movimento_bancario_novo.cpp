// The bank-movement screen: company, account and date chosen as people
// choose them, and the labels, balance figures, day list and commands that
// follow, on copies of the demo database.

#include "tests/module/movement/movementsite.h"

#include "module/lookup/C_PesquisaGlobal5.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dblookupcombobox.h"
#include "tests/erp/db/erp_fixture.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <algorithm>

using namespace orbek;

using namespace movementtest;
using platform::Variant;
using platform::ui::DbGrid;
using platform::ui::MessageAnswer;
using platform::ui::MessageButtons;
using platform::ui::MessageType;
using platform::ui::ShownMessage;

namespace {

const QString kNaoEncontrada = QStringLiteral("Conta não encontrada! Por favor, verifique!");
const QStringList kSemConta{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                            QStringLiteral("-")};
const QStringList kConta1{QStringLiteral("BB Conta Movimento"), QStringLiteral("001"),
                          QStringLiteral("Banco do Brasil S.A."), QStringLiteral("3064-2"), QStringLiteral("Av. Paulista")};

using Screen = ScreenTest;

void chooseInDialog(QDialog &dialog, int row)
{
    auto *grid = dialog.findChild<DbGrid *>(QStringLiteral("DBGrid1"));
    grid->setCurrentIndex(grid->model()->index(row, 0));
    dialog.findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
}

// The six figures of an account on a day, by their definitions, from the
// movement rows: balance = credits - debits; the demonstrative species
// counts in no balance; a post-dated cheque counts back while not due nor
// cleared, a reversed one while not cleared; a clearing movement reaches
// the bank's statement on its reconciliation day.
QStringList figuresByHand(const std::vector<erp::db::testing::MovementRow> &movs, std::int64_t d)
{
    std::int64_t anterior = 0, debito = 0, credito = 0, pre = 0, estornados = 0, banco = 0;
    for (const auto &m : movs) {
        const std::int64_t s = m.tipo == 'C' ? m.cents : -m.cents;
        const bool counts = m.especie != QLatin1String("DEV");
        const bool pendente = m.situacao != QLatin1String("C") || (m.conciliacao && *m.conciliacao > d);
        if (counts && m.day < d)
            anterior += s;
        if (counts && m.day == d)
            (m.tipo == 'D' ? debito : credito) += m.cents;
        if (m.tipo == 'D' && m.compensacao == 1 && pendente && m.day <= d) {
            if (m.vencimento && *m.vencimento > d && !(m.estorno && *m.estorno <= d))
                pre += m.cents;
            if (m.estorno && *m.estorno <= d)
                estornados += m.cents;
        }
        const bool noBanco = m.compensacao == 0 ? m.day <= d
                                                : m.situacao == QLatin1String("C") && m.conciliacao && *m.conciliacao <= d;
        if (counts && noBanco)
            banco += s;
    }
    const std::int64_t atual = anterior - debito + credito;
    return {money(anterior), money(debito), money(credito), money(atual), money(atual + pre + estornados), money(banco)};
}

TEST_F(Screen, OpensOnTheSessionsCompanyWithNoAccountAndTodaysDate)
{
    showScreen();
    EXPECT_EQ(tela().windowTitle(), QStringLiteral("Movimento de Contas"));
    EXPECT_TRUE(tela().DBLookupComboBox1->currentText().endsWith(QStringLiteral("01) Comercial Paulista de Alimentos Ltda")))
        << tela().DBLookupComboBox1->currentText().toStdString();
    EXPECT_EQ(tela().DBLookupComboBox1->keyValue(), Variant(1));
    EXPECT_EQ(tela().DateEdit1->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(accountLabels(), kSemConta);
    EXPECT_EQ(figures(), QStringList(6, QString()));
    EXPECT_EQ(gridRowCount(), 0);
    EXPECT_EQ(gridColumn(QStringLiteral("Orig.")), QStringList());
    // "&Novo" waits for an account; its menu item keeps the user's right.
    EXPECT_FALSE(enabled("B_Novo"));
    EXPECT_TRUE(enabled("Novo1"));
    EXPECT_FALSE(enabled("b_transferencia"));
    EXPECT_FALSE(enabled("B_Print"));
    EXPECT_FALSE(enabled("Imprime1"));
    EXPECT_EQ(tela().b_transferencia->text(), QStringLiteral("&Transferência"));
    EXPECT_FALSE(tela().b_executa->isVisible());

    QStringList titles;
    for (int c = 0; c < tela().DBGrid1->model()->columnCount(); ++c)
        titles << tela().DBGrid1->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titles, (QStringList{"Orig.", "Espécie", "Data", "Documento", "Histórico", "Complemento", "Valor", "Tipo",
                                   "Conciliação"}));
    // Tab goes company, account, date, demonstratives.
    focus(tela().DBLookupComboBox1);
    QStringList order;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"Edit2", "DateEdit1", "ckbxDemonstrativos"}));
    EXPECT_EQ(messages(), QStringList());
}

// Account 1 (company 1): on 14/03/2025 two cheques dated in March and due
// in April are outstanding; on 10/04/2025 the cheque reversed on 09/04 is
// still uncleared; on 20/05/2025 three cheques and a deposit clear.
TEST_F(Screen, TheSixFiguresAndTheDayListMatchTheMovementRows)
{
    const auto movs = erp::db::testing::movementRows(db(), 1);
    showScreen();
    chooseAccount1();
    ASSERT_EQ(messages(), QStringList());
    EXPECT_EQ(accountLabels(), kConta1);
    EXPECT_TRUE(enabled("B_Novo"));
    EXPECT_TRUE(enabled("b_transferencia"));
    for (const QString &date : {QStringLiteral("14/03/2025"), QStringLiteral("10/04/2025"), QStringLiteral("20/05/2025")}) {
        SCOPED_TRACE(date.toStdString());
        const QDate shown = QDate::fromString(date, QStringLiteral("dd/MM/yyyy"));
        const auto d = std::int64_t(day(shown.year(), shown.month(), shown.day()).days());
        typeDate(date);
        EXPECT_EQ(figures(), figuresByHand(movs, d));

        std::vector<const erp::db::testing::MovementRow *> ofDay;
        for (const auto &m : movs) {
            if (m.day == d && m.especie != QLatin1String("DEV"))
                ofDay.push_back(&m);
        }
        std::sort(ofDay.begin(), ofDay.end(), [](auto *a, auto *b) { return a->criacao < b->criacao; });
        QStringList valores, especies, tipos;
        for (const auto *m : ofDay) {
            valores << money(m->cents);
            especies << m->especie;
            tipos << (m->tipo == 'D' ? QStringLiteral("Débito") : QStringLiteral("Crédito"));
        }
        ASSERT_FALSE(valores.isEmpty());
        EXPECT_EQ(gridColumn(QStringLiteral("Valor")), valores);
        EXPECT_EQ(gridColumn(QStringLiteral("Espécie")), especies);
        EXPECT_EQ(gridColumn(QStringLiteral("Tipo")), tipos);
        EXPECT_EQ(gridColumn(QStringLiteral("Data")), QStringList(valores.size(), date));
    }
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(Screen, AnotherCompanyIsLookedUpOnlyWhenTheAccountEditIsLeft)
{
    showScreen();
    // Account 6 of company 3 is 778899.
    typeAccount(QStringLiteral("45678"));
    typeDate(QStringLiteral("02/01/2025"));
    const QStringList itau = gridColumn(QStringLiteral("Valor"));
    ASSERT_FALSE(itau.isEmpty());
    const QStringList saldo = figures();

    chooseCompany(3);
    EXPECT_EQ(tela().DBLookupComboBox1->keyValue(), Variant(3));
    EXPECT_EQ(tela().Q_Empresa.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 3);
    EXPECT_EQ(gridColumn(QStringLiteral("Valor")), itau);

    leaveAccount();
    EXPECT_EQ(messages(), QStringList{kNaoEncontrada});
    EXPECT_EQ(services.messages.shown().value(0).type, MessageType::Error);
    EXPECT_EQ(QApplication::focusWidget(), tela().Edit2);
    EXPECT_TRUE(tela().seq_conta.isNull());
    EXPECT_EQ(gridColumn(QStringLiteral("Valor")), itau);
    EXPECT_EQ(figures(), saldo);

    typeAccount(QStringLiteral("778899"));
    EXPECT_EQ(accountLabels().value(0), QStringLiteral("BB Indústria"));
    EXPECT_EQ(tela().seq_conta, Variant(6));
    EXPECT_NE(gridColumn(QStringLiteral("Valor")), itau);
}

TEST_F(Screen, ANumberOfTwoAccountsOpensTheLookupWithOnlyThoseTwo)
{
    showScreen();
    typeDate(QStringLiteral("02/01/2025"));
    services.messages.clear();
    QStringList offered;
    services.modal.onNext([&](QDialog &dialog) {
        offered = dialogColumn(dialog, 1);
        chooseInDialog(dialog, offered.indexOf(QStringLiteral("Bradesco Pagamentos")));
    });
    typeAccount(QStringLiteral("123456"));
    ASSERT_EQ(services.modal.shownCount(), 1);
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"BB Conta Movimento", "Bradesco Pagamentos"}));
    EXPECT_EQ(tela().Edit2->text(), QStringLiteral("123456"));
    EXPECT_EQ(accountLabels(), (QStringList{"Bradesco Pagamentos", "237", "Banco Bradesco S.A.", "2250-7", "Vila Mariana"}));
    // The query ran for account 3 as the edit was left.
    EXPECT_EQ(tela().seq_conta, Variant(3));
    EXPECT_EQ(gridRowCount(), rows(QStringLiteral("SELECT 1 FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE "
                                                  "SEQUENCIAL_CONTA_CORRENTE = 3 AND DATA = :D AND "
                                                  "CODIGO_ESPECIE_MOVIMENTO <> 'DEV'"),
                                   {{QStringLiteral("D"), day(2025, 1, 2)}})
                                  .size());
    EXPECT_GT(gridRowCount(), 0);
    EXPECT_TRUE(enabled("B_Novo"));
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(Screen, CancellingTheLookupLeavesOneBlankWhichIsThenNotFound)
{
    // The blank is bound against the numeric account number: PostgreSQL
    // refuses it as no number (22P02), as Oracle would (ORA-01722), where
    // SQLite finds no row.
    if (movementtest::onPostgres())
        GTEST_SKIP() << "a blank is no number on a server";
    showScreen();
    typeAccount(QStringLiteral("45678"));
    ASSERT_TRUE(enabled("B_Novo"));
    QStringList offered;
    services.modal.onNext([&](QDialog &dialog) {
        offered = dialogColumn(dialog, 0);
        dialog.findChild<QToolButton *>(QStringLiteral("B_Cancela"))->click();
    });
    focus(tela().Edit2);
    pressKey(tela().Edit2, Qt::Key_F3);
    // Active accounts of the company only: the closed Caixa account is not offered.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"123456", "123456", "45678"}));
    EXPECT_EQ(tela().Edit2->text(), QStringLiteral(" "));
    EXPECT_EQ(accountLabels(), kSemConta);
    EXPECT_FALSE(enabled("B_Novo"));
    EXPECT_EQ(tela().seq_conta, Variant(2));

    leaveAccount();
    EXPECT_EQ(messages(), QStringList{kNaoEncontrada});
    EXPECT_TRUE(tela().seq_conta.isNull());
}

TEST_F(Screen, AnEmptyAccountEditClearsTheLabelsButTheListStays)
{
    showScreen();
    typeAccount(QStringLiteral("45678"));
    typeDate(QStringLiteral("02/01/2025"));
    const QStringList list = gridColumn(QStringLiteral("Valor"));
    const QStringList saldo = figures();
    ASSERT_FALSE(list.isEmpty());

    typeAccount(QString());
    EXPECT_EQ(accountLabels(), kSemConta);
    EXPECT_FALSE(enabled("B_Novo"));
    EXPECT_FALSE(enabled("b_transferencia"));
    EXPECT_TRUE(tela().seq_conta.isNull());
    EXPECT_EQ(gridColumn(QStringLiteral("Valor")), list);
    EXPECT_EQ(figures(), saldo);
    EXPECT_EQ(messages(), QStringList());

    // With no account, the query is refused and the figures stay.
    pressKey(tela().Edit2, Qt::Key_F9);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Escolha uma conta antes de consultar.")});
    EXPECT_EQ(figures(), saldo);
    EXPECT_EQ(gridColumn(QStringLiteral("Valor")), list);
}

TEST_F(Screen, TheSameNumberRunsNoQueryAndF9WhileTypingReloadsTheAccountChosenBefore)
{
    showScreen();
    typeAccount(QStringLiteral("45678"));
    typeDate(QStringLiteral("02/01/2025"));
    const int before = gridRowCount();
    // Another user books a movement meanwhile.
    exec(QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
                        "DATA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, ORIGEM, SITUACAO) "
                        "VALUES (900001, 2, :D, 'DIN', 111, 77.7, 'B', 'L')"),
         {{QStringLiteral("D"), day(2025, 1, 2)}});

    typeAccount(QStringLiteral("45678"));
    EXPECT_EQ(gridRowCount(), before);

    typeAccount(QStringLiteral("778899"), false);
    pressKey(tela().Edit2, Qt::Key_F9);
    EXPECT_EQ(gridRowCount(), before + 1);
    EXPECT_EQ(gridColumn(QStringLiteral("Valor")).last(), QStringLiteral("77,70"));
    EXPECT_EQ(accountLabels().value(0), QStringLiteral("Itaú Cobrança"));

    leaveAccount(); // another company's account
    EXPECT_EQ(messages(), QStringList{kNaoEncontrada});
    EXPECT_TRUE(tela().seq_conta.isNull());
}

TEST_F(Screen, AnInactiveAccountIsAcceptedByNumberWithEmptyLabels)
{
    showScreen();
    typeDate(QStringLiteral("03/02/2025"));
    typeAccount(QStringLiteral("998877"));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(accountLabels(), QStringList(5, QString()));
    EXPECT_EQ(tela().seq_conta, Variant(4));
    EXPECT_GT(gridRowCount(), 0);
    EXPECT_TRUE(enabled("B_Novo"));
}

TEST_F(Screen, ChangingTheDateBeforeAnyAccountQueriesAccountZero)
{
    showScreen();
    typeDate(QStringLiteral("14/03/2025"));
    EXPECT_EQ(gridRowCount(), 0);
    EXPECT_EQ(figures(), QStringList(6, QStringLiteral("0,00")));
    EXPECT_TRUE(enabled("B_Novo"));
    EXPECT_TRUE(enabled("b_transferencia"));
    EXPECT_FALSE(enabled("B_Altera"));
    EXPECT_FALSE(enabled("Exclui1"));
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(Screen, AnEmptyDateIsRefusedAndTheUserStaysInIt)
{
    showScreen();
    typeAccount(QStringLiteral("45678"));
    typeDate(QStringLiteral("02/01/2025"));
    const QStringList list = gridColumn(QStringLiteral("Valor"));
    focus(tela().DateEdit1);
    tela().DateEdit1->selectAll();
    QTest::keyClick(tela().DateEdit1, Qt::Key_Delete);
    QTest::keyClick(tela().DateEdit1, Qt::Key_Tab);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Data inválida !")});
    EXPECT_EQ(QApplication::focusWidget(), tela().DateEdit1);
    EXPECT_EQ(gridColumn(QStringLiteral("Valor")), list);
}

TEST_F(Screen, DemonstrativeMovementsComeAndGoWithTheirCheckBox)
{
    const QStringList dias = rows(QStringLiteral("SELECT DATA FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE "
                                                 "SEQUENCIAL_CONTA_CORRENTE = 1 AND CODIGO_ESPECIE_MOVIMENTO = 'DEV' "
                                                 "ORDER BY DATA"));
    ASSERT_FALSE(dias.isEmpty());
    showScreen();
    typeAccount(QStringLiteral("45678"));
    typeDate(dias.first());
    chooseAccount1();
    ASSERT_EQ(tela().seq_conta, Variant(1));
    const QStringList sem = gridColumn(QStringLiteral("Espécie"));
    const QStringList saldo = figures();
    EXPECT_FALSE(sem.contains(QStringLiteral("DEV")));

    tela().ckbxDemonstrativos->click();
    const QStringList com = gridColumn(QStringLiteral("Espécie"));
    EXPECT_TRUE(com.contains(QStringLiteral("DEV")));
    EXPECT_EQ(com.size() - com.count(QStringLiteral("DEV")), sem.size());
    EXPECT_EQ(figures(), saldo);

    tela().ckbxDemonstrativos->click();
    EXPECT_EQ(gridColumn(QStringLiteral("Espécie")), sem);
    EXPECT_EQ(messages(), QStringList());
}

// Which movements may be changed and deleted here: by origin, transfer
// flag, contra-entry and the user's right to change transfer movements.
TEST_F(Screen, TheCommandRuleFollowsOriginTransferContraEntryAndTheUsersRight)
{
    // The first movement of account 1 of each kind, and its day.
    auto first = [&](const QString &where) {
        const QStringList found = rows(QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, DATA FROM "
                                                      "ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 1 "
                                                      "AND CODIGO_ESPECIE_MOVIMENTO <> 'DEV' AND ")
                                       + where + QStringLiteral(" ORDER BY 1"));
        EXPECT_FALSE(found.isEmpty()) << where.toStdString();
        return found.value(0).split(QLatin1Char('|'));
    };
    const QStringList transferencia = first(QStringLiteral("TRANSFERENCIA = 1"));
    const QStringList comum = first(QStringLiteral("ORIGEM = 'B' AND TRANSFERENCIA IS NULL"));
    const QStringList outraOrigem = first(QStringLiteral("ORIGEM = 'O'"));
    // A contra-entry that is no transfer, beside the ordinary one.
    exec(QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
                        "DATA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, ORIGEM, SITUACAO, "
                        "ID_MOVIMENTO_CONTRAPARTIDA) VALUES (900002, 1, :D, 'DIN', 111, 10, 'B', 'L', :C)"),
         {{QStringLiteral("D"), Variant(comum.value(1)).toDateTime()}, {QStringLiteral("C"), Variant(std::int64_t(comum.value(0).toLongLong()))}});
    const QStringList contrapartida{QStringLiteral("900002"), comum.value(1)};

    const struct {
        const char *what;
        QStringList movimento; // key and day
        Variant permite; // PERMITE_ALTERAR_CONTA_BANCARIO; Null: no employee row
        bool altera, exclui;
    } cases[] = {
        {"ordinary B", comum, 1, true, true},
        {"contra-entry", contrapartida, 1, true, false},
        {"transfer, may change", transferencia, 1, true, false},
        {"transfer, may not", transferencia, 0, false, false},
        {"transfer, no employee row", transferencia, Variant(), false, false},
        {"other origin", outraOrigem, 0, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM ORBEK_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 1001"));
        if (!c.permite.isNull())
            exec(QStringLiteral("INSERT INTO ORBEK_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CODIGO_EMPRESA, "
                                "ALTERAR_MOVIMENTO_BANCARIO, PERMITE_ALTERAR_CONTA_BANCARIO) "
                                "VALUES (1001, 'Administrador do Sistema', 'ORBEK$ADMIN', 1, 1, :P)"),
                 {{QStringLiteral("P"), c.permite}});
        showScreen();
        typeAccount(QStringLiteral("45678"));
        typeDate(c.movimento.value(1));
        chooseAccount1();
        selectMovement(c.movimento.value(0).toLongLong());
        EXPECT_EQ(enabled("B_Altera"), c.altera);
        EXPECT_EQ(enabled("Altera1"), c.altera);
        EXPECT_EQ(enabled("B_Exclui"), c.exclui);
        EXPECT_EQ(enabled("Exclui1"), c.exclui);
    }

    // An empty day (a Saturday) leaves nothing to change or delete.
    typeDate(QStringLiteral("04/01/2025"));
    EXPECT_EQ(gridRowCount(), 0);
    EXPECT_FALSE(enabled("B_Altera"));
    EXPECT_FALSE(enabled("B_Exclui"));
    EXPECT_FALSE(enabled("Altera1"));
    EXPECT_FALSE(enabled("Exclui1"));
    EXPECT_EQ(messages(), QStringList());
}

// Without a window manager the message box takes the activation and nobody
// gives it back when it closes; the keys still reach the account edit, the
// window's focus widget. The number typed then must still be looked up
// when the edit is left.
TEST_F(Screen, AfterAMessageTookTheActivationTheAccountIsStillCheckedWhenLeft)
{
    showScreen();
    QWidget caixa;
    caixa.setWindowTitle(QStringLiteral("box"));
    bool inativa = false;
    services.messages.whileShown = [&] {
        caixa.show();
        caixa.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&caixa));
        caixa.hide();
        QCoreApplication::processEvents();
        inativa = !tela().isActiveWindow();
    };
    typeAccount(QStringLiteral("778899")); // another company's
    services.messages.whileShown = nullptr;
    ASSERT_EQ(messages(), QStringList{kNaoEncontrada});
    ASSERT_TRUE(inativa) << "the box must leave no window active, as without a window manager";
    QTest::qWait(20);

    EXPECT_EQ(tela().focusWidget(), tela().Edit2);
    tela().Edit2->selectAll();
    QTest::keyClicks(tela().Edit2, QStringLiteral("45678"));
    QTest::keyClick(tela().Edit2, Qt::Key_Tab);
    EXPECT_EQ(tela().seq_conta, Variant(2));
    EXPECT_EQ(accountLabels().value(0), QStringLiteral("Itaú Cobrança"));
    EXPECT_EQ(figures().value(0).isEmpty(), false);
    EXPECT_EQ(QApplication::focusWidget(), tela().DateEdit1);
    EXPECT_EQ(messages(), QStringList{kNaoEncontrada});
}

// The grid's right edge, in its viewport, of its last column.
int ultimaBorda(DbGrid *grid)
{
    const int last = grid->model()->columnCount() - 1;
    return grid->columnViewportPosition(last) + grid->columnWidth(last);
}

// At the size it opens with, the screen shows all nine columns of a busy
// day, none narrower than designed; widening it keeps each caption beside
// its field. The account lookup shows the agency that tells two accounts
// with one number apart.
TEST_F(Screen, OpensWithEveryColumnShownAndWideningKeepsCaptionsByTheirFields)
{
    const QStringList busiest = rows(QStringLiteral("SELECT DATA FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE "
                                                    "SEQUENCIAL_CONTA_CORRENTE = 2 GROUP BY DATA ORDER BY COUNT(*) DESC, DATA"));
    showScreen();
    typeAccount(QStringLiteral("45678"));
    typeDate(busiest.first());
    ASSERT_GE(gridRowCount(), 4);
    QCoreApplication::processEvents();
    DbGrid *grid = tela().DBGrid1;
    const int designed[] = {31, 0, 0, 89, 175, 188, 95, 58, 81};
    for (int c = 0; c < 9; ++c) {
        EXPECT_GE(grid->columnWidth(c), designed[c]) << c;
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << c;
    }
    EXPECT_EQ(grid->columnViewportPosition(0), 0);
    EXPECT_LE(ultimaBorda(grid), grid->viewport()->width());
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());

    auto distancias = [&] {
        QList<int> d;
        for (auto [caption, field] : {std::pair{"Label2", "Edit2"}, {"Label7", "DateEdit1"}, {"Label1", "DBLookupComboBox1"},
                                      {"Label8", "DBText1"}, {"Label13", "DBText6"}}) {
            auto *c = tela().findChild<QWidget *>(QString::fromLatin1(caption));
            auto *f = tela().findChild<QWidget *>(QString::fromLatin1(field));
            d << f->mapTo(&tela(), QPoint(0, 0)).x() - c->mapTo(&tela(), QPoint(c->width(), 0)).x();
        }
        // The account's name right of its lookup button.
        d << tela().Label14->mapTo(&tela(), QPoint(0, 0)).x() - tela().b_Conta->mapTo(&tela(), QPoint(tela().b_Conta->width(), 0)).x();
        return d;
    };
    const QList<int> antes = distancias();
    const int historico = grid->columnWidth(4);
    tela().resize(tela().width() + 400, tela().height());
    QCoreApplication::processEvents();
    EXPECT_EQ(distancias(), antes);
    // The room gained goes to the text columns; still every column shows.
    EXPECT_GT(grid->columnWidth(4), historico);
    EXPECT_LE(ultimaBorda(grid), grid->viewport()->width());

    QStringList agencias;
    bool agenciaInteira = false;
    services.modal.onNext([&](QDialog &dialog) {
        auto *lista = dialog.findChild<DbGrid *>(QStringLiteral("DBGrid1"));
        QCoreApplication::processEvents();
        agencias = dialogColumn(dialog, 2);
        agenciaInteira = ultimaBorda(lista) - lista->columnWidth(3) <= lista->viewport()->width();
        for (int c = 0; c < lista->model()->columnCount(); ++c)
            EXPECT_GE(lista->columnWidth(c), static_cast<QAbstractItemView *>(lista)->sizeHintForColumn(c)) << c;
        dialog.findChild<QToolButton *>(QStringLiteral("B_Cancela"))->click();
    });
    focus(tela().Edit2);
    pressKey(tela().Edit2, Qt::Key_F3);
    ASSERT_EQ(services.modal.shownCount(), 1);
    EXPECT_FALSE(agencias.isEmpty());
    EXPECT_TRUE(agenciaInteira);
}

// Every column's right edge lies inside the grid's viewport, and every
// title shows whole.
void expectEveryColumnShown(DbGrid *grid)
{
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->columnViewportPosition(0), 0);
    EXPECT_LE(ultimaBorda(grid), grid->viewport()->width());
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c))
            << grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
}

QList<int> widthsOf(DbGrid *grid)
{
    QList<int> widths;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        widths << grid->columnWidth(c);
    return widths;
}

void clickTitle(DbGrid *grid, int column)
{
    QHeaderView *header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    QCoreApplication::processEvents();
}

// On its first showing in each language the screen opens with all nine
// columns whole, titles in that language included; then Portuguese after
// English still fits its own titles.
TEST_F(Screen, EveryLanguageOpensWithEveryColumnShown)
{
    const struct {
        TDataModule_Library::Idioma idioma;
        const char *nome;
        const char *conciliacao;
    } idiomas[] = {
        {TDataModule_Library::Espanhol, "movimento-colunas-es", "Conciliación"},
        {TDataModule_Library::Ingles, "movimento-colunas-en", "Reconciled"},
        {TDataModule_Library::Portugues, "movimento-colunas-pt", "Conciliação"},
    };
    for (const bool primeiraVez : {true, false}) {
        for (const auto &i : idiomas) {
            SCOPED_TRACE(std::string(i.nome) + (primeiraVez ? ", first showing" : ", after the others"));
            if (primeiraVez) {
                // Nothing of an earlier screen: it writes what it keeps as it goes.
                screen.reset();
                QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("orbek"), QStringLiteral("usuario")).clear();
            }
            dataModule->siLangDispatcher_Main.setActiveLanguage(i.idioma);
            showBusiestDay();
            ASSERT_GE(gridRowCount(), 4);
            DbGrid *grid = tela().DBGrid1;
            EXPECT_EQ(grid->model()->headerData(8, Qt::Horizontal).toString(), QString::fromUtf8(i.conciliacao));
            expectEveryColumnShown(grid);
            if (primeiraVez)
                uitest::saveScreenshot(tela(), i.nome);
            tela().close();
        }
    }
    EXPECT_EQ(messages(), QStringList());
}

// Ordering by title clicks, ascending and descending, widens no column;
// the widths the program fitted are not remembered, a width the user
// dragged is, and only that one.
TEST_F(Screen, TitleClicksWidenNothingAndOnlyDraggedWidthsAreKept)
{
    showBusiestDay();
    DbGrid *grid = tela().DBGrid1;
    const QList<int> fitted = widthsOf(grid);
    expectEveryColumnShown(grid);
    for (int column : {0, 0, 1, 1, 3, 3, 0}) {
        SCOPED_TRACE(column);
        clickTitle(grid, column);
        EXPECT_EQ(widthsOf(grid), fitted);
        expectEveryColumnShown(grid);
    }
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), 0);
    clickTitle(grid, 8);
    clickTitle(grid, 8);
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(widthsOf(grid), fitted);
    uitest::saveScreenshot(tela(), "movimento-colunas-decrescente");
    tela().close();

    showBusiestDay();
    grid = tela().DBGrid1;
    EXPECT_EQ(widthsOf(grid), fitted);
    // The user widens the window, then "Documento" by its title's edge.
    tela().resize(tela().width() + 200, tela().height());
    QCoreApplication::processEvents();
    const int textos = grid->columnWidth(4) + grid->columnWidth(5);
    grid->horizontalHeader()->resizeSection(3, fitted[3] + 60);
    tela().close();

    showBusiestDay();
    grid = tela().DBGrid1;
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->columnWidth(3), fitted[3] + 60);
    for (int c : {0, 1, 2, 6, 7, 8})
        EXPECT_EQ(grid->columnWidth(c), fitted[c]) << c;
    // The text columns give up the room the user took.
    EXPECT_NEAR(grid->columnWidth(4) + grid->columnWidth(5), textos - 60, 2);
    expectEveryColumnShown(grid);
}

// At its smallest the screen still shows the balance panel's six captions
// and figures whole, in every language, with the largest figures of the
// demo's accounts.
TEST_F(Screen, AtItsSmallestTheBalancePanelShowsEveryCaptionAndFigureWhole)
{
    for (const auto idioma : {TDataModule_Library::Portugues, TDataModule_Library::Espanhol, TDataModule_Library::Ingles}) {
        SCOPED_TRACE(int(idioma));
        dataModule->siLangDispatcher_Main.setActiveLanguage(idioma);
        showBusiestDay();
        // Figures as long as the panel can meet: a balance in the trillions.
        execAsOwner(QStringLiteral("UPDATE ORBEK_FIN.SALDO_CONTA SET SALDO_CENTAVOS = -99999999999999 "
                            "WHERE SEQUENCIAL_CONTA_CORRENTE = 2"));
        pressKey(tela().Edit2, Qt::Key_F9);
        tela().resize(1, 1);
        QCoreApplication::processEvents();
        EXPECT_GT(tela().width(), 1);
        const QList<QLabel *> textos = tela().Panel2->findChildren<QLabel *>();
        ASSERT_EQ(textos.size(), 12);
        for (QLabel *texto : textos) {
            SCOPED_TRACE(texto->objectName().toStdString() + " " + texto->text().toStdString());
            EXPECT_FALSE(texto->text().isEmpty());
            EXPECT_GE(texto->contentsRect().width(), texto->fontMetrics().horizontalAdvance(texto->text()));
            EXPECT_GE(texto->contentsRect().height(), texto->fontMetrics().height());
            EXPECT_TRUE(tela().Panel2->contentsRect().contains(texto->geometry()));
        }
        if (idioma == TDataModule_Library::Portugues)
            uitest::saveScreenshot(tela(), "movimento-tamanho-minimo");
        tela().close();
        open(erp::db::Chart::Separate); // the demo's own balances again
    }
    dataModule->siLangDispatcher_Main.setActiveLanguage(TDataModule_Library::Portugues);
}

// The screen on a busy day, for the documentation, in Portuguese and English.
TEST_F(Screen, Screenshots)
{
    // At the size the screen opens with.
    showBusiestDay();
    EXPECT_GE(gridRowCount(), 4);
    uitest::saveScreenshot(tela(), "movimento-de-contas");

    dataModule->siLangDispatcher_Main.setActiveLanguage(TDataModule_Library::Ingles);
    QCoreApplication::processEvents();
    EXPECT_EQ(tela().ckbxDemonstrativos->isChecked(), false);
    uitest::saveScreenshot(tela(), "movimento-de-contas-en");
    dataModule->siLangDispatcher_Main.setActiveLanguage(TDataModule_Library::Portugues);
    QCoreApplication::processEvents();
    EXPECT_EQ(tela().windowTitle(), QStringLiteral("Movimento de Contas"));
    EXPECT_EQ(messages(), QStringList());
}

} // namespace
