#pragma once
// Turns a failed libpq call into the platform's DatabaseError: the category
// from the SQLSTATE, a message for people, the server's own text.

#include "platform/db/errors.h"

#include <QString>
#include <libpq-fe.h>

namespace platform::db::postgres {

// `result` may be null (the call failed before the server answered): then
// the connection's own message tells what happened. A connection that is
// gone is reported as lost, whatever the statement was.
DatabaseError serverError(PGconn *conn, const PGresult *result, const QString &statementLine);

// What people read when the server dropped the connection: what happened
// and what to do (the next command connects again).
QString connectionLostMessage();

// The SQLSTATE's category ("23505" → UniqueKey...).
DatabaseError::Category categoryOf(const QString &sqlState);

} // namespace platform::db::postgres
