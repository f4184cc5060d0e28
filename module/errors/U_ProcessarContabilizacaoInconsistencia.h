#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the list of the accounting
// inconsistencies the database recorded for a refused booking, with their
// printed report. The error dialog creates it for one showing.

#include "module/framework/C_Form5.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/report/report.h"

#include <memory>

namespace Ui {
class TF_ProcessarContabilizacaoInconsistencia;
}
namespace platform::report {
class Band;
class Label;
}
namespace platform::ui {
class GridTableView;
}

namespace orbek {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT

public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    platform::db::Query Q_Inconsistencia;
    platform::db::DataSource DS_Inconsistencia;
    platform::report::Report Relatorio;
    platform::ui::GridTableView *cxGrid1;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

protected:
    virtual void FormCreate();
    virtual void FormShow();
    virtual void B_ImprimeClick();
    virtual void RelatorioBeforePrint();

private:
    void createGrid();
    void createReport();
    platform::report::Band *reportHeader(qreal width);
    void reportColumns(platform::report::Band *header, qreal width);
    void reportFooter();

    std::unique_ptr<Ui::TF_ProcessarContabilizacaoInconsistencia> ownUi;
    platform::report::Label *pplbEmpresa = nullptr;
    platform::report::Label *pplbPeriodo = nullptr;
};

extern TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia;

// Creates the list, reopens its query and shows it modally when the
// database recorded any inconsistency; the list is released afterwards,
// also on error.
void mostraInconsistencias();

} // namespace orbek
