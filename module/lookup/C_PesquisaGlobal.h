#pragma once
// TF_PesquisaGlobal: the lookup whose statement the caller writes into
// Query, with the parameter :WordSearch for the typed text when the search
// panel is offered. Open returns one column of the chosen row and
// GetResults every column of the last confirmed one. A title click orders
// by that column, alternating ascending and descending.

#include "module/lookup/C_PesquisaBase.h"
#include "platform/core/variant.h"

#include <memory>
#include <vector>

namespace Ui {
class TF_PesquisaGlobal;
}

namespace orbek {

class TF_PesquisaGlobal : public TF_PesquisaBase {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal() override;

    // Column ResultField of the confirmed row; Null when the user cancels
    // or confirms an empty list.
    platform::Variant Open();
    // Column `index` (from 1) of the last confirmed row.
    platform::Variant GetResults(int index) const;

    // Filled by the caller before Open, with Query.
    int ResultField = 0;
    bool WordSearch = false;
    QWidget *TableForm = nullptr; // declared; never used

protected:
    virtual void B_PesquisaClick();
    void DBGrid1TitleClick(int column) override;
    virtual void Pesquisar1Click();
    virtual void Pesquisar2Click();
    virtual void FormShow();

    bool eventFilter(QObject *watched, QEvent *event) override;

    std::unique_ptr<Ui::TF_PesquisaGlobal> ui;

private:
    // :WordSearch from the typed text and the search mode.
    void setWordSearch();

    std::vector<platform::Variant> Results;
};

extern TF_PesquisaGlobal *F_PesquisaGlobal;

} // namespace orbek
