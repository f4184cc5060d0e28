#pragma once
// The module's application object. The host owns the QApplication; this
// object owns what the module creates for itself — its windows and other
// objects — and the handler that every error escaping a handler reaches.

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>

class QWidget;

namespace platform::ui {

class ModuleApplication : public QObject {
    Q_OBJECT

public:
    using ExceptionHandler = std::function<void(std::exception_ptr error)>;

    explicit ModuleApplication(QObject *parent = nullptr);
    // Deletes the windows it owns that still exist.
    ~ModuleApplication() override;

    // The module's application object while it exists; nullptr before the
    // module starts and after it ends.
    static ModuleApplication *instance();

    // Windows cannot be children of a plain QObject, so the object keeps
    // them in a list of its own; one deleted earlier simply drops out.
    void adoptWindow(QWidget *window);
    QList<QWidget *> windows() const;

    const ExceptionHandler &exceptionHandler() const { return m_handler; }
    void setExceptionHandler(ExceptionHandler handler) { m_handler = std::move(handler); }

    // The silent abort is dropped; anything else goes to the installed
    // handler, or without one to an error message box with its text. A
    // handler that fails has its own error shown that way.
    void handleException(std::exception_ptr error);

    // The text people read for an error.
    static QString messageOf(std::exception_ptr error);
    // Lets pending window events run.
    static void processMessages();

private:
    QList<QPointer<QWidget>> m_windows;
    ExceptionHandler m_handler;
};

// Routes an error to the module application's handler, or to the default
// message box when there is no module application.
void handleException(std::exception_ptr error);

} // namespace platform::ui
