#include "platform/soap/xmltext.h"

#include "platform/soap/remotable.h"

#include <QCoreApplication>

#include <cmath>

namespace platform::soap::xmltext {

QString boolean(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

std::optional<bool> parseBoolean(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == QLatin1String("true") || trimmed == QLatin1String("1"))
        return true;
    if (trimmed == QLatin1String("false") || trimmed == QLatin1String("0"))
        return false;
    return std::nullopt;
}

QString decimal(double value)
{
    if (!std::isfinite(value))
        throw SoapError(QCoreApplication::translate(
            "SoapClient", "Um valor decimal infinito ou indefinido não pode ser enviado ao serviço."));
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString dateTime(const QDateTime &value)
{
    return value.toString(Qt::ISODateWithMs);
}

} // namespace platform::soap::xmltext
