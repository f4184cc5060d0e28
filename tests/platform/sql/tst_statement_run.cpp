// The translations checked against the real engines: every one must prepare
// on tables laid out as the stand-in database lays them out, and the
// statements whose meaning differs most between the dialects must return
// the rows Oracle would, on SQLite and on PostgreSQL alike. What differs
// between the two (names, dates, routines) is the engine's, below.

#include "fake_catalog.h"
#include "tests/platform/db/pgserver.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <variant>

using namespace platform::sql;
using namespace platform::sql::test;

namespace {

// A date as the platform counts it: days since 30/12/1899.
struct Day {
    // The fraction is the time of day, so 45000.1 is 02:24 on day 45000. Having its own type keeps
    // a date apart from a plain number in Bind, where the choice decides how PostgreSQL gets the
    // value.
    double days;
};
using Bind = std::variant<std::monostate, double, std::string, Day>;
using Cell = std::optional<std::string>;

// What a statement returned, in the same shape for both engines. Each row holds one cell per entry
// of columns, in that order, and an empty optional is SQL NULL, which keeps it distinct from empty
// text.
struct Result {
    std::vector<std::string> columns;
    std::vector<std::vector<Cell>> rows;

    Cell at(size_t row, const std::string &column) const
    {
        // The comparison is exact and case-sensitive, and the first of two equal names wins. A row
        // past the end throws from rows.at, which is why the tests assert the row count before
        // reading cells.
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i] == column)
                return rows.at(row).at(i);
        }
        // The nullopt below looks just like a NULL cell, so the failure has to be recorded here; a
        // test expecting NULL would otherwise pass on a misspelt column.
        ADD_FAILURE() << "no column " << column;
        return std::nullopt;
    }
    // Compares by value where the engines write the same number differently, such as 45001.0 and
    // 45001. NULL becomes NaN, which equals nothing, so an EXPECT_EQ on it fails.
    double number(size_t row, const std::string &column) const { return std::stod(at(row, column).value_or("nan")); }
};

QString flattened(const char *oracleName)
{
    // SQLite has no schemas of this kind, so the dot becomes part of one plain name:
    // ORBEK_FIN.BANCO is kept as ORBEK_FIN__BANCO. Tables and routines both go through here.
    return QString::fromUtf8(oracleName).replace(u'.', QStringLiteral("__"));
}

// The fixed answers of the routines the balance statement calls.
constexpr double kPreviousBalance = 100;
// Both figures are written again as literals, 100 and 5, in kPostgresRoutines. Change them in both
// places, or the balance test will expect different results from each engine.
constexpr double kNotCleared = 5;

// One engine under the translator's output.
class Engine {
public:
    // The fixture owns its engine through a pointer to this base, and the derived destructors
    // close the connection, so the destructor must be virtual.
    virtual ~Engine() = default;
    virtual Target target() const = 0;
    // The stand-in's tables (from the fake catalog), DUAL and routines.
    virtual void create() = 0;
    // The engine's own SQL.
    virtual void exec(const QString &sql) = 0;
    // An insert's value for a date (day count) in the engine's own SQL.
    virtual QString day(double days) const = 0;
    // The table the engine keeps for an Oracle table name.
    virtual QString table(const char *oracleName) const = 0;
    // Prepares the translation; the engine's count of parameters, -1 when refused.
    virtual int prepare(const Translation &t) = 0;
    // Runs it; dates come back as day counts, numbers as the engine writes them.
    virtual Result run(const Translation &t, const std::map<QString, Bind> &binds) = 0;
};

// ---- SQLite --------------------------------------------------------------------

void nullStandIn(sqlite3_context *context, int, sqlite3_value **)
{
    // Takes any number of arguments and ignores them, which is enough for statements that are
    // prepared but whose routine results no test reads.
    sqlite3_result_null(context);
}

// A routine answering with a fixed number.
void constantStandIn(sqlite3_context *context, int, sqlite3_value **)
{
    // The number is reached through the pointer given at registration, not copied, so it must
    // outlive the connection. The namespace constants used for this do.
    sqlite3_result_double(context, *static_cast<const double *>(sqlite3_user_data(context)));
}

// Oracle's ||: NULL counts as empty text; nothing at all is NULL.
void oraConcat(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // Collects the text of the arguments from left to right; numbers are joined in the text form
    // SQLite gives them.
    std::string out;
    for (int i = 0; i < argc; ++i) {
        // A null pointer here means SQL NULL and is skipped, so 'a', NULL, 'b' gives "ab" where
        // SQLite's own || would give NULL.
        if (const unsigned char *text = sqlite3_value_text(argv[i]))
            out += reinterpret_cast<const char *>(text);
    }
    // Oracle does not tell empty text from NULL, so NULL joined with '' must come out as NULL. The
    // text is otherwise passed as SQLITE_TRANSIENT because out dies on return and SQLite has to
    // take its own copy.
    if (out.empty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, out.c_str(), int(out.size()), SQLITE_TRANSIENT);
}

// Dates are day numbers; the day is the whole part.
void oraTruncDate(sqlite3_context *context, int, sqlite3_value **argv)
{
    // NULL is tested first because sqlite3_value_double would turn it into 0, a real day.
    // Otherwise the fraction is dropped: 44998.5 becomes 44998.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(context);
    else
        sqlite3_result_double(context, double(qint64(sqlite3_value_double(argv[0]))));
}

// Runs translations on a private in-memory database, so each instance starts empty and leaves
// nothing behind. Dates are stored as REAL day counts, and Oracle's routines are C functions
// registered under flattened names. Call create first; the other calls that reach the database
// need the connection it opens.
class SqliteEngine final : public Engine {
public:
    // SQLite refuses to close while statements are still open, so prepare and run finalize theirs.
    // Closing a null handle does nothing, which covers an engine that was not created.
    ~SqliteEngine() override { sqlite3_close(m_db); }
    Target target() const override { return Target::SQLite; }
    // Twelve significant digits leave seven decimals for a five-digit day count, which is finer
    // than a hundredth of a second.
    QString day(double days) const override { return QString::number(days, 'g', 12); }
    QString table(const char *oracleName) const override { return flattened(oracleName); }

    void create() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        // A misspelt quoted column must be an error, not a string.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        for (const FakeTable &table : FakeCatalog::tables()) {
            QStringList columns;
            for (const FakeColumn &c : table.columns) {
                // The declared type sets how SQLite stores and prints a value. NUMERIC keeps whole
                // numbers as integers, so a key reads back as "1"; a REAL date column reads back
                // as "45001.0", which is why the tests read dates through number().
                const char *type = c.type == ColumnType::Text   ? "TEXT"
                                   : c.type == ColumnType::Date ? "REAL"
                                   : c.type == ColumnType::Blob ? "BLOB"
                                                                : "NUMERIC";
                // Quoting lets a column carry a name that is an SQL keyword.
                columns << QStringLiteral("\"%1\" %2").arg(QLatin1StringView(c.name), QLatin1StringView(type));
            }
            exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(flattened(table.name), columns.join(u',')));
        }
        // DUAL has to hold exactly one row: with none, each select from it would return nothing.
        exec(QStringLiteral("INSERT INTO DUAL VALUES ('X')"));

        // Registering a name again with the same argument count replaces the earlier function. The
        // general NULL answers therefore go in first and the working versions after them.
        for (const QString &name : sqliteRequiredFunctions())
            define(name, nullStandIn);
        define(QStringLiteral("ORA_CONCAT"), oraConcat);
        define(QStringLiteral("ORA_TRUNC_DATE"), oraTruncDate);
        for (const FakeRoutine &r : FakeCatalog::routines())
            define(flattened(r.name), nullStandIn);
        // These two must follow the loop over the catalog's routines, since a later NULL
        // registration under the same name would replace the fixed answer.
        define(QStringLiteral("ORBEK_FIN__SALDO_ANTERIOR"), constantStandIn, &kPreviousBalance);
        define(QStringLiteral("ORBEK_FIN__PKG_SALDO_CONTA__VALOR_NAO_COMPENSADO"), constantStandIn, &kNotCleared);
    }

    void exec(const QString &sql) override
    {
        // sqlite3_exec runs every statement in the text, separated by semicolons, and stops at the
        // first that fails. The assertion leaves just this function, so a caller goes on unless it
        // checks for a fatal failure.
        char *error = nullptr;
        ASSERT_EQ(sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "") << "\n" << sql.toStdString();
    }

    int prepare(const Translation &t) override
    {
        sqlite3_stmt *statement = prepared(t);
        // A refused statement gives -1, which no parameter list can have as its size, so the
        // caller's comparison fails as well.
        const int count = statement ? sqlite3_bind_parameter_count(statement) : -1;
        // Finalizing a null statement does nothing, so the refused case needs no branch.
        sqlite3_finalize(statement);
        return count;
    }

    Result run(const Translation &t, const std::map<QString, Bind> &binds) override
    {
        sqlite3_stmt *statement = prepared(t);
        Result result;
        // The failure has already been recorded by prepared(), so an empty result is enough to let
        // the test end.
        if (!statement)
            return result;
        // The position in params is the position in the statement, but SQLite counts from 1. A
        // name missing from binds throws from at(), so a forgotten value cannot pass for NULL.
        for (int i = 0; i < t.params.size(); ++i) {
            const Bind &value = binds.at(t.params[i]);
            // A monostate matches none of the branches and is left unbound, which SQLite reads as
            // NULL.
            if (const double *number = std::get_if<double>(&value))
                sqlite3_bind_double(statement, i + 1, *number);
            else if (const Day *day = std::get_if<Day>(&value))
                sqlite3_bind_double(statement, i + 1, day->days);
            else if (const std::string *text = std::get_if<std::string>(&value))
                sqlite3_bind_text(statement, i + 1, text->c_str(), -1, SQLITE_TRANSIENT);
        }
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            result.columns.push_back(sqlite3_column_name(statement, i));
        int rc;
        // An update or delete goes through the same loop: its first step does the work and returns
        // SQLITE_DONE without a row.
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<Cell> row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // The pointer is null for SQL NULL, and otherwise lasts just until the next step,
                // so the text is copied into the cell at once.
                const auto *text = sqlite3_column_text(statement, i);
                row.push_back(text ? Cell(reinterpret_cast<const char *>(text)) : std::nullopt);
            }
            result.rows.push_back(std::move(row));
        }
        // Errors while running, unlike those found when preparing, end the loop with another code.
        // Without this check they would look like a short result.
        EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(m_db);
        sqlite3_finalize(statement);
        return result;
    }

private:
    void define(const QString &name, void (*function)(sqlite3_context *, int, sqlite3_value **),
                const double *data = nullptr)
    {
        // The -1 accepts any number of arguments, so one registration serves each way a routine is
        // called. SQLite takes the data as a plain void pointer, hence the cast; constantStandIn
        // reads it as const again.
        ASSERT_EQ(sqlite3_create_function_v2(m_db, name.toUtf8().constData(), -1, SQLITE_UTF8,
                                             const_cast<double *>(data), function, nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }

    sqlite3_stmt *prepared(const Translation &t)
    {
        // Stays null when SQLite refuses the text. Otherwise the caller owns the statement and
        // must finalize it.
        sqlite3_stmt *statement = nullptr;
        const QByteArray text = t.text.toUtf8();
        EXPECT_EQ(sqlite3_prepare_v2(m_db, text.constData(), -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(m_db) << "\n" << text.constData();
        return statement;
    }

    sqlite3 *m_db = nullptr;
};

// ---- PostgreSQL ----------------------------------------------------------------

// The routines as server functions: a package's routine is SCHEMA.PACKAGE__ROUTINE.
const char *const kPostgresRoutines = R"(
CREATE SEQUENCE orbek_fin.sq_movimento_bancario;
CREATE FUNCTION orbek.set_nls_parameters() RETURNS void LANGUAGE sql AS '';
CREATE FUNCTION orbek.pkg_orbek__set_empresa(numeric) RETURNS void LANGUAGE sql AS '';
CREATE FUNCTION orbek.pkg_orbek__get_empresa() RETURNS numeric LANGUAGE sql AS 'SELECT NULL::numeric';
CREATE FUNCTION orbek.pkg_orbek__get_no_insert() RETURNS numeric LANGUAGE sql AS 'SELECT NULL::numeric';
CREATE FUNCTION orbek.pkg_orbek__get_no_update() RETURNS numeric LANGUAGE sql AS 'SELECT NULL::numeric';
CREATE FUNCTION orbek.pkg_orbek__get_no_delete() RETURNS numeric LANGUAGE sql AS 'SELECT NULL::numeric';
CREATE FUNCTION orbek.permissao_empresa(numeric) RETURNS numeric LANGUAGE sql AS 'SELECT NULL::numeric';
CREATE FUNCTION orbek.pkg_erro__mensagem_erro(text) RETURNS text LANGUAGE sql AS 'SELECT NULL::text';
CREATE FUNCTION orbek_fis.pkg_inconsistencia_contabil__grava_inconsistencia(numeric, timestamp, text, text, text, text)
  RETURNS void LANGUAGE sql AS '';
CREATE FUNCTION orbek_fis.pkg_inconsistencia_contabil__zera_inconsistencia(numeric) RETURNS void LANGUAGE sql AS '';
CREATE FUNCTION orbek_fis.pkg_conta_contabil__possui_filhos(numeric) RETURNS numeric LANGUAGE sql AS 'SELECT NULL::numeric';
CREATE FUNCTION orbek_fin.saldo_anterior(numeric, timestamp) RETURNS numeric LANGUAGE sql AS 'SELECT 100::numeric';
CREATE FUNCTION orbek_fin.pkg_saldo_conta__valor_nao_compensado(numeric, timestamp) RETURNS numeric
  LANGUAGE sql AS 'SELECT 5::numeric';
CREATE FUNCTION orbek_fin.valor_indice(numeric, timestamp) RETURNS numeric LANGUAGE sql AS 'SELECT NULL::numeric';
CREATE FUNCTION orbek_fin.pkg_movimento_bancario__inclui_transferencia_manual(numeric, numeric, timestamp, numeric)
  RETURNS void LANGUAGE sql AS '';
CREATE FUNCTION orbek_fin.ultimo_dia_util(timestamp) RETURNS timestamp LANGUAGE sql AS 'SELECT NULL::timestamp';
)";

// Used both to declare date parameters and to recognise date columns in a result, so that the two
// conversions agree on one type.
constexpr Oid kTimestampOid = 1114;

// The types the translation saw its parameters compared with.
std::vector<Oid> declaredTypes(const Translation &t)
{
    // Must come out with one entry per parameter, because libpq reads as many types as it is told
    // there are values.
    std::vector<Oid> types;
    // Without a declared type PostgreSQL may settle on text, or fail to settle at all, for a
    // parameter whose context says little. The 0 used for the remaining types leaves the choice to
    // the server.
    for (ColumnType type : t.paramTypes)
        types.push_back(type == ColumnType::Number ? 1700 : type == ColumnType::Text ? 25 : type == ColumnType::Date ? kTimestampOid : 0);
    return types;
}

// Day counts as clock readings, in UTC so that no clock change gets between.
QDateTime dayZero()
{
    // Counting from here, day 45000 is 2023-03-15 00:00:00. Binding and reading back both use this
    // origin, so a date survives the round trip.
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
}

// Runs translations on a real server over one connection, inside a transaction that stays open
// from create to the destructor. An error aborts that transaction and the server refuses what
// follows, so prepare wraps its work in a savepoint; run does not, and a failed run also fails the
// later statements of its test.
class PostgresEngine final : public Engine {
public:
    ~PostgresEngine() override
    {
        // Undoes the schemas, tables, functions and rows together, which works because
        // PostgreSQL's CREATE statements are transactional. PQfinish accepts a null connection, so
        // just the rollback needs the check.
        if (m_conn)
            PQclear(PQexec(m_conn, "ROLLBACK"));
        PQfinish(m_conn);
    }
    Target target() const override { return Target::PostgreSQL; }
    // The schema stays a real one here. Lower case is what PostgreSQL makes of an unquoted name,
    // so this matches the names used in create.
    QString table(const char *oracleName) const override { return QString::fromUtf8(oracleName).toLower(); }

    QString day(double days) const override
    {
        // A fraction carries over into the time: 45000.5 days gives noon of day 45000.
        return QStringLiteral("(TIMESTAMP '1899-12-30' + %1 * INTERVAL '1 day')").arg(days, 0, 'g', 12);
    }

    // Everything in one transaction that the engine rolls back: each test
    // starts from empty tables, and nothing stays on the server.
    void create() override
    {
        // libpq returns an object even when the connection fails; it still holds the message and
        // still has to be released, which the destructor does.
        m_conn = PQconnectdb(testpg::connectionString().toUtf8().constData());
        ASSERT_EQ(PQstatus(m_conn), CONNECTION_OK) << PQerrorMessage(m_conn);
        // Must precede the first CREATE, or that object would be committed and remain on the
        // server.
        exec(QStringLiteral("BEGIN"));
        QStringList schemas;
        QString script;
        for (const FakeTable &table : FakeCatalog::tables()) {
            const QString name = QString::fromUtf8(table.name).toLower();
            if (name == u"dual")
                continue; // PostgreSQL has none; the translation writes its own
            const QString schema = name.section(u'.', 0, 0);
            // Many tables share a schema, and creating it twice would be an error that aborts the
            // whole transaction.
            if (!schemas.contains(schema)) {
                schemas << schema;
                script += QStringLiteral("CREATE SCHEMA %1;").arg(schema);
            }
            QStringList columns;
            for (const FakeColumn &c : table.columns) {
                // timestamp(0) holds whole seconds, as an Oracle DATE does, and numeric is exact,
                // so 2.5 doubled is 5 without rounding.
                const char *type = c.type == ColumnType::Text   ? "varchar(200)"
                                   : c.type == ColumnType::Date ? "timestamp(0)"
                                   : c.type == ColumnType::Blob ? "bytea"
                                                                : "numeric";
                columns << QStringLiteral("%1 %2").arg(QString::fromUtf8(c.name).toLower(), QLatin1StringView(type));
            }
            script += QStringLiteral("CREATE TABLE %1 (%2);").arg(name, columns.join(u','));
        }
        // Tables go before routines because this script also creates the schemas the functions
        // live in. Each schema named in kPostgresRoutines therefore has to own at least one table
        // of the catalog.
        exec(script);
        exec(QString::fromUtf8(kPostgresRoutines));
    }

    void exec(const QString &sql) override
    {
        // Several statements may be sent in one text; the result is that of the last one, or of
        // the one that failed. Both good statuses are accepted because the text may end in a
        // query.
        PGresult *r = PQexec(m_conn, sql.toUtf8().constData());
        EXPECT_TRUE(PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK)
            << PQresultErrorMessage(r) << sql.toStdString();
        PQclear(r);
    }

    int prepare(const Translation &t) override
    {
        // A refused statement aborts the transaction. Returning to this point makes it usable
        // again, so one bad translation does not fail the ones checked after it.
        exec(QStringLiteral("SAVEPOINT p"));
        const std::vector<Oid> types = declaredTypes(t);
        // The empty name is the unnamed statement, which the next prepare simply replaces, so
        // nothing has to be released between cases.
        PGresult *made = PQprepare(m_conn, "", t.text.toUtf8().constData(), int(types.size()), types.data());
        const bool ok = PQresultStatus(made) == PGRES_COMMAND_OK;
        EXPECT_TRUE(ok) << PQresultErrorMessage(made) << t.text.toStdString();
        PQclear(made);
        int count = -1;
        if (ok) {
            // Preparing does not report the parameters, so the server is asked again. This has to
            // happen before the rollback and makes sense just when the statement was accepted.
            PGresult *described = PQdescribePrepared(m_conn, "");
            count = PQnparams(described);
            PQclear(described);
        }
        // Runs after success as well as failure, so each call leaves the transaction as it found
        // it.
        exec(QStringLiteral("ROLLBACK TO SAVEPOINT p"));
        return count;
    }

    Result run(const Translation &t, const std::map<QString, Bind> &binds) override
    {
        // Sized in full before the loop: values keeps pointers into these strings, and growing the
        // vector later could leave them dangling.
        std::vector<std::string> texts(std::size_t(t.params.size()));
        std::vector<const char *> values(texts.size());
        std::vector<Oid> types = declaredTypes(t);
        for (int i = 0; i < t.params.size(); ++i) {
            const Bind &value = binds.at(t.params[i]);
            if (const double *number = std::get_if<double>(&value)) {
                // Seventeen significant digits are enough to give back exactly the same double.
                texts[i] = QString::number(*number, 'g', 17).toStdString();
            } else if (const Day *day = std::get_if<Day>(&value)) {
                // A day fraction is seldom exact in binary, so the seconds are rounded to the
                // nearest; cutting them off could turn 02:24:00 into 02:23:59.
                texts[i] = dayZero().addSecs(qint64(std::llround(day->days * 86400)))
                               .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
            } else if (const std::string *text = std::get_if<std::string>(&value)) {
                texts[i] = *text;
            } else {
                // Leaves the pointer null, which libpq sends as SQL NULL. An empty string would be
                // a different value.
                continue;
            }
            values[i] = texts[i].c_str();
        }
        Result result;
        // With null lengths and formats the parameters go as zero-terminated text, and the final 0
        // asks for the results as text too.
        PGresult *r = PQexecParams(m_conn, t.text.toUtf8().constData(), int(values.size()), types.data(),
                                   values.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(r);
        EXPECT_TRUE(status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK)
            << PQresultErrorMessage(r) << t.text.toStdString();
        for (int c = 0; c < PQnfields(r); ++c) {
            // PostgreSQL folds unquoted names to lower case, so valor is reported as VALOR, the
            // name Oracle would give and the tests look up. A name with a capital in it must have
            // been quoted and is kept.
            QString name = QString::fromUtf8(PQfname(r, c));
            result.columns.push_back((name == name.toLower() ? name.toUpper() : name).toStdString());
        }
        for (int row = 0; row < PQntuples(r); ++row) {
            std::vector<Cell> cells;
            for (int c = 0; c < PQnfields(r); ++c) {
                // Has to be asked first, because PQgetvalue returns empty text for NULL.
                if (PQgetisnull(r, row, c)) {
                    cells.push_back(std::nullopt);
                    continue;
                }
                std::string text = PQgetvalue(r, row, c);
                // Turns a timestamp back into a day count, the form SQLite returns, so that one
                // expected number serves both engines: 2023-03-16 00:00:00 gives 45001.
                if (PQftype(r, c) == kTimestampOid) {
                    QDateTime at = QDateTime::fromString(QString::fromStdString(text), Qt::ISODate);
                    // Parsing yields a local time. This keeps the clock reading and calls it UTC,
                    // to match dayZero; otherwise the difference would be off by the machine's
                    // zone.
                    at.setTimeSpec(Qt::UTC);
                    const double days = dayZero().secsTo(at) / 86400.0;
                    text = QString::number(days, 'g', 12).toStdString();
                }
                cells.push_back(std::move(text));
            }
            result.rows.push_back(std::move(cells));
        }
        PQclear(r);
        return result;
    }

private:
    PGconn *m_conn = nullptr;
};

// Gives each test a new engine with empty tables, chosen by the parameter's name. Tests write
// Oracle SQL for run, which translates it, and use exec with table and day for rows in the
// engine's own SQL.
class StandInDatabase : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        // Compared as text, since comparing the parameter with the literal directly would compare
        // addresses.
        if (std::string_view(GetParam()) == "PostgreSQL") {
            ORBEK_REQUIRE_PG();
            m_engine = std::make_unique<PostgresEngine>();
        } else {
            m_engine = std::make_unique<SqliteEngine>();
        }
        // Builds the tables before the test body or a derived SetUp inserts anything.
        m_engine->create();
    }

    void exec(const QString &sql) { m_engine->exec(sql); }
    QString day(double days) const { return m_engine->day(days); }
    QString table(const char *oracleName) const { return m_engine->table(oracleName); }

    Result run(const char *oracle, const std::map<QString, Bind> &binds = {})
    {
        // Bind names are given in upper case and without the colon, whatever the statement's
        // spelling: :x is looked up as X. A statement the translator refuses throws from here
        // before it reaches the engine.
        FakeCatalog catalog;
        return m_engine->run(translate(QString::fromUtf8(oracle), m_engine->target(), catalog), binds);
    }

    // Destroyed with the fixture after each test, which is when PostgreSQL rolls back and SQLite
    // drops its memory.
    std::unique_ptr<Engine> m_engine;
};

TEST_P(StandInDatabase, EveryTranslationPrepares)
{
    FakeCatalog catalog;
    for (const TranslationCase &c : translationCases) {
        // All cases share one check, so the name is needed to tell which of them failed. The check
        // does not stop the loop, and a run reports each bad translation.
        SCOPED_TRACE(c.name);
        const Translation t = translate(QString::fromUtf8(c.oracle), m_engine->target(), catalog);
        // Equal counts show that params has one entry per place the engine will ask for, which run
        // relies on when it binds by position.
        EXPECT_EQ(m_engine->prepare(t), t.params.size());
    }
}

// Bank 1 with one agency and account 100; on day 45000 a credit with a cost
// object, a cheque with a commitment (reconciled on 45001) and a
// demonstrative movement; a post-dated cheque and a reversed one before.
class BankDay : public StandInDatabase {
protected:
    void SetUp() override
    {
        StandInDatabase::SetUp();
        // When the test is skipped m_engine may still be null, and exec would go through it.
        if (IsSkipped() || HasFatalFailure())
            return; // no server: nothing to fill
        const auto d = [&](double days) { return day(days); };
        const auto t = [&](const char *name) { return table(name); };
        // Sent as one batch. Inserts without a column list follow the catalog's column order, so a
        // column added there changes what they must supply. Each literal has its own arg call, so
        // %1 starts afresh in every piece. Movements 1 to 3 fall on day 45000, and 5 and 6 before
        // it.
        exec(QStringLiteral("INSERT INTO %1 VALUES (1, 'Banco do Brasil'), (2, 'Itaú'), (3, 'Caixa');")
                 .arg(t("ORBEK_FIN.BANCO"))
             + QStringLiteral("INSERT INTO %1 VALUES (10, 1, '0001', 'Centro');").arg(t("ORBEK_FIN.AGENCIA"))
             + QStringLiteral("INSERT INTO %1 VALUES (100, 10, 12345, 'Conta Movimento', 1, 1, 'S');")
                   .arg(t("ORBEK_FIN.CONTA_CORRENTE"))
             + QStringLiteral("INSERT INTO %1 VALUES (1, 'V');").arg(t("ORBEK_FIN.PARAMETROS"))
             + QStringLiteral("INSERT INTO %1 (CODIGO_HISTORICO_BANCARIO, DESCRICAO) VALUES (7, 'Depósito');")
                   .arg(t("ORBEK_FIN.HISTORICO_BANCARIO"))
             + QStringLiteral("INSERT INTO %1 VALUES ('DEP', 'C', 0), ('CHE', 'D', 1), ('DEV', 'C', 0);")
                   .arg(t("ORBEK_FIN.ESPECIE_MOVIMENTO"))
             + QStringLiteral("INSERT INTO %1 VALUES (50, 'Administrativo', 1);").arg(t("ORBEK_GER.OBJETO_CUSTO"))
             + QStringLiteral("INSERT INTO %1 (CODIGO_EMPENHO, DESCRICAO, ATIVO) VALUES (60, 'Empenho 60', 1);")
                   .arg(t("ORBEK_GER.EMPENHO"))
             + QStringLiteral("INSERT INTO %1 VALUES (100, %2, 30, 50);").arg(t("ORBEK_FIN.SALDO_CONTA"), d(45000))
             + QStringLiteral("INSERT INTO %1 VALUES (2, %2);").arg(t("ORBEK_FIN.CONCILIACAO"), d(45001))
             + QStringLiteral("INSERT INTO %1 VALUES (6, %2);").arg(t("ORBEK_FIN.ESTORNO_PAGAMENTO"), d(44999))
             + QStringLiteral("INSERT INTO %1 (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA,"
                              " CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR,"
                              " SITUACAO, DATA_VENCIMENTO, DATA_CRIACAO) VALUES")
                   .arg(t("ORBEK_FIN.MOVIMENTO_BANCARIO"))
             + QStringLiteral(" (1, 100, %1, 7, 'DEP', 50, NULL, 10, 'A', NULL, %2),").arg(d(45000), d(45000.1))
             + QStringLiteral(" (2, 100, %1, 7, 'CHE', NULL, 60, 20, 'C', NULL, %2),").arg(d(45000), d(45000.2))
             + QStringLiteral(" (3, 100, %1, 7, 'DEV', NULL, NULL, 5, 'A', NULL, %2),").arg(d(45000), d(45000.3))
             + QStringLiteral(" (5, 100, %1, 7, 'CHE', NULL, NULL, 40, 'A', %2, %3),").arg(d(44999), d(45010), d(44999.1))
             + QStringLiteral(" (6, 100, %1, 7, 'CHE', NULL, NULL, 7, 'A', NULL, %2);").arg(d(44998.5), d(44998.6)));
    }

    const char *movementList() const
    {
        // Taken from the shared cases, so the text run here is the same one that
        // EveryTranslationPrepares checks. The result is null if the name is gone from the table.
        for (const TranslationCase &c : translationCases) {
            if (std::string_view(c.name) == "movement_list")
                return c.oracle;
        }
        return nullptr;
    }
};

TEST_P(BankDay, MovementWithoutCostObjectOrCommitmentIsStillListed)
{
    // ESPECIE 0 leaves out movement 3, the DEV one, and CHAVE 0 sets no limit on the key, so
    // movements 1 and 2 remain.
    const Result r = run(movementList(), {{"SEQ_CONTA", 100.0}, {"DATA", Day{45000}}, {"ESPECIE", 0.0}, {"CHAVE", 0.0}});
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.at(0, "SEQUENCIAL_MOVIMENTO_BANCARIO"), "1");
    EXPECT_EQ(r.at(0, "DESCRICAO_OBJETO_CUSTO"), "Administrativo");
    // Movement 1 has no commitment. Had Oracle's outer join become an ordinary one, the whole row
    // would be missing instead of this one cell being NULL.
    EXPECT_EQ(r.at(0, "DESCRICAO_EMPENHO"), std::nullopt);
    EXPECT_EQ(r.at(0, "TIPO"), "Crédito");
    EXPECT_EQ(r.at(0, "DATA_CONCILIADA"), std::nullopt);
    EXPECT_EQ(r.at(0, "NOME_BANCO"), "Banco do Brasil");

    EXPECT_EQ(r.at(1, "SEQUENCIAL_MOVIMENTO_BANCARIO"), "2");
    EXPECT_EQ(r.at(1, "DESCRICAO_OBJETO_CUSTO"), std::nullopt);
    EXPECT_EQ(r.at(1, "DESCRICAO_EMPENHO"), "Empenho 60");
    EXPECT_EQ(r.at(1, "TIPO"), "Débito");
    // Read as a number because SQLite writes the REAL day with a decimal point and PostgreSQL's
    // converted one comes without.
    EXPECT_EQ(r.number(1, "DATA_CONCILIADA"), 45001);
}

TEST_P(BankDay, MovementListFilters)
{
    // The same account and day with ESPECIE 1 bring in the DEV movement as a third and last row.
    const Result all = run(movementList(), {{"SEQ_CONTA", 100.0}, {"DATA", Day{45000}}, {"ESPECIE", 1.0}, {"CHAVE", 0.0}});
    ASSERT_EQ(all.rows.size(), 3u);
    EXPECT_EQ(all.at(2, "CODIGO_ESPECIE_MOVIMENTO"), "DEV");

    // A CHAVE other than 0 narrows the same list to that one movement.
    const Result one = run(movementList(), {{"SEQ_CONTA", 100.0}, {"DATA", Day{45000}}, {"ESPECIE", 1.0}, {"CHAVE", 2.0}});
    ASSERT_EQ(one.rows.size(), 1u);
    EXPECT_EQ(one.at(0, "SEQUENCIAL_MOVIMENTO_BANCARIO"), "2");
}

TEST_P(BankDay, BalanceFigures)
{
    const char *balance = nullptr;
    for (const TranslationCase &c : translationCases) {
        if (std::string_view(c.name) == "balance_figures")
            balance = c.oracle;
    }
    // The movements and the SALDO_CONTA row supply part of the figures, and the routines with
    // fixed answers the rest, so the sums below can be checked by hand.
    const Result r = run(balance, {{"CONTA", 100.0}, {"DATA", Day{45000}}});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.number(0, "SALDO_ANTERIOR"), 100);
    EXPECT_EQ(r.number(0, "VALOR_DEBITO"), 30);
    EXPECT_EQ(r.number(0, "VALOR_CREDITO"), 50);
    // The previous 100 plus the credit of 50 less the debit of 30, both taken from the SALDO_CONTA
    // row.
    EXPECT_EQ(r.number(0, "SALDO_ATUAL"), 120);
    // Adds back the 40 of movement 5, due on 45010 and so after the day asked for, and the 7 of
    // movement 6, which has a reversal.
    EXPECT_EQ(r.number(0, "SALDO_SEM_CHEQUE_PRE"), 120 + 40 + 7);
    EXPECT_EQ(r.number(0, "SALDO_BANCO"), 100 + 15 + 5);
}

TEST_P(BankDay, MinusReturnsRowsOfTheFirstQueryOnly)
{
    // Banks 1, 2 and 3 less bank 1, which has the agency, leaves 2 and 3; with the operands
    // swapped nothing would be left. The order by makes it possible to check rows by position.
    const Result r = run("select codigo_banco from orbek_fin.banco minus select codigo_banco from orbek_fin.agencia "
                         "order by 1");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0], "2");
    EXPECT_EQ(r.rows[1][0], "3");
}

TEST_P(StandInDatabase, NullsAsOracleHasThem)
{
    // Oracle's DECODE treats two NULLs as equal, so the first search value matches; a plain =
    // would fall through to 'outro'. The second DECODE has no default and gives NULL when nothing
    // matches.
    const Result decode = run("select decode(:x, null, 'nulo', 1, 'um', 'outro') a, decode(:x, 2, 'dois') b from dual",
                              {{"X", std::monostate{}}});
    EXPECT_EQ(decode.at(0, "A"), "nulo");
    EXPECT_EQ(decode.at(0, "B"), std::nullopt);
    EXPECT_EQ(run("select decode(:x, null, 'nulo', 1, 'um', 'outro') a from dual", {{"X", 1.0}}).at(0, "A"), "um");
    EXPECT_EQ(run("select decode(:x, null, 'nulo', 1, 'um', 'outro') a from dual", {{"X", 2.0}}).at(0, "A"), "outro");

    // Covers NULL as a literal and as a parameter. Just the middle case, with nothing but NULL and
    // empty text, may come out NULL.
    const Result concat = run("select 'a' || null || 'b' a, null || '' b, 'x' || :p c from dual", {{"P", std::monostate{}}});
    EXPECT_EQ(concat.at(0, "A"), "ab");
    EXPECT_EQ(concat.at(0, "B"), std::nullopt);
    EXPECT_EQ(concat.at(0, "C"), "x");

    // Both engines really store '' in row a, which Oracle would have stored as NULL.
    exec(QStringLiteral("INSERT INTO %1 VALUES ('a', 2, ''), ('b', NULL, 'v'), ('c', 1, NULL)")
             .arg(table("ORBEK.ORBEK_SESSION")));
    EXPECT_EQ(run("select nvl('', 'vazio') v from dual").at(0, "V"), "vazio");
    // In Oracle this compares with NULL and matches no row, so the count must be 0 although row a
    // does hold empty text here.
    EXPECT_EQ(run("select count(*) n from orbek.orbek_session where value = ''").at(0, "N"), "0");

    // Oracle sorts NULL last when ascending and first when descending, so b ends one list and
    // starts the other. SQLite's default is the reverse, and the translation has to say the order.
    const Result ascending = run("select name from orbek.orbek_session order by n_value");
    ASSERT_EQ(ascending.rows.size(), 3u);
    EXPECT_EQ(ascending.rows[2][0], "b");
    EXPECT_EQ(run("select name from orbek.orbek_session order by n_value desc").rows.at(0).at(0), "b");
}

TEST_P(StandInDatabase, DivisionIsExact)
{
    // Both engines divide two integers to 2 when left to themselves. The result is parsed because
    // PostgreSQL may pad it with zeros.
    EXPECT_EQ(std::stod(run("select 5 / 2 x from dual").at(0, "X").value()), 2.5);
}

TEST_P(StandInDatabase, UpdateAndDeleteThroughAnAlias)
{
    exec(QStringLiteral("INSERT INTO %1 VALUES (1), (2);").arg(table("ORBEK_FIN.RELACIONA_MOVTO_BANCARIO"))
         + QStringLiteral("INSERT INTO %1 VALUES (1, %2, 2.5), (2, %2, 3)")
               .arg(table("ORBEK_FIN.MOVIMENTO_INDICE"), day(45000)));
    // Oracle allows DELETE without FROM and with an alias. The result is dropped, but run records
    // any error, and the count below shows that one of the two rows went.
    run("delete orbek_fin.relaciona_movto_bancario rmb  where rmb.sequencial_movimento_bancario = :s", {{"S", 1.0}});
    EXPECT_EQ(run("select count(*) n from orbek_fin.relaciona_movto_bancario").at(0, "N"), "1");

    // PostgreSQL does not accept the alias before the column being set, though it does in the
    // expression, so the two uses of mi.valor cannot be treated alike.
    run("update orbek_fin.movimento_indice mi set mi.valor = mi.valor * 2 where mi.codigo_indice = :i", {{"I", 1.0}});
    const Result r = run("select valor from orbek_fin.movimento_indice order by codigo_indice");
    EXPECT_EQ(r.number(0, "VALOR"), 5);
    // The untouched 3 shows that the condition survived; without it this row would be 6.
    EXPECT_EQ(r.number(1, "VALOR"), 3);

    // PostgreSQL has no DUAL table here, so the translation must still give something that runs
    // there. On SQLite the row must keep its value.
    run("UPDATE DUAL SET DUMMY = DUMMY");
    EXPECT_EQ(run("select dummy from dual").at(0, "DUMMY"), "X");
}

// Chains and nests as long as a filter may make them: each operand is written
// once, so the translation of 40 terms is 40 terms long and gives what
// Oracle would (a writer that wrote each operand twice never finished).
TEST_P(StandInDatabase, LongChainsOfOperatorsAndFunctionsTranslate)
{
    exec(QStringLiteral("INSERT INTO %1 VALUES (1, %2, 2.5)").arg(table("ORBEK_FIN.MOVIMENTO_INDICE"), day(45000)));
    QStringList terms;
    for (int i = 0; i < 40; ++i)
        terms << QStringLiteral("VALOR");
    const QString sum = terms.join(u'+');
    // The sum appears in the select list and again in the condition. Ten days taken from DATA
    // leave it smaller than itself, so the one row is kept, and its sum is 40 times 2.5, or 100.
    const QByteArray chain =
        QStringLiteral("select %1 s from orbek_fin.movimento_indice where %1 > 0 and DATA-1-1-1-1-1-1-1-1-1-1 < DATA")
            .arg(sum).toUtf8();
    const Result r = run(chain.constData());
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.number(0, "S"), 100);

    FakeCatalog catalog;
    const QString written = translate(QString::fromUtf8(chain), m_engine->target(), catalog).text;
    // The count below is case-sensitive, and each dialect spells the column its own way.
    const QString column = m_engine->target() == Target::PostgreSQL ? QStringLiteral("valor") : QStringLiteral("VALOR");
    // Forty terms in each of the two sums. An operand written twice would raise the count even
    // where the result stayed right.
    EXPECT_EQ(written.count(column), 80) << written.toStdString();

    QString decode = QStringLiteral("VALOR"), length = QStringLiteral("'abc'"), concat = QStringLiteral("'a'");
    for (int i = 0; i < 30; ++i) {
        // One search value means the nested subject is written once, so depth adds length without
        // doubling it. 2.5 matches at each level and comes through unchanged.
        decode = QStringLiteral("decode(%1, 2.5, 2.5, 0)").arg(decode);
        // length('abc') is 3, the length of 3 is 1, and it stays 1 from there on.
        length = QStringLiteral("length(%1)").arg(length);
        concat = QStringLiteral("concat(%1, 'b')").arg(concat);
    }
    const QByteArray nests = QStringLiteral("select %1 d, %2 l, %3 c from orbek_fin.movimento_indice")
                                 .arg(decode, length, concat).toUtf8();
    const Result n = run(nests.constData());
    ASSERT_EQ(n.rows.size(), 1u);
    EXPECT_EQ(n.number(0, "D"), 2.5);
    EXPECT_EQ(n.number(0, "L"), 1);
    EXPECT_EQ(n.at(0, "C"), "a" + std::string(30, 'b'));

    // A DECODE in the subject of another is written once per search value:
    // nested deep, the text would double at each level, so it is refused.
    QString doubling = QStringLiteral("VALOR");
    // The two search values, 1 and 3, would each need a copy of the subject, so 40 levels would
    // mean 2 to the power 40 copies of VALOR.
    for (int i = 0; i < 40; ++i)
        doubling = QStringLiteral("decode(%1, 1, 2, 3, 4, 5)").arg(doubling);
    // The refusal has to come from translate itself, before an engine sees the text. Returning
    // normally is a failure.
    try {
        translate(QStringLiteral("select %1 x from orbek_fin.movimento_indice").arg(doubling), m_engine->target(),
                  catalog);
        ADD_FAILURE() << "translated";
    } catch (const TranslateError &e) {
        // Just the start of the message is fixed, so it may go on with details.
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("Expressão grande demais: DECODE aninhado no primeiro argumento de outro DECODE")))
            << e.message().toStdString();
    }
}

// The parameter becomes the last part of the test's name, in place of a bare index, so a failure
// shows its engine. Such names may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Engines, StandInDatabase, ::testing::Values("SQLite", "PostgreSQL"),
                         [](const auto &info) { return std::string(info.param); });
// A derived fixture does not inherit the parameters of its base, so BankDay needs its own list. An
// engine added above must be added here too.
INSTANTIATE_TEST_SUITE_P(Engines, BankDay, ::testing::Values("SQLite", "PostgreSQL"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace
