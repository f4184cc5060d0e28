// The handler guard, the module application's exception handler and the
// services people see: what reaches the user when a handler fails, and the
// message box as a person reads it.

#include "platform/core/errors.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/qtservices.h"
#include "platform/ui/scriptedservices.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

using namespace platform;
using namespace platform::ui;

namespace {

// A window with one button whose click handler throws what it is told to.
class Window : public QWidget {
public:
    // The click goes through connectGuarded, so an exception from the handler ends in the guard
    // and does not travel through Qt's event delivery.
    Window()
    {
        button = new QToolButton(this);
        connectGuarded(button, &QToolButton::clicked, this, &Window::B_OkClick);
    }
    // The click is counted before the failure is thrown, so the count also shows that a failing
    // handler was reached.
    void B_OkClick()
    {
        ++clicks;
        if (fail)
            fail();
    }
    QToolButton *button;
    std::function<void()> fail;
    int clicks = 0;
};

// One way for a handler to end, with the texts the user is then expected to see. The name becomes
// part of the test's name, so it has to be unique and made of letters, digits or underscores.
struct FailureCase {
    const char *name;
    std::function<void()> fail;
    QStringList shown; // messages the user reads
};

class HandlerFailure : public ::testing::TestWithParam<FailureCase> {
protected:
    // Takes the place of the real message box for the length of a test and records the messages,
    // so no dialog waits for a person.
    ScriptedServices services;
};

TEST_P(HandlerFailure, ReachesTheUserOnlyWhenItIsNoSilentAbort)
{
    Window window;
    window.fail = GetParam().fail;
    // The call returns normally even when the handler throws, as the exception must not leave the
    // click.
    QTest::mouseClick(window.button, Qt::LeftButton);
    EXPECT_EQ(window.clicks, 1);
    EXPECT_EQ(services.messages.texts(), GetParam().shown);
    // For the two cases that show nothing the list is empty and the loop has nothing to check; the
    // click count above still proves that the handler ran.
    for (const ShownMessage &message : services.messages.shown())
        EXPECT_EQ(message.type, MessageType::Error);
}

INSTANTIATE_TEST_SUITE_P(
    Guard, HandlerFailure,
    ::testing::Values(
        FailureCase{"PlatformError", [] { throw Error(QStringLiteral("Conta não encontrada!")); },
                    {QStringLiteral("Conta não encontrada!")}},
        FailureCase{"StandardError", [] { throw std::runtime_error("falha de leitura"); },
                    {QStringLiteral("falha de leitura")}},
        FailureCase{"SilentAbort", [] { abortSilently(); }, {}},
        FailureCase{"NoFailure", [] {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// A form whose handlers note whether the form is still alive when they run.
class ClosingForm : public Form {
public:
    // The same signal is connected twice, once through the guard and once as a plain connection
    // with the form as context. Each closing of the list therefore runs the handler twice, and
    // both kinds of connection are put to the test.
    ClosingForm()
    {
        alive.insert(this);
        combo = new DbLookupComboBox(this);
        connectGuarded(combo, &DbLookupComboBox::closeUp, this, &ClosingForm::comboCloseUp);
        connect(combo, &DbLookupComboBox::closeUp, this, [this] { comboCloseUp(); });
    }
    // Runs before the base class destructor, so a handler called while Form is being torn down no
    // longer finds the form in the set.
    ~ClosingForm() override { alive.erase(this); }

    void comboCloseUp()
    {
        // Looks only at the address and the static set, because the form's own members, such as
        // combo, no longer exist once this destructor has finished.
        if (!alive.contains(this)) {
            ++afterDestruction;
            return;
        }
        ++calls;
        chosen = combo->currentText();
    }

    DbLookupComboBox *combo;
    QString chosen;
    int calls = 0;
    // Static, like the counter below, so that both can still be read after the form is gone.
    static inline std::set<const void *> alive;
    static inline int afterDestruction = 0;
};

TEST(FormLifeTest, NoHandlerOfTheFormRunsOnceItIsBeingDestroyed)
{
    auto *form = new ClosingForm;
    form->show();
    form->hide(); // hiding the form closes the combo's list: its handlers run
    // One closing of the list, seen once by each of the two connections.
    EXPECT_EQ(form->calls, 2);
    // The form has to be visible again, or its destructor would have nothing to hide and the case
    // would not arise.
    form->show();
    // The counter is shared by all forms of the class, so it is cleared right before the deletion
    // it is to measure.
    ClosingForm::afterDestruction = 0;
    delete form; // QDialog's destructor hides it once more
    EXPECT_EQ(ClosingForm::afterDestruction, 0);
}

TEST(ModuleApplicationTest, InstalledHandlerReceivesEveryErrorButTheSilentAbort)
{
    ScriptedServices services;
    ModuleApplication application;
    QStringList received;
    // Each error is kept as its text, so that the order and number of the calls can be compared in
    // one go.
    application.setExceptionHandler([&](std::exception_ptr error) { received << ModuleApplication::messageOf(error); });
    Window window;

    window.fail = [] { throw Error(QStringLiteral("Saldo insuficiente")); };
    QTest::mouseClick(window.button, Qt::LeftButton);
    window.fail = [] { abortSilently(); };
    QTest::mouseClick(window.button, Qt::LeftButton);

    // Two clicks failed but only the first arrives: the silent abort is dropped before the
    // installed handler is asked.
    EXPECT_EQ(received, QStringList{QStringLiteral("Saldo insuficiente")});
    // The installed handler stands in place of the usual message, so nothing is shown besides.
    EXPECT_TRUE(services.messages.shown().isEmpty());
}

TEST(ModuleApplicationTest, FailingHandlerHasItsOwnErrorShown)
{
    ScriptedServices services;
    ModuleApplication application;
    // The handler throws while it is dealing with another error, and that second error must not
    // escape from the guard.
    application.setExceptionHandler([](std::exception_ptr) { throw Error(QStringLiteral("Diálogo de erro indisponível")); });
    guard([] { throw Error(QStringLiteral("original")); });
    // Only the handler's own error is shown; the text "original" does not appear.
    EXPECT_EQ(services.messages.texts(), QStringList{QStringLiteral("Diálogo de erro indisponível")});
}

TEST(ModuleApplicationTest, OwnsItsWindowsUntilItEnds)
{
    // A QPointer turns null when its widget is deleted, which lets the test ask about the windows
    // after the application has gone.
    QPointer<QWidget> kept;
    QPointer<QWidget> closedEarlier;
    {
        ModuleApplication application;
        EXPECT_EQ(ModuleApplication::instance(), &application);
        kept = new QWidget;
        closedEarlier = new QWidget;
        application.adoptWindow(kept);
        application.adoptWindow(closedEarlier);
        // A window may be deleted before the application ends. It has to leave the list at that
        // moment, or the application would delete it a second time at its end.
        delete closedEarlier.data();
        EXPECT_EQ(application.windows(), QList<QWidget *>{kept.data()});
    }
    // The application's destructor deleted the window that was still adopted.
    EXPECT_TRUE(kept.isNull());
    EXPECT_EQ(ModuleApplication::instance(), nullptr);
}

TEST(ServicesTest, WaitCursorIsRestoredWhenTheWorkFails)
{
    ScriptedServices services;
    guard([] {
        // The cursor is restored by this object's destructor while the exception unwinds, before
        // the guard deals with the error.
        WaitCursor wait;
        throw Error(QStringLiteral("ORA-00942"));
    });
    EXPECT_EQ(services.cursor.depth(), 0);
    // The history keeps the cursor that was set even though it has been taken back, so a depth of
    // 0 cannot be mistaken for a cursor never shown.
    EXPECT_EQ(services.cursor.history(), QList<Qt::CursorShape>{Qt::WaitCursor});
}

TEST(ServicesTest, ScriptedQuestionsAreAnsweredInOrderAndRecorded)
{
    ScriptedServices services;
    // Only one answer is queued and the first question uses it up. The two calls after it find the
    // queue empty: the box with just OK gives Ok, the one with three buttons gives Cancel.
    services.messages.answer(MessageAnswer::No);
    EXPECT_EQ(showMessage(QStringLiteral("Deseja excluir registro?"), MessageType::Confirmation, MessageButtons::YesNo),
              MessageAnswer::No);
    EXPECT_EQ(showMessage(QStringLiteral("Registro gravado."), MessageType::Information), MessageAnswer::Ok);
    // None left: the answer that changes nothing.
    EXPECT_EQ(showMessage(QStringLiteral("Gravar?"), MessageType::Confirmation, MessageButtons::YesNoCancel),
              MessageAnswer::Cancel);
    // The record holds the type, text, buttons and the answer given, so a test can check the whole
    // exchange.
    EXPECT_EQ(services.messages.shown().at(0),
              (ShownMessage{MessageType::Confirmation, QStringLiteral("Deseja excluir registro?"), MessageButtons::YesNo,
                            MessageAnswer::No}));
    // Messages without a scripted answer are recorded too.
    EXPECT_EQ(services.messages.shown().size(), 3);
}

TEST(ServicesTest, InputBoxGivesTheDefaultWhenCancelled)
{
    ScriptedServices services;
    // The replies are used in the order they are queued: the first box gets the typed text, the
    // second is cancelled and falls back to the default "0".
    services.input.type(QStringLiteral("1234"));
    services.input.cancel();
    EXPECT_EQ(inputBox(QStringLiteral("Conta"), QStringLiteral("Número da conta:"), QStringLiteral("0")), QStringLiteral("1234"));
    EXPECT_EQ(inputBox(QStringLiteral("Conta"), QStringLiteral("Número da conta:"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(services.input.prompts().size(), 2);
}

TEST(ServicesTest, ScriptedModalLetsTheTestActWhileTheDialogIsUp)
{
    ScriptedServices services;
    QDialog dialog;
    bool visibleDuringAction = false;
    // The action runs inside execModal, while the dialog is up; accepting the dialog there ends
    // the call with Accepted.
    services.modal.onNext([&](QDialog &shown) {
        visibleDuringAction = shown.isVisible() && &shown == &dialog;
        shown.accept();
    });
    EXPECT_EQ(execModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(visibleDuringAction);
    EXPECT_FALSE(dialog.isVisible());

    // An action that leaves the dialog open does not block the test: the call comes back as
    // Rejected and the dialog is counted as left open.
    services.modal.onNext([](QDialog &) {});
    EXPECT_EQ(execModal(dialog), QDialog::Rejected);
    EXPECT_EQ(services.modal.leftOpen(), 1);
    EXPECT_EQ(services.modal.shownCount(), 2);
}

// The real message box, as a person sees it: Portuguese buttons.
TEST(QtMessageServiceTest, QuestionsHavePortugueseButtons)
{
    struct Case {
        MessageButtons buttons;
        QStringList texts;
        QString click;
        MessageAnswer answer;
    };
    const Case cases[] = {
        {MessageButtons::Ok, {QStringLiteral("OK")}, QStringLiteral("OK"), MessageAnswer::Ok},
        {MessageButtons::YesNo, {QStringLiteral("&Sim"), QStringLiteral("&Não")}, QStringLiteral("&Não"), MessageAnswer::No},
        {MessageButtons::YesNoCancel, {QStringLiteral("&Sim"), QStringLiteral("&Não"), QStringLiteral("Cancelar")},
         QStringLiteral("&Sim"), MessageAnswer::Yes},
    };
    for (const Case &c : cases) {
        QStringList texts;
        QString shownText;
        // The call to show() below blocks until the box is answered, so the answer is arranged
        // beforehand. The timer fires in the box's own event loop, when it is the active modal
        // widget, and the locals captured by reference are still alive then.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownText = box->text();
            for (QAbstractButton *button : box->buttons())
                texts << button->text();
            // A second loop, so that all texts are read before a click closes the box.
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == c.click)
                    button->click();
            }
        });
        QtMessageService service;
        EXPECT_EQ(service.show(MessageType::Confirmation, QStringLiteral("Dados alterados. Deseja gravar o registro?"), c.buttons),
                  c.answer);
        // The order of the buttons depends on the platform's style, so both lists are sorted and
        // only their contents are compared.
        texts.sort();
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(shownText, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    }
}

} // namespace
