#pragma once
// A named connection to the ERP's database: driver, "NAME=value" connection
// parameters, transactions, and the adoption of a connection the host opened.
// Queries reach it through its alias in its session.

#include "platform/db/driver.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform::db {

class Query;
class Session;

class Database {
    Q_DECLARE_TR_FUNCTIONS(Database)

public:
    explicit Database(Session &session);
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    Session &session() const { return m_session; }

    const QString &databaseName() const { return m_databaseName; }
    // Refused when another database of the session already has the alias.
    void setDatabaseName(const QString &alias);
    const QString &driverName() const { return m_driverName; }
    void setDriverName(const QString &name) { m_driverName = name; }

    // "NAME=value" lines. Refused while connected, as the connection was
    // made from them.
    const QStringList &params() const { return m_params; }
    void setParams(const QStringList &lines);
    // The value of a parameter, its name compared without case; empty when missing.
    QString paramValue(const QString &name) const;

    // Kept for the code that sets it: no login dialog is ever shown.
    bool loginPrompt() const { return m_loginPrompt; }
    void setLoginPrompt(bool prompt) { m_loginPrompt = prompt; }
    // When false, a connection of its own closes as its last dataset closes.
    bool keepConnection() const { return m_keepConnection; }
    void setKeepConnection(bool keep) { m_keepConnection = keep; }

    // Runs after open() made a connection of its own (never on adoption).
    // If it throws, the connection is closed again and the error propagates.
    std::function<void(Database &)> afterConnect;
    // Runs when the driver opened the connection again after the server
    // dropped it (also an adopted one): what the session needs set again,
    // the role and the current company. A failure reaches the command that
    // reconnected, and the next command tries again.
    std::function<void(Database &)> afterReconnect;

    void open();
    // Closes the datasets first. A connection of its own is rolled back and
    // closed; an adopted one is only let go of.
    void close();
    bool connected() const { return m_connection != nullptr; }

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    Connection *connection() const { return m_connection.get(); }

    // The open connection, for another component of the same session to adopt.
    ConnectionHandle handle() const;
    // Adopts a connection opened elsewhere (the host's). A handle of another
    // session is refused; an empty handle is releaseHandle().
    void setHandle(const ConnectionHandle &handle);
    // Lets go of the connection without closing it: the host keeps using it.
    void releaseHandle() { close(); }

    // Queries holding a statement on this database's connection.
    const std::vector<Query *> &dataSets() const { return m_dataSets; }

private:
    friend class Query;
    void attach(Query *query);
    void detach(Query *query);
    void dataSetClosed();
    Connection &requireConnection() const;
    void watchReconnects();

    Session &m_session;
    QString m_databaseName;
    QString m_driverName;
    QStringList m_params;
    bool m_loginPrompt = true;
    bool m_keepConnection = true;
    bool m_adopted = false;
    bool m_closing = false;
    std::shared_ptr<Connection> m_connection;
    std::vector<Query *> m_dataSets;
};

} // namespace platform::db
