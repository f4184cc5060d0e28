/*
 * Sorts the conjuncts of a WHERE clause into those that stay there and those that become the ON
 * conditions of an optional FROM item, then orders the optional items so that each follows the
 * ones it refers to. The plan holds bare pointers into the caller's tree, so that tree must
 * outlive it, and the markers in the tree are cleared along the way.
 */
#include "platform/sql/outer_join.h"

#include <algorithm>
#include <set>

namespace platform::sql {

namespace {

bool isAnd(const Expr &e) { return e.kind == Expr::Kind::Binary && e.text == u"AND"; }

void conjuncts(Expr *e, std::vector<Expr *> &out)
{
    if (isAnd(*e)) {
        conjuncts(e->args[0].get(), out);
        conjuncts(e->args[1].get(), out);
    } else if (e->kind == Expr::Kind::Paren && isAnd(*e->args[0])) {
        // Parentheses around an AND do not change its meaning, so "p AND (q AND r)" gives three
        // conjuncts, each free to go to a different join.
        conjuncts(e->args[0].get(), out);
    } else {
        out.push_back(e);
    }
}

// Column references of one conjunct, marked and unmarked, not looking into
// subqueries (their markers belong to their own FROM).
struct References {
    std::vector<Expr *> marked;
    std::vector<const Expr *> plain;
    bool markerInOrOrIn = false;
};

void collect(Expr *e, bool insideOrOrIn, References &refs)
{
    if (!e)
        return;
    if (e->kind == Expr::Kind::Name) {
        if (e->outerJoin) {
            refs.marked.push_back(e);
            refs.markerInOrOrIn = refs.markerInOrOrIn || insideOrOrIn;
        } else {
            refs.plain.push_back(e);
        }
        return;
    }
    // Once set, the flag stays set for everything below, so a marker deep inside an OR or IN is
    // still noticed.
    const bool orOrIn = insideOrOrIn || (e->kind == Expr::Kind::Binary && e->text == u"OR")
                        || e->kind == Expr::Kind::In;
    for (auto &arg : e->args)
        collect(arg.get(), orOrIn, refs);
}

} // namespace

bool hasOuterJoinMarker(const Expr &e)
{
    if (e.kind == Expr::Kind::Name)
        return e.outerJoin;
    for (const auto &arg : e.args) {
        if (arg && hasOuterJoinMarker(*arg))
            return true;
    }
    return false;
}

std::optional<OuterJoinPlan> planOuterJoins(Expr *where, int itemCount, const ColumnOwner &owner,
                                            const Diagnostics &diagnostics)
{
    if (!where || !hasOuterJoinMarker(*where))
        return std::nullopt;

    std::vector<Expr *> parts;
    conjuncts(where, parts);

    OuterJoinPlan plan;
    // Both vectors are indexed by FROM position: the conjuncts that make an item optional, and the
    // items that must be placed before it.
    std::vector<std::vector<Expr *>> conditions(itemCount);
    std::vector<std::set<int>> dependsOn(itemCount);
    for (Expr *part : parts) {
        References refs;
        collect(part, false, refs);
        if (refs.marked.empty()) {
            plan.where.push_back(part);
            continue;
        }
        if (refs.markerInOrOrIn)
            diagnostics.error(QStringLiteral("Junção externa (+) não é permitida dentro de OR ou IN"));
        std::set<int> optional;
        for (const Expr *marked : refs.marked)
            optional.insert(owner(*marked));
        if (optional.count(-1))
            diagnostics.error(QStringLiteral("Não foi possível determinar a tabela da coluna marcada com (+)"));
        if (optional.size() > 1)
            diagnostics.error(QStringLiteral("Uma condição com (+) não pode tornar opcionais duas tabelas"));
        const int item = *optional.begin();
        // Cleared only after the checks above have passed, and before the conjunct is stored, so
        // the ON condition carries no marker.
        for (Expr *marked : refs.marked)
            marked->outerJoin = false;
        for (const Expr *plain : refs.plain) {
            const int other = owner(*plain);
            // Columns of the item itself or of no item here (-1) impose no order.
            if (other >= 0 && other != item)
                dependsOn[item].insert(other);
        }
        conditions[item].push_back(part);
    }

    std::vector<int> pending;
    for (int i = 0; i < itemCount; ++i) {
        if (conditions[i].empty())
            plan.innerItems.push_back(i);
        else
            pending.push_back(i);
    }
    std::set<int> placed(plan.innerItems.begin(), plan.innerItems.end());
    while (!pending.empty()) {
        // Takes the first item whose dependencies are all placed. For FROM a, c, b with a.x = b.x
        // (+) and b.y = c.y (+), c waits for b, so the order becomes a, b, c.
        auto ready = std::find_if(pending.begin(), pending.end(), [&](int i) {
            return std::all_of(dependsOn[i].begin(), dependsOn[i].end(), [&](int d) { return placed.count(d) > 0; });
        });
        // With nothing ready, the remaining items wait for one another and no order exists.
        if (ready == pending.end())
            diagnostics.error(
                QStringLiteral("Duas tabelas não podem ser ligadas por junção externa (+) uma à outra"));
        // Copied out first, because erase invalidates the iterator.
        const int item = *ready;
        pending.erase(ready);
        placed.insert(item);
        // Happens when every FROM item has a marked condition. The first one placed becomes the
        // inner item, its conditions go back to WHERE, and later items can then join to it.
        if (plan.innerItems.empty()) {
            // Nothing to join to: Oracle then ignores the marker.
            plan.innerItems.push_back(item);
            plan.where.insert(plan.where.end(), conditions[item].begin(), conditions[item].end());
        } else {
            plan.optionalItems.push_back({item, conditions[item]});
        }
    }
    return plan;
}

} // namespace platform::sql
