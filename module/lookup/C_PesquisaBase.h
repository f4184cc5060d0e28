#pragma once
// TF_PesquisaBase: what every lookup dialog has, whatever it searches: a
// query on the module's connection behind a read-only list, the list's menu
// (search, OK, Cancela, Enter confirming) and the search box's menu (Enter
// searching), the buttons that close the dialog, a search written from
// the search panel, the ordering of a clicked title, and the decision a
// search takes on its matches: none leaves the list, one is chosen at once,
// many stay on the list for the user.

#include "module/lookup/dialogparts.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"

#include <functional>

class QAbstractButton;
class QComboBox;
class QHeaderView;
class QLineEdit;

namespace platform::ui {
class DbGrid;
}

namespace orbek {

class TF_PesquisaBase : public platform::ui::Form {
    Q_OBJECT

public:
    ~TF_PesquisaBase() override;

    platform::db::Query Query;
    platform::db::DataSource DataSource1;

protected:
    explicit TF_PesquisaBase(QWidget *parent);

    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual void OK1Click();
    virtual void Cancela1Click();
    // Of the grid setupGrid was given: a double click confirms, a title
    // click orders by its column.
    virtual void DBGrid1DblClick();
    virtual void DBGrid1TitleClick(int column);

    // The grid over Query: read only, its columns fitted, its titles bold,
    // its clicks on the handlers above.
    void setupGrid(platform::ui::DbGrid *grid);
    static void boldTitles(QHeaderView *header);

    struct Menus {
        QWidget *list;          // PopupMenu1's owner
        QAction *pesquisar;     // PopupMenu1: this, a separator, ok, cancela
        QAction *ok;
        QAction *cancela;
        QWidget *searchOwner;   // PopupMenu2's owner
        QAction *searchItem;    // PopupMenu2's only item
        bool formMenu = true;   // PopupMenu1 is also the form's menu
    };
    void buildMenus(const Menus &menus);
    // The same from a dialog's form, whose list menu items share their names.
    template <class Form>
    void buildMenus(const Form &ui, QWidget *list, QWidget *searchOwner, QAction *searchItem, bool formMenu = true)
    {
        buildMenus({list, ui.Pesquisar1, ui.OK1, ui.Cancela1, searchOwner, searchItem, formMenu});
    }
    // The buttons and menu items that close the dialog.
    void connectChoice(QAbstractButton *ok, QAbstractButton *cancela, QAction *ok1, QAction *cancela1);
    template <class Form>
    void connectChoice(const Form &ui)
    {
        connectChoice(ui.B_OK, ui.B_Cancela, ui.OK1, ui.Cancela1);
    }
    // The search box of the word-search dialogs: "Localiza" enabled while
    // the box holds text; the list menu's "Pesquisar" runs `search`, the
    // box's "Localizar" runs it and then goes to the list.
    struct SearchBox {
        QLineEdit *box;
        QAbstractButton *localiza;
        QAction *pesquisar;
        QAction *localizar;
        QWidget *list;
    };
    void wireSearchBox(const SearchBox &parts, const std::function<void()> &search);
    template <class Form>
    void wireSearchBox(const Form &ui, QWidget *list, const std::function<void()> &search)
    {
        wireSearchBox({ui.Word_Search, ui.B_Localiza, ui.Pesquisar1, ui.Localizar1, list}, search);
    }
    // On show: the search box with its text selected while the search
    // panel is offered, the list otherwise.
    static void focusOnShow(bool searchPanel, QLineEdit *box, QWidget *list);

    // For eventFilter: a key of PopupMenu2 typed inside `owner`.
    bool searchMenuKey(QWidget *owner, QObject *watched, QEvent *event);

    // The column list of the search panel: Query's fields, as it gives them.
    void listColumns(QComboBox *columns) const;
    // The search panel of a dialog's form, whose controls share their names.
    template <class Form>
    static lookup::SearchPanel searchPanel(const Form &ui, std::span<const char *const> comparisons)
    {
        return {.ComboBox1 = ui.ComboBox1,
                .ComboBox2 = ui.ComboBox2,
                .comparisons = comparisons,
                .RadioMaiuscula = ui.RadioMaiuscula,
                .RadioMinuscula = ui.RadioMinuscula,
                .Word_Search = ui.Word_Search};
    }
    // Reopens Query with the condition the search panel asks for.
    void searchBy(const lookup::SearchPanel &panel);
    // Reopens Query ordered by the field of a clicked title.
    void orderByTitle(const QString &fieldName);

    // Whether Query holds more than one row; the cursor ends on the first.
    // Two rows are read at most: a broad search must not read the whole
    // result before the list shows it.
    bool severalRows();
    // The decision on a search's matches: false for none; true for exactly
    // one; with many the cursor goes back to the first row and the
    // operation stops silently, leaving the choice to the user.
    bool singleMatch();

    QMenu *PopupMenu1 = nullptr;
    QMenu *PopupMenu2 = nullptr;

private:
    platform::ui::DbGrid *m_grid = nullptr;
};

} // namespace orbek
