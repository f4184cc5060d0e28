#pragma once
// Number and date formatting with the masks the forms and reports use,
// always with Brazilian separators (decimal comma, thousands point), whatever
// the machine's locale says.

#include "platform/core/datetime.h"

#include <QString>
#include <optional>

namespace platform {

struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
};

// The module-wide settings (the module sets the short date format at load).
FormatSettings &formatSettings();

// Number mask: sections "positive;negative;zero"; '0' a digit always shown,
// '#' a digit shown when significant, '.' the decimal point, ',' (anywhere,
// never printed) turns on thousands grouping, "..." or '...' literal text,
// any other character literal. Rounds half away from zero. A negative value
// without its own section gets a minus before its first digit; a value that
// rounds to zero takes the zero section (or the positive one) and no sign.
// "###,###,##0.00", ",0.0000", "0.00", "0", "Total:,0". An empty mask gives
// the shortest text.
QString formatFloat(const QString &mask, double value);

// Date mask: d dd ddd dddd, m mm mmm mmmm (minutes right after h), yy yyyy,
// h hh (0-23), n nn, s ss, "/" and ":" as the separators in force, "..." or
// '...' literal text; letters are case-insensitive. "dd/mm/yyyy",
// "\"Câmbio de \" dd/mm/yyyy". Month and day names are Portuguese. An empty
// mask gives the short date, with " hh:nn:ss" when there is a time.
QString formatDateTime(const QString &mask, DateTime value);

// Text typed in the short date format ("05/03/2024", also "5/3/24") to a
// date; nullopt when it is no valid date. Two-digit years land within fifty
// years of this one.
std::optional<DateTime> parseDate(const QString &text);

} // namespace platform
