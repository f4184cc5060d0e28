/*
 * Keeps the named parameters of a statement and hands their values to the driver. setNames
 * rebuilds the list when the SQL changes, the setters fill in values and mark them as bound, and
 * bindParams matches them by name to the positions of a prepared statement. A parameter that was
 * never given a value stops the binding with an error.
 */
#include "platform/db/params.h"

#include <QCoreApplication>
#include <algorithm>

namespace platform::db {

// Leaves the data type alone, so a Null given through clear is still bound as the type set
// earlier.
void Param::setValue(const Variant &value)
{
    m_value = value;
    m_bound = true;
}

void Param::setAsFloat(double value)
{
    m_dataType = FieldType::Float;
    setValue(value);
}

void Param::setAsString(const QString &value)
{
    m_dataType = FieldType::String;
    setValue(value);
}

void Param::setAsDateTime(DateTime value)
{
    m_dataType = FieldType::DateTime;
    setValue(value);
}

void Param::setAsInteger(int value)
{
    m_dataType = FieldType::Integer;
    setValue(value);
}

Param *Params::findParam(const QString &name) const
{
    for (const auto &param : m_params) {
        if (param->name().compare(name, Qt::CaseInsensitive) == 0)
            return param.get();
    }
    return nullptr;
}

Param &Params::paramByName(const QString &name) const
{
    if (Param *param = findParam(name))
        return *param;
    throw Error(QCoreApplication::translate("Params", "Parâmetro '%1' não encontrado").arg(name));
}

void Params::setNames(const QStringList &names)
{
    std::vector<std::unique_ptr<Param>> params;
    params.reserve(size_t(names.size()));
    for (const QString &name : names) {
        // Kept parameters are moved out of the old list, which leaves null entries behind; the
        // test of `p` skips those. Pointers to a kept Param stay valid because only its owner
        // changes, while parameters whose names are gone are destroyed with the old list.
        auto kept = std::find_if(m_params.begin(), m_params.end(), [&](const auto &p) {
            return p && p->name().compare(name, Qt::CaseInsensitive) == 0;
        });
        params.push_back(kept != m_params.end() ? std::move(*kept) : std::make_unique<Param>(name.toUpper()));
    }
    m_params = std::move(params);
}

QString statementFirstLine(const QString &sql)
{
    // Blank lines are skipped, so "\n  SELECT 1\r\nFROM T" gives "SELECT 1". Text with nothing but
    // blanks gives an empty string.
    for (const QStringView line : QStringView(sql).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            return line.trimmed().toString();
    }
    return QString();
}

DatabaseError missingParameter(const QString &name, const QString &sql)
{
    DatabaseError::Details details;
    details.category = DatabaseError::Category::Parameter;
    details.statement = statementFirstLine(sql);
    return DatabaseError(
        QCoreApplication::translate("Params", "Nenhum valor informado para o parâmetro '%1'.").arg(name), details);
}

void bindParams(Statement &statement, const Params &params, const QString &sql)
{
    const QStringList &names = statement.paramNames();
    for (int i = 0; i < names.size(); ++i) {
        const Param *param = params.findParam(names[i]);
        // Parameters the statement does not name are ignored. On an error, the positions before
        // this one have already been bound.
        if (!param || !param->bound())
            throw missingParameter(names[i], sql);
        statement.bind(i, param->value(), param->dataType());
    }
}

} // namespace platform::db
