/*
 * Supplies the wiring and query handling shared by the lookup dialogs. Derived dialogs hand their
 * widgets to the setup methods, which connect clicks, menus and keys to the handlers here. Rows go
 * from Query through DataSource1 to the grid. Searching and ordering rewrite Query's current SQL
 * and reopen it, so each starts from the statement the previous one left. setupGrid has to run
 * before a title click is handled and buildMenus before searchMenuKey, since they fill m_grid and
 * PopupMenu2.
 */
#include "module/lookup/C_PesquisaBase.h"

#include "module/data/modulequery.h"
#include "module/lookup/lookupsql.h"
#include "platform/core/errors.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>

namespace orbek {

using namespace platform::ui;

TF_PesquisaBase::TF_PesquisaBase(QWidget *parent)
    : Form(parent)
{
    Query.setDatabaseName(moduledata::dataBaseAlias());
    DataSource1.setDataSet(&Query);
    // Before the grid hears of the open: its titles are the fields' labels.
    connect(&DataSource1, &platform::db::DataSource::stateChanged, this, [this] {
        // Qt calls slots in connection order, and the grid is attached later in setupGrid, so the
        // labels are in place first. They are set again at each state change, which covers a
        // statement with other columns.
        for (platform::db::Field *field : Query.fields())
            field->setDisplayLabel(lookup::columnTitle(field->fieldName()));
    });
}

TF_PesquisaBase::~TF_PesquisaBase() = default;

void TF_PesquisaBase::B_OKClick()
{
    done(lookup::mrOK);
}

void TF_PesquisaBase::B_CancelaClick()
{
    done(lookup::mrCancel);
}

void TF_PesquisaBase::OK1Click()
{
    // Goes through the virtual B_OKClick, as the double click does, so an override there covers
    // the button, the menu item and the grid alike.
    B_OKClick();
}

void TF_PesquisaBase::Cancela1Click()
{
    B_CancelaClick();
}

void TF_PesquisaBase::DBGrid1DblClick()
{
    B_OKClick();
}

void TF_PesquisaBase::DBGrid1TitleClick(int column)
{
    orderByTitle(m_grid->column(column).fieldName);
}

void TF_PesquisaBase::setupGrid(DbGrid *grid)
{
    m_grid = grid;
    connectGuarded(grid, &DbGrid::dblClick, this, &TF_PesquisaBase::DBGrid1DblClick);
    connectGuarded(grid, &DbGrid::titleClick, this, &TF_PesquisaBase::DBGrid1TitleClick);
    grid->setDataSource(&DataSource1);
    grid->setReadOnly(true);
    lookup::fitColumnsToContents(grid);
    boldTitles(grid->horizontalHeader());
}

void TF_PesquisaBase::boldTitles(QHeaderView *header)
{
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
}

void TF_PesquisaBase::buildMenus(const Menus &menus)
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(menus.pesquisar);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(menus.ok);
    PopupMenu1->addAction(menus.cancela);
    lookup::setEnterShortcut(menus.ok);
    if (menus.formMenu)
        setPopupMenu(PopupMenu1);
    lookup::bindPopup(menus.list, PopupMenu1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->addAction(menus.searchItem);
    // Enter is also the shortcut of menus.ok; searchMenuKey is what directs a key typed in the
    // search panel to this menu.
    lookup::setEnterShortcut(menus.searchItem);
    lookup::bindPopup(menus.searchOwner, PopupMenu2);
}

void TF_PesquisaBase::connectChoice(QAbstractButton *ok, QAbstractButton *cancela, QAction *ok1, QAction *cancela1)
{
    connectGuarded(ok, &QAbstractButton::clicked, this, &TF_PesquisaBase::B_OKClick);
    connectGuarded(cancela, &QAbstractButton::clicked, this, &TF_PesquisaBase::B_CancelaClick);
    connectGuarded(ok1, &QAction::triggered, this, &TF_PesquisaBase::OK1Click);
    connectGuarded(cancela1, &QAction::triggered, this, &TF_PesquisaBase::Cancela1Click);
}

void TF_PesquisaBase::wireSearchBox(const SearchBox &parts, const std::function<void()> &search)
{
    // The lambdas here copy the widget pointers and the search function, because parts and search
    // are references that may end with this call while the connections live on.
    connect(parts.box, &QLineEdit::textChanged, this,
            [localiza = parts.localiza](const QString &text) { localiza->setEnabled(!text.isEmpty()); });
    connect(parts.pesquisar, &QAction::triggered, this, [search] { guard(search); });
    connect(parts.localizar, &QAction::triggered, this, [search, list = parts.list] {
        // One guard spans both steps: an exception from the search skips the focus change.
        guard([&] {
            search();
            list->setFocus();
        });
    });
}

void TF_PesquisaBase::focusOnShow(bool searchPanel, QLineEdit *box, QWidget *list)
{
    if (searchPanel) {
        box->setFocus();
        box->selectAll();
    } else {
        list->setFocus();
    }
}

bool TF_PesquisaBase::searchMenuKey(QWidget *owner, QObject *watched, QEvent *event)
{
    return lookup::isKeyEvent(event) && lookup::ownPopupKey(owner, PopupMenu2, watched, event);
}

void TF_PesquisaBase::listColumns(QComboBox *columns) const
{
    // Cleared first, so filling the list again does not double its entries. The title is the
    // visible text and the raw field name travels as item data.
    columns->clear();
    for (const platform::db::Field *field : Query.fields())
        columns->addItem(lookup::columnTitle(field->fieldName()), field->fieldName());
}

void TF_PesquisaBase::searchBy(const lookup::SearchPanel &panel)
{
    WaitCursor wait;
    Query.setSql(lookup::withSearch(Query.sql(), lookup::searchLine(panel)));
    Query.open();
}

void TF_PesquisaBase::orderByTitle(const QString &fieldName)
{
    WaitCursor wait;
    Query.setSql(lookup::withOrder(Query.sql(), QStringLiteral("ORDER BY ") + lookup::quotedName(fieldName)));
    Query.open();
}

bool TF_PesquisaBase::severalRows()
{
    // With one row, next() runs past it and eof() is true; with two or more it stands on the
    // second row. The final first() undoes the move.
    Query.first();
    Query.next();
    const bool several = !Query.eof();
    Query.first();
    return several;
}

bool TF_PesquisaBase::singleMatch()
{
    if (Query.isEmpty())
        return false;
    // No rows give false and one gives true; with five, severalRows has already rewound the cursor
    // and the abort keeps the call from reaching the return below.
    if (severalRows())
        platform::abortSilently();
    return true;
}

} // namespace orbek
