/*
 * Runs a modal lookup over any SELECT and hands back one column of the row the user confirms. Open
 * builds the statement and opens Query, whose afterOpen hook hides ROWID, then fills the search
 * panel and lets lookup::chooseRow show the form, read the value and close Query. While the form
 * is up, B_LocalizaClick runs the word search and confirms by itself when singleMatch holds. Open
 * leaves in Tag whether the panel is shown, and FormShow reads it to place the focus.
 */
#include "module/lookup/C_PesquisaGlobal5.h"
#include "ui_C_PesquisaGlobal5.h"

#include "module/lookup/dialogparts.h"
#include "module/lookup/lookupsql.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

namespace orbek {

using namespace platform::ui;
using platform::Variant;

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

namespace {

// ComboBox2's comparisons, in its order.
const char *const kOperadores[] = {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : TF_PesquisaBase(parent)
    , ui(std::make_unique<Ui::TF_PesquisaGlobal5>())
{
    ui->setupUi(this);
    // Hooked up before any opening, so the first Open already hides ROWID.
    Query.afterOpen = [this](platform::db::Query &) { QueryAfterOpen(); };
    setupGrid(ui->DBGrid1);
    buildMenus(*ui, ui->DBGrid1, ui->Word_Search, ui->Localizar1);

    onShow = [this] { FormShow(); };
    connectChoice(*ui);
    wireSearchBox(*ui, ui->DBGrid1, [this] { B_LocalizaClick(); });
    connectGuarded(ui->B_Localiza, &QToolButton::clicked, this, &TF_PesquisaGlobal5::B_LocalizaClick);
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

Variant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const QString &OrderField)
{
    Query.close();
    // The order column goes in quoted, so its name must match the view's column in exact case.
    Query.setSql(lookup::skeleton(
        SQL, OrderField.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + lookup::quotedName(OrderField.trimmed())));
    Query.open();

    const bool wordSearch = Style == pgWordSearch;
    ui->B_Localiza->setVisible(wordSearch);
    ui->Panel1->setVisible(wordSearch);
    ui->Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        ui->ComboBox1->clear();
        int rowid = -1;
        for (const platform::db::Field *field : Query.fields()) {
            if (field->fieldName().toUpper() == QLatin1String("ROWID"))
                rowid = ui->ComboBox1->count();
            ui->ComboBox1->addItem(lookup::columnTitle(field->fieldName()), field->fieldName());
        }
        // DefaultField counts the columns as the query gives them, ROWID included.
        ui->ComboBox1->setCurrentIndex(DefaultField - 1);
        // Removed after the selection, not before: with ROWID, NOME, AGENCIA and DefaultField 2,
        // index 1 picks NOME, and dropping entry 0 leaves NOME selected. Removing ROWID first
        // would make the same DefaultField pick AGENCIA.
        if (rowid >= 0)
            ui->ComboBox1->removeItem(rowid);
        ui->ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    // Must be set before chooseRow, which shows the form and so runs FormShow.
    Tag = wordSearch ? 1 : 0;

    return lookup::chooseRow(*this, Query, ResultField);
}

QString TF_PesquisaGlobal5::Predicado(const QString &operador, const QString &valor) const
{
    return lookup::predicado(operador, valor);
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    searchBy(searchPanel(*ui, kOperadores));
    if (singleMatch())
        B_OKClick();
}

void TF_PesquisaGlobal5::FormShow()
{
    focusOnShow(Tag == 1, ui->Word_Search, ui->DBGrid1);
}

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    bool hidden = false;
    for (platform::db::Field *field : Query.fields()) {
        if (field->fieldName().toUpper() == QLatin1String("ROWID")) {
            field->setVisible(false);
            hidden = true;
        }
    }
    // The grid took its columns from the query before this ran.
    if (hidden)
        ui->DBGrid1->setColumns({});
}

bool TF_PesquisaGlobal5::eventFilter(QObject *watched, QEvent *event)
{
    if (searchMenuKey(ui->Word_Search, watched, event))
        return true;
    return Form::eventFilter(watched, event);
}

} // namespace orbek
