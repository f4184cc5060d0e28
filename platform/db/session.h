#pragma once
// The Database components of a process, found by alias. Queries name their
// database by alias and find it here; a connection handle remembers its
// session, so that a database of another session refuses it.

#include <QString>
#include <vector>

namespace platform::db {

class Database;

// A session must outlive the databases registered in it.
class Session {
public:
    Session() = default;
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Shared by the host and the module: both link the platform as a shared
    // library, so there is one copy per process. Never destroyed, so that
    // databases with static lifetime may still leave it at exit.
    static Session &defaultSession();

    // Aliases are compared without case ("Data_Base" = "data_base").
    Database *findDatabase(const QString &alias) const;
    const std::vector<Database *> &databases() const { return m_databases; }

private:
    friend class Database;
    void add(Database *database);
    void remove(Database *database);

    std::vector<Database *> m_databases;
};

} // namespace platform::db
