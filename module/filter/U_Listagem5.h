#pragma once
// TF_Listagem5: the listing on the TF_Relatorio_Default5 frame, built from
// a plain data grid (all its columns, hidden ones too), right-aligning the
// numbers.

#include "module/filter/U_Relatorio_Default5.h"

#include "platform/db/driver.h"

namespace platform::ui {
class DbGrid;
class GridTableView;
}

namespace orbek {

class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT

public:
    explicit TF_Listagem5(QObject *owner = nullptr);

    platform::report::Band *DetailBand1;
    platform::report::Band *ColumnHeaderBand1;

    // Binds the report to the grid's dataset and adds every grid column,
    // visible or not; without a dataset no column is added.
    void CriaRelatorio(platform::ui::DbGrid &Grid);
    // From a table view: every column, hidden ones too; from a banded
    // view only the visible ones. Texts, numbers and dates right-aligned.
    void CriaRelatorio(platform::ui::GridTableView &View);
    // One column, heading and text aligned alike: false when it does not
    // fit even in landscape.
    // `Mascara` formats numbers and dates as the grid column does.
    bool AdicionaColuna(const QString &Titulo, int Largura, const QString &Campo, Qt::Alignment Alinhamento,
                        const QString &Mascara = {});
};

// The listing being shown, while the list form prints.
extern TF_Listagem5 *F_Listagem5;

} // namespace orbek
