#pragma once
// One statement of a PostgreSQL connection: the translation, the server's
// prepared statement (by its text, on the connection) and the bound values.
// Rows stream one at a time; opening reads one row past the first, so that
// a result of one row is over as it opens and leaves the connection free.
// A statement known for long results reads through a cursor instead, a
// page at a time.

#include "platform/db/driver.h"
#include "platform/db/postgres/pgconnection.h"
#include "platform/db/statementtext.h"
#include "platform/sql/translator.h"

#include <QByteArray>
#include <QHash>
#include <exception>
#include <memory>
#include <vector>

namespace platform::db::postgres {

class PostgresStatement final : public TranslatedStatement {
public:
    // `prepared` null: typed at the first run, or no SQL to run.
    PostgresStatement(std::weak_ptr<PostgresConnection> connection, Source source, std::shared_ptr<Prepared> prepared);
    ~PostgresStatement() override;

    void bind(int index, const Variant &value, FieldType type) override;
    void open() override;
    const std::vector<ColumnInfo> &columns() const override { return m_columns; }
    bool fetch(std::vector<Variant> &row) override;
    void reset() override;

    // Reads what is left of the streaming result into memory. A failure on
    // the way is kept for the fetch that reaches it.
    void readRest(PostgresConnection &c);
    // Reads what is left of the cursor's result into memory and closes it.
    void readCursorRest(PostgresConnection &c);
    // The connection that was giving the rows is gone: the rows already
    // here are still given, then `error`.
    void connectionLost(const DatabaseError &error);

private:
    enum class State { Ready, Streaming, Cursor, Done };

    std::shared_ptr<PostgresConnection> live() const;
    const Prepared &serverStatement(PostgresConnection &c);
    void send(PostgresConnection &c, const Prepared &p, bool singleRow);
    // The next row of the streaming result into `row`; false at its end.
    bool pull(PostgresConnection &c, std::vector<Variant> &row);
    void endStream(PostgresConnection &c);
    void stopStreaming(PostgresConnection &c);
    void makeReady();
    std::vector<Variant> &aheadSlot();
    void readRow(const PGresult *result, int index, std::vector<Variant> &row) const;

    bool readsThroughCursor(const PostgresConnection &c) const;
    void openCursor(PostgresConnection &c);
    // Runs `sql` on the cursor (FETCH, and CLOSE when `close` is set) and
    // returns the rows; inside a transaction a failure undoes only itself.
    std::vector<PostgresConnection::Result> runGuarded(PostgresConnection &c,
                                                       std::vector<PostgresConnection::Command> commands, bool guard,
                                                       bool begin = false);
    PostgresConnection::Result onCursor(PostgresConnection &c, const QByteArray &sql, bool close = false);
    void fetchPage(PostgresConnection &c);
    void takePage(PostgresConnection &c, PostgresConnection::Result page, int asked);
    void closeCursor(PostgresConnection &c);
    void releaseCursor();

    qint64 runDml() override;
    qint64 runDmlInTransaction(PostgresConnection &c, const Prepared &p);
    qint64 rowsAffected(PostgresConnection &c, const PGresult *result);
    void runBlock() override;
    void runSetRole() override;
    std::shared_ptr<Connection> countedRun() override;

    std::weak_ptr<PostgresConnection> m_connection;
    std::shared_ptr<Prepared> m_prepared;
    State m_state = State::Ready;
    std::vector<ColumnInfo> m_columns;
    std::vector<Variant> m_values;        // bound, by position
    std::vector<QByteArray> m_texts;      // their text for the server
    QHash<QString, Variant> m_blockValues; // blocks bind by name
    std::vector<std::vector<Variant>> m_ahead;
    std::size_t m_aheadNext = 0;
    std::size_t m_aheadCount = 0;
    std::exception_ptr m_aheadFailure;
    // Reading through a cursor: its slot among the statement's
    // declarations, the page being read, whether the server still has more.
    int m_cursorSlot = -1;
    QByteArray m_cursorName;
    PostgresConnection::Result m_page{nullptr, &PQclear};
    int m_pageRow = 0;
    bool m_cursorOpen = false;
};

} // namespace platform::db::postgres
