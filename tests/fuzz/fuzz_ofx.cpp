// libofx and our callbacks on any bytes, in this process (the module runs
// the same code in its helper program orbek-ler-ofx): a statement or a
// refusal with a message, never a crash. scripts/fuzz runs it without the
// leak check: libofx loses memory on files cut short.

#include "module/conciliacao/leitura/leitorofx.h"
#include "module/conciliacao/leitura/leitorofx_p.h"

#include <QTemporaryFile>

#include <cstdint>

using namespace orbek::conciliacao;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    pareceOfx(bytes);
    // libofx reads files only.
    QTemporaryFile arquivo;
    if (!arquivo.open() || arquivo.write(bytes) != bytes.size() || !arquivo.flush())
        return 0;
    try {
        detalhe::lerOfxComLibofx(arquivo.fileName(), QStringLiteral("fuzz.ofx"));
    } catch (const ExtratoInvalido &) { }
    return 0;
}
