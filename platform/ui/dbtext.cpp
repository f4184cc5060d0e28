/*
 * Copies the linked field's display text into the label each time the link reports a change. Plain
 * labels leave drawing to QLabel; elided ones draw shownText themselves. The tooltip follows from
 * comparing that cut text with the whole one, so it is renewed whenever text, width or mode
 * changes.
 */
#include "platform/ui/dbtext.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace platform::ui {

DbText::DbText(QWidget *parent)
    : QLabel(parent)
{
    m_link.setControl(this);
    connect(&m_link, &FieldLink::changed, this, &DbText::showField);
}

void DbText::showField()
{
    const platform::db::Field *field = m_link.field();
    setText(field ? field->displayText() : QString());
    updateToolTip();
}

void DbText::setElided(bool elided)
{
    if (m_elided == elided)
        return;
    m_elided = elided;
    // Ignored lets a layout size the label without regard to its width hint; the vertical policy
    // is kept.
    setSizePolicy(elided ? QSizePolicy::Ignored : QSizePolicy::Preferred, sizePolicy().verticalPolicy());
    updateGeometry();
    updateToolTip();
    update();
}

QString DbText::shownText() const
{
    if (!m_elided)
        return text();
    // The width matches the area paintEvent draws in, so the tooltip agrees with what is seen.
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width() - 2 * margin());
}

void DbText::setReservedText(const QString &text)
{
    m_reservedText = text;
    updateGeometry();
}

namespace {

// Room for `text` in `label`'s font, style sheet included, beside `hint`.
QSize withRoomFor(const QLabel &label, QSize hint, const QString &text)
{
    if (text.isEmpty())
        return hint;
    const QMargins margins = label.contentsMargins();
    // A text 80 wide with margin 2, contents margins of 1 and no frame needs 80 + 4 + 2 + 0 + 2 =
    // 88: a hint of 60 grows to 88, one of 100 stays.
    const int width = label.fontMetrics().horizontalAdvance(text) + 2 * label.margin() + margins.left() + margins.right()
        + 2 * label.frameWidth() + 2;
    return {std::max(hint.width(), width), hint.height()};
}

} // namespace

QSize DbText::sizeHint() const
{
    return withRoomFor(*this, QLabel::sizeHint(), m_reservedText);
}

QSize DbText::minimumSizeHint() const
{
    if (!m_elided)
        return withRoomFor(*this, QLabel::minimumSizeHint(), m_reservedText);
    // Width 0 lets the label shrink below its reserved text, which then counts only in sizeHint.
    return {0, QLabel::minimumSizeHint().height()};
}

void DbText::paintEvent(QPaintEvent *event)
{
    if (!m_elided) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shownText(), foregroundRole());
}

void DbText::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void DbText::updateToolTip()
{
    if (m_elided)
        setToolTip(shownText() == text() ? QString() : text());
}

} // namespace platform::ui
