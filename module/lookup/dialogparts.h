#pragma once
// What the lookup dialogs share beyond their SQL: modal results, the value
// they hand back, and their popup menus, where a control's own menu comes
// before the form's (Enter in a search box searches, elsewhere it confirms).

#include "platform/core/variant.h"

#include <span>

class QAction;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QEvent;
class QMenu;
class QObject;
class QWidget;

namespace platform::db {
class Query;
}
namespace platform::ui {
class DbGrid;
class Form;
}

namespace orbek {

namespace lookup {

// Modal results: "&OK" and "&Cancela"; closing the window gives 0.
constexpr int mrOK = 1;
constexpr int mrCancel = 2;

// Column `column` (from 1) of the query's current row; an error naming the
// column when the query has no such column.
platform::Variant columnValue(const platform::db::Query &query, int column);

// Shows `dialog` modally: on OK column `resultField` of the query's current
// row, otherwise Null. The query is closed afterwards whatever happened.
platform::Variant chooseRow(platform::ui::Form &dialog, platform::db::Query &query, int resultField);

// The search panel of the column-search dialogs, read for the search line.
struct SearchPanel {
    const QComboBox *ComboBox1;            // the column
    const QComboBox *ComboBox2;            // the comparison, listed as `comparisons`
    std::span<const char *const> comparisons;
    const QRadioButton *RadioMaiuscula;
    const QRadioButton *RadioMinuscula;    // neither: "&Idêntico"
    const QLineEdit *Word_Search;
};
// "WHERE " and the condition the panel asks for. The column is the name
// ComboBox1's entry carries (its text may be a translated title).
QString searchLine(const SearchPanel &panel);

// The title a column of a lookup shows: its name (the alias the caller's
// SELECT gives it) in the interface's language.
QString columnTitle(const QString &name);

// Sizes the grid's columns to their titles and values whenever its query
// opens and when the grid is shown, so that no column hides behind another.
void fitColumnsToContents(platform::ui::DbGrid *grid);

// Shows `menu` on a right click in `owner`.
void bindPopup(QWidget *owner, QMenu *menu);
// Plain Enter and the keypad's Enter as the action's shortcuts.
void setEnterShortcut(QAction *action);

// A key press or its shortcut override; a form's event filter looks at
// nothing else.
bool isKeyEvent(const QEvent *event);

// For a form's event filter: a key of `menu` typed while the focus is in
// `owner` (or a control inside it) triggers that item instead of the
// form's shortcut for the same key. True when the event was taken.
bool ownPopupKey(QWidget *owner, QMenu *menu, QObject *watched, QEvent *event);

} // namespace lookup

} // namespace orbek
