#pragma once
// What the translator asks of the database: which dotted names are server
// routines (from the routine registry) and the declared types of table
// columns (from SQLite's own table description, kept until the schema or the
// registry changes).

#include "platform/sql/translator.h"

#include <QHash>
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
    quint64 version() const override;

    // Any connection of the process ran DDL: column types may have changed.
    static void schemaChanged();

private:
    using Columns = QHash<QString, sql::ColumnType>;
    Columns describe(const QString &table) const;

    SqliteConnection &m_connection;
    mutable quint64 m_schemaSeen = 0;
    mutable QHash<QString, Columns> m_tables;
};

} // namespace platform::db::sqlite
