/*
 * Ties a band into the QObject tree, where its parent is the report and its direct children are
 * its elements.
 */
#include "platform/report/band.h"

#include "platform/report/report.h"

namespace platform::report {

Band::Band(Report *report, Type type)
    : QObject(report)
    , m_type(type)
{
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(10);
}

Report *Band::report() const
{
    // Unchecked cast: it holds only while the parent is the Report given at construction.
    return static_cast<Report *>(parent());
}

qreal Band::width() const
{
    return report()->pageWidth();
}

QList<Element *> Band::elements() const
{
    return findChildren<Element *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace platform::report
