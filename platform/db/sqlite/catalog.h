#pragma once
// What the translator asks of the database: which dotted names are server
// routines (from the routine registry) and the declared types of table
// columns (from SQLite's own table description, kept until the schema or the
// registry changes).

#include "platform/sql/translator.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace platform::db::sqlite {

class SqliteConnection;

// "ORBEK_FIN.SALDO_CONTA" → "ORBEK_FIN__SALDO_CONTA": how schema-qualified
// tables and routines are named inside SQLite.
QString flatName(const QString &qualifiedName);

class SqliteCatalog final : public sql::Catalog {
public:
    explicit SqliteCatalog(SqliteConnection &connection) : m_connection(connection) {}

    bool isRoutine(const QString &qualifiedName) const override;
    sql::ColumnType routineType(const QString &qualifiedName) const override;
    sql::ColumnType columnType(const QString &table, const QString &column) const override;
    // The prefixes of the tables and views named SCHEMA__NAME, in every
    // database of the connection.
    bool isSchema(const QString &name) const override;
    quint64 version() const override;

    // Any connection of the process ran DDL: column types may have changed.
    static void schemaChanged();

private:
    using Columns = QHash<QString, sql::ColumnType>;
    Columns describe(const QString &table) const;
    void forgetStale() const;
    int engineSchemaVersion() const;

    SqliteConnection &m_connection;
    mutable quint64 m_schemaSeen = 0;
    mutable QHash<QString, Columns> m_tables;
    mutable QSet<QString> m_schemas;
    mutable int m_schemasRead = -1; // the engine's schema version the names were read at
};

} // namespace platform::db::sqlite
