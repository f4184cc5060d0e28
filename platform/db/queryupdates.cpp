#include "platform/db/query.h"

#include <optional>

namespace platform::db {

namespace {

UpdateKind updateKind(RowStatus status)
{
    switch (status) {
    case RowStatus::Inserted: return UpdateKind::Insert;
    case RowStatus::Deleted: return UpdateKind::Delete;
    default: return UpdateKind::Modify;
    }
}

// The row to stand on after rows were dropped: the same row, else the
// next one left, else the one before.
int remap(const std::vector<int> &newIndex, int old)
{
    for (size_t i = size_t(std::max(old, 0)); i < newIndex.size(); ++i) {
        if (newIndex[i] >= 0)
            return newIndex[i];
    }
    for (int i = std::min(old, int(newIndex.size())) - 1; i >= 0; --i) {
        if (newIndex[size_t(i)] >= 0)
            return newIndex[size_t(i)];
    }
    return -1;
}

} // namespace

void Query::setCachedUpdates(bool cached)
{
    if (cached == m_cachedUpdates)
        return;
    if (active())
        throw Error(tr("Não é possível mudar o modo de atualização com o dataset aberto."));
    m_cachedUpdates = cached;
}

std::vector<Variant> Query::originalValues(int row) const
{
    std::vector<Variant> values(m_fields.size());
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = m_rows.at(row).originalValue(int(i));
    return values;
}

void Query::applyUpdates()
{
    checkActive();
    if (!m_cachedUpdates)
        throw Error(tr("O dataset não está em modo de atualizações em cache."));
    const Cursor before = saveCursor();
    const int at = m_current;
    std::optional<CachedRow> unposted;
    if (editing()) {
        unposted = m_rows.at(at);
        notifyUpdateData();
        postRecord();
    }
    try {
        const std::vector<int> pending = m_rows.pendingInOrder();
        if (!pending.empty() && !m_updateObject)
            throw Error(tr("O dataset não tem objeto de atualização."));
        for (int row : pending) {
            m_updateObject->apply(updateKind(m_rows.at(row).status), connection(), *this,
                                  m_rows.at(row).values, originalValues(row));
        }
    } catch (...) {
        // The caller rolls the transaction back; the cache must still hold
        // every change for the retry.
        if (unposted) {
            m_rows.replace(at, std::move(*unposted));
            restoreCursor(before);
        }
        throw;
    }
}

void Query::commitUpdates()
{
    if (!active())
        return;
    m_current = remap(m_rows.commit(), m_current);
}

void Query::cancelUpdates()
{
    if (!active())
        return;
    // The current row may go (an insert given up) or take back its old
    // values: told as a move, once, after the cache is back as it was read.
    const bool moves = m_state == State::Insert || updatesPending();
    if (moves)
        fire(beforeScroll);
    cancelEdit(false);
    placeAt(remap(m_rows.revert(), m_current));
    notifyDataSetChanged();
    // Nothing left to undo: a failing handler's error just goes on.
    if (moves)
        fire(afterScroll);
}

} // namespace platform::db
