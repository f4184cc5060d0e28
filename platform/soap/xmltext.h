#pragma once
// Text forms of XML Schema simple values as the services write them.

#include <QDateTime>
#include <QString>

#include <optional>

namespace platform::soap {

// An xs:decimal held as its canonical text, so that no digit is lost on the
// way to the service: no exponent, no leading or trailing zeros, "0" for zero.
class Decimal {
public:
    Decimal() = default;
    explicit Decimal(qint64 value);
    // The xs:decimal lexical form: an optional sign, digits and at most one
    // point ("12", "-0.50", ".5"); nothing else, no exponent.
    static std::optional<Decimal> fromText(QStringView text);
    // The shortest digits that read back as the same double (0.1 is "0.1",
    // 1e-12 is "0.000000000001"); infinity and NaN are refused with SoapError.
    static Decimal fromDouble(double value);

    const QString &toString() const { return m_text; }
    friend bool operator==(const Decimal &, const Decimal &) = default;

private:
    QString m_text = QStringLiteral("0");
};

namespace xmltext {

QString boolean(bool value);
std::optional<bool> parseBoolean(const QString &text);
// xs:decimal has no exponent: fixed notation without trailing zeros.
QString decimal(double value);
QString dateTime(const QDateTime &value);

// The position of the first character that XML 1.0 cannot carry (control
// characters other than tab and line ends, lone surrogates, U+FFFE and
// U+FFFF), or -1 when there is none.
qsizetype firstInvalidCharacter(QStringView text);
// The code of the character at `position`, as "U+0001".
QString characterCode(QStringView text, qsizetype position);

} // namespace xmltext

} // namespace platform::soap

Q_DECLARE_METATYPE(platform::soap::Decimal)
