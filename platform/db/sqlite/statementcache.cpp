/*
 * Keeps idle prepared statements in a list ordered by use, with a hash of iterators into it;
 * take() hands one over to the caller, and put() may finalize the oldest.
 */
#include "platform/db/sqlite/statementcache.h"

#include "platform/db/sqlite/engine.h"

namespace platform::db::sqlite {

sqlite3_stmt *StatementCache::take(const QString &text)
{
    const auto found = m_byText.find(text);
    if (found == m_byText.end())
        return nullptr;
    const Iterator entry = found.value();
    sqlite3_stmt *stmt = entry->stmt;
    m_byText.erase(found);
    m_lru.erase(entry);
    return stmt;
}

void StatementCache::put(const QString &text, sqlite3_stmt *stmt)
{
    m_lru.push_front({text, stmt});
    m_byText.insert(text, m_lru.begin());
    if (qsizetype(m_lru.size()) <= m_capacity)
        return;
    const Iterator oldest = std::prev(m_lru.end());
    // Several idle statements can share a text, so the iterator picks the right one; this must
    // precede the list erase, which frees oldest->text.
    m_byText.remove(oldest->text, oldest);
    engine::finalize(oldest->stmt);
    m_lru.erase(oldest);
}

void StatementCache::clear()
{
    for (const Entry &e : m_lru)
        engine::finalize(e.stmt);
    m_lru.clear();
    m_byText.clear();
}

} // namespace platform::db::sqlite
