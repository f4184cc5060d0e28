#pragma once
// Services for tests: every message is recorded as people would read it and
// answered from a queue, modal dialogs are driven by the test while they are
// up, and the cursor, clipboard and beep are kept where a test can look.
// ScriptedServices installs all of them for its lifetime.

#include "platform/ui/services.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <functional>

namespace platform::ui {

struct ShownMessage {
    MessageType type;
    QString text;
    MessageButtons buttons;
    MessageAnswer answer;
    bool operator==(const ShownMessage &) const = default;
};

class ScriptedMessages final : public MessageService {
public:
    // The answers to the next questions, in order. A message with only OK
    // takes no answer from the queue; a question with none left is answered
    // Cancel (or No without Cancel), the answer that changes nothing.
    void answer(MessageAnswer next) { m_answers.push_back(next); }
    int pendingAnswers() const { return int(m_answers.size()); }

    const QList<ShownMessage> &shown() const { return m_shown; }
    QStringList texts() const;
    void clear() { m_shown.clear(); }

    MessageAnswer show(MessageType type, const QString &text, MessageButtons buttons) override;

    // Runs while each message is up, as a real box's modal loop runs: a
    // test makes a window take the activation here, as the box does.
    std::function<void()> whileShown;

private:
    std::deque<MessageAnswer> m_answers;
    QList<ShownMessage> m_shown;
};

class ScriptedInput final : public InputService {
public:
    // The next input box gets `text` typed and OK, or is cancelled.
    void type(const QString &text) { m_replies.push_back(text); }
    void cancel() { m_replies.push_back(std::nullopt); }
    const QStringList &prompts() const { return m_prompts; }

    bool query(const QString &caption, const QString &prompt, QString &value) override;

private:
    std::deque<std::optional<QString>> m_replies;
    QStringList m_prompts;
};

class ScriptedModal final : public ModalService {
public:
    using Action = std::function<void(QDialog &dialog)>;
    // What the user does while the next modal dialog is up: the dialog is
    // shown and active when the action runs. One still open when the action
    // returns is hidden without being asked, and counted in leftOpen().
    void onNext(Action action) { m_actions.push_back(std::move(action)); }

    int exec(QDialog &dialog) override;

    int shownCount() const { return m_shown; }
    int leftOpen() const { return m_leftOpen; }

private:
    std::deque<Action> m_actions;
    int m_shown = 0;
    int m_leftOpen = 0;
};

class ScriptedCursor final : public CursorService {
public:
    void push(Qt::CursorShape shape) override;
    void pop() override;
    int depth() const { return int(m_stack.size()); }
    // Every cursor shown, in order.
    const QList<Qt::CursorShape> &history() const { return m_history; }

private:
    QList<Qt::CursorShape> m_stack;
    QList<Qt::CursorShape> m_history;
};

class ScriptedClipboard final : public ClipboardService {
public:
    QString text() const override { return m_text; }
    void setText(const QString &text) override { m_text = text; }

private:
    QString m_text;
};

class ScriptedSound final : public SoundService {
public:
    void beep() override { ++m_beeps; }
    int beeps() const { return m_beeps; }
    void reset() { m_beeps = 0; }

private:
    int m_beeps = 0;
};

class ScriptedServices {
public:
    ScriptedServices();
    ~ScriptedServices();
    ScriptedServices(const ScriptedServices &) = delete;
    ScriptedServices &operator=(const ScriptedServices &) = delete;

    ScriptedMessages messages;
    ScriptedInput input;
    ScriptedModal modal;
    ScriptedCursor cursor;
    ScriptedClipboard clipboard;
    ScriptedSound sound;

private:
    Services m_previous;
};

} // namespace platform::ui
