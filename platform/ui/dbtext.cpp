#include "platform/ui/dbtext.h"

#include <QPainter>
#include <QStyle>

namespace platform::ui {

DbText::DbText(QWidget *parent)
    : QLabel(parent)
{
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
    setSizePolicy(elided ? QSizePolicy::Ignored : QSizePolicy::Preferred, sizePolicy().verticalPolicy());
    updateGeometry();
    updateToolTip();
    update();
}

QString DbText::shownText() const
{
    if (!m_elided)
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width() - 2 * margin());
}

QSize DbText::minimumSizeHint() const
{
    if (!m_elided)
        return QLabel::minimumSizeHint();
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
