/*
 * Builds a printable table from either a plain grid or a table view, on a frame that also prints
 * without rows. Both CriaRelatorio overloads bind the query first, then work out caption, width,
 * field and alignment for each column and pass them to AdicionaColuna. That method and its shared
 * helper filter::addColumn place heading and text, turning the page when needed. The two sources
 * differ in which columns they take and in how they align them.
 */
#include "module/filter/U_Listagem5.h"

#include "module/filter/listingcolumns.h"
#include "platform/db/field.h"
#include "platform/ui/gridtableview.h"

#include <QHeaderView>

namespace orbek {

using namespace platform::report;

TF_Listagem5 *F_Listagem5 = nullptr;

TF_Listagem5::TF_Listagem5(QObject *owner)
    : TF_Relatorio_Default5(owner)
{
    QRBand2->height = 66;
    QRLabel1->top = 40;
    QRImage1->height = 61;
    QRShape2->enabled = false;
    ShapeRodape->enabled = false;
    QRBand4->frame.top = true;
    // The base frame puts these items at 12; they move up together so that they stay on one line.
    for (Element *item : QList<Element *>{QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        item->top = 4;
    QRLabel5->left = 393;
    QRSysData1->left = 451;

    DetailBand1 = addBand(Band::Type::Detail);
    DetailBand1->height = 17;
    DetailBand1->color = Qt::white;
    DetailBand1->transparent = false;

    ColumnHeaderBand1 = addBand(Band::Type::ColumnHeader);
    ColumnHeaderBand1->height = 20;
    ColumnHeaderBand1->color = QColor(0xC0, 0xC0, 0xC0);
    ColumnHeaderBand1->transparent = false;
}

void TF_Listagem5::CriaRelatorio(platform::ui::DbGrid &Grid)
{
    setDataSet(filter::gridDataSet(Grid));
    if (!dataSet())
        return;
    // Alignment comes from the field's type alone; one set on the grid column is not used here.
    for (const filter::SourceColumn &column : filter::gridColumns(Grid))
        AdicionaColuna(column.caption, column.width, column.fieldName, filter::alignmentForGrid(column.fieldType),
                       column.displayFormat);
}

void TF_Listagem5::CriaRelatorio(platform::ui::GridTableView &View)
{
    setDataSet(View.query());
    if (!dataSet())
        return;
    const bool banded = View.isBanded();
    for (int i = 0; i < View.columns().size(); ++i) {
        const platform::ui::GridColumn column = View.column(i);
        // In a banded view either sign of being hidden is enough to leave a column out: its own
        // flag or the view's state.
        if (banded && (!column.visible || View.isColumnHidden(i)))
            continue;
        const platform::db::Field *field = View.field(i);
        // A column without a field has no data to bind a text to, so it gets no heading either.
        if (!field)
            continue;
        // A hidden section keeps the width it had when shown.
        const int shown = View.horizontalHeader()->sectionSize(i);
        // When the header reports no width, the column's own is used, and 64 if that is not set
        // either: 0 and 90 give 90, 0 and 0 give 64.
        const int width = shown > 0 ? shown : (column.width > 0 ? column.width : 64);
        const QString caption = View.model()->headerData(i, Qt::Horizontal).toString();
        AdicionaColuna(caption, width, field->fieldName(), filter::alignmentForView(field->dataType()),
                       column.displayFormat);
    }
}

bool TF_Listagem5::AdicionaColuna(const QString &Titulo, int Largura, const QString &Campo, Qt::Alignment Alinhamento,
                                  const QString &Mascara)
{
    const filter::ListingLayout layout{*this, *ColumnHeaderBand1, *DetailBand1, dataSet(),
                                       {QRLabel5, QRSysData1, QRLabel6, QRSysData2}};
    // The one alignment is passed twice, for the heading and for the text below it.
    return filter::addColumn(layout, {.caption = Titulo, .width = Largura, .fieldName = Campo, .displayFormat = Mascara}, Alinhamento,
                             Alinhamento);
}

} // namespace orbek
