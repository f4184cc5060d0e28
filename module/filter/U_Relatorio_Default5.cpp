/*
 * Lays out the page frame of a report that prints even when there are no rows: title and logo
 * above, system name, print time and page number below. The constructor creates every item and
 * installs two hooks, one for the whole report and one for the page header band. Both lead to the
 * same logo loader, which notes on the image that it has run.
 */
#include "module/filter/U_Relatorio_Default5.h"

#include "module/filter/reportlogo.h"

namespace orbek {

using namespace platform::report;

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject *owner)
    : Report(owner)
{
    printIfEmpty = true;
    printFirstPageHeader = true;
    printLastPageFooter = true;
    title = tr("Visualização");

    QRBand2 = addBand(Band::Type::PageHeader);
    QRBand2->height = 56;
    QRBand4 = addBand(Band::Type::PageFooter);
    QRBand4->height = 33;

    const auto footerItem = [this](auto *item, qreal left) {
        item->left = left;
        item->top = 12;
        return item;
    };
    // The text fills from the band's left edge, so it starts at 0 and is aligned to the band.
    QRLabel4 = footerItem(QRBand4->add<Label>(QStringLiteral(" ORBEK - Sistemas Corporativos")), 0);
    QRLabel4->alignToBand = true;
    QRLabel5 = footerItem(QRBand4->add<Label>(tr("Emissão:")), 388);
    QRSysData1 = footerItem(QRBand4->add<SysData>(SysData::Data::DateTime), 446);
    QRSysData1->width = 68;
    QRLabel6 = footerItem(QRBand4->add<Label>(tr("Página:")), 624);
    // The item's width of 46 is taken off the band's, so that it ends at the right edge: a band
    // 700 wide puts it at 654.
    QRSysData2 = footerItem(QRBand4->add<SysData>(SysData::Data::PageNumber), QRBand4->width() - 46);
    QRSysData2->width = 46;
    QRSysData2->alignment = Qt::AlignRight;
    QRSysData2->alignToBand = true;

    QRLabel1 = QRBand2->add<Label>(tr("Título do Relatório"));
    QRLabel1->font = QFont(QStringLiteral("Arial"), 14);
    QRLabel1->alignment = Qt::AlignRight;
    QRLabel1->alignToBand = true;
    QRLabel1->top = 16;
    QRLabel1->height = 24;

    QRImage1 = QRBand2->add<Image>();
    QRImage1->left = 4;
    QRImage1->top = 2;
    QRImage1->width = 145;
    QRImage1->height = 47;
    QRImage1->stretch = true;

    QRShape2 = QRBand2->add<Shape>(Shape::Kind::HorizontalLine);
    QRShape2->top = 51;
    QRShape2->width = QRBand2->width();
    QRShape2->height = 4;

    ShapeRodape = QRBand4->add<Shape>(Shape::Kind::HorizontalLine);
    ShapeRodape->width = QRBand4->width();
    ShapeRodape->height = 2;

    beforePrint = [this](Report &, bool &print) { QuickRepBeforePrint(print); };
    // Runs again for each page header. Once the logo has been asked for, the call returns at once;
    // if the image was disabled when the report started and enabled since, this call loads it.
    QRBand2->beforePrint = [this](Band &, bool &print) { QRBand2BeforePrint(print); };
}

// The print flag is left as it came, so the logo never decides whether the report prints.
void TF_Relatorio_Default5::QuickRepBeforePrint(bool &)
{
    filter::CarregaLogotipo(*QRImage1);
}

void TF_Relatorio_Default5::QRBand2BeforePrint(bool &)
{
    filter::CarregaLogotipo(*QRImage1);
}

} // namespace orbek
