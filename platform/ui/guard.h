#pragma once
// The boundary between Qt's event loop and the module's handlers: no
// exception crosses it. The silent abort ends a handler quietly; any other
// error goes to the module application's exception handler.

#include "platform/ui/moduleapplication.h"

#include <QObject>
#include <utility>

namespace platform::ui {

template <class Handler>
void guard(Handler &&handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        handleException(std::current_exception());
    }
}

// Connects `signal` to a handler method of `receiver` run inside guard().
// The handler takes the signal's leading arguments (or none); a virtual
// handler runs the override of the receiver's class.
template <class Sender, class Signal, class Receiver, class Owner, class... Args>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, Receiver *receiver, void (Owner::*handler)(Args...))
{
    return QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
        guard([&] { (receiver->*handler)(args...); });
    });
}

} // namespace platform::ui
