#pragma once
// The named parameters of a query (":conta"), each with a value and the data
// type it is bound as. Found in the SQL text; a name used twice is one
// parameter.

#include "platform/core/variant.h"
#include "platform/db/driver.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform::db {

class Param {
public:
    explicit Param(QString name) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; } // upper-case
    FieldType dataType() const { return m_dataType; }
    void setDataType(FieldType type) { m_dataType = type; }

    const Variant &value() const { return m_value; }
    bool isNull() const { return m_value.isNull(); }
    // False until a value is given; running a statement with such a
    // parameter is an error rather than a silent Null.
    bool bound() const { return m_bound; }
    void setBound(bool bound) { m_bound = bound; }

    void setValue(const Variant &value);
    // These also set the data type the value is bound as.
    void setAsFloat(double value);
    void setAsString(const QString &value);
    void setAsDateTime(DateTime value);
    void setAsInteger(int value);
    // Null is a value: the parameter binds Null.
    void clear() { setValue(Variant()); }

private:
    QString m_name;
    FieldType m_dataType = FieldType::Unknown;
    Variant m_value;
    bool m_bound = false;
};

class Params {
public:
    int count() const { return int(m_params.size()); }
    Param &at(int index) const { return *m_params[size_t(index)]; }
    Param *findParam(const QString &name) const; // without case; nullptr when missing
    Param &paramByName(const QString &name) const;

    // The parameters of new SQL text, in order of first use. Parameters
    // whose names remain keep their objects and values.
    void setNames(const QStringList &names);

private:
    std::vector<std::unique_ptr<Param>> m_params;
};

// First line of a statement as errors carry it.
QString statementFirstLine(const QString &sql);
// The error for a parameter that has no value.
DatabaseError missingParameter(const QString &name, const QString &sql);
// Binds `params` by name to a statement prepared from `sql`.
void bindParams(Statement &statement, const Params &params, const QString &sql);

} // namespace platform::db
