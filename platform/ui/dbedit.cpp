#include "platform/ui/dbedit.h"

#include "platform/core/errors.h"
#include "platform/db/field.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QLabel>

namespace platform::ui {

QString fieldCaption(const QWidget *field)
{
    if (!field)
        return QString();
    for (const QLabel *label : field->window()->findChildren<QLabel *>()) {
        if (label->buddy() != field)
            continue;
        // "&&" shows one "&"; a single one marks the accelerator.
        const QString text = label->text();
        QString caption;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('&') && ++i >= text.size())
                break;
            caption += text.at(i);
        }
        caption = caption.trimmed();
        if (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        return caption.trimmed();
    }
    return QString();
}

bool hasUnstorableCharacter(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isNull())
            return true;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            return true;
    }
    return false;
}

DbEdit::DbEdit(QWidget *parent)
    : QLineEdit(parent)
{
    watchExit(this);
    m_link.setControl(this);
    connect(&m_link, &FieldLink::changed, this, &DbEdit::showField);
    // Writing is part of the post that asked for it: errors go to it.
    connect(&m_link, &FieldLink::updateData, this, &DbEdit::updateForPost);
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
    QString caption = fieldCaption(this);
    if (caption.isEmpty())
        caption = f->displayLabel();
    if (hasUnstorableCharacter(text()))
        throw ConversionError(tr("O campo %1 tem um caractere que não pode ser gravado (um caractere nulo ou "
                                 "inválido, vindo de um texto colado). Apague-o e digite o texto de novo.")
                                  .arg(caption));
    // The edit's own reading says what is wrong in its own words.
    const Variant value = valueOf(text());
    try {
        f->setValue(value);
    } catch (const ConversionError &) {
        throw ConversionError(tr("'%1' não é um valor válido para o campo %2.").arg(text(), caption));
    }
    m_modified = false;
}

void DbEdit::updateForPost()
{
    try {
        updateRecord();
    } catch (...) {
        // A text refused here was left without its exit check (a lookup or
        // another window took the focus): the user is taken back to it. The
        // field that has the focus was checked by the save already; this is
        // no leaving of it, as a popup closing is none.
        if (!hasFocus() && isEnabled() && isVisible())
            setFocus(Qt::PopupFocusReason);
        throw;
    }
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
