/*
 * Moves a query's cursor over cached rows, reading from the statement only as far as a move needs.
 * m_current is an index into m_rows, or -1 when there is no row to stand on; deleted rows stay in
 * the cache and are stepped over. A move first runs its checks, then saves the cursor, fires
 * beforeScroll, changes the position and ends in scrolled(). Forward-only queries drop the rows
 * behind the cursor, and m_passed counts them so that row numbers still hold.
 */
#include "platform/db/query.h"

namespace platform::db {

void Query::checkBiDirectional() const
{
    if (m_uniDirectional)
        throw Error(tr("Operação não permitida em um dataset unidirecional."));
}

void Query::dropPassedRows()
{
    if (!m_uniDirectional || m_current <= 0)
        return;
    // With m_passed 10 and m_current 3, three rows go, leaving m_passed 13 and m_current 0:
    // recNo() gives 14 before and after.
    m_rows.dropFront(m_current);
    m_passed += m_current;
    m_current = 0;
}

void Query::rewind()
{
    m_statement->reset();
    m_rows.clear();
    m_fetched = 0;
    m_fetchedAll = false;
    m_passed = 0;
    try {
        bindParams(*m_statement, m_params, sqlText());
        m_statement->open();
        placeAt(visibleAfter(-1));
    } catch (...) {
        // A failed rerun leaves no usable rows, so the cursor is closed and listeners are told
        // before the error goes on.
        closeCursor();
        notifyStateChanged();
        notifyDataSetChanged();
        throw;
    }
}

bool Query::fetchRow()
{
    if (m_fetchedAll || !m_statement)
        return false;
    std::vector<Variant> row = m_rows.spareRow();
    if (!m_statement->fetch(row)) {
        // Remembered so that later calls return at once and never fetch from the statement just
        // reset.
        m_fetchedAll = true;
        m_statement->reset();
        return false;
    }
    m_rows.append(std::move(row));
    ++m_fetched;
    return true;
}

void Query::fetchAll()
{
    while (fetchRow()) {
    }
}

int Query::visibleAfter(int index)
{
    // Reads one row at a time when the index passes the cached ones, so -1 means the result is
    // exhausted. Passing -1 finds the first visible row.
    for (int i = index + 1;; ++i) {
        if (i >= m_rows.size() && !fetchRow())
            return -1;
        if (!m_rows.isDeleted(i))
            return i;
    }
}

int Query::visibleBefore(int index) const
{
    for (int i = index - 1; i >= 0; --i) {
        if (!m_rows.isDeleted(i))
            return i;
    }
    return -1;
}

int Query::neighbourOf(int index)
{
    // Starting one before makes the row at `index` itself the first candidate; only when nothing
    // visible follows does the search turn back.
    const int after = visibleAfter(index - 1);
    return after >= 0 ? after : visibleBefore(index);
}

void Query::placeAt(int index)
{
    m_current = index;
    m_bof = m_eof = index < 0;
}

void Query::scrolled(const Cursor &before)
{
    clearBlobFlags();
    notifyDataSetChanged();
    fireOrUndo({&afterScroll}, [&] { restoreCursor(before); });
}

void Query::first()
{
    checkActive();
    checkBrowseMode();
    const Cursor before = saveCursor();
    fire(beforeScroll);
    if (m_passed > 0) {
        // The rows before are gone: the statement runs again, and there is
        // no row to go back to should a handler fail.
        rewind();
        // placeAt() cleared both flags if it found a row, but first() must report the beginning.
        m_bof = true;
        clearBlobFlags();
        notifyDataSetChanged();
        fire(afterScroll);
        return;
    }
    m_current = visibleAfter(-1);
    m_bof = true;
    m_eof = m_current < 0;
    scrolled(before);
}

void Query::last()
{
    checkActive();
    checkBiDirectional();
    checkBrowseMode();
    const Cursor before = saveCursor();
    fire(beforeScroll);
    // The whole result must be cached first: m_rows.size() marks the end only once nothing is left
    // to read.
    fetchAll();
    m_current = visibleBefore(m_rows.size());
    m_eof = true;
    m_bof = m_current < 0;
    scrolled(before);
}

void Query::next()
{
    moveBy(1);
}

void Query::prior()
{
    moveBy(-1);
}

int Query::moveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    if (distance == 0)
        return 0;
    if (distance < 0)
        checkBiDirectional();
    const Cursor before = saveCursor();
    fire(beforeScroll);
    int moved = 0;
    // Steps over visible rows one by one. With two rows left, a distance of 5 moves 2, sets m_eof
    // and stays on the last row; the result is signed, so going back gives a negative count.
    for (; distance > 0; --distance, ++moved) {
        const int to = visibleAfter(m_current);
        if (to < 0) {
            m_eof = true;
            break;
        }
        m_current = to;
        m_bof = m_eof = false;
    }
    for (; distance < 0; ++distance, --moved) {
        const int to = visibleBefore(m_current);
        if (to < 0) {
            m_bof = true;
            break;
        }
        m_current = to;
        m_bof = m_eof = false;
    }
    scrolled(before);
    // Must follow scrolled(): `before` holds an index into the cache as it was, and undoing the
    // move needs those rows.
    dropPassedRows();
    return moved;
}

int Query::recNo() const
{
    if (m_current < 0)
        return 0;
    if (m_rows.deletedCount() == 0)
        return m_passed + m_current + 1;
    // Deleted rows take no number: with row 1 of 0..4 deleted, standing on index 4 gives 4.
    int visible = 0;
    for (int i = 0; i <= m_current; ++i)
        visible += m_rows.isDeleted(i) ? 0 : 1;
    return visible;
}

int Query::recordCount()
{
    if (!active())
        return 0;
    checkBiDirectional();
    fetchAll();
    return m_rows.size() - m_rows.deletedCount();
}

bool Query::locate(const QString &fieldName, const Variant &value)
{
    checkActive();
    checkBiDirectional();
    const Field &field = fieldByName(fieldName);
    const Variant wanted = field.convert(value);
    checkBrowseMode();
    // The search runs before any event, so a value not found leaves the cursor and its flags
    // alone. Rows not yet cached are fetched on the way.
    int found = visibleAfter(-1);
    while (found >= 0 && !(m_rows.at(found).values[size_t(field.index())] == wanted))
        found = visibleAfter(found);
    if (found < 0)
        return false;
    const Cursor before = saveCursor();
    fire(beforeScroll);
    m_current = found;
    m_bof = m_eof = false;
    scrolled(before);
    return true;
}

int Query::readMore(int count)
{
    // Forward-only, rows are read as the cursor moves and no sooner.
    if (m_uniDirectional)
        return 0;
    int read = 0;
    while (read < count && fetchRow())
        ++read;
    return read;
}

Variant Query::rowValue(int row, int fieldIndex) const
{
    // `row` counts from the start of the result. With 10 rows passed, row 12 is index 2, while row
    // 9 becomes -1 and yields an empty Variant.
    int index = row - m_passed;
    if (m_rows.deletedCount() > 0) {
        index = -1;
        // Counts visible rows up to the one asked for: with index 1 deleted, row 1 is found at
        // index 2.
        for (int i = 0, visible = -1; i < m_rows.size(); ++i) {
            if (!m_rows.isDeleted(i) && ++visible == row) {
                index = i;
                break;
            }
        }
    }
    if (index < 0 || index >= m_rows.size())
        return Variant();
    // Values being edited are still in m_buffer, not in the cache.
    if (index == m_current && editing())
        return m_buffer[size_t(fieldIndex)];
    return m_rows.at(index).values[size_t(fieldIndex)];
}

} // namespace platform::db
