#include "platform/ui/form.h"

#include "platform/ui/dbgrid.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform::ui {

bool isEnterKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier);
}

Form::Form(QWidget *parent)
    : QDialog(parent)
{
    // Forms are windows of their own also when they have an owner.
    setWindowFlag(Qt::Window);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Also without key preview: the popup menu's shortcuts come first.
    qApp->installEventFilter(this);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (m_popupMenu)
            m_popupMenu->exec(mapToGlobal(at));
    });
}

Form::~Form()
{
    qApp->removeEventFilter(this);
    // The derived form is gone by now, but QDialog and QWidget still hide
    // and delete the children, whose signals (a combo box closing its list
    // as it hides) would run the form's handlers on what is left of it.
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

void Form::setPopupMenu(QMenu *menu)
{
    if (m_popupMenu) {
        for (QAction *action : m_popupMenu->actions())
            removeAction(action);
    }
    m_popupMenu = menu;
    if (menu)
        addActions(menu->actions());
}

int Form::showModal()
{
    return execModal(*this);
}

bool Form::enterNavigation(QKeyEvent *event)
{
    if (!isEnterKey(event))
        return false;
    QWidget *focused = focusWidget();
    if (qobject_cast<QPlainTextEdit *>(focused) || qobject_cast<QTextEdit *>(focused))
        return false;
    if (auto *grid = qobject_cast<DbGrid *>(focused)) {
        grid->selectNextColumn();
        return false;
    }
    focusNextChild();
    return true;
}

void Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (onShow && !event->spontaneous())
        guard(onShow);
}

void Form::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    if (onClose) {
        try {
            onClose(canClose);
        } catch (...) {
            canClose = false;
            handleException(std::current_exception());
        }
    }
    if (!canClose) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool Form::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && onActivate)
        guard(onActivate);
    return handled;
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // A dialog would close on Esc and press its default button on Enter;
    // the module's forms do neither unless a form says so.
    QWidget::keyPressEvent(event);
}

bool Form::isPopupShortcut(QKeyEvent *event) const
{
    if (!m_popupMenu)
        return false;
    const QKeySequence pressed(event->keyCombination());
    for (QAction *action : m_popupMenu->actions()) {
        if (action->isEnabled() && !action->shortcut().isEmpty()
            && action->shortcut().matches(pressed) == QKeySequence::ExactMatch)
            return true;
    }
    return false;
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QDialog::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this || !isActiveWindow())
        return QDialog::eventFilter(watched, event);
    // A key travels up from the focused control; the form sees it once.
    QWidget *first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (widget != first)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (event->type() == QEvent::ShortcutOverride)
        return isPopupShortcut(key); // left unaccepted, the menu's shortcut fires
    if (!m_keyPreview || !onKeyPress)
        return false;
    bool taken = false;
    try {
        taken = onKeyPress(key);
    } catch (...) {
        taken = true;
        handleException(std::current_exception());
    }
    return taken;
}

} // namespace platform::ui
