#include "platform/db/sqlite/engineerror.h"

#include "platform/db/routines.h"

#include <cerrno>
#include <sqlite3.h>

namespace platform::db::sqlite {

namespace {

using Category = DatabaseError::Category;

// Plain SQLITE_CONSTRAINT (no extended code) still says what failed in its text.
Category constraintCategory(int rc, const QString &text)
{
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID: return Category::UniqueKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY: return Category::ForeignKey;
    case SQLITE_CONSTRAINT_NOTNULL: return Category::NotNull;
    case SQLITE_CONSTRAINT_CHECK: return Category::Check;
    case SQLITE_CONSTRAINT_TRIGGER: return Category::Routine;
    default: break;
    }
    if (text.contains(u"UNIQUE constraint") || text.contains(u"PRIMARY KEY"))
        return Category::UniqueKey;
    if (text.contains(u"FOREIGN KEY"))
        return Category::ForeignKey;
    if (text.contains(u"NOT NULL"))
        return Category::NotNull;
    return Category::Check;
}

// An I/O failure says which when SQLite knows: the disk full, the file
// damaged (a short read), or locks the file system refuses.
Category ioCategory(int rc)
{
    switch (rc) {
    case SQLITE_IOERR_SHORT_READ:
    case SQLITE_IOERR_CORRUPTFS: return Category::Corrupt;
    default: return Category::IO;
    }
}

Category categoryOf(int rc, const QString &text, EnginePhase phase)
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOMEM)
        return Category::OutOfMemory;
    if (phase == EnginePhase::Open)
        return Category::Connection;
    switch (primary) {
    case SQLITE_CONSTRAINT: return constraintCategory(rc, text);
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Category::Busy;
    case SQLITE_IOERR: return ioCategory(rc);
    case SQLITE_FULL: return Category::DiskFull;
    case SQLITE_CORRUPT: return Category::Corrupt;
    case SQLITE_READONLY: return Category::ReadOnly;
    case SQLITE_PERM: return Category::Permission;
    case SQLITE_PROTOCOL: return Category::IO;
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
    case SQLITE_AUTH: return Category::Connection;
    case SQLITE_TOOBIG: return Category::ValueTooLarge;
    case SQLITE_MISMATCH:
    case SQLITE_RANGE: return Category::Parameter;
    case SQLITE_ERROR: return phase == EnginePhase::Prepare ? Category::Syntax : Category::Other;
    default: return Category::Other;
    }
}

// "NOT NULL constraint failed: ORBEK_FIN__BANCO.NOME" → "ORBEK_FIN.BANCO.NOME",
// the table named as the module writes it.
QString whatFailed(const QString &text)
{
    const qsizetype colon = text.indexOf(u": ");
    if (colon < 0)
        return QString();
    return text.mid(colon + 2).trimmed().replace(QLatin1String("__"), QLatin1String("."));
}

// What the system said behind an I/O failure or a file that did not open.
Category systemCategory(int systemError, Category otherwise)
{
    switch (systemError) {
    case ENOSPC:
    case EDQUOT: return Category::DiskFull;
    case EROFS: return Category::ReadOnly;
    case EACCES:
    case EPERM: return Category::Permission;
    default: return otherwise;
    }
}

} // namespace

DatabaseError engineError(int rc, const QString &engineText, const QString &statementLine, EnginePhase phase,
                          int systemError)
{
    Category category = categoryOf(rc, engineText, phase);
    if (category == Category::IO && systemError != 0)
        category = systemCategory(systemError, Category::IO);
    // Past the opening, a file that does not open is the journal or the log
    // beside the database, which the folder refused (SQLite's last try,
    // read-only, leaves ENOENT as the errno, whatever refused the first).
    if ((rc & 0xff) == SQLITE_CANTOPEN && phase != EnginePhase::Open)
        category = systemCategory(systemError, Category::Permission);
    // A trigger refusing with a routine's own numbered text: people read the
    // text, the number stays with the technical one.
    if (category == Category::Routine) {
        if (const auto raised = routineErrorIn(engineText))
            return routineFailure(*raised, statementLine);
    }
    return DatabaseError(errorMessage(category, whatFailed(engineText), engineText),
                         {.category = category, .databaseText = engineText, .nativeCode = rc, .statement = statementLine});
}

bool endsTransaction(DatabaseError::Category category)
{
    switch (category) {
    case Category::Busy:
    case Category::IO:
    case Category::DiskFull:
    case Category::ReadOnly:
    case Category::Permission:
    case Category::Corrupt:
    case Category::OutOfMemory:
    case Category::Connection: return true;
    default: return false;
    }
}

} // namespace platform::db::sqlite
