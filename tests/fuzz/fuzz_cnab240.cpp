// The CNAB 240 statement reader on any bytes: it refuses with a message or
// returns a statement, and what it returns the writer writes back as a
// file that reads as the same statement.

#include "module/conciliacao/leitura/leitorcnab240.h"

#include <cstdint>
#include <cstdlib>

using namespace orbek::conciliacao;

namespace {

bool mesmasLinhas(const Extrato &a, const Extrato &b)
{
    if (a.linhas.size() != b.linhas.size() || a.saldoInicialCentavos != b.saldoInicialCentavos
        || a.saldoFinalCentavos != b.saldoFinalCentavos)
        return false;
    for (std::size_t i = 0; i < a.linhas.size(); ++i) {
        const LinhaExtrato &x = a.linhas[i];
        const LinhaExtrato &y = b.linhas[i];
        if (x.data != y.data || x.valorCentavos != y.valorCentavos || x.direcao != y.direcao
            || x.documento != y.documento || x.historico != y.historico || x.idBanco != y.idBanco)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    pareceCnab240(bytes);
    Extrato lido;
    try {
        lido = lerCnab240(bytes, QStringLiteral("fuzz.ret"));
    } catch (const ExtratoInvalido &) {
        return 0;
    }
    if (!mesmasLinhas(lido, lerCnab240(escreverCnab240(lido), QStringLiteral("fuzz.ret"))))
        std::abort();
    return 0;
}
