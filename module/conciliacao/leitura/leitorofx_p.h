#pragma once
// The OFX reader's own work, apart from where it runs: libofx is read in a
// helper program (orbek-ler-ofx), which answers on its standard output.

#include "module/conciliacao/leitura/extrato.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace orbek::conciliacao::detalhe {

// Reads the OFX file at `caminho` with libofx in this process; messages
// name it `arquivo`. Throws ExtratoInvalido.
Extrato lerOfxComLibofx(const QString &caminho, const QString &arquivo);

// The helper's answer: the statement read, or the message it was refused with.
QByteArray resposta(const Extrato &extrato);
QByteArray resposta(const ExtratoInvalido &recusa);

// The statement in the helper's answer; throws ExtratoInvalido with the
// helper's message for a refusal; nothing when the answer is not whole
// (the helper died on the way).
std::optional<Extrato> lerResposta(const QByteArray &resposta);

} // namespace orbek::conciliacao::detalhe
