#pragma once
// The services on a real desktop: Qt's message box, input dialog, modal
// loop, override cursor, clipboard and beep.

#include "platform/ui/services.h"

#include <QCoreApplication>

namespace platform::ui {

class QtMessageService final : public MessageService {
    Q_DECLARE_TR_FUNCTIONS(QtMessageService)

public:
    MessageAnswer show(MessageType type, const QString &text, MessageButtons buttons) override;
};

class QtInputService final : public InputService {
    Q_DECLARE_TR_FUNCTIONS(QtInputService)

public:
    bool query(const QString &caption, const QString &prompt, QString &value) override;
};

class QtModalService final : public ModalService {
public:
    int exec(QDialog &dialog) override;
};

class QtCursorService final : public CursorService {
public:
    void push(Qt::CursorShape shape) override;
    void pop() override;
};

class QtClipboardService final : public ClipboardService {
public:
    QString text() const override;
    void setText(const QString &text) override;
};

class QtSoundService final : public SoundService {
public:
    void beep() override;
};

} // namespace platform::ui
