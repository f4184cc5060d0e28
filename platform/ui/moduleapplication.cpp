/*
 * Holds the windows handed to it and decides where an exception ends. An error enters through the
 * free handleException(), which passes it to the current instance if there is one; there an Abort
 * is dropped and the rest reaches the installed handler or the message box. The instance pointer
 * ties the two together: the constructor sets it and the destructor clears it.
 */
#include "platform/ui/moduleapplication.h"

#include "platform/core/errors.h"
#include "platform/ui/services.h"

#include <QWidget>

namespace platform::ui {

namespace {

ModuleApplication *s_instance = nullptr;

void showDefault(std::exception_ptr error)
{
    showMessage(ModuleApplication::messageOf(error), MessageType::Error);
}

bool isAbort(std::exception_ptr error)
{
    // An exception_ptr reveals its type only when rethrown. Rethrowing a null one is undefined, so
    // callers test for null first.
    try {
        std::rethrow_exception(error);
    } catch (const Abort &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

ModuleApplication::ModuleApplication(QObject *parent)
    : QObject(parent)
{
    s_instance = this;
}

ModuleApplication::~ModuleApplication()
{
    // A window destroyed earlier, even by an earlier turn of this loop as a child, reads as null
    // here, and deleting null does nothing.
    for (const QPointer<QWidget> &window : std::as_const(m_windows))
        delete window.data();
    // An object created later may have taken the pointer over; it then keeps it.
    if (s_instance == this)
        s_instance = nullptr;
}

ModuleApplication *ModuleApplication::instance()
{
    return s_instance;
}

void ModuleApplication::adoptWindow(QWidget *window)
{
    m_windows.removeAll(nullptr);
    if (window && !m_windows.contains(window))
        m_windows.append(window);
}

QList<QWidget *> ModuleApplication::windows() const
{
    QList<QWidget *> alive;
    for (const QPointer<QWidget> &window : m_windows) {
        if (window)
            alive.append(window);
    }
    return alive;
}

void ModuleApplication::handleException(std::exception_ptr error)
{
    if (!error || isAbort(error))
        return;
    if (!m_handler) {
        showDefault(error);
        return;
    }
    try {
        m_handler(error);
    } catch (...) {
        // The handler's own error goes straight to the box, not back to the handler, which might
        // fail again without end.
        if (!isAbort(std::current_exception()))
            showDefault(std::current_exception());
    }
}

QString ModuleApplication::messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Error &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QCoreApplication::translate("ModuleApplication", "Erro desconhecido.");
    }
}

void ModuleApplication::processMessages()
{
    QCoreApplication::processEvents();
}

void handleException(std::exception_ptr error)
{
    if (ModuleApplication *application = ModuleApplication::instance()) {
        application->handleException(error);
        return;
    }
    if (error && !isAbort(error))
        showDefault(error);
}

} // namespace platform::ui
