/*
 * Manages the life of one connection, either opened through a registered driver or adopted by
 * handle, and of the queries attached to it. open() and setHandle() both end with a shared
 * connection and a reconnect hook, and close() undoes either. m_adopted decides whether a
 * transaction may be rolled back on closing, and m_closing keeps close() from entering itself.
 */
#include "platform/db/database.h"

#include "platform/db/query.h"
#include "platform/db/session.h"

#include <algorithm>

namespace platform::db {

namespace {

DatabaseError connectionError(const QString &message)
{
    DatabaseError::Details details;
    details.category = DatabaseError::Category::Connection;
    return DatabaseError(message, details);
}

} // namespace

Database::Database(Session &session)
    : m_session(session)
{
    m_session.add(this);
}

Database::Database()
    : Database(Session::defaultSession())
{
}

Database::~Database()
{
    try {
        close();
    } catch (...) {
        // A failing close handler cannot stop the destruction.
    }
    // Needed when close() threw before reaching this step: no query may keep a statement of a
    // connection about to go. The copied list keeps the loop valid if a query detaches meanwhile.
    for (Query *query : std::vector<Query *>(m_dataSets))
        query->dropStatement();
    m_session.remove(this);
}

void Database::setDatabaseName(const QString &alias)
{
    // Setting the alias this database already has is allowed.
    const Database *other = m_session.findDatabase(alias);
    if (other && other != this)
        throw Error(tr("Já existe um banco de dados com o nome '%1' nesta sessão.").arg(alias));
    m_databaseName = alias;
}

void Database::setParams(const QStringList &lines)
{
    if (connected())
        throw Error(tr("Não é possível alterar os parâmetros de um banco de dados conectado."));
    m_params = lines;
}

QString Database::paramValue(const QString &name) const
{
    for (const QString &line : m_params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The first matching line wins. Only the name is trimmed, and the value may contain '='
        // itself: "Role = a=b" gives " a=b".
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

void Database::open()
{
    if (connected())
        return;
    Driver *driver = DriverRegistry::instance().find(m_driverName);
    if (!driver)
        throw connectionError(tr("Driver de banco de dados '%1' não encontrado.").arg(m_driverName));
    ConnectParams params;
    for (const QString &line : m_params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines without a name before '=' are skipped. Names become upper-case keys, so "
        // Server=db1" reaches the driver as SERVER with the value db1.
        if (eq > 0)
            params.insert(line.left(eq).trimmed().toUpper(), line.mid(eq + 1));
    }
    // If connect() throws, m_connection stays empty and the database remains closed.
    m_connection = driver->connect(params);
    m_adopted = false;
    watchReconnects();
    // A failing after-connect statement leaves the connection open: the
    // error reaches whatever caused the connection to open.
    if (afterConnect)
        afterConnect(*this);
}

void Database::close()
{
    if (m_closing)
        return;
    // Closing a query can lead back here through dataSetClosed(); the flag makes that nested call
    // return at once.
    m_closing = true;
    try {
        for (Query *query : std::vector<Query *>(m_dataSets))
            query->close();
    } catch (...) {
        // Cleared so that a later close() can try again; the connection is still held at this
        // point.
        m_closing = false;
        throw;
    }
    for (Query *query : std::vector<Query *>(m_dataSets))
        query->dropStatement();
    // A transaction on an adopted connection belongs to whoever opened it and is left as it is.
    if (m_connection && !m_adopted && m_connection->inTransaction()) {
        try {
            m_connection->rollback();
        } catch (const Error &) {
            // The connection is going away anyway; a lost one cannot roll back.
        }
    }
    // The hook captures this database, and the connection may live on with other holders, so it
    // must go before the pointer is released.
    if (m_connection)
        m_connection->removeReconnectHook(this);
    m_connection.reset();
    m_adopted = false;
    m_closing = false;
}

void Database::watchReconnects()
{
    // The handler is read when the hook fires, so an afterReconnect assigned after opening still
    // runs.
    m_connection->setReconnectHook(this, [this] {
        if (afterReconnect)
            afterReconnect(*this);
    });
}

Connection &Database::requireConnection() const
{
    if (!m_connection)
        throw connectionError(tr("O banco de dados '%1' não está conectado.").arg(m_databaseName));
    return *m_connection;
}

void Database::startTransaction()
{
    requireConnection().startTransaction();
}

void Database::commit()
{
    requireConnection().commit();
}

void Database::rollback()
{
    requireConnection().rollback();
}

bool Database::inTransaction() const
{
    return m_connection && m_connection->inTransaction();
}

ConnectionHandle Database::handle() const
{
    if (!m_connection)
        return {};
    return {m_connection, &m_session};
}

void Database::setHandle(const ConnectionHandle &handle)
{
    // Checked before close(), so a refused handle leaves the current connection in place.
    if (handle.connection && handle.session != &m_session) {
        // The platform's own wording, which the host may match on.
        throw connectionError(QStringLiteral("Database handle owned by a different session"));
    }
    close();
    if (!handle.connection)
        return;
    m_connection = handle.connection;
    m_adopted = true;
    watchReconnects();
}

void Database::attach(Query *query)
{
    if (std::find(m_dataSets.begin(), m_dataSets.end(), query) == m_dataSets.end())
        m_dataSets.push_back(query);
}

void Database::detach(Query *query)
{
    std::erase(m_dataSets, query);
}

void Database::dataSetClosed()
{
    // An open transaction keeps the connection, since close() would roll it back.
    if (m_keepConnection || m_adopted || m_closing || inTransaction())
        return;
    if (std::none_of(m_dataSets.begin(), m_dataSets.end(), [](const Query *q) { return q->active(); }))
        close();
}

} // namespace platform::db
