#pragma once
// TF_PesquisaGlobal5: the module's dialog for picking one row of any
// SELECT. The caller's statement runs as an inline view, so a word search
// on any of its columns and the ordering of a clicked title are written
// around it without touching it; Open returns one column of the chosen row.
// One instance, F_PesquisaGlobal5, serves every lookup.

#include "module/lookup/C_PesquisaBase.h"
#include "platform/core/variant.h"

#include <memory>

namespace Ui {
class TF_PesquisaGlobal5;
}

namespace orbek {

// What a lookup shows: the list only, or the search panel as well.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal5 : public TF_PesquisaBase {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // ResultField, DefaultField and DefaultOperator count from 1. The value
    // of column ResultField of the confirmed row, with its database type;
    // Null when the user cancels or confirms an empty list. An error opening
    // `SQL` reaches the caller before the dialog shows.
    platform::Variant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                           const QString &OrderField);

    // The search condition for a comparison of ComboBox2 and a typed value.
    QString Predicado(const QString &operador, const QString &valor) const;

    // Declared for the lookups' common call style; this dialog reads none.
    int ResultField = 0;
    bool WordSearch = false;
    QWidget *TableForm = nullptr;

    // 1 while the call shows the search panel, 0 otherwise.
    int Tag = 0;

protected:
    virtual void B_LocalizaClick();
    virtual void FormShow();
    virtual void QueryAfterOpen();

    bool eventFilter(QObject *watched, QEvent *event) override;

    std::unique_ptr<Ui::TF_PesquisaGlobal5> ui;
};

// The module-wide instance; made at load, destroyed by LibExit.
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;

} // namespace orbek
