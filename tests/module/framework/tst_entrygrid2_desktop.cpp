// The list form base as desktop users expect it: the window's place and
// size and the grid's column widths kept for the user from one run to the
// next, F6 between the fields and the grid, and the ordering a title click
// chose shown on the title.

#include "listform.h"
#include "platform/ui/scriptedservices.h"
#include "tests/support/uitestdatabase.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace orbek;

using namespace platform;
using namespace platform::ui;

namespace {

class EntryGrid2Desktop : public ::testing::Test {
protected:
    EntryGrid2Desktop()
    {
        database.native(QStringLiteral(
            "CREATE TABLE MOVIMENTO (ID NUMBER(9) PRIMARY KEY, DOC VARCHAR2(10), VALOR NUMBER(15,2));"
            "INSERT INTO MOVIMENTO VALUES (1, 'B-20', 300), (2, 'A-10', 100), (3, 'C-30', 200);"));
    }

    void show(TestListForm &form)
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    QString firstDoc(TestListForm &form) { return form.DBGrid1->model()->index(0, 1).data().toString(); }

    ScriptedServices services;
    uitest::TestDatabase database;
    const QStringList sql{QStringLiteral("SELECT ID, DOC, VALOR FROM MOVIMENTO")};
};

TEST_F(EntryGrid2Desktop, PlaceSizeAndColumnWidthsComeBackOnTheNextRun)
{
    QPoint placed;
    {
        TestListForm first(sql);
        show(first);
        first.setGeometry(140, 90, 620, 410);
        placed = first.pos();
        first.DBGrid1->horizontalHeader()->resizeSection(1, 175); // the user widens "Documento"
        first.close();
    }
    TestListForm second(sql);
    // Also when a query reopens the grid after the form is shown.
    show(second);
    second.Q_Movimento.close();
    second.Q_Movimento.open();
    EXPECT_EQ(second.size(), QSize(620, 410));
    EXPECT_EQ(second.pos(), placed);
    EXPECT_EQ(second.DBGrid1->columnWidth(1), 175);
    EXPECT_EQ(second.DBGrid1->columnWidth(2), 100); // untouched: the form's own
}

TEST_F(EntryGrid2Desktop, F6MovesTheFocusToTheGridAndBack)
{
    TestListForm form(sql);
    QWidget *client = form.DBGrid1->parentWidget();
    auto *field = new QLineEdit(client);
    static_cast<QBoxLayout *>(client->layout())->insertWidget(0, field);
    show(form);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), form.DBGrid1);
    // In the grid the arrows move the list; F6 goes back to the field.
    QTest::keyClick(form.DBGrid1, Qt::Key_Down);
    EXPECT_EQ(form.Q_Movimento.recNo(), 2);
    QTest::keyClick(form.DBGrid1, Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(EntryGrid2Desktop, TheTitleShowsTheOrderItsClickChose)
{
    TestListForm form(sql);
    show(form);
    QHeaderView *header = form.DBGrid1->horizontalHeader();
    EXPECT_FALSE(header->isSortIndicatorShown());
    const auto clickTitle = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    };
    clickTitle(1);
    EXPECT_EQ(firstDoc(form), QStringLiteral("A-10"));
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    clickTitle(1);
    EXPECT_EQ(firstDoc(form), QStringLiteral("C-30"));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    clickTitle(2);
    EXPECT_EQ(firstDoc(form), QStringLiteral("A-10"));
    EXPECT_EQ(header->sortIndicatorSection(), 2);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
}

} // namespace
