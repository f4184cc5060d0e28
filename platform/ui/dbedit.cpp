#include "platform/ui/dbedit.h"

#include "platform/ui/guard.h"
#include "platform/ui/services.h"

namespace platform::ui {

DbEdit::DbEdit(QWidget *parent)
    : QLineEdit(parent)
{
    watchExit(this);
    connect(&m_link, &FieldLink::changed, this, &DbEdit::showField);
    // Writing is part of the post that asked for it: errors go to it.
    connect(&m_link, &FieldLink::updateData, this, &DbEdit::updateRecord);
    connect(this, &QLineEdit::textEdited, this, &DbEdit::typed);
}

void DbEdit::showField()
{
    if (m_startingEdit)
        return;
    const platform::db::Field *f = field();
    m_modified = false;
    setText(f ? textOf(*f) : QString());
}

QString DbEdit::textOf(const platform::db::Field &f) const
{
    return hasFocus() && m_link.editing() ? f.editText() : f.displayText();
}

Variant DbEdit::valueOf(const QString &text) const
{
    return text;
}

void DbEdit::typed(const QString &text)
{
    if (m_upperCase && text != text.toUpper()) {
        const int caret = cursorPosition();
        setText(text.toUpper());
        setCursorPosition(caret);
    }
    if (!m_link.editing()) {
        m_startingEdit = true;
        bool started = false;
        guard([&] { started = m_link.edit(); });
        m_startingEdit = false;
        if (!started) {
            beep();
            showField();
            return;
        }
    }
    m_modified = true;
}

void DbEdit::updateRecord()
{
    if (!m_modified)
        return;
    platform::db::Field *f = field();
    if (!f || !m_link.editing())
        return;
    f->setValue(valueOf(text()));
    m_modified = false;
}

bool DbEdit::prepareExit()
{
    updateRecord();
    return true;
}

void DbEdit::focusInEvent(QFocusEvent *event)
{
    if (!m_modified)
        showField();
    QLineEdit::focusInEvent(event);
}

void DbEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_modified)
        showField();
}

} // namespace platform::ui
