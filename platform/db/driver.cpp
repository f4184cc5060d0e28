/*
 * Holds what the engines have in common: cached translation, dispatch by statement kind, parameter
 * checks, reconnect hooks and the list of drivers. translatedSource() turns a text into a Source,
 * a TranslatedStatement takes it over, and execute() passes the work to the engine's overrides.
 * Failures on that path become a DatabaseError built with the statement's masked first line.
 */
#include "platform/db/driver.h"

#include "platform/db/routines.h"
#include "platform/db/values.h"

#include <QCoreApplication>
#include <mutex>

namespace platform::db {

namespace {

// Every connection of the process shares the translations of the others.
struct SharedTranslations {
    // Held for the whole lookup, including the translation on a miss, as connections on different
    // threads may share the cache.
    std::mutex mutex;
    sql::TranslationCache cache;
};

SharedTranslations &sharedTranslations()
{
    static SharedTranslations shared;
    return shared;
}

} // namespace

TranslatedStatement::Source translatedSource(const QString &sql, sql::Target target, const sql::Catalog &catalog,
                                             Connection::Stats &stats)
{
    // Mask and line are made before translating, so that an error in the translation itself can
    // already quote the line without its secrets.
    SecretMask mask(sql);
    QString line = mask.apply(firstLine(sql));
    try {
        SharedTranslations &shared = sharedTranslations();
        const std::lock_guard lock(shared.mutex);
        // The cache's counter covers the whole process. Its difference under the lock is this
        // call's share: 7 before and 8 after adds one miss, and a hit adds 0.
        const quint64 before = shared.cache.translations();
        auto translation = shared.cache.get(sql, target, catalog);
        stats.translations += shared.cache.translations() - before;
        return {.translation = std::move(translation), .statementLine = std::move(line), .mask = std::move(mask)};
    } catch (...) {
        throw toDatabaseError(std::current_exception(), line, mask);
    }
}

TranslatedStatement::TranslatedStatement(Source source)
    : m_translation(std::move(source.translation)),
      m_line(std::move(source.statementLine)),
      m_mask(std::move(source.mask))
{
}

qint64 TranslatedStatement::execute()
{
    switch (m_translation->kind) {
    case sql::StatementKind::Select:
        // A SELECT run this way is opened and ended without fetching a row, and reports 0 rows
        // affected.
        open();
        reset();
        return 0;
    case sql::StatementKind::Insert:
    case sql::StatementKind::Update:
    case sql::StatementKind::Delete: return runDml();
    case sql::StatementKind::Block: runBlock(); return 0;
    case sql::StatementKind::SetRole: runSetRole(); return 0;
    case sql::StatementKind::Transaction: {
        // COMMIT or ROLLBACK written as a statement.
        const auto c = countedRun();
        // countedRun() comes first, so a COMMIT or ROLLBACK written as text also counts as an
        // execution.
        m_translation->commit ? c->commit() : c->rollback();
        return 0;
    }
    }
    return 0;
}

// The index starts at 0 but the message counts from 1: index 2 on a statement with two parameters
// is reported as number 3.
Variant TranslatedStatement::typedParameter(int index, const Variant &value, FieldType type) const
{
    const QStringList &names = paramNames();
    if (index < 0 || index >= names.size())
        throw DatabaseError(QCoreApplication::translate("Statement", "O comando não tem o parâmetro número %1: %2").arg(index + 1).arg(m_line),
                            {.category = DatabaseError::Category::Parameter, .statement = m_line});
    Variant typed;
    try {
        typed = coerce(value, type);
    } catch (...) {
        // Passing through failure() first gives the error its category and database text, which
        // are kept while the message gains the parameter's name.
        const DatabaseError e = failure(std::current_exception());
        throw DatabaseError(QCoreApplication::translate("Statement", "Parâmetro %1: %2").arg(names[index], e.message()),
                            {.category = e.category(), .databaseText = e.databaseText(), .statement = m_line});
    }
    // The same text on every engine: PostgreSQL would cut it at a NUL, and
    // both would store a '?' for half a UTF-16 pair.
    if (typed.isText()) {
        // Tests the value after conversion, so a value that only became text through its declared
        // type is checked too.
        if (const QString reason = sql::invalidTextReason(typed.asText()); !reason.isEmpty())
            throw DatabaseError(reason, {.category = DatabaseError::Category::Parameter,
                                         .databaseText = QStringLiteral("invalid text for parameter ") + names[index],
                                         .statement = m_line});
    }
    return typed;
}

DatabaseError TranslatedStatement::failure(std::exception_ptr failure) const
{
    return toDatabaseError(std::move(failure), m_line, m_mask);
}

void TranslatedStatement::setRole(Connection &connection)
{
    const QString &role = m_translation->roleName;
    const auto &handler = RoutineRegistry::instance().roleHandler();
    // Without a handler no role can be set, so each one is reported as Oracle reports a role that
    // does not exist.
    if (!handler)
        throw DatabaseError(QCoreApplication::translate("Statement", "Papel %1 não existe.").arg(role),
                            {.category = DatabaseError::Category::Other,
                             .databaseText = QStringLiteral("ORA-01919: role '%1' does not exist").arg(role),
                             .nativeCode = 1919,
                             .statement = m_line});
    ConnectionContext context(connection);
    try {
        handler(context, role, m_translation->rolePassword);
    } catch (...) {
        // The handler was given the role's password, so its errors go through the mask like the
        // others.
        throw failure(std::current_exception());
    }
}

void Connection::setReconnectHook(const void *owner, std::function<void()> hook)
{
    for (auto &[who, existing] : m_reconnectHooks) {
        if (who == owner) {
            // Replacing in place keeps the owner's position, and with it the order in which the
            // hooks run.
            existing = std::move(hook);
            return;
        }
    }
    m_reconnectHooks.emplace_back(owner, std::move(hook));
}

void Connection::removeReconnectHook(const void *owner)
{
    std::erase_if(m_reconnectHooks, [&](const auto &entry) { return entry.first == owner; });
}

void Connection::runReconnectHooks()
{
    // A hook may add or remove hooks (a database closed on the way).
    const auto hooks = m_reconnectHooks;
    for (const auto &[owner, hook] : hooks)
        hook();
}

DriverRegistry &DriverRegistry::instance()
{
    static DriverRegistry registry;
    return registry;
}

void DriverRegistry::add(std::shared_ptr<Driver> driver)
{
    const QString name = driver->name();
    for (auto &existing : m_drivers) {
        if (existing->name().compare(name, Qt::CaseInsensitive) == 0) {
            // A driver whose name differs only in case takes the old one's slot, so find() never
            // has two candidates.
            existing = std::move(driver);
            return;
        }
    }
    m_drivers.push_back(std::move(driver));
}

void DriverRegistry::remove(const QString &name)
{
    // Removing a name that was not added does nothing.
    std::erase_if(m_drivers, [&](const auto &driver) { return driver->name().compare(name, Qt::CaseInsensitive) == 0; });
}

// The registry keeps ownership. The pointer may dangle once remove(), or add() under the same
// name, drops the driver, so look it up for each use, as Database::open() does. An unknown name
// gives nullptr.
Driver *DriverRegistry::find(const QString &name) const
{
    for (const auto &driver : m_drivers) {
        if (driver->name().compare(name, Qt::CaseInsensitive) == 0)
            return driver.get();
    }
    return nullptr;
}

} // namespace platform::db
