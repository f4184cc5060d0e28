#pragma once
// A database value as the module handles it: Null, a number (integer or
// floating), text, a date-time, a boolean or a blob. Null is a value of its
// own; it equals only Null.

#include "platform/core/datetime.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

namespace platform {

struct Null {
    friend constexpr bool operator==(Null, Null) { return true; }
};

class Variant {
public:
    enum class Type { Null, Int, Float, Text, Date, Bool, Blob };

    Variant() = default;
    Variant(Null) {}
    Variant(int v) : m_v(std::int64_t(v)) {}
    Variant(std::int64_t v) : m_v(v) {}
    Variant(double v) : m_v(v) {}
    Variant(bool v) : m_v(v) {}
    Variant(const QString &v) : m_v(v) {}
    Variant(QString &&v) : m_v(std::move(v)) {}
    Variant(const char *utf8) : m_v(QString::fromUtf8(utf8)) {}
    Variant(DateTime v) : m_v(v) {}
    static Variant blob(QByteArray bytes) { Variant r; r.m_v = std::move(bytes); return r; }

    Type type() const { return Type(m_v.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isNumber() const { return type() == Type::Int || type() == Type::Float; }
    bool isText() const { return type() == Type::Text; }
    bool isDate() const { return type() == Type::Date; }

    // Conversions as the module's code expects them. A conversion that makes
    // no sense (text "abc" to a number) throws ConversionError; Null converts
    // to 0, "", false, day 0 or an empty blob.
    double toDouble() const;
    std::int64_t toInt64() const;
    int toInt() const { return int(toInt64()); }
    bool toBool() const;
    QString toString() const;          // Null gives ""; dates in the short date format
    // Text as typed ("05/03/2024", "5/3/24", "05/03/2024 14:30") or as the
    // database writes it ("2024-03-05 14:30:00").
    DateTime toDateTime() const;
    QByteArray toBlob() const;

    std::optional<double> tryDouble() const; // nullopt for Null or non-numeric text

    // The raw alternatives, for code that switches on type().
    std::int64_t asInt() const { return std::get<std::int64_t>(m_v); }
    double asFloat() const { return std::get<double>(m_v); }
    const QString &asText() const { return std::get<QString>(m_v); }
    DateTime asDate() const { return std::get<DateTime>(m_v); }
    bool asBool() const { return std::get<bool>(m_v); }
    const QByteArray &asBlob() const { return std::get<QByteArray>(m_v); }

    // Null == Null; numbers compare by value whatever their kind; otherwise
    // the types must match.
    friend bool operator==(const Variant &a, const Variant &b);

    // For diagnostics and test output.
    QString debugString() const;

private:
    std::variant<Null, std::int64_t, double, QString, DateTime, bool, QByteArray> m_v;
};

const char *typeName(Variant::Type t);

} // namespace platform
