#pragma once
// TF_PesquisaGlobal2: an older sibling of TF_PesquisaGlobal5 with the same
// call and column search, but no first ordering, no ROWID handling and no
// automatic choice of a single match: the user always confirms.

#include "module/lookup/C_PesquisaGlobal5.h"

namespace Ui {
class TF_PesquisaGlobal2;
}

namespace orbek {

class TF_PesquisaGlobal2 : public TF_PesquisaBase {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    // As TF_PesquisaGlobal5::Open without the ordering column;
    // DefaultOperator counts in this dialog's list, where 1 is "Contendo".
    platform::Variant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    QString Predicado(const QString &operador, const QString &valor) const;

    // Declared for the lookups' common call style; this dialog reads none.
    int ResultField = 0;
    bool WordSearch = false;
    QWidget *TableForm = nullptr;

protected:
    virtual void B_PesquisaClick();
    virtual bool DBGrid1KeyDown(QKeyEvent *event);
    virtual void Pesquisar1Click();
    virtual void Localizar1Click();
    virtual void FormShow();

    bool eventFilter(QObject *watched, QEvent *event) override;

    std::unique_ptr<Ui::TF_PesquisaGlobal2> ui;
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;

} // namespace orbek
