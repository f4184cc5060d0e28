/*
 * Shared helpers of the statement readers: recusar turns a fault into the one exception they
 * throw, and soDigitos brings bank, branch and account numbers to a form that compares as text.
 */
#include "module/conciliacao/leitura/leitura_p.h"

#include <QCoreApplication>
#include <QDir>

namespace orbek::conciliacao {

void detalhe::recusar(const QString &arquivo, int linha, const QString &oQue)
{
    const QString nome = QDir::toNativeSeparators(arquivo);
    // One arg() for all: a file named "extrato%2.ret" stays as it is.
    if (linha > 0)
        throw ExtratoInvalido(QCoreApplication::translate("LeituraExtrato", "Extrato \"%1\", linha %2: %3.")
                                  .arg(nome, QString::number(linha), oQue));
    throw ExtratoInvalido(QCoreApplication::translate("LeituraExtrato", "Extrato \"%1\": %2.").arg(nome, oQue));
}

QString detalhe::soDigitos(const QString &texto)
{
    QString digitos;
    for (QChar c : texto) {
        // Zeros are dropped only until the first other digit is kept: "0010-20" gives "1020".
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && !(digitos.isEmpty() && c == QLatin1Char('0')))
            digitos += c;
    }
    // A number made of zeros alone stays "0", so it differs from a text without digits, which
    // gives an empty string.
    return digitos.isEmpty() && texto.contains(QLatin1Char('0')) ? QStringLiteral("0") : digitos;
}

} // namespace orbek::conciliacao
