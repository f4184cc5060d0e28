/*
 * Lays out the fixed parts of a report page: a header with logo and title, a footer with system
 * name, print time and page number. All items exist once the constructor has run, so a derived
 * report can move or disable them in its own constructor and add its bands. The logo is loaded
 * only by the before-print hook, so building a report without printing it reads no picture.
 */
#include "module/filter/U_Relatorio_Default.h"

#include "module/filter/reportlogo.h"

namespace orbek {

using namespace platform::report;

TF_Relatorio_Default::TF_Relatorio_Default(QObject *owner)
    : Report(owner)
{
    printIfEmpty = false;
    printFirstPageHeader = true;
    printLastPageFooter = true;

    QRBand2 = addBand(Band::Type::PageHeader);
    QRBand2->height = 56;
    QRBand4 = addBand(Band::Type::PageFooter);
    QRBand4->height = 34;

    QRImage1 = QRBand2->add<Image>();
    QRImage1->left = 2;
    QRImage1->top = 2;
    QRImage1->width = 146;
    QRImage1->height = 47;
    QRImage1->stretch = true;

    QRLabel1 = QRBand2->add<Label>(tr("Título do Relatório"));
    QRLabel1->font = QFont(QStringLiteral("Tahoma"), 14);
    QRLabel1->alignment = Qt::AlignRight;
    QRLabel1->alignToBand = true;
    QRLabel1->top = 16;
    QRLabel1->height = 24;

    QRShape1 = QRBand2->add<Shape>(Shape::Kind::HorizontalLine);
    QRShape1->top = 51;
    QRShape1->width = QRBand2->width();
    QRShape1->height = 4;

    QRShape2 = QRBand4->add<Shape>(Shape::Kind::HorizontalLine);
    QRShape2->width = QRBand4->width();
    QRShape2->height = 2;

    // Sets an item on the footer's common line and returns it with its own type, so that the
    // result can be assigned straight to a Label or SysData member.
    const auto footerItem = [this](auto *item, qreal left) {
        item->left = left;
        item->top = 12;
        return item;
    };
    QRLabel4 = footerItem(QRBand4->add<Label>(QStringLiteral("ORBEK - Sistemas Corporativos")), 2);
    QRLabel5 = footerItem(QRBand4->add<Label>(tr("Emissão:")), 425);
    QRSysData1 = footerItem(QRBand4->add<SysData>(SysData::Data::DateTime), 484);
    QRSysData1->width = 120;
    QRLabel6 = footerItem(QRBand4->add<Label>(tr("Página:")), 632);
    // Left is the band's width less the item's own, so it ends at the right edge: in a band 700
    // wide it starts at 670.
    QRSysData2 = footerItem(QRBand4->add<SysData>(SysData::Data::PageNumber), QRBand4->width() - 30);
    QRSysData2->width = 30;
    QRSysData2->alignment = Qt::AlignRight;
    QRSysData2->alignToBand = true;

    // The hook goes through a virtual method, so a derived report can replace what happens before
    // printing.
    beforePrint = [this](Report &, bool &print) { F_Relatorio_DefaultBeforePrint(print); };
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(bool &)
{
    filter::CarregaLogotipo(*QRImage1);
}

} // namespace orbek
