// The numeric edit as a person types into it: the key filter as a table of
// cases (text and caret before, keys typed → text, value and beeps), the
// value read from the text, the range check on leaving, and the text shown
// with Brazilian separators when the edit is not being edited.

#include "module/framework/NumEdit.h"
#include "platform/ui/form.h"
#include "platform/ui/scriptedservices.h"
#include "tests/platform/core/printers.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orbek;

using namespace platform::ui;

namespace {

// Puts the numeric edit in an active window with a plain line edit behind it, so that Tab has
// somewhere to go. Whether the focus ends on edit or on next tells the tests if leaving was
// allowed.
class NumEditTest : public ::testing::Test {
protected:
    NumEditTest()
    {
        auto *layout = new QVBoxLayout(&form);
        edit = new TNumEdit(&form);
        next = new QLineEdit(&form);
        layout->addWidget(edit);
        layout->addWidget(next);
        form.show();
        form.activateWindow();
        // An ASSERT cannot be used in a constructor, because it returns from the function; a
        // failure here is recorded and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    void enter()
    {
        edit->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), edit);
    }

    // Declared before the form, so the scripted services are in place before it is built and
    // outlive it.
    ScriptedServices services;
    Form form;
    TNumEdit *edit;
    QLineEdit *next;
};

struct KeyCase {
    const char *name;
    int decimals;
    const char *text;  // before typing
    int caret;         // -1: the whole text selected
    const char *keys;  // "\b" is Backspace
    const char *typed; // text after typing
    double value;
    int beeps;
};

// Runs once per row of the table below, each time with a new fixture, so beeps and text do not
// carry over from one row to the next.
class NumEditKeys : public NumEditTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(NumEditKeys, TypingGivesTextValueAndBeeps)
{
    const KeyCase &c = GetParam();
    // The decimals come first because changing them rewrites the text.
    edit->setDecimals(quint8(c.decimals));
    // Entering selects the text, so the focus is set before the row's own text and caret are put
    // in place.
    enter();
    edit->setText(QString::fromUtf8(c.text));
    if (c.caret < 0)
        edit->selectAll();
    else
        edit->setCursorPosition(c.caret);
    // Keys are sent one by one because "\b" has to become the Backspace key rather than a
    // character.
    for (const char key : std::string(c.keys)) {
        if (key == '\b')
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClick(edit, key);
    }
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.typed));
    EXPECT_DOUBLE_EQ(edit->Value(), c.value);
    EXPECT_EQ(services.sound.beeps(), c.beeps);
}

// Two rows show the cut to the decimals. In "12,34" with the caret at 3, typing 9 makes "12,934",
// cut to "12,93". In "12345" with the caret at 1, the comma makes "1,2345", cut to "1,23". With
// the caret at 1 in "12,34", a comma moves it behind the existing one, so the 5 that follows gives
// "12,534" and then "12,53".
INSTANTIATE_TEST_SUITE_P(
    KeyFilter, NumEditKeys,
    ::testing::Values(
        KeyCase{"DigitsCommaAndDecimal", 2, "0,00", -1, "1234,5", "1234,5", 1234.5, 0},
        KeyCase{"PointTypesTheComma", 2, "12", 2, ".", "12,", 12, 0},
        KeyCase{"FullDecimalsAtTheEndBeep", 2, "12,34", 5, "5", "12,34", 12.34, 1},
        KeyCase{"FullDecimalsInsideDropTheLastDigit", 2, "12,34", 3, "9", "12,93", 12.93, 0},
        KeyCase{"BackspaceInFullDecimalsAtTheEnd", 2, "12,34", 5, "\b", "12,3", 12.3, 0},
        KeyCase{"MinusMakesNegative", 2, "12,00", 5, "-", "-12,00", -12, 0},
        KeyCase{"MinusTwiceGivesBack", 2, "12,00", 5, "--", "12,00", 12, 0},
        KeyCase{"MinusOnZeroChangesNothing", 2, "0,00", 4, "-", "0,00", 0, 0},
        KeyCase{"MinusOverTheWholeTextIsTyped", 2, "12,00", -1, "-", "-", 0, 0},
        KeyCase{"NothingInFrontOfTheSign", 2, "-12,00", 0, "5", "-12,00", -12, 1},
        KeyCase{"SecondSeparatorJumpsBehindTheFirst", 2, "12,34", 1, ",5", "12,53", 12.53, 0},
        KeyCase{"SeparatorCutsToTheDecimals", 2, "12345", 1, ",", "1,23", 1.23, 0},
        KeyCase{"NoDecimalsRefusesTheSeparator", 0, "12", 2, ",", "12", 12, 1},
        KeyCase{"LettersAreRefused", 2, "12", 2, "a ", "12", 12, 2}),
    [](const auto &info) { return std::string(info.param.name); });

// Points are skipped, the first comma starts the decimals and later commas are ignored, so "1,2,3"
// is 1.23. A minus inside the digits does not count: "12-3" is 123. Text without digits gives 0.
TEST_F(NumEditTest, ValueIsReadFromTheText)
{
    const std::pair<const char *, double> cases[] = {
        {"1.234,5", 1234.5}, {",5", 0.5}, {"-7,25", -7.25}, {"12-3", 123}, {"-", 0}, {"", 0}, {"1,2,3", 1.23},
    };
    for (const auto &[text, value] : cases) {
        edit->setText(QString::fromUtf8(text));
        EXPECT_DOUBLE_EQ(edit->Value(), value) << text;
    }
}

TEST_F(NumEditTest, LeavingShowsSeparatorsAndEnteringShowsTheNumberSelected)
{
    enter();
    QTest::keyClicks(edit, QStringLiteral("1234,5"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
    // Leaving also fills up the decimals: the typed "1234,5" becomes "1.234,50". Without
    // separators just the point goes.
    EXPECT_EQ(edit->displayText(), QStringLiteral("1.234,50"));
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->displayText(), QStringLiteral("1234,50"));

    enter();
    EXPECT_EQ(edit->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1234,50"));
}

// The limits are 1 and 10: 11 is held back, while 10 itself may leave.
TEST_F(NumEditTest, ValueOutOfRangeKeepsTheFocusWithTheTextSelected)
{
    edit->setMinValue(1);
    edit->setMaxValue(10);
    int outOfRange = 0;
    enter();
    edit->setValue(11);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("11,00"));
    EXPECT_EQ(services.sound.beeps(), 1);

    // With a handler set, the handler is called in place of the beep, so the count of beeps stays
    // at 1.
    edit->OnOutOfRange = [&](TNumEdit &) { ++outOfRange; };
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(services.sound.beeps(), 1);

    // The refused text is still selected, so these keys replace "11,00" instead of adding to it.
    QTest::keyClicks(edit, QStringLiteral("10"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
}

TEST_F(NumEditTest, TakesNoMoreThanFitsInTheEdit)
{
    // How many digits fit depends on the font, so the checks give bounds and a matching start
    // rather than an exact text.
    edit->setFixedWidth(60);
    enter();
    QTest::keyClicks(edit, QStringLiteral("12345678901234567890"));
    const QString typed = edit->text();
    EXPECT_GT(typed.size(), 2);
    EXPECT_LT(typed.size(), 20);
    EXPECT_TRUE(QStringLiteral("12345678901234567890").startsWith(typed));
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(typed), edit->width());
}

TEST_F(NumEditTest, DecimalsRewriteTheText)
{
    edit->setValue(3.14159);
    EXPECT_EQ(edit->text(), QStringLiteral("3,14"));
    // The new text is built from the shown one: after the cut to "3,14", four decimals give
    // "3,1400" and not "3,1416".
    edit->setDecimals(4);
    EXPECT_EQ(edit->text(), QStringLiteral("3,1400"));
    edit->setDecimals(0);
    EXPECT_EQ(edit->text(), QStringLiteral("3"));
}

} // namespace
