#pragma once

namespace orbek {
// ex_movimento_bancario: a new bank-movement screen, shown modally after
// the check of the server's clock, or without waiting.

namespace movimento {

void exMovimentoBancario(bool modal);
// ex_conciliacao_bancaria: a new reconciliation screen, with the same
// clock check and the same modal and modeless ways.
void exConciliacaoBancaria(bool modal);

} // namespace movimento

} // namespace orbek
