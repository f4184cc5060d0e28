#pragma once
// A banded report: a page (size, orientation, margins in millimetres), its
// bands, a dataset whose rows the detail band prints one by one, and the
// events before printing. Pages are laid out as the rows are read and drawn
// one at a time, so a long listing never holds more than the page at hand.
// Output goes to a printer, a PDF file or the preview dialog.

#include "platform/report/band.h"

#include <QDateTime>
#include <QMarginsF>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <functional>

class QPagedPaintDevice;
class QPrinter;

namespace platform::db {
class Query;
}

namespace platform::report {

// Design pixels: 96 to the inch, as the forms measure.
constexpr qreal pixelsPerMm = 96.0 / 25.4;

class Report : public QObject {
    Q_OBJECT

public:
    explicit Report(QObject *parent = nullptr);
    ~Report() override;

    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(10, 10, 10, 10); // millimetres
    // The printable area in design pixels, for the orientation in force.
    qreal pageWidth() const;
    qreal pageHeight() const;
    QPageLayout pageLayout() const;

    // Off: a dataset without rows prints no page at all.
    bool printIfEmpty = true;
    // The page header on the first page, the page footer on the last one.
    bool printFirstPageHeader = true;
    bool printLastPageFooter = true;

    // The rows the detail band prints; none: the detail band prints once.
    // Each print reads them once, forward-only: a grid's dataset runs its
    // statement again for it and is then put back open on its row; rows that
    // exist only in memory (an edit, cached changes) are read where they are.
    platform::db::Query *dataSet() const { return m_dataSet; }
    void setDataSet(platform::db::Query *dataSet) { m_dataSet = dataSet; }

    // The preview window's caption.
    QString title;
    // The date and time the system data print; set when a print starts.
    QDateTime printedAt;

    // Runs before every print, preview or export; clearing `print` stops it.
    std::function<void(Report &report, bool &print)> beforePrint;

    Band *addBand(Band::Type type);
    QList<Band *> bands() const;
    // The first band of a type, or nullptr.
    Band *band(Band::Type type) const;

    // Lays the report out on `device` from its first page; the number of
    // pages drawn (0 when nothing was to be printed).
    int printTo(QPagedPaintDevice &device);
    int print(QPrinter &printer);
    // Writes the report as a PDF file; false, and no file, when it has no
    // page to print.
    bool exportToPdf(const QString &fileName);
    // The preview dialog, modal, maximised and fitted to the page.
    void preview();

    // Pages of the last print.
    int pageCount() const { return m_pageCount; }

private:
    platform::db::Query *m_dataSet = nullptr;
    int m_pageCount = 0;
};

} // namespace platform::report
