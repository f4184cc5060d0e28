#pragma once
// Database errors as values with a category, so that forms can turn them
// into messages while the technical text stays available.

#include "platform/core/errors.h"

namespace platform::db {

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
        IO,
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

} // namespace platform::db
