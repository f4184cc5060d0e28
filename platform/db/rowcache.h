#pragma once
// The rows a query has read or created, each with the change waiting to be
// written (as QSqlTableModel's ModifiedRow): the values as read, the current
// values and the kind of change. Deleted rows stay in place, hidden, so that
// reverting puts them back where they were.

#include "platform/core/variant.h"

#include <QtGlobal>
#include <vector>

namespace platform::db {

enum class RowStatus { Unchanged, Inserted, Modified, Deleted };

struct CachedRow {
    std::vector<Variant> values;
    std::vector<Variant> original; // as read; kept only while a change is pending
    RowStatus status = RowStatus::Unchanged;
    quint64 changeOrder = 0;       // pending changes are written in the order they were made

    // The value as read (:OLD_ parameters); Null for a row not yet in the database.
    Variant originalValue(int column) const;
};

class RowCache {
public:
    int size() const { return int(m_rows.size()); }
    const CachedRow &at(int index) const { return m_rows[size_t(index)]; }
    bool isDeleted(int index) const { return at(index).status == RowStatus::Deleted; }
    int deletedCount() const { return m_deleted; }
    int pendingCount() const { return m_pending; }

    void clear();
    void append(std::vector<Variant> values); // a row as read
    // An empty vector for the next row read, with the room of a row
    // cleared before when there is one (reopening reads rows of the same
    // width again).
    std::vector<Variant> spareRow();
    // Lets go of the first `count` rows (all unchanged), keeping their room
    // for the rows read next.
    void dropFront(int count);
    void insert(int index, CachedRow row);
    void erase(int index);
    void replace(int index, CachedRow row);

    // A change written to the database at once: the row is clean again.
    void store(int index, std::vector<Variant> values);
    // A change kept for applyUpdates. `isNew`: the row was created by an
    // insert and is posted for the first time.
    void stage(int index, std::vector<Variant> values, bool isNew);
    // Marks the row deleted; a row inserted and never written is simply
    // dropped (returns true then).
    bool stageDelete(int index);

    std::vector<int> pendingInOrder() const;
    // Both return, per old index, the new index of the row (-1: dropped).
    std::vector<int> commit(); // all rows clean, deleted rows gone
    std::vector<int> revert(); // values as read, inserted rows gone, deleted rows back

private:
    void count(const CachedRow &row, int sign);
    template <class Keep> std::vector<int> compact(Keep keep);

    std::vector<CachedRow> m_rows;
    std::vector<std::vector<Variant>> m_spare; // emptied rows of the last clear, a few at most
    int m_deleted = 0;
    int m_pending = 0;
    quint64 m_nextChange = 1;
};

} // namespace platform::db
