#include "module/lookup/C_PesquisaGlobal5.h"
#include "ui_C_PesquisaGlobal5.h"

#include "module/lookup/dialogparts.h"
#include "module/lookup/lookupsql.h"
#include "platform/core/errors.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QHeaderView>
#include <QMenu>

using namespace platform::ui;
using platform::Variant;

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

namespace {

// ComboBox2's comparisons, in its order.
const char *const kOperadores[] = {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : Form(parent)
    , ui(std::make_unique<Ui::TF_PesquisaGlobal5>())
{
    ui->setupUi(this);
    Query.setDatabaseName(QStringLiteral("Data_Base"));
    Query.afterOpen = [this](platform::db::Query &) { QueryAfterOpen(); };
    DataSource1.setDataSet(&Query);
    ui->DBGrid1->setDataSource(&DataSource1);
    ui->DBGrid1->setReadOnly(true);
    lookup::fitColumnsToContents(ui->DBGrid1);
    QFont bold = ui->DBGrid1->horizontalHeader()->font();
    bold.setBold(true);
    ui->DBGrid1->horizontalHeader()->setFont(bold);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(ui->Pesquisar1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ui->OK1);
    PopupMenu1->addAction(ui->Cancela1);
    lookup::setEnterShortcut(ui->OK1);
    setPopupMenu(PopupMenu1);
    lookup::bindPopup(ui->DBGrid1, PopupMenu1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->addAction(ui->Localizar1);
    lookup::setEnterShortcut(ui->Localizar1);
    lookup::bindPopup(ui->Word_Search, PopupMenu2);

    onShow = [this] { FormShow(); };
    connectGuarded(ui->B_OK, &QToolButton::clicked, this, &TF_PesquisaGlobal5::B_OKClick);
    connectGuarded(ui->B_Cancela, &QToolButton::clicked, this, &TF_PesquisaGlobal5::B_CancelaClick);
    connectGuarded(ui->B_Localiza, &QToolButton::clicked, this, &TF_PesquisaGlobal5::B_LocalizaClick);
    connectGuarded(ui->DBGrid1, &DbGrid::dblClick, this, &TF_PesquisaGlobal5::DBGrid1DblClick);
    connectGuarded(ui->DBGrid1, &DbGrid::titleClick, this, &TF_PesquisaGlobal5::DBGrid1TitleClick);
    connectGuarded(ui->Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal5::Pesquisar1Click);
    connectGuarded(ui->OK1, &QAction::triggered, this, &TF_PesquisaGlobal5::OK1Click);
    connectGuarded(ui->Cancela1, &QAction::triggered, this, &TF_PesquisaGlobal5::Cancela1Click);
    connectGuarded(ui->Localizar1, &QAction::triggered, this, &TF_PesquisaGlobal5::Localizar1Click);
    connectGuarded(ui->Word_Search, &QLineEdit::textChanged, this, &TF_PesquisaGlobal5::Word_SearchChange);
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

Variant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const QString &OrderField)
{
    Query.close();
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
            ui->ComboBox1->addItem(field->fieldName());
        }
        // DefaultField counts the columns as the query gives them, ROWID included.
        ui->ComboBox1->setCurrentIndex(DefaultField - 1);
        if (rowid >= 0)
            ui->ComboBox1->removeItem(rowid);
        ui->ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    Tag = wordSearch ? 1 : 0;

    return lookup::chooseRow(*this, Query, ResultField);
}

QString TF_PesquisaGlobal5::Predicado(const QString &operador, const QString &valor) const
{
    return lookup::predicado(operador, valor);
}

void TF_PesquisaGlobal5::B_OKClick()
{
    done(lookup::mrOK);
}

void TF_PesquisaGlobal5::B_CancelaClick()
{
    done(lookup::mrCancel);
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    WaitCursor wait;
    const QString line = lookup::searchLine({.ComboBox1 = ui->ComboBox1,
                                             .ComboBox2 = ui->ComboBox2,
                                             .comparisons = kOperadores,
                                             .RadioMaiuscula = ui->RadioMaiuscula,
                                             .RadioMinuscula = ui->RadioMinuscula,
                                             .Word_Search = ui->Word_Search});
    Query.setSql(lookup::withSearch(Query.sql(), line));
    Query.open();

    // Two rows are enough to tell one match from many: a broad search must
    // not read the whole result before the grid shows it.
    if (Query.isEmpty())
        return;
    Query.first();
    Query.next();
    if (!Query.eof()) {
        Query.first();
        platform::abortSilently();
    }
    B_OKClick();
}

void TF_PesquisaGlobal5::DBGrid1DblClick()
{
    B_OKClick();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column)
{
    WaitCursor wait;
    const QString fieldName = ui->DBGrid1->column(column).fieldName;
    Query.setSql(lookup::withOrder(Query.sql(), QStringLiteral("ORDER BY ") + lookup::quotedName(fieldName)));
    Query.open();
}

void TF_PesquisaGlobal5::Pesquisar1Click()
{
    B_LocalizaClick();
}

void TF_PesquisaGlobal5::OK1Click()
{
    B_OKClick();
}

void TF_PesquisaGlobal5::Cancela1Click()
{
    B_CancelaClick();
}

void TF_PesquisaGlobal5::Localizar1Click()
{
    B_LocalizaClick();
    ui->DBGrid1->setFocus();
}

void TF_PesquisaGlobal5::Word_SearchChange(const QString &text)
{
    ui->B_Localiza->setEnabled(!text.isEmpty());
}

void TF_PesquisaGlobal5::FormShow()
{
    if (Tag == 1) {
        ui->Word_Search->setFocus();
        ui->Word_Search->selectAll();
    } else {
        ui->DBGrid1->setFocus();
    }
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
    if (lookup::isKeyEvent(event) && lookup::ownPopupKey(ui->Word_Search, PopupMenu2, watched, event))
        return true;
    return Form::eventFilter(watched, event);
}
