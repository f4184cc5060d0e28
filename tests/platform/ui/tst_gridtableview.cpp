// The grid table view over a real query: its model as Qt's model tester
// sees it, the footer's count, the check-box column writing through the
// query's cache, hidden and banded columns, the view's own sorting, widths
// and the custom-draw hook as painted.

#include "platform/db/datasource.h"
#include "platform/db/updatesql.h"
#include "platform/ui/gridtableview.h"
#include "platform/ui/scriptedservices.h"
#include "tests/support/modeltester.h"
#include "tests/support/uitestdatabase.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::db;
using namespace platform::ui;

namespace {

// Shows the grid table view over a query of 1500 rows and checks what reaches the user. Rows flow
// from the query through the data source into the view's model, and marks made in the view flow
// back into the query's cache. The tests act by mouse, keyboard or query calls, then read back
// model cells, footer texts, column widths or painted pixels. They share one open query, so a test
// that needs other rows closes it, sets ATE and opens it again.
class GridTableViewTest : public ::testing::Test {
protected:
    // The view is connected, laid out and shown before the query opens, so the tests start from a
    // view that has followed the opening. The events processed at the end let pending layout and
    // paint work finish before a test clicks by coordinates.
    GridTableViewTest()
    {
        // NOME counts down while ID counts up, so sorting by one gives a different order from the
        // other: ID 1 is "Item 1500" and ID 10 is "Item 1491". VALOR repeats in cycles of seven:
        // 10.5 for ID 1, 60.5 for ID 6, 0.5 for ID 7. SEL starts at 0, that is, unmarked.
        database.native(QStringLiteral(
            "CREATE TABLE ITEM (ID NUMBER(9) PRIMARY KEY, NOME VARCHAR2(20), VALOR NUMBER(15,2), SEL NUMBER(1));"
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1500)"
            " INSERT INTO ITEM SELECT I, 'Item ' || (1501 - I), (I % 7) * 10 + 0.5, 0 FROM N;"));
        query.setDatabaseName(QStringLiteral("Data_Base"));
        // The ATE limit sets how many rows a reopened query returns: IDs run from 1 without gaps,
        // so ATE = 7 gives seven rows and ATE = 0 gives none.
        query.setSql({QStringLiteral("SELECT SEL, ID, NOME, VALOR FROM ITEM WHERE ID <= :ATE ORDER BY ID")});
        query.paramByName(QStringLiteral("ATE")).setAsInteger(1500);
        // Marks stay in the cache: the update object has no statements.
        query.setCachedUpdates(true);
        query.setUpdateObject(&noStatements);
        source.setDataSet(&query);
        view.setDataSource(&source);
        // The tests address columns by position: 0 is SEL, 1 is ID, 2 is NOME, 3 is VALOR. A
        // column inserted or moved here changes the meaning of those numbers in every test below.
        view.setColumns({
            {.fieldName = QStringLiteral("SEL"), .width = 30, .editable = true, .checkBox = true},
            {.fieldName = QStringLiteral("ID"), .caption = QStringLiteral("Código"), .width = 70,
             .headerAlignment = Qt::AlignHCenter,
             .footer = {.kind = GridSummary::Kind::Count, .format = QStringLiteral("Total:,0")}},
            {.fieldName = QStringLiteral("NOME"), .caption = QStringLiteral("Nome"), .width = 120, .minWidth = 60},
            {.fieldName = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 90,
             .alignment = Qt::AlignRight, .displayFormat = QStringLiteral("#,##0.00"),
             .footer = {.kind = GridSummary::Kind::Sum, .format = QStringLiteral(",0.00")}},
        });
        // The four widths add up to 310, so all columns fit into 420 pixels and can be clicked
        // without scrolling. The height holds only a small part of the 1500 rows, which the test
        // of lazy reading depends on.
        view.resize(420, 300);
        view.show();
        query.open();
        QCoreApplication::processEvents();
    }

    // The row is a row of the view's model, so after a sort it counts in the sorted order and not
    // in the query's.
    QString cell(int row, int column) { return view.model()->index(row, column).data().toString(); }
    // Covers the rows the model has at that moment and fetches none itself; the row count is asked
    // again on each pass.
    QStringList columnTexts(int column)
    {
        QStringList texts;
        for (int row = 0; row < view.model()->rowCount(); ++row)
            texts << cell(row, column);
        return texts;
    }
    // The position comes from the cell's rectangle in the viewport, so the cell has to be scrolled
    // into view for the click to hit it.
    void clickCell(int row, int column)
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(row, column)).center());
    }
    // Five pixels from the left edge lands inside the section and not on its border, where a
    // header takes a press as the start of a resize.
    void clickTitle(int column)
    {
        QHeaderView *header = view.horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    // Reads the table itself and not the query, so marks held in the cache do not show. A stored
    // mark would: with SEL at 0 the second figure is the plain sum of the IDs, and SEL = 1 on ID 3
    // adds 3 to it.
    QStringList checksum()
    {
        return database.rows(QStringLiteral("SELECT COUNT(*), SUM(ID * (SEL + 1)), SUM(LENGTH(NOME)) FROM ITEM"));
    }

    // Members are destroyed in reverse order: the view goes first, then the source, the query, its
    // update object and the database, so each is gone before the ones it was given.
    ScriptedServices services;
    uitest::TestDatabase database;
    UpdateSql noStatements;
    Query query;
    DataSource source;
    GridTableView view;
};

TEST_F(GridTableViewTest, ModelPassesQtsModelTesterThroughReadingSortingEditingAndReopening)
{
    // The view's sorting proxy and the rows of the query under it.
    auto *proxy = qobject_cast<QAbstractProxyModel *>(view.model());
    // The next block calls sourceModel() on this pointer, so a null one has to end the test here.
    ASSERT_NE(proxy, nullptr);
    {
        // Both layers get a tester of their own, so a rule broken in the query's rows is noticed
        // even where the proxy above would hide it.
        uitest::ModelRules rules({proxy, proxy->sourceModel()});
        // Reads to the last row under the testers' eyes, so the insertions of lazy reading are
        // checked as well.
        while (view.model()->canFetchMore({}))
            view.model()->fetchMore({});
        clickTitle(2); // NOME
        // An edit made while the view is sorted has to be mapped through the proxy to the right
        // source row.
        clickCell(3, 0);
        // The query closes with a sort active and reopens with 40 rows in place of 1500, so row
        // indexes kept from before would now be out of range.
        query.close();
        query.paramByName(QStringLiteral("ATE")).setAsInteger(40);
        query.open();
        // The first click sorts by ID ascending, the second turns the order round.
        clickTitle(1);
        clickTitle(1);
        view.setColumnVisible(3, false);
        view.sortBy(-1);
        query.close();
        // Compared after the last close, so whatever that final change reports is included.
        EXPECT_EQ(rules.broken(), QStringList());
    }
}

TEST_F(GridTableViewTest, RowsAreReadAsScrolledUntilAFooterSummaryNeedsThemAll)
{
    // Only part of the result has been read so far, since nothing has asked for the rows below the
    // visible ones.
    EXPECT_LT(query.fetchedCount(), 1500);
    EXPECT_EQ(view.footerText(1), QString()); // the footer is off

    // A sum or count needs every row, so showing the footer makes the query read to its end.
    view.setFooterVisible(true);
    EXPECT_TRUE(query.allRowsRead());
    EXPECT_EQ(view.footerText(1), QStringLiteral("Total:1.500"));
    EXPECT_EQ(view.footerText(2), QString());
    // 1500 rows are 214 full cycles of seven and two rows more. The remainders add up to 214 * 21
    // + 1 + 2 = 4497, which gives 44970, and 1500 halves add 750: 45720 in all, shown with
    // Brazilian separators.
    EXPECT_EQ(view.footerText(3), QStringLiteral("45.720,00"));

    query.close();
    query.paramByName(QStringLiteral("ATE")).setAsInteger(7);
    query.open();
    // The footer stays on across the reopening and has to follow the new rows without being asked
    // again.
    EXPECT_EQ(view.footerText(1), QStringLiteral("Total:7"));
    query.close();
    query.paramByName(QStringLiteral("ATE")).setAsInteger(0);
    query.open();
    // With no rows the count still shows as 0 and does not turn into an empty text.
    EXPECT_EQ(view.footerText(1), QStringLiteral("Total:0"));
}

// An empty cell is no value: the summaries go over the filled cells only,
// an average among them (not 0 counted for each empty one).
TEST_F(GridTableViewTest, FooterSummariesSkipEmptyCells)
{
    // 10,50 20,50 30,50 40,50 50,50 60,50 0,50, the second and fifth emptied.
    database.native(QStringLiteral("UPDATE ITEM SET VALOR = NULL WHERE ID IN (2, 5);"));
    // The rows were opened before the UPDATE, so the query has to be reopened to see the emptied
    // cells.
    query.close();
    query.paramByName(QStringLiteral("ATE")).setAsInteger(7);
    query.open();
    view.setFooterVisible(true);
    // Five values remain: 10.5 + 30.5 + 40.5 + 60.5 + 0.5 = 142.5, an average of 28.5; dividing by
    // all seven rows would give about 20.36. The count is 7 because it goes over rows, the two
    // with an empty VALOR included.
    const struct {
        GridSummary::Kind kind;
        const char *shown;
    } cases[] = {
        {GridSummary::Kind::Average, "28,50"},
        {GridSummary::Kind::Sum, "142,50"},
        {GridSummary::Kind::Min, "0,50"},
        {GridSummary::Kind::Max, "60,50"},
        {GridSummary::Kind::Count, "7,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        // The columns are taken as a copy, changed and set again as a whole. The footer is already
        // visible, so setting them has to recompute it.
        QList<GridColumn> columns = view.columns();
        columns[3].footer = {.kind = c.kind, .format = QStringLiteral(",0.00")};
        view.setColumns(columns);
        EXPECT_EQ(view.footerText(3), QString::fromLatin1(c.shown));
    }
}

TEST_F(GridTableViewTest, CheckBoxColumnWritesOneAndZeroIntoTheCacheOnly)
{
    const QStringList before = checksum();
    EXPECT_EQ(cell(2, 0), QString()); // a check box, not the text "0"
    EXPECT_EQ(view.model()->index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // Row 2 of the unsorted view is ID 3, and recNo counts from 1, hence the 3 expected next.
    clickCell(2, 0);
    EXPECT_EQ(query.recNo(), 3);
    EXPECT_EQ(query.fieldByName(QStringLiteral("SEL")).asString(), QStringLiteral("1"));
    EXPECT_EQ(query.state(), Query::State::Browse); // posted at once
    EXPECT_TRUE(query.updatesPending());
    EXPECT_EQ(view.model()->index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    view.setFocus();
    // The click left the check-box cell current, so the space bar acts on that same cell and takes
    // the mark off again.
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(query.fieldByName(QStringLiteral("SEL")).asString(), QStringLiteral("0"));

    // Text columns of this view are not editable, and a click does not tick them.
    clickCell(4, 1);
    // Typing over a current cell is what would open an editor; the query staying in Browse shows
    // that none was opened.
    QTest::keyClicks(&view, QStringLiteral("9"));
    EXPECT_EQ(query.state(), Query::State::Browse);
    EXPECT_EQ(checksum(), before);
}

TEST_F(GridTableViewTest, HiddenColumnsStayInTheModelAndBandsGroupTheVisibleOnes)
{
    view.setColumnVisible(2, false);
    EXPECT_TRUE(view.isColumnHidden(2));
    // Hiding affects only the view: the model keeps four columns, so column numbers and cell reads
    // stay valid.
    EXPECT_EQ(view.model()->columnCount(), 4);
    EXPECT_EQ(cell(0, 2), QStringLiteral("Item 1500"));

    // Columns given out of band order are shown band by band.
    QList<GridColumn> columns = view.columns();
    columns[0].band = 1;
    columns[1].band = 0;
    columns[2].band = 1;
    columns[3].band = 0;
    // Band 0 holds columns 1 and 3 and band 1 holds 0 and 2, so the order on screen becomes 1, 3,
    // 0, 2, while the logical numbers used everywhere else do not move. Column 2 has to stay
    // hidden through the new setup.
    view.setColumns(columns);
    view.setBands({{.caption = QStringLiteral("Identificação")}, {.caption = QStringLiteral("Escolha")}});
    QHeaderView *header = view.horizontalHeader();
    EXPECT_EQ(header->visualIndex(1), 0);
    EXPECT_EQ(header->visualIndex(3), 1);
    EXPECT_EQ(header->visualIndex(0), 2);
    EXPECT_TRUE(view.isColumnHidden(2));
    // The band row sits over the titles.
    QCoreApplication::processEvents();
    // The header is pushed down by at least one title row's height, the room the band captions
    // take.
    EXPECT_GE(header->geometry().top(), header->sizeHint().height());

    // Hiding a band hides its columns: column 0 belongs to band 1 and disappears, column 1 belongs
    // to band 0 and stays.
    view.setBands({{.caption = QStringLiteral("Identificação")}, {.caption = QStringLiteral("Escolha"), .visible = false}});
    EXPECT_TRUE(view.isColumnHidden(0));
    EXPECT_FALSE(view.isColumnHidden(1));
    EXPECT_EQ(view.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Código"));
    // The alignment role may carry vertical flags too, so only the horizontal part is compared.
    EXPECT_EQ(qvariant_cast<Qt::Alignment>(view.model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole))
                  & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

TEST_F(GridTableViewTest, TitleClickSortsInTheViewAndForEachRowWalksThatOrder)
{
    const QStringList sql = query.sql();
    query.moveBy(9); // ID 10, "Item 1491"
    clickTitle(2);
    // An unchanged statement shows that the order comes from the view and not from a new ORDER BY.
    EXPECT_EQ(query.sql(), sql);
    // A correct order needs every row, so the sort has read the whole result.
    EXPECT_EQ(view.model()->rowCount(), 1500);
    EXPECT_EQ(cell(0, 2), QStringLiteral("Item 1"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("Item 10"));
    // The query stays on its row, which the view shows where it sorted to.
    EXPECT_EQ(query.recNo(), 10);
    // The current cell may be in any column, so the ID is taken from its sibling in column 1.
    EXPECT_EQ(view.value(view.currentIndex().siblingAtColumn(1)), Variant(10));

    clickTitle(1); // numbers by value, not as text
    clickTitle(1);
    // Compared as text, "999" would come first in descending order.
    EXPECT_EQ(cell(0, 1), QStringLiteral("1500"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("1499"));

    QList<int> visited;
    // The callback gets the query placed on each row in turn, in the view's order. The walk moves
    // the query, so it has to be put back on record 10 afterwards.
    view.forEachRow([&](Query &q) { visited << q.fieldByName(QStringLiteral("ID")).asInteger(); });
    EXPECT_EQ(visited.size(), 1500);
    EXPECT_EQ(visited.mid(0, 3), (QList<int>{1500, 1499, 1498}));
    EXPECT_EQ(query.recNo(), 10);

    // A reopened query is shown in the view's order again.
    query.close();
    query.paramByName(QStringLiteral("ATE")).setAsInteger(5);
    query.open();
    EXPECT_EQ(columnTexts(1), (QStringList{"5", "4", "3", "2", "1"}));
}

TEST_F(GridTableViewTest, WidthsKeepTheirMinimumAndAutoWidthSharesTheView)
{
    EXPECT_EQ(view.columnWidth(2), 120);
    view.horizontalHeader()->resizeSection(2, 20);
    // The 20 pixels asked for are below the column's minWidth of 60, so the section stops at 60.
    EXPECT_EQ(view.columnWidth(2), 60);

    view.setColumnAutoWidth(true);
    int total = 0;
    for (int c = 0; c < 4; ++c)
        total += view.columnWidth(c);
    // The total must match to the pixel, so what is left over from dividing the width has to go to
    // some column.
    EXPECT_EQ(total, view.viewport()->width());
    view.resize(900, 300);
    QCoreApplication::processEvents();
    total = 0;
    for (int c = 0; c < 4; ++c)
        total += view.columnWidth(c);
    EXPECT_EQ(total, view.viewport()->width());

    view.setColumnAutoWidth(false);
    // The new definition replaces the old one whole: the fixed width of 90, the display format and
    // the footer are gone, and the contents decide the width.
    view.setColumn(3, {.fieldName = QStringLiteral("VALOR"), .caption = QStringLiteral("V"), .sizeToContents = true});
    const int fitted = view.columnWidth(3);
    EXPECT_GE(fitted, view.fontMetrics().horizontalAdvance(cell(0, 3)));
    EXPECT_LT(fitted, 90);
}

TEST_F(GridTableViewTest, CustomDrawHookColoursWhatIsPainted)
{
    const QColor highlight(10, 36, 106);
    // Selection is tested first, so a selected row gets the highlight even when its ID is even. A
    // cell that meets neither condition keeps the colours it came with.
    view.setCustomDrawCell([&](GridCellPaint &paint) {
        if (paint.selected) {
            paint.text = Qt::white;
            paint.background = highlight;
        } else if (view.value(paint.index.siblingAtColumn(1)).toInt() % 2 == 0) {
            paint.text = Qt::red;
        }
    });
    // Moves the query from its first row to the third, and the view's selection follows. Row 2 is
    // then selected, row 1 has the even ID 2 and row 0 has the odd ID 1, one row for each outcome
    // of the hook.
    query.moveBy(2);
    QCoreApplication::processEvents();
    const QModelIndex selected = view.model()->index(2, 2);
    EXPECT_EQ(view.cellPaint(selected).background, highlight);
    EXPECT_EQ(view.cellPaint(selected).text, QColor(Qt::white));
    EXPECT_EQ(view.cellPaint(view.model()->index(1, 2)).text, QColor(Qt::red));
    // An invalid colour means the hook set none.
    EXPECT_FALSE(view.cellPaint(view.model()->index(0, 2)).text.isValid());

    // As painted: the selected row's background is the hook's colour.
    const QImage image = view.viewport()->grab().toImage();
    const QRect rect = view.visualRect(selected);
    // Two pixels in from the corner is background and not a letter. Four pixels above the cell
    // lies in the unselected row before it.
    EXPECT_EQ(image.pixelColor(rect.left() + 2, rect.top() + 2), highlight);
    EXPECT_NE(image.pixelColor(rect.left() + 2, rect.top() - 4), highlight);
}

} // namespace
