#include "module/lookup/C_PesquisaGlobal2.h"
#include "ui_C_PesquisaGlobal2.h"

#include "module/lookup/dialogparts.h"
#include "module/lookup/lookupsql.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

using namespace platform::ui;
using platform::Variant;

TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

namespace {

// ComboBox2's comparisons, in its order.
const char *const kOperadores[] = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};

} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : Form(parent)
    , ui(std::make_unique<Ui::TF_PesquisaGlobal2>())
{
    ui->setupUi(this);
    Query.setDatabaseName(QStringLiteral("Data_Base"));
    DataSource1.setDataSet(&Query);
    ui->DBGrid1->setDataSource(&DataSource1);
    ui->DBGrid1->setReadOnly(true);
    lookup::fitColumnsToContents(ui->DBGrid1);
    QFont bold = ui->DBGrid1->horizontalHeader()->font();
    bold.setBold(true);
    ui->DBGrid1->horizontalHeader()->setFont(bold);
    setKeyPreview(true);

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
    lookup::bindPopup(ui->Panel1, PopupMenu2);

    onShow = [this] { FormShow(); };
    connectGuarded(ui->B_OK, &QToolButton::clicked, this, &TF_PesquisaGlobal2::B_OKClick);
    connectGuarded(ui->B_Cancela, &QToolButton::clicked, this, &TF_PesquisaGlobal2::B_CancelaClick);
    connectGuarded(ui->B_Pesquisa, &QToolButton::clicked, this, &TF_PesquisaGlobal2::B_PesquisaClick);
    connectGuarded(ui->DBGrid1, &DbGrid::dblClick, this, &TF_PesquisaGlobal2::DBGrid1DblClick);
    connectGuarded(ui->DBGrid1, &DbGrid::titleClick, this, &TF_PesquisaGlobal2::DBGrid1TitleClick);
    connectGuarded(ui->Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal2::Pesquisar1Click);
    connectGuarded(ui->OK1, &QAction::triggered, this, &TF_PesquisaGlobal2::OK1Click);
    connectGuarded(ui->Cancela1, &QAction::triggered, this, &TF_PesquisaGlobal2::Cancela1Click);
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
        ui->ComboBox1->clear();
        for (const platform::db::Field *field : Query.fields())
            ui->ComboBox1->addItem(field->fieldName());
        ui->ComboBox1->setCurrentIndex(DefaultField - 1);
        ui->ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }

    return lookup::chooseRow(*this, Query, ResultField);
}

QString TF_PesquisaGlobal2::Predicado(const QString &operador, const QString &valor) const
{
    return lookup::predicado(operador, valor);
}

void TF_PesquisaGlobal2::B_OKClick()
{
    done(lookup::mrOK);
}

void TF_PesquisaGlobal2::B_CancelaClick()
{
    done(lookup::mrCancel);
}

void TF_PesquisaGlobal2::B_PesquisaClick()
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
}

void TF_PesquisaGlobal2::DBGrid1DblClick()
{
    B_OKClick();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(int column)
{
    WaitCursor wait;
    const QString fieldName = ui->DBGrid1->column(column).fieldName;
    Query.setSql(lookup::withOrder(Query.sql(), QStringLiteral("ORDER BY ") + lookup::quotedName(fieldName)));
    Query.open();
}

bool TF_PesquisaGlobal2::DBGrid1KeyDown(QKeyEvent *event)
{
    if (!isEnterKey(event))
        return false;
    ui->B_OK->click();
    return true;
}

void TF_PesquisaGlobal2::Pesquisar1Click()
{
    B_PesquisaClick();
}

void TF_PesquisaGlobal2::OK1Click()
{
    B_OKClick();
}

void TF_PesquisaGlobal2::Cancela1Click()
{
    B_CancelaClick();
}

void TF_PesquisaGlobal2::Localizar1Click()
{
    B_PesquisaClick();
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
    if (lookup::ownPopupKey(ui->Panel1, PopupMenu2, watched, event))
        return true;
    if (event->type() == QEvent::KeyPress && watched == ui->DBGrid1 && ui->DBGrid1->hasFocus()) {
        bool taken = false;
        guard([&] { taken = DBGrid1KeyDown(static_cast<QKeyEvent *>(event)); });
        if (taken)
            return true;
    }
    return Form::eventFilter(watched, event);
}
