// The older column-search lookup: "Contendo" first in its list, ROWID
// left alone, no automatic choice of a single match, and the same literal
// search text as the word-search dialog.

#include "lookupfixture.h"

#include "module/lookup/C_PesquisaGlobal2.h"

#include <QRadioButton>
#include <QToolButton>

using namespace orbek;

using namespace lookuptest;
using platform::Variant;
using platform::ui::DbGrid;

namespace {

// Unlike the fixture for C_PesquisaGlobal, this one has no open helper: each test queues its own
// script and passes its own columns, comparison and style to Open.
class PesquisaGlobal2 : public LookupTest {
protected:
    QLineEdit *wordSearch() { return child<QLineEdit>(dialog, "Word_Search"); }
    QComboBox *columns() { return child<QComboBox>(dialog, "ComboBox1"); }
    QComboBox *comparisons() { return child<QComboBox>(dialog, "ComboBox2"); }
    DbGrid *grid() { return child<DbGrid>(dialog, "DBGrid1"); }

    TF_PesquisaGlobal2 dialog;
};

// The column called RowId must appear both in the grid and in the column list, and a search with
// one match must leave the dialog open until the user accepts.
TEST_F(PesquisaGlobal2, ContendoFirstRowidKeptAndOneMatchWaitsForTheUser)
{
    QString comparison;
    QStringList offered, shownTitles, found;
    QWidget *focusAfterSearch = nullptr;
    bool openAfterSearch = false;
    const QStringList before = fingerprint();
    services.modal.onNext([&](QDialog &) {
        comparison = comparisons()->currentText();
        for (int i = 0; i < columns()->count(); ++i)
            offered << columns()->itemText(i);
        shownTitles = titles(grid());
        EXPECT_EQ(QApplication::focusWidget(), wordSearch());
        // Compares NOME as stored, with no raising or lowering on either side.
        QTest::mouseClick(child<QRadioButton>(dialog, "RadioIdentico"), Qt::LeftButton);
        wordSearch()->setFocus();
        type(wordSearch(), QStringLiteral("'; DELETE FROM CLIENTE; --"));
        key(Qt::Key_Return);
        found = gridColumn(grid(), 1);
        focusAfterSearch = QApplication::focusWidget();
        openAfterSearch = dialog.isVisible();
        key(Qt::Key_Return); // in the grid: OK
    });
    // After the SELECT come the result column, the search column and the comparison, all counted
    // from 1. Both columns are NOME here, so the result is the name and not the code; comparison 1
    // is Contendo in this dialog.
    const Variant result = dialog.Open(QStringLiteral("SELECT CODIGO \"RowId\", NOME FROM CLIENTE"), 2, 2, 1, pgWordSearch);
    EXPECT_EQ(comparison, QStringLiteral("Contendo"));
    EXPECT_EQ(offered, (QStringList{"RowId", "NOME"}));
    EXPECT_EQ(shownTitles, (QStringList{"RowId", "NOME"}));
    EXPECT_EQ(found, QStringList{"'; DELETE FROM CLIENTE; --"});
    EXPECT_EQ(focusAfterSearch, grid());
    EXPECT_TRUE(openAfterSearch);
    EXPECT_EQ(result, Variant(QStringLiteral("'; DELETE FROM CLIENTE; --")));
    EXPECT_EQ(fingerprint(), before);
    EXPECT_EQ(errors, QStringList());
}

// A second click on the same title must not turn the order round, as it does in the dialog with
// the :WordSearch parameter.
TEST_F(PesquisaGlobal2, TitleClicksOrderAscendingOnlyAndKeepTheSearch)
{
    QStringList first, second;
    services.modal.onNext([&](QDialog &) {
        choose(comparisons(), QStringLiteral("Iniciado"));
        // Names carry six digits, so this prefix matches 000010 to 000019, ten rows.
        type(wordSearch(), QStringLiteral("cliente 00001"));
        QTest::mouseClick(child<QToolButton>(dialog, "B_Pesquisa"), Qt::LeftButton);
        // Column 2 is SALDO, which is 1.5 times the code. Ascending SALDO is therefore ascending
        // code, the reverse of the caller's own ORDER BY, so the click's effect is visible.
        clickTitle(grid(), 2);
        first = gridColumn(grid(), 0);
        clickTitle(grid(), 2);
        second = gridColumn(grid(), 0);
        key(Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.Open(QStringLiteral("SELECT CODIGO, NOME, SALDO FROM CLIENTE ORDER BY CODIGO DESC"), 1, 2, 1,
                          pgWordSearch),
              Variant());
    EXPECT_EQ(first, (QStringList{"10", "11", "12", "13", "14", "15", "16", "17", "18", "19"}));
    EXPECT_EQ(second, first);
}

// With pgSingle the search panel is hidden, and F3 must leave the statement alone even with the
// focus in the grid, the place where it could act.
TEST_F(PesquisaGlobal2, ListOnlyModeHidesTheSearchAndF3DoesNothing)
{
    // Starts as true so that a script that never ran fails the check.
    bool panelShown = true;
    QStringList sqlBefore, sqlAfter;
    services.modal.onNext([&](QDialog &) {
        panelShown = child<QWidget>(dialog, "Panel1")->isVisible();
        sqlBefore = dialog.Query.sql();
        grid()->setFocus();
        key(Qt::Key_F3);
        sqlAfter = dialog.Query.sql();
        // Row 1 counts from 0, so this is the second row, code 2.
        doubleClickRow(grid(), 1);
    });
    const Variant result = dialog.Open(QStringLiteral("SELECT CODIGO FROM CLIENTE"), 1, 1, 1, pgSingle);
    EXPECT_FALSE(panelShown);
    EXPECT_EQ(sqlAfter, sqlBefore);
    EXPECT_EQ(result, Variant(2));
}

} // namespace
