/*
 * Makes each benchmark history available as a file and, through PgBase, as a PostgreSQL database
 * copied from that file. Both names carry the same tag of sizes, DDL digest and data version, so a
 * name that already exists is taken to hold the wanted data and is not written again. A libpq
 * error with no second attempt left ends the program, so callers go on without checking.
 */
#include "bench/generated_databases.h"

#include "erp/db/generate.h"
#include "erp/db/postgres_target.h"
#include "erp/db/routines.h"

#include "platform/db/postgres/pgdriver.h"
#include "platform/db/postgres/pgvalues.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

using namespace platform::db;

namespace bench {

namespace {

QString benchDir()
{
    const QString dir = qEnvironmentVariable("ORBEK_BENCH_DIR", QDir::tempPath() + QStringLiteral("/orbek-bench"));
    QDir().mkpath(dir);
    return dir;
}

// A short digest of the stand-in's DDL (both engines): a database made
// before its tables or indexes last changed is not reused.
QString schemaTag()
{
    static const QString tag = [] {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        QStringList files;
        for (QDirIterator it(QStringLiteral(":/erp/db/sql"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            files << it.next();
        // Sorted because QDirIterator promises no order, while the digest depends on the order in
        // which the contents are added.
        files.sort();
        for (const QString &name : files) {
            QFile file(name);
            file.open(QIODevice::ReadOnly);
            hash.addData(file.readAll());
        }
        return QString::fromLatin1(hash.result().toHex().left(8));
    }();
    return tag;
}

// Raised when the generator writes other data for the same options.
constexpr int kDataVersion = 2;

// What tells one generated history from another in names of files and
// databases.
QString historyTag(const History &h)
{
    // kYear gives "100000-365-<digest>-v2", while kTenMillion ends in "-v2-200contas": the default
    // clearing and account count add nothing.
    return QStringLiteral("%1-%2-%3-v%4%5%6")
        .arg(h.movements)
        .arg(h.days)
        .arg(schemaTag())
        .arg(kDataVersion)
        .arg(h.clearing == erp::db::Clearing::NeverCleared ? QStringLiteral("-pior") : QString())
        .arg(h.accounts == kAccounts ? QString() : QStringLiteral("-%1contas").arg(h.accounts));
}

} // namespace

QString generatedFile(const History &h)
{
    const QString path = benchDir() + QLatin1Char('/') + historyTag(h) + QStringLiteral(".db");
    if (!QFile::exists(path)) {
        std::fprintf(stderr, "gerando %s...\n", qPrintable(path));
        erp::db::GenerateOptions options{h.accounts, h.movements, h.days, erp::db::Chart::Separate};
        options.clearing = h.clearing;
        erp::db::generateDatabase(path, options);
    }
    return path;
}

// The message comes from the result if there is one, else from the connection, as when connecting
// itself failed.
[[noreturn]] void pgFailed(PGconn *conn, const PGresult *r, const char *what)
{
    std::fprintf(stderr, "PostgreSQL, %s: %s\n", what, r ? PQresultErrorMessage(r) : PQerrorMessage(conn));
    std::exit(1);
}

// The caller owns the result and has to PQclear it. libpq reports a null result as a fatal error,
// so that case ends in pgFailed too.
PGresult *pgExec(PGconn *conn, const char *sql)
{
    PGresult *r = PQexec(conn, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        pgFailed(conn, r, sql);
    return r;
}

void prepareTyped(PGconn *conn, const char *name, const platform::sql::Translation &t,
                  const std::vector<platform::Variant> &values, const char *what)
{
    const auto prepare = [&](const std::vector<Oid> &types) {
        PGresult *r = PQprepare(conn, name, t.text.toUtf8().constData(), int(types.size()),
                                types.empty() ? nullptr : types.data());
        const bool made = PQresultStatus(r) == PGRES_COMMAND_OK;
        // A refusal is final only when the list had an entry for each parameter; with a shorter
        // one the caller gets false and tries again. A failed statement aborts an open
        // transaction, so the second attempt can work only outside one.
        if (!made && types.size() == size_t(t.params.size()))
            pgFailed(conn, r, what);
        PQclear(r);
        return made;
    };
    if (prepare(postgres::declaredTypes(t)))
        return;
    std::vector<Oid> types = postgres::declaredTypes(t, values);
    // With one entry per parameter, a failure of the second attempt is final. For three parameters
    // and types {A, 0} the list becomes {A, 0, 0}, and both zeros, which leave the type
    // unspecified, are replaced by the type a text value gets.
    types.resize(size_t(t.params.size()));
    for (Oid &type : types)
        type = type ? type : postgres::parameterType(platform::Variant(QStringLiteral("x")));
    prepare(types);
}

// A database already there from an earlier run on the same cluster is kept.
PgBase::PgBase(const History &h)
{
    // Has to be in libpq's keyword=value form, since a dbname is appended to it below.
    const QByteArray server = qgetenv("ORBEK_PG");
    // The name goes unquoted into CREATE DATABASE, where a hyphen would be a syntax error. It is
    // also all lower case, so the server's case folding leaves it equal to the datname looked up
    // below.
    const QByteArray name = "orbek_bench_" + historyTag(h).toLatin1().replace('-', '_');
    // The later dbname of a connection string overrides the earlier.
    m_info = server + " dbname=" + name;
    PGconn *conn = PQconnectdb(server.constData());
    if (PQstatus(conn) != CONNECTION_OK)
        pgFailed(conn, nullptr, "conexão");
    PGresult *r = pgExec(conn, ("SELECT 1 FROM pg_database WHERE datname = '" + name + "'").constData());
    const bool exists = PQntuples(r) > 0;
    PQclear(r);
    if (!exists) {
        const QString file = generatedFile(h);
        std::fprintf(stderr, "copiando para o PostgreSQL (%s)...\n", name.constData());
        PQclear(pgExec(conn, ("CREATE DATABASE " + name).constData()));
        erp::db::copyToPostgres(file, QString::fromLocal8Bit(m_info));
        PGconn *target = PQconnectdb(m_info.constData());
        // Vacuumed as well: the timings must not depend on whether
        // autovacuum has got round to the fresh tables yet.
        PQclear(pgExec(target, "VACUUM ANALYZE"));
        PQfinish(target);
    }
    PQfinish(conn);
    registerPostgresDriver();
    erp::db::registerErpRoutines();
    m_db.setDatabaseName(QStringLiteral("PG_%1").arg(QLatin1String(h.name)));
    m_db.setDriverName(QStringLiteral("POSTGRESQL"));
    m_db.setParams({QStringLiteral("SERVER NAME=") + QString::fromLocal8Bit(m_info)});
    m_db.open();
}

postgres::PostgresConnection &PgBase::connection()
{
    // Throws std::bad_cast if the open connection belongs to another driver.
    return dynamic_cast<postgres::PostgresConnection &>(*m_db.connection());
}

PgBase &pgBase(const History &h)
{
    // Keyed by name alone: two histories with the same name would share the base of whichever came
    // first.
    static std::map<std::string, std::unique_ptr<PgBase>> bases;
    auto &b = bases[h.name];
    if (!b)
        b = std::make_unique<PgBase>(h);
    return *b;
}

} // namespace bench
