#pragma once

namespace orbek {
// ex_movimento_bancario: a new bank-movement screen, shown modally after
// the check of the server's clock, or without waiting.

namespace movimento {

void exMovimentoBancario(bool modal);

} // namespace movimento

} // namespace orbek
