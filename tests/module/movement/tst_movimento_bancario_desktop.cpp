// The bank-movement screen as users of desktop finance software work it:
// it opens again where they left it, the day's list goes to the clipboard
// and to a spreadsheet, and a whole day's work — account, new movement,
// change, delete — is done with the keyboard alone.

#include "tests/module/movement/movementsite.h"

#include "module/movement/U_Movimento_Bancario_Detalhe_Novo.h"
#include "module/filter/C_FiltroGlobal.h"
#include "module/lookup/C_PesquisaGlobal.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dblookupcombobox.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <algorithm>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QTest>

using namespace orbek;

using namespace movementtest;
using platform::Variant;
using platform::ui::MessageAnswer;

namespace {

const QString kConta = QStringLiteral("45678");
const QString kDia = QStringLiteral("02/01/2025");

class Desktop : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        F_PesquisaGlobal = new TF_PesquisaGlobal;
    }
    void TearDown() override
    {
        delete F_PesquisaGlobal;
        F_PesquisaGlobal = nullptr;
        ScreenTest::TearDown();
    }

    // Keys only: Tab until `target` has the focus (a few at most).
    static void tabTo(QWidget *target)
    {
        for (int i = 0; i < 20 && QApplication::focusWidget() && QApplication::focusWidget() != target; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), target);
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
        QCoreApplication::processEvents();
    }
    static void type(const QString &text)
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    // The window manager gives the screen back its activation when a
    // modal form closes; the offscreen platform leaves that to us.
    void backToScreen()
    {
        tela().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tela()));
        QCoreApplication::processEvents();
    }

    int gridColumnIndex(const QString &title)
    {
        QAbstractItemModel *model = tela().DBGrid1->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->headerData(c, Qt::Horizontal).toString() == title)
                return c;
        }
        return -1;
    }

    qint64 currentKey()
    {
        return tela().Q_Movimento_Bancario.fieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).asInteger();
    }
};

TEST_F(Desktop, TheNextScreenOpensOnTheCompanyAccountDateAndPlaceLeft)
{
    showScreen();
    typeAccount(kConta);
    typeDate(kDia);
    ASSERT_GT(gridRowCount(), 0);
    const QStringList shown = figures();
    tela().setGeometry(60, 40, 980, 600);
    tela().close();

    showScreen();
    EXPECT_EQ(tela().Edit2->text(), kConta);
    EXPECT_EQ(tela().DateEdit1->text(), kDia);
    EXPECT_EQ(tela().DBLookupComboBox1->keyValue(), Variant(1));
    EXPECT_EQ(figures(), shown);
    EXPECT_GT(gridRowCount(), 0);
    EXPECT_TRUE(enabled("B_Novo"));
    EXPECT_EQ(tela().size(), QSize(980, 600));
    EXPECT_TRUE(messages().isEmpty());

    // An account no longer active, or now of another company than the one
    // remembered with it, is forgotten, not looked for: the screen opens
    // without an account.
    const struct {
        const char *what;
        const char *change, *undo;
    } forgotten[] = {
        {"no longer active", "UPDATE ORBEK_FIN.CONTA_CORRENTE SET ATIVA = 'N' WHERE SEQUENCIAL_CONTA_CORRENTE = 2",
         "UPDATE ORBEK_FIN.CONTA_CORRENTE SET ATIVA = 'S' WHERE SEQUENCIAL_CONTA_CORRENTE = 2"},
        {"now of company 3", "UPDATE ORBEK_FIN.CONTA_CORRENTE SET CODIGO_EMPRESA = 3 WHERE SEQUENCIAL_CONTA_CORRENTE = 2",
         "UPDATE ORBEK_FIN.CONTA_CORRENTE SET CODIGO_EMPRESA = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 2"},
    };
    for (const auto &f : forgotten) {
        SCOPED_TRACE(f.what);
        // Remembered again on account 45678 of company 1.
        showScreen();
        typeAccount(kConta);
        typeDate(kDia);
        ASSERT_EQ(tela().seq_conta, Variant(2));
        tela().close();
        exec(QString::fromLatin1(f.change));
        showScreen();
        EXPECT_EQ(tela().DBLookupComboBox1->keyValue(), Variant(1));
        EXPECT_EQ(tela().Edit2->text(), QString());
        EXPECT_EQ(accountLabels(), QStringList(5, QStringLiteral("-")));
        EXPECT_EQ(figures(), QStringList(6, QString()));
        EXPECT_EQ(gridRowCount(), 0);
        EXPECT_FALSE(enabled("B_Novo"));
        EXPECT_TRUE(messages().isEmpty());
        tela().close();
        exec(QString::fromLatin1(f.undo));
    }
}

TEST_F(Desktop, TheDaysListGoesToTheClipboardAndToASpreadsheet)
{
    showScreen();
    typeAccount(kConta);
    typeDate(kDia);
    const int listed = gridRowCount();
    ASSERT_GT(listed, 1);
    platform::ui::DbGrid *grid = tela().DBGrid1;
    focus(grid);
    key(Qt::Key_C, Qt::ControlModifier);
    const QStringList copied = services.clipboard.text().split(u'\n');
    EXPECT_EQ(copied[0], QStringLiteral("Orig.\tEspécie\tData\tDocumento\tHistórico\tComplemento\tValor\tTipo\tConciliação"));
    ASSERT_EQ(copied.size(), 3); // the current row and the final line break
    EXPECT_EQ(copied[1].split(u'\t').value(3), gridColumn(QStringLiteral("Documento")).value(0));
    EXPECT_EQ(copied[1].split(u'\t').value(6), gridColumn(QStringLiteral("Valor")).value(0));

    // The spreadsheet gets every row, with the values as numbers.
    const QStringList csv = QString::fromUtf8(grid->csv().mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(csv.size(), listed + 2);
    EXPECT_EQ(csv[0], QStringLiteral("Orig.;Espécie;Data;Documento;Histórico;Complemento;Valor;Tipo;Conciliação"));
    qint64 cents = 0;
    for (int r = 1; r <= listed; ++r) {
        const QString valor = csv[r].section(u';', -3, -3);
        EXPECT_FALSE(valor.contains(u'.')) << valor.toStdString();
        cents += qRound64(QString(valor).replace(u',', u'.').toDouble() * 100);
        EXPECT_EQ(csv[r].section(u';', 2, 2), kDia);
    }
    // The same amounts the screen lists with thousands points.
    qint64 listedCents = 0;
    for (const QString &v : gridColumn(QStringLiteral("Valor")))
        listedCents += qRound64(QString(v).remove(u'.').replace(u',', u'.').toDouble() * 100);
    EXPECT_EQ(cents, listedCents);
}

TEST_F(Desktop, ADaysWorkWithTheKeyboardAlone)
{
    showScreen();
    // The window opens on the company; Tab to the account, then to the date.
    focus(tela().DBLookupComboBox1);
    tabTo(tela().Edit2);
    type(kConta);
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), tela().DateEdit1);
    tela().DateEdit1->home(false);
    type(QString(kDia).remove(u'/'));
    key(Qt::Key_Tab);
    const int before = gridRowCount();
    ASSERT_GT(before, 0);

    // Ins: a new deposit, typed and saved with Ctrl+S.
    services.modal.onNext([&](QDialog &dialog) {
        TF_Movimento_Bancario_Detalhe_Novo &d = *F_Movimento_Bancario_Detalhe_Novo;
        ASSERT_EQ(QApplication::focusWidget(), d.DBEdit4);
        type(QStringLiteral("111"));
        key(Qt::Key_Tab);
        tabTo(d.DBEdit8);
        type(QStringLiteral("500"));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(dialog.isVisible());
    });
    key(Qt::Key_Insert);
    const QString novo = QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                        "WHERE SEQUENCIAL_CONTA_CORRENTE = 2 AND CODIGO_HISTORICO = 111 AND DATA = :D");
    const hosttest::Params dia{{QStringLiteral("D"), day(2025, 1, 2)}};
    QStringList saved = rows(novo, dia);
    ASSERT_EQ(saved.size(), 1) << saved.join(u',').toStdString();
    const qint64 key0 = saved[0].section(u'|', 0, 0).toLongLong();
    EXPECT_EQ(gridRowCount(), before + 1);
    backToScreen();

    // F6 to the list, the arrows to the new movement, Ctrl+Enter to change it.
    key(Qt::Key_F6);
    ASSERT_EQ(QApplication::focusWidget(), tela().DBGrid1);
    key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < before + 1 && currentKey() != key0; ++i)
        key(Qt::Key_Down);
    ASSERT_EQ(currentKey(), key0);
    services.modal.onNext([&](QDialog &dialog) {
        TF_Movimento_Bancario_Detalhe_Novo &d = *F_Movimento_Bancario_Detalhe_Novo;
        tabTo(d.DBEdit8);
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("750"));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(dialog.isVisible());
    });
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(rows(novo, dia), QStringList{QString::number(key0) + QStringLiteral("|750")});
    backToScreen();

    // Ctrl+Del deletes it, after the question.
    ASSERT_EQ(currentKey(), key0);
    services.messages.answer(MessageAnswer::Yes);
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(rows(novo, dia), QStringList());
    backToScreen();
    EXPECT_EQ(gridRowCount(), before);
    EXPECT_EQ(services.modal.leftOpen(), 0);
    // Back to the fields with F6.
    key(Qt::Key_F6);
    EXPECT_NE(QApplication::focusWidget(), tela().DBGrid1);
}

// A filter on the list says so under it, also on the next account's list,
// which it still filters, until Ctrl+Shift+F (or its button) clears it;
// the title's arrow shows the order chosen in "Classificação", and clearing
// the filter keeps that order.
TEST_F(Desktop, AFilterOnIsShownUntilClearedAndTheTitleShowsItsOrder)
{
    filter::registerFilterBuilder();
    const auto unregister = qScopeGuard([] { filter::unregisterFilterBuilder(); });
    showScreen();
    typeAccount(kConta);
    typeDate(kDia);
    const int todos = gridRowCount();
    auto *barra = tela().findChild<QWidget *>(QStringLiteral("Panel_Filtro"));
    auto *texto = tela().findChild<QLabel *>(QStringLiteral("Label_Filtro"));
    ASSERT_TRUE(barra && texto);
    EXPECT_FALSE(barra->isVisible());
    QHeaderView *titulos = tela().DBGrid1->horizontalHeader();
    const int valor = gridColumnIndex(QStringLiteral("Valor"));

    services.modal.onNext([](QDialog &dialog) {
        dialog.findChild<QPlainTextEdit *>(QStringLiteral("MemoWhere"))->setPlainText(QStringLiteral("VALOR > 1000"));
        auto *ordem = dialog.findChild<QListWidget *>(QStringLiteral("ListFieldOrderSelect"));
        ordem->clear();
        ordem->addItem(QStringLiteral("VALOR desc"));
        dialog.findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
    });
    focus(tela().DBGrid1);
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(services.modal.shownCount(), 1);
    auto valores = [&] {
        QList<double> v;
        for (const QString &shown : gridColumn(QStringLiteral("Valor")))
            v << QString(shown).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        return v;
    };
    auto filtrado = [&](const char *onde) {
        SCOPED_TRACE(onde);
        EXPECT_TRUE(barra->isVisible());
        EXPECT_TRUE(texto->text().contains(QStringLiteral("VALOR > 1000"))) << texto->text().toStdString();
        const QList<double> v = valores();
        EXPECT_FALSE(v.isEmpty());
        EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](double x) { return x > 1000; }));
        EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend()));
        EXPECT_TRUE(titulos->isSortIndicatorShown());
        EXPECT_EQ(titulos->sortIndicatorSection(), valor);
        EXPECT_EQ(titulos->sortIndicatorOrder(), Qt::DescendingOrder);
    };
    filtrado("filtered");
    EXPECT_LT(gridRowCount(), todos);

    // Another account: still filtered, and said so.
    chooseAccount1();
    ASSERT_EQ(tela().seq_conta, Variant(1));
    filtrado("another account");
    uitest::saveScreenshot(tela(), "movimento-filtro-ativo");

    backToScreen();
    focus(tela().DBGrid1);
    key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(barra->isVisible());
    const QList<double> v = valores();
    EXPECT_EQ(v.size(), int(rows(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE "
                                                 "SEQUENCIAL_CONTA_CORRENTE = 1 AND DATA = :D AND CODIGO_ESPECIE_MOVIMENTO <> 'DEV'"),
                                 {{QStringLiteral("D"), day(2025, 1, 2)}})
                                .value(0)
                                .toInt()));
    EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend()));
    EXPECT_EQ(titulos->sortIndicatorSection(), valor);
    EXPECT_EQ(tela().GetCriterioFiltro(), QString());
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
}

} // namespace

// A screen reader names every "..." button, and every caption of a field
// that takes input leads to that field.
TEST_F(Desktop, SearchButtonsAreNamedAndCaptionsLeadToTheirFields)
{
    showScreen();
    auto *detalhe = tela().findChild<TF_Movimento_Bancario_Detalhe_Novo *>();
    ASSERT_NE(detalhe, nullptr);
    for (QWidget *form : {static_cast<QWidget *>(&tela()), static_cast<QWidget *>(detalhe)}) {
        SCOPED_TRACE(form->metaObject()->className());
        for (QToolButton *button : form->findChildren<QToolButton *>()) {
            if (button->text() == QLatin1String("...")) {
                EXPECT_TRUE(button->accessibleName().startsWith(QLatin1String("Pesquisar ")))
                    << button->objectName().toStdString();
            }
        }
        for (QLabel *label : form->findChildren<QLabel *>()) {
            const QString caption = label->text();
            if (caption == QLatin1String("Empresa") || caption == QLatin1String("Conta") || caption == QLatin1String("Data")
                || caption == QLatin1String("Valor") || caption == QLatin1String("Histórico")) {
                if (!label->buddy())
                    continue; // a caption over shown data, not a field
                EXPECT_NE(label->buddy()->focusPolicy(), Qt::NoFocus) << caption.toStdString();
            }
        }
    }
    EXPECT_EQ(tela().findChild<QLabel *>(QStringLiteral("Label2"))->buddy(), tela().Edit2);
    EXPECT_EQ(tela().findChild<QLabel *>(QStringLiteral("Label7"))->buddy(), tela().DateEdit1);
    EXPECT_EQ(detalhe->findChild<QLabel *>(QStringLiteral("Label8"))->buddy(), detalhe->DBEdit8);
    EXPECT_EQ(detalhe->findChild<QToolButton *>(QStringLiteral("b_Historico"))->accessibleName(),
              QStringLiteral("Pesquisar Histórico"));
}
