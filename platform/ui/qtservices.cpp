/*
 * Carries out each service with the matching Qt call. Message and input boxes are built here over
 * the active window and run until the person closes them, and the outcome is turned into a
 * MessageAnswer, or into a bool and the text. The remaining services pass directly to Qt and keep
 * no state of their own.
 */
#include "platform/ui/qtservices.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace platform::ui {

namespace {

QMessageBox::Icon iconOf(MessageType type)
{
    switch (type) {
    case MessageType::Error: return QMessageBox::Critical;
    case MessageType::Warning: return QMessageBox::Warning;
    case MessageType::Information: return QMessageBox::Information;
    case MessageType::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageAnswer QtMessageService::show(MessageType type, const QString &text, MessageButtons buttons)
{
    QMessageBox box(iconOf(type), QString(), text, QMessageBox::NoButton, QApplication::activeWindow());
    switch (type) {
    case MessageType::Error: box.setWindowTitle(tr("Erro")); break;
    case MessageType::Warning: box.setWindowTitle(tr("Aviso")); break;
    case MessageType::Information: box.setWindowTitle(tr("Informação")); break;
    case MessageType::Confirmation: box.setWindowTitle(tr("Confirmação")); break;
    }
    QAbstractButton *ok = nullptr, *yes = nullptr, *no = nullptr, *cancel = nullptr;
    if (buttons == MessageButtons::Ok) {
        ok = box.addButton(tr("OK"), QMessageBox::AcceptRole);
        // Escape or closing the window counts as pressing OK, the one answer this box has.
        box.setEscapeButton(ok);
    } else {
        yes = box.addButton(tr("&Sim"), QMessageBox::YesRole);
        no = box.addButton(tr("&Não"), QMessageBox::NoRole);
        if (buttons == MessageButtons::YesNoCancel)
            cancel = box.addButton(tr("Cancelar"), QMessageBox::RejectRole);
        // Enter answers Yes unless the focus is moved. The cast holds because addButton() with a
        // text creates a QPushButton.
        box.setDefaultButton(static_cast<QPushButton *>(yes));
        // Escape gives Cancel where that button exists, otherwise No, so dismissing a question
        // does not confirm it.
        box.setEscapeButton(cancel ? cancel : no);
    }
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    if (clicked == yes)
        return MessageAnswer::Yes;
    if (clicked == no)
        return MessageAnswer::No;
    if (clicked == ok)
        return MessageAnswer::Ok;
    return MessageAnswer::Cancel;
}

bool QtInputService::query(const QString &caption, const QString &prompt, QString &value)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    dialog.setOkButtonText(tr("OK"));
    dialog.setCancelButtonText(tr("Cancelar"));
    // Wide enough for its title beside the window's buttons: a box without
    // a prompt would be narrower than a title such as "Menor ou igual a".
    // The box's layout decides its size: the edit is made wide enough.
    QFont title = dialog.font();
    // The caption is measured in a bold copy of the font, with 160 pixels added: a caption 200
    // pixels wide asks for an edit of at least 360, or more if the edit's own minimum hint is
    // larger.
    title.setBold(true);
    if (auto *edit = dialog.findChild<QLineEdit *>())
        edit->setMinimumWidth(std::max(edit->minimumSizeHint().width(), QFontMetrics(title).horizontalAdvance(caption) + 160));
    // The caller's value is written only after OK; a cancelled box leaves it as it came in.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

int QtModalService::exec(QDialog &dialog)
{
    // Blocks in a nested event loop until the dialog finishes, then returns its result code.
    return dialog.exec();
}

void QtCursorService::push(Qt::CursorShape shape)
{
    // Qt stacks override cursors, so each push needs its own pop; once the stack is empty the
    // widgets' own cursors show again.
    QGuiApplication::setOverrideCursor(QCursor(shape));
}

void QtCursorService::pop()
{
    QGuiApplication::restoreOverrideCursor();
}

QString QtClipboardService::text() const
{
    return QGuiApplication::clipboard()->text();
}

void QtClipboardService::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

void QtSoundService::beep()
{
    QApplication::beep();
}

} // namespace platform::ui
