/*
 * Holds a query's rows with their pending changes, and running counts of deleted and pending rows.
 * Methods that alter one row's status take it out of the counts, change it and count it again;
 * skipping either half would leave the totals wrong. commit() and revert() settle all changes at
 * once through compact(), which returns a map from old to new indexes so the caller can move its
 * cursor. Emptied row vectors go to m_spare for reuse.
 */
#include "platform/db/rowcache.h"

#include <algorithm>

namespace platform::db {

Variant CachedRow::originalValue(int column) const
{
    switch (status) {
    // An unchanged row has no copy in `original`; its current values are the ones read.
    case RowStatus::Unchanged: return values[size_t(column)];
    case RowStatus::Inserted: return Variant();
    default: return original[size_t(column)];
    }
}

void RowCache::count(const CachedRow &row, int sign)
{
    // A deleted row counts twice, as deleted and as pending.
    if (row.status == RowStatus::Deleted)
        m_deleted += sign;
    if (row.status != RowStatus::Unchanged)
        m_pending += sign;
}

namespace {

// Enough for a screenful of rows; a long result does not stay allocated.
constexpr std::size_t kSpareRows = 64;

} // namespace

void RowCache::clear()
{
    for (CachedRow &row : m_rows) {
        if (m_spare.size() >= kSpareRows)
            break;
        // Clearing a vector keeps its capacity, which is what makes the spare worth having.
        row.values.clear();
        m_spare.push_back(std::move(row.values));
    }
    m_rows.clear();
    m_deleted = 0;
    m_pending = 0;
}

std::vector<Variant> RowCache::spareRow()
{
    if (m_spare.empty())
        return {};
    std::vector<Variant> row = std::move(m_spare.back());
    m_spare.pop_back();
    return row;
}

void RowCache::append(std::vector<Variant> values)
{
    m_rows.push_back(CachedRow{std::move(values), {}, RowStatus::Unchanged, 0});
}

void RowCache::dropFront(int count)
{
    for (int i = 0; i < count; ++i) {
        CachedRow &row = m_rows[size_t(i)];
        // `this->` is needed because the parameter hides the method of the same name.
        this->count(row, -1);
        if (m_spare.size() < kSpareRows) {
            row.values.clear();
            m_spare.push_back(std::move(row.values));
        }
    }
    // Erased in one go, so the remaining rows shift only once.
    m_rows.erase(m_rows.begin(), m_rows.begin() + count);
}

void RowCache::insert(int index, CachedRow row)
{
    count(row, +1);
    m_rows.insert(m_rows.begin() + index, std::move(row));
}

void RowCache::erase(int index)
{
    count(at(index), -1);
    m_rows.erase(m_rows.begin() + index);
}

void RowCache::replace(int index, CachedRow row)
{
    count(at(index), -1);
    count(row, +1);
    m_rows[size_t(index)] = std::move(row);
}

void RowCache::store(int index, std::vector<Variant> values)
{
    CachedRow &row = m_rows[size_t(index)];
    count(row, -1);
    row = CachedRow{std::move(values), {}, RowStatus::Unchanged, 0};
}

void RowCache::stage(int index, std::vector<Variant> values, bool isNew)
{
    CachedRow &row = m_rows[size_t(index)];
    count(row, -1);
    if (isNew) {
        row.status = RowStatus::Inserted;
        row.original.clear();
        // Each first change takes the next number; later edits of the same row keep theirs.
        row.changeOrder = m_nextChange++;
    } else if (row.status == RowStatus::Unchanged) {
        // Copied on the first change only. A value read as 10, then edited to 20 and 30, keeps 10
        // as original and 30 as current.
        row.original = row.values;
        row.status = RowStatus::Modified;
        row.changeOrder = m_nextChange++;
    }
    row.values = std::move(values);
    count(row, +1);
}

bool RowCache::stageDelete(int index)
{
    CachedRow &row = m_rows[size_t(index)];
    if (row.status == RowStatus::Inserted) {
        // The database never saw this row, so there is nothing to delete there. The rows after it
        // move down one index.
        erase(index);
        return true;
    }
    count(row, -1);
    // A modified row already holds the values as read; copying again would replace them with its
    // edits.
    if (row.status == RowStatus::Unchanged)
        row.original = row.values;
    row.status = RowStatus::Deleted;
    // The deletion takes a new number, so a row modified early and deleted late is written at its
    // later place.
    row.changeOrder = m_nextChange++;
    count(row, +1);
    return false;
}

std::vector<int> RowCache::pendingInOrder() const
{
    std::vector<int> pending;
    for (int i = 0; i < size(); ++i) {
        if (at(i).status != RowStatus::Unchanged)
            pending.push_back(i);
    }
    // Indexes follow position, not time: a row inserted at the top last of all must still be
    // written last.
    std::sort(pending.begin(), pending.end(),
              [this](int a, int b) { return at(a).changeOrder < at(b).changeOrder; });
    return pending;
}

template <class Keep>
std::vector<int> RowCache::compact(Keep keep)
{
    std::vector<int> newIndex(m_rows.size(), -1);
    std::vector<CachedRow> kept;
    kept.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // `keep` also cleans the row it keeps, so it must run exactly once per row. Dropping the
        // middle one of three gives {0, -1, 1}.
        if (keep(m_rows[i])) {
            newIndex[i] = int(kept.size());
            kept.push_back(std::move(m_rows[i]));
        }
    }
    m_rows = std::move(kept);
    // Zero is right only because both callers leave every kept row Unchanged.
    m_deleted = 0;
    m_pending = 0;
    return newIndex;
}

std::vector<int> RowCache::commit()
{
    return compact([](CachedRow &row) {
        if (row.status == RowStatus::Deleted)
            return false;
        row.status = RowStatus::Unchanged;
        row.original.clear();
        return true;
    });
}

std::vector<int> RowCache::revert()
{
    return compact([](CachedRow &row) {
        if (row.status == RowStatus::Inserted)
            return false;
        // For an unchanged row `original` is empty, and moving it would wipe the values.
        if (row.status != RowStatus::Unchanged)
            row.values = std::move(row.original);
        row.status = RowStatus::Unchanged;
        row.original.clear();
        return true;
    });
}

} // namespace platform::db
