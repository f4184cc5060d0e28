// The dialect reader on any text: it translates or refuses with
// TranslateError, never crashes, hangs or throws anything else, and gives
// the same translation twice.

#include "platform/sql/translator.h"
#include "tests/platform/sql/fake_catalog.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace platform::sql;
    static const test::FakeCatalog catalog;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    parameterNames(text);
    QString first;
    try {
        first = translate(text, Target::SQLite, catalog).text;
    } catch (const TranslateError &) {
        return 0;
    }
    if (translate(text, Target::SQLite, catalog).text != first)
        std::abort();
    return 0;
}
