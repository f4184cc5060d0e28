/*
 * Converts simple values to and from their XML Schema text and finds characters that XML cannot
 * carry. A Decimal is kept as text: fromText checks the form, and canonical reduces sign and
 * digits to one spelling, so equal numbers compare equal as strings. A double is first spelled out
 * in fixed notation and then takes the same path.
 */
#include "platform/soap/xmltext.h"

#include "platform/soap/remotable.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace platform::soap {

namespace {

// Sign, integer digits and fraction digits to the canonical text.
QString canonical(bool negative, QStringView integer, QStringView fraction)
{
    // The last digit stays, so "000" becomes "0" and not an empty text.
    while (integer.size() > 1 && integer.front() == QLatin1Char('0'))
        integer = integer.sliced(1);
    // Text such as ".5" has no integer digits; it comes out as "0.5".
    if (integer.isEmpty())
        integer = u"0";
    while (!fraction.isEmpty() && fraction.back() == QLatin1Char('0'))
        fraction.chop(1);
    QString text = integer.toString();
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction.toString();
    // Compared after the zeros are gone, so "-0.00" gives "0" without a sign.
    if (negative && text != QLatin1String("0"))
        text.prepend(QLatin1Char('-'));
    return text;
}

} // namespace

Decimal::Decimal(qint64 value)
    : m_text(QString::number(value))
{ }

std::optional<Decimal> Decimal::fromText(QStringView text)
{
    // Both digit groups may be empty so that "12." and ".5" match; the length test below then
    // refuses "", "-" and ".".
    static const QRegularExpression form(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch() || (match.capturedLength(2) == 0 && match.capturedLength(3) == 0))
        return std::nullopt;
    Decimal decimal;
    decimal.m_text = canonical(match.capturedView(1) == u"-", match.capturedView(2), match.capturedView(3));
    return decimal;
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw SoapError(QCoreApplication::translate(
            "SoapClient", "Um valor decimal infinito ou indefinido não pode ser enviado ao serviço."));
    // Fixed notation with the fewest digits that give the same double back.
    char digits[400];
    // The buffer holds any finite double: even the smallest ones need fewer than 330 characters in
    // fixed notation.
    const std::to_chars_result written =
        std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed);
    // Can be dereferenced because a finite value gives only an optional minus, digits and at most
    // one point, which fromText accepts.
    return *fromText(QString::fromLatin1(digits, written.ptr - digits));
}

namespace xmltext {

QString boolean(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

std::optional<bool> parseBoolean(const QString &text)
{
    // Only these four spellings count, in lower case: "True" gives no value.
    const QString trimmed = text.trimmed();
    if (trimmed == QLatin1String("true") || trimmed == QLatin1String("1"))
        return true;
    if (trimmed == QLatin1String("false") || trimmed == QLatin1String("0"))
        return false;
    return std::nullopt;
}

QString decimal(double value)
{
    return Decimal::fromDouble(value).toString();
}

QString dateTime(const QDateTime &value)
{
    // The suffix follows the value's time spec: "Z" for UTC, an offset for a fixed offset, nothing
    // for local time.
    return value.toString(Qt::ISODateWithMs);
}

qsizetype firstInvalidCharacter(QStringView text)
{
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index].unicode();
        if (unit >= 0x20 && unit < 0xD800)
            continue;
        if (unit == 0x9 || unit == 0xA || unit == 0xD)
            continue;
        // A high surrogate is good only with a low one right after it. Alone, or at the end of the
        // text, it falls through to the return, as does a low one without its partner.
        if (QChar::isHighSurrogate(unit) && index + 1 < text.size()
            && QChar::isLowSurrogate(text[index + 1].unicode())) {
            // Steps over the low half, which the next round would otherwise report as lone.
            ++index;
            continue;
        }
        if (unit >= 0xE000 && unit <= 0xFFFD)
            continue;
        return index;
    }
    return -1;
}

QString characterCode(QStringView text, qsizetype position)
{
    // Gives the UTF-16 unit, not a combined code point, padded to four digits: 0xB becomes
    // "U+000B". `position` must lie within the text.
    return QStringLiteral("U+%1").arg(uint(text[position].unicode()), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace xmltext

} // namespace platform::soap
