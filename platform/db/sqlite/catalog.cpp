/*
 * Answers the SQL translator's questions about names: routine lookups go straight to the registry,
 * column types and schema prefixes come from SQLite and are cached in each catalog. A process-wide
 * counter ties the catalogs together: schemaChanged() bumps it, and columnType() and isSchema()
 * compare it through forgetStale() before they trust their caches. Caches fill lazily, inside
 * const methods, hence the mutable members.
 */
#include "platform/db/sqlite/catalog.h"

#include "platform/db/routines.h"
#include "platform/db/sqlite/columntypes.h"
#include "platform/db/sqlite/sqliteconnection.h"

#include <atomic>

namespace platform::db::sqlite {

namespace {

// Process-wide, because translations are shared by every connection.
std::atomic<quint64> g_schemaVersion{1};

sql::ColumnType toColumnType(FieldType type)
{
    switch (type) {
    case FieldType::String: return sql::ColumnType::Text;
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Boolean: return sql::ColumnType::Number;
    case FieldType::DateTime: return sql::ColumnType::Date;
    case FieldType::Blob: return sql::ColumnType::Blob;
    case FieldType::Unknown: break;
    }
    return sql::ColumnType::Unknown;
}

} // namespace

QString flatName(const QString &qualifiedName)
{
    return qualifiedName.toUpper().replace(QLatin1Char('.'), QLatin1String("__"));
}

bool SqliteCatalog::isRoutine(const QString &qualifiedName) const
{
    return RoutineRegistry::instance().find(qualifiedName) != nullptr;
}

sql::ColumnType SqliteCatalog::routineType(const QString &qualifiedName) const
{
    const Routine *r = RoutineRegistry::instance().find(qualifiedName);
    return r ? r->resultType : sql::ColumnType::Unknown;
}

// m_schemaSeen starts at 0 and the counter at 1, so the first lookup passes through here too. The
// -1 makes the next miss in isSchema() read the names again.
void SqliteCatalog::forgetStale() const
{
    // Loaded once: a bump that lands after this line still differs from the value stored below and
    // is noticed next time.
    const quint64 schema = g_schemaVersion.load();
    if (schema != m_schemaSeen) {
        m_tables.clear();
        m_schemasRead = -1;
        m_schemaSeen = schema;
    }
}

// The flattened name is the cache key. A table SQLite does not know is cached as an empty set, so
// its columns answer Unknown.
sql::ColumnType SqliteCatalog::columnType(const QString &table, const QString &column) const
{
    forgetStale();
    const QString key = flatName(table);
    auto it = m_tables.find(key);
    if (it == m_tables.end())
        it = m_tables.insert(key, describe(key));
    return it->value(column.toUpper(), sql::ColumnType::Unknown);
}

int SqliteCatalog::engineSchemaVersion() const
{
    NativeStatement version(m_connection, QStringLiteral("PRAGMA schema_version"));
    return version.step() ? sqlite3_column_int(version.get(), 0) : 0;
}

bool SqliteCatalog::isSchema(const QString &name) const
{
    forgetStale();
    const QString key = name.toUpper();
    if (m_schemas.contains(key))
        return true;
    // Another connection (or the file's own maker) may have added tables
    // since the names were read: read them again when the engine says so.
    const int engineVersion = engineSchemaVersion();
    // Same engine version as at the last reading: the miss is final.
    if (engineVersion == m_schemasRead)
        return false;
    m_schemas.clear();
    // Above 1, not 0, so that a name starting with "__" yields no empty prefix.
    NativeStatement tables(m_connection, QStringLiteral("SELECT name FROM pragma_table_list WHERE instr(name, '__') > 1"));
    while (tables.step()) {
        const QString table = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(tables.get(), 0)));
        m_schemas.insert(table.left(table.indexOf(QLatin1String("__"))).toUpper());
    }
    // This version was taken before the names were read, so a change in between causes another
    // reading, not a missed one.
    m_schemasRead = engineVersion;
    return m_schemas.contains(key);
}

// Registry 3 and schema counter 5 give 0x300000005: a step of either changes the result.
quint64 SqliteCatalog::version() const
{
    return (RoutineRegistry::instance().version() << 32) ^ g_schemaVersion.load();
}

void SqliteCatalog::schemaChanged()
{
    ++g_schemaVersion;
}

// Expects the name already flattened; column names are upper-cased to match the lookup in
// columnType().
SqliteCatalog::Columns SqliteCatalog::describe(const QString &table) const
{
    Columns columns;
    NativeStatement info(m_connection, QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"));
    info.bind(1, table);
    while (info.step()) {
        const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 0));
        const auto *type = reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 1));
        columns.insert(QString::fromUtf8(name).toUpper(), toColumnType(fromDeclaredType(QString::fromUtf8(type)).type));
    }
    return columns;
}

} // namespace platform::db::sqlite
