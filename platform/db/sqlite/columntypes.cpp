/*
 * Maps three descriptions of a column to a FieldType: the declared type's text, the translator's
 * hint and SQLite's storage class. The functions share no state, and each answers Unknown when its
 * source does not tell, which leaves the caller free to ask another. The declared type is matched
 * mostly by substring, so the order of its tests is part of the result.
 */
#include "platform/db/sqlite/columntypes.h"

#include <QStringList>
#include <sqlite3.h>

namespace platform::db::sqlite {

namespace {

// Oracle's NUMBER(p) up to 9 digits fits a 32-bit integer field, as the
// ERP's client library typed it; wider or scaled numbers are floating.
constexpr int kMaxIntegerPrecision = 9;

} // namespace

DeclaredType fromDeclaredType(const QString &declared)
{
    // "VARCHAR2(40 CHAR)", "NUMBER(12, 2)": a base name and up to two numbers.
    const QString upper = declared.trimmed().toUpper();
    const qsizetype open = upper.indexOf(QLatin1Char('('));
    const QString base = (open < 0 ? upper : upper.left(open)).trimmed();
    bool hasPrecision = false;
    int precision = 0;
    int scale = 0;
    if (open >= 0) {
        const qsizetype close = upper.indexOf(QLatin1Char(')'), open);
        // Without a closing parenthesis the rest of the text is taken. "40 CHAR" is cut at the
        // blank below, leaving 40.
        const QStringList parts = upper.mid(open + 1, close < 0 ? -1 : close - open - 1).split(QLatin1Char(','));
        const QString first = parts.first().trimmed().section(QLatin1Char(' '), 0, 0);
        precision = first.toInt(&hasPrecision);
        if (parts.size() > 1)
            scale = parts[1].trimmed().toInt();
    }

    if (base.isEmpty())
        return {};
    if (base.contains(u"DATE") || base.contains(u"TIMESTAMP"))
        return {FieldType::DateTime, 0};
    // Text is the one family that keeps its size; 0 means that none was declared.
    if (base.contains(u"CHAR") || base.contains(u"CLOB") || base.contains(u"TEXT"))
        return {FieldType::String, hasPrecision ? precision : 0};
    if (base.contains(u"BLOB") || base.contains(u"RAW"))
        return {FieldType::Blob, 0};
    if (base.contains(u"INT"))
        return {FieldType::Integer, 0};
    // NUMBER(9) is Integer; NUMBER(10), NUMBER(5,2) and a bare NUMBER are Float, and so is
    // NUMBER(*,2), whose "*" does not parse as a precision.
    if (base == u"NUMBER" || base == u"NUMERIC" || base == u"DECIMAL") {
        if (hasPrecision && precision <= kMaxIntegerPrecision && scale == 0)
            return {FieldType::Integer, 0};
        return {FieldType::Float, 0};
    }
    if (base.contains(u"REAL") || base.contains(u"FLOA") || base.contains(u"DOUB") || base.startsWith(u"DEC"))
        return {FieldType::Float, 0};
    return {};
}

FieldType fromHint(sql::ColumnType hint)
{
    switch (hint) {
    // The hint does not tell whole numbers from fractional ones, so it takes the type that holds
    // both.
    case sql::ColumnType::Number: return FieldType::Float;
    case sql::ColumnType::Text: return FieldType::String;
    case sql::ColumnType::Date: return FieldType::DateTime;
    case sql::ColumnType::Blob: return FieldType::Blob;
    case sql::ColumnType::Unknown: break;
    }
    return FieldType::Unknown;
}

// A NULL value falls to Unknown. Dates and booleans have no storage class of their own in SQLite,
// so neither can come from here.
FieldType fromStorageClass(int sqliteType)
{
    switch (sqliteType) {
    case SQLITE_INTEGER: return FieldType::Integer;
    case SQLITE_FLOAT: return FieldType::Float;
    case SQLITE_TEXT: return FieldType::String;
    case SQLITE_BLOB: return FieldType::Blob;
    default: return FieldType::Unknown;
    }
}

} // namespace platform::db::sqlite
