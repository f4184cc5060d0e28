#pragma once
// TF_EntryGrid2: the base of the module's list screens. A toolbar and popup
// menu for new / change / delete / filter / print / close, the user's
// permissions read when the form is shown, filtering through the filter
// builder, printing through the listing report, ordering by a click on a
// grid title, and the refresh of one row changed elsewhere.
//
// A descendant sets MainTable (and, to filter another query, the filter
// query) before the form is shown, binds its grid's title click to
// OnCliqueTitulo, connects B_Novo and replaces B_AlteraClick and
// B_ExcluiClick, calling the base's handlers where it wants their behaviour.
//
// For its user, the form keeps between runs (memory()) its place and size
// and the widths of its grid's columns; F6 moves the focus to the grid and
// back to where it was; the grid's title shows the order a click chose.

#include "module/framework/listcommands.h"
#include "module/framework/formmemory.h"
#include "platform/db/datasource.h"
#include "platform/ui/form.h"

#include <QPointer>
#include <memory>
#include <vector>

// Descendants reach the base's controls through it (ui->B_Novo), including
// its generated header, which only the module's forms see.
namespace Ui {
class TF_EntryGrid2;
}

namespace platform::ui {
class DbGrid;
class GridTableView;
}
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;

namespace orbek {

class TF_EntryGrid2 : public platform::ui::Form {
    Q_OBJECT

public:
    explicit TF_EntryGrid2(QWidget *parent = nullptr);
    ~TF_EntryGrid2() override;

    platform::db::Query *MainTable() const { return m_mainTable.dataSet(); }
    void setMainTable(platform::db::Query *query) { m_mainTable.setDataSet(query); }
    platform::db::Query *MainTableFiltro() const { return m_mainTableFiltro; }
    void SetMaintableFiltro(platform::db::Query *query) { m_mainTableFiltro = query; }

    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // Rebuilds the filter query with an extra condition, without showing
    // the filter builder.
    void AplicaFiltro(const QString &Condicao);
    // Whether a filter criterion (or an extra condition) restricts the list;
    // while one does, a line under the list says which, with a button and
    // Ctrl+Shift+F to clear it.
    bool filtroAtivo() const;
    // Drops the criterion and the extra condition, keeping the ordering.
    void LimpaFiltro();

    // Reloads MainTable's current row from the database, found by the key
    // column `pChaveUnica` (a column name given by the calling code).
    void AtualizaValueFields(const QString &pChaveUnica);

    // Orders the grid's query by the clicked column: ascending, then
    // descending on the next click of the same column.
    void OnCliqueTitulo(platform::ui::DbGrid &grid, int column);
    // Binds `grid`'s title click to OnCliqueTitulo.
    void bindTitleClick(platform::ui::DbGrid *grid);

    // Closes MainTable; runs when the form is destroyed (a query already
    // gone with its owner is left alone). A descendant that replaces it
    // calls its own from its destructor, as the base's can only run the base's.
    virtual void FormDestroy();

    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The grid "&Imprime" prints; none: printing does nothing.
    platform::ui::DbGrid *Grid = nullptr;
    // Without a plain grid: a table view of the grid to print (every
    // column), else a banded one (its visible columns).
    platform::ui::GridTableView *cxGridTV = nullptr;
    platform::ui::GridTableView *cxGridBandTV = nullptr;
    QString Log_Orbek;

    // What the form remembers for its user, under its object name (its
    // class name when it has none).
    FormMemory &memory();

protected:
    // Where a descendant puts its own controls, under the toolbar.
    QWidget *clientArea() const;

    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    virtual void FormShow();
    virtual bool FormKeyPress(QKeyEvent *event);
    virtual void B_AlteraClick();
    virtual void B_ExcluiClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    virtual void Novo1Click();
    virtual void Altera1Click();
    virtual void Exclui1Click();
    virtual void Filtro1Click();
    virtual void Imprime1Click();
    virtual void Sair1Click();

    std::unique_ptr<Ui::TF_EntryGrid2> ui;
    QMenu *PopupMenu1;

private:
    // The filter run of "&Filtro", AplicaFiltro and LimpaFiltro.
    void filter(bool hidden, const QString *extraCondition, const QString *criterion = nullptr);
    void mostraFiltro();
    // The title of Grid shows the first ordering column chosen.
    void mostraOrdem(const QStringList &ordering);
    // Opens the filter query on `sql`; when its rows cannot be read, puts
    // back the statement it had, says why and stops silently.
    void openFiltered(const QString &sql, const std::vector<framework::FilterBuilder::Parameter> &parameters);

    // Follows MainTable, so that a query gone with its owner is not touched.
    platform::db::DataSource m_mainTable;
    platform::db::Query *m_mainTableFiltro = nullptr;
    std::unique_ptr<FormMemory> m_memory;
    QPointer<QWidget> m_beforeGrid; // where F6 goes back to
    QFrame *m_filterBar = nullptr;
    QLabel *m_filterText = nullptr;
    QToolButton *m_clearFilter = nullptr;
    QAction *m_clearFilterAction = nullptr;
    bool m_placeRestored = false;
};

} // namespace orbek
