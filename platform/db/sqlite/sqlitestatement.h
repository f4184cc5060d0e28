#pragma once
// One statement of a SQLite connection: a prepared SQLite statement leased
// from the connection's cache for the statement's lifetime, or, for blocks,
// SET ROLE and COMMIT/ROLLBACK, what runs them. Rows are stepped one at a
// time; opening reads one row past the first, so that a result of one row
// is over as it opens, and the rest of a result is read into memory only
// when the connection asks for it (SqliteConnection::settleReads).

#include "platform/db/driver.h"
#include "platform/db/statementtext.h"
#include "platform/sql/translator.h"

#include <QHash>
#include <exception>
#include <memory>
#include <string>
#include <sqlite3.h>

namespace platform::db::sqlite {

class SqliteConnection;

class SqliteStatement final : public TranslatedStatement {
public:
    // `prepared` is leased; null when the kind runs no SQL.
    SqliteStatement(std::weak_ptr<SqliteConnection> connection, Source source, sqlite3_stmt *prepared);
    ~SqliteStatement() override;

    void bind(int index, const Variant &value, FieldType type) override;
    void open() override;
    const std::vector<ColumnInfo> &columns() const override { return m_columns; }
    bool fetch(std::vector<Variant> &row) override;
    void reset() override;

    // Reads what is left of the result into memory and lets the engine go
    // of it. A failure on the way is kept for the fetch that reaches it.
    void readRest(SqliteConnection &c);

private:
    enum class State { Ready, RowPending, Stepping, Done };

    std::shared_ptr<SqliteConnection> live() const;
    [[noreturn]] void failed(SqliteConnection &c, int rc);
    int step(SqliteConnection &c);
    void makeReady();
    void stopReading();
    std::vector<Variant> &aheadSlot();
    void describeColumns(bool hasRow);
    void readRow(std::vector<Variant> &row);
    Variant stringValue(int column);

    qint64 runDml() override;
    void runBlock() override;
    void runSetRole() override;
    std::shared_ptr<Connection> countedRun() override;

    std::weak_ptr<SqliteConnection> m_connection;
    sqlite3_stmt *m_stmt;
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
    // Rows read before the caller asked for them, from m_aheadNext up to
    // m_aheadCount; the vectors are kept to be read into again.
    std::vector<std::vector<Variant>> m_ahead;
    std::size_t m_aheadNext = 0;
    std::size_t m_aheadCount = 0;
    std::exception_ptr m_aheadFailure; // what ended the rows read ahead
    bool m_listed = false;             // among the connection's open results
};

} // namespace platform::db::sqlite
