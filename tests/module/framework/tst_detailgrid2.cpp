// The detail form base on a real form over a real SQLite table, driven as
// a person would while it is modal: the save protocol with its transaction
// and rollback, the question on closing, the view-only mode, viewing and
// deleting.

#include "module/framework/C_DetailGrid2.h"
#include "ui_C_DetailGrid2.h"
#include "platform/core/errors.h"
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/exithandler.h"
#include "platform/ui/scriptedservices.h"
#include "tests/support/uitestdatabase.h"

#include <QApplication>
#include <QFormLayout>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace orbek;

using namespace platform;
using namespace platform::db;
using namespace platform::ui;

namespace {

// A record-entry form as the module derives one: data-aware edits with an
// exit check, an embedded grid, and a button of its own.
class TestDetailForm : public TF_DetailGrid2 {
public:
    // The layout rows follow the order of the pairs. The grid shares the data source with the
    // edits, so one call to bind() moves the whole form to another query.
    TestDetailForm()
    {
        setWindowTitle(QStringLiteral("Detalhes do Movimento"));
        auto *layout = new QFormLayout(clientArea());
        // The pairs hold the addresses of the member pointers, so each pass creates an edit and
        // stores it in its member. The object name comes from the field, not the member: edtId
        // gets the name "edtID".
        for (auto [edit, field] : {std::pair{&edtId, "ID"}, {&edtDoc, "DOC"}, {&edtValor, "VALOR"}}) {
            *edit = new DbEdit(clientArea());
            (*edit)->setObjectName(QStringLiteral("edt") + QString::fromLatin1(field));
            (*edit)->setDataSource(&DS_Registro);
            (*edit)->setDataField(QString::fromLatin1(field));
            layout->addRow(QString::fromLatin1(field), *edit);
        }
        // The tests lean on this: a typed "a-10" becomes "A-10" and collides with the stored
        // document, and "xxx" becomes the "XXX" that edtDocExit() refuses.
        edtDoc->setUpperCase(true);
        setExitHandler(edtDoc, this, &TestDetailForm::edtDocExit);
        DBGrid1 = new DbGrid(clientArea());
        DBGrid1->setDataSource(&DS_Registro);
        layout->addRow(DBGrid1);
        B_Extra = new QToolButton(ui->ToolBar1);
        B_Extra->setText(QStringLiteral("&Extra"));
        // Off from the start, so a test can tell whether the form restores the earlier states or
        // simply enables everything.
        B_Extra->setEnabled(false);
        ui->ToolBar1Layout->insertWidget(3, B_Extra);
        // The field that has the focus when the form is shown, and again after "&Novo" starts
        // another record.
        FirstTabField = edtId;
    }

    // Stands for a field check of a real screen. The counter goes up before the test of the text,
    // so refused and accepted values both count.
    void edtDocExit()
    {
        ++docChecks;
        if (edtDoc->text() == QLatin1String("XXX")) {
            showMessage(QStringLiteral("Documento inválido!"), MessageType::Warning);
            // The focus goes back to the refused text before the abort. The abort then stops
            // whatever set off the check, such as a save, and adds no second message.
            edtDoc->setFocus();
            abortSilently();
        }
    }

    // The form works on whatever query the list hands in.
    void bind(Query &query) { DS_Registro.setDataSet(&query); }

    QToolButton *button(const char *name) { return findChild<QToolButton *>(QString::fromLatin1(name)); }
    QAction *item(const char *name) { return findChild<QAction *>(QString::fromLatin1(name)); }

    // The single link between the controls and the list's query. It has no data set until bind()
    // is called, so bind() has to come before a record is opened.
    DataSource DS_Registro;
    DbEdit *edtId, *edtDoc, *edtValor;
    DbGrid *DBGrid1;
    QToolButton *B_Extra;
    int docChecks = 0;
};

// GoogleTest builds a new fixture for every test, so each one starts from the same two rows, an
// open list on the first of them and a fresh form.
class DetailGrid2Test : public ::testing::Test {
protected:
    DetailGrid2Test()
    {
        // UNIQUE on DOC gives the tests a save that the database itself refuses: the form accepts
        // a repeated "A-10" and the INSERT fails.
        database.native(QStringLiteral(
            "CREATE TABLE MOVIMENTO (ID NUMBER(9) PRIMARY KEY, DOC VARCHAR2(10) UNIQUE, VALOR NUMBER(15,2));"
            "INSERT INTO MOVIMENTO VALUES (1, 'A-10', 100), (2, 'B-20', 200);"));
        update.setInsertSql({QStringLiteral("INSERT INTO MOVIMENTO (ID, DOC, VALOR) VALUES (:ID, :DOC, :VALOR)")});
        update.setModifySql({QStringLiteral("UPDATE MOVIMENTO SET ID = :ID, DOC = :DOC, VALOR = :VALOR WHERE ID = :OLD_ID")});
        update.setDeleteSql({QStringLiteral("DELETE FROM MOVIMENTO WHERE ID = :OLD_ID")});
        list.setDatabaseName(QStringLiteral("Data_Base"));
        list.setSql({QStringLiteral("SELECT ID, DOC, VALOR FROM MOVIMENTO ORDER BY ID")});
        // With cached updates a post() changes the list but not the table, which is why the tests
        // compare stored() and the list separately.
        list.setCachedUpdates(true);
        list.setUpdateObject(&update);
        // Opened before the form is bound, and standing on movement 1. Tests that call
        // AlteraRegistro() without moving the list therefore edit that row.
        list.open();
        form.bind(list);
    }

    // Reads the table by a query of its own, past the cache of the list. A row is its values
    // joined by "|", and a null leaves its place empty, as in "7|G-70|".
    QStringList stored() { return database.rows(QStringLiteral("SELECT ID, DOC, VALOR FROM MOVIMENTO ORDER BY ID")); }

    // Replaces the whole text by real key presses, so the upper-casing and the change of state
    // happen as for a user. Taking the focus first also makes the previous field lose it.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // The order matters at the end of a test: members are destroyed in reverse, so the form goes
    // before the query it shows, the query before its update object, and the database and the
    // scripted answers last.
    ScriptedServices services;
    uitest::TestDatabase database;
    UpdateSql update;
    Query list;
    TestDetailForm form;
};

// The first save fails on the duplicate document; the second, with only the document corrected,
// must succeed. The final row 3|C-30|300 shows that the ID and the value typed before the failure
// were kept.
TEST_F(DetailGrid2Test, FailedSaveKeepsTheFormTheTypingAndCommitsNothing)
{
    // The script runs while NovoRegistro() is blocked in the modal form, so it has to be queued
    // before that call. The same holds for the other tests here.
    services.modal.onNext([&](QDialog &dialog) {
        EXPECT_EQ(QApplication::focusWidget(), form.edtId); // the first field
        type(form.edtId, QStringLiteral("3"));
        type(form.edtDoc, QStringLiteral("a-10")); // taken by movement 1
        type(form.edtValor, QStringLiteral("300"));
        QTest::keyClick(form.edtValor, Qt::Key_S, Qt::ControlModifier);

        EXPECT_TRUE(dialog.isVisible());
        // Guards the access to element 0 below. Inside the lambda a failed ASSERT leaves the
        // lambda alone, and the test goes on after NovoRegistro().
        ASSERT_EQ(services.messages.shown().size(), 1);
        EXPECT_EQ(services.messages.shown()[0].type, MessageType::Error);
        // Still inserting: the failure neither cancels the new record nor turns it into an
        // ordinary row, so the next save is again an INSERT.
        EXPECT_EQ(list.state(), Query::State::Insert);
        EXPECT_EQ(form.edtDoc->text(), QStringLiteral("A-10"));
        EXPECT_EQ(form.edtValor->text(), QStringLiteral("300"));
        EXPECT_FALSE(database.database().inTransaction());
        EXPECT_EQ(stored(), (QStringList{"1|A-10|100", "2|B-20|200"}));

        type(form.edtDoc, QStringLiteral("c-30"));
        QTest::keyClick(form.edtDoc, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(dialog.isVisible());
    });
    form.NovoRegistro(list);
    EXPECT_EQ(services.modal.leftOpen(), 0);
    EXPECT_EQ(stored(), (QStringList{"1|A-10|100", "2|B-20|200", "3|C-30|300"}));
    EXPECT_FALSE(list.updatesPending());
    EXPECT_EQ(list.state(), Query::State::Browse);
}

// A caller's transaction open before the save: a failed save rolls it back
// too, so nothing the caller wrote before stays half-done in it.
TEST_F(DetailGrid2Test, FailedSaveAlsoRollsBackATransactionOpenedBeforeIt)
{
    // The save finds this transaction already open. Its rollback covers everything written since
    // this point, including the 999 set below.
    database.database().startTransaction();
    Query before;
    before.setDatabaseName(QStringLiteral("Data_Base"));
    before.setSql({QStringLiteral("UPDATE MOVIMENTO SET VALOR = 999 WHERE ID = 2")});
    before.execSQL();
    services.modal.onNext([&](QDialog &dialog) {
        type(form.edtId, QStringLiteral("3"));
        type(form.edtDoc, QStringLiteral("a-10")); // taken by movement 1
        QTest::keyClick(form.edtDoc, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(dialog.isVisible());
        // One message so far, the error of the save. The question on closing comes only with the
        // close() below.
        EXPECT_EQ(services.messages.shown().size(), 1);
        EXPECT_FALSE(database.database().inTransaction());
        // Movement 2 is back at 200, not 999, so the caller's update went with the failed insert.
        EXPECT_EQ(stored(), (QStringList{"1|A-10|100", "2|B-20|200"}));
        dialog.close();
    });
    // Answers the question raised by dialog.close(), since the typed record is still unsaved. It
    // can be queued after the script because nothing asks until NovoRegistro() runs.
    services.messages.answer(MessageAnswer::No);
    form.NovoRegistro(list);
    EXPECT_FALSE(database.database().inTransaction());
    EXPECT_EQ(stored(), (QStringList{"1|A-10|100", "2|B-20|200"}));
}

// A shortcut does not take the focus out of the field, so no ordinary exit happens before the
// save. The form has to run the check itself, or "XXX" would be stored.
TEST_F(DetailGrid2Test, SaveByShortcutRunsTheFocusedFieldsCheckFirst)
{
    list.locate(QStringLiteral("ID"), 2);
    services.modal.onNext([&](QDialog &dialog) {
        type(form.edtDoc, QStringLiteral("xxx"));
        QTest::keyClick(form.edtDoc, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(services.messages.texts(), QStringList{QStringLiteral("Documento inválido!")});
        EXPECT_EQ(QApplication::focusWidget(), form.edtDoc);
        // The refused check leaves no transaction open behind it.
        EXPECT_FALSE(database.database().inTransaction());

        type(form.edtDoc, QStringLiteral("b-21"));
        // Read after the typing, so the difference counts just the checks made by the save.
        // Exactly one more also shows that closing the form does not run the check a second time.
        const int checks = form.docChecks;
        QTest::keyClick(form.edtDoc, Qt::Key_S, Qt::ControlModifier); // still in the field
        EXPECT_EQ(form.docChecks, checks + 1);
        EXPECT_FALSE(dialog.isVisible());
    });
    form.AlteraRegistro(list);
    EXPECT_EQ(stored(), (QStringList{"1|A-10|100", "2|B-21|200"}));
}

TEST_F(DetailGrid2Test, CloseQuestionCancelKeepsTheFormAndNoDiscardsEveryCachedChange)
{
    // A change of another row waits in the cache, not yet saved.
    list.edit();
    // Movement 1 becomes 111 in the cache while the table keeps 100. The list then moves to
    // movement 2, which is the row the form edits.
    list.fieldByName(QStringLiteral("VALOR")).setAsFloat(111);
    list.post();
    list.next();
    // The answers are used in order: Cancel for the click on B_Sair, No for the Escape after it.
    // Both ways of leaving must therefore ask the same question.
    services.messages.answer(MessageAnswer::Cancel);
    services.messages.answer(MessageAnswer::No);
    services.modal.onNext([&](QDialog &dialog) {
        type(form.edtValor, QStringLiteral("222"));
        form.button("B_Sair")->click();
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(form.edtValor, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    form.AlteraRegistro(list);
    EXPECT_EQ(services.messages.texts(), (QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                                      QStringLiteral("Dados alterados. Deseja gravar o registro?")}));
    EXPECT_EQ(services.messages.shown()[0].buttons, MessageButtons::YesNoCancel);
    // "No" drops the cache as a whole: the 222 typed here and the 111 posted earlier in another
    // row. Movement 1 is therefore back at 100 in the list too.
    EXPECT_FALSE(list.updatesPending());
    list.first();
    EXPECT_EQ(list.fieldByName(QStringLiteral("VALOR")).asFloat(), 100);
    EXPECT_EQ(stored(), (QStringList{"1|A-10|100", "2|B-20|200"}));
}

// Regression: closing with the focus still in the edited field dropped the
// typing without asking.
TEST_F(DetailGrid2Test, CloseQuestionCoversTextStillBeingTypedAndYesSaves)
{
    services.messages.answer(MessageAnswer::Yes);
    services.modal.onNext([&](QDialog &) {
        type(form.edtValor, QStringLiteral("150"));
        // click() fires the button without giving it the focus, so the 150 is still in the active
        // edit when the closing begins. The form has to bring it into the record before deciding
        // whether to ask.
        form.button("B_Sair")->click();
    });
    form.AlteraRegistro(list);
    EXPECT_EQ(services.modal.leftOpen(), 0);
    EXPECT_EQ(services.messages.texts(), QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
    EXPECT_EQ(stored(), (QStringList{"1|A-10|150", "2|B-20|200"}));
}

// Every button, menu item and grid as a person finds them.
QStringList controls(TestDetailForm &form)
{
    // The order is buttons, actions, then the grid, so two lists can be compared as a whole. A
    // command on both toolbar and menu, such as "&Novo", appears twice. The search goes through
    // all descendants, so the grid's own actions are included.
    QStringList states;
    for (QToolButton *button : form.findChildren<QToolButton *>())
        states << button->text() + (button->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
    for (QAction *action : form.findChildren<QAction *>()) {
        // Separators and the entries that merely open a submenu carry no command, so they are left
        // out.
        if (!action->isSeparator() && !action->menu())
            states << action->text() + (action->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
    }
    states << (form.DBGrid1->isReadOnly() ? QStringLiteral("grid read-only") : QStringLiteral("grid editable"));
    return states;
}

TEST_F(DetailGrid2Test, ViewOnlyChangeDisablesAllButSairAndTheNextNewRecordRestoresExactly)
{
    // The states as first shown with all permissions. They are the reference that the last new
    // record of this test has to match.
    QStringList before;
    services.modal.onNext([&](QDialog &) { before = controls(form); });
    form.NovoRegistro(list);

    // The arguments forbid insert, update and delete, in that order, and 1 forbids. Here just
    // changing is forbidden, so AlteraRegistro() still opens the form, but for viewing.
    database.setPermissions(0, 1, 0);
    QStringList viewOnly;
    // The second pass finds the controls already disabled. If it recorded those as the states to
    // restore, the new record further down would come back with everything off.
    for (int i = 0; i < 2; ++i) { // twice in a row: the states before still come back
        services.modal.onNext([&](QDialog &dialog) {
            viewOnly = controls(form);
            // The keys must have no effect: B_Sair closes without a question, and movement 1 keeps
            // its 100.
            type(form.edtValor, QStringLiteral("999"));
            form.button("B_Sair")->click(); // nothing can be saved: no question
            EXPECT_FALSE(dialog.isVisible());
        });
        form.AlteraRegistro(list);
    }
    EXPECT_EQ(viewOnly, (QStringList{"&Novo off", "&Grava off", "&Sair on", "&Extra off", "&Novo off", "&Grava off",
                                     "&Sair on", "&Adiciona off", "&Modifica off", "&Exclui off", "&Copiar on",
                                     "Exportar CSV… on", "grid read-only"}));
    EXPECT_TRUE(services.messages.shown().isEmpty());
    EXPECT_EQ(stored(), (QStringList{"1|A-10|100", "2|B-20|200"}));

    // Permissions are given back before the next record, so anything still disabled in it would be
    // a leftover of the viewing.
    database.setPermissions(0, 0, 0);
    QStringList after;
    services.modal.onNext([&](QDialog &) { after = controls(form); });
    form.NovoRegistro(list);
    // "&Extra" was off before and has to be off again, which would fail if the form enabled every
    // control instead of restoring the earlier states.
    EXPECT_EQ(after, before);
    EXPECT_EQ(before, (QStringList{"&Novo on", "&Grava on", "&Sair on", "&Extra off", "&Novo on", "&Grava on",
                                   "&Sair on", "&Adiciona on", "&Modifica on", "&Exclui on", "&Copiar on",
                                   "Exportar CSV… on", "grid editable"}));
    EXPECT_EQ(list.state(), Query::State::Browse); // the unsaved new record was cancelled
}

TEST_F(DetailGrid2Test, ViewingDisablesSavingAndEnablesItAfterwards)
{
    // Disabled by hand to show the difference from the view-only change: after ConsultaRegistro()
    // the button is on, so viewing does not bring back the earlier state but enables.
    form.button("B_Novo")->setEnabled(false);
    QStringList during;
    services.modal.onNext([&](QDialog &) { during = controls(form); });
    form.ConsultaRegistro(list);
    EXPECT_TRUE(during.contains(QStringLiteral("&Grava off")));
    // Two, for the toolbar button and the menu item. Only the button was disabled above, so the
    // item was switched off by the viewing.
    EXPECT_EQ(during.count(QStringLiteral("&Novo off")), 2);
    EXPECT_TRUE(form.button("B_Novo")->isEnabled());
    EXPECT_TRUE(form.button("B_Grava")->isEnabled());
    EXPECT_TRUE(form.item("Grava1")->isEnabled());
    EXPECT_EQ(list.state(), Query::State::Browse);
}

TEST_F(DetailGrid2Test, DeleteAsksAndRollsBackEverythingWhenItFails)
{
    // Refusing the question ends the call before anything is written.
    services.messages.answer(MessageAnswer::No);
    form.ExcluiRegistro(list);
    EXPECT_EQ(stored().size(), 2);

    // A failure inside the transaction: nothing is deleted, the cache is emptied.
    list.last();
    // Leaves a pending change in movement 2, so that the check for an empty cache below proves
    // something. The list then returns to movement 1, the row to be deleted.
    list.edit();
    list.fieldByName(QStringLiteral("VALOR")).setAsFloat(1);
    list.post();
    list.first();
    // OnCommit gets true for a deletion and false for a save. Throwing from it makes the operation
    // fail while its transaction is still open.
    form.OnCommit = [](bool isDelete) {
        if (isDelete)
            throw Error(QStringLiteral("Movimento conciliado não pode ser excluído."));
    };
    services.messages.answer(MessageAnswer::Yes);
    // A failed deletion passes the error on to the caller, whereas a failed save shows it and
    // keeps the form open.
    EXPECT_THROW(form.ExcluiRegistro(list), Error);
    EXPECT_FALSE(database.database().inTransaction());
    EXPECT_FALSE(list.updatesPending());
    // The row is back in the list as well as in the table, so the list still matches what is
    // stored.
    EXPECT_EQ(list.recordCount(), 2);
    EXPECT_EQ(stored(), (QStringList{"1|A-10|100", "2|B-20|200"}));

    QList<bool> commits;
    form.OnCommit = [&](bool isDelete) { commits << isDelete; };
    list.first();
    services.messages.answer(MessageAnswer::Yes);
    form.ExcluiRegistro(list);
    // One call with true: the hook replaced above is gone, and a successful deletion runs the new
    // one once.
    EXPECT_EQ(commits, QList<bool>{true});
    EXPECT_EQ(stored(), QStringList{QStringLiteral("2|B-20|200")});
    // Element 0 is the question from the refused attempt at the start.
    EXPECT_EQ(services.messages.shown()[0].text, QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(services.messages.shown()[0].buttons, MessageButtons::YesNo);
}

TEST_F(DetailGrid2Test, NovoSavesAndStartsAnotherRecordAsAtShowTime)
{
    QList<bool> commits;
    form.OnCommit = [&](bool isDelete) { commits << isDelete; };
    services.modal.onNext([&](QDialog &dialog) {
        type(form.edtId, QStringLiteral("7"));
        type(form.edtDoc, QStringLiteral("g-70"));
        // Saves movement 7 and goes on to a new record in the same modal run. The Insert state
        // checked next belongs to that second record, not to the one just stored.
        form.button("B_Novo")->click();
        EXPECT_EQ(list.state(), Query::State::Insert);
        EXPECT_EQ(form.edtDoc->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), form.edtId);
        form.button("B_Sair")->click(); // an empty new record: nothing to ask
        EXPECT_FALSE(dialog.isVisible());
    });
    form.NovoRegistro(list);
    // A single false: the save by B_Novo. Leaving the empty second record committed nothing.
    EXPECT_EQ(commits, QList<bool>{false});
    // The value was not typed, so it is stored as null and the last part of the row is empty.
    EXPECT_EQ(stored(), (QStringList{"1|A-10|100", "2|B-20|200", "7|G-70|"}));
    EXPECT_TRUE(services.messages.shown().isEmpty());
}

TEST_F(DetailGrid2Test, LanguageChangeShowsTheFormsTextsAgain)
{
    // Stands for a text in another language. sendEvent() delivers the event before it returns, so
    // the checks can follow at once without an event loop.
    form.button("B_Grava")->setText(QStringLiteral("&Save"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&form, &change);
    EXPECT_EQ(form.button("B_Grava")->text(), QStringLiteral("&Grava"));
    EXPECT_EQ(form.button("B_Grava")->toolTip(), QStringLiteral("Grava e fecha a tela"));
}

} // namespace
