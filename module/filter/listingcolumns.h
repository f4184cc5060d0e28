#pragma once
// What both listings share: the columns of a plain grid as a listing reads
// them, and the adding of one column to a listing's bands.

#include "platform/db/driver.h"

#include <QList>
#include <QString>
#include <array>

namespace platform::db {
class Field;
class Query;
}
namespace platform::report {
class Band;
class Element;
class Report;
}
namespace platform::ui {
class DbGrid;
}

namespace orbek {

namespace filter {

// One column of a grid or view as the listing takes it.
struct SourceColumn {
    QString caption;
    int width = 0;
    QString fieldName;
    platform::db::FieldType fieldType = platform::db::FieldType::Unknown;
    bool visible = true;
    Qt::Alignment titleAlignment;
    Qt::Alignment alignment; // the column's, or its field's
    QString displayFormat;   // the column's; empty: the field's
};

// The query behind a grid, or nullptr.
platform::db::Query *gridDataSet(const platform::ui::DbGrid &grid);
// Every column of a grid in order, hidden ones too (with the width they
// have when shown).
QList<SourceColumn> gridColumns(platform::ui::DbGrid &grid);

// Numbers print right-aligned from a plain grid; from a table view, texts
// and dates do too.
Qt::Alignment alignmentForGrid(platform::db::FieldType type);
Qt::Alignment alignmentForView(platform::db::FieldType type);

// The bands and footer items a listing lays its columns on.
struct ListingLayout {
    platform::report::Report &report;
    platform::report::Band &columnHeader;
    platform::report::Band &detail;
    platform::db::Query *dataSet;
    // Moved right once when the page turns to landscape.
    std::array<platform::report::Element *, 4> footerItems;
};

// A heading on the column header and a text bound to the field on the
// detail band, 10 pixels right of the rightmost heading. A column that does
// not fit turns a portrait page to landscape; one that does not fit even
// then is left out (false).
bool addColumn(const ListingLayout &layout, const SourceColumn &column, Qt::Alignment labelAlignment,
               Qt::Alignment textAlignment);

} // namespace filter

} // namespace orbek
