/*
 * Edits one record of a query in a modal window, with entry points to insert, change, view or
 * delete it. The caller's query is kept in MainTable, which the other methods work on, so an entry
 * point has to set it first. Saving and deleting run in a database transaction that includes the
 * OnCommit callback, and a failure rolls everything back. A user without the right to update gets
 * the same window locked: the first activation saves the state of its controls and disables them,
 * and the next insertion restores them.
 */
#include "module/framework/C_DetailGrid2.h"
#include "ui_C_DetailGrid2.h"

#include "module/data/U_ORBEK.h"
#include "module/framework/permissions.h"
#include "platform/core/errors.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/exithandler.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QEvent>
#include <QMenu>

namespace orbek {

using platform::db::Database;
using platform::db::Query;
using namespace platform::ui;

namespace {

// A failed rollback leaves nothing to undo; the error that caused it is the one to show.
void rollbackQuietly(Database &database)
{
    try {
        if (database.inTransaction())
            database.rollback();
    } catch (...) {
    }
}

// True for the class itself and not for one derived from it, which qobject_cast would also accept.
// saveObjects uses it to leave specialised controls alone.
template <class Widget>
bool isExactly(const QObject *object)
{
    return object->metaObject() == &Widget::staticMetaObject;
}

} // namespace

TF_DetailGrid2::TF_DetailGrid2(QWidget *parent)
    : Form(parent)
    , ui(std::make_unique<Ui::TF_DetailGrid2>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addActions({ui->Novo1, ui->Grava1});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ui->Sair1);
    setPopupMenu(PopupMenu1);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->addActions({ui->Adiciona1, ui->Modifica1, ui->Exclui1});
    setKeyPreview(true);

    // FormCreate
    OnCommit = [](bool) {};
    // Grava and ExcluiRegistro call OnCommit without testing it, so the callbacks start as
    // functions that do nothing.
    OnCancel = [] {};
    SavedObjectsCount = 0;

    onShow = [this] { FormShow(); };
    onActivate = [this] { FormActivate(); };
    onClose = [this](bool &canClose) { FormClose(canClose); };
    onKeyPress = [this](QKeyEvent *event) { return FormKeyPress(event); };
    connectGuarded(ui->B_Novo, &QToolButton::clicked, this, &TF_DetailGrid2::B_NovoClick);
    connectGuarded(ui->B_Grava, &QToolButton::clicked, this, &TF_DetailGrid2::B_GravaClick);
    connectGuarded(ui->B_Sair, &QToolButton::clicked, this, &TF_DetailGrid2::B_SairClick);
    connectGuarded(ui->Novo1, &QAction::triggered, this, &TF_DetailGrid2::Novo1Click);
    connectGuarded(ui->Grava1, &QAction::triggered, this, &TF_DetailGrid2::Grava1Click);
    connectGuarded(ui->Sair1, &QAction::triggered, this, &TF_DetailGrid2::Sair1Click);
}

TF_DetailGrid2::~TF_DetailGrid2() = default;

QWidget *TF_DetailGrid2::clientArea() const
{
    return ui->Panel_Client;
}

// Read again at each insertion or change, so a right granted or withdrawn between two openings
// counts at the next one.
void TF_DetailGrid2::readPermissions()
{
    const framework::Permissions permissions = framework::readPermissions();
    NO_Insert = permissions.NO_Insert;
    NO_Update = permissions.NO_Update;
    NO_Delete = permissions.NO_Delete;
}

void TF_DetailGrid2::NovoRegistro(Query &MTable)
{
    readPermissions();
    // The form object is reused. An earlier view-only opening may have left its controls disabled
    // and its show handler removed, so both are put back before inserting.
    restoreObjects();
    MainTable = &MTable;
    SaveObjectsNow = false;
    Novo();
    showModal();
    // The window has closed by now. A record still being inserted or edited is given up, so the
    // caller gets its query back out of edit mode.
    cancelPendingEdit();
}

void TF_DetailGrid2::AlteraRegistro(Query &MTable)
{
    MainTable = &MTable;
    readPermissions();
    // A view-only opening moved the show handler into the first saved entry. It is fetched from
    // there, or this opening would skip it.
    if (!onShow && !SavedObjects.empty())
        onShow = SavedObjects.front().OnShow;
    // Only a request: the locking waits for FormActivate, so the show handler still runs before
    // saveObjects takes it away.
    SaveObjectsNow = NO_Update;
    Altera();
    showModal();
    cancelPendingEdit();
}

void TF_DetailGrid2::ConsultaRegistro(Query &MTable)
{
    MainTable = &MTable;
    for (QToolButton *button : {ui->B_Grava, ui->B_Novo})
        button->setEnabled(false);
    for (QAction *action : {ui->Grava1, ui->Novo1})
        action->setEnabled(false);
    // No insert or edit comes before this, so the record is only displayed. Buttons and menu
    // actions are disabled in pairs because each action triggers its button.
    showModal();
    for (QToolButton *button : {ui->B_Grava, ui->B_Novo})
        button->setEnabled(true);
    for (QAction *action : {ui->Grava1, ui->Novo1})
        action->setEnabled(true);
}

void TF_DetailGrid2::ExcluiRegistro(Query &MTable)
{
    if (showMessage(tr("Deseja excluir registro?"), MessageType::Confirmation, MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    MainTable = &MTable;
    Database &database = MainTable->database();
    // A transaction the caller has already opened is joined, not nested; the commit or rollback
    // below then ends it.
    if (!database.inTransaction())
        database.startTransaction();
    try {
        MainTable->deleteRecord();
        MainTable->applyUpdates();
        // Called inside the transaction, so an error in the callback also undoes the deletion.
        // True tells it that a record was deleted; Grava passes false.
        OnCommit(true);
        if (database.inTransaction())
            database.commit();
    } catch (...) {
        // The database is rolled back first, then the cached deletion is dropped so that the
        // record reappears. A failing rollback is swallowed, so the rethrow below still carries
        // the original error.
        rollbackQuietly(database);
        Cancela();
        throw;
    }
    // Done only after the commit: until then the cached change is still needed for Cancela to take
    // it back.
    MainTable->commitUpdates();
}

void TF_DetailGrid2::cancelPendingEdit()
{
    // A record already saved is in neither state and stays untouched, so this can run after every
    // modal session.
    if (MainTable && (MainTable->state() == Query::State::Edit || MainTable->state() == Query::State::Insert))
        MainTable->cancel();
}

void TF_DetailGrid2::Novo()
{
    MainTable->insert();
}

void TF_DetailGrid2::Altera()
{
    MainTable->edit();
}

void TF_DetailGrid2::Grava()
{
    // Clicking a tool button or choosing a menu entry need not move the focus, so the exit handler
    // of the focused field is run by hand. Without it, the last field's checks and changes would
    // miss the save.
    ExecutaOnExit();
    Database &database = MainTable->database();
    try {
        platform::db::saveWithTransaction(database, *MainTable, [this] { OnCommit(false); });
    } catch (...) {
        // Also a transaction that was open before the save: nothing of a
        // failed save may stay in it.
        rollbackQuietly(database);
        // The record goes back into edit mode so the user can correct it. The error still reaches
        // the caller, so B_GravaClick does not close and B_NovoClick does not start a new record.
        Altera();
        throw;
    }
}

// Meant for work after a successful commit: a failed refresh must not look like a failed save, so
// it gives a warning and false instead of an exception. Abort is caught first because it needs no
// second message.
bool TF_DetailGrid2::refreshAfterCommit(const std::function<void()> &refresh, const QString &message)
{
    try {
        refresh();
        return true;
    } catch (const platform::Abort &) {
        return false; // it has shown its own message
    } catch (const std::exception &) {
        showMessage(message, MessageType::Warning);
        return false;
    }
}

void TF_DetailGrid2::Cancela()
{
    // Drops all the changes cached in the query, while cancelPendingEdit gives up only the record
    // being edited.
    MainTable->cancelUpdates();
}

void TF_DetailGrid2::ExecutaOnExit()
{
    runFocusedExitHandler(this);
}

void TF_DetailGrid2::B_NovoClick()
{
    Grava();
    Novo();
    // The window stays open and is not shown again, so the show handler is called directly to
    // prepare it for the new record. It can be empty after saveObjects.
    if (onShow)
        onShow();
}

void TF_DetailGrid2::B_GravaClick()
{
    Grava();
    close();
}

void TF_DetailGrid2::B_SairClick()
{
    close();
}

void TF_DetailGrid2::Novo1Click()
{
    // Going through the button keeps one path for both: click() does nothing while the button is
    // disabled.
    ui->B_Novo->click();
}

void TF_DetailGrid2::Grava1Click()
{
    ui->B_Grava->click();
}

void TF_DetailGrid2::Sair1Click()
{
    ui->B_Sair->click();
}

void TF_DetailGrid2::FormShow()
{
    try {
        // The focus is set only on a field that can take it; a disabled one or one without a focus
        // policy is passed over.
        if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->focusPolicy() != Qt::NoFocus)
            FirstTabField->setFocus();
    } catch (...) {
        // Showing the form matters more than where the cursor starts.
    }
}

void TF_DetailGrid2::FormActivate()
{
    // A window can be activated many times while open. saveObjects clears the flag, so the locking
    // happens once per opening.
    if (SaveObjectsNow)
        saveObjects();
}

void TF_DetailGrid2::saveObjects()
{
    SaveObjectsNow = false;
    if (SavedObjectsCount > 0) {
        // Already view-only: the states saved the first time are the ones
        // to restore, so they are not overwritten by the disabled ones.
        onShow = nullptr;
        return;
    }
    SavedObjects.clear();
    // Entry 0 holds only the show handler; the controls follow from index 1, and restoreObjects
    // relies on this. With two buttons and one grid the count is 4 and the restoring loop runs
    // from 1 to 3.
    SavedObjects.push_back({.OnShow = std::exchange(onShow, nullptr)});
    for (QObject *object : findChildren<QObject *>()) {
        TSavedObject saved{.SavedObject = object, .SavedClass = QString::fromLatin1(object->metaObject()->className())};
        // The exit button, like the exit action below, stays enabled, or a locked window would
        // offer no such way out.
        if (isExactly<QToolButton>(object) && object != ui->B_Sair) {
            auto *button = static_cast<QToolButton *>(object);
            saved.Enabled = button->isEnabled();
            button->setEnabled(false);
        } else if (isExactly<QAction>(object) && object != ui->Sair1
                   // A grid's own copy and export only read: they stay.
                   && !qobject_cast<DbGrid *>(object->parent())) {
            auto *action = static_cast<QAction *>(object);
            // Separators have nothing to disable. An action that opens a submenu stays enabled so
            // that its entries can still be reached, and those are handled one by one.
            if (action->isSeparator() || action->menu())
                continue;
            // The state is stored before disabling, so an action that was already disabled stays
            // so after restoring.
            saved.Enabled = action->isEnabled();
            action->setEnabled(false);
        } else if (isExactly<DbGrid>(object)) {
            auto *grid = static_cast<DbGrid *>(object);
            saved.ReadOnly = grid->isReadOnly();
            grid->setReadOnly(true);
        } else {
            continue;
        }
        SavedObjects.push_back(saved);
    }
    SavedObjectsCount = int(SavedObjects.size());
}

void TF_DetailGrid2::restoreObjects()
{
    // With a count of zero nothing was locked, and the current show handler must not be touched.
    if (SavedObjectsCount > 0)
        onShow = SavedObjects.front().OnShow;
    for (int i = 1; i < SavedObjectsCount; ++i) {
        const TSavedObject &saved = SavedObjects[size_t(i)];
        if (!saved.SavedObject)
            continue;
        if (auto *button = qobject_cast<QToolButton *>(saved.SavedObject))
            button->setEnabled(saved.Enabled);
        else if (auto *action = qobject_cast<QAction *>(saved.SavedObject))
            action->setEnabled(saved.Enabled);
        else if (auto *grid = qobject_cast<DbGrid *>(saved.SavedObject))
            grid->setReadOnly(saved.ReadOnly);
    }
    // A count of zero marks the form as unlocked, so the next saveObjects records fresh states and
    // does not take its early return.
    SavedObjectsCount = 0;
    SavedObjects.clear();
}

void TF_DetailGrid2::FormClose(bool &canClose)
{
    // Text still being typed is a change too: it reaches its field before
    // the question, or closing would drop it unasked.
    if (auto *edit = qobject_cast<DbEdit *>(focusWidget()))
        edit->updateRecord();
    // The question is asked only with a query, the right to update and cached updates, and only if
    // there is something to save: updates pending or the current record modified. Otherwise the
    // window closes silently.
    if (!MainTable || NO_Update || !MainTable->cachedUpdates()
        || !(MainTable->updatesPending() || U_ORBEK::RegistroModificado(MainTable)))
        return;
    switch (showMessage(tr("Dados alterados. Deseja gravar o registro?"), MessageType::Confirmation,
                        MessageButtons::YesNoCancel)) {
    case MessageAnswer::Cancel:
        // Keeps the window open with the changes intact; the other two answers let it close after
        // saving or dropping them.
        canClose = false;
        break;
    case MessageAnswer::Yes:
        Grava();
        break;
    default:
        Cancela();
        break;
    }
}

bool TF_DetailGrid2::FormKeyPress(QKeyEvent *event)
{
    return enterNavigation(event);
}

void TF_DetailGrid2::languageChanged()
{
    // The popup menus are built from the actions in ui, so their entries are translated along with
    // the buttons.
    ui->retranslateUi(this);
}

void TF_DetailGrid2::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        languageChanged();
    // The base class still gets every change event, including the language change already handled
    // above.
    Form::changeEvent(event);
}

} // namespace orbek
