#pragma once
// Turns an SQLite result code into the platform's DatabaseError: a category
// the forms understand, a message for people, the engine's own text.

#include "platform/db/errors.h"

#include <QString>

namespace platform::db::sqlite {

enum class EnginePhase {
    Open,    // opening the file: failures are connection failures
    Prepare, // reading the statement: a plain error is a syntax error
    Run,     // binding, stepping, transaction control
};

// `systemError`: the errno behind an I/O failure (0 when unknown), which
// tells a full disk, a read-only file system or a refused permission.
DatabaseError engineError(int rc, const QString &engineText, const QString &statementLine, EnginePhase phase,
                          int systemError = 0);

// Failures after which SQLite may already have rolled the transaction back;
// the connection rolls back whatever is left so that its state is known.
bool endsTransaction(DatabaseError::Category category);

} // namespace platform::db::sqlite
