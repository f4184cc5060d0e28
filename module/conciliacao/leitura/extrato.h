#pragma once
// A bank statement as the readers return it, whatever its file format (OFX
// 1.x/2.x, CNAB 240). Amounts are whole centavos: a statement is compared to
// the book to the cent, never through a double.

#include "platform/core/errors.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace orbek::conciliacao {

enum class Direcao { Credito, Debito };

struct LinhaExtrato {
    QDate data;                 // the bank's posting date
    std::int64_t valorCentavos; // always > 0; the sign is in direcao
    Direcao direcao;
    QString idBanco;   // the bank's own line id (OFX FITID; CNAB: built from the line's own keys)
    QString documento; // document or cheque number, empty when none
    QString historico; // memo / description as the bank prints it
    QString categoria; // the bank's category code where the format has one
    int linhaArquivo = 0; // 1-based line (CNAB) or transaction ordinal (OFX), for messages
};

struct ContaExtrato {
    QString banco;   // bank code (COMPE, 3 digits where known)
    QString agencia; // branch, digits only, no check digit
    QString conta;   // account number, digits only, no check digit
    QString moeda;   // ISO 4217, "BRL" when the file does not say
};

struct Extrato {
    QString formato; // "OFX" or "CNAB240"
    QString arquivo; // the file's name as given, for messages
    ContaExtrato conta;
    QDate inicio;
    QDate fim;
    std::optional<std::int64_t> saldoInicialCentavos; // signed; negative = overdrawn
    std::optional<std::int64_t> saldoFinalCentavos;   // signed (OFX LEDGERBAL, CNAB lot trailer)
    QDate dataSaldoFinal;
    std::vector<LinhaExtrato> linhas;
};

// A file the readers refuse. The message is for people, in Portuguese, and
// names the file, the line (where there is one) and what is wrong.
class ExtratoInvalido : public platform::Error {
public:
    using platform::Error::Error;
};

} // namespace orbek::conciliacao
