/*
 * Answers service calls from queues filled beforehand, so no person is needed. Messages and input
 * boxes take the front entry, while a modal dialog is really shown and handed to the next queued
 * action. A ScriptedServices object puts its services in force when built and restores the earlier
 * set when destroyed.
 */
#include "platform/ui/scriptedservices.h"

#include <QCoreApplication>
#include <QDialog>
#include <QThread>

namespace platform::ui {

QStringList ScriptedMessages::texts() const
{
    QStringList texts;
    for (const ShownMessage &message : m_shown)
        texts << message.text;
    return texts;
}

MessageAnswer ScriptedMessages::show(MessageType type, const QString &text, MessageButtons buttons)
{
    MessageAnswer answer = MessageAnswer::Ok;
    if (buttons != MessageButtons::Ok) {
        if (m_answers.empty()) {
            answer = buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel : MessageAnswer::No;
        } else {
            answer = m_answers.front();
            m_answers.pop_front();
        }
    }
    // Recorded before the callback runs, so whileShown already finds this message in shown().
    m_shown.append({type, text, buttons, answer});
    if (whileShown)
        whileShown();
    return answer;
}

bool ScriptedInput::query(const QString &caption, const QString &prompt, QString &value)
{
    m_prompts << prompt;
    if (m_replies.empty())
        return false;
    const std::optional<QString> reply = m_replies.front();
    m_replies.pop_front();
    if (!reply)
        return false;
    value = *reply;
    return true;
}

int ScriptedModal::exec(QDialog &dialog)
{
    ++m_shown;
    // Set beforehand, so a dialog that no action finishes returns Rejected.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    dialog.activateWindow();
    // As a person would find it: shown and active, with the focus inside.
    for (int i = 0; i < 100 && !dialog.isActiveWindow(); ++i) {
        // The rounds are limited, so a window that never becomes active delays the run without
        // hanging it.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    QCoreApplication::processEvents();
    if (!m_actions.empty()) {
        // Taken off the queue before it runs: a dialog opened inside the action then gets the next
        // entry, not this one again.
        const Action action = std::move(m_actions.front());
        m_actions.pop_front();
        action(dialog);
    }
    if (dialog.isVisible()) {
        ++m_leftOpen;
        dialog.hide();
    }
    return dialog.result();
}

void ScriptedCursor::push(Qt::CursorShape shape)
{
    m_stack.append(shape);
    m_history.append(shape);
}

void ScriptedCursor::pop()
{
    if (!m_stack.isEmpty())
        m_stack.removeLast();
}

// m_previous is declared after the services, so they are fully built when their addresses are
// installed.
ScriptedServices::ScriptedServices()
    : m_previous(installServices({&messages, &input, &modal, &cursor, &clipboard, &sound}))
{
}

ScriptedServices::~ScriptedServices()
{
    // Nested objects must be destroyed in reverse order of creation, or an outdated set is put
    // back.
    installServices(m_previous);
}

} // namespace platform::ui
