#pragma once
// The statement file, whatever its format, and the check that it is the
// account's own.

#include "module/conciliacao/leitura/extrato.h"
#include "module/conciliacao/leitura/leitorofx.h"

#include <QString>

namespace orbek::conciliacao {

// Reads the statement at `caminho` with the reader its content calls for
// (OFX or CNAB 240). Throws ExtratoInvalido, also for a file of neither
// kind; platform::Abort when `opcoes.cancelado` says so.
Extrato lerExtrato(const QString &caminho, const OpcoesLeitura &opcoes = {});

// Throws ExtratoInvalido when `extrato` is another bank's or another
// account's statement than `esperada`. Branch and account compare as
// numbers; a statement account that carries the check digit glued to its
// end still matches.
void conferirConta(const Extrato &extrato, const ContaExtrato &esperada);

} // namespace orbek::conciliacao
