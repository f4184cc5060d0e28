#pragma once
// Server routines as SQLite functions, one per routine under its flat name
// (ORBEK_FIN.SALDO_ANTERIOR → ORBEK_FIN__SALDO_ANTERIOR), so that statements
// call them. A routine runs on the connection of the statement calling it,
// and may run statements of its own there while that statement steps.

#include <QString>

namespace platform::db::sqlite {

class SqliteConnection;

// The routine is looked up in the registry at each call. Returns SQLite's
// result code.
int registerRoutineFunction(SqliteConnection &connection, const QString &qualifiedName);

} // namespace platform::db::sqlite
