// The word-search lookup as a person uses it on a table of 100,000 rows:
// typing, choosing the comparison and the case option, Enter and F3,
// title clicks and double clicks, and what Open hands back.

#include "lookupfixture.h"

#include "module/lookup/C_PesquisaGlobal5.h"
#include "tests/support/screenshot.h"

#include <QRadioButton>
#include <QToolButton>

using namespace orbek;

using namespace lookuptest;
using platform::Variant;
using platform::ui::DbGrid;

namespace {

// The order of the columns matters to the tests: Open counts them from 1 and the grid helpers from
// 0, so NOME is 2 in a call and 1 in the grid.
const QString kClientes = QStringLiteral("SELECT CODIGO, NOME, CIDADE, SALDO FROM CLIENTE");

// One dialog serves all the calls of a test, so the text and the case option of one call are still
// there in the next.
class PesquisaGlobal5 : public LookupTest {
protected:
    // The caller's usual call: result column 1, search on NOME, "Iniciado".
    Variant open(const std::function<void()> &userActs, pgStyle style = pgWordSearch, const QString &sql = kClientes)
    {
        // Queued first, since Open comes back only when the dialog has ended. An exception from
        // Open passes straight through to the test.
        services.modal.onNext([&](QDialog &) { userActs(); });
        return dialog.Open(sql, 1, 2, 1, style, QString());
    }

    QLineEdit *wordSearch() { return child<QLineEdit>(dialog, "Word_Search"); }
    QComboBox *columns() { return child<QComboBox>(dialog, "ComboBox1"); }
    QComboBox *comparisons() { return child<QComboBox>(dialog, "ComboBox2"); }
    DbGrid *grid() { return child<DbGrid>(dialog, "DBGrid1"); }
    // The option lasts until another is clicked, also across calls to open, so a test that needs a
    // certain one must click it.
    void caseOption(const char *name) { QTest::mouseClick(child<QRadioButton>(dialog, name), Qt::LeftButton); }
    QStringList codes() { return gridColumn(grid(), 0); }

    TF_PesquisaGlobal5 dialog;
};

// When a search leaves exactly one row, Enter both searches and accepts: the dialog closes and
// Open returns that row's code.
TEST_F(PesquisaGlobal5, OneMatchIsReturnedAtOnceWithItsType)
{
    bool stillOpen = true;
    QString comparison, column;
    const Variant result = open([&] {
        comparison = comparisons()->currentText();
        column = columns()->currentText();
        EXPECT_EQ(QApplication::focusWidget(), wordSearch());
        // The lower-case text finds "Cliente 004217" because the default case option raises both
        // the column and the plain letters typed.
        type(wordSearch(), QStringLiteral("cliente 004217"));
        key(Qt::Key_Return);
        stillOpen = dialog.isVisible();
    });
    EXPECT_EQ(comparison, QStringLiteral("Iniciado"));
    EXPECT_EQ(column, QStringLiteral("NOME"));
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(result, Variant(4217));
    // The code comes back as a number and not as the text shown in the grid.
    EXPECT_EQ(result.type(), Variant::Type::Int);
    EXPECT_FALSE(dialog.Query.active());
    EXPECT_EQ(errors, QStringList());
}

// To tell one match from many, the search needs only two rows. On 100,000 matches it must stop
// there, go back to the first row and let the grid fetch in batches.
TEST_F(PesquisaGlobal5, ManyMatchesStayOnTheFirstRowHavingReadTwo)
{
    int readBySearch = -1;
    QWidget *focusAfterEnter = nullptr;
    QStringList shown;
    const Variant result = open([&] {
        // Every one of the 100,000 customers matches.
        choose(comparisons(), QStringLiteral("Contendo"));
        type(wordSearch(), QStringLiteral("cliente"));
        key(Qt::Key_Return);
        // Read straight after Enter, before pending events let the grid ask for more rows.
        readBySearch = dialog.Query.rowsRead();
        focusAfterEnter = QApplication::focusWidget();
        // Lets the grid lay itself out and paint, which is when a model that fetches too eagerly
        // would pull in the whole table.
        QCoreApplication::processEvents();
        EXPECT_LT(dialog.Query.rowsRead(), 1000) << "the grid read the whole result";
        // Looking for a second match moves the cursor, so it must be back on record 1, or OK would
        // return the wrong customer.
        EXPECT_EQ(dialog.Query.recNo(), 1);
        EXPECT_EQ(grid()->currentIndex().row(), 0);

        // Contendo is still chosen, so the pattern becomes %CLIENTE 00421% and matches 004210 to
        // 004219. F3 is sent to the search field itself and searches from there.
        type(wordSearch(), QStringLiteral("cliente 00421"));
        QTest::keyClick(wordSearch(), Qt::Key_F3);
        shown = codes();
        QTest::mouseClick(child<QToolButton>(dialog, "B_OK"), Qt::LeftButton);
    });
    // Two for the decision and at most one batch for the rows the grid shows.
    EXPECT_LE(readBySearch, 2 + platform::ui::DatasetModel::fetchBatch);
    // With many matches the focus stays in the search field, ready for a narrower text; with none
    // it goes to the grid, as the next test checks.
    EXPECT_EQ(focusAfterEnter, wordSearch());
    EXPECT_EQ(shown, (QStringList{"4210", "4211", "4212", "4213", "4214", "4215", "4216", "4217", "4218", "4219"}));
    EXPECT_EQ(result, Variant(4210));
}

TEST_F(PesquisaGlobal5, NoMatchLeavesAnEmptyGridAndEnterGoesToIt)
{
    // Filled beforehand, so an empty list afterwards proves that the grid was read and had no
    // rows.
    QStringList shown{QStringLiteral("not read")};
    QWidget *focus = nullptr;
    const Variant result = open([&] {
        type(wordSearch(), QStringLiteral("ninguém"));
        key(Qt::Key_Return);
        shown = codes();
        focus = QApplication::focusWidget();
        // OK on the empty grid.
        key(Qt::Key_Return);
    });
    EXPECT_EQ(shown, QStringList());
    EXPECT_EQ(focus, grid());
    // OK with no current row still closes the dialog and gives a null value, not an error.
    EXPECT_EQ(result, Variant());
    EXPECT_EQ(services.modal.leftOpen(), 0);
}

TEST_F(PesquisaGlobal5, CancelEscAndClosingReturnNull)
{
    // The cancel button, Escape and closing the window must all come out of Open as the same null
    // value.
    const std::vector<std::function<void()>> ways = {
        [&] { QTest::mouseClick(child<QToolButton>(dialog, "B_Cancela"), Qt::LeftButton); },
        [&] { key(Qt::Key_Escape); },
        [&] { dialog.close(); },
    };
    for (const auto &way : ways) {
        EXPECT_EQ(open([&] {
                      // Moves to the second row first, so a cancel that still returned the current
                      // row would give code 2 and not null.
                      grid()->setFocus();
                      key(Qt::Key_Down);
                      way();
                  }),
                  Variant());
    }
    EXPECT_EQ(services.modal.leftOpen(), 0);
}

TEST_F(PesquisaGlobal5, DoubleClickReturnsTheClickedRow)
{
    // Codes above 99990 start at 99991, so row 2, counted from 0, is 99993. Result column 1 is
    // NOME in this statement, hence the padded name.
    const Variant result = open([&] { doubleClickRow(grid(), 2); }, pgWordSearch,
                                QStringLiteral("SELECT NOME, CODIGO FROM CLIENTE WHERE CODIGO > 99990"));
    EXPECT_EQ(result, Variant(QStringLiteral("Cliente 099993")));
}

// The search text is a literal: it either matches as written or finds
// nothing, and the statement stays the one the dialog wrote.
TEST_F(PesquisaGlobal5, HostileSearchTextMatchesLiterallyOrFindsNothing)
{
    // Compared once after all the cases: a statement that got through and deleted or changed rows
    // would alter the count or one of the sums.
    const QStringList before = fingerprint();
    const QList<Hostile> cases = hostileSearches();
    for (const Hostile &c : cases) {
        SCOPED_TRACE(c.name);
        QString outcome;
        const Variant result = open([&] {
            // Without raising or lowering, the typed text is compared with NOME as stored.
            QTest::mouseClick(child<QRadioButton>(dialog, "RadioIdentico"), Qt::LeftButton);
            choose(comparisons(), QString::fromUtf8(c.comparison));
            wordSearch()->setFocus();
            // The text of the case before is still in the field, so it is selected for insert to
            // replace it.
            wordSearch()->selectAll();
            // Pasted, as control characters cannot be typed.
            wordSearch()->insert(c.typed);
            key(Qt::Key_Return);
            // Only a single match closes the dialog. Still being open means no row or several, and
            // the grid tells which.
            if (dialog.isVisible()) {
                outcome = codes().isEmpty() ? QStringLiteral("none") : QStringLiteral("many");
                key(Qt::Key_Escape);
            }
        });
        // An empty outcome means the dialog closed by itself, so the result is the code of the one
        // row found. For example, "0% à" with Contendo gives LIKE '%0% à%' and returns 100002.
        if (outcome.isEmpty())
            outcome = result.toString();
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(errors, QStringList());
        // Keeps an error in one case from failing the cases after it.
        errors.clear();
    }
    EXPECT_EQ(fingerprint(), before);
}

// Searches the same accented word under two case options, then a plain name under the third.
TEST_F(PesquisaGlobal5, CaseOptionsRaiseOrLowerOnlyPlainLetters)
{
    QString searched;
    QStringList underMaiusculas;
    const Variant identico = open([&] {
        choose(comparisons(), QStringLiteral("Contendo"));
        // Becomes AçãO before it is written into the statement, because only the plain a and o are
        // raised.
        type(wordSearch(), QStringLiteral("ação"));
        key(Qt::Key_Return);
        searched = dialog.Query.sql().join(u'\n');
        underMaiusculas = codes();
        caseOption("RadioIdentico");
        // The same mixed spelling, now compared with the unraised column, fits "AçãO Mista" alone,
        // so the dialog closes with 100009.
        type(wordSearch(), QStringLiteral("AçãO"));
        key(Qt::Key_Return);
    });
    // The database raises every letter of the column, so AçãO matches nothing.
    EXPECT_TRUE(searched.contains(QStringLiteral("WHERE Upper(\"NOME\") LIKE '%AçãO%'"))) << searched.toStdString();
    EXPECT_EQ(underMaiusculas, QStringList());
    EXPECT_EQ(identico, Variant(int(kAcaoMista)));

    const Variant minusculas = open([&] {
        caseOption("RadioMinuscula");
        // Lowered to "cliente 004217" and compared with the lowered column, under the Iniciado
        // that the new call selects again.
        type(wordSearch(), QStringLiteral("CLIENTE 004217"));
        key(Qt::Key_Return);
    });
    EXPECT_EQ(minusculas, Variant(4217));
}

// Search, order, then search again: the second search must replace the first condition while the
// ordering by CIDADE stays.
TEST_F(PesquisaGlobal5, TitleClickAndSearchKeepEachOther)
{
    QStringList afterClick, citiesAfterClick, afterSecondSearch, citiesAfterSearch;
    QString sql;
    open([&] {
        type(wordSearch(), QStringLiteral("cliente 00001"));
        key(Qt::Key_Return);
        clickTitle(grid(), 2); // CIDADE
        afterClick = codes();
        citiesAfterClick = gridColumn(grid(), 2);
        type(wordSearch(), QStringLiteral("cliente 00002"));
        key(Qt::Key_Return);
        afterSecondSearch = codes();
        citiesAfterSearch = gridColumn(grid(), 2);
        sql = dialog.Query.sql().join(u'\n');
        key(Qt::Key_Escape);
    });
    // Several rows share a city and the order among them is not fixed, so the codes are compared
    // after sorting. They all have two digits, so sorting them as text is also sorting by number.
    // The cities must already be in order, so they are compared with their own sorted copy.
    const auto sorted = [](QStringList list) {
        list.sort();
        return list;
    };
    EXPECT_EQ(sorted(afterClick), (QStringList{"10", "11", "12", "13", "14", "15", "16", "17", "18", "19"}));
    EXPECT_EQ(citiesAfterClick, sorted(citiesAfterClick));
    EXPECT_EQ(sorted(afterSecondSearch), (QStringList{"20", "21", "22", "23", "24", "25", "26", "27", "28", "29"}));
    EXPECT_EQ(citiesAfterSearch, sorted(citiesAfterSearch));
    // The caller's statement has no WHERE of its own, so the one counted is the search line; two
    // would mean that the first search was left behind.
    EXPECT_EQ(sql.count(QStringLiteral("\nWHERE ")), 1) << sql.toStdString();
    EXPECT_TRUE(sql.endsWith(QStringLiteral("/* Clausula ORDER BY */\nORDER BY \"CIDADE\""))) << sql.toStdString();
}

// The RowId column is hidden from both the grid and the column list, yet the caller can still ask
// for it as the result.
TEST_F(PesquisaGlobal5, RowidIsNeitherShownNorOffered)
{
    QStringList shownTitles, offered, afterSearch;
    QString preselected;
    services.modal.onNext([&](QDialog &) {
        shownTitles = titles(grid());
        for (int i = 0; i < columns()->count(); ++i)
            offered << columns()->itemText(i);
        preselected = columns()->currentText();
        type(wordSearch(), QStringLiteral("cliente 00000"));
        key(Qt::Key_Return);
        // The search runs the query again, so the hidden column is checked a second time.
        afterSearch = titles(grid());
        grid()->setFocus();
        key(Qt::Key_Return);
    });
    // Result column 2 is the hidden RowId. The number counts the columns of the SELECT, not those
    // on show; counted by what is visible, it would be CIDADE.
    const Variant result =
        dialog.Open(QStringLiteral("SELECT NOME, CODIGO \"RowId\", CIDADE FROM CLIENTE"), 2, 1, 1, pgWordSearch, QString());
    EXPECT_EQ(shownTitles, (QStringList{"NOME", "CIDADE"}));
    EXPECT_EQ(offered, (QStringList{"NOME", "CIDADE"}));
    EXPECT_EQ(preselected, QStringLiteral("NOME"));
    EXPECT_EQ(afterSearch, (QStringList{"NOME", "CIDADE"}));
    EXPECT_EQ(result, Variant(1));
}

// With pgSingle there is no panel, the grid has the focus from the start, and keys go straight to
// it.
TEST_F(PesquisaGlobal5, ListOnlyModeHasNoSearchAndEnterAccepts)
{
    bool panelShown = true;
    QWidget *focus = nullptr;
    QStringList sqlBefore, sqlAfterF3;
    services.modal.onNext([&](QDialog &) {
        panelShown = child<QWidget>(dialog, "Panel1")->isVisible();
        focus = QApplication::focusWidget();
        sqlBefore = dialog.Query.sql();
        key(Qt::Key_F3);
        sqlAfterF3 = dialog.Query.sql();
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    // The blanks around NOME are dropped before it is quoted, otherwise the ordering would name a
    // column that does not exist. Ordered by name, one Down from 000001 gives 000002.
    const Variant result = dialog.Open(QStringLiteral("SELECT CODIGO, NOME FROM CLIENTE WHERE CODIGO <= 5"), 2, 1, 1,
                                       pgSingle, QStringLiteral(" NOME "));
    EXPECT_FALSE(panelShown);
    EXPECT_EQ(focus, grid());
    EXPECT_EQ(sqlAfterF3, sqlBefore);
    EXPECT_EQ(sqlBefore.last(), QStringLiteral("ORDER BY \"NOME\""));
    EXPECT_EQ(result, Variant(QStringLiteral("Cliente 000002")));
}

// The second call must show the typed text and the case option of the first, but list all its rows
// without applying that text.
TEST_F(PesquisaGlobal5, ANewCallKeepsTextAndCaseButNoSearch)
{
    open([&] {
        caseOption("RadioIdentico");
        type(wordSearch(), QStringLiteral("Cliente 00001"));
        key(Qt::Key_Return);
        key(Qt::Key_Escape);
    });
    QString text, selected, comparison;
    bool identico = false, localizaEnabled = false;
    int rows = 0;
    services.modal.onNext([&](QDialog &) {
        text = wordSearch()->text();
        selected = wordSearch()->selectedText();
        identico = child<QRadioButton>(dialog, "RadioIdentico")->isChecked();
        localizaEnabled = child<QToolButton>(dialog, "B_Localiza")->isEnabled();
        comparison = comparisons()->currentText();
        rows = int(codes().size());
        key(Qt::Key_Escape);
    });
    // A different statement with only CODIGO and with comparison 3, which is Contendo here. Twenty
    // rows prove that the old condition is gone, since it named a column this query lacks.
    dialog.Open(QStringLiteral("SELECT CODIGO FROM CLIENTE WHERE CODIGO <= 20"), 1, 1, 3, pgWordSearch, QString());
    EXPECT_EQ(text, QStringLiteral("Cliente 00001"));
    // The kept text is wholly selected, so typing replaces it.
    EXPECT_EQ(selected, text);
    EXPECT_TRUE(identico);
    EXPECT_TRUE(localizaEnabled);
    EXPECT_EQ(comparison, QStringLiteral("Contendo"));
    EXPECT_EQ(rows, 20);
}

// With no comparison chosen the statement cannot run. The error goes to the application's handler,
// the query is left closed, and the user can correct the choice and search again.
TEST_F(PesquisaGlobal5, AFailedSearchReachesTheHandlerAndTheDialogStaysOpen)
{
    bool openAfterError = false, activeAfterError = true;
    QStringList errorsWhileOpen;
    const Variant result = open([&] {
        // The caller preselected no comparison.
        comparisons()->setCurrentIndex(-1);
        type(wordSearch(), QStringLiteral("cliente 004217"));
        key(Qt::Key_Return);
        // Copied while the dialog is open, to show that the error was reported at the time of the
        // search and not when Open returned.
        errorsWhileOpen = errors;
        openAfterError = dialog.isVisible();
        activeAfterError = dialog.Query.active();
        choose(comparisons(), QStringLiteral("Iniciado"));
        // choose moved the focus to the combo box, and key sends to whatever has the focus, so it
        // has to go back before Enter. The text typed earlier is still there.
        wordSearch()->setFocus();
        key(Qt::Key_Return);
    });
    EXPECT_EQ(errorsWhileOpen.size(), 1);
    EXPECT_TRUE(openAfterError);
    EXPECT_FALSE(activeAfterError);
    EXPECT_EQ(services.cursor.depth(), 0);
    EXPECT_EQ(result, Variant(4217));
}

// Errors outside a search come out of Open itself: a bad statement before the dialog is shown, and
// a bad result column once the user accepts.
TEST_F(PesquisaGlobal5, ErrorsOpeningTheCallersSqlReachTheCaller)
{
    EXPECT_THROW(dialog.Open(QStringLiteral("SELECT NADA FROM CLIENTE"), 1, 1, 1, pgWordSearch, QString()),
                 std::exception);
    EXPECT_EQ(services.modal.shownCount(), 0);
    // A result column the query lacks fails when the user confirms.
    services.modal.onNext([&](QDialog &) { key(Qt::Key_Return); });
    // The query has four columns, so 9 is noticed only on Return, when the value is fetched. The
    // query must be closed even though Open throws.
    EXPECT_THROW(dialog.Open(kClientes, 9, 1, 1, pgSingle, QString()), platform::Error);
    EXPECT_FALSE(dialog.Query.active());
}

// Saves a picture of the dialog with a filled grid.
TEST_F(PesquisaGlobal5, Screenshot)
{
    open([&] {
        dialog.resize(640, 420);
        choose(comparisons(), QStringLiteral("Contendo"));
        // Matches 004200 to 004299, a hundred rows, so the dialog does not close on a single match
        // before the picture is taken.
        type(wordSearch(), QStringLiteral("cliente 0042"));
        key(Qt::Key_Return);
        // Lets the pending layout and painting finish first, so the picture shows the rows of this
        // search.
        QCoreApplication::processEvents();
        EXPECT_GT(codes().size(), 1);
        uitest::saveScreenshot(dialog, "pesquisa-global5");
        key(Qt::Key_Escape);
    });
}

} // namespace
