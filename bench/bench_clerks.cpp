// The server's ceiling for saves: 8 and 32 clerks, each a process of its own
// with its own connection, saving movements as the screen saves (a number
// from the sequence, the statement, the commit; 45 in 100 saves book a
// movement, 35 change one of the clerk's own, 20 delete one) on 2 or on 20
// accounts for a bounded time, through the data layer (the Oracle text,
// named parameters) and through raw libpq with the texts the translator
// makes for PostgreSQL, prepared once, values as text. Saves per second and
// the 99th percentile of a save's time, side by side, and their ratios.
//
// Needs ORBEK_PG (scripts/pg-cluster run sets it): the server is reached
// through its socket. Each run starts from a fresh copy of a small generated
// database (20 accounts, 20 000 movements over a year), made once per run
// of the program from a template database.

#include "bench/bench_support.h"
#include "bench/generated_databases.h"
#include "erp/db/postgres_target.h"
#include "erp/db/random.h"
#include "erp/db/routines.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/postgres/pgconnection.h"
#include "platform/db/postgres/pgdriver.h"
#include "platform/db/postgres/pgvalues.h"
#include "platform/db/query.h"
#include "platform/sql/translator.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace platform;
using namespace platform::db;

namespace {

// Checked only between saves, so a save begun just before the limit still runs to its commit and
// is counted. A clerk therefore works slightly longer than this.
constexpr qint64 kMilliseconds = 2000;
const bench::History kCounter{"balcao", 20000, 365};

const QString kNext = QStringLiteral("SELECT ORBEK_FIN.SQ_MOVIMENTO_BANCARIO.NEXTVAL FROM DUAL");
const QString kInsert = QStringLiteral(
    "INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
    "CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, DOCUMENTO, ORIGEM, SITUACAO) "
    "VALUES (:K, :C, :D, :E, 111, :V, :DOC, 'B', 'L')");
const QString kUpdate = QStringLiteral(
    "UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET VALOR = :V, DATA = :D WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K");
const QString kDelete = QStringLiteral("DELETE ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K");

enum class Kind { Book, Change, Delete };

// One save's values; the same sequence of them for both paths.
struct Save {
    // When this is Delete, only the choice of row matters; the other values are drawn but not
    // used.
    Kind kind;
    std::int64_t day;
    double valor;
    bool cheque;
};

// Draws every field whatever the kind, so both paths get the same run of saves from the same seed.
// Rolls 1 to 45 book, 46 to 80 change and 81 to 100 delete. A clerk with no movement of its own
// books on any roll, which keeps Own::pick from being asked about an empty list.
Save nextSave(erp::db::Random &random, bool haveOwn)
{
    const std::int64_t roll = random.between(1, 100);
    Save s{};
    s.kind = roll <= 45 || !haveOwn ? Kind::Book : roll <= 80 ? Kind::Change : Kind::Delete;
    s.day = std::int64_t(erp::db::generatedLastDay()) - random.between(0, 20);
    // Drawn in hundredths: 100 to 500000 gives 1.00 to 5000.00.
    s.valor = double(random.between(100, 500000)) / 100.0;
    s.cheque = random.chance(0.5);
    return s;
}

// What a clerk reports: each save's microseconds, retries included.
using Times = std::vector<std::int32_t>;

// The clerk's own movements, one picked at random for a change or deletion.
struct Own {
    // Holds only keys whose booking was committed and whose deletion was not, so a change or a
    // deletion names a row that exists.
    std::vector<std::int64_t> keys;
    // Returns an index into keys, not a key. The list must not be empty, or the upper bound would
    // be -1.
    std::size_t pick(erp::db::Random &random) const
    {
        return std::size_t(random.between(0, std::int64_t(keys.size()) - 1));
    }
};

// Runs inside a forked child and opens its connection there, since a connection cannot be shared
// between processes. The number sets the alias, the random seed and the DOC value. An error that
// cannot be retried ends the process instead of returning.
Times dataLayerClerk(const QByteArray &info, int number, int accounts)
{
    erp::db::registerErpRoutines();
    registerPostgresDriver();
    Database db;
    db.setDatabaseName(QStringLiteral("BALCAO_%1").arg(number));
    db.setDriverName(QStringLiteral("POSTGRESQL"));
    db.setParams({QStringLiteral("SERVER NAME=") + QString::fromLocal8Bit(info)});
    db.open();
    // Kept prepared, as the screen keeps its queries.
    Query next, insert, update, remove;
    // The first element names the pair type, and the braced ones after it take theirs from it.
    for (auto [q, sql] : {std::pair{&next, &kNext}, {&insert, &kInsert}, {&update, &kUpdate}, {&remove, &kDelete}}) {
        q->setDatabaseName(db.databaseName());
        q->setSql({*sql});
    }
    // The same seed as in libpqClerk, so clerk 3 draws from 1003 on both paths. The faster path
    // only gets further along the same sequence.
    erp::db::Random random(1000 + number);
    Own own;
    Times times;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kMilliseconds) {
        const Save s = nextSave(random, !own.keys.empty());
        // Picked once, ahead of the retry loop, so that a retry works on the same row and draws no
        // further random number, which would shift the sequence between the paths. For a booking
        // the 0 is not used.
        const std::size_t at = s.kind == Kind::Book ? 0 : own.pick(random);
        std::int64_t key = 0;
        QElapsedTimer save;
        save.start();
        // Left by the break after a commit or by ending the process. Attempts 0 to 50 may be
        // followed by another, so a save gets at most 52 tries.
        for (int attempt = 0;; ++attempt) {
            try {
                db.startTransaction();
                if (s.kind == Kind::Book) {
                    next.open();
                    // Assigned again on each attempt, so a retried booking goes in under the
                    // number it fetched last, and that one is kept in own.keys.
                    key = next.field(0).value().toInt64();
                    next.close();
                    insert.paramByName(QStringLiteral("K")).setValue(double(key));
                    // The account follows from the key: key 20007 goes to account 2 of 2 (20007 %
                    // 2 = 1) or to account 8 of 20 (20007 % 20 = 7). With 2 accounts all clerks
                    // crowd onto the same two.
                    insert.paramByName(QStringLiteral("C")).setValue(double(1 + key % accounts));
                    insert.paramByName(QStringLiteral("D")).setValue(DateTime(double(s.day)));
                    insert.paramByName(QStringLiteral("E")).setValue(QString::fromLatin1(s.cheque ? "CHE" : "DIN"));
                    insert.paramByName(QStringLiteral("V")).setValue(s.valor);
                    insert.paramByName(QStringLiteral("DOC")).setValue(QStringLiteral("C%1").arg(number));
                    insert.execSQL();
                } else if (s.kind == Kind::Change) {
                    update.paramByName(QStringLiteral("V")).setValue(s.valor);
                    update.paramByName(QStringLiteral("D")).setValue(DateTime(double(s.day)));
                    update.paramByName(QStringLiteral("K")).setValue(double(own.keys[at]));
                    update.execSQL();
                } else {
                    remove.paramByName(QStringLiteral("K")).setValue(double(own.keys[at]));
                    remove.execSQL();
                }
                db.commit();
                break;
            } catch (const DatabaseError &e) {
                // The failure may have come before the transaction began or after it ended, so the
                // rollback is made only when one is still open.
                if (db.inTransaction())
                    db.rollback();
                // Only Busy is worth another try; any other error would make the measured rate
                // meaningless.
                if (e.category() != DatabaseError::Category::Busy || attempt > 50) {
                    std::fprintf(stderr, "balconista %d: %s\n", number, qPrintable(e.message()));
                    // The non-zero status is how runClerks learns of the failure; it then reports
                    // the whole run as failed.
                    std::_Exit(3);
                }
            }
        }
        // Reached only after a commit. The nanoseconds are cut to whole microseconds, and 32 bits
        // hold about 35 minutes of them.
        times.push_back(std::int32_t(save.nsecsElapsed() / 1000));
        // The list changes only once the save is committed, so a rolled-back attempt leaves no
        // trace in it.
        if (s.kind == Kind::Book)
            own.keys.push_back(key);
        if (s.kind == Kind::Delete)
            own.keys.erase(own.keys.begin() + std::ptrdiff_t(at));
    }
    return times;
}

// A prepared statement on a raw connection, its values as text.
struct Raw {
    // Borrowed: the clerk that opened the connection closes it.
    PGconn *conn;
    std::string name;
    // Parameter names in the order of the translated text's placeholders.
    std::vector<QString> params;

    // Takes the values in any order and lines them up by name with params, so every name in params
    // must be among them. An empty list suits a statement without parameters, such as the sequence
    // query. The caller must clear the result.
    PGresult *run(const std::vector<std::pair<QString, Variant>> &values) const
    {
        std::vector<QByteArray> texts;
        for (const QString &p : params) {
            const auto found = std::find_if(values.begin(), values.end(), [&](const auto &v) { return v.first == p; });
            texts.push_back(postgres::parameterText(found->second));
        }
        // These point into texts, which has to stay alive until the call below returns.
        std::vector<const char *> pointers;
        for (const QByteArray &t : texts)
            pointers.push_back(t.constData());
        // With no lengths or formats given, libpq reads each value as zero-terminated text. The
        // final 0 asks for text results too, which lets the caller parse the key with stoll.
        return PQexecPrepared(conn, name.c_str(), int(pointers.size()), pointers.data(), nullptr, nullptr, 0);
    }
};

// Deadlocks, serialization failures and lock waits given up: tried again.
bool busy(const PGresult *r)
{
    // Null when the result carries no SQLSTATE, as when the connection is lost. That counts as not
    // busy, so it is not retried.
    const char *state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    return state && (!std::strcmp(state, "40P01") || !std::strcmp(state, "40001") || !std::strcmp(state, "55P03"));
}

// The counterpart of dataLayerClerk, with the same seed, choices and retry limit. The texts must
// come in the order next, insert, update, delete, because the saves below pick their statement by
// position.
Times libpqClerk(const QByteArray &info, const std::vector<platform::sql::Translation> &texts, int number,
                 int accounts)
{
    PGconn *conn = PQconnectdb(info.constData());
    if (PQstatus(conn) != CONNECTION_OK)
        bench::pgFailed(conn, nullptr, "conexão");
    std::vector<Raw> raws;
    const std::vector<Variant> samples = {Variant(1.0), Variant(DateTime(45000.0)), Variant(QStringLiteral("X"))};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string name = "s" + std::to_string(i);
        // The values the data layer binds for each parameter, for the types.
        std::vector<Variant> first;
        // D is sampled as a date, E and DOC as text, and K, C and V as numbers, matching what the
        // saves bind later.
        for (const QString &p : texts[i].params)
            first.push_back(p == QLatin1String("D") ? samples[1] : p == QLatin1String("E") || p == QLatin1String("DOC")
                                                                     ? samples[2]
                                                                     : samples[0]);
        bench::prepareTyped(conn, name.c_str(), texts[i], first, name.c_str());
        raws.push_back({conn, name, std::vector<QString>(texts[i].params.begin(), texts[i].params.end())});
    }
    erp::db::Random random(1000 + number);
    Own own;
    Times times;
    QElapsedTimer clock;
    clock.start();
    // Both statuses are needed: the sequence query returns rows, while the other statements and
    // COMMIT return none.
    const auto ok = [](PGresult *r) {
        const bool good = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        return good;
    };
    while (clock.elapsed() < kMilliseconds) {
        const Save s = nextSave(random, !own.keys.empty());
        const std::size_t at = s.kind == Kind::Book ? 0 : own.pick(random);
        std::int64_t key = 0;
        QElapsedTimer save;
        save.start();
        // At most one result is held in r at a time. It ends up as either the COMMIT's success or
        // the first failure, which the check at the bottom examines.
        for (int attempt = 0;; ++attempt) {
            PQclear(bench::pgExec(conn, "BEGIN"));
            PGresult *r = nullptr;
            if (s.kind == Kind::Book) {
                r = raws[0].run({});
                // If fetching the number failed, the insert is skipped and r keeps that failure
                // for the check below.
                if (ok(r)) {
                    // Read before the clear, since PQgetvalue points into the result's own memory.
                    key = std::stoll(PQgetvalue(r, 0, 0));
                    PQclear(r);
                    r = raws[1].run({{QStringLiteral("K"), double(key)},
                                     {QStringLiteral("C"), double(1 + key % accounts)},
                                     {QStringLiteral("D"), DateTime(double(s.day))},
                                     {QStringLiteral("E"), QString::fromLatin1(s.cheque ? "CHE" : "DIN")},
                                     {QStringLiteral("V"), s.valor},
                                     {QStringLiteral("DOC"), QStringLiteral("C%1").arg(number)}});
                }
            } else if (s.kind == Kind::Change) {
                r = raws[2].run({{QStringLiteral("V"), s.valor},
                                 {QStringLiteral("D"), DateTime(double(s.day))},
                                 {QStringLiteral("K"), double(own.keys[at])}});
            } else {
                r = raws[3].run({{QStringLiteral("K"), double(own.keys[at])}});
            }
            // COMMIT can fail as well, for instance on a serialization conflict. Its result then
            // takes the place of r and is judged like a failed statement.
            if (ok(r)) {
                PQclear(r);
                r = PQexec(conn, "COMMIT");
                if (ok(r)) {
                    PQclear(r);
                    break;
                }
            }
            if (!busy(r) || attempt > 50)
                bench::pgFailed(conn, r, "gravação");
            PQclear(r);
            // After an error PostgreSQL refuses further statements in the transaction until it is
            // rolled back, so the next BEGIN depends on this. After a failed COMMIT no transaction
            // is left, and the server merely warns.
            PQclear(PQexec(conn, "ROLLBACK"));
        }
        times.push_back(std::int32_t(save.nsecsElapsed() / 1000));
        if (s.kind == Kind::Book)
            own.keys.push_back(key);
        if (s.kind == Kind::Delete)
            own.keys.erase(own.keys.begin() + std::ptrdiff_t(at));
    }
    PQfinish(conn);
    return times;
}

// The template database, written once per cluster; each run gets a copy.
const QByteArray &templateName()
{
    static const QByteArray name = [] {
        bench::PgBase &b = bench::pgBase(kCounter);
        const QByteArray info = b.info();
        // PostgreSQL will not copy a template database while another session is connected to it,
        // so this connection has to go before freshCopy runs.
        b.database().close();
        // Takes everything after the last "dbname=" (7 characters), so the name must be the last
        // item in the connection string.
        return info.mid(info.lastIndexOf("dbname=") + 7);
    }();
    return name;
}

// Drops the copy left by the previous run and makes a new one, so no run sees rows saved by
// another. The drop needs the earlier sessions gone; runClerks has waited for its clerks by then.
// Returns the connection string of the copy.
QByteArray freshCopy()
{
    const QByteArray server = qgetenv("ORBEK_PG");
    PGconn *conn = PQconnectdb(server.constData());
    if (PQstatus(conn) != CONNECTION_OK)
        bench::pgFailed(conn, nullptr, "conexão");
    const QByteArray name = "orbek_bench_balcao_copia";
    PQclear(bench::pgExec(conn, "DROP DATABASE IF EXISTS " + name));
    // Sent apart from the DROP, because PostgreSQL allows neither inside a transaction block, and
    // several statements in one call would form one.
    PQclear(bench::pgExec(conn, "CREATE DATABASE " + name + " TEMPLATE " + templateName()));
    PQfinish(conn);
    return server + " dbname=" + name;
}

// Forks the clerks, each writing its times to a pipe; all times, or an
// error if a clerk failed.
bool runClerks(int clerks, const std::function<Times(int)> &clerk, Times &all)
{
    // Each clerk's process id with the read end of its pipe.
    std::vector<std::pair<pid_t, int>> children;
    for (int i = 0; i < clerks; ++i) {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            const Times times = clerk(i);
            const char *p = reinterpret_cast<const char *>(times.data());
            std::size_t left = times.size() * sizeof(std::int32_t);
            // A write may take only part of the bytes, so it goes on from where the last one
            // stopped.
            while (left > 0) {
                const ssize_t n = write(fds[1], p, left);
                if (n <= 0)
                    std::_Exit(4);
                p += n;
                left -= std::size_t(n);
            }
            // Ends the child here, without the destructors and exit handlers it inherited, so it
            // never goes on to run the parent's benchmark code.
            std::_Exit(0);
        }
        // Must come before the next fork. A reader sees the end of the data only when every copy
        // of the write end is closed, and a later clerk would otherwise inherit this one.
        close(fds[1]);
        children.emplace_back(child, fds[0]);
    }
    // A failure does not stop the loop, so every pipe is still closed and every child waited for.
    bool good = true;
    for (const auto &[child, fd] : children) {
        std::int32_t buffer[4096];
        ssize_t n;
        std::size_t carry = 0;
        char *bytes = reinterpret_cast<char *>(buffer);
        // Reads until the clerk closes its end, and only then waits for it. Waiting first could
        // hang both sides, with the clerk blocked on a full pipe.
        while ((n = read(fd, bytes + carry, sizeof buffer - carry)) > 0) {
            const std::size_t have = carry + std::size_t(n);
            const std::size_t whole = have / sizeof(std::int32_t);
            all.insert(all.end(), buffer, buffer + whole);
            // A read can stop in the middle of a number. With 10 bytes, two numbers are taken and
            // the 2 bytes left move to the front, where the next read completes them.
            carry = have - whole * sizeof(std::int32_t);
            std::memmove(bytes, bytes + whole * sizeof(std::int32_t), carry);
        }
        close(fd);
        int status = 0;
        waitpid(child, &status, 0);
        // A clerk killed by a signal counts as failed too, not only one with a non-zero status.
        good = good && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return good;
}

// One run: a fresh copy, then the clerks, then the figures from all their times together. The
// copying and translating happen before the clock starts.
void clerksCase(benchmark::State &state, bool viaDataLayer)
{
    const int clerks = int(state.range(0)), accounts = int(state.range(1));
    for (auto _ : state) {
        const QByteArray info = freshCopy();
        std::vector<platform::sql::Translation> texts;
        if (!viaDataLayer) {
            // Translated here, against the copy's catalogue, once for every clerk.
            registerPostgresDriver();
            erp::db::registerErpRoutines();
            // Lives only in this block, so it is gone before runClerks forks.
            Database db;
            db.setDatabaseName(QStringLiteral("BALCAO_CATALOGO"));
            db.setDriverName(QStringLiteral("POSTGRESQL"));
            db.setParams({QStringLiteral("SERVER NAME=") + QString::fromLocal8Bit(info)});
            db.open();
            const postgres::PostgresCatalog catalog(dynamic_cast<postgres::PostgresConnection &>(*db.connection()));
            // This order is what libpqClerk relies on when it picks statements by index.
            for (const QString *sql : {&kNext, &kInsert, &kUpdate, &kDelete})
                texts.push_back(platform::sql::translate(*sql, platform::sql::Target::PostgreSQL, catalog));
        }
        Times all;
        QElapsedTimer wall;
        wall.start();
        // The clock also covers forking, connecting, preparing and collecting the times, on both
        // paths, so the rate comes out a little below that of the saves alone.
        const bool good = runClerks(clerks, [&](int i) {
            return viaDataLayer ? dataLayerClerk(info, i, accounts) : libpqClerk(info, texts, i, accounts);
        }, all);
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        // One failed clerk voids the run, even if the others delivered their times.
        if (!good || all.empty()) {
            state.SkipWithError("a clerk failed");
            return;
        }
        std::sort(all.begin(), all.end());
        state.counters["saves_s"] = double(all.size()) / seconds;
        // Needs the sorted list. With 1000 saves it takes all[990], which has nine entries after
        // it, and turns microseconds into milliseconds.
        state.counters["p99_ms"] = all[std::min(all.size() - 1, all.size() * 99 / 100)] / 1000.0;
    }
}

} // namespace

int main(int argc, char **argv)
{
    bench::Arguments args(argc, argv, 3);
    benchmark::Initialize(&args.argc(), args.argv());
    // Returns 0, so running without a server is not taken for a failure.
    if (qgetenv("ORBEK_PG").isEmpty()) {
        std::printf("PostgreSQL: not measured (ORBEK_PG not set; scripts/pg-cluster run sets it)\n");
        return 0;
    }
    // Writes the template now, so that the first run does not have to.
    templateName();
    for (const bool layer : {true, false}) {
        // Registers four cases per path, 8 or 32 clerks on 2 or 20 accounts. The time is set by
        // hand because the work is done in child processes. The layer flag is captured by value,
        // as the lambda outlives the loop.
        benchmark::RegisterBenchmark(layer ? "BM_Balconistas_CamadaDeDados" : "BM_Balconistas_Libpq",
                                     [layer](benchmark::State &s) { clerksCase(s, layer); })
            ->ArgsProduct({{8, 32}, {2, 20}})
            ->ArgNames({"balconistas", "contas"})
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    }
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nGravações por segundo e p99 (medianas das repetições): camada de dados / libpq\n");
    for (const int clerks : {8, 32}) {
        for (const int accounts : {2, 20}) {
            // Has to match the names and order given to ArgNames, as in "/balconistas:8/contas:2",
            // for the counters to be found.
            const std::string suffix = "/balconistas:" + std::to_string(clerks) + "/contas:" + std::to_string(accounts);
            const std::string layer = "BM_Balconistas_CamadaDeDados" + suffix, raw = "BM_Balconistas_Libpq" + suffix;
            const double ls = reporter.counter(layer, "saves_s"), rs = reporter.counter(raw, "saves_s");
            const double lp = reporter.counter(layer, "p99_ms"), rp = reporter.counter(raw, "p99_ms");
            // A pair lacking a rate on either side is left out, which also keeps the ratio from
            // dividing by zero.
            if (ls > 0 && rs > 0)
                std::printf("  %2d balconistas, %2d contas: %7.0f / %7.0f gravações/s, razão %.2f;  p99 %6.1f / %6.1f ms\n",
                            clerks, accounts, ls, rs, ls / rs, lp, rp);
        }
    }
    benchmark::Shutdown();
    return 0;
}
