#pragma once
// Leaving a field. When the focus moves from a field to another control of
// its window, the field's exit processing runs: first the control's own
// (a data-aware edit writes what was typed, a range check may refuse), then
// the exit handler set for it. A handler that shows its message and throws
// (the silent abort) keeps the user in the field. Losing the focus to
// another window or to a popup is no exit.

#include <QObject>
#include <functional>

class QWidget;

namespace platform::ui {

// Controls with exit processing of their own.
class ExitAware {
public:
    virtual ~ExitAware() = default;
    // False (or an error) keeps the focus in the control and skips its
    // exit handler. Must not move the focus itself.
    virtual bool prepareExit() = 0;
};

// Makes `field` take part in leaving (ExitAware controls call this for
// themselves); done once per control.
void watchExit(QWidget *field);

// Sets (or with an empty function clears) the exit handler of `field`.
void setExitHandler(QWidget *field, std::function<void()> handler);

template <class Receiver, class Owner>
void setExitHandler(QWidget *field, Receiver *receiver, void (Owner::*handler)())
{
    setExitHandler(field, [receiver, handler] { (receiver->*handler)(); });
}

// Runs the exit processing of the focused control of `window` as if it were
// left, and leaves the focus in it: a form's save calls this first, so that
// the field's text reaches its record and its check runs even when the user
// saves with a shortcut. Errors reach the caller.
void runFocusedExitHandler(QWidget *window);

} // namespace platform::ui
