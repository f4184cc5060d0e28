/*
 * Turns a plain data grid into a printable table on the inherited page frame. The constructor
 * moves the frame's header and footer items and adds a heading band and a detail band.
 * CriaRelatorio then binds the grid's query and passes the visible columns to AdicionaColuna,
 * which hands bands, dataset and footer items to the shared filter::addColumn. The dataset has to
 * be set first, because each column's text is bound to it when it is added.
 */
#include "module/filter/U_Listagem.h"

#include "module/filter/listingcolumns.h"

namespace orbek {

using namespace platform::report;

TF_Listagem *F_Listagem = nullptr;

TF_Listagem::TF_Listagem(QObject *owner)
    : TF_Relatorio_Default(owner)
{
    QRBand2->height = 49;
    QRImage1->height = 41;
    // Both lines of the base frame are switched off; the footer band's own top border separates it
    // from the rows instead.
    QRShape1->enabled = false;
    QRShape2->enabled = false;
    QRBand4->frame.top = true;
    QRLabel4->left = -2;
    QRLabel5->left = 435;
    QRSysData1->left = 496;
    QRLabel6->left = 624;
    QRSysData2->left = 676;
    QRSysData2->width = 42;
    // The base frame ties the page number to the band's edge. Here it keeps an explicit left,
    // which addColumn can shift together with the other footer items.
    QRSysData2->alignToBand = false;

    ColumnHeaderBand1 = addBand(Band::Type::ColumnHeader);
    ColumnHeaderBand1->height = 18;
    ColumnHeaderBand1->color = QColor(0xC0, 0xC0, 0xC0);
    ColumnHeaderBand1->transparent = false;

    DetailBand1 = addBand(Band::Type::Detail);
    DetailBand1->height = 14;
    DetailBand1->color = Qt::white;
    DetailBand1->transparent = false;
    DetailBand1->font = QFont(QStringLiteral("Arial"));
    DetailBand1->font.setPixelSize(12);
}

void TF_Listagem::CriaRelatorio(platform::ui::DbGrid &Grid)
{
    setDataSet(filter::gridDataSet(Grid));
    if (!dataSet())
        return;
    for (const filter::SourceColumn &column : filter::gridColumns(Grid)) {
        // The result is not needed: a column that does not fit is left out, and a narrower one
        // after it may still find room.
        if (column.visible)
            AdicionaColuna(column.caption, column.width, column.fieldName, column.titleAlignment, column.alignment,
                           column.displayFormat);
    }
}

bool TF_Listagem::AdicionaColuna(const QString &Titulo, int Largura, const QString &Campo,
                                 Qt::Alignment AlinhamentoTitulo, Qt::Alignment Alinhamento, const QString &Mascara)
{
    const filter::ListingLayout layout{*this, *ColumnHeaderBand1, *DetailBand1, dataSet(),
                                       {QRLabel5, QRSysData1, QRLabel6, QRSysData2}};
    return filter::addColumn(layout, {.caption = Titulo, .width = Largura, .fieldName = Campo, .displayFormat = Mascara}, AlinhamentoTitulo,
                             Alinhamento);
}

} // namespace orbek
