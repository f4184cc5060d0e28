/*
 * Registers a table of built-ins on a SQLite connection and runs them all through one callback.
 * For each entry SQLite keeps a small binding of table row and connection, which callFunction
 * reads back to check the argument count, convert the arguments, apply the Null rule and call the
 * body. Bodies return a Variant or throw, and a throw ends in the connection's functionFailed. The
 * conversion helpers here give the bodies one shared reading of text, numbers and dates.
 */
#include "platform/db/sqlite/oraclefunctions.h"

#include "platform/core/errors.h"
#include "platform/db/sqlite/oracleformat.h"
#include "platform/db/sqlite/sqliteconnection.h"
#include "platform/db/sqlite/values.h"

#include <QCoreApplication>
#include <cmath>

namespace platform::db::sqlite {

namespace {

using namespace functions;
using enum NullArguments;
using enum Determinism;

// Bindings keep pointers to these rows, so the table must live as long as any connection that
// registered them.
const OracleFunction kFunctions[] = {
    {"ORA_SYSDATE", 0, 0, GiveNull, Volatile, sysdate},
    {"ORA_USER", 0, 0, GiveNull, Volatile, user},
    {"ORA_TO_CHAR", 1, 2, GiveNull, Deterministic, toChar},
    {"ORA_TO_CHAR_DATE", 1, 2, GiveNull, Deterministic, toCharDate},
    {"ORA_TO_DATE", 1, 2, GiveNull, Volatile, toDate}, // a model without a year takes the current one
    {"ORA_TO_NUMBER", 1, 2, GiveNull, Deterministic, toNumber},
    {"ORA_TRUNC_DATE", 1, 2, GiveNull, Deterministic, truncDate},
    {"ORA_TRUNC_NUM", 1, 2, GiveNull, Deterministic, truncNumber},
    {"ORA_ROUND", 1, 2, GiveNull, Deterministic, round},
    {"ORA_MOD", 2, 2, GiveNull, Deterministic, mod},
    {"ORA_SUBSTR", 2, 3, GiveNull, Deterministic, substr},
    {"ORA_UPPER", 1, 1, GiveNull, Deterministic, upper},
    {"ORA_LOWER", 1, 1, GiveNull, Deterministic, lower},
    {"ORA_INSTR", 2, 4, GiveNull, Deterministic, instr},
    {"ORA_LPAD", 2, 3, GiveNull, Deterministic, lpad},
    {"ORA_RPAD", 2, 3, GiveNull, Deterministic, rpad},
    {"ORA_CONCAT", 1, -1, Pass, Deterministic, concat},
    {"ORA_REPLACE", 2, 3, Pass, Deterministic, replace},
    {"ORA_TRIM", 1, 2, GiveNull, Deterministic, trim},
    {"ORA_LTRIM", 1, 2, GiveNull, Deterministic, ltrim},
    {"ORA_RTRIM", 1, 2, GiveNull, Deterministic, rtrim},
    {"ORA_GREATEST", 1, -1, GiveNull, Deterministic, greatest},
    {"ORA_LEAST", 1, -1, GiveNull, Deterministic, least},
    {"ORA_NEXTVAL", 1, 1, GiveNull, Volatile, nextval},
    {"ORA_CURRVAL", 1, 1, GiveNull, Volatile, currval},
};

// Allocated once per function and connection, and freed by SQLite through the destructor callback
// given at registration.
struct Binding {
    const OracleFunction *function;
    SqliteConnection *connection;
};

// "ORA_SUBSTR" is SUBSTR to whoever wrote the statement.
QString oracleName(const OracleFunction &f)
{
    // Drops the first four characters, so each table name has to start with "ORA_" for messages to
    // read well.
    return QString::fromLatin1(f.name).mid(4);
}

// SQLite calls this from C code, so no exception may leave it; everything that can throw stays
// inside the try.
void callFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const auto *binding = static_cast<const Binding *>(sqlite3_user_data(context));
    const OracleFunction &f = *binding->function;
    try {
        // SQLite accepts any count for these functions, so the limits are enforced here:
        // ORA_SUBSTR with one argument fails, while a maxArgs of -1 skips the upper test.
        if (argc < f.minArgs || (f.maxArgs >= 0 && argc > f.maxArgs))
            throw DatabaseError(QCoreApplication::translate("OracleFunctions", "Número errado de argumentos para %1: %2.").arg(oracleName(f)).arg(argc),
                                {.category = DatabaseError::Category::Syntax,
                                 .databaseText = QStringLiteral("ORA-00909: invalid number of arguments"),
                                 .nativeCode = 909});
        FunctionCall call{*binding->connection, {}};
        call.args.reserve(argc);
        for (int i = 0; i < argc; ++i) {
            Variant value = argumentValue(argv[i]);
            // The first Null ends the call, and later arguments are not even converted. The count
            // was checked before, so a wrong count is an error even with a Null among the
            // arguments.
            if (value.isNull() && f.nulls == GiveNull) {
                sqlite3_result_null(context);
                return;
            }
            call.args.push_back(std::move(value));
        }
        setResult(context, f.body(call));
    } catch (...) {
        binding->connection->functionFailed(context);
    }
}

} // namespace

const Variant &FunctionCall::arg(std::size_t i) const
{
    // Static because the result is a reference, which must stay valid after the return.
    static const Variant null;
    return i < args.size() ? args[i] : null;
}

int registerOracleFunctions(SqliteConnection &connection)
{
    for (const OracleFunction &f : kFunctions) {
        // The deterministic flag lets SQLite reuse a result for equal constant arguments, which
        // would be wrong for NEXTVAL or SYSDATE.
        const int flags = SQLITE_UTF8 | (f.determinism == Deterministic ? SQLITE_DETERMINISTIC : 0);
        // SQLite runs the deleter even when this call fails, so the binding must not be deleted
        // again on the error path.
        const int rc = sqlite3_create_function_v2(connection.handle(), f.name, -1, flags, new Binding{&f, &connection},
                                                  callFunction, nullptr, nullptr,
                                                  [](void *p) { delete static_cast<Binding *>(p); });
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

QString textOf(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Int: return QString::number(value.asInt());
    case Variant::Type::Float: return oracle::numberToText(value.asFloat());
    // A date turns into its day count as text, not into a formatted date; formatting takes a
    // model.
    case Variant::Type::Date: return oracle::numberToText(value.asDate().days());
    case Variant::Type::Bool: return value.asBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return value.toString();
    }
}

double numberOf(const Variant &value)
{
    if (const auto d = value.tryDouble())
        return *d;
    throw ConversionError(QCoreApplication::translate("OracleFunctions", "ORA-01722: número inválido: %1").arg(value.debugString()));
}

qint64 integerOf(const Variant &value)
{
    if (value.type() == Variant::Type::Int)
        return value.asInt();
    // 2.9 gives 2 and -2.9 gives -2. Int values return earlier, so large ones don't lose digits by
    // passing through a double.
    return qint64(std::trunc(numberOf(value)));
}

DateTime dateOf(const Variant &value)
{
    return coerce(value, FieldType::DateTime).toDateTime();
}

Variant numberResult(double value)
{
    constexpr double kExactIntegers = 9007199254740992.0; // 2^53
    // Below 2^53 a double holds whole numbers exactly, so 3.0 becomes Int 3 while 2.5 stays Float.
    // Infinity and NaN must be ruled out first, as casting them to an integer is undefined.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < kExactIntegers)
        return Variant(std::int64_t(value));
    return Variant(value);
}

namespace functions {

Variant user(FunctionCall &call)
{
    return call.connection.userName();
}

Variant nextval(FunctionCall &call)
{
    // The table's GiveNull keeps a Null name from getting here.
    return Variant(std::int64_t(call.connection.nextValue(textOf(call.arg(0)))));
}

Variant currval(FunctionCall &call)
{
    return Variant(std::int64_t(call.connection.currentValue(textOf(call.arg(0)))));
}

} // namespace functions

} // namespace platform::db::sqlite
