#pragma once
// Prepared statements of one connection that no Statement holds at the
// moment, by their SQLite text, so that a hot statement is prepared once.
// A statement in use is never in here, so nobody gets it twice.

#include <QHash>
#include <QString>
#include <list>
#include <sqlite3.h>

namespace platform::db::sqlite {

class StatementCache {
public:
    // Idle statements kept; the least recently used beyond it are finalized.
    static constexpr qsizetype kDefaultCapacity = 256;
    explicit StatementCache(qsizetype capacity = kDefaultCapacity) : m_capacity(capacity) {}
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    sqlite3_stmt *take(const QString &text); // nullptr when none is idle
    void put(const QString &text, sqlite3_stmt *stmt);
    void clear();

private:
    struct Entry {
        QString text;
        sqlite3_stmt *stmt;
    };
    using Iterator = std::list<Entry>::iterator;

    qsizetype m_capacity;
    std::list<Entry> m_lru; // most recently used first
    QMultiHash<QString, Iterator> m_byText;
};

} // namespace platform::db::sqlite
