#pragma once
// What the forms ask of the desktop — message boxes, the input box, the
// modal loop, the mouse cursor, the clipboard and the beep — through small
// services, so that tests can answer a question or drive a modal dialog
// without a person. The Qt ones are in force unless others are installed.

#include <QString>
#include <Qt>

class QDialog;

namespace platform::ui {

enum class MessageType { Error, Warning, Information, Confirmation };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MessageAnswer show(MessageType type, const QString &text, MessageButtons buttons) = 0;
};

class InputService {
public:
    virtual ~InputService() = default;
    // `value` comes in as the default and goes out as typed; false when cancelled.
    virtual bool query(const QString &caption, const QString &prompt, QString &value) = 0;
};

class ModalService {
public:
    virtual ~ModalService() = default;
    // Shows `dialog` modally until it closes; its result code.
    virtual int exec(QDialog &dialog) = 0;
};

class CursorService {
public:
    virtual ~CursorService() = default;
    virtual void push(Qt::CursorShape shape) = 0;
    virtual void pop() = 0;
};

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
};

class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void beep() = 0;
};

// The services in force. A null member stands for the Qt implementation.
struct Services {
    MessageService *messages = nullptr;
    InputService *input = nullptr;
    ModalService *modal = nullptr;
    CursorService *cursor = nullptr;
    ClipboardService *clipboard = nullptr;
    SoundService *sound = nullptr;
};

// Installs `services` and returns those that were in force.
Services installServices(const Services &services);

MessageService &messageService();
InputService &inputService();
ModalService &modalService();
CursorService &cursorService();
ClipboardService &clipboardService();
SoundService &soundService();

// Short forms for the forms' code.
MessageAnswer showMessage(const QString &text, MessageType type, MessageButtons buttons = MessageButtons::Ok);
// The typed text, or `defaultValue` when the user cancels.
QString inputBox(const QString &caption, const QString &prompt, const QString &defaultValue);
bool inputQuery(const QString &caption, const QString &prompt, QString &value);
int execModal(QDialog &dialog);
void beep();

// The SQL-wait cursor for the length of a scope, restored on every exit.
class WaitCursor {
public:
    explicit WaitCursor(Qt::CursorShape shape = Qt::WaitCursor) { cursorService().push(shape); }
    ~WaitCursor() { cursorService().pop(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace platform::ui
