// Balances from the daily totals of ORBEK_FIN.SALDO_CONTA. Each day row
// carries the running balances at its end, so a balance before a date is
// one index seek whatever the length of the history.

#include "erp/db/money.h"
#include "erp/db/routines.h"

#include "platform/db/routines.h"

namespace erp::db {

using platform::Variant;
using platform::db::Routine;
using platform::db::RoutineContext;
using platform::sql::ColumnType;

namespace {

struct Running {
    std::int64_t book = 0; // credits - debits of every movement dated before the day
    std::int64_t bank = 0; // the same, of what the bank had seen by then
};

Running runningBefore(RoutineContext &ctx, const Variant &conta, const Variant &data)
{
    const auto rows = ctx.query(
        QStringLiteral("SELECT SALDO_CENTAVOS, SALDO_BANCO_CENTAVOS FROM ORBEK_FIN.SALDO_CONTA "
                       "WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA "
                       "AND DATA = (SELECT MAX(DATA) FROM ORBEK_FIN.SALDO_CONTA "
                       "WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA AND DATA < :DIA)"),
        {{QStringLiteral("CONTA"), conta}, {QStringLiteral("DIA"), data.toDateTime().datePart().days()}});
    if (rows.empty())
        return {};
    return {rows[0][0].toInt64(), rows[0][1].toInt64()};
}

using Body = std::function<Variant(RoutineContext &, const std::vector<Variant> &)>;

// Oracle functions answer Null to Null arguments.
Body nullSafe(Body body)
{
    return [body](RoutineContext &ctx, const std::vector<Variant> &args) {
        for (const Variant &a : args) {
            if (a.isNull())
                return Variant();
        }
        return body(ctx, args);
    };
}

} // namespace

void registerBalanceRoutines()
{
    auto &registry = platform::db::RoutineRegistry::instance();

    registry.add(Routine{QStringLiteral("ORBEK_FIN.SALDO_ANTERIOR"), Routine::Kind::Function, ColumnType::Number, 2, 2,
                         nullSafe([](RoutineContext &ctx, const std::vector<Variant> &args) {
                             return Variant(fromCents(runningBefore(ctx, args[0], args[1]).book));
                         })});

    // Turns the opening book balance into the opening bank balance: the
    // clearing movements dated before the day that the bank had not
    // cleared before it (debits added back, credits taken off).
    registry.add(Routine{QStringLiteral("ORBEK_FIN.PKG_SALDO_CONTA.VALOR_NAO_COMPENSADO"), Routine::Kind::Function,
                         ColumnType::Number, 2, 2,
                         nullSafe([](RoutineContext &ctx, const std::vector<Variant> &args) {
                             const Running r = runningBefore(ctx, args[0], args[1]);
                             return Variant(fromCents(r.bank - r.book));
                         })});

    registry.add(Routine{QStringLiteral("ORBEK_FIN.VALOR_INDICE"), Routine::Kind::Function, ColumnType::Number, 2, 2,
                         nullSafe([](RoutineContext &ctx, const std::vector<Variant> &args) {
                             return ctx.queryValue(
                                 QStringLiteral("SELECT VALOR FROM ORBEK_FIN.MOVIMENTO_INDICE "
                                                "WHERE CODIGO_INDICE = :INDICE AND DATA = :DIA"),
                                 {{QStringLiteral("INDICE"), args[0]},
                                  {QStringLiteral("DIA"), args[1].toDateTime().datePart().days()}});
                         })});
}

} // namespace erp::db
