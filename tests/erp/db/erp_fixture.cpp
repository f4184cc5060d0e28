/*
 * Builds databases of known content for the tests, on SQLite in a temporary folder or on the
 * PostgreSQL test server, and opens, reads and checks them. The content is written to a SQLite
 * file first in both cases: tests use that file itself, or it is copied once into a server
 * template from which each database is cloned. Connections and queries then go through the data
 * layer, while the overloads that take a path read the file with plain SQLite statements. Expected
 * daily totals are worked out from movement rows, to be compared with the stored ones. Databases
 * shared between tests stay in one map until the test program ends.
 */
#include "erp_fixture.h"

#include "erp/db/demo.h"
#include "erp/db/money.h"
#include "erp/db/postgres_target.h"
#include "erp/db/routines.h"
#include "erp/db/schema.h"
#include "erp/db/sqlite_file.h"
#include "platform/db/query.h"
#include "platform/db/postgres/pgconnection.h"
#include "platform/db/postgres/pgdriver.h"
#include "platform/db/sqlite/sqlitedriver.h"
#include "tests/platform/db/pgserver.h"

#include <QUuid>
#include <libpq-fe.h>
#include <mutex>

namespace erp::db::testing {

using platform::Variant;

// The path is built from m_dir, so m_dir must stay declared before m_path: members are initialised
// in the order of their declaration.
ErpFile::ErpFile(Content content, Chart chart) : m_path(m_dir.filePath(QStringLiteral("erp.db")))
{
    if (content == Content::Demo) {
        writeDemo(m_path, chart, kTestRolePassword);
        return;
    }
    createDatabase(m_path, kTestRolePassword);
    if (content == Content::Schema)
        return;
    SqliteFile file(m_path, false);
    // The accounts go in after the reference data and in the same transaction, so nothing is
    // committed if one of the writes throws.
    SqliteTransaction tx(file);
    writeReferenceData(file, chart, {day(2025, 1, 1), day(2025, 12, 31)});
    // The accounts open on the eve of the period set up above: 31 December 2024 for a period that
    // starts on 1 January 2025.
    const std::int64_t opening = day(2024, 12, 31);
    writeBankAccount(file, {1, 1, 1, 10001, QStringLiteral("BB Teste"), true, 1, true, opening});
    writeBankAccount(file, {2, 1, 2, 10002, QStringLiteral("Itaú Teste"), true, 1, true, opening});
    writeBankAccount(file, {3, 1, 3, 10003, QStringLiteral("Bradesco Dólar"), true, 2, false, opening});
    writeBankAccount(file, {4, 1, 4, 10004, QStringLiteral("Caixa Encerrada"), false, 1, true, opening});
    // Repeats number 10001 of account 1 under bank 3 instead of 1, so that a lookup by number
    // alone meets two accounts.
    writeBankAccount(file, {5, 1, 3, 10001, QStringLiteral("Bradesco Mesmo Número"), true, 1, true, opening});
    tx.commit();
}

// The keyword is appended to the text, so the server's connection string must be in keyword/value
// form, and `name` needs to be free of spaces and quotes.
QString serverDatabase(const QString &name)
{
    // The last of a repeated keyword wins.
    return testpg::connectionString() + QStringLiteral(" dbname=") + name;
}

// Opens and closes a connection of its own for each call. CREATE DATABASE and DROP DATABASE cannot
// run inside a transaction, and several statements in one PQexec share one, so such a command must
// be passed alone.
void serverCommand(const QString &sql)
{
    PGconn *conn = PQconnectdb(testpg::connectionString().toUtf8().constData());
    // An empty processor keeps the server's notices, such as the one for dropping a database that
    // does not exist, out of the test output.
    PQsetNoticeProcessor(conn, [](void *, const char *) {}, nullptr);
    PGresult *r = PQexec(conn, sql.toUtf8().constData());
    // When the connection failed, PQexec gives a null result, which libpq reports as a fatal
    // error, so that case ends in the throw below as well.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    // The message belongs to the result, so it is copied before PQclear frees it; the throw waits
    // until both handles are released.
    const QString error = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    PQfinish(conn);
    if (!ok)
        throw std::runtime_error((sql + QStringLiteral(": ") + error).toStdString());
}

namespace {

// One template database per content on the server, made once per program
// from the stand-in file; each test's database is a copy of it.
QString serverTemplate(Content content, Chart chart)
{
    static std::mutex mutex;
    static std::map<std::pair<Content, Chart>, QString> templates;
    const std::lock_guard lock(mutex);
    // References to elements of a std::map stay valid when others are added. An empty name means
    // that this content has no finished template yet.
    QString &name = templates[{content, chart}];
    if (name.isEmpty()) {
        // Twelve hex digits of a new UUID keep test programs that share a server apart. They are
        // lower case, so the name works unquoted in SQL and in the connection string alike.
        const QString candidate = QStringLiteral("erp_modelo_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
        serverCommand(QStringLiteral("CREATE DATABASE %1").arg(candidate));
        const ErpFile file(content, chart);
        copyToPostgres(file.path(), serverDatabase(candidate));
        // Recorded only after the copy has succeeded: if a step above throws, the entry stays
        // empty and the next call starts again under another name.
        name = candidate;
    }
    return name;
}

} // namespace

// On SQLite the ErpFile member owns the content and m_name stays empty; on PostgreSQL it is the
// other way round, and the destructor goes by m_name.
ErpDatabase::ErpDatabase(Engine engine, Content content, Chart chart) : m_engine(engine)
{
    if (engine == Engine::SQLite) {
        m_file.emplace(content, chart);
        m_target = m_file->path();
        return;
    }
    const QString source = serverTemplate(content, chart);
    m_name = QStringLiteral("erp_teste_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    // PostgreSQL refuses to copy a template while another session is connected to it, so no test
    // may keep a connection to the template itself.
    serverCommand(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_name, source));
    m_target = serverDatabase(m_name);
}

ErpDatabase::~ErpDatabase()
{
    // Without a server database there is nothing to drop; the temporary folder goes with m_file.
    if (m_name.isEmpty())
        return;
    // An exception leaving a destructor would end the program, so a failed drop is reported as a
    // test failure instead.
    try {
        // FORCE ends the sessions still connected to the database, which would otherwise make the
        // server refuse the drop.
        serverCommand(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    } catch (const std::exception &e) {
        ADD_FAILURE() << e.what();
    }
}

namespace {

// The key holds no chart, since ErpEngineTest::shared makes its databases with the default one.
// Tests that need another chart make their own ErpDatabase.
std::map<std::pair<Engine, Content>, std::unique_ptr<ErpDatabase>> &sharedDatabases()
{
    static std::map<std::pair<Engine, Content>, std::unique_ptr<ErpDatabase>> made;
    return made;
}

// The shared databases go before the program ends, while the server is there.
class DropShared : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest &) override { sharedDatabases().clear(); }
};

// Initialising this constant registers the listener before main runs. GoogleTest takes ownership
// of it, and the returned value only gives the lambda something to initialise.
const bool dropSharedInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DropShared);
    return true;
}();

} // namespace

void ErpEngineTest::SetUp()
{
    if (engine() == Engine::PostgreSQL)
        ORBEK_REQUIRE_PG();
}

const QString &ErpEngineTest::shared(Content content)
{
    // A reference to the slot in the map: the first test to ask fills it and later ones reuse it.
    // If the construction throws, the slot stays null and the next test tries again.
    auto &made = sharedDatabases()[{engine(), content}];
    if (!made)
        made = std::make_unique<ErpDatabase>(engine(), content);
    return made->target();
}

QString serverSetting(ErpConnection &conn, const char *name)
{
    // Only a PostgreSQL connection has such settings; on SQLite the cast gives null and the answer
    // is a null string.
    auto *server = dynamic_cast<platform::db::postgres::PostgresConnection *>(conn.database().connection());
    if (!server)
        return QString();
    // The second argument makes an unknown setting come back as NULL instead of an error, and
    // PQgetvalue turns NULL into an empty string.
    const auto result = server->run("SELECT current_setting($1, true)", {QByteArray(name)});
    return QString::fromUtf8(PQgetvalue(result.get(), 0, 0));
}

Engine ErpEngineTest::engine() const
{
    return std::string_view(GetParam()).starts_with("PostgreSQL") ? Engine::PostgreSQL : Engine::SQLite;
}

ErpConnection::ErpConnection(const QString &target, const QString &user)
{
    // Numbers the aliases ERP_TESTE_1, ERP_TESTE_2 and so on, so that a test can hold several
    // connections at once; queries find their database by this alias.
    static int serial = 0;
    registerErpRoutines();
    m_db = std::make_unique<platform::db::Database>();
    m_db->setDatabaseName(QStringLiteral("ERP_TESTE_%1").arg(++serial));
    if (isPostgresTarget(target)) {
        // ERP users are the server's login roles, in its lower case.
        platform::db::registerPostgresDriver();
        m_db->setDriverName(QStringLiteral("POSTGRESQL"));
        // The whole connection string travels as the server name. The user is lowered to match the
        // role, for instance ORBEK$ADMIN to orbek$admin.
        m_db->setParams({QStringLiteral("SERVER NAME=") + target, QStringLiteral("USER NAME=") + user.toLower()});
    } else {
        platform::db::registerSqliteDriver();
        m_db->setDriverName(QStringLiteral("SQLITE"));
        m_db->setParams({QStringLiteral("DATABASE NAME=") + target, QStringLiteral("USER NAME=") + user});
    }
    m_db->open();
}

ErpConnection::~ErpConnection() = default;

namespace {

// Ties the query to the database by alias, then sets the text before the parameters that are
// looked up in it. A name that occurs twice, like :C in movementRows, is given once.
void prepare(platform::db::Query &q, platform::db::Database &db, const QString &sql, const Params &params)
{
    q.setDatabaseName(db.databaseName());
    q.setSql(sql.split(QLatin1Char('\n')));
    for (const auto &[name, value] : params)
        q.paramByName(name).setValue(value);
}

} // namespace

std::vector<Row> ErpConnection::rows(const QString &sql, const Params &params)
{
    return rowsOf(*m_db, sql, params);
}

// Copies the whole result into memory, so the rows outlive the query and the caller can run others
// on the same database while going through them.
std::vector<Row> rowsOf(platform::db::Database &db, const QString &sql, const Params &params)
{
    platform::db::Query q;
    prepare(q, db, sql, params);
    q.open();
    std::vector<Row> result;
    for (q.first(); !q.eof(); q.next()) {
        Row row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row.push_back(q.field(i).value());
        result.push_back(row);
    }
    return result;
}

Variant ErpConnection::value(const QString &sql, const Params &params)
{
    const auto result = rows(sql, params);
    // No row gives a null Variant, the same answer as a row whose first column is null.
    return result.empty() ? Variant() : result[0][0];
}

qint64 ErpConnection::exec(const QString &sql, const Params &params)
{
    platform::db::Query q;
    prepare(q, *m_db, sql, params);
    return q.execSQL();
}

std::int64_t day(int year, int month, int dayOfMonth)
{
    return std::int64_t(platform::DateTime::fromDate(year, month, dayOfMonth).days());
}

std::vector<MovementRow> movementRows(const QString &path, std::int64_t conta)
{
    SqliteFile file(path, false);
    // The file has no schemas, so the schema is part of the table name, joined by two underscores;
    // through the data layer the same table is written with a dot. The column order is what the
    // numbered reads below rely on, and it must match the other overload.
    SqliteStatement st(file.handle(),
                       "SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.SEQUENCIAL_CONTA_CORRENTE, M.DATA, "
                       "M.CODIGO_ESPECIE_MOVIMENTO, E.TIPO, E.COMPENSACAO, "
                       "(SELECT COUNT(*) FROM ORBEK_FIN__HISTORICO_BANCARIO H "
                       " WHERE H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO), "
                       "M.VALOR, M.SITUACAO, M.DATA_CONCILIACAO, M.DATA_VENCIMENTO, "
                       "(SELECT P.DATA FROM ORBEK_FIN__ESTORNO_PAGAMENTO P "
                       " WHERE P.ID_MOVIMENTO_ESTORNADO = M.SEQUENCIAL_MOVIMENTO_BANCARIO), M.DATA_CRIACAO "
                       "FROM ORBEK_FIN__MOVIMENTO_BANCARIO M, ORBEK_FIN__ESPECIE_MOVIMENTO E "
                       "WHERE E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO "
                       "AND (?1 = 0 OR M.SEQUENCIAL_CONTA_CORRENTE = ?1) ORDER BY 1");
    // Account 0 makes the first half of the condition true for each row, which switches the filter
    // off.
    st.bind(1, conta);
    auto opt = [&](int c) { return st.isNull(c) ? std::nullopt : std::optional<double>(st.real(c)); };
    std::vector<MovementRow> result;
    while (st.step())
        result.push_back({st.int64(0), st.int64(1), std::int64_t(st.real(2)), st.text(3), st.text(4).at(0).toLatin1(),
                          int(st.int64(5)), st.int64(6) > 0, toCents(st.real(7)), st.real(7), st.text(8), opt(9),
                          opt(10), opt(11), st.real(12)});
    return result;
}

std::vector<MovementRow> movementRows(platform::db::Database &db, std::int64_t conta)
{
    // Selects the same columns in the same order as the SQLite overload. Here dates arrive as
    // date-times and are turned back into day counts, so the rows of both overloads can be
    // compared.
    const auto rows = rowsOf(db, 
        QStringLiteral("SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.SEQUENCIAL_CONTA_CORRENTE, M.DATA, "
                       "M.CODIGO_ESPECIE_MOVIMENTO, E.TIPO, E.COMPENSACAO, "
                       "(SELECT COUNT(*) FROM ORBEK_FIN.HISTORICO_BANCARIO H "
                       " WHERE H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO), "
                       "M.VALOR, M.SITUACAO, M.DATA_CONCILIACAO, M.DATA_VENCIMENTO, "
                       "(SELECT P.DATA FROM ORBEK_FIN.ESTORNO_PAGAMENTO P "
                       " WHERE P.ID_MOVIMENTO_ESTORNADO = M.SEQUENCIAL_MOVIMENTO_BANCARIO), M.DATA_CRIACAO "
                       "FROM ORBEK_FIN.MOVIMENTO_BANCARIO M, ORBEK_FIN.ESPECIE_MOVIMENTO E "
                       "WHERE E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO "
                       "AND (:C = 0 OR M.SEQUENCIAL_CONTA_CORRENTE = :C) ORDER BY 1"),
        {{QStringLiteral("C"), Variant(conta)}});
    auto days = [](const Variant &v) { return v.isNull() ? std::nullopt : std::optional<double>(v.toDateTime().days()); };
    std::vector<MovementRow> result;
    for (const Row &r : rows)
        result.push_back({r[0].toInt64(), r[1].toInt64(), std::int64_t(r[2].toDateTime().days()), r[3].toString(),
                          r[4].toString().at(0).toLatin1(), int(r[5].toInt64()), r[6].toInt64() > 0,
                          toCents(r[7].toDouble()), r[7].toDouble(), r[8].toString(), days(r[9]), days(r[10]),
                          days(r[11]), r[12].toDateTime().days()});
    return result;
}

Ledger storedLedger(ErpConnection &conn)
{
    Ledger ledger;
    // The select needs no ORDER BY: the map sorts by account and then by day.
    for (const Row &r : conn.rows(QStringLiteral(
             "SELECT SEQUENCIAL_CONTA_CORRENTE, DATA, DEBITO_CENTAVOS, CREDITO_CENTAVOS, SALDO_CENTAVOS, "
             "SALDO_BANCO_CENTAVOS, QTDE_MOVIMENTOS, QTDE_COMPENSACOES FROM ORBEK_FIN.SALDO_CONTA")))
        ledger[{r[0].toInt64(), std::int64_t(r[1].toDateTime().days())}] = {
            r[2].toInt64(), r[3].toInt64(), r[4].toInt64(), r[5].toInt64(), r[6].toInt64(), r[7].toInt64()};
    return ledger;
}

// Per account and day, from the movement rows: the day's debits and
// credits, and the balances at the end of the day as the book and as the
// bank see them. A clearing movement reaches the bank when reconciled.
Ledger expectedLedger(const std::vector<MovementRow> &movs)
{
    // The signed change of each account and day, kept apart from the totals because the balances
    // can only be summed once all movements are in.
    std::map<std::pair<std::int64_t, std::int64_t>, std::pair<std::int64_t, std::int64_t>> change; // book, bank
    Ledger ledger;
    for (const MovementRow &m : movs) {
        // Movements of this species count in none of the totals, neither the book's nor the
        // bank's.
        if (m.especie == QLatin1String("DEV"))
            continue;
        // A credit raises the balance and a debit lowers it: 150.25 becomes +15025 or -15025
        // cents.
        const std::int64_t s = m.tipo == 'C' ? m.cents : -m.cents;
        Totals &t = ledger[{m.conta, m.day}];
        (m.tipo == 'D' ? t.debit : t.credit) += m.cents;
        ++t.movements;
        change[{m.conta, m.day}].first += s;
        // Stays empty for a clearing movement that is not reconciled: it counts in the book but
        // not at the bank. Otherwise the bank's day is never before the movement's own: a movement
        // of day 10 reconciled on day 12 counts on 12, one reconciled on day 8 counts on 10.
        std::optional<std::int64_t> bankDay;
        if (m.compensacao == 0)
            bankDay = m.day;
        else if (m.situacao == QLatin1String("C") && m.conciliacao)
            bankDay = std::max(m.day, std::int64_t(*m.conciliacao));
        if (bankDay) {
            // This can create a day without movements of its own, holding only a cleared count and
            // the balances.
            ++ledger[{m.conta, *bankDay}].cleared;
            change[{m.conta, *bankDay}].second += s;
        }
    }
    std::int64_t account = -1, book = 0, bank = 0;
    // The map's order lets the balances run from day to day and start at zero with each new
    // account. A clearing credit of 15025 cents on day 10, reconciled on day 12, gives book 15025
    // and bank 0 on day 10, then 15025 for both on day 12.
    for (auto &[key, t] : ledger) {
        if (key.first != account) {
            account = key.first;
            book = bank = 0;
        }
        book += change[key].first;
        bank += change[key].second;
        t.book = book;
        t.bank = bank;
    }
    return ledger;
}

Ledger storedLedger(const QString &path)
{
    SqliteFile file(path, false);
    SqliteStatement st(file.handle(),
                       "SELECT SEQUENCIAL_CONTA_CORRENTE, DATA, DEBITO_CENTAVOS, CREDITO_CENTAVOS, SALDO_CENTAVOS, "
                       "SALDO_BANCO_CENTAVOS, QTDE_MOVIMENTOS, QTDE_COMPENSACOES "
                       "FROM ORBEK_FIN__SALDO_CONTA");
    Ledger ledger;
    while (st.step())
        ledger[{st.int64(0), st.int64(1)}] = {st.int64(2), st.int64(3), st.int64(4), st.int64(5), st.int64(6), st.int64(7)};
    return ledger;
}

} // namespace erp::db::testing
