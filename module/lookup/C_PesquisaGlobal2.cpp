/*
 * Runs a lookup over SQL passed in by the caller and returns one column of the chosen row. Open
 * loads the query before the dialog appears, because the panel's column list is built from its
 * fields, then leaves the choice to lookup::chooseRow. A search passes the panel's controls to the
 * base class, which rewrites and reopens Query. Open sets the panel's visibility on each call, so
 * one instance can serve both styles in turn.
 */
#include "module/lookup/C_PesquisaGlobal2.h"
#include "ui_C_PesquisaGlobal2.h"

#include "module/lookup/dialogparts.h"
#include "module/lookup/lookupsql.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QKeyEvent>

namespace orbek {

using namespace platform::ui;
using platform::Variant;

TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

namespace {

// ComboBox2's comparisons, in its order.
const char *const kOperadores[] = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};

} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : TF_PesquisaBase(parent)
    , ui(std::make_unique<Ui::TF_PesquisaGlobal2>())
{
    ui->setupUi(this);
    setupGrid(ui->DBGrid1);
    setKeyPreview(true);
    // formMenu keeps its default of true here, so PopupMenu1 serves the whole form as well as the
    // grid.
    buildMenus(*ui, ui->DBGrid1, ui->Panel1, ui->Localizar1);

    onShow = [this] { FormShow(); };
    connectChoice(*ui);
    connectGuarded(ui->B_Pesquisa, &QToolButton::clicked, this, &TF_PesquisaGlobal2::B_PesquisaClick);
    connectGuarded(ui->Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal2::Pesquisar1Click);
    connectGuarded(ui->Localizar1, &QAction::triggered, this, &TF_PesquisaGlobal2::Localizar1Click);
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

Variant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style)
{
    Query.close();
    Query.setSql(lookup::skeleton(SQL, QString()));
    Query.open();

    const bool wordSearch = Style == pgWordSearch;
    ui->B_Pesquisa->setVisible(wordSearch);
    ui->Panel1->setVisible(wordSearch);
    ui->Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        listColumns(ui->ComboBox1);
        // Both defaults count from 1 and the boxes from 0: DefaultOperator 4 selects index 3, the
        // "=" of kOperadores. A 0 becomes -1, which leaves the box with no selection.
        ui->ComboBox1->setCurrentIndex(DefaultField - 1);
        ui->ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }

    return lookup::chooseRow(*this, Query, ResultField);
}

QString TF_PesquisaGlobal2::Predicado(const QString &operador, const QString &valor) const
{
    return lookup::predicado(operador, valor);
}

void TF_PesquisaGlobal2::B_PesquisaClick()
{
    // kOperadores has to stay in step with ComboBox2's items, or the search would use another
    // comparison than the one shown.
    searchBy(searchPanel(*ui, kOperadores));
}

bool TF_PesquisaGlobal2::DBGrid1KeyDown(QKeyEvent *event)
{
    if (!isEnterKey(event))
        return false;
    // Clicking the button takes the same path as the mouse. The key counts as handled even if the
    // button is disabled.
    ui->B_OK->click();
    return true;
}

void TF_PesquisaGlobal2::Pesquisar1Click()
{
    B_PesquisaClick();
}

void TF_PesquisaGlobal2::Localizar1Click()
{
    B_PesquisaClick();
    // With the focus on the grid, the next Enter confirms the row instead of searching again.
    ui->DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::FormShow()
{
    // Focus without selecting: the previous search text stays as it was.
    if (ui->Word_Search->isVisibleTo(this) && ui->Word_Search->isEnabled())
        ui->Word_Search->setFocus();
}

bool TF_PesquisaGlobal2::eventFilter(QObject *watched, QEvent *event)
{
    if (!lookup::isKeyEvent(event))
        return Form::eventFilter(watched, event);
    if (searchMenuKey(ui->Panel1, watched, event))
        return true;
    if (event->type() == QEvent::KeyPress && watched == ui->DBGrid1 && ui->DBGrid1->hasFocus()) {
        // Stays false if the handler throws inside the guard, and the key then goes on to Form.
        bool taken = false;
        guard([&] { taken = DBGrid1KeyDown(static_cast<QKeyEvent *>(event)); });
        if (taken)
            return true;
    }
    return Form::eventFilter(watched, event);
}

} // namespace orbek
