// The data grid over a real query: columns as configured, a large result
// read only as far as it is scrolled, the current row shared with the
// query both ways, and the title and double clicks.

#include "platform/db/datasource.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/scriptedservices.h"
#include "tests/support/modeltester.h"
#include "tests/support/uitestdatabase.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

using namespace platform;
using namespace platform::db;
using namespace platform::ui;

namespace {

class DbGridTest : public ::testing::Test {
protected:
    DbGridTest()
    {
        QString script = QStringLiteral("CREATE TABLE MOVIMENTO (ID NUMBER(9) PRIMARY KEY, DOC VARCHAR2(10), VALOR NUMBER(15,2));"
                                        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000)"
                                        " INSERT INTO MOVIMENTO SELECT I, 'DOC-' || I, I * 1000 + 0.5 FROM N;");
        database.native(script);
        update.setDeleteSql({QStringLiteral("DELETE FROM MOVIMENTO WHERE ID = :OLD_ID")});
        update.setInsertSql({QStringLiteral("INSERT INTO MOVIMENTO (ID, DOC, VALOR) VALUES (:ID, :DOC, :VALOR)")});
        update.setModifySql({QStringLiteral("UPDATE MOVIMENTO SET DOC = :DOC WHERE ID = :OLD_ID")});
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql({QStringLiteral("SELECT ID, DOC, VALOR FROM MOVIMENTO ORDER BY ID")});
        query.setCachedUpdates(true);
        query.setUpdateObject(&update);
        source.setDataSet(&query);
        grid.setDataSource(&source);
        grid.setColumns({
            {.fieldName = QStringLiteral("ID"), .title = QStringLiteral("Código"), .width = 60},
            {.fieldName = QStringLiteral("DOC"), .title = QStringLiteral("Documento"), .width = 120},
            {.fieldName = QStringLiteral("VALOR"), .title = QStringLiteral("Valor"), .width = 110,
             .alignment = Qt::AlignRight, .displayFormat = QStringLiteral("###,###,##0.00")},
        });
        grid.resize(400, 300);
        rules.emplace(std::vector<QAbstractItemModel *>{grid.model()});
        query.open();
        grid.show();
        grid.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&grid));
        QCoreApplication::processEvents(); // the view lays itself out and reads its first screen
    }

    // As a user drags the scroll bar to its end, once the view has laid out the rows it has.
    void scrollToEnd()
    {
        QScrollBar *bar = grid.verticalScrollBar();
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > bar->value(); }));
        bar->setValue(bar->maximum());
    }

    // Every case keeps to the rules of Qt's item models, however the grid
    // was driven: reads as it scrolls, reopenings, inserts and deletes.
    void TearDown() override { EXPECT_EQ(rules->broken(), QStringList()); }

    QString cell(int row, int column) { return grid.model()->index(row, column).data().toString(); }
    QString title(int column) { return grid.model()->headerData(column, Qt::Horizontal).toString(); }

    ScriptedServices services;
    uitest::TestDatabase database;
    UpdateSql update;
    Query query;
    DataSource source;
    DbGrid grid;
    std::optional<uitest::ModelRules> rules;
};

TEST_F(DbGridTest, ColumnsShowTitleWidthAlignmentAndFormat)
{
    EXPECT_EQ(title(0), QStringLiteral("Código"));
    EXPECT_EQ(title(2), QStringLiteral("Valor"));
    EXPECT_EQ(grid.columnWidth(1), 120);
    EXPECT_EQ(cell(0, 1), QStringLiteral("DOC-1"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("2.000,50"));
    const auto alignment = Qt::Alignment(grid.model()->index(1, 2).data(Qt::TextAlignmentRole).toInt());
    EXPECT_TRUE(alignment & Qt::AlignRight);
}

TEST_F(DbGridTest, LargeResultIsReadOnlyAsFarAsItIsScrolled)
{
    const int shownAtFirst = grid.model()->rowCount();
    EXPECT_LT(query.fetchedCount(), 1000);
    EXPECT_LT(shownAtFirst, 1000);
    EXPECT_GT(shownAtFirst, 0);

    scrollToEnd();
    EXPECT_GT(grid.model()->rowCount(), shownAtFirst);
    EXPECT_LT(query.fetchedCount(), 1000);
    EXPECT_EQ(cell(shownAtFirst, 1), QStringLiteral("DOC-%1").arg(shownAtFirst + 1));

    for (int i = 0; i < 100 && grid.model()->canFetchMore({}); ++i)
        scrollToEnd();
    EXPECT_EQ(grid.model()->rowCount(), 1000);
    EXPECT_EQ(cell(999, 2), QStringLiteral("1.000.000,50"));
}

// A screen reopens its query with the controls held, as when another
// account is chosen: the rows on screen are there when the controls are
// told, before any event is processed, and no more than a screen is read.
TEST_F(DbGridTest, ReopenedQueryFillsTheRowsOnScreenAtOnce)
{
    query.close();
    query.setSql({QStringLiteral("SELECT ID, DOC, VALOR FROM MOVIMENTO WHERE ID > :DESDE ORDER BY ID")});
    query.paramByName(QStringLiteral("DESDE")).setAsInteger(0);
    query.open();
    QCoreApplication::processEvents();
    const int visible = grid.viewport()->height() / grid.verticalHeader()->defaultSectionSize();
    ASSERT_GT(visible, 2);

    const auto reopen = [&](int desde) {
        query.disableControls();
        query.close();
        query.paramByName(QStringLiteral("DESDE")).setAsInteger(desde);
        query.open();
        query.enableControls();
    };
    reopen(500);
    EXPECT_GE(grid.model()->rowCount(), visible);
    EXPECT_EQ(cell(0, 1), QStringLiteral("DOC-501"));
    EXPECT_EQ(cell(visible - 1, 1), QStringLiteral("DOC-%1").arg(500 + visible));
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_LT(query.fetchedCount(), 500);

    reopen(998);
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(cell(1, 1), QStringLiteral("DOC-1000"));
}

TEST_F(DbGridTest, CurrentRowFollowsTheQueryAndTheQueryFollowsTheGrid)
{
    query.moveBy(2);
    EXPECT_EQ(grid.currentIndex().row(), 2);

    const QModelIndex target = grid.model()->index(5, 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(target).center());
    EXPECT_EQ(query.recNo(), 6);
    EXPECT_EQ(query.fieldByName(QStringLiteral("DOC")).asString(), QStringLiteral("DOC-6"));
    EXPECT_EQ(grid.selectedIndex(), 1);

    query.last(); // reads the rest: the grid shows them and stands on the last
    EXPECT_EQ(grid.model()->rowCount(), 1000);
    EXPECT_EQ(grid.currentIndex().row(), 999);
}

TEST_F(DbGridTest, InsertedAndDeletedRowsShowAtOnce)
{
    query.first();
    query.deleteRecord();
    EXPECT_EQ(cell(0, 1), QStringLiteral("DOC-2"));
    query.insert();
    query.fieldByName(QStringLiteral("ID")).setAsInteger(5000);
    query.fieldByName(QStringLiteral("DOC")).setAsString(QStringLiteral("NOVO"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("NOVO"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("DOC-2"));
    EXPECT_EQ(grid.currentIndex().row(), 0);
    query.cancel();
    EXPECT_EQ(cell(0, 1), QStringLiteral("DOC-2"));
}

TEST_F(DbGridTest, TitleClickAndDoubleClickReachTheirHandlers)
{
    QSignalSpy titles(&grid, &DbGrid::titleClick);
    QSignalSpy doubles(&grid, &DbGrid::dblClick);
    QHeaderView *header = grid.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 10, header->height() / 2));
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.at(0).at(0).toInt(), 2);

    grid.setReadOnly(true); // a double click that would edit a cell only reports
    const QPoint at = grid.visualRect(grid.model()->index(3, 0)).center();
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(doubles.count(), 1);
}

TEST_F(DbGridTest, ReadOnlyGridRefusesTypingAndAnEditableOneWritesTheField)
{
    grid.setFocus();
    grid.setSelectedIndex(1);
    grid.setReadOnly(true);
    QTest::keyClicks(&grid, QStringLiteral("X"));
    EXPECT_EQ(query.state(), Query::State::Browse);

    grid.setReadOnly(false);
    QTest::keyClick(&grid, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, &grid);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("ALTERADO"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits the editor's text when it gets to it
    EXPECT_EQ(query.state(), Query::State::Edit);
    EXPECT_EQ(query.fieldByName(QStringLiteral("DOC")).asString(), QStringLiteral("ALTERADO"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("ALTERADO"));
}

} // namespace
