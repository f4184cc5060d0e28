// The masks: number and date formats on any mask and value, and the role
// password hidden in every error text however the SET ROLE statement is
// spelt (blanks, line breaks and comments between its words).

#include "platform/core/format.h"
#include "platform/db/statementtext.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Reads the input from the front, giving zeros once it runs out.
class Bytes {
public:
    Bytes(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    // At the end m_at stops at m_size and the result is 0, so short inputs still drive a whole
    // run.
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    double real()
    {
        // The first byte read ends up as the highest one. Any bit pattern is let through, NaN and
        // infinities included.
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = bits << 8 | byte();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    QString text(std::size_t most)
    {
        // One byte is spent on the length before the text itself: with most at 16, a byte of 20
        // asks for 20 % 17 = 3 bytes.
        const std::size_t n = std::min<std::size_t>(byte() % (most + 1), m_size - std::min(m_at, m_size));
        const QString s = QString::fromUtf8(reinterpret_cast<const char *>(m_data + m_at), qsizetype(n));
        m_at += n;
        return s;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

void formats(Bytes &in)
{
    const QString mask = in.text(40);
    const double value = in.real();
    platform::formatFloat(mask, value);
    // Dates between the years 100 and 9999, as the database keeps them.
    const double day = std::fmod(std::fabs(in.real()), 3'600'000.0) - 657'000.0;
    // fmod of an infinity or a NaN is NaN, so those inputs end here and make no DateTime.
    if (std::isfinite(day))
        platform::formatDateTime(mask, platform::DateTime(day));
    // The mask does a second job as the text of a date to parse.
    platform::parseDate(mask);
}

void rolePassword(Bytes &in)
{
    // The "--" comment carries its own line break, or it would swallow the rest of the statement.
    static const char *const separators[] = {" ", "\n", "\t", "/* a */", "/**/", " -- senha\n", "/* BY x */", "\r\n"};
    const auto separator = [&] {
        QString s;
        // One to three pieces, never none, so two words cannot run together.
        for (int n = 1 + in.byte() % 3; n > 0; --n)
            s += QString::fromLatin1(separators[in.byte() % std::size(separators)]);
        return s;
    };
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString password;
    for (int n = 8 + in.byte() % 24; n > 0; --n)
        password += QLatin1Char(alphabet[in.byte() % (sizeof alphabet - 1)]);
    const bool quoted = in.byte() % 4 == 0;
    // The quotes stay out of password, because the search below is for the bare word.
    const QString written = quoted ? QLatin1Char('"') + password + QLatin1Char('"') : password;
    const QString sql = "SET" + separator() + "ROLE" + separator() + "ORBEK_USER" + separator() + "IDENTIFIED" +
                        separator() + "BY" + separator() + written + separator() + in.text(16);

    const platform::db::SecretMask mask(sql);
    const QString quotedBack = QStringLiteral("near \"%1\": syntax error in %2").arg(password, sql);
    // The statement is cut after 0 to 255 characters, so the cut can fall inside the password.
    const platform::db::DatabaseError error(quotedBack, {.databaseText = sql, .statement = sql.left(in.byte())});
    const platform::db::DatabaseError masked = mask.apply(error);
    for (const QString &text : {mask.apply(sql), masked.message(), masked.databaseText(), masked.statement()}) {
        // Case is ignored, so a password repeated in capitals counts as a leak too.
        if (text.contains(password, Qt::CaseInsensitive))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Bytes in(data, size);
    // The first byte picks the target. An empty input reads as 0 and goes to formats.
    if (in.byte() % 2 == 0)
        formats(in);
    else
        rolePassword(in);
    return 0;
}
