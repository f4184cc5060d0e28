#include "platform/report/pagerenderer.h"

#include "platform/core/errors.h"
#include "platform/db/query.h"
#include "platform/report/report.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <algorithm>

namespace platform::report {

namespace {

// The report reads its dataset once, forward-only, so that a long listing
// holds one row at a time. A dataset set up bidirectional (a grid's) runs its
// statement again forward-only for the print, with the user's parameters,
// filter and order, and is then opened again on the row it stood on. Rows
// that exist only in memory (a record being edited, cached changes) are read
// where they are, as are rows all read already. Controls bound to the
// dataset stay still meanwhile.
class ReadingRows {
public:
    explicit ReadingRows(platform::db::Query *dataSet)
        : m_dataSet(dataSet)
    {
        if (!m_dataSet)
            return;
        m_dataSet->disableControls();
        try {
            start();
        } catch (...) {
            finish();
            throw;
        }
    }
    ~ReadingRows()
    {
        if (m_dataSet)
            finish();
    }
    ReadingRows(const ReadingRows &) = delete;
    ReadingRows &operator=(const ReadingRows &) = delete;

private:
    enum class Mode { ForwardOnly, InPlace, Rerun };

    void start()
    {
        using platform::db::Query;
        Query &q = *m_dataSet;
        if (q.uniDirectional()) {
            m_mode = Mode::ForwardOnly;
            if (!q.active())
                q.open();
            return;
        }
        if (q.active() && (q.state() != Query::State::Browse || q.updatesPending() || q.allRowsRead())) {
            m_mode = Mode::InPlace;
            m_recNo = q.recNo();
            return;
        }
        // Its open result is ended first: left open, either engine may read
        // it to its end into memory when another statement runs on the
        // connection.
        m_mode = Mode::Rerun;
        m_wasActive = q.active();
        m_recNo = m_wasActive ? q.recNo() : 0;
        q.close();
        q.setUniDirectional(true);
        q.open();
    }

    void finish() noexcept
    {
        platform::db::Query &q = *m_dataSet;
        try {
            switch (m_mode) {
            case Mode::ForwardOnly:
                break;
            case Mode::InPlace:
                if (m_recNo > 0 && q.active()) {
                    q.first();
                    q.moveBy(m_recNo - 1);
                }
                break;
            case Mode::Rerun:
                q.close();
                q.setUniDirectional(false);
                if (m_wasActive) {
                    q.open();
                    if (m_recNo > 1)
                        q.moveBy(m_recNo - 1);
                }
                break;
            }
        } catch (...) {
            // The row cannot be reached again: the dataset stays where it is.
        }
        if (m_mode == Mode::Rerun && q.uniDirectional() && !q.active()) {
            try {
                q.setUniDirectional(false);
            } catch (...) {
            }
        }
        m_dataSet->enableControls();
        m_dataSet = nullptr;
    }

    platform::db::Query *m_dataSet;
    Mode m_mode = Mode::InPlace;
    int m_recNo = 0;
    bool m_wasActive = false;
};

} // namespace

PageRenderer::PageRenderer(Report &report, QPagedPaintDevice &device)
    : m_report(report)
    , m_device(device)
{
}

PageRenderer::~PageRenderer()
{
    if (m_painter.isActive())
        m_painter.end();
}

const QDateTime &PageRenderer::printedAt() const
{
    return m_report.printedAt;
}

void PageRenderer::setFont(const QFont &font)
{
    const QString key = font.key();
    auto found = m_fonts.find(key);
    if (found == m_fonts.end()) {
        QFont sized = font;
        // The painter is scaled from design pixels to the device, so a size
        // in points is given as the device would show it at 96 dots an inch.
        if (font.pointSizeF() > 0)
            sized.setPointSizeF(font.pointSizeF() * 96.0 / m_device.logicalDpiY());
        found = m_fonts.insert(key, sized);
    }
    if (m_painter.font() != *found)
        m_painter.setFont(*found);
}

QFontMetricsF PageRenderer::metrics(const QFont &font)
{
    setFont(font);
    return QFontMetricsF(m_painter.font(), &m_device);
}

int PageRenderer::run()
{
    m_report.printedAt = QDateTime::currentDateTime();
    bool print = true;
    if (m_report.beforePrint)
        m_report.beforePrint(m_report, print);
    if (!print)
        return 0;

    platform::db::Query *dataSet = m_report.dataSet();
    ReadingRows reading(dataSet);
    if (dataSet)
        dataSet->first();
    if (dataSet && dataSet->isEmpty() && !m_report.printIfEmpty)
        return 0;

    startPage();
    if (Band *detail = m_report.band(Band::Type::Detail)) {
        if (!dataSet) {
            printDetail(*detail);
        } else {
            for (; !dataSet->eof(); dataSet->next())
                printDetail(*detail);
        }
    }
    finishPage();
    m_painter.end();
    return m_page;
}

void PageRenderer::startPage()
{
    if (m_page == 0) {
        m_device.setPageLayout(m_report.pageLayout());
        if (!m_painter.begin(&m_device))
            throw platform::Error(QCoreApplication::translate("Report", "Não foi possível abrir a saída do relatório."));
        m_scale = m_device.logicalDpiX() / 96.0;
        m_painter.scale(m_scale, m_scale);
    } else {
        m_device.newPage();
    }
    ++m_page;
    m_y = 0;
    m_rowsOnPage = 0;
    for (Band *band : m_report.bands()) {
        if (band->type() == Band::Type::PageHeader && (m_page > 1 || m_report.printFirstPageHeader) && wantsPrint(*band))
            draw(*band, heightOf(*band));
    }
    for (Band *band : m_report.bands()) {
        if (band->type() == Band::Type::ColumnHeader && wantsPrint(*band))
            draw(*band, heightOf(*band));
    }
}

void PageRenderer::finishPage()
{
    Band *footer = m_report.band(Band::Type::PageFooter);
    if (!footer || !m_report.printLastPageFooter || !wantsPrint(*footer))
        return;
    m_y = m_report.pageHeight() - footer->height;
    draw(*footer, footer->height);
}

qreal PageRenderer::bodyBottom() const
{
    const Band *footer = m_report.band(Band::Type::PageFooter);
    return m_report.pageHeight() - (footer && footer->enabled ? footer->height : 0);
}

void PageRenderer::printDetail(Band &detail)
{
    if (!wantsPrint(detail))
        return;
    const qreal height = heightOf(detail);
    if (m_y + height > bodyBottom() && m_rowsOnPage > 0) {
        // Not the last page: its footer prints whatever the last-page setting.
        Band *footer = m_report.band(Band::Type::PageFooter);
        if (footer && wantsPrint(*footer)) {
            m_y = m_report.pageHeight() - footer->height;
            draw(*footer, footer->height);
        }
        startPage();
    }
    draw(detail, height);
    ++m_rowsOnPage;
}

qreal PageRenderer::heightOf(const Band &band)
{
    qreal height = band.height;
    for (const Element *element : band.elements()) {
        if (element->enabled)
            height = std::max(height, element->neededHeight(*this));
    }
    return height;
}

bool PageRenderer::wantsPrint(Band &band)
{
    if (!band.enabled)
        return false;
    bool print = true;
    if (band.beforePrint)
        band.beforePrint(band, print);
    return print;
}

void PageRenderer::draw(const Band &band, qreal height)
{
    const QRectF rect(0, m_y, band.width(), height);
    // A white band on white paper draws nothing.
    if (!band.transparent && band.color != Qt::white)
        m_painter.fillRect(rect, band.color);
    for (const Element *element : band.elements()) {
        if (element->enabled)
            element->print(*this, rect);
    }
    if (band.frame.top || band.frame.bottom) {
        m_painter.setPen(band.frame.pen);
        if (band.frame.top)
            m_painter.drawLine(rect.topLeft(), rect.topRight());
        if (band.frame.bottom)
            m_painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        m_painter.setPen(Qt::black);
    }
    m_y += height;
}

} // namespace platform::report
