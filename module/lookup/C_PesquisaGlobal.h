#pragma once
// TF_PesquisaGlobal: the lookup whose statement the caller writes into
// Query, with the parameter :WordSearch for the typed text when the search
// panel is offered. Open returns one column of the chosen row and
// GetResults every column of the last confirmed one. A title click orders
// by that column, alternating ascending and descending.

#include "platform/core/variant.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"

#include <memory>
#include <vector>

class QMenu;

namespace Ui {
class TF_PesquisaGlobal;
}

class TF_PesquisaGlobal : public platform::ui::Form {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal() override;

    // Column ResultField of the confirmed row; Null when the user cancels
    // or confirms an empty list.
    platform::Variant Open();
    // Column `index` (from 1) of the last confirmed row.
    platform::Variant GetResults(int index) const;

    // Filled by the caller before Open.
    platform::db::Query Query;
    int ResultField = 0;
    bool WordSearch = false;
    QWidget *TableForm = nullptr; // declared; never used

    platform::db::DataSource DataSource1;

protected:
    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual void B_PesquisaClick();
    virtual void DBGrid1DblClick();
    virtual void DBGrid1TitleClick(int column);
    virtual void Pesquisar1Click();
    virtual void Pesquisar2Click();
    virtual void OK1Click();
    virtual void Cancela1Click();
    virtual void FormShow();

    bool eventFilter(QObject *watched, QEvent *event) override;

    std::unique_ptr<Ui::TF_PesquisaGlobal> ui;
    QMenu *PopupMenu1;
    QMenu *PopupMenu2;

private:
    // :WordSearch from the typed text and the search mode.
    void setWordSearch();

    std::vector<platform::Variant> Results;
};

extern TF_PesquisaGlobal *F_PesquisaGlobal;
