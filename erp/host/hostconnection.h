#pragma once
// The host's own connection to the ERP database, opened and prepared as
// the ERP's main program does before it calls the module: the role
// enabled, the national-language settings and the current company set. It
// also writes the session rows in which the module finds its parameters.

#include "platform/db/database.h"

#include <QList>
#include <QPair>
#include <QString>

namespace erp::host {

// Connection parameters as "*BDE*" rows carry them: name and value, in order.
using SessionParameters = QList<QPair<QString, QString>>;

class HostConnection {
public:
    // Creates the file with the demo data first when it does not exist.
    // Errors (no role password set, a company that does not exist, a file
    // that cannot be made) throw platform::Error or DatabaseError.
    HostConnection(const QString &file, const QString &user, int company);

    bool madeDemo() const { return m_madeDemo; }
    platform::db::Database &database() { return m_database; }
    platform::db::ConnectionHandle handle() const { return m_database.handle(); }

    // Replaces the module's session rows with these: "*BDE*" + name, value,
    // and their position as N_VALUE. No password is ever among them: the
    // login's password, when the host was given one, goes to the module in
    // memory, as a value of the connection it adopts ("*BDE*PASSWORD").
    void writeSessionRows(const SessionParameters &parameters);
    // What a start that failed left: the session's rows and the hand-over.
    // Never throws: on a server the rows are the session's own anyway.
    void removeSessionRows() noexcept;

private:
    platform::db::Database m_database;
    QString m_password; // the login's, when given; kept in memory only
    bool m_madeDemo = false;
};

// What the host hands the module: its connection's parameters (a password
// in a connection string left out), the interface language and the company.
SessionParameters moduleParameters(const QString &file, const QString &user, int language, int company);

} // namespace erp::host
