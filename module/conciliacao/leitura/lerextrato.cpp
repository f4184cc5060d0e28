/*
 * Picks the reader for a statement file by its first bytes, not its extension, and checks that the
 * statement read belongs to the chosen account. Refusals in both functions leave through recusar,
 * as ExtratoInvalido.
 */
#include "module/conciliacao/leitura/lerextrato.h"

#include "module/conciliacao/leitura/leitorcnab240.h"
#include "module/conciliacao/leitura/leitorofx.h"
#include "module/conciliacao/leitura/leitura_p.h"

#include <QCoreApplication>
#include <QFile>

namespace orbek::conciliacao {

using detalhe::recusar;

Extrato lerExtrato(const QString &caminho, const OpcoesLeitura &opcoes)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        recusar(caminho, 0,
                QCoreApplication::translate("LeituraExtrato", "o arquivo não pôde ser aberto (%1)")
                    .arg(arquivo.errorString()));
    // peek leaves the position at the start, so readAll below still hands lerCnab240 the whole
    // file.
    const QByteArray inicio = arquivo.peek(4096);
    if (pareceOfx(inicio)) {
        // lerOfx takes the path and opens the file on its own, so this handle is given up first.
        arquivo.close();
        return lerOfx(caminho, opcoes);
    }
    if (pareceCnab240(inicio))
        return lerCnab240(arquivo.readAll(), caminho);
    recusar(caminho, 0, QCoreApplication::translate("LeituraExtrato", "o arquivo não é um extrato OFX nem CNAB 240"));
}

void conferirConta(const Extrato &extrato, const ContaExtrato &esperada)
{
    // Both sides are normalised only for comparing, so "0341" equals "341"; the messages show the
    // values as they were given. An expected bank without digits skips the bank check.
    const ContaExtrato &tem = extrato.conta;
    const QString banco = detalhe::soDigitos(tem.banco);
    const QString agencia = detalhe::soDigitos(tem.agencia);
    const QString conta = detalhe::soDigitos(tem.conta);
    const QString bancoEsperado = detalhe::soDigitos(esperada.banco);
    const QString agenciaEsperada = detalhe::soDigitos(esperada.agencia);
    const QString contaEsperada = detalhe::soDigitos(esperada.conta);
    if (!bancoEsperado.isEmpty() && banco != bancoEsperado)
        recusar(
            extrato.arquivo, 0,
            QCoreApplication::translate("LeituraExtrato", "o extrato é do banco %1, e a conta escolhida é do banco %2")
                .arg(tem.banco, esperada.banco));
    // The statement may glue the check digit to the account number.
    const bool mesmaConta =
        conta == contaEsperada || (conta.size() == contaEsperada.size() + 1 && conta.startsWith(contaEsperada));
    // A branch missing on either side counts as a match, since a statement may not state one; the
    // account number has no such exception. With 12345 expected, 12345 and 123456 pass, while
    // 1234567 is refused.
    const bool mesmaAgencia = agencia.isEmpty() || agenciaEsperada.isEmpty() || agencia == agenciaEsperada;
    if (!mesmaConta || !mesmaAgencia)
        recusar(extrato.arquivo, 0,
                QCoreApplication::translate("LeituraExtrato",
                                            "o extrato é da agência %1, conta %2, e a conta escolhida é a agência %3, "
                                            "conta %4")
                    .arg(tem.agencia, tem.conta, esperada.agencia, esperada.conta));
    // Currencies are compared as written, and only when both sides name one.
    if (!esperada.moeda.isEmpty() && !tem.moeda.isEmpty() && tem.moeda != esperada.moeda)
        recusar(extrato.arquivo, 0,
                QCoreApplication::translate("LeituraExtrato", "o extrato está em %1, e a conta escolhida é em %2")
                    .arg(tem.moeda, esperada.moeda));
}

} // namespace orbek::conciliacao
