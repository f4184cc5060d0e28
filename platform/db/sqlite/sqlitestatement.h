#pragma once
// One statement of a SQLite connection: a prepared SQLite statement leased
// from the connection's cache for the statement's lifetime, or, for blocks,
// SET ROLE and COMMIT/ROLLBACK, what runs them. Rows are stepped one at a
// time; nothing is read ahead beyond the first row.

#include "platform/db/driver.h"
#include "platform/db/sqlite/statementtext.h"
#include "platform/sql/translator.h"

#include <QHash>
#include <memory>
#include <string>
#include <sqlite3.h>

namespace platform::db::sqlite {

class SqliteConnection;

class SqliteStatement final : public Statement {
public:
    struct Source {
        std::shared_ptr<const sql::Translation> translation;
        sqlite3_stmt *prepared = nullptr; // leased; null when the kind runs no SQL
        QString statementLine;            // first line, secrets masked
        SecretMask mask;
    };
    SqliteStatement(std::weak_ptr<SqliteConnection> connection, Source source);
    ~SqliteStatement() override;

    const QStringList &paramNames() const override { return m_translation->params; }
    void bind(int index, const Variant &value, FieldType type) override;
    void open() override;
    const std::vector<ColumnInfo> &columns() const override { return m_columns; }
    bool fetch(std::vector<Variant> &row) override;
    qint64 execute() override;
    void reset() override;

private:
    enum class State { Ready, RowPending, Stepping, Done };

    std::shared_ptr<SqliteConnection> live() const;
    [[noreturn]] void failed(SqliteConnection &c, int rc);
    int step(SqliteConnection &c);
    void makeReady();
    void describeColumns(bool hasRow);
    void readRow(std::vector<Variant> &row);
    Variant stringValue(int column);

    qint64 runDml(SqliteConnection &c);
    qint64 runBlock(SqliteConnection &c);
    qint64 runSetRole(SqliteConnection &c);

    std::weak_ptr<SqliteConnection> m_connection;
    std::shared_ptr<const sql::Translation> m_translation;
    sqlite3_stmt *m_stmt;
    QString m_line;
    SecretMask m_mask;
    State m_state = State::Ready;
    std::vector<ColumnInfo> m_columns;
    // Per text column, the last bytes read and the value made of them:
    // names and descriptions repeat down a result, and an equal text shares
    // the value instead of decoding and allocating it again.
    struct TextMemo {
        std::string bytes;
        Variant value;
        bool valid = false;
    };
    std::vector<TextMemo> m_text;
    QHash<QString, Variant> m_blockValues; // blocks bind by name
};

} // namespace platform::db::sqlite
