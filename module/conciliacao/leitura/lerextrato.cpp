#include "module/conciliacao/leitura/lerextrato.h"

#include "module/conciliacao/leitura/leitorcnab240.h"
#include "module/conciliacao/leitura/leitorofx.h"
#include "module/conciliacao/leitura/leitura_p.h"

#include <QDir>
#include <QFile>

namespace orbek::conciliacao {

using detalhe::recusar;
using detalhe::tr;

void detalhe::recusar(const QString &arquivo, int linha, const QString &oQue)
{
    const QString nome = QDir::toNativeSeparators(arquivo);
    if (linha > 0)
        throw ExtratoInvalido(tr("Extrato \"%1\", linha %2: %3.").arg(nome).arg(linha).arg(oQue));
    throw ExtratoInvalido(tr("Extrato \"%1\": %2.").arg(nome, oQue));
}

QString detalhe::soDigitos(const QString &texto)
{
    QString digitos;
    for (QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && !(digitos.isEmpty() && c == QLatin1Char('0')))
            digitos += c;
    }
    return digitos.isEmpty() && texto.contains(QLatin1Char('0')) ? QStringLiteral("0") : digitos;
}

Extrato lerExtrato(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        recusar(caminho, 0, tr("o arquivo não pôde ser aberto (%1)").arg(arquivo.errorString()));
    const QByteArray inicio = arquivo.peek(4096);
    if (pareceOfx(inicio)) {
        arquivo.close();
        return lerOfx(caminho);
    }
    if (pareceCnab240(inicio))
        return lerCnab240(arquivo.readAll(), caminho);
    recusar(caminho, 0, tr("o arquivo não é um extrato OFX nem CNAB 240"));
}

void conferirConta(const Extrato &extrato, const ContaExtrato &esperada)
{
    const ContaExtrato &tem = extrato.conta;
    const QString banco = detalhe::soDigitos(tem.banco);
    const QString agencia = detalhe::soDigitos(tem.agencia);
    const QString conta = detalhe::soDigitos(tem.conta);
    const QString bancoEsperado = detalhe::soDigitos(esperada.banco);
    const QString agenciaEsperada = detalhe::soDigitos(esperada.agencia);
    const QString contaEsperada = detalhe::soDigitos(esperada.conta);
    if (!bancoEsperado.isEmpty() && banco != bancoEsperado)
        recusar(extrato.arquivo, 0, tr("o extrato é do banco %1, e a conta escolhida é do banco %2")
                                        .arg(tem.banco, esperada.banco));
    // The statement may glue the check digit to the account number.
    const bool mesmaConta = conta == contaEsperada ||
                            (conta.size() == contaEsperada.size() + 1 && conta.startsWith(contaEsperada));
    const bool mesmaAgencia = agencia.isEmpty() || agenciaEsperada.isEmpty() || agencia == agenciaEsperada;
    if (!mesmaConta || !mesmaAgencia)
        recusar(extrato.arquivo, 0, tr("o extrato é da agência %1, conta %2, e a conta escolhida é a agência %3, "
                                       "conta %4")
                                        .arg(tem.agencia, tem.conta, esperada.agencia, esperada.conta));
    if (!esperada.moeda.isEmpty() && !tem.moeda.isEmpty() && tem.moeda != esperada.moeda)
        recusar(extrato.arquivo, 0, tr("o extrato está em %1, e a conta escolhida é em %2")
                                        .arg(tem.moeda, esperada.moeda));
}

} // namespace orbek::conciliacao
