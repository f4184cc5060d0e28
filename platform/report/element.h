#pragma once
// The print elements of a band: a label, a text bound to a dataset field,
// system data (date and time of printing, page number), an image, a shape
// and a text block that grows downwards to fit. Positions and sizes are in
// design pixels (96 to the inch, as the forms'), relative to the band.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPen>
#include <QRectF>

class QPainter;

namespace platform::db {
class Query;
}

namespace platform::report {

class Band;
class PageRenderer;

class Element : public QObject {
    Q_OBJECT

public:
    explicit Element(Band *band);

    Band *band() const;

    qreal left = 0;
    qreal top = 0;
    qreal width = 64;
    qreal height = 17;
    bool enabled = true;
    // On: the element is as wide as its text (a text element).
    bool autoSize = true;
    // On: the element stands at the band's edge given by its alignment
    // (left, right or centred) instead of at `left`.
    bool alignToBand = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    QFont font;
    // Drawn under the element unless transparent.
    QColor color = Qt::white;
    bool transparent = true;
    // Free for the report's own use.
    int tag = 0;

    qreal right() const { return left + width; }
    // The height the element needs on the band for the current row; only a
    // growing text block needs more than its height.
    virtual qreal neededHeight(PageRenderer &renderer) const { return top + height; }
    virtual void print(PageRenderer &renderer, const QRectF &bandRect) const = 0;

protected:
    // Where the element lands for `text`, with autoSize and alignToBand.
    QRectF placedRect(PageRenderer &renderer, const QRectF &bandRect, const QString &text) const;
    void printText(PageRenderer &renderer, const QRectF &bandRect, const QString &text) const;
};

class Label : public Element {
    Q_OBJECT

public:
    Label(Band *band, const QString &caption = {});
    QString caption;
    void print(PageRenderer &renderer, const QRectF &bandRect) const override;
};

// The current row's value of `dataField`, as the field displays it.
class DBText : public Element {
    Q_OBJECT

public:
    explicit DBText(Band *band);
    platform::db::Query *dataSet = nullptr;
    QString dataField;
    // Format of numbers and dates; empty: the field's own.
    QString mask;
    QString text() const;
    void print(PageRenderer &renderer, const QRectF &bandRect) const override;
};

class SysData : public Element {
    Q_OBJECT

public:
    enum class Data { DateTime, PageNumber };
    SysData(Band *band, Data data);
    Data data;
    // Printed before the value.
    QString text;
    void print(PageRenderer &renderer, const QRectF &bandRect) const override;
};

class Image : public Element {
    Q_OBJECT

public:
    explicit Image(Band *band);
    QImage picture;
    // On: the picture fills the element; off: drawn at its own size.
    bool stretch = false;
    void print(PageRenderer &renderer, const QRectF &bandRect) const override;
};

class Shape : public Element {
    Q_OBJECT

public:
    enum class Kind { HorizontalLine, VerticalLine, Rectangle };
    Shape(Band *band, Kind kind);
    Kind kind;
    QPen pen = QPen(Qt::black, 1);
    void print(PageRenderer &renderer, const QRectF &bandRect) const override;
};

// Text wrapped at the element's width that makes the band taller when it
// needs more lines than its height holds; bound to a field or fixed.
class TextBlock : public Element {
    Q_OBJECT

public:
    explicit TextBlock(Band *band);
    QString lines;
    platform::db::Query *dataSet = nullptr;
    QString dataField;
    QString text() const;
    qreal neededHeight(PageRenderer &renderer) const override;
    void print(PageRenderer &renderer, const QRectF &bandRect) const override;
};

} // namespace platform::report
