#pragma once
// TF_Relatorio_Default5: the page frame of the listing that prints from a
// grid or from a table view. As TF_Relatorio_Default, but a page is printed
// also for an empty dataset, the preview is titled "Visualização", and the
// logo is asked for again before each page header (read once all the same).

#include "platform/report/report.h"

namespace orbek {

class TF_Relatorio_Default5 : public platform::report::Report {
    Q_OBJECT

public:
    explicit TF_Relatorio_Default5(QObject *owner = nullptr);

    platform::report::Band *QRBand2;       // page header
    platform::report::Band *QRBand4;       // page footer
    platform::report::Label *QRLabel4;
    platform::report::Label *QRLabel5;
    platform::report::SysData *QRSysData1; // date and time of printing
    platform::report::Label *QRLabel6;
    platform::report::SysData *QRSysData2; // page number
    platform::report::Label *QRLabel1;     // report title
    platform::report::Image *QRImage1;     // company logo
    platform::report::Shape *QRShape2;     // line under the header
    platform::report::Shape *ShapeRodape;  // line at the top of the footer

protected:
    virtual void QuickRepBeforePrint(bool &print);
    virtual void QRBand2BeforePrint(bool &print);
};

} // namespace orbek
