/*
 * Makes a registered routine callable by name inside SQL on one SQLite connection. Registration
 * stores the connection and the qualified name with SQLite; each call looks the routine up by that
 * name, refuses procedures, converts the arguments and runs it on the same connection. Failures
 * are handed to the connection's functionFailed.
 */
#include "platform/db/sqlite/routinefunctions.h"

#include "platform/db/routines.h"
#include "platform/db/sqlite/catalog.h"
#include "platform/db/sqlite/sqliteconnection.h"
#include "platform/db/sqlite/values.h"

#include <QCoreApplication>

namespace platform::db::sqlite {

namespace {

// Holds its own copy of the name, not a pointer to the routine, so nothing here dangles if the
// registry changes between calls.
struct Binding {
    SqliteConnection *connection;
    QString name;
};

void callRoutineFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const auto *binding = static_cast<const Binding *>(sqlite3_user_data(context));
    SqliteConnection &connection = *binding->connection;
    try {
        const Routine *routine = RoutineRegistry::instance().find(binding->name);
        if (!routine)
            throw DatabaseError(QCoreApplication::translate("RoutineFunctions", "A rotina %1 não existe.").arg(binding->name),
                                {.category = DatabaseError::Category::Syntax,
                                 .databaseText = QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(binding->name),
                                 .nativeCode = 201});
        if (routine->kind == Routine::Kind::Procedure)
            throw DatabaseError(QCoreApplication::translate("RoutineFunctions", "%1 é um procedimento e não pode ser usado dentro de um comando SQL.").arg(routine->name),
                                {.category = DatabaseError::Category::Syntax,
                                 .databaseText = QStringLiteral("PLS-00222: no function with name '%1' exists in this scope")
                                                     .arg(routine->name),
                                 .nativeCode = 222});
        // Nulls are passed on to the routine, unlike most built-ins, which answer Null without
        // running.
        std::vector<Variant> args;
        args.reserve(argc);
        for (int i = 0; i < argc; ++i)
            args.push_back(argumentValue(argv[i]));
        // Lives until the result is set; if the routine throws, it is destroyed before the catch
        // block runs.
        const SqliteConnection::RoutineScope scope(connection);
        setResult(context, callRoutine(*routine, connection, args));
    } catch (...) {
        connection.functionFailed(context);
    }
}

} // namespace

int registerRoutineFunction(SqliteConnection &connection, const QString &qualifiedName)
{
    // The byte array needs a name of its own to keep constData() valid during the registration
    // call.
    const QByteArray name = flatName(qualifiedName).toUtf8();
    // Not flagged deterministic, since a routine's result may depend on more than its arguments.
    return sqlite3_create_function_v2(connection.handle(), name.constData(), -1, SQLITE_UTF8,
                                      new Binding{&connection, qualifiedName}, callRoutineFunction, nullptr, nullptr,
                                      [](void *p) { delete static_cast<Binding *>(p); });
}

} // namespace platform::db::sqlite
