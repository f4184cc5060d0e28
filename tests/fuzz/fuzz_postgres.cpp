// The PostgreSQL writer on any text the reader accepts: it translates or
// refuses with TranslateError, never crashes, hangs or throws anything else,
// and gives the same translation twice. A hang is what to look for: the
// writer once wrote both operands of + and - twice, so that each term of a
// chain doubled the time.

#include "platform/sql/translator.h"
#include "tests/platform/sql/fake_catalog.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace platform::sql;
    static const test::FakeCatalog catalog;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString first;
    try {
        first = translate(text, Target::PostgreSQL, catalog).text;
    } catch (const TranslateError &) {
        return 0;
    }
    if (translate(text, Target::PostgreSQL, catalog).text != first)
        std::abort();
    return 0;
}
