#pragma once
// TF_DetailGrid2: the base of the module's record-entry forms. A list form
// hands it its query; the form shows the current record modally to insert,
// change, view or delete it. It owns the save protocol (the focused field's
// check, post, apply of the cached updates in a transaction, the commit
// hook, rollback and back to editing on error), the question on closing
// with unsaved changes, Enter navigation, and a view-only mode that disables
// its buttons, menu items and grids when the user may not change records.

#include "platform/db/query.h"
#include "platform/ui/form.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

// Descendants reach the base's controls through it (ui->B_Novo), including
// its generated header, which only the module's forms see.
namespace Ui {
class TF_DetailGrid2;
}

class QMenu;

namespace orbek {

class TF_DetailGrid2 : public platform::ui::Form {
    Q_OBJECT

public:
    explicit TF_DetailGrid2(QWidget *parent = nullptr);
    ~TF_DetailGrid2() override;

    // Called by list forms with their query.
    void NovoRegistro(platform::db::Query &MTable);
    void AlteraRegistro(platform::db::Query &MTable);
    void ConsultaRegistro(platform::db::Query &MTable);
    void ExcluiRegistro(platform::db::Query &MTable);

    virtual void Novo();
    void Altera();
    virtual void Grava();
    // Discards every cached change of MainTable.
    void Cancela();
    // The focused field's exit processing, as if it were left.
    void ExecutaOnExit();

    // Runs `refresh` after a committed save or delete, to show the new
    // data. Its failure is no failed save: the user reads `message` (the
    // record was saved, the screen could not be brought up to date and how
    // to retry) rather than an error that would have the record typed
    // twice. False when the refresh failed.
    static bool refreshAfterCommit(const std::function<void()> &refresh, const QString &message);

    // Shows the form's texts in the language now in force; the language
    // dispatcher calls it, as does Qt's language-change event.
    virtual void languageChanged();

    // One control whose state the view-only mode changed; entry 0 keeps the
    // form's show handler instead.
    struct TSavedObject {
        QPointer<QObject> SavedObject;
        QString SavedClass;
        bool Enabled = true;
        bool ReadOnly = false;
        std::function<void()> OnShow;
    };

    QString LogOrbek;
    QWidget *CurrentComponent = nullptr;
    std::vector<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    platform::db::Query *MainTable = nullptr;
    int ButtonResult = 0;
    // The control focused when the form is shown; may be left unset.
    QWidget *FirstTabField = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Runs inside the save (false) or delete (true) transaction.
    std::function<void(bool isDelete)> OnCommit;
    std::function<void()> OnCancel;

protected:
    QWidget *clientArea() const;

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    virtual void Novo1Click();
    virtual void Grava1Click();
    virtual void Sair1Click();
    virtual void FormShow();
    virtual void FormActivate();
    virtual void FormClose(bool &canClose);
    virtual bool FormKeyPress(QKeyEvent *event);

    void changeEvent(QEvent *event) override;

    std::unique_ptr<Ui::TF_DetailGrid2> ui;
    QMenu *PopupMenu1;
    QMenu *PopupMenu2;

private:
    void readPermissions();
    // Ends a modal show: an edit or insert still open is cancelled.
    void cancelPendingEdit();
    void saveObjects();
    void restoreObjects();
};

} // namespace orbek
