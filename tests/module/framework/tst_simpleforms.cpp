// The simple form and the small dialog bases as a person meets them: their
// captions and buttons, Esc and Enter, and what "&OK" and "&Cancela" do.

#include "module/framework/C_Filter.h"
#include "module/framework/C_Form5.h"
#include "platform/ui/scriptedservices.h"
#include "tests/platform/core/printers.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orbek;

using namespace platform::ui;

namespace {

// A descendant adds its fields under the toolbar.
template <class Base>
class WithFields : public Base {
public:
    // Adds three line edits to the client area of whichever form is the base, in the order in
    // which Enter walks through them. Base is a template parameter, so its members are reached
    // through this.
    WithFields()
    {
        auto *layout = new QVBoxLayout(this->clientArea());
        for (int i = 0; i < 3; ++i) {
            edits << new QLineEdit(this->clientArea());
            layout->addWidget(edits.back());
        }
    }
    QToolButton *button(const char *name) { return this->template findChild<QToolButton *>(QString::fromLatin1(name)); }
    // The client area owns the edits; the list just points to them.
    QList<QLineEdit *> edits;
};

// The focus checks need an active window. A failed ASSERT returns from this helper alone, and the
// calling test continues.
template <class FormType>
void showActive(FormType &form)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

TEST(SingleForm5Test, ShowsItsToolbarAndEscClosesThroughSair)
{
    ScriptedServices services;
    WithFields<TF_Single_Form5> form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("<Inserir um Título>"));
    EXPECT_EQ(form.button("B_Sair")->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(form.button("B_Sair")->toolTip(), QStringLiteral("Fechar a tela"));
    showActive(form);
    form.edits[0]->setFocus();
    // Esc is sent to the field that has the focus, so the key has to find its way from there to
    // the form.
    QTest::keyClick(form.edits[0], Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

// Starts at the middle edit: the first Enter goes from 1 to 2, the second from 2 back to 0.
TEST(SingleForm5Test, EnterMovesOnAndTheLastFieldWrapsToTheFirst)
{
    WithFields<TF_Single_Form5> form;
    showActive(form);
    form.edits[1]->setFocus();
    QTest::keyClick(form.edits[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.edits[2]);
    QTest::keyClick(form.edits[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.edits[0]);
}

TEST(SingleForm5Test, CanBeResizedUnlikeItsBase)
{
    WithFields<TF_Single_Form5> form;
    showActive(form);
    const QSize shown = form.size();
    form.resize(shown + QSize(120, 80));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.size(), shown + QSize(120, 80));

    // The same enlargement by 120 by 80 is tried on the base form, which must keep its size.
    TF_Global_Form5 fixed;
    fixed.show();
    const QSize fixedSize = fixed.size();
    fixed.resize(fixedSize + QSize(120, 80));
    EXPECT_EQ(fixed.size(), fixedSize);
}

// Both buttons end the dialog with Rejected, so a caller cannot tell them apart by the result of
// showModal. The same form is shown twice, once per button.
TEST(FilterTest, OkAndCancelaBothOnlyClose)
{
    ScriptedServices services;
    WithFields<TFilter> form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Filter"));
    for (const char *name : {"B_OK", "B_Cancela"}) {
        services.modal.onNext([&](QDialog &) {
            // Sets the focus itself, since the second showing need not start on the first field.
            // Enter must move to the next edit here and not press a button.
            form.edits[0]->setFocus();
            QTest::keyClick(form.edits[0], Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), form.edits[1]);
            form.button(name)->click();
        });
        EXPECT_EQ(form.showModal(), QDialog::Rejected) << name;
    }
    EXPECT_EQ(form.button("B_OK")->text(), QStringLiteral("&OK"));
    EXPECT_EQ(form.button("B_Cancela")->text(), QStringLiteral("&Cancela"));
    EXPECT_EQ(services.modal.leftOpen(), 0);
}

} // namespace
