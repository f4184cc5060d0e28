/*
 * Reads the columns of a data grid into plain records and places single columns on a report's
 * heading and detail bands. The reading half settles caption, field, width and alignment with
 * fallbacks for what the grid leaves unset. The placing half keeps no counter: it finds the next
 * free position from the headings already on the band, so columns must be added from left to
 * right. It can also turn the page to landscape, which changes the report for the columns that
 * follow.
 */
#include "module/filter/listingcolumns.h"

#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/dbgrid.h"

#include <QHeaderView>
#include <algorithm>

namespace orbek {

using namespace platform::report;
using platform::db::FieldType;

namespace filter {

namespace {

// How far the footer's right-hand items move when the page turns.
constexpr qreal landscapeShift = 328;
constexpr qreal columnSpacing = 10;
constexpr qreal firstColumnLeft = 2;

} // namespace

platform::db::Query *gridDataSet(const platform::ui::DbGrid &grid)
{
    // Null comes back both for a grid without a data source and for a source without a dataset;
    // callers test for it before adding columns.
    return grid.dataSource() ? grid.dataSource()->dataSet() : nullptr;
}

QList<SourceColumn> gridColumns(platform::ui::DbGrid &grid)
{
    QList<SourceColumn> columns;
    const platform::ui::DatasetModel &model = grid.datasetModel();
    for (int i = 0; i < grid.fieldColumnCount(); ++i) {
        const platform::ui::DbGridColumn column = grid.column(i);
        // The field can be null. The column's own field name then stands in, the type stays
        // Unknown and the alignment falls back to left.
        const platform::db::Field *field = model.field(i);
        SourceColumn source;
        source.caption = model.headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        source.fieldName = field ? field->fieldName() : column.fieldName;
        source.fieldType = field ? field->dataType() : FieldType::Unknown;
        source.displayFormat = column.displayFormat;
        source.visible = !grid.isColumnHidden(i);
        // An alignment of zero means unset. The column's own wins, then the field's, then left.
        source.alignment = column.alignment ? column.alignment : field ? field->alignment() : Qt::AlignLeft;
        // A title without an alignment of its own stands over its column as
        // the figures below it do.
        source.titleAlignment = column.titleAlignment ? column.titleAlignment : source.alignment;
        if (source.visible) {
            source.width = grid.columnWidth(i);
        } else {
            // A hidden section reports no width; shown for a moment, it
            // gives the one it keeps.
            grid.setColumnHidden(i, false);
            source.width = grid.columnWidth(i);
            grid.setColumnHidden(i, true);
        }
        columns << source;
    }
    return columns;
}

Qt::Alignment alignmentForGrid(FieldType type)
{
    // Dates, texts and unknown types fall to the left here, unlike in alignmentForView.
    return type == FieldType::Integer || type == FieldType::Float ? Qt::AlignRight : Qt::AlignLeft;
}

Qt::Alignment alignmentForView(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::DateTime:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

bool addColumn(const ListingLayout &layout, const SourceColumn &column, Qt::Alignment labelAlignment,
               Qt::Alignment textAlignment)
{
    // The first column starts at 2. If it is 100 wide it ends at 102, and the next one starts at
    // 112.
    qreal left = firstColumnLeft;
    for (const Element *item : layout.columnHeader.elements())
        left = std::max(left, item->right() + columnSpacing);

    auto *label = layout.columnHeader.add<Label>(column.caption);
    label->autoSize = false;
    label->left = left;
    label->top = 2;
    label->width = column.width;
    // With the top at 2 this leaves one unit free below: a band 18 high gives a label from 2 to
    // 17.
    label->height = layout.columnHeader.height - 3;
    label->font.setBold(true);
    label->transparent = true;
    label->alignment = labelAlignment;

    // The text takes the heading's left and width, so scanning the headings alone is enough to
    // find the next free place.
    auto *text = layout.detail.add<DBText>();
    text->dataSet = layout.dataSet;
    text->dataField = column.fieldName;
    text->mask = column.displayFormat;
    text->autoSize = false;
    text->left = left;
    text->top = 0;
    text->width = column.width;
    text->height = layout.detail.height;
    text->alignment = textAlignment;

    // Testing the orientation makes the turn, and with it the footer shift, happen at most once
    // per report. A second shift would push the footer items too far.
    if (text->right() > layout.detail.width() && layout.report.orientation == QPageLayout::Portrait) {
        layout.report.orientation = QPageLayout::Landscape;
        for (Element *item : layout.footerItems)
            item->left += landscapeShift;
    }
    // Measured again, since the turn may have made room. If not, heading and text both go, or an
    // empty heading would stay and take up space. The page remains landscape even then.
    if (text->right() > layout.detail.width()) {
        delete label;
        delete text;
        return false;
    }
    return true;
}

} // namespace filter

} // namespace orbek
