/*
 * Keeps one set of service pointers for the whole program and sends the free functions to
 * whichever service is in force. The pointer is looked up on each call, so a newly installed set
 * counts from the next call on; a null pointer selects the Qt implementation.
 */
#include "platform/ui/services.h"

#include "platform/ui/qtservices.h"

namespace platform::ui {

namespace {

Services &installed()
{
    static Services services;
    return services;
}

template <class Service, class QtService>
Service &inForce(Service *Services::*member)
{
    // Created on the first call for its type, even when another service is installed.
    static QtService qtService;
    Service *service = installed().*member;
    return service ? *service : qtService;
}

} // namespace

Services installServices(const Services &services)
{
    // The set is replaced as a whole and the old one returned for restoring. Only pointers are
    // kept, so the services must outlive their installation.
    return std::exchange(installed(), services);
}

MessageService &messageService() { return inForce<MessageService, QtMessageService>(&Services::messages); }
InputService &inputService() { return inForce<InputService, QtInputService>(&Services::input); }
ModalService &modalService() { return inForce<ModalService, QtModalService>(&Services::modal); }
CursorService &cursorService() { return inForce<CursorService, QtCursorService>(&Services::cursor); }
ClipboardService &clipboardService() { return inForce<ClipboardService, QtClipboardService>(&Services::clipboard); }
SoundService &soundService() { return inForce<SoundService, QtSoundService>(&Services::sound); }

MessageAnswer showMessage(const QString &text, MessageType type, MessageButtons buttons)
{
    return messageService().show(type, text, buttons);
}

QString inputBox(const QString &caption, const QString &prompt, const QString &defaultValue)
{
    QString value = defaultValue;
    // The service edits a copy, so cancelling returns the default untouched.
    return inputService().query(caption, prompt, value) ? value : defaultValue;
}

bool inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    return inputService().query(caption, prompt, value);
}

int execModal(QDialog &dialog)
{
    return modalService().exec(dialog);
}

void beep()
{
    soundService().beep();
}

} // namespace platform::ui
