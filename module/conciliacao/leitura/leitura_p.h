#pragma once
// What the statement readers share: their messages and the shape of an
// account number.

#include "module/conciliacao/leitura/extrato.h"

#include <QCoreApplication>
#include <QString>

namespace orbek::conciliacao::detalhe {

// A text marked with QT_TRANSLATE_NOOP("LeituraExtrato", ...).
inline QString traduzir(const char *texto)
{
    return QCoreApplication::translate("LeituraExtrato", texto);
}

// The file refused: the message names the file, the line (0: none) and what is wrong.
[[noreturn]] void recusar(const QString &arquivo, int linha, const QString &oQue);

// Digits only, without leading zeros ("0001234" and "1234" are one branch).
QString soDigitos(const QString &texto);

} // namespace orbek::conciliacao::detalhe
