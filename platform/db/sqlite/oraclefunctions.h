#pragma once
// Oracle's built-ins as SQLite functions on every connection (the translator
// writes SUBSTR as ORA_SUBSTR...), with Oracle's meaning: Null in gives Null
// out unless the entry says otherwise, and empty text is Null. The table in
// oraclefunctions.cpp lists them all; adding one is a line there.

#include "platform/core/variant.h"

#include <vector>

namespace platform::db::sqlite {

class SqliteConnection;

struct FunctionCall {
    SqliteConnection &connection;
    std::vector<Variant> args;
    // Null for an argument not given.
    const Variant &arg(std::size_t i) const;
};

enum class NullArguments {
    GiveNull, // any Null argument gives Null without calling the body
    Pass,     // the body sees them (CONCAT)
};

enum class Determinism { Deterministic, Volatile };

struct OracleFunction {
    const char *name;
    int minArgs;
    int maxArgs; // -1: any number
    NullArguments nulls;
    Determinism determinism;
    Variant (*body)(FunctionCall &call);
};

// Registers every entry of the table; returns the first failing result code.
int registerOracleFunctions(SqliteConnection &connection);

// Oracle's implicit conversions, shared by the bodies. They throw
// ConversionError with Oracle's own error number in the text.
QString textOf(const Variant &value);
double numberOf(const Variant &value);
qint64 integerOf(const Variant &value); // truncated toward zero, as Oracle's positions are
DateTime dateOf(const Variant &value);
// A number result: Int when it is whole, Float otherwise.
Variant numberResult(double value);

// The bodies, by family.
namespace functions {
// textfunctions.cpp
Variant substr(FunctionCall &call);
Variant upper(FunctionCall &call);
Variant lower(FunctionCall &call);
Variant instr(FunctionCall &call);
Variant lpad(FunctionCall &call);
Variant rpad(FunctionCall &call);
Variant concat(FunctionCall &call);
Variant replace(FunctionCall &call);
Variant trim(FunctionCall &call);
Variant ltrim(FunctionCall &call);
Variant rtrim(FunctionCall &call);
// numberfunctions.cpp
Variant toChar(FunctionCall &call);
Variant toNumber(FunctionCall &call);
Variant truncNumber(FunctionCall &call);
Variant round(FunctionCall &call);
Variant mod(FunctionCall &call);
Variant greatest(FunctionCall &call);
Variant least(FunctionCall &call);
// datefunctions.cpp
Variant sysdate(FunctionCall &call);
Variant toDate(FunctionCall &call);
Variant toCharDate(FunctionCall &call);
Variant truncDate(FunctionCall &call);
// oraclefunctions.cpp
Variant user(FunctionCall &call);
Variant nextval(FunctionCall &call);
Variant currval(FunctionCall &call);
} // namespace functions

} // namespace platform::db::sqlite
