#include "platform/db/postgres/pgerror.h"

#include "platform/db/routines.h"

#include <QCoreApplication>

namespace platform::db::postgres {

namespace {

using Category = DatabaseError::Category;

QString field(const PGresult *result, int code)
{
    const char *value = result ? PQresultErrorField(result, code) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

// The table, column or constraint a failed check names.
QString whatFailed(const PGresult *result)
{
    const QString table = field(result, PG_DIAG_TABLE_NAME).toUpper();
    const QString column = field(result, PG_DIAG_COLUMN_NAME).toUpper();
    const QString constraint = field(result, PG_DIAG_CONSTRAINT_NAME).toUpper();
    const QString schema = field(result, PG_DIAG_SCHEMA_NAME).toUpper();
    QString what = table;
    if (!what.isEmpty() && !schema.isEmpty() && schema != u"PUBLIC")
        what = schema + u'.' + what;
    if (!column.isEmpty())
        return what.isEmpty() ? column : what + u'.' + column;
    if (!constraint.isEmpty())
        return constraint;
    return what;
}

} // namespace

Category categoryOf(const QString &state)
{
    if (state == u"23505")
        return Category::UniqueKey;
    if (state == u"23503")
        return Category::ForeignKey;
    if (state == u"23502")
        return Category::NotNull;
    if (state == u"23514" || state.startsWith(u"23"))
        return Category::Check;
    if (state == u"40001" || state == u"40P01")
        return Category::Busy; // serialization failure, deadlock
    if (state == u"55P03")
        return Category::Locked; // lock not available: the wait limit passed
    if (state == u"57014")
        return Category::Timeout; // statement cancelled (statement_timeout)
    if (state == u"42501")
        return Category::Permission; // insufficient privilege
    if (state == u"53100")
        return Category::DiskFull;
    if (state == u"25006")
        return Category::ReadOnly; // read-only transaction (a standby server)
    if (state == u"XX001" || state == u"XX002")
        return Category::Corrupt; // data or index corrupted
    if (state.startsWith(u"08") || state == u"57P01" || state == u"57P02" || state == u"57P03")
        return Category::Connection;
    if (state == u"P0001" || state.startsWith(u"P0") || state.startsWith(u"38") || state.startsWith(u"39"))
        return Category::Routine;
    if (state.startsWith(u"42") || state.startsWith(u"26") || state.startsWith(u"34") || state == u"0A000")
        return Category::Syntax;
    if (state == u"22001" || state == u"22003" || state == u"54000")
        return Category::ValueTooLarge; // 54000: a text longer than the server builds
    if (state == u"22P02" || state == u"22007" || state == u"22008" || state == u"42P18")
        return Category::Parameter;
    if (state == u"53200")
        return Category::OutOfMemory;
    if (state.startsWith(u"53") || state.startsWith(u"58"))
        return Category::IO;
    return Category::Other;
}

QString connectionLostMessage()
{
    return QCoreApplication::translate("PostgresConnection",
                                       "A conexão com o servidor do banco de dados caiu (o servidor pode ter sido "
                                       "reiniciado): o que ainda não estava gravado não foi gravado. Tente de novo; "
                                       "o programa se conecta outra vez.");
}

DatabaseError serverError(PGconn *conn, const PGresult *result, const QString &statementLine)
{
    if (!conn || PQstatus(conn) == CONNECTION_BAD) {
        QString text = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QString();
        if (const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr)
            text = QString::fromLatin1(state) + QStringLiteral(": ") + text;
        return DatabaseError(connectionLostMessage(),
                             {.category = Category::Connection, .databaseText = text, .statement = statementLine});
    }
    const QString state = field(result, PG_DIAG_SQLSTATE);
    QString text = field(result, PG_DIAG_MESSAGE_PRIMARY);
    if (text.isEmpty())
        text = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn)).trimmed();
    const Category category = categoryOf(state);
    // A routine's own numbered text, as the triggers raise it: people read
    // the text, the number stays with the technical one.
    if (const auto raised = routineErrorIn(text); raised && (category == Category::Routine || category == Category::Other))
        return routineFailure(*raised, statementLine);
    if (category == Category::Routine) {
        // A server routine raises its own message; its number, when it gives
        // one (Oracle's -20000..-20999), travels in the detail.
        bool numbered = false;
        const int number = field(result, PG_DIAG_MESSAGE_DETAIL).toInt(&numbered);
        return toDatabaseError(std::make_exception_ptr(RoutineError(numbered ? number : -20000, text)), statementLine);
    }
    const int code = state.size() == 5 ? int(state.toUInt(nullptr, 36)) : 0;
    const QString databaseText = state.isEmpty() ? text : state + QStringLiteral(": ") + text;
    // A trigger that refuses with Oracle's own numbered text (as the SQLite
    // schema's triggers do) keeps it, so that the error table can translate
    // it into what the user reads; the category still says what failed.
    if (text.startsWith(QLatin1String("ORA-")))
        return DatabaseError(text, {.category = category, .databaseText = databaseText, .nativeCode = code,
                                    .statement = statementLine});
    return DatabaseError(errorMessage(category, whatFailed(result), databaseText),
                         {.category = category, .databaseText = databaseText, .nativeCode = code, .statement = statementLine});
}

} // namespace platform::db::postgres
