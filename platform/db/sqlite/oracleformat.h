#pragma once
// Oracle's format models for TO_CHAR, TO_DATE and TRUNC, text in, text out.
// Numbers use Oracle's default separators ('.' decimal, ',' group); month
// and day names are Brazilian Portuguese, as the ERP's sessions set them.
// Models these functions do not know throw ConversionError naming them.

#include "platform/core/datetime.h"

#include <QString>
#include <optional>

namespace platform::db::sqlite::oracle {

// TO_CHAR(n) without a model: the shortest text, as Oracle writes it
// (0.5 → ".5", 12 → "12").
QString numberToText(double value);

// True when `model` is a number model (9 0 . , D G FM S MI) rather than a
// date model.
bool isNumberModel(const QString &model);

// TO_CHAR(1, '09') → " 01": a blank holds the sign's place unless FM is
// given; too many digits give '#'s.
QString numberToChar(double value, const QString &model);

// TO_CHAR(date, 'DD/MM/YYYY HH24:MI:SS').
QString dateToChar(DateTime value, const QString &model);

// TO_DATE(text, model); nullopt when the text is no date in that model.
std::optional<DateTime> toDate(const QString &text, const QString &model);

// TRUNC(date[, 'MM' | 'YYYY' | ...]); no model drops the time.
DateTime truncDate(DateTime value, const QString &model);

// TRUNC(n[, digits]) toward zero and ROUND(n[, digits]) half away from
// zero, on the decimal digits people see (TRUNC(1.15, 2) is 1.15, not 1.14;
// ROUND(2.675, 2) is 2.68). Negative digits work left of the point.
double truncNumber(double value, int digits);
double roundNumber(double value, int digits);

} // namespace platform::db::sqlite::oracle
