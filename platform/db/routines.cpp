/*
 * Runs server routines and the SQL they issue, and keeps the registry they are found in.
 * callRoutine() checks the argument count, wraps the connection in a context and calls the body,
 * whose statements go through prepareBound(). A RoutineError leaving the body becomes a
 * DatabaseError by way of routineFailure(); routineErrorIn() goes the other way, from database
 * text to RoutineError.
 */
#include "platform/db/routines.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>

namespace platform::db {

namespace {

QString firstLineOf(const QString &sql)
{
    // Trimmed before the cut, or a statement starting with a line break would give an empty line.
    return sql.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
}

QString parameterKey(const QString &name)
{
    // ":conta" and "Conta" both become "CONTA". Only the caller's names pass through here, so the
    // statement's own must already have this form to match.
    QString key = name.trimmed().toUpper();
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    return key;
}

std::unique_ptr<Statement> prepareBound(Connection &connection, const QString &sql, const RoutineContext::Params &params)
{
    std::unique_ptr<Statement> statement = connection.prepare(sql);
    const QStringList &names = statement->paramNames();
    for (int i = 0; i < names.size(); ++i) {
        // The first match wins when a name is given twice, and parameters the statement does not
        // use are ignored.
        const auto given = std::find_if(params.begin(), params.end(),
                                        [&](const auto &p) { return parameterKey(p.first) == names[i]; });
        if (given == params.end()) {
            const QString line = firstLineOf(sql);
            throw DatabaseError(QCoreApplication::translate("RoutineRegistry", "O parâmetro %1 não foi informado no comando: %2").arg(names[i], line),
                                {.category = DatabaseError::Category::Parameter, .statement = line});
        }
        statement->bind(i, given->second, FieldType::Unknown);
    }
    return statement;
}

} // namespace

std::vector<std::vector<Variant>> RoutineContext::query(const QString &sql, const Params &params)
{
    std::unique_ptr<Statement> statement = prepareBound(connection(), sql, params);
    statement->open();
    std::vector<std::vector<Variant>> rows;
    std::vector<Variant> row;
    while (statement->fetch(row))
        rows.push_back(row);
    return rows;
}

Variant RoutineContext::queryValue(const QString &sql, const Params &params)
{
    std::unique_ptr<Statement> statement = prepareBound(connection(), sql, params);
    statement->open();
    std::vector<Variant> row;
    // Fetches one row at most. The caller cannot tell a missing row from a Null in the first
    // column.
    if (!statement->fetch(row) || row.empty())
        return Variant();
    return row.front();
}

qint64 RoutineContext::execute(const QString &sql, const Params &params)
{
    return prepareBound(connection(), sql, params)->execute();
}

DatabaseError routineFailure(const RoutineError &error, const QString &statement)
{
    // The sign is dropped and the number padded to five digits: -20001 gives "ORA-20001", -942
    // would give "ORA-00942".
    const QString code = QStringLiteral("ORA-%1").arg(std::abs(error.number()), 5, 10, QLatin1Char('0'));
    return DatabaseError(error.text(), {.category = DatabaseError::Category::Routine,
                                        .databaseText = code + QStringLiteral(": ") + error.text(),
                                        .nativeCode = error.number(),
                                        .statement = statement});
}

// "ORA-20901: Saldo" gives number -20901 and text "Saldo". The prefix takes 11 characters, so an
// empty text after it is accepted.
std::optional<RoutineError> routineErrorIn(const QString &databaseText)
{
    // "ORA-20" and three digits, ": ", and the text people read.
    if (databaseText.size() < 11 || !databaseText.startsWith(QLatin1String("ORA-20"))
        || databaseText.mid(9, 2) != QLatin1String(": "))
        return std::nullopt;
    bool number = false;
    const int code = databaseText.mid(4, 5).toInt(&number);
    if (!number)
        return std::nullopt;
    // The text carries the number without its sign; RoutineError keeps it negative.
    return RoutineError(-code, databaseText.mid(11));
}

Variant callRoutine(const Routine &routine, Connection &connection, const std::vector<Variant> &args)
{
    const int count = int(args.size());
    if (count < routine.minArgs || count > routine.maxArgs) {
        const QString expected = routine.minArgs == routine.maxArgs
                                     ? QString::number(routine.minArgs)
                                     : QCoreApplication::translate("RoutineRegistry", "de %1 a %2").arg(routine.minArgs).arg(routine.maxArgs);
        throw DatabaseError(QCoreApplication::translate("RoutineRegistry", "A rotina %1 recebe %2 argumento(s), não %3.").arg(routine.name, expected).arg(count),
                            {.category = DatabaseError::Category::Syntax,
                             .databaseText = QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'")
                                                 .arg(routine.name),
                             .nativeCode = 306});
    }
    // A routine registered without a body is a valid call that yields Null, but only after its
    // argument count has passed.
    if (!routine.body)
        return Variant();
    // Lives only for this call, so a body must not keep a reference to it.
    ConnectionContext context(connection);
    try {
        return routine.body(context, args);
    } catch (const RoutineError &e) {
        throw routineFailure(e);
    }
}

RoutineRegistry &RoutineRegistry::instance()
{
    static RoutineRegistry registry;
    return registry;
}

void RoutineRegistry::add(Routine routine)
{
    routine.name = routine.name.toUpper();
    // Copied before the routine is moved into the table. Adding a name again replaces the earlier
    // routine.
    const QString key = routine.name;
    m_routines.insert(key, std::move(routine));
    ++m_version;
}

const Routine *RoutineRegistry::find(const QString &qualifiedName) const
{
    const auto it = m_routines.constFind(qualifiedName.toUpper());
    // The pointer leads into m_routines and may dangle after the next add(), so it must not be
    // kept across one.
    return it == m_routines.cend() ? nullptr : &it.value();
}

std::vector<const Routine *> RoutineRegistry::all() const
{
    // These pointers have the same limit as those of find(), and their order is the hash's, not
    // that of registration.
    std::vector<const Routine *> result;
    result.reserve(m_routines.size());
    for (const Routine &r : m_routines)
        result.push_back(&r);
    return result;
}

void RoutineRegistry::setSequenceProvider(SequenceFn fn)
{
    m_sequence = std::move(fn);
    ++m_version;
}

void RoutineRegistry::setRoleHandler(RoleFn fn)
{
    m_role = std::move(fn);
    ++m_version;
}

} // namespace platform::db
