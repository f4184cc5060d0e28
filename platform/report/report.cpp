/*
 * Sends printer and PDF output through one routine that runs a new page renderer on the given
 * device; the preview reaches it too, as its dialog calls back to print. Page sizes in design
 * pixels come from the same layout the device receives, so page breaks agree with the paper.
 */
#include "platform/report/report.h"

#include "platform/report/pagerenderer.h"
#include "platform/report/previewdialog.h"
#include "platform/ui/services.h"

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>

namespace platform::report {

Report::Report(QObject *parent)
    : QObject(parent)
{
}

Report::~Report() = default;

QPageLayout Report::pageLayout() const
{
    // Built afresh on each call, so a size, orientation or margin changed in beforePrint still
    // applies to that run.
    return QPageLayout(pageSize, orientation, margins, QPageLayout::Millimeter);
}

qreal Report::pageWidth() const
{
    // A4 portrait with 10 mm margins leaves 190 mm, about 718 design pixels.
    return pageLayout().paintRect(QPageLayout::Millimeter).width() * pixelsPerMm;
}

qreal Report::pageHeight() const
{
    return pageLayout().paintRect(QPageLayout::Millimeter).height() * pixelsPerMm;
}

Band *Report::addBand(Band::Type type)
{
    return new Band(this, type);
}

QList<Band *> Report::bands() const
{
    // Qt's child list is the only record of the bands, and its order is the order in which headers
    // of one type print.
    return findChildren<Band *>(QString(), Qt::FindDirectChildrenOnly);
}

Band *Report::band(Band::Type type) const
{
    for (Band *band : bands()) {
        if (band->type() == type)
            return band;
    }
    return nullptr;
}

int Report::printTo(QPagedPaintDevice &device)
{
    // A new renderer for each run starts page number, position and fonts over. If the run throws,
    // the previous page count stays.
    PageRenderer renderer(*this, device);
    m_pageCount = renderer.run();
    return m_pageCount;
}

int Report::print(QPrinter &printer)
{
    printer.setDocName(title);
    return printTo(printer);
}

bool Report::exportToPdf(const QString &fileName)
{
    // Written beside the target first: a report without pages leaves no
    // file behind, and a failed one does not spoil an earlier file.
    const QString partial = fileName + QStringLiteral(".part");
    int pages = 0;
    {
        // The inner block closes the writer before the finished file is renamed or removed.
        QPdfWriter writer(partial);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("ORBEK"));
        try {
            pages = printTo(writer);
        } catch (...) {
            QFile::remove(partial);
            throw;
        }
    }
    if (pages == 0) {
        QFile::remove(partial);
        return false;
    }
    // QFile::rename does not overwrite, so an existing target has to go first.
    QFile::remove(fileName);
    return QFile::rename(partial, fileName);
}

void Report::preview()
{
    PreviewDialog dialog(*this);
    platform::ui::execModal(dialog);
}

} // namespace platform::report
