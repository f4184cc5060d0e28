// The data layer against the engine's own time for the same statements.
//
// Each statement runs twice over the same SQLite file: through Query (the
// module's way: Oracle text, named parameters, fields) and through the raw
// SQLite API with the translated text prepared once. When a PostgreSQL
// server is given (ORBEK_PG, as scripts/pg-cluster sets it), the same
// statements run on it through Query and through raw libpq with the
// translated text, timed on the wall clock (the server's work is not this
// process's CPU time), and a grid's first screenful of a 100,000-row result
// is set against the raw query with LIMIT 100. The program ends with the
// ratio of each pair and checks that, after warm-up, no statement was
// translated or prepared again.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/postgres/pgdriver.h"
#include "platform/db/sqlite/sqlitedriver.h"
#include "platform/sql/translator.h"

#include <QDir>
#include <QTemporaryDir>
#include "bench/bench_support.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

using namespace platform;
using namespace platform::db;

namespace {

// Pairs of timed loops run over one generated set of account movements, one loop through Query and
// one on the bare engine. Fixture fills a SQLite file and PgFixture builds matching rows on a
// server; both then open a Database for the Query loops, while Raw and PgRaw open connections of
// their own. The account-day loops of a pair walk the same accounts and days, and the inserts of
// both sides draw their keys from the fixture's shared counter. main builds the fixtures before
// the benchmarks run, then divides medians it looks up by benchmark name.
constexpr int kAccounts = 200;
// 200 accounts by 500 days give 100,000 account-days. Half hold one movement and half hold two, so
// mov starts with 150,000 rows and saldo with 100,000. The PostgreSQL script writes these sizes as
// the literals 200 and 499, so a change here must be made there too.
constexpr int kDays = 500;
// Dates are day numbers, so day d of the data is 45000 + d and the last is 45499. The PostgreSQL
// script starts from the same date written as a timestamp.
constexpr double kFirstDay = 45000; // 15/03/2023

// The raw readers take columns by position, valor at 2 and historico at 3, and bind conta first
// and data second. Reordering this text means changing them as well.
const char *kLookup =
    "select m.seq, m.tipo, m.valor, m.historico from orbek_fin.mov m "
    "where m.conta = :conta and m.data = :data";
// The comparison is strict, so the day itself is left out: for day 45000 no row matches, sum gives
// null and nvl turns it into 0. An aggregate without group by returns exactly one row, which lets
// the readers skip any end-of-rows test.
const char *kBalance =
    "select nvl(sum(s.credito - s.debito), 0) saldo from orbek_fin.saldo s "
    "where s.conta = :conta and s.data < :data";
// The raw inserts bind these six values by position, in the order written here.
const char *kInsert =
    "insert into orbek_fin.mov (seq, conta, data, tipo, valor, historico) "
    "values (:seq, :conta, :data, :tipo, :valor, :historico)";

// Tells the translator that ORBEK_FIN is a schema and nothing else: no routines, and column types
// unknown. The name is matched in upper case although the statements write it in lower case. The
// version is constant because this catalog has no state that could change.
struct NoCatalog final : sql::Catalog {
    bool isRoutine(const QString &) const override { return false; }
    sql::ColumnType routineType(const QString &) const override { return sql::ColumnType::Unknown; }
    sql::ColumnType columnType(const QString &, const QString &) const override { return sql::ColumnType::Unknown; }
    bool isSchema(const QString &name) const override { return name == u"ORBEK_FIN"; }
    quint64 version() const override { return 1; }
};

// Keeps the translated text alone and drops the rest of the translation, so callers must know the
// parameter order from the Oracle text.
std::string translated(const char *oracle, sql::Target target = sql::Target::SQLite)
{
    return sql::translate(QString::fromUtf8(oracle), target, NoCatalog()).text.toStdString();
}

// Accepts DONE and ROW besides OK because it judges sqlite3_step as well as open, exec and
// prepare. Anything else ends the program, since times taken after a failed call would mean
// nothing.
void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// One file shared by both paths, filled once.
struct Fixture {
    // Declared before the database, so destroyed after it: the directory and the file in it are
    // removed once the Database object is gone.
    QTemporaryDir dir;
    QString path;
    Database database;
    // Last movement key given out. Both insert benchmarks advance it, and it outlives a single
    // call because the library may call a benchmark function several times with growing iteration
    // counts; restarting it would break the primary key.
    std::int64_t nextSeq = 0;

    Fixture()
    {
        path = dir.filePath(QStringLiteral("bench.db"));
        sqlite3 *db = nullptr;
        check(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
        // The tables carry the schema in their names, ORBEK_FIN__MOV for orbek_fin.mov, which is
        // what the translated statements have to find. The closing BEGIN puts the whole load in
        // one transaction, since a commit for each row would make it very slow.
        check(sqlite3_exec(db,
                  "CREATE TABLE ORBEK_FIN__MOV(SEQ INTEGER PRIMARY KEY, CONTA NUMBER(10) NOT NULL,"
                  " DATA DATE NOT NULL, TIPO CHAR(1) NOT NULL, VALOR NUMBER(15,2) NOT NULL, HISTORICO VARCHAR2(40));"
                  "CREATE INDEX MOV_CONTA_DATA ON ORBEK_FIN__MOV(CONTA, DATA);"
                  "CREATE TABLE ORBEK_FIN__SALDO(CONTA NUMBER(10), DATA DATE, DEBITO NUMBER(15,2), CREDITO NUMBER(15,2),"
                  " PRIMARY KEY(CONTA, DATA));"
                  "BEGIN;",
                  nullptr, nullptr, nullptr),
              db, "schema");
        sqlite3_stmt *mov = nullptr, *saldo = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO ORBEK_FIN__MOV VALUES(?,?,?,?,?,?)", -1, &mov, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO ORBEK_FIN__SALDO VALUES(?,?,?,?)", -1, &saldo, nullptr);
        for (int a = 1; a <= kAccounts; ++a) {
            for (int d = 0; d < kDays; ++d) {
                double debit = 0, credit = 0;
                // One movement when account plus day is even, two when it is odd. Account 1 on day
                // 0 gets two, of 1.31 and 1.38, both credits, so its saldo row holds a credit of
                // 2.69 and a debit of 0.
                for (int k = 0; k < 1 + (a + d) % 2; ++k) {
                    // The day's term is a multiple of 3 and drops out, so the direction depends on
                    // a + k: a debit when that sum divides by 3, as for account 3's first
                    // movement, and a credit otherwise.
                    const bool isCredit = (a * 7 + d * 3 + k) % 3 != 0;
                    const double value = double((a * 131 + d * 17 + k * 7) % 100000) / 100.0;
                    (isCredit ? credit : debit) += value;
                    sqlite3_bind_int64(mov, 1, ++nextSeq);
                    sqlite3_bind_int(mov, 2, a);
                    sqlite3_bind_double(mov, 3, kFirstDay + d);
                    sqlite3_bind_text(mov, 4, isCredit ? "C" : "D", 1, SQLITE_STATIC);
                    sqlite3_bind_double(mov, 5, value);
                    sqlite3_bind_text(mov, 6, "Pagamento de fornecedor", -1, SQLITE_STATIC);
                    check(sqlite3_step(mov), db, "insert");
                    sqlite3_reset(mov);
                }
                sqlite3_bind_int(saldo, 1, a);
                sqlite3_bind_double(saldo, 2, kFirstDay + d);
                sqlite3_bind_double(saldo, 3, debit);
                sqlite3_bind_double(saldo, 4, credit);
                check(sqlite3_step(saldo), db, "saldo");
                sqlite3_reset(saldo);
            }
        }
        sqlite3_finalize(mov);
        sqlite3_finalize(saldo);
        // ANALYZE comes after the load so that the planner's statistics describe the full tables,
        // for both the raw connection and the Query one.
        check(sqlite3_exec(db, "COMMIT; ANALYZE;", nullptr, nullptr, nullptr), db, "commit");
        sqlite3_close(db);

        registerSqliteDriver();
        database.setDatabaseName(QStringLiteral("Data_Base"));
        database.setDriverName(QStringLiteral("SQLITE"));
        database.setParams({QStringLiteral("DATABASE NAME=") + path, QStringLiteral("USER NAME=BENCH")});
        database.open();
    }
};

Fixture &fixture()
{
    // Built on the first call and kept until the program ends. main makes that call before running
    // anything, which keeps the load out of the measurements.
    static Fixture f;
    return f;
}

// The raw path: the engine alone, the statement prepared once.
struct Raw {
    sqlite3 *db = nullptr;
    Raw()
    {
        check(sqlite3_open(fixture().path.toUtf8().constData(), &db), db, "open raw");
        // The Database holds another connection to the same file, so a lock met here is waited on
        // for up to five seconds instead of failing at once.
        sqlite3_busy_timeout(db, 5000);
    }
    // sqlite3_close refuses to close while a statement is still unfinalized, so users of Raw
    // finalize theirs before it goes out of scope.
    ~Raw() { sqlite3_close(db); }
    // The caller owns the returned statement. The persistent flag tells SQLite that it will be
    // kept and reused many times.
    sqlite3_stmt *prepare(const char *oracle)
    {
        sqlite3_stmt *stmt = nullptr;
        check(sqlite3_prepare_v3(db, translated(oracle).c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr), db, "prepare");
        return stmt;
    }
};

// The account-day of iteration i, spread over the data.
int accountOf(std::int64_t i) { return int(i % kAccounts) + 1; }
// 7919 leaves 419 when divided by 500 and shares no factor with it, so the days jump about (0,
// 419, 338, ...) and all 500 come up before one repeats. Together with the account, the pairs
// repeat after 1,000 iterations.
double dayOf(std::int64_t i) { return kFirstDay + double((i * 7919) % kDays); }

// Translation and preparation happen here, outside the timed loop.
void warmUp(Query &q)
{
    // Uses the values of iteration 0, account 1 on day 45000. The types of both parameters must be
    // set before this call, so that the statement warmed up is the one the loop runs.
    q.paramByName(QStringLiteral("conta")).setValue(accountOf(0));
    q.paramByName(QStringLiteral("data")).setValue(DateTime(dayOf(0)));
    q.open();
    q.close();
}

// Compares the connection's counters with a snapshot taken after warm-up and marks the run as
// failed if either moved. The counters belong to the connection, so other statements run on it in
// between would count too.
void checkNoRework(benchmark::State &state, const Connection::Stats &before, const Connection &c)
{
    const auto after = c.stats();
    state.counters["translations"] = double(after.translations - before.translations);
    state.counters["prepares"] = double(after.prepares - before.prepares);
    if (after.translations != before.translations || after.prepares != before.prepares)
        state.SkipWithError("a statement was translated or prepared again after warm-up");
}

// Runs an account-day statement through Query; `read` takes the open query
// and adds what it reads to the sum.
template <typename Read>
void accountDayQuery(benchmark::State &state, const char *oracle, Read read, Database &database)
{
    Query q;
    q.setDatabaseName(database.databaseName());
    q.setSql({QString::fromUtf8(oracle)});
    // The parameters are looked up once and held by reference, which keeps the search by name out
    // of the timed loop.
    Param &conta = q.paramByName(QStringLiteral("conta"));
    Param &data = q.paramByName(QStringLiteral("data"));
    conta.setDataType(FieldType::Float);
    data.setDataType(FieldType::DateTime);
    warmUp(q);
    // Must follow the warm-up, whose own translation and preparation would otherwise count as
    // rework. Plain auto makes a copy, so later work cannot change it.
    const auto before = database.connection()->stats();
    std::int64_t i = 0;
    double sum = 0;
    for (auto _ : state) {
        conta.setValue(accountOf(i));
        data.setValue(DateTime(dayOf(i)));
        q.open();
        sum += read(q);
        q.close();
        ++i;
    }
    benchmark::DoNotOptimize(sum);
    checkNoRework(state, before, *database.connection());
}

// The same statement on the engine alone; `read` takes the stepped statement.
template <typename Read>
void accountDayRaw(benchmark::State &state, const char *oracle, Read read)
{
    Raw raw;
    sqlite3_stmt *stmt = raw.prepare(oracle);
    std::int64_t i = 0;
    double sum = 0;
    for (auto _ : state) {
        // Bound as a double because the Query side declares this parameter Float. Position 1 is
        // conta and 2 is data in both statements this template serves.
        sqlite3_bind_double(stmt, 1, accountOf(i));
        sqlite3_bind_double(stmt, 2, dayOf(i));
        while (sqlite3_step(stmt) == SQLITE_ROW)
            sum += read(stmt);
        // SQLite refuses new bindings on a statement that has been stepped and not reset; the
        // reset also lets go of the read lock before the next round.
        sqlite3_reset(stmt);
        ++i;
    }
    benchmark::DoNotOptimize(sum);
    sqlite3_finalize(stmt);
}

// Finds the fields once per opened result, not per row. The text is fetched though the sum does
// not use it, to match the raw reader, which reads that column too.
double readLookup(Query &q)
{
    Field &valor = q.fieldByName(QStringLiteral("VALOR"));
    Field &historico = q.fieldByName(QStringLiteral("HISTORICO"));
    double sum = 0;
    for (; !q.eof(); q.next()) {
        sum += valor.asFloat();
        benchmark::DoNotOptimize(historico.value());
    }
    return sum;
}

double readBalance(Query &q)
{
    return q.fieldByName(QStringLiteral("SALDO")).asFloat();
}

void BM_Lookup_Query(benchmark::State &state)
{
    accountDayQuery(state, kLookup, readLookup, fixture().database);
}

void BM_Lookup_Raw(benchmark::State &state)
{
    accountDayRaw(state, kLookup, [](sqlite3_stmt *stmt) {
        benchmark::DoNotOptimize(sqlite3_column_text(stmt, 3));
        return sqlite3_column_double(stmt, 2);
    });
}

void BM_Balance_Query(benchmark::State &state)
{
    accountDayQuery(state, kBalance, readBalance, fixture().database);
}

void BM_Balance_Raw(benchmark::State &state)
{
    accountDayRaw(state, kBalance, [](sqlite3_stmt *stmt) { return sqlite3_column_double(stmt, 0); });
}

// Each iteration inserts one movement and commits it. The file lives in a
// temporary directory, so the disk's sync cost is the same on both paths.
void insertCommitQuery(benchmark::State &state, Database &db, std::int64_t &nextSeq)
{
    Query q;
    q.setDatabaseName(db.databaseName());
    q.setSql({QString::fromUtf8(kInsert)});
    // Unlike the account-day loop, this finds its parameters by name on every run, so those six
    // searches are part of the measured time.
    const auto bindAndRun = [&](std::int64_t seq) {
        q.paramByName(QStringLiteral("seq")).setValue(seq);
        q.paramByName(QStringLiteral("conta")).setValue(accountOf(seq));
        q.paramByName(QStringLiteral("data")).setValue(DateTime(dayOf(seq)));
        q.paramByName(QStringLiteral("tipo")).setValue(QStringLiteral("C"));
        q.paramByName(QStringLiteral("valor")).setValue(12.5);
        q.paramByName(QStringLiteral("historico")).setValue(QStringLiteral("Depósito"));
        db.startTransaction();
        q.execSQL();
        db.commit();
    };
    // One untimed insert serves as warm-up. It adds a real row, so it takes a key from the shared
    // counter like the others.
    bindAndRun(++nextSeq);
    const auto before = db.connection()->stats();
    for (auto _ : state)
        bindAndRun(++nextSeq);
    checkNoRework(state, before, *db.connection());
}

void BM_InsertCommit_Query(benchmark::State &state)
{
    insertCommitQuery(state, fixture().database, fixture().nextSeq);
}

void BM_InsertCommit_Raw(benchmark::State &state)
{
    Raw raw;
    sqlite3_stmt *stmt = raw.prepare(kInsert);
    sqlite3_stmt *begin = nullptr, *commit = nullptr;
    // Takes the write lock at once, so a wait for the other connection happens here and not in the
    // middle of the insert. Begin and commit are prepared ahead to keep their parsing out of the
    // loop.
    sqlite3_prepare_v2(raw.db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(raw.db, "COMMIT", -1, &commit, nullptr);
    for (auto _ : state) {
        const std::int64_t seq = ++fixture().nextSeq;
        sqlite3_step(begin);
        sqlite3_reset(begin);
        sqlite3_bind_int64(stmt, 1, seq);
        sqlite3_bind_double(stmt, 2, accountOf(seq));
        sqlite3_bind_double(stmt, 3, dayOf(seq));
        sqlite3_bind_text(stmt, 4, "C", 1, SQLITE_STATIC);
        sqlite3_bind_double(stmt, 5, 12.5);
        sqlite3_bind_text(stmt, 6, "Depósito", -1, SQLITE_STATIC);
        check(sqlite3_step(stmt), raw.db, "insert");
        sqlite3_reset(stmt);
        check(sqlite3_step(commit), raw.db, "commit");
        sqlite3_reset(commit);
    }
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_finalize(stmt);
}


// ---- PostgreSQL ------------------------------------------------------------

const char *kScreen =
    "select m.seq, m.conta, m.data, m.tipo, m.valor, m.historico from orbek_fin.mov m "
    "where m.seq <= 100000 order by m.seq";
// Rows read from the long list. The raw statement repeats the number in its LIMIT text, so the two
// must change together.
constexpr int kScreenful = 100;

// Pass a null result when the failure is the connection's own; the message then comes from the
// connection. Nothing is released, as the process ends here.
[[noreturn]] void pgFailed(PGconn *conn, const PGresult *r, const char *what)
{
    std::fprintf(stderr, "%s: %s\n", what, r ? PQresultErrorMessage(r) : PQerrorMessage(conn));
    std::exit(1);
}

// PQexec runs several statements sent in one string as a single transaction, stops at the first
// that fails and returns the last result it got, so one status check covers the whole script.
void pgExec(PGconn *conn, const char *sql)
{
    PGresult *r = PQexec(conn, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        pgFailed(conn, r, sql);
    PQclear(r);
}

// The same data as the SQLite file, made on the server, once per run.
struct PgFixture {
    // The connection string, used as it stands by the raw connections and passed on to the driver
    // as its server name.
    QByteArray info = qgetenv("ORBEK_PG");
    Database database;
    std::int64_t nextSeq = 0;

    PgFixture()
    {
        PGconn *conn = PQconnectdb(info.constData());
        if (PQstatus(conn) != CONNECTION_OK)
            pgFailed(conn, nullptr, "connect");
        // Drops the schema orbek_fin with all it holds, so the server given must have nothing to
        // keep there. Numbering rows by account, day and k repeats the nesting of the SQLite
        // loops, so a key names the same movement on both engines. saldo can be summed from mov
        // because no account-day is without a movement.
        pgExec(conn, "SET client_min_messages = warning; DROP SCHEMA IF EXISTS orbek_fin CASCADE; CREATE SCHEMA orbek_fin;"
                     "CREATE TABLE orbek_fin.mov(seq bigint PRIMARY KEY, conta numeric(10) NOT NULL,"
                     " data timestamp(0) NOT NULL, tipo char(1) NOT NULL, valor numeric(15,2) NOT NULL,"
                     " historico varchar(40));"
                     "INSERT INTO orbek_fin.mov SELECT row_number() OVER (ORDER BY a, d, k), a,"
                     " TIMESTAMP '2023-03-15' + d * INTERVAL '1 day',"
                     " CASE WHEN (a * 7 + d * 3 + k) % 3 <> 0 THEN 'C' ELSE 'D' END,"
                     " ((a * 131 + d * 17 + k * 7) % 100000) / 100.0, 'Pagamento de fornecedor'"
                     " FROM generate_series(1, 200) a, generate_series(0, 499) d, generate_series(0, 1) k"
                     " WHERE k < 1 + (a + d) % 2;"
                     "CREATE INDEX mov_conta_data ON orbek_fin.mov(conta, data);"
                     "CREATE TABLE orbek_fin.saldo(conta numeric(10), data timestamp(0), debito numeric(15,2),"
                     " credito numeric(15,2), PRIMARY KEY(conta, data));"
                     "INSERT INTO orbek_fin.saldo SELECT conta, data, sum(CASE WHEN tipo = 'D' THEN valor ELSE 0 END),"
                     " sum(CASE WHEN tipo = 'C' THEN valor ELSE 0 END) FROM orbek_fin.mov GROUP BY conta, data;"
                     "ANALYZE;");
        // Continues after the generated keys: with 150,000 rows loaded, the first insert gets
        // 150001.
        PGresult *r = PQexec(conn, "SELECT max(seq) FROM orbek_fin.mov");
        nextSeq = std::atoll(PQgetvalue(r, 0, 0));
        PQclear(r);
        PQfinish(conn);

        registerPostgresDriver();
        database.setDatabaseName(QStringLiteral("PG_Base"));
        database.setDriverName(QStringLiteral("POSTGRESQL"));
        database.setParams({QStringLiteral("SERVER NAME=") + QString::fromLocal8Bit(info)});
        database.open();
    }
};

PgFixture &pgFixture()
{
    // main asks for this after finding ORBEK_PG set. With an empty string libpq would connect by
    // its defaults, and the constructor would rebuild the schema on whatever server answered.
    static PgFixture f;
    return f;
}

// The raw path: libpq alone, the translated statement prepared once.
struct PgRaw {
    // Asking for the fixture first makes sure the tables exist. A failed connection shows up in
    // prepare, where the missing result counts as an error.
    PGconn *conn = PQconnectdb(pgFixture().info.constData());
    ~PgRaw() { PQfinish(conn); }
    // No parameter types are given, so the server infers them from the columns they are compared
    // with or stored in. Names belong to the connection, so a new PgRaw can reuse a short one.
    void prepare(const char *name, const std::string &text)
    {
        PGresult *r = PQprepare(conn, name, text.c_str(), 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            pgFailed(conn, r, name);
        PQclear(r);
    }
    // Parameters and results travel as text. The pointer array borrows from params, which must
    // live through the call; the caller clears the returned result, and pointers from PQgetvalue
    // die with it.
    PGresult *run(const char *name, const std::vector<std::string> &params)
    {
        std::vector<const char *> values;
        for (const std::string &p : params)
            values.push_back(p.c_str());
        PGresult *r = PQexecPrepared(conn, name, int(values.size()), values.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            pgFailed(conn, r, name);
        return r;
    }
};

// Turns a day number into ISO text, which the server reads as a timestamp.
std::string dayText(double days)
{
    return DateTime(days).toIsoString().toStdString();
}

template <typename Read>
void accountDayPgRaw(benchmark::State &state, const char *oracle, Read read)
{
    PgRaw raw;
    raw.prepare("s", translated(oracle, sql::Target::PostgreSQL));
    std::int64_t i = 0;
    double sum = 0;
    for (auto _ : state) {
        PGresult *r = raw.run("s", {std::to_string(accountOf(i)), dayText(dayOf(i))});
        for (int row = 0; row < PQntuples(r); ++row)
            sum += read(r, row);
        PQclear(r);
        ++i;
    }
    benchmark::DoNotOptimize(sum);
}

void BM_PgLookup_Query(benchmark::State &state)
{
    accountDayQuery(state, kLookup, readLookup, pgFixture().database);
}

void BM_PgLookup_Raw(benchmark::State &state)
{
    accountDayPgRaw(state, kLookup, [](PGresult *r, int row) {
        benchmark::DoNotOptimize(PQgetvalue(r, row, 3));
        return std::strtod(PQgetvalue(r, row, 2), nullptr);
    });
}

void BM_PgBalance_Query(benchmark::State &state)
{
    accountDayQuery(state, kBalance, readBalance, pgFixture().database);
}

void BM_PgBalance_Raw(benchmark::State &state)
{
    accountDayPgRaw(state, kBalance, [](PGresult *r, int row) { return std::strtod(PQgetvalue(r, row, 0), nullptr); });
}

void BM_PgInsertCommit_Query(benchmark::State &state)
{
    insertCommitQuery(state, pgFixture().database, pgFixture().nextSeq);
}

void BM_PgInsertCommit_Raw(benchmark::State &state)
{
    PgRaw raw;
    raw.prepare("i", translated(kInsert, sql::Target::PostgreSQL));
    for (auto _ : state) {
        const std::int64_t seq = ++pgFixture().nextSeq;
        pgExec(raw.conn, "BEGIN");
        // A commit costs three round trips here: BEGIN, the insert and COMMIT each wait for their
        // answer.
        PQclear(raw.run("i", {std::to_string(seq), std::to_string(accountOf(seq)), dayText(dayOf(seq)), "C", "12.5",
                              "Depósito"}));
        pgExec(raw.conn, "COMMIT");
    }
}

// A grid opens a long list and shows its first screenful, then closes it.
// Warm-up runs it twice: the first time shows the statement's results to be
// long, and the second declares its cursor once.
void BM_PgScreenful_Query(benchmark::State &state)
{
    Query q;
    q.setDatabaseName(pgFixture().database.databaseName());
    q.setSql({QString::fromUtf8(kScreen)});
    double sum = 0;
    // The search for the field is inside the timed part because it follows each open. Closing
    // after 100 of 100,000 rows is the point: the rest should not have to be fetched.
    const auto screenful = [&] {
        q.open();
        Field &valor = q.fieldByName(QStringLiteral("VALOR"));
        for (int row = 0; row < kScreenful && !q.eof(); ++row, q.next())
            sum += valor.asFloat();
        q.close();
    };
    screenful();
    screenful();
    const auto before = pgFixture().database.connection()->stats();
    for (auto _ : state)
        screenful();
    benchmark::DoNotOptimize(sum);
    checkNoRework(state, before, *pgFixture().database.connection());
}

void BM_PgScreenful_Raw(benchmark::State &state)
{
    PgRaw raw;
    // Plain text can be appended because the statement ends with its order by.
    raw.prepare("l", translated(kScreen, sql::Target::PostgreSQL) + " LIMIT 100");
    double sum = 0;
    for (auto _ : state) {
        PGresult *r = raw.run("l", {});
        for (int row = 0; row < PQntuples(r); ++row)
            sum += std::strtod(PQgetvalue(r, row, 4), nullptr);
        PQclear(r);
    }
    benchmark::DoNotOptimize(sum);
}

// The cursor alone on libpq, as the driver uses it: BEGIN, DECLARE and the
// first FETCH in one round trip; CLOSE and COMMIT sent without waiting, their
// answers read before the next open.
void BM_PgScreenful_Cursor(benchmark::State &state)
{
    PgRaw raw;
    // Prepared before pipeline mode begins, since PQprepare waits for its answer and is not
    // allowed inside a pipeline.
    raw.prepare("d", "DECLARE c NO SCROLL CURSOR FOR " + translated(kScreen, sql::Target::PostgreSQL));
    // Reads answers up to and including the next sync mark. In a pipeline a null result just
    // separates one statement's answers from the next, so it is skipped and not taken as the end.
    const auto drain = [&] {
        for (;;) {
            PGresult *r = PQgetResult(raw.conn);
            if (!r)
                continue;
            const ExecStatusType status = PQresultStatus(r);
            if (status == PGRES_FATAL_ERROR)
                pgFailed(raw.conn, r, "cursor");
            PQclear(r);
            if (status == PGRES_PIPELINE_SYNC)
                return;
        }
    };
    double sum = 0;
    bool unread = false;
    PQenterPipelineMode(raw.conn);
    for (auto _ : state) {
        // The explicit BEGIN keeps the transaction open past the sync mark; a cursor declared
        // without hold would vanish with it. PQexec cannot be used in pipeline mode, hence the
        // parameter call with no parameters.
        PQsendQueryParams(raw.conn, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQsendQueryPrepared(raw.conn, "d", 0, nullptr, nullptr, nullptr, 0);
        // 128 rows cover the 100 that are read, so one fetch is enough.
        PQsendQueryParams(raw.conn, "FETCH 128 FROM c", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQpipelineSync(raw.conn);
        // Answers arrive in the order sent, so those of the previous round's CLOSE and COMMIT must
        // be taken before this round's. The first round has none, and the exchange sets the flag
        // for those after it.
        if (std::exchange(unread, true))
            drain();
        // BEGIN and then DECLARE: each gives one result followed by a null, and both must be read
        // to reach the rows of the FETCH.
        PQclear(PQgetResult(raw.conn));
        PQgetResult(raw.conn);
        PQclear(PQgetResult(raw.conn));
        PQgetResult(raw.conn);
        PGresult *r = PQgetResult(raw.conn);
        for (int row = 0; row < kScreenful && row < PQntuples(r); ++row)
            sum += std::strtod(PQgetvalue(r, row, 4), nullptr);
        PQclear(r);
        PQgetResult(raw.conn);
        // After the null that ends the FETCH, just the sync mark is left to read.
        drain();
        // Ends the cursor and its transaction, so the name c is free for the next round. The
        // answers stay unread until then, and their wait overlaps with that of the next open.
        PQsendQueryParams(raw.conn, "CLOSE c", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQsendQueryParams(raw.conn, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQpipelineSync(raw.conn);
    }
    // The last round's answers are still pending, and pipeline mode cannot be left before they are
    // read.
    if (unread)
        drain();
    PQexitPipelineMode(raw.conn);
    benchmark::DoNotOptimize(sum);
}

// Two rows of the long list read, then another statement runs on the
// connection beside it.
void BM_PgScreenful_ThenLookup_Query(benchmark::State &state)
{
    Query list;
    list.setDatabaseName(pgFixture().database.databaseName());
    list.setSql({QString::fromUtf8(kScreen)});
    Query lookup;
    lookup.setDatabaseName(pgFixture().database.databaseName());
    lookup.setSql({QString::fromUtf8(kBalance)});
    lookup.paramByName(QStringLiteral("conta")).setValue(1);
    lookup.paramByName(QStringLiteral("data")).setValue(DateTime(kFirstDay + 10));
    // The list stays open while the balance is read on the same connection, so the time includes
    // whatever it takes to serve both. The balance covers account 1's first ten days.
    const auto listThenLookup = [&] {
        list.open();
        list.next();
        lookup.open();
        lookup.close();
        list.close();
    };
    // As the screenful's warm-up: the list found long, then its cursor declared.
    listThenLookup();
    listThenLookup();
    for (auto _ : state)
        listThenLookup();
}

// What a translation-cache hit costs for a statement of about 1 KB.
void BM_TranslationCacheHit(benchmark::State &state)
{
    QString text = QString::fromUtf8(kLookup);
    // The text starts at 105 characters and grows by 30 a time, so 31 additions bring it to 1,035.
    while (text.size() < 1024)
        text += QStringLiteral("\n  and m.historico is not null");
    sql::TranslationCache cache;
    NoCatalog catalog;
    // Fills the cache, so the loop measures hits alone.
    cache.get(text, sql::Target::SQLite, catalog);
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.get(text, sql::Target::SQLite, catalog));
}

// Lookups stand before the inserts on purpose of equal data: inserted rows land on account-days
// the lookups read. Key 150001 goes to account 2 on day 419, the pair of iteration 1, so a lookup
// run later would return more rows.
BENCHMARK(BM_Lookup_Raw);
BENCHMARK(BM_Lookup_Query);
BENCHMARK(BM_Balance_Raw);
BENCHMARK(BM_Balance_Query);
BENCHMARK(BM_InsertCommit_Raw);
BENCHMARK(BM_InsertCommit_Query);
BENCHMARK(BM_TranslationCacheHit);

// Registered at run time because a server may not be there; this must happen before the benchmarks
// are run. The names must keep the pattern BM_Pg, case, then _Query or _Raw, from which main
// builds its searches.
void registerPostgres()
{
    for (auto *b : {benchmark::RegisterBenchmark("BM_PgLookup_Raw", BM_PgLookup_Raw),
                    benchmark::RegisterBenchmark("BM_PgLookup_Query", BM_PgLookup_Query),
                    benchmark::RegisterBenchmark("BM_PgBalance_Raw", BM_PgBalance_Raw),
                    benchmark::RegisterBenchmark("BM_PgBalance_Query", BM_PgBalance_Query),
                    benchmark::RegisterBenchmark("BM_PgInsertCommit_Raw", BM_PgInsertCommit_Raw),
                    benchmark::RegisterBenchmark("BM_PgInsertCommit_Query", BM_PgInsertCommit_Query),
                    benchmark::RegisterBenchmark("BM_PgScreenful_Raw", BM_PgScreenful_Raw),
                    benchmark::RegisterBenchmark("BM_PgScreenful_Query", BM_PgScreenful_Query),
                    benchmark::RegisterBenchmark("BM_PgScreenful_Cursor", BM_PgScreenful_Cursor),
                    benchmark::RegisterBenchmark("BM_PgScreenful_ThenLookup_Query", BM_PgScreenful_ThenLookup_Query)})
        b->UseRealTime();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Arguments args(argc, argv);
    benchmark::Initialize(&args.argc(), args.argv());
    fixture();
    const bool postgres = !qgetenv("ORBEK_PG").isEmpty();
    if (postgres) {
        pgFixture();
        registerPostgres();
    }
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nData layer / engine, medians (target: at most 1.3)\n");
    for (const char *name : {"Lookup", "Balance", "InsertCommit"}) {
        const double q = reporter.time(std::string("BM_") + name + "_Query");
        const double r = reporter.time(std::string("BM_") + name + "_Raw");
        // A pair is printed when both times are above zero, which avoids dividing by zero if one
        // side has no time. A raw median of 10 and a Query median of 13 print 1.30. The targets
        // are printed text: no ratio changes the exit code.
        if (q > 0 && r > 0)
            std::printf("  %-13s %6.2f\n", name, q / r);
    }
    if (postgres) {
        std::printf("\nPostgreSQL: data layer / libpq (target: at most 1.1; screenful at most 1.2 of LIMIT 100)\n");
        // The cursor and list-then-lookup cases have no partner of the other kind, so they appear
        // in the benchmark output but not among these ratios.
        for (const char *name : {"Lookup", "Balance", "InsertCommit", "Screenful"}) {
            const double q = reporter.time(std::string("BM_Pg") + name + "_Query");
            const double r = reporter.time(std::string("BM_Pg") + name + "_Raw");
            if (q > 0 && r > 0)
                std::printf("  %-13s %6.2f\n", name, q / r);
        }
    } else {
        std::printf("\nPostgreSQL: not measured (ORBEK_PG not set; scripts/pg-cluster run sets it)\n");
    }
    benchmark::Shutdown();
    return 0;
}
