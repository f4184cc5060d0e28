/*
 * Implements a numeric line edit whose text is the number itself, parsed again whenever the value
 * is needed. A key press is first reduced to one character, then filtered, then given to
 * QLineEdit, and undone if the longer text no longer fits. Grouping exists only in painting:
 * without focus the edit draws displayText() itself and leaves text() ungrouped.
 */
#include "module/framework/NumEdit.h"

#include "platform/core/format.h"
#include "platform/ui/services.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace orbek {

namespace {

const QChar ctrlC(0x03), ctrlV(0x16), ctrlX(0x18), backspaceKey(0x08);

QChar decimalSeparator()
{
    return platform::formatSettings().decimalSeparator;
}

// "0", "0.00": a mask of formatFloat with `decimals` decimals.
QString numberMask(int decimals, bool grouped)
{
    // Two decimals with grouping give ",0.00"; no decimals without grouping give "0".
    QString mask = grouped ? QStringLiteral(",0") : QStringLiteral("0");
    if (decimals > 0)
        mask += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return mask;
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    QLineEdit::setAlignment(FAlignment | Qt::AlignVCenter);
    platform::ui::watchExit(this);
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    if (alignment == FAlignment)
        return;
    FAlignment = alignment;
    QLineEdit::setAlignment(alignment | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(quint8 decimals)
{
    FDecimals = decimals;
    // Value() still reads the old text, which setValue then rewrites with the new number of
    // decimals.
    setValue(Value());
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == FShowSeparator)
        return;
    FShowSeparator = show;
    update();
}

double TNumEdit::Value() const
{
    // The leading zero lets an empty text read as 0 and ",5" as 0.5. With a comma as separator,
    // "-1.234,50" collects "01234.50", the points being skipped, and the sign is applied at the
    // end.
    QString number = QStringLiteral("0");
    bool separatorSeen = false;
    for (const QChar c : text()) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number += c;
        } else if (c == decimalSeparator() && !separatorSeen) {
            number += QLatin1Char('.');
            separatorSeen = true;
        }
    }
    const double value = number.toDouble();
    // A lone "-" leaves number at "0" and so returns plain 0, not a negative zero.
    return number != QLatin1String("0") && text().startsWith(QLatin1Char('-')) ? -value : value;
}

void TNumEdit::setValue(double value)
{
    setText(platform::formatFloat(numberMask(FDecimals, false), value));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::displayText() const
{
    return platform::formatFloat(numberMask(FDecimals, FShowSeparator), Value());
}

bool TNumEdit::prepareExit()
{
    const double value = Value();
    // Both limits at 0 mean no check. Otherwise the limits are inclusive: with 0 and 100, 100
    // passes and 101 fails.
    if ((FMinValue == 0 && FMaxValue == 0) || (FMinValue <= value && value <= FMaxValue)) {
        update();
        return true;
    }
    if (OnOutOfRange)
        OnOutOfRange(*this);
    else
        platform::ui::beep();
    selectAll();
    return false;
}

QChar TNumEdit::typedChar(QKeyEvent *event)
{
    // The clipboard shortcuts are matched before the modifier test below, which would otherwise
    // turn them into null because they hold Ctrl.
    if (event == QKeySequence::Copy)
        return ctrlC;
    if (event == QKeySequence::Paste)
        return ctrlV;
    if (event == QKeySequence::Cut)
        return ctrlX;
    if (event->key() == Qt::Key_Backspace)
        return backspaceKey;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString typed = event->text();
    return typed.size() == 1 && typed[0].isPrint() ? typed[0] : QChar();
}

bool TNumEdit::wholeTextSelected() const
{
    return !text().isEmpty() && selectedText().size() == text().size();
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    QChar key = typedChar(event);
    // Arrows, Tab and other keys without a character skip both the filter and the width check.
    if (key.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (key == QLatin1Char('.') || key == QLatin1Char(','))
        key = decimalSeparator();
    if (!filterKey(key))
        return;
    // The text never scrolls: what would not fit in the edit is not taken.
    const QString before = text();
    const int caret = cursorPosition();
    if (key == decimalSeparator() && event->text() != QString(key))
        insert(QString(key)); // a point typed lands as the comma
    else
        QLineEdit::keyPressEvent(event);
    // Only growth is undone, so a text that is already too wide can still be shortened.
    if (text().size() > before.size() && !fits(text())) {
        setText(before);
        setCursorPosition(caret);
    }
}

bool TNumEdit::fits(const QString &shown) const
{
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    // The 4 pixels are the 2 on each side that paintEvent also leaves; change both together.
    const int room = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this)
                         .marginsRemoved(textMargins())
                         .width() - 4; // the edit's own inner margin, both sides
    return fontMetrics().horizontalAdvance(shown) <= room;
}

bool TNumEdit::filterKey(QChar key)
{
    const QChar separator = decimalSeparator();

    const bool known = key == ctrlC || key == backspaceKey || key == ctrlV || key == ctrlX || key == QLatin1Char(',')
        || key == QLatin1Char('-') || key == QLatin1Char('.') || key == separator
        || (key >= QLatin1Char('0') && key <= QLatin1Char('9'));
    // Nothing goes in front of the sign.
    const bool beforeSign = Value() < 0 && cursorPosition() == 0 && !hasSelectedText();
    // With the caret before the sign of "-5" and nothing selected, a digit is refused, since "3-5"
    // is no number. The minus key still passes, to remove the sign.
    if (!known || (beforeSign && key != QLatin1Char('-')) || (key == separator && FDecimals == 0)) {
        platform::ui::beep();
        return false;
    }

    if (key == QLatin1Char('-')) {
        // The minus replaces the selected text and starts a new negative number; in other cases it
        // flips the sign in place and the key goes no further.
        if (wholeTextSelected())
            return true;
        toggleSign();
        return false;
    }

    const int separatorAt = text().indexOf(separator);
    if (key == separator) {
        // A number keeps one separator: typing it again just moves the caret to the first decimal.
        if (separatorAt >= 0 && !wholeTextSelected()) {
            setCursorPosition(separatorAt + 1);
            return false;
        }
        const int caret = cursorPosition();
        // Trims the tail so that what follows the new separator fits the decimals. With two
        // decimals and the caret after the 1 of "12345", the text becomes "123" and then "1,23".
        if (text().size() - caret > FDecimals && !wholeTextSelected()) {
            setText(text().left(caret + FDecimals));
            setCursorPosition(caret);
        }
        return true;
    }

    // A full decimal part: a new digit takes the place of the last one, or
    // is refused at the end.
    const int caret = cursorPosition();
    // With two decimals, 9 typed before the 3 of "12,34" first shortens it to "12,3" and then
    // gives "12,93". Typed at the very end, it is refused.
    if (separatorAt >= 0 && caret > separatorAt && !hasSelectedText()
        && text().size() - separatorAt - 1 >= FDecimals) {
        if (caret < text().size()) {
            setText(text().chopped(1));
            setCursorPosition(caret);
        } else if (key != backspaceKey) {
            platform::ui::beep();
            return false;
        }
    }
    return true;
}

void TNumEdit::toggleSign()
{
    const double value = Value();
    // Zero takes no sign, so the minus key leaves "0,00" or an empty text as it is.
    if (value == 0)
        return;
    const int caret = cursorPosition();
    if (value > 0) {
        setText(QLatin1Char('-') + text());
        // The caret shifts with the text, staying between the same two digits.
        setCursorPosition(caret + 1);
    } else {
        setText(text().mid(1));
        setCursorPosition(std::max(caret - 1, 0));
    }
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    // Normalises the text before editing starts, so an empty edit shows zero with its decimals.
    setText(platform::formatFloat(numberMask(FDecimals, false), Value()));
    QLineEdit::focusInEvent(event);
    selectAll();
    // The mouse press that gave the focus arrives after this and would clear the selection, so
    // mousePressEvent has to select again.
    m_selectOnClick = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    update();
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    // The exchange clears the flag, so later clicks place the caret normally.
    if (std::exchange(m_selectOnClick, false))
        selectAll();
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus() && isEnabled()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this)
                           .marginsRemoved(textMargins())
                           .adjusted(2, 0, -2, 0); // the edit's own inner margin
    painter.drawText(area, int(FAlignment | Qt::AlignVCenter), displayText());
}

} // namespace orbek
