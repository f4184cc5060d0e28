#include "platform/ui/exithandler.h"

#include "platform/core/errors.h"
#include "platform/ui/guard.h"

#include <QFocusEvent>
#include <QScopeGuard>
#include <QWidget>

namespace platform::ui {

namespace {

// Set while one field's exit runs: the focus moves it causes (a message box,
// the focus put back) are no exits of other fields.
bool s_leaving = false;

// A message box shown while a field was left takes the activation; without
// a window manager nobody gives it back when the box closes. Keys still
// reach the window's focus widget, but focus moves inside an inactive
// window tell no field that it was left, so no exit check would run again.
// The window that was active asks for the activation back.
void restoreActivation(QWidget *window, bool wasActive)
{
    if (wasActive && window->isVisible() && !window->isActiveWindow())
        window->activateWindow();
}

class ExitWatcher final : public QObject {
public:
    explicit ExitWatcher(QWidget *field)
        : QObject(field)
        , m_field(field)
    {
        setObjectName(QStringLiteral("platform_ui_exitwatcher"));
        field->installEventFilter(this);
    }

    std::function<void()> handler;

    // The field's own processing, then its handler; errors reach the caller.
    void run()
    {
        if (auto *aware = dynamic_cast<ExitAware *>(m_field); aware && !aware->prepareExit())
            throw Abort();
        if (handler) {
            const std::function<void()> running = handler; // the handler may replace itself
            running();
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_field || event->type() != QEvent::FocusOut || s_leaving)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        const bool wasLeaving = std::exchange(s_leaving, true);
        QWidget *window = m_field->window();
        const bool wasActive = window->isActiveWindow();
        bool stay = false;
        try {
            run();
        } catch (...) {
            handleException(std::current_exception());
            stay = true;
        }
        restoreActivation(window, wasActive);
        if (stay && m_field->isEnabled() && m_field->isVisible())
            m_field->setFocus(Qt::OtherFocusReason);
        s_leaving = wasLeaving;
        // The field never learns it was left when it keeps the focus.
        return stay;
    }

private:
    QWidget *m_field;
};

ExitWatcher *watcherOf(QWidget *field)
{
    return field->findChild<ExitWatcher *>(QStringLiteral("platform_ui_exitwatcher"), Qt::FindDirectChildrenOnly);
}

} // namespace

void watchExit(QWidget *field)
{
    if (!watcherOf(field))
        new ExitWatcher(field);
}

void setExitHandler(QWidget *field, std::function<void()> handler)
{
    watchExit(field);
    watcherOf(field)->handler = std::move(handler);
}

void runFocusedExitHandler(QWidget *window)
{
    QWidget *field = window->focusWidget();
    if (!field)
        return;
    ExitWatcher *watcher = watcherOf(field);
    if (!watcher)
        return;
    const bool wasLeaving = std::exchange(s_leaving, true);
    const bool wasActive = field->window()->isActiveWindow();
    const auto activation = qScopeGuard([&] { restoreActivation(field->window(), wasActive); });
    try {
        watcher->run();
    } catch (...) {
        s_leaving = wasLeaving;
        if (field->isEnabled() && field->isVisible())
            field->setFocus(Qt::OtherFocusReason);
        throw;
    }
    s_leaving = wasLeaving;
}

} // namespace platform::ui
