/*
 * Prints each element into the rectangle its band occupies on the page. Labels, field texts and
 * system data only work out their string and leave placing and drawing to the shared text routine,
 * while images, shapes and text blocks build their rectangle from their own position and size. The
 * renderer asks for the needed height before it prints, so a band is already tall enough for a
 * growing text block. Painter state passes from one element to the next, so whatever a print
 * changes has to suit the elements after it.
 */
#include "platform/report/element.h"

#include "platform/db/query.h"
#include "platform/report/band.h"
#include "platform/report/pagerenderer.h"
#include "platform/ui/celltext.h"

namespace platform::report {

namespace {

// Horizontal alignment is left out because printText adds each element's own.
constexpr int textFlags = Qt::AlignTop | Qt::TextSingleLine;

QString fieldText(const platform::db::Query *dataSet, const QString &dataField)
{
    // A missing or closed dataset, one without rows and an unknown field all give an empty string,
    // so printing goes on without the value.
    if (!dataSet || !dataSet->active() || dataSet->isEmpty())
        return {};
    const platform::db::Field *field = dataSet->findField(dataField);
    return field ? field->displayText() : QString();
}

} // namespace

Element::Element(Band *band)
    : QObject(band)
{
}

Band *Element::band() const
{
    // The cast holds because the constructor takes a Band as the parent; moving the element under
    // another kind of object would break it.
    return static_cast<Band *>(parent());
}

// Takes the width first, since both alignments depend on it. With left 100, width 64 and a text 40
// wide, right alignment gives x = 124 and centring gives 112. With alignToBand in a band 700 wide,
// the same text lands at 660 or 330, and `left` no longer counts.
QRectF Element::placedRect(PageRenderer &renderer, const QRectF &bandRect, const QString &text) const
{
    qreal w = width;
    qreal x = left;
    if (autoSize) {
        w = renderer.metrics(font).horizontalAdvance(text);
        // A right-aligned text grows to the left, a centred one both ways.
        if (alignment & Qt::AlignRight)
            x = right() - w;
        else if (alignment & Qt::AlignHCenter)
            x = left + (width - w) / 2;
    }
    if (alignToBand) {
        if (alignment & Qt::AlignRight)
            x = bandRect.width() - w;
        else if (alignment & Qt::AlignHCenter)
            x = (bandRect.width() - w) / 2;
        else
            x = 0;
    }
    return QRectF(bandRect.left() + x, bandRect.top() + top, w, height);
}

void Element::printText(PageRenderer &renderer, const QRectF &bandRect, const QString &text) const
{
    const QRectF rect = placedRect(renderer, bandRect, text);
    QPainter &painter = renderer.painter();
    // Filled before the text so as to lie under it, and before the empty check so that a
    // fixed-size element keeps its background without a value.
    if (!transparent)
        painter.fillRect(rect, color);
    if (text.isEmpty())
        return;
    // Needed even after placedRect, which puts the font on the painter only when autoSize is on.
    renderer.setFont(font);
    // Text wider than a fixed-size element is cut at its edges.
    painter.drawText(rect, int(alignment & Qt::AlignHorizontal_Mask) | textFlags, text);
}

Label::Label(Band *band, const QString &caption)
    : Element(band)
    , caption(caption)
{
}

void Label::print(PageRenderer &renderer, const QRectF &bandRect) const
{
    printText(renderer, bandRect, caption);
}

DBText::DBText(Band *band)
    : Element(band)
{
}

QString DBText::text() const
{
    // Without a mask the field formats its own value; with one, the field's value is formatted by
    // the mask instead.
    if (mask.isEmpty())
        return fieldText(dataSet, dataField);
    if (!dataSet || !dataSet->active() || dataSet->isEmpty())
        return {};
    const platform::db::Field *field = dataSet->findField(dataField);
    return field ? platform::ui::cellText(*field, field->value(), mask) : QString();
}

void DBText::print(PageRenderer &renderer, const QRectF &bandRect) const
{
    printText(renderer, bandRect, text());
}

SysData::SysData(Band *band, Data data)
    : Element(band)
    , data(data)
{
}

void SysData::print(PageRenderer &renderer, const QRectF &bandRect) const
{
    // The page number is that of the page being drawn, from 1. The time is taken once when the run
    // starts, so every page shows the same one.
    const QString value = data == Data::PageNumber
        ? QString::number(renderer.pageNumber())
        : renderer.printedAt().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    printText(renderer, bandRect, text + value);
}

Image::Image(Band *band)
    : Element(band)
{
    autoSize = false;
}

void Image::print(PageRenderer &renderer, const QRectF &bandRect) const
{
    if (picture.isNull())
        return;
    const QRectF rect(bandRect.left() + left, bandRect.top() + top, width, height);
    QPainter &painter = renderer.painter();
    // Stretching fits width and height separately, so the picture's proportions are not kept.
    if (stretch) {
        painter.drawImage(rect, picture);
    } else {
        // The clip must end with this picture; left in place, it would cut off the elements drawn
        // next.
        painter.save();
        painter.setClipRect(rect);
        painter.drawImage(rect.topLeft(), picture);
        painter.restore();
    }
}

Shape::Shape(Band *band, Kind kind)
    : Element(band)
    , kind(kind)
{
    autoSize = false;
}

void Shape::print(PageRenderer &renderer, const QRectF &bandRect) const
{
    const QRectF rect(bandRect.left() + left, bandRect.top() + top, width, height);
    QPainter &painter = renderer.painter();
    painter.setPen(pen);
    switch (kind) {
    case Kind::HorizontalLine:
        // The line runs through the middle of the element's height: with its top at 10 and a
        // height of 17, it is drawn at y = 18.5.
        painter.drawLine(QPointF(rect.left(), rect.center().y()), QPointF(rect.right(), rect.center().y()));
        break;
    case Kind::VerticalLine:
        painter.drawLine(QPointF(rect.center().x(), rect.top()), QPointF(rect.center().x(), rect.bottom()));
        break;
    case Kind::Rectangle:
        // An empty brush leaves the rectangle as an outline.
        painter.setBrush(transparent ? QBrush() : QBrush(color));
        painter.drawRect(rect);
        painter.setBrush(QBrush());
        break;
    }
    // printText draws with whatever pen is set, so black is put back for the texts that follow.
    painter.setPen(Qt::black);
}

TextBlock::TextBlock(Band *band)
    : Element(band)
{
    autoSize = false;
}

QString TextBlock::text() const
{
    // A bound field takes precedence: without a current row the block is empty and does not fall
    // back to `lines`.
    return dataField.isEmpty() ? lines : fieldText(dataSet, dataField);
}

qreal TextBlock::neededHeight(PageRenderer &renderer) const
{
    // The huge height leaves wrapping limited by the width alone. The flags that break lines must
    // match those in print, or the measured height would not fit the drawn text.
    const QRectF wrapped = renderer.metrics(font).boundingRect(QRectF(0, 0, width, 1e6),
                                                                Qt::AlignTop | Qt::TextWordWrap, text());
    // Measured from the band's top: with top 4 and height 17, a text wrapped to 51 needs 55, and
    // one of 15 needs 21.
    return top + std::max(height, wrapped.height());
}

void TextBlock::print(PageRenderer &renderer, const QRectF &bandRect) const
{
    // Takes `top` off again, because the rectangle already starts below it: 55 becomes a height of
    // 51.
    const QRectF rect(bandRect.left() + left, bandRect.top() + top, width, neededHeight(renderer) - top);
    QPainter &painter = renderer.painter();
    if (!transparent)
        painter.fillRect(rect, color);
    renderer.setFont(font);
    painter.drawText(rect, int(alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextWordWrap, text());
}

} // namespace platform::report
