// The OFX reader: libofx runs in the helper program orbek-ler-ofx, a child
// process with a time limit, and its answer comes back over a pipe. Fuzzed,
// libofx neither crashed nor hung on small files; but its SGML parser
// (OpenSP) spends time in the square of the unclosed elements of a broken
// file (20,000 of them, 60 KB: 10 seconds; ten times as many: many
// minutes), and libofx loses memory on files cut short. In a child process
// neither reaches the program.

#include "module/conciliacao/leitura/leitorofx.h"

#include "module/conciliacao/leitura/leitorofx_p.h"
#include "module/conciliacao/leitura/leitura_p.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <dlfcn.h>

namespace orbek::conciliacao {

using detalhe::recusar;

namespace {

// Beside the module's library (or the program it is linked into).
QString programaLeitor()
{
    const QByteArray indicado = qgetenv("ORBEK_LER_OFX");
    if (!indicado.isEmpty())
        return QString::fromLocal8Bit(indicado);
    QString aqui;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&programaLeitor), &info) != 0 && info.dli_fname != nullptr)
        aqui = QString::fromLocal8Bit(info.dli_fname);
    if (!QFileInfo(aqui).isAbsolute())
        aqui = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(aqui).absolutePath() + QStringLiteral("/orbek-ler-ofx");
}

void parar(QProcess &leitor)
{
    leitor.kill();
    leitor.waitForFinished(-1);
}

} // namespace

Extrato lerOfx(const QString &caminho, const OpcoesLeitura &opcoes)
{
    if (!QFileInfo(caminho).isFile())
        recusar(caminho, 0, QCoreApplication::translate("LeituraExtrato", "o arquivo não pôde ser aberto"));
    // libofx copies the file into TMPDIR; a helper stopped at the limit
    // leaves its copy there, which goes with this folder.
    const QTemporaryDir temporaria;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (temporaria.isValid())
        ambiente.insert(QStringLiteral("TMPDIR"), temporaria.path());
    // The helper words its refusals in the interface's language.
    ambiente.insert(QStringLiteral("ORBEK_IDIOMA"), QLocale().name());
    QProcess leitor;
    leitor.setProcessEnvironment(ambiente);
    leitor.setProgram(programaLeitor());
    leitor.setArguments({caminho, caminho});
    leitor.setStandardErrorFile(QProcess::nullDevice());
    leitor.start(QIODevice::ReadOnly);
    if (!leitor.waitForStarted(-1))
        recusar(caminho, 0,
                QCoreApplication::translate("LeituraExtrato", "o leitor de OFX %1 não pôde ser iniciado (%2)")
                    .arg(leitor.program(), leitor.errorString()));
    QElapsedTimer relogio;
    relogio.start();
    while (!leitor.waitForFinished(100)) {
        if (leitor.state() == QProcess::NotRunning)
            break;
        if (opcoes.cancelado && opcoes.cancelado()) {
            parar(leitor);
            platform::abortSilently();
        }
        if (relogio.elapsed() >= opcoes.limite.count()) {
            parar(leitor);
            recusar(
                caminho, 0,
                QCoreApplication::translate("LeituraExtrato",
                                            "a biblioteca OFX não terminou de ler o arquivo em %1 segundos; o arquivo "
                                            "pode estar corrompido")
                    .arg(std::chrono::duration_cast<std::chrono::seconds>(opcoes.limite).count()));
        }
    }
    // A whole answer counts even if the helper stumbled after giving it.
    if (std::optional<Extrato> lido = detalhe::lerResposta(leitor.readAllStandardOutput()))
        return std::move(*lido);
    const QString como = leitor.exitStatus() == QProcess::CrashExit
        ? QCoreApplication::translate("LeituraExtrato", "caiu")
        : QCoreApplication::translate("LeituraExtrato", "terminou com o código %1").arg(leitor.exitCode());
    recusar(
        caminho, 0,
        QCoreApplication::translate("LeituraExtrato", "a biblioteca OFX falhou ao ler o arquivo (o leitor de OFX %1)")
            .arg(como));
}

bool pareceOfx(const QByteArray &inicio)
{
    const QByteArray cabeca = inicio.left(4096).toUpper();
    return cabeca.contains("OFXHEADER") || cabeca.contains("<OFX>");
}

} // namespace orbek::conciliacao
