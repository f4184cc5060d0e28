#pragma once
// OFX statements, 1.x (SGML, as Brazilian banks export them: CHARSET:1252,
// dates with [-3:BRT]) and 2.x (XML), read through libofx; and, for tests
// and the demo, a writer of OFX 1.x SGML.

#include "module/conciliacao/leitura/extrato.h"

#include <QByteArray>
#include <QString>

namespace orbek::conciliacao {

// Reads the OFX file at `caminho`. Throws ExtratoInvalido.
Extrato lerOfx(const QString &caminho);

// Whether `inicio`, the first bytes of a file, looks like OFX (an OFX 1.x
// header, or an XML file with an OFX processing instruction or element).
bool pareceOfx(const QByteArray &inicio);

// `extrato` as a bank exports it: OFX 1.02 SGML, CHARSET:1252, dates at
// noon in [-3:BRT]. Without a closing balance, LEDGERBAL is the opening
// balance (or zero) moved by the lines.
QByteArray escreverOfx(const Extrato &extrato);

} // namespace orbek::conciliacao
