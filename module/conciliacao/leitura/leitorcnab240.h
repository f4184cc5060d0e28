#pragma once
// CNAB 240 "Extrato para Conciliação Bancária" (FEBRABAN, segment E): the
// reader and, for tests and the demo, a writer of the same layout.

#include "module/conciliacao/leitura/extrato.h"

#include <QByteArray>
#include <QString>

namespace orbek::conciliacao {

// Reads the statement file at `caminho`. Throws ExtratoInvalido.
Extrato lerCnab240(const QString &caminho);
// The same on a file's bytes; `arquivo` names it in messages.
Extrato lerCnab240(const QByteArray &conteudo, const QString &arquivo);

// Whether `inicio`, the first bytes of a file, opens as a CNAB 240 file
// header (record type 0 at position 8, then a 240-position line).
bool pareceCnab240(const QByteArray &inicio);

// The file the bank would send for `extrato`: one lot, CR LF line ends.
// Lines without an opening balance start from zero; a missing closing
// balance is the opening one moved by the lines.
QByteArray escreverCnab240(const Extrato &extrato);

} // namespace orbek::conciliacao
