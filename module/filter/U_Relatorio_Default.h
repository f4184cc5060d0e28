#pragma once
// TF_Relatorio_Default: the page frame of the plain listing. A4 portrait,
// 10 mm margins; the company logo and the title at the top of each page,
// the system's name, the issue date and the page number at the bottom.
// Nothing is printed for an empty dataset.

#include "platform/report/report.h"

namespace orbek {

class TF_Relatorio_Default : public platform::report::Report {
    Q_OBJECT

public:
    explicit TF_Relatorio_Default(QObject *owner = nullptr);

    platform::report::Band *QRBand2;      // page header
    platform::report::Band *QRBand4;      // page footer
    platform::report::Image *QRImage1;    // company logo
    platform::report::Label *QRLabel1;    // report title
    platform::report::Shape *QRShape1;    // line under the header
    platform::report::Shape *QRShape2;    // line at the top of the footer
    platform::report::Label *QRLabel4;
    platform::report::Label *QRLabel5;
    platform::report::SysData *QRSysData1; // date and time of printing
    platform::report::Label *QRLabel6;
    platform::report::SysData *QRSysData2; // page number

protected:
    virtual void F_Relatorio_DefaultBeforePrint(bool &print);
};

} // namespace orbek
