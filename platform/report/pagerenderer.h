#pragma once
// One run of a report on a paged device: the page being drawn, where the
// next band goes, and the fonts as the device needs them. Elements draw
// through it in design pixels; the painter is scaled to the device.

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

class QPagedPaintDevice;

namespace platform::report {

class Band;
class Report;

class PageRenderer {
public:
    PageRenderer(Report &report, QPagedPaintDevice &device);
    ~PageRenderer();
    PageRenderer(const PageRenderer &) = delete;
    PageRenderer &operator=(const PageRenderer &) = delete;

    // Lays out and draws every page; the number of pages.
    int run();

    QPainter &painter() { return m_painter; }
    // Puts `font` on the painter, sized for the device.
    void setFont(const QFont &font);
    // Metrics of `font` in design pixels.
    QFontMetricsF metrics(const QFont &font);
    int pageNumber() const { return m_page; }
    const QDateTime &printedAt() const;

private:
    void startPage();
    void finishPage();
    // The band's height for the current row: its own, or more for a
    // growing text block.
    qreal heightOf(const Band &band);
    bool wantsPrint(Band &band);
    void draw(const Band &band, qreal height);
    void printDetail(Band &detail);
    qreal bodyBottom() const;

    Report &m_report;
    QPagedPaintDevice &m_device;
    QPainter m_painter;
    qreal m_scale = 1;
    qreal m_y = 0;
    int m_page = 0;
    int m_rowsOnPage = 0;
    QHash<QString, QFont> m_fonts; // by the font's description
};

} // namespace platform::report
