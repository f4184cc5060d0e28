/*
 * Keeps the list of registered databases, without owning them, and searches it by alias.
 */
#include "platform/db/session.h"

#include "platform/db/database.h"

#include <algorithm>

namespace platform::db {

Session &Session::defaultSession()
{
    static Session *session = new Session;
    return *session;
}

Database *Session::findDatabase(const QString &alias) const
{
    // An empty alias never matches, even if a database has no name yet.
    if (alias.isEmpty())
        return nullptr;
    for (Database *database : m_databases) {
        // With equal aliases, the one registered first is found.
        if (database->databaseName().compare(alias, Qt::CaseInsensitive) == 0)
            return database;
    }
    return nullptr;
}

void Session::add(Database *database)
{
    m_databases.push_back(database);
}

void Session::remove(Database *database)
{
    std::erase(m_databases, database);
}

} // namespace platform::db
