// The module's keyboard habits on a real form: leaving a field runs its exit
// check, Enter moves on in tab order, the form previews keys, and the popup
// menu's shortcuts work wherever the focus is.

#include "platform/core/errors.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/exithandler.h"
#include "platform/ui/form.h"
#include "platform/ui/scriptedservices.h"
#include "tests/support/uitestdatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;

namespace {

// Drives a form with three edits by real key presses and checks where the focus, the text and the
// messages end up. Keys reach the form's preview hook before the focused control, and the first
// edit has an exit check that rejects the text 999. The counter of exit checks and the recorded
// messages tell whether leaving a field was treated as an exit. Tests call showAndFocus before
// they send keys, because focus exists only in an active window.
class KeyboardTest : public ::testing::Test {
protected:
    KeyboardTest()
    {
        auto *layout = new QVBoxLayout(&form);
        // The edits are created in the order in which Tab and Enter are expected to visit them,
        // since Qt's default tab order follows creation.
        for (const char *name : {"Edit1", "Edit2", "Edit3"}) {
            auto *edit = new QLineEdit(&form);
            edit->setObjectName(QString::fromLatin1(name));
            layout->addWidget(edit);
            edits << edit;
        }
        form.setKeyPreview(true);
        // The result tells the form whether the key has been used; true keeps it from the control.
        form.onKeyPress = [this](QKeyEvent *event) { return form.enterNavigation(event); };
        // The account check of a typical field: a message, back to the field, abort.
        setExitHandler(edits[0], [this] {
            // Counted before the text is looked at, so passed and failed checks both count.
            ++exits;
            if (edits[0]->text() == QLatin1String("999")) {
                showMessage(QStringLiteral("Conta não cadastrada!"), MessageType::Warning);
                // The focus has to be set first, as the abort leaves the handler by an exception.
                edits[0]->setFocus();
                abortSilently();
            }
        });
    }

    // A failed assertion here ends only this helper and marks the test as failed. The wait is
    // needed because a window becomes active some time after the request.
    void showAndFocus(QWidget *widget)
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        widget->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }

    ScriptedServices services;
    Form form;
    // The form owns the edits; this list only refers to them.
    QList<QLineEdit *> edits;
    int exits = 0;
};

TEST_F(KeyboardTest, LeavingAFieldRunsItsCheckAndAFailedCheckKeepsTheUserThere)
{
    showAndFocus(edits[0]);
    QTest::keyClicks(edits[0], QStringLiteral("999"));
    QTest::keyClick(edits[0], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edits[0]);
    EXPECT_EQ(services.messages.texts(), QStringList{QStringLiteral("Conta não cadastrada!")});
    // The check brings the focus back to its own field, and that move must not run it a second
    // time.
    EXPECT_EQ(exits, 1);

    edits[0]->setText(QStringLiteral("123"));
    QTest::keyClick(edits[0], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edits[1]);
    // The second exit ran the check too, this time with an accepted text, so the number of
    // messages stays at one.
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(services.messages.shown().size(), 1);
}

TEST_F(KeyboardTest, AnotherWindowTakingTheFocusIsNoExit)
{
    showAndFocus(edits[0]);
    // A text the check rejects, so an exit taken by mistake would show up both in the counter and
    // as a message.
    edits[0]->setText(QStringLiteral("999"));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(services.messages.shown().isEmpty());
}

TEST_F(KeyboardTest, ClosingTheFormIsNoExit)
{
    showAndFocus(edits[0]);
    edits[0]->setText(QStringLiteral("999"));
    // Closing takes the focus from the field as well, but the user is abandoning the form, so even
    // a rejected text must not hold it open.
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(services.messages.shown().isEmpty());
}

TEST_F(KeyboardTest, SavingRunsTheFocusedFieldsCheckAndKeepsTheFocus)
{
    showAndFocus(edits[0]);
    edits[0]->setText(QStringLiteral("999"));
    // The abort reaches the caller, so a save that runs this check first stops before it writes
    // anything.
    EXPECT_THROW(runFocusedExitHandler(&form), Abort);
    EXPECT_EQ(QApplication::focusWidget(), edits[0]);
    EXPECT_EQ(exits, 1);

    edits[0]->setText(QStringLiteral("1"));
    EXPECT_NO_THROW(runFocusedExitHandler(&form));
    // Unlike leaving by Tab, a passed check does not move the user away from the field.
    EXPECT_EQ(QApplication::focusWidget(), edits[0]);
    EXPECT_EQ(exits, 2);
}

TEST_F(KeyboardTest, EnterMovesToTheNextControlAndTheLastWrapsToTheFirst)
{
    // Starting in the second field covers both steps: Return moves to the third, and the keypad's
    // Enter, a separate key in Qt, wraps from the third to the first.
    showAndFocus(edits[1]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edits[2]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), edits[0]);
    // Enter leaves the field as Tab does: its check runs.
    const int before = exits;
    edits[0]->setText(QStringLiteral("999"));
    QTest::keyClick(edits[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edits[0]);
    // Exactly one more check, whatever number the moves above have caused.
    EXPECT_EQ(exits, before + 1);
}

TEST_F(KeyboardTest, MemoKeepsEnterForANewLine)
{
    // The form's hook still handles Enter here, so it has to leave the key alone when a multi-line
    // edit has the focus.
    auto *memo = new QPlainTextEdit(&form);
    form.layout()->addWidget(memo);
    showAndFocus(memo);
    QTest::keyClicks(memo, QStringLiteral("linha 1"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("linha 2"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("linha 1\nlinha 2"));
    EXPECT_EQ(QApplication::focusWidget(), memo);
}

TEST_F(KeyboardTest, EnterInAGridWalksItsColumnsAndWrapsFromTheThirdToTheFirst)
{
    uitest::TestDatabase database;
    database.native(QStringLiteral("CREATE TABLE BANCO (CODIGO NUMBER, NOME VARCHAR2(30), AGENCIA VARCHAR2(10));"
                                   "INSERT INTO BANCO VALUES (1, 'Banco do Brasil', '0001'), (341, 'Itaú', '0350');"));
    db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql({QStringLiteral("SELECT CODIGO, NOME, AGENCIA FROM BANCO ORDER BY CODIGO")});
    db::DataSource source;
    source.setDataSet(&query);
    auto *grid = new DbGrid(&form);
    grid->setDataSource(&source);
    form.layout()->addWidget(grid);
    query.open();
    showAndFocus(grid);

    // The grid starts in column 0, so three presses of Enter give 1, 2 and then 0 again.
    QList<int> columns;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(grid, Qt::Key_Return);
        columns << grid->selectedIndex();
    }
    EXPECT_EQ(columns, (QList<int>{1, 2, 0}));
    EXPECT_EQ(grid->currentIndex().column(), 0);
    // The wrap stays inside the grid; Enter does not go on to the next control of the form.
    EXPECT_EQ(QApplication::focusWidget(), grid);
}

TEST_F(KeyboardTest, PreviewedKeyTakenByTheFormNeverReachesTheControl)
{
    // Replaces the fixture's Enter handling by a hook that takes only the letter x, so of "axb"
    // the edit receives a and b.
    form.onKeyPress = [](QKeyEvent *event) { return event->text() == QLatin1String("x"); };
    showAndFocus(edits[0]);
    QTest::keyClicks(edits[0], QStringLiteral("axb"));
    EXPECT_EQ(edits[0]->text(), QStringLiteral("ab"));
}

TEST_F(KeyboardTest, PopupMenuShortcutsWorkInsideAnEditBeforeTheEditsOwnKeys)
{
    // The shortcut and the key press are given separately, because the simulated press needs the
    // key and its modifiers apart.
    struct Case {
        QKeySequence shortcut;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Several of these keys mean something else without the menu: Ctrl+Delete deletes text in a
    // line edit, and Escape closes a dialog. The menu has to win over both.
    const Case cases[] = {
        {QKeySequence(Qt::Key_Insert), Qt::Key_Insert, Qt::NoModifier},
        {QKeySequence(Qt::CTRL | Qt::Key_Delete), Qt::Key_Delete, Qt::ControlModifier},
        {QKeySequence(Qt::CTRL | Qt::Key_S), Qt::Key_S, Qt::ControlModifier},
        {QKeySequence(Qt::Key_Escape), Qt::Key_Escape, Qt::NoModifier},
        {QKeySequence(Qt::ALT | Qt::Key_Return), Qt::Key_Return, Qt::AltModifier},
    };
    QMenu menu(&form);
    QList<int> triggered(std::size(cases), 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        QAction *action = menu.addAction(QStringLiteral("item"));
        action->setShortcut(cases[i].shortcut);
        // The index is captured by value, since the loop variable changes and is gone by the time
        // the action is triggered.
        QObject::connect(action, &QAction::triggered, [&triggered, i] { ++triggered[qsizetype(i)]; });
    }
    form.setPopupMenu(&menu);
    showAndFocus(edits[1]);
    edits[1]->setText(QStringLiteral("texto digitado"));
    for (const Case &c : cases)
        QTest::keyClick(edits[1], c.key, c.modifiers);
    // Each action ran exactly once: no key was missed, and none was handled by both the form and
    // the menu.
    EXPECT_EQ(triggered, QList<int>(std::size(cases), 1));
    EXPECT_EQ(edits[1]->text(), QStringLiteral("texto digitado"));
    // Escape went to the menu item and did not close the form.
    EXPECT_TRUE(form.isVisible());
}

} // namespace
