#pragma once
// Text forms of XML Schema simple values as the services write them.

#include <QDateTime>
#include <QString>

#include <optional>

namespace platform::soap::xmltext {

QString boolean(bool value);
std::optional<bool> parseBoolean(const QString &text);
// xs:decimal has no exponent: fixed notation without trailing zeros.
QString decimal(double value);
QString dateTime(const QDateTime &value);

} // namespace platform::soap::xmltext
