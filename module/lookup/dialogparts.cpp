/*
 * Gives the lookup dialogs their common parts: the modal run that yields a value, the reading of
 * the search panel, column fitting and popup menus. chooseRow shows a form and takes the result
 * through columnValue, while searchLine turns the panel's controls into arguments for the SQL
 * builder of the same name. For the menus, bindPopup handles the right click and ownPopupKey,
 * called from a form's event filter, gives the focused control's menu the first claim on a key.
 */
#include "module/lookup/dialogparts.h"

#include "module/lookup/lookupsql.h"
#include "platform/core/errors.h"
#include "platform/db/query.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>

namespace orbek {

namespace lookup {

platform::Variant columnValue(const platform::db::Query &query, int column)
{
    if (column < 1 || column > query.fieldCount())
        throw platform::Error(QCoreApplication::translate("lookup", "A pesquisa não tem a coluna %1.").arg(column));
    return query.field(column - 1).value();
}

platform::Variant chooseRow(platform::ui::Form &dialog, platform::db::Query &query, int resultField)
{
    // The value is read before this guard closes the query, as the current row is gone afterwards.
    const auto closed = qScopeGuard([&query] { query.close(); });
    if (dialog.showModal() != mrOK)
        return {};
    return columnValue(query, resultField);
}

QString searchLine(const SearchPanel &panel)
{
    CaseOption option = CaseOption::Identico;
    if (panel.RadioMaiuscula->isChecked())
        option = CaseOption::Maiusculas;
    else if (panel.RadioMinuscula->isChecked())
        option = CaseOption::Minusculas;
    // The comparison by its place in the list: its text may be translated.
    const int comparison = panel.ComboBox2->currentIndex();
    // With nothing selected the index is -1, and that or an index past the list gives an empty
    // operator instead of reading outside the array.
    const QString operador = comparison >= 0 && size_t(comparison) < panel.comparisons.size()
        ? QString::fromUtf8(panel.comparisons[size_t(comparison)])
        : QString();
    // An entry without data falls back to its shown text, which then has to be the column's real
    // name.
    const QVariant name = panel.ComboBox1->currentData();
    return lookup::searchLine(name.isValid() ? name.toString() : panel.ComboBox1->currentText(), option, operador,
                              panel.Word_Search->text());
}

namespace {

// The column aliases of the module's own lookups, for the catalogs; any
// other column shows its name as the statement gives it.
[[maybe_unused]] const char *const kColumnTitles[] = {
    QT_TRANSLATE_NOOP("lookup", "Número Conta"),
    QT_TRANSLATE_NOOP("lookup", "Nome"),
    QT_TRANSLATE_NOOP("lookup", "Agência"),
};

} // namespace

QString columnTitle(const QString &name)
{
    // A name without an entry in the catalogs comes back unchanged.
    return QCoreApplication::translate("lookup", name.toUtf8().constData());
}

namespace {

// Fits the grid's columns each time it is shown.
class FitOnShow final : public QObject {
public:
    // The grid is the parent, so it deletes this object and m_grid cannot outlive it.
    explicit FitOnShow(platform::ui::DbGrid *grid)
        : QObject(grid)
        , m_grid(grid)
    {
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_grid && event->type() == QEvent::Show)
            m_grid->resizeColumnsToContents();
        // The event is only observed: returning true would keep the grid from handling its own
        // show.
        return false;
    }

private:
    platform::ui::DbGrid *m_grid;
};

} // namespace

void fitColumnsToContents(platform::ui::DbGrid *grid)
{
    const auto fit = [grid] { grid->resizeColumnsToContents(); };
    // The model reads its rows after the reset, as the view asks for them.
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, grid, fit);
    QObject::connect(grid->model(), &QAbstractItemModel::rowsInserted, grid, fit);
    new FitOnShow(grid);
}

void bindPopup(QWidget *owner, QMenu *menu)
{
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(owner, &QWidget::customContextMenuRequested, menu,
                     [owner, menu](const QPoint &at) { menu->exec(owner->mapToGlobal(at)); });
}

void setEnterShortcut(QAction *action)
{
    action->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
}

namespace {

QAction *itemFor(QMenu *menu, const QKeyEvent *key)
{
    // The keypad's Enter arrives with the keypad modifier, which the shortcuts of setEnterShortcut
    // do not carry. Without removing it, that key would not match.
    const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    for (QAction *action : menu->actions()) {
        // A disabled item does not claim its key, which is then left to the form.
        if (!action->isEnabled())
            continue;
        for (const QKeySequence &shortcut : action->shortcuts()) {
            if (shortcut.matches(pressed) == QKeySequence::ExactMatch)
                return action;
        }
    }
    return nullptr;
}

} // namespace

bool isKeyEvent(const QEvent *event)
{
    return event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
}

bool ownPopupKey(QWidget *owner, QMenu *menu, QObject *watched, QEvent *event)
{
    if (!owner || !isKeyEvent(event))
        return false;
    QWidget *focused = QApplication::focusWidget();
    // An ignored key press travels on to the parent widgets, so only its arrival at the focused
    // control counts.
    if (!focused || watched != focused || !owner->isVisible() || !owner->isActiveWindow()
        || (focused != owner && !owner->isAncestorOf(focused)))
        return false;
    // The cast holds because isKeyEvent let through just the two event types that Qt delivers as
    // QKeyEvent.
    auto *key = static_cast<QKeyEvent *>(event);
    QAction *action = itemFor(menu, key);
    if (!action)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Taken here, the key is not a shortcut: it comes back as a key press.
        event->accept();
        return true;
    }
    // Reached on the key press only. The override that came before was just accepted, so the item
    // triggers once per press.
    action->trigger();
    return true;
}

} // namespace lookup

} // namespace orbek
