// SYSDATE, TO_DATE, TO_CHAR and TRUNC of dates. Dates travel as day counts, so a
// number given where a date is expected is already one.

#include "platform/db/sqlite/oraclefunctions.h"

#include "platform/core/errors.h"
#include "platform/db/routines.h"
#include "platform/db/sqlite/oracleformat.h"

#include <QCoreApplication>

namespace platform::db::sqlite::functions {

Variant sysdate(FunctionCall &)
{
    return RoutineRegistry::instance().now();
}

Variant toDate(FunctionCall &call)
{
    const Variant &value = call.arg(0);
    if (value.isNumber())
        return value;
    const QString text = textOf(value);
    const QString model = call.args.size() > 1 ? textOf(call.arg(1)) : QStringLiteral("DD/MM/YYYY");
    const auto date = oracle::toDate(text, model);
    if (!date)
        throw ConversionError(QCoreApplication::translate("OracleFunctions", "ORA-01858: \"%1\" não é uma data no formato %2.")
                                  .arg(text, model));
    return *date;
}

// Without a model, the Brazilian session's date format.
Variant toCharDate(FunctionCall &call)
{
    const QString model = call.args.size() > 1 ? textOf(call.arg(1)) : QStringLiteral("DD/MM/YYYY");
    return oracle::dateToChar(dateOf(call.arg(0)), model);
}

Variant truncDate(FunctionCall &call)
{
    const QString model = call.args.size() > 1 ? textOf(call.arg(1)) : QString();
    return oracle::truncDate(dateOf(call.arg(0)), model);
}

} // namespace platform::db::sqlite::functions
