#pragma once
// The OFX reader's own work, apart from where it runs.

#include "module/conciliacao/leitura/extrato.h"

#include <QString>

namespace orbek::conciliacao::detalhe {

// Reads the OFX file at `caminho` with libofx in this process; messages
// name it `arquivo`.
Extrato lerOfxComLibofx(const QString &caminho, const QString &arquivo);

} // namespace orbek::conciliacao::detalhe
