#pragma once
// OFX statements, 1.x (SGML, as Brazilian banks export them: CHARSET:1252,
// dates with [-3:BRT]) and 2.x (XML), read through libofx; and, for tests
// and the demo, a writer of OFX 1.x SGML.

#include "module/conciliacao/leitura/extrato.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

namespace orbek::conciliacao {

struct OpcoesLeitura {
    // libofx reads in a helper program (orbek-ler-ofx, beside the module,
    // or where ORBEK_LER_OFX says), stopped after this long: its SGML parser
    // takes minutes over some broken files. A 10,000-line statement takes
    // about a second.
    std::chrono::milliseconds limite = std::chrono::seconds(60);
    // Asked every tenth of a second while the file is read (where a screen
    // keeps itself alive and offers to cancel); true stops the reading with
    // platform::Abort (the user cancelled: no message).
    std::function<bool()> cancelado;
};

// Reads the OFX file at `caminho`. Throws ExtratoInvalido.
Extrato lerOfx(const QString &caminho, const OpcoesLeitura &opcoes = {});

// Whether `inicio`, the first bytes of a file, looks like OFX (an OFX 1.x
// header, or an OFX element).
bool pareceOfx(const QByteArray &inicio);

// `extrato` as a bank exports it: OFX 1.02 SGML, CHARSET:1252, dates at
// noon in [-3:BRT]. Without a closing balance, LEDGERBAL is the opening
// balance (or zero) moved by the lines.
QByteArray escreverOfx(const Extrato &extrato);

} // namespace orbek::conciliacao
