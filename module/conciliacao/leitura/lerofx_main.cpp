// orbek-ler-ofx FILE NAME: reads the OFX statement FILE with libofx and
// writes the answer (the statement, or why it was refused, naming the file
// NAME) on standard output. The module runs it as a child process with a
// time limit: libofx and its SGML parser take minutes over some broken
// files and lose memory on others, and whatever happens here ends with
// this process.

#include "module/conciliacao/leitura/leitorofx_p.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <cstdio>

using namespace orbek::conciliacao;

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("uso: orbek-ler-ofx ARQUIVO NOME\n", stderr);
        return 2;
    }
    QCoreApplication application(argc, argv);
    // The catalogs the module carries, built into this program too: the
    // module says which language through ORBEK_IDIOMA (a locale name).
    QTranslator catalogo;
    const QString idioma = QLocale(qEnvironmentVariable("ORBEK_IDIOMA")).name().left(2);
    if (idioma != QLatin1String("pt") && catalogo.load(QStringLiteral(":/i18n/orbek_%1.qm").arg(idioma)))
        QCoreApplication::installTranslator(&catalogo);
    const QString caminho = QString::fromLocal8Bit(argv[1]);
    const QString nome = QString::fromLocal8Bit(argv[2]);
    QByteArray resposta;
    try {
        resposta = detalhe::resposta(detalhe::lerOfxComLibofx(caminho, nome));
    } catch (const ExtratoInvalido &recusa) {
        resposta = detalhe::resposta(recusa);
    }
    const bool escrito =
        std::fwrite(resposta.constData(), 1, std::size_t(resposta.size()), stdout) == std::size_t(resposta.size());
    return escrito && std::fflush(stdout) == 0 ? 0 : 1;
}
