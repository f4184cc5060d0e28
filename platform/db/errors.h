#pragma once
// Database errors as values with a category, so that forms can turn them
// into messages while the technical text stays available.

#include "platform/core/errors.h"

#include <exception>

namespace platform::db {

class SecretMask;

class DatabaseError : public platform::Error {
public:
    enum class Category {
        Connection,   // cannot open, lost connection, adopted handle refused
        UniqueKey,
        ForeignKey,   // missing parent row, or row still referenced
        NotNull,
        ValueTooLarge,
        Check,
        Routine,      // raised by a server routine (its own message)
        Syntax,       // the statement cannot be read or prepared
        Parameter,    // missing parameter, value of the wrong type
        Busy,         // database locked by another connection
        Locked,       // the record is locked by another user past the wait limit
        Timeout,      // the server cancelled a statement that ran past its time limit
        IO,           // a read or write of the database failed (the device)
        DiskFull,
        ReadOnly,     // the database (or its folder) cannot be written
        Permission,   // the user may not read or write this (the system or the server refuses)
        Corrupt,      // the database file is damaged
        OutOfMemory,
        Other,
    };

    struct Details {
        Category category = Category::Other;
        QString databaseText; // the engine's or routine's own text
        int nativeCode = 0;   // engine result code, or the routine's error number
        QString statement;    // first line of the statement (secrets masked)
    };

    DatabaseError(const QString &message, Details details)
        : platform::Error(message), m_details(std::move(details)) {}

    Category category() const { return m_details.category; }
    const QString &databaseText() const { return m_details.databaseText; }
    int nativeCode() const { return m_details.nativeCode; }
    const QString &statement() const { return m_details.statement; }

private:
    Details m_details;
};

// The message people read for a failure of `category`, whatever the engine:
// `what` names the table, column or constraint when the engine says which,
// `text` is the engine's own text.
QString errorMessage(DatabaseError::Category category, const QString &what, const QString &text);

// Any failure of a driver's work as the DatabaseError callers see, the same
// on every engine. The category by what failed:
//   DatabaseError          its own (the statement line filled in when it has none)
//   RoutineError           Routine, the routine's text and number
//   ConversionError        Parameter
//   sql::TranslateError    Syntax
//   std::bad_alloc         OutOfMemory
//   anything else          Other
// Abort is rethrown: it is no failure to report. `mask` hides the
// statement's secrets in every text of the result.
DatabaseError toDatabaseError(std::exception_ptr failure, const QString &statementLine = QString());
DatabaseError toDatabaseError(std::exception_ptr failure, const QString &statementLine, const SecretMask &mask);

} // namespace platform::db
