#pragma once
// TF_Listagem: the listing of a plain data grid on the TF_Relatorio_Default
// frame: one heading per visible grid column, one line per row.

#include "module/filter/U_Relatorio_Default.h"

namespace platform::ui {
class DbGrid;
}

namespace orbek {

class TF_Listagem : public TF_Relatorio_Default {
    Q_OBJECT

public:
    explicit TF_Listagem(QObject *owner = nullptr);

    platform::report::Band *ColumnHeaderBand1;
    platform::report::Band *DetailBand1;

    // Binds the report to the grid's dataset and adds the grid's visible
    // columns; without a dataset no column is added. Printing runs the
    // grid's statement again forward-only, with the user's filter and order,
    // and leaves the grid on its row.
    void CriaRelatorio(platform::ui::DbGrid &Grid);
    // One column: false when it does not fit even in landscape.
    // `Mascara` formats numbers and dates as the grid column does.
    bool AdicionaColuna(const QString &Titulo, int Largura, const QString &Campo, Qt::Alignment AlinhamentoTitulo,
                        Qt::Alignment Alinhamento, const QString &Mascara = {});
};

// The listing being shown, while the list form prints.
extern TF_Listagem *F_Listagem;

} // namespace orbek
