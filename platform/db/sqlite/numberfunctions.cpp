// TO_CHAR, TO_NUMBER, TRUNC and ROUND of numbers, MOD, GREATEST and LEAST.

#include "platform/db/sqlite/oraclefunctions.h"

#include "platform/db/sqlite/oracleformat.h"

#include <cmath>

namespace platform::db::sqlite::functions {

namespace {

// Oracle compares as the first argument's type: numbers as numbers, the
// rest as text in binary order.
Variant extreme(FunctionCall &call, bool greatest)
{
    const Variant &first = call.arg(0);
    if (first.isNumber()) {
        std::size_t best = 0;
        double bestValue = numberOf(first);
        for (std::size_t i = 1; i < call.args.size(); ++i) {
            const double value = numberOf(call.args[i]);
            if (greatest ? value > bestValue : value < bestValue) {
                best = i;
                bestValue = value;
            }
        }
        return call.args[best].isNumber() ? call.args[best] : numberResult(bestValue);
    }
    QString best = textOf(first);
    for (std::size_t i = 1; i < call.args.size(); ++i) {
        const QString value = textOf(call.args[i]);
        const int order = QString::compare(value, best, Qt::CaseSensitive);
        if (greatest ? order > 0 : order < 0)
            best = value;
    }
    return best;
}

} // namespace

Variant toChar(FunctionCall &call)
{
    const Variant &value = call.arg(0);
    if (call.args.size() < 2)
        return value.isText() ? value : Variant(textOf(value));
    // Dates travel as day counts, so the model tells a date from a number.
    const QString model = textOf(call.arg(1));
    if (oracle::isNumberModel(model))
        return oracle::numberToChar(numberOf(value), model);
    return oracle::dateToChar(dateOf(value), model);
}

Variant toNumber(FunctionCall &call)
{
    const Variant &value = call.arg(0);
    if (value.isNumber())
        return value;
    if (call.args.size() < 2)
        return numberResult(numberOf(value));
    // With a model the text is written as the model says: ',' groups, '.' decimals.
    QString text = textOf(value).trimmed();
    text.remove(QLatin1Char(','));
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? numberResult(number) : numberResult(numberOf(value));
}

Variant truncNumber(FunctionCall &call)
{
    const Variant &value = call.arg(0);
    const qint64 digits = call.args.size() > 1 ? integerOf(call.arg(1)) : 0;
    if (value.type() == Variant::Type::Int && digits >= 0)
        return value;
    return numberResult(oracle::truncNumber(numberOf(value), int(digits)));
}

Variant round(FunctionCall &call)
{
    const Variant &value = call.arg(0);
    const qint64 digits = call.args.size() > 1 ? integerOf(call.arg(1)) : 0;
    if (value.type() == Variant::Type::Int && digits >= 0)
        return value;
    return numberResult(oracle::roundNumber(numberOf(value), int(digits)));
}

// Oracle's MOD keeps the dividend's sign, and MOD(n, 0) is n.
Variant mod(FunctionCall &call)
{
    const Variant &a = call.arg(0);
    const Variant &b = call.arg(1);
    if (a.type() == Variant::Type::Int && b.type() == Variant::Type::Int)
        return b.asInt() == 0 ? a : Variant(std::int64_t(a.asInt() % b.asInt()));
    const double divisor = numberOf(b);
    return divisor == 0 ? numberResult(numberOf(a)) : numberResult(std::fmod(numberOf(a), divisor));
}

Variant greatest(FunctionCall &call)
{
    return extreme(call, true);
}

Variant least(FunctionCall &call)
{
    return extreme(call, false);
}

} // namespace platform::db::sqlite::functions
