// The multi-select lookup for report parameters as a person uses it: marks
// in the check-box column, select all, none and invert over 10,000 rows,
// the active filter, what Open hands back, the painting of inactive and
// selected rows, and search values typed to break the statement.

#include "lookupfixture.h"

#include "module/lookup/C_PesquisaGlobal5Report.h"
#include "platform/ui/gridtableview.h"
#include "tests/support/screenshot.h"

#include <QCheckBox>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>

using namespace orbek;

using namespace lookuptest;
using platform::ui::GridTableView;

namespace {

// Every fourth product is inactive.
const QString kProdutos = QStringLiteral("SELECT 0 SEL, CODIGO, NOME, PRECO, ATIVO FROM PRODUTO");

// Fixture for the dialog's tests. open() fills the parameters, queues what the user does and runs
// the dialog. The readers below it take what the grid shows, so they belong inside that queued
// action.
class PesquisaGlobal5Report : public LookupTest {
protected:
    // The table is built once and shared by the tests of this suite, so a test that changes rows
    // has to put them back.
    static void SetUpTestSuite()
    {
        LookupTest::SetUpTestSuite();
        if (!db)
            return;
        db->native(QStringLiteral("CREATE TABLE PRODUTO (CODIGO INTEGER PRIMARY KEY, NOME VARCHAR2(40), PRECO NUMBER(12,2), ATIVO NUMBER(1));"));
        // Two spellings of the same 10,000 rows, one per SQL dialect. Code 42 becomes 'Produto
        // 00042', price 10.5, ATIVO 1; code 44 gets ATIVO 0 because 44 % 4 is 0.
        db->native(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)"
                                  " INSERT INTO PRODUTO SELECT i, 'Produto ' || printf('%05d', i), i * 0.25,"
                                  " CASE WHEN i % 4 = 0 THEN 0 ELSE 1 END FROM n;"),
                   QStringLiteral("INSERT INTO PRODUTO SELECT i, 'Produto ' || lpad(i::text, 5, '0'), i * 0.25,"
                                  " CASE WHEN i % 4 = 0 THEN 0 ELSE 1 END FROM generate_series(1, 10000) AS n(i);"));
    }

    // The actions are queued first because they run while Open() is showing the dialog. They are
    // held by reference, which is enough as Open() ends before this returns. An empty optional and
    // an empty list are different results.
    std::optional<QStringList> open(const QString &sql, bool multipla, const std::function<void()> &userActs)
    {
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = multipla;
        services.modal.onNext([&](QDialog &) { userActs(); });
        return dialog.Open();
    }

    // A digest of the table, compared before and after a test to show that nothing was written.
    // ATIVO + 1 keeps inactive rows in the sum: code 4 counts 4 while inactive and would count 8
    // if it became active.
    static QStringList produtos()
    {
        return db->rows(QStringLiteral("SELECT COUNT(*), SUM(CODIGO * (ATIVO + 1)), SUM(LENGTH(NOME)), SUM(PRECO) FROM PRODUTO"));
    }

    GridTableView *view() { return child<GridTableView>(dialog, "cxGrid1DBTableView1"); }
    QLineEdit *wordSearch() { return child<QLineEdit>(dialog, "Word_Search"); }
    QComboBox *comparisons() { return child<QComboBox>(dialog, "ComboBox2"); }
    void click(const char *name) { QTest::mouseClick(child<QAbstractButton>(dialog, name), Qt::LeftButton); }
    QString lastLine() { return dialog.Query.sql().last(); }

    // The view's rows, all of them read.
    void readAll()
    {
        // The model loads its rows in portions and rowCount() covers only the loaded ones, so
        // without this loop a long list would look shorter than it is.
        while (view()->model()->canFetchMore({}))
            view()->model()->fetchMore({});
    }
    // The codes the view shows (column 1: CODIGO), in its order.
    QStringList codes()
    {
        readAll();
        QStringList texts;
        for (int row = 0; row < view()->model()->rowCount(); ++row)
            texts << view()->model()->index(row, 1).data().toString();
        return texts;
    }
    // Reads the check state from column 0 and the code from column 1. The result follows the
    // view's order, not the order in which the rows were ticked.
    QStringList markedCodes()
    {
        readAll();
        QStringList texts;
        QAbstractItemModel *model = view()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                texts << model->index(row, 1).data().toString();
        }
        return texts;
    }
    void clickViewTitle(int column)
    {
        QHeaderView *header = view()->horizontalHeader();
        // The click goes five pixels inside the left edge of the title. The position is relative
        // to the viewport, so it stays right when the grid is scrolled sideways.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    // Clicks the middle of the check-box cell, as a user would. The row is the view's row and must
    // be scrolled into sight, or the click misses it.
    void tick(int row)
    {
        const QRect cell = view()->visualRect(view()->model()->index(row, 0));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Each test gets a new dialog along with its fixture object, but several open() calls within
    // one test share it.
    TF_PesquisaGlobal5Report dialog;
};

TEST_F(PesquisaGlobal5Report, MultipleSelectionReturnsTheOneRowUnmarkedAndOnlyMarkedRowsOtherwise)
{
    EXPECT_EQ(open(kProdutos + QStringLiteral(" WHERE CODIGO = 42"), true, [&] { click("B_OK"); }),
              QStringList{QStringLiteral("42")});
    // Two rows and no mark give an empty list, not an empty optional: the dialog was confirmed,
    // with nothing chosen. The single row above came back without a mark.
    EXPECT_EQ(open(kProdutos + QStringLiteral(" WHERE CODIGO IN (41, 42)"), true, [&] { click("B_OK"); }),
              QStringList());
    EXPECT_EQ(open(kProdutos + QStringLiteral(" WHERE CODIGO IN (41, 42)"), true,
                   [&] {
                       // Row 1 holds code 42; row 0, code 41, stays unmarked and must not come
                       // back.
                       tick(1);
                       click("B_OK");
                   }),
              QStringList{QStringLiteral("42")});
    // Without multiple selection, the current row.
    EXPECT_EQ(open(QStringLiteral("SELECT CODIGO, NOME FROM PRODUTO WHERE CODIGO <= 3"), false,
                   [&] {
                       // The keys are meant for the grid, so it takes the focus first. Down moves
                       // from code 1 to code 2 and Return confirms that row.
                       view()->setFocus();
                       key(Qt::Key_Down);
                       key(Qt::Key_Return);
                   }),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(errors, QStringList());
}

// Each round ticks two rows, notes the marks, does one thing that should clear them and notes the
// marks again. Even positions of markedAfter are therefore before the action and odd ones after
// it.
TEST_F(PesquisaGlobal5Report, ANewSearchOrTickingEitherBoxClearsEveryMark)
{
    QList<QStringList> markedAfter;
    QString renamed;
    // Starts as true so that the test fails if the queued actions never run.
    bool pending = true;
    open(kProdutos + QStringLiteral(" WHERE CODIGO <= 20"), true, [&] {
        // The order matters: the second way relies on the search text left by the first, and the
        // two box clicks build on each other's state.
        const std::vector<std::function<void()>> ways = {
            [&] {
                type(wordSearch(), QStringLiteral("produto"));
                key(Qt::Key_Return);
            },
            // The same text again: a new search all the same, read afresh.
            [&] {
                // Changes the row behind the dialog's back. Only a search that goes to the
                // database again can show the new name.
                db->native(QStringLiteral("UPDATE PRODUTO SET NOME = 'Produto 00001 novo' WHERE CODIGO = 1;"));
                wordSearch()->setFocus();
                ASSERT_EQ(wordSearch()->text(), QStringLiteral("produto"));
                key(Qt::Key_Return);
                readAll();
                // The row is found by its code, since the update may have moved it to another
                // place in the list.
                for (int row = 0; row < view()->model()->rowCount(); ++row) {
                    if (view()->model()->index(row, 1).data().toString() == QStringLiteral("1"))
                        renamed = view()->model()->index(row, 2).data().toString();
                }
                // Puts the name back, as later tests read the same table.
                db->native(QStringLiteral("UPDATE PRODUTO SET NOME = 'Produto 00001' WHERE CODIGO = 1;"));
            },
            [&] { click("chkInativos"); },
            [&] { click("chkAtivos"); },
        };
        for (const auto &way : ways) {
            tick(0);
            tick(2);
            markedAfter << markedCodes();
            way();
            markedAfter << markedCodes();
        }
        // Marks are only a choice, so they must not leave the query with edits waiting to be
        // written. This is read before Escape closes the dialog.
        pending = dialog.Query.updatesPending();
        key(Qt::Key_Escape);
    });
    // The server keeps an updated row at the end of the table: put the rows
    // back in their order for the cases after this one, which read them
    // in it.
    if (db->engine() == uitest::Engine::PostgreSQL)
        db->native(QStringLiteral("CLUSTER produto USING produto_pkey;"));
    // Stops here if a round is missing, because the lines below index the list directly.
    ASSERT_EQ(markedAfter.size(), 8);
    EXPECT_EQ(markedAfter[0], (QStringList{"1", "3"}));
    EXPECT_EQ(markedAfter[1], QStringList());
    EXPECT_EQ(markedAfter[2], (QStringList{"1", "3"}));
    EXPECT_EQ(markedAfter[3], QStringList());
    EXPECT_EQ(renamed, QStringLiteral("Produto 00001 novo"));
    // Only the number of marks is checked: the update in the round before may have changed which
    // codes stand in rows 0 and 2.
    EXPECT_EQ(markedAfter[4].size(), 2);
    EXPECT_EQ(markedAfter[5], QStringList());
    EXPECT_EQ(markedAfter[7], QStringList());
    EXPECT_FALSE(pending);
}

// The two boxes are toggled in sequence, so every step starts from the state the previous one
// left: active only, both, inactive only, then an attempt at neither.
TEST_F(PesquisaGlobal5Report, ActiveFilterAppendsItsConditionOrAsksForASituation)
{
    struct Step {
        const char *clicked; // empty: as shown
        QString lastLine;
        QStringList codes;
    };
    // Codes 4 and 8 are the inactive ones among the first eight. With both kinds wanted the last
    // line of the statement is blank, as no condition is needed.
    const QList<Step> steps = {
        {"", QStringLiteral(" AND ATIVO = 1 "), {"1", "2", "3", "5", "6", "7"}},
        {"chkInativos", QString(), {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"chkAtivos", QStringLiteral(" AND ATIVO = 0 "), {"4", "8"}},
        // Neither: the message, and the list as it was.
        {"chkInativos", QStringLiteral(" AND ATIVO = 0 "), {"4", "8"}},
    };
    QStringList seenLines;
    QList<QStringList> seenCodes;
    bool panelShown = false;
    open(kProdutos + QStringLiteral(" WHERE CODIGO <= 8"), true, [&] {
        panelShown = child<QWidget>(dialog, "pnlAtivo")->isVisible();
        for (const Step &step : steps) {
            if (*step.clicked)
                click(step.clicked);
            seenLines << lastLine();
            seenCodes << codes();
        }
        key(Qt::Key_Escape);
    });
    EXPECT_TRUE(panelShown);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // value() gives a default for a missing entry, so a step that never ran shows up as a
        // mismatch instead of an index out of range.
        EXPECT_EQ(seenLines.value(i), steps[i].lastLine) << i;
        EXPECT_EQ(seenCodes.value(i), steps[i].codes) << i;
    }
    // Exactly one message over all steps: only the last click, which would leave both boxes empty,
    // may ask.
    ASSERT_EQ(services.messages.shown().size(), 1);
    EXPECT_EQ(services.messages.shown()[0].text, QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
    EXPECT_EQ(services.messages.shown()[0].type, platform::ui::MessageType::Information);
}

// ATIVO anywhere in the statement turns the filter on with the column
// ATIVO; the flag column enters the statement only as a column of the query.
TEST_F(PesquisaGlobal5Report, TheActiveFlagColumnComesFromTheStatementOrTheCaller)
{
    struct Case {
        const char *name;
        QString sql;
        QString nomeCampoAtivo;
        bool panel;
        QString lastLine; // "error": the search is refused with a message
    };
    // NOME_INATIVO contains the letters ATIVO, so the panel appears, yet the query has no such
    // column and the search is refused. The last name would turn the condition into ATIVO = 1 OR 1
    // = 1, true for every row, and must be refused too.
    const QList<Case> cases = {
        {"column ATIVO", QStringLiteral("SELECT CODIGO, NOME, ATIVO FROM PRODUTO"), QString(), true,
         QStringLiteral(" AND ATIVO = 1 ")},
        {"lower case", QStringLiteral("select codigo, nome, ativo from produto"), QString(), true,
         QStringLiteral(" AND ATIVO = 1 ")},
        {"inside another name", QStringLiteral("SELECT CODIGO, NOME NOME_INATIVO FROM PRODUTO"), QString(), true,
         QStringLiteral("error")},
        {"given by the caller", QStringLiteral("SELECT CODIGO, NOME, ATIVO SITUACAO FROM PRODUTO"),
         QStringLiteral("SITUACAO"), true, QStringLiteral(" AND SITUACAO = 1 ")},
        {"no flag", QStringLiteral("SELECT CODIGO, NOME FROM PRODUTO"), QString(), false,
         QStringLiteral("/* Clausula ORDER BY */")},
        {"hostile name", QStringLiteral("SELECT CODIGO, NOME, ATIVO FROM PRODUTO"),
         QStringLiteral("ATIVO = 1 OR 1"), true, QStringLiteral("error")},
    };
    const QStringList before = produtos();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        // Set anew for each case, because every Open() puts the parameters back to their defaults;
        // open() itself sets only the statement and the selection mode.
        dialog.parametrosPesquisa.nomeCampoAtivo = c.nomeCampoAtivo;
        // Starts as the opposite of what is expected, so a dialog that never appeared cannot pass.
        bool panel = !c.panel;
        QString line;
        open(c.sql, false, [&] {
            panel = child<QWidget>(dialog, "pnlAtivo")->isVisible();
            // The dialog searches as it opens, so a refusal is already in errors by now. In that
            // case the statement's last line is of no interest.
            line = errors.isEmpty() ? lastLine() : QStringLiteral("error");
            key(Qt::Key_Escape);
        });
        EXPECT_EQ(panel, c.panel);
        EXPECT_EQ(line, c.lastLine);
        if (c.lastLine == QLatin1String("error")) {
            EXPECT_TRUE(errors.value(0).contains(QStringLiteral("coluna de situação"))) << errors.join(u'\n').toStdString();
        }
    }
    EXPECT_EQ(produtos(), before);
}

// Runs the dialog through each way of ending it and then through a failing statement; the caller's
// parameters must be gone after every one, or they would leak into the next search.
TEST_F(PesquisaGlobal5Report, EveryOpenLeavesTheDefaultParameters)
{
    // Has to be called before each Open(), since the one before has reset everything it set.
    const auto setAll = [&] {
        dialog.parametrosPesquisa = {.Sql = kProdutos,
                                     .ResultField = 2,
                                     .DefaultField = 1,
                                     .DefaultOperator = 4,
                                     .nomeCampoAtivo = QStringLiteral("ATIVO"),
                                     .Style = pgSingle,
                                     .utilizaMultiplasSelecao = true};
    };
    const std::vector<std::pair<const char *, std::function<void()>>> endings = {
        {"confirmed", [&] { click("B_OK"); }},
        {"cancelled", [&] { click("B_Cancela"); }},
        {"escape", [&] { key(Qt::Key_Escape); }},
        {"window closed", [&] { dialog.close(); }},
    };
    EXPECT_EQ(dialog.parametrosPesquisa, TParametrosPesquisa());
    for (const auto &[name, ending] : endings) {
        SCOPED_TRACE(name);
        setAll();
        services.modal.onNext([&](QDialog &) { ending(); });
        dialog.Open();
        EXPECT_EQ(dialog.parametrosPesquisa, TParametrosPesquisa());
    }
    // A failing statement: no list, the error shown, the defaults back.
    setAll();
    // PRODUTO has no column NADA, so the statement fails on opening. No user action is queued
    // because no dialog should come up.
    dialog.parametrosPesquisa.Sql = QStringLiteral("SELECT NADA FROM PRODUTO");
    EXPECT_EQ(dialog.Open(), std::nullopt);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(dialog.parametrosPesquisa, TParametrosPesquisa());
    EXPECT_FALSE(dialog.Query.active());
}

TEST_F(PesquisaGlobal5Report, ValuesComeBackAsTextInTheRowsOrder)
{
    // The count starts at 1: CODIGO is 1, NOME 2 and PRECO 3.
    dialog.parametrosPesquisa.ResultField = 3; // PRECO, counted without SEL
    const auto chosen = open(kProdutos + QStringLiteral(" WHERE CODIGO <= 6"), true, [&] {
        // Shown: 1, 2, 3, 5, 6; sorted by the view, highest code first.
        clickViewTitle(1);
        // The first click on the title sorts upwards and the second one downwards.
        clickViewTitle(1);
        EXPECT_EQ(codes(), (QStringList{"6", "5", "3", "2", "1"}));
        // Ticks codes 6, 1 and 3, in an order that matches neither the view nor the table, so that
        // the order of the result tells which one is used.
        tick(0);
        tick(4);
        tick(2);
        click("B_OK");
    });
    // The prices of codes 1, 3 and 6, that is 0.25, 0.75 and 1.5, in the query's order and with a
    // decimal comma.
    EXPECT_EQ(chosen, (QStringList{"0,25", "0,75", "1,5"}));
}

// Checks that the mark buttons cover every row, leave the current row where it is in both the
// query and the view, and never touch the table.
TEST_F(PesquisaGlobal5Report, MarksOverTenThousandRowsKeepTheRowAndWriteNothing)
{
    const QStringList before = produtos();
    QList<int> markedCounts;
    int recNoBefore = 0;
    QList<int> recNoAfter, viewRowAfter;
    std::optional<QStringList> chosen;
    chosen = open(kProdutos, true, [&] {
        click("chkInativos"); // all 10,000
        // The view's own order, highest code first: marks walk it.
        clickViewTitle(1);
        clickViewTitle(1);
        view()->setFocus();
        // Starts from the top row, code 10000. Five steps down lead to code 9995, which is also
        // record 9995 of the query because that still runs upwards.
        QTest::keyClick(view(), Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 5; ++i)
            key(Qt::Key_Down);
        recNoBefore = dialog.Query.recNo();
        const int viewRow = view()->currentIndex().row();
        // All, invert, all, none should give 10000, 0, 10000 and 0 marks. The second select-all is
        // there so that clearing has something to clear.
        for (const char *button : {"b_SelecionarTodos", "b_InverterSelecao", "b_SelecionarTodos", "b_DesmarcarTodos"}) {
            click(button);
            markedCounts << int(markedCodes().size());
            recNoAfter << dialog.Query.recNo();
            viewRowAfter << view()->currentIndex().row();
        }
        EXPECT_EQ(viewRowAfter, (QList<int>{viewRow, viewRow, viewRow, viewRow}));
        // Row 0 is code 10000 and row 3 is code 9997. Inverting then marks all the others, 9,998
        // rows.
        tick(0);
        tick(3);
        click("b_InverterSelecao");
        click("B_OK");
    });
    EXPECT_EQ(markedCounts, (QList<int>{10000, 0, 10000, 0}));
    EXPECT_EQ(recNoBefore, 9995);
    EXPECT_EQ(recNoAfter, (QList<int>{9995, 9995, 9995, 9995}));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->size(), 9998);
    EXPECT_FALSE(chosen->contains(QStringLiteral("10000")));
    EXPECT_FALSE(chosen->contains(QStringLiteral("9997")));
    // Code 1 comes first although the view shows it last: the result follows the query, not the
    // sorted view.
    EXPECT_EQ(chosen->first(), QStringLiteral("1"));
    EXPECT_EQ(produtos(), before);
    EXPECT_EQ(errors, QStringList());
}

// Calls the grid's delegate directly on a small image and counts pixels, so the result does not
// depend on the window or on scrolling.
TEST_F(PesquisaGlobal5Report, SelectedRowIsWhiteOnBlueAndInactiveRowsRed)
{
    struct Painted {
        QColor corner;
        int red = 0;   // strongly red pixels
        int white = 0; // white or nearly
    };
    QList<Painted> painted;
    open(QStringLiteral("SELECT CODIGO, NOME, ATIVO FROM PRODUTO WHERE CODIGO <= 8"), false, [&] {
        // Brings in the inactive rows, which makes rows 1, 2 and 3 the codes 2, 3 and 4.
        click("chkInativos");
        view()->setFocus();
        key(Qt::Key_Down); // code 2 selected
        QAbstractItemDelegate *delegate = view()->itemDelegate();
        // Code 2 (selected), 3 (active), 4 (inactive), NOME column.
        for (int row : {1, 2, 3}) {
            const QModelIndex index = view()->model()->index(row, 2);
            QImage image(160, 22, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            QStyleOptionViewItem option;
            // initFrom() does not set the selected state, so the delegate has to find out for
            // itself that the row is the selected one.
            option.initFrom(view());
            option.rect = image.rect();
            option.widget = view();
            delegate->paint(&painter, option, index);
            // The painter has to let go of the image before its pixels are read.
            painter.end();
            // One pixel in from the corner lies outside the text and shows the background.
            Painted p{image.pixelColor(1, 1)};
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Each comparison adds 0 or 1. Smoothed letter edges are blends that miss
                    // these limits, so the checks below ask for more than five pixels and not for
                    // an exact number.
                    p.red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
                    p.white += c.red() > 200 && c.green() > 200 && c.blue() > 200;
                }
            }
            painted << p;
        }
        key(Qt::Key_Escape);
    });
    ASSERT_EQ(painted.size(), 3);
    EXPECT_EQ(painted[0].corner, QColor(10, 36, 106));
    EXPECT_GT(painted[0].white, 5);
    EXPECT_EQ(painted[1].red, 0);
    EXPECT_GT(painted[2].red, 5);
}

// The search value enters the statement as the word-search dialog writes
// it: a literal that matches as written or finds nothing.
TEST_F(PesquisaGlobal5Report, HostileSearchTextMatchesLiterallyOrFindsNothing)
{
    // Taken once before all the cases and compared after the last, so a change made by any of them
    // is noticed.
    const QStringList before = fingerprint();
    for (const Hostile &c : hostileSearches()) {
        SCOPED_TRACE(c.name);
        QString outcome;
        const auto result = open(QStringLiteral("SELECT CODIGO, NOME FROM CLIENTE"), false, [&] {
            QTest::mouseClick(child<QRadioButton>(dialog, "RadioIdentico"), Qt::LeftButton);
            choose(comparisons(), QString::fromUtf8(c.comparison));
            wordSearch()->setFocus();
            wordSearch()->selectAll();
            // insert() replaces the selected text with the whole value at once, without a key
            // press per character.
            wordSearch()->insert(c.typed);
            key(Qt::Key_Return);
            // A search that finds a single row can confirm and close the dialog by itself. Only if
            // it is still open is there an outcome to read from the query and an Escape to send.
            if (dialog.isVisible()) {
                outcome = dialog.Query.isEmpty() ? QStringLiteral("none") : QStringLiteral("many");
                key(Qt::Key_Escape);
            }
        });
        // The dialog closed on its own, so the outcome is the code it handed back.
        if (outcome.isEmpty())
            outcome = result.value_or(QStringList()).join(u',');
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(errors, QStringList());
        // Keeps an error of this case from being reported again for the next ones.
        errors.clear();
    }
    EXPECT_EQ(fingerprint(), before);
}

TEST_F(PesquisaGlobal5Report, Screenshot)
{
    open(kProdutos + QStringLiteral(" WHERE CODIGO <= 40"), true, [&] {
        // A fixed size keeps the picture the same from run to run.
        dialog.resize(680, 460);
        click("chkInativos");
        tick(1);
        tick(2);
        tick(5);
        view()->setFocus();
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        // Lets the pending repaints happen first, so that the marks and the current row are in the
        // picture.
        QCoreApplication::processEvents();
        uitest::saveScreenshot(dialog, "pesquisa-global5-report");
        key(Qt::Key_Escape);
    });
}

} // namespace
