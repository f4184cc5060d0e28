#pragma once
// A stand-in database in a temporary folder, reached the way the module
// reaches it: through the data layer's SQLite driver, with the server
// routines registered; or the same content in a database of its own on the
// PostgreSQL server of the tests (tests/platform/db/pgserver.h).

#include "erp/db/reference_data.h"
#include "platform/core/variant.h"
#include "platform/db/database.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace erp::db::testing {

using Row = std::vector<platform::Variant>;
using Params = QList<QPair<QString, platform::Variant>>;

// The role password of the test databases (throw-away files).
inline const QString kTestRolePassword = QStringLiteral("PAPELDETESTE2025");

enum class Content { Schema, Reference, Demo };

class ErpFile {
public:
    // Schema: tables only. Reference: plus the shared set-up and accounts
    // of company 1: 1 BB 10001, 2 Itaú 10002, 3 Bradesco 10003 in dollars
    // without accounting account, 4 Caixa 10004 inactive, 5 Bradesco
    // 10001 (the number of account 1). Demo: the demo database.
    explicit ErpFile(Content content, Chart chart = Chart::Separate);
    const QString &path() const { return m_path; }
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

enum class Engine { SQLite, PostgreSQL };

// The content of an ErpFile on an engine: the file itself, or a database of
// its own on the test server, made from a template of that content and
// dropped at the end.
class ErpDatabase {
public:
    ErpDatabase(Engine engine, Content content, Chart chart = Chart::Separate);
    ~ErpDatabase();
    ErpDatabase(const ErpDatabase &) = delete;
    ErpDatabase &operator=(const ErpDatabase &) = delete;

    Engine engine() const { return m_engine; }
    // The file's path, or the server database's connection string.
    const QString &target() const { return m_target; }

private:
    Engine m_engine;
    std::optional<ErpFile> m_file;
    QString m_name; // server database
    QString m_target;
};

// A connection string of the test server's database `name`.
QString serverDatabase(const QString &name);
// Runs SQL on the test server's maintenance database.
void serverCommand(const QString &sql);

// Tests named for their engine ("SQLite", "PostgreSQL"): without a server,
// those on PostgreSQL skip, saying why.
class ErpEngineTest : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override;
    Engine engine() const;
    // A database of `content` on the test's engine that the tests of the
    // program share (they only read it, or undo what they write).
    const QString &shared(Content content);
};


#define ERP_ON_BOTH_ENGINES(Fixture)                                                                        \
    INSTANTIATE_TEST_SUITE_P(Engines, Fixture, ::testing::Values("SQLite", "PostgreSQL"),                \
                             [](const auto &info) { return std::string(info.param); })

// Every row of a select on `db`.
std::vector<Row> rowsOf(platform::db::Database &db, const QString &sql, const Params &params = {});

// One connection of the data layer under its own alias.
class ErpConnection {
public:
    // `target`: a file path or a PostgreSQL connection string.
    explicit ErpConnection(const QString &target, const QString &user = QStringLiteral("ORBEK$ADMIN"));
    ~ErpConnection();

    platform::db::Database &database() { return *m_db; }

    std::vector<Row> rows(const QString &sql, const Params &params = {});
    platform::Variant value(const QString &sql, const Params &params = {});
    qint64 exec(const QString &sql, const Params &params = {});

private:
    std::unique_ptr<platform::db::Database> m_db;
};

// The value of one of the session's own settings on the server ("orbek.empresa"),
// read on the connection itself.
QString serverSetting(ErpConnection &conn, const char *name);

// Days as the database keeps them.
std::int64_t day(int year, int month, int dayOfMonth);

// A movement row with its species, read with a plain SELECT.
struct MovementRow {
    std::int64_t key;
    std::int64_t conta;
    std::int64_t day;
    QString especie;
    char tipo;
    int compensacao;
    bool historico; // its history row exists
    std::int64_t cents;
    double valor;
    QString situacao;
    std::optional<double> conciliacao;
    std::optional<double> vencimento;
    std::optional<double> estorno;
    double criacao;
};

// Every movement, or those of one account.
std::vector<MovementRow> movementRows(const QString &path, std::int64_t conta = 0);
// The same through the data layer, on either engine.
std::vector<MovementRow> movementRows(platform::db::Database &db, std::int64_t conta = 0);
inline std::vector<MovementRow> movementRows(ErpConnection &conn, std::int64_t conta = 0)
{
    return movementRows(conn.database(), conta);
}

// One day of an account in ORBEK_FIN.SALDO_CONTA, in cents.
struct Totals {
    std::int64_t debit = 0, credit = 0, book = 0, bank = 0, movements = 0, cleared = 0;
    bool operator==(const Totals &) const = default;
};

using Ledger = std::map<std::pair<std::int64_t, std::int64_t>, Totals>;

// What the daily totals must hold, worked out from the movement rows.
Ledger expectedLedger(const std::vector<MovementRow> &movs);
// What they hold.
Ledger storedLedger(const QString &path);
Ledger storedLedger(ErpConnection &conn);

} // namespace erp::db::testing
