#pragma once
// Oracle's old outer-join marker: "a.x = b.x (+)" makes b the optional side
// of a join with a. Engines without it need LEFT JOIN ... ON instead; this
// works out, for one SELECT, which FROM items become LEFT JOINs, on which
// conditions and in which order.

#include "platform/sql/ast.h"
#include "platform/sql/diagnostics.h"

#include <functional>
#include <optional>

namespace platform::sql {

struct OuterJoinPlan {
    struct OptionalItem {
        int item = 0;
        std::vector<Expr *> conditions; // markers already cleared
    };
    std::vector<int> innerItems;              // comma-joined first, in FROM order
    std::vector<OptionalItem> optionalItems;  // each after the items its ON refers to
    std::vector<Expr *> where;                // conjuncts left in WHERE
};

// The FROM item a column reference belongs to, or -1 when it is not one of
// this SELECT's items (an outer query's column, a routine, unknown).
using ColumnOwner = std::function<int(const Expr &name)>;

// Nothing when the WHERE clause has no marker. Throws TranslateError for
// what Oracle refuses too: a marker inside OR or IN, one condition making two
// items optional, two items outer-joined to each other.
std::optional<OuterJoinPlan> planOuterJoins(Expr *where, int itemCount, const ColumnOwner &owner,
                                            const Diagnostics &diagnostics);

// Whether the expression (not its subqueries) holds a (+) marker.
bool hasOuterJoinMarker(const Expr &e);

} // namespace platform::sql
