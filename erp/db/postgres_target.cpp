/*
 * Copies a finished SQLite file into a PostgreSQL database that does not hold the ERP yet, and
 * reads connection strings. copyToPostgres opens both ends, creates the tables from a script,
 * reads them back from the catalogue through serverTables and has copyTable stream each one with
 * COPY, so the column lists come from the server. Constraints, routines, roles and sequences
 * follow in the same transaction. Errors of either database leave through fail as
 * PostgresTargetError; the smart pointers then close the connection, and the server drops what was
 * not committed.
 */
#include "erp/db/postgres_target.h"

#include "platform/core/datetime.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace erp::db {

namespace {

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

[[noreturn]] void fail(const QString &what)
{
    throw PostgresTargetError(what.toStdString());
}

// The result's own message comes first, since it belongs to the failed command; the connection's
// text stands in when there is no result or it has no message. Trimming drops the line break at
// the end of libpq's messages.
QString serverText(PGconn *conn, const PGresult *result = nullptr)
{
    const char *text = result ? PQresultErrorMessage(result) : nullptr;
    return QString::fromUtf8(text && *text ? text : PQerrorMessage(conn)).trimmed();
}

// Throws unless the command ends in success. A string may hold several statements, as the scripts
// do: PQexec stops at the first that fails and returns that error, otherwise only the last result.
// COPY answers PGRES_COPY_IN, which counts as failure here, so copyTable calls PQexec itself.
Result exec(PGconn *conn, const QString &sql, const QString &what)
{
    Result result(PQexec(conn, sql.toUtf8().constData()), &PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(QStringLiteral("%1: %2").arg(what, serverText(conn, result.get())));
    return result;
}

Connection connect(const QString &conninfo)
{
    Connection conn(PQconnectdb(conninfo.toUtf8().constData()), &PQfinish);
    if (!conn || PQstatus(conn.get()) != CONNECTION_OK) {
        // libpq names no password in its messages; the connection string is
        // not repeated, since it may hold one.
        fail(QStringLiteral("não foi possível conectar ao servidor PostgreSQL: %1")
                 .arg(conn ? serverText(conn.get()) : QStringLiteral("sem memória")));
    }
    PQsetNoticeProcessor(conn.get(), [](void *, const char *) {}, nullptr);
    exec(conn.get(), QStringLiteral("SET client_min_messages = warning; SET DateStyle = ISO, YMD"),
         QStringLiteral("sessão"));
    return conn;
}

enum class Kind { Number, Text, Timestamp, Bytes };

struct Column {
    QString name;
    Kind kind;
};

struct Table {
    QString schema;
    QString name;
    std::vector<Column> columns; // those a row is written with (no generated ones)
};

// The ERP's tables as the server holds them after tables.sql, in an order
// that never writes a row before the one it names.
std::vector<Table> serverTables(PGconn *conn)
{
    // The grouping below relies on this sort: the columns of one table arrive together and in
    // their own order. c.oid normally follows the order of creation, so the order of the tables in
    // tables.sql matters. Generated columns are left out because COPY accepts no value for them.
    const Result r = exec(conn, QStringLiteral(
        "SELECT n.nspname, c.relname, a.attname, t.typname FROM pg_class c "
        "JOIN pg_namespace n ON n.oid = c.relnamespace "
        "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped AND a.attgenerated = '' "
        "JOIN pg_type t ON t.oid = a.atttypid "
        "WHERE c.relkind = 'r' AND n.nspname IN ('orbek', 'orbek_fin', 'orbek_fis', 'orbek_ger', 'orbek_rh') "
        "ORDER BY c.oid, a.attnum"), QStringLiteral("catálogo"));
    std::vector<Table> tables;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        const QString schema = QString::fromUtf8(PQgetvalue(r.get(), i, 0));
        const QString name = QString::fromUtf8(PQgetvalue(r.get(), i, 1));
        if (tables.empty() || tables.back().schema != schema || tables.back().name != name)
            tables.push_back({schema, name, {}});
        const QString type = QString::fromUtf8(PQgetvalue(r.get(), i, 3));
        const Kind kind = type.startsWith(u"timestamp") ? Kind::Timestamp
                          : type == u"bytea"            ? Kind::Bytes
                          : type == u"numeric" || type.startsWith(u"int") ? Kind::Number
                                                                          : Kind::Text;
        tables.back().columns.push_back({QString::fromUtf8(PQgetvalue(r.get(), i, 2)), kind});
    }
    return tables;
}

// COPY's text format: tab between values, \N for Null, backslashes doubled.
void appendText(QByteArray &line, const QByteArray &text)
{
    for (char c : text) {
        switch (c) {
        case '\\': line += "\\\\"; break;
        case '\t': line += "\\t"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: line += c;
        }
    }
}

// Null is settled first and comes out as \N for any kind. After that the server column's kind
// decides the form, not the SQLite type; only Number also asks whether the value is an integer.
void appendValue(QByteArray &line, sqlite3_stmt *st, int column, Kind kind)
{
    const int type = sqlite3_column_type(st, column);
    if (type == SQLITE_NULL) {
        line += "\\N";
        return;
    }
    switch (kind) {
    case Kind::Timestamp:
        line += platform::DateTime(sqlite3_column_double(st, column)).toIsoString().toLatin1();
        return;
    case Kind::Number:
        // Integers go their own way because a double is exact only up to 2^53. Seventeen
        // significant digits bring a double back unchanged: 0.1 is written 0.10000000000000001.
        if (type == SQLITE_INTEGER)
            line += QByteArray::number(qlonglong(sqlite3_column_int64(st, column)));
        else
            line += QByteArray::number(sqlite3_column_double(st, column), 'g', 17);
        return;
    case Kind::Bytes: {
        const QByteArray bytes(static_cast<const char *>(sqlite3_column_blob(st, column)), sqlite3_column_bytes(st, column));
        // The line gets two backslashes, an x and the hex digits. COPY reduces the pair to one,
        // and bytea then reads \x as the start of hex input: the bytes 42 4D go out as \\x424d.
        line += "\\\\x" + bytes.toHex();
        return;
    }
    case Kind::Text: {
        const QByteArray text(reinterpret_cast<const char *>(sqlite3_column_text(st, column)), sqlite3_column_bytes(st, column));
        if (text.isEmpty())
            line += "\\N"; // Oracle has no empty text
        else
            appendText(line, text);
        return;
    }
    }
}

// Streams one table inside the caller's transaction. The same list of names builds the SELECT and
// the COPY, so value i of a row belongs to table.columns[i]. The SELECT is prepared before COPY
// starts, so a table absent from the file is reported while the connection still takes ordinary
// commands.
void copyTable(PGconn *conn, sqlite3 *source, const Table &table)
{
    QStringList names;
    for (const Column &c : table.columns)
        names << c.name;
    // SCHEMA.TABLE is SCHEMA__TABLE in the stand-in file.
    const QString select = QStringLiteral("SELECT %1 FROM %2__%3")
                               .arg(names.join(QStringLiteral(", ")).toUpper(), table.schema.toUpper(), table.name.toUpper());
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(source, select.toUtf8().constData(), -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        fail(QStringLiteral("tabela %1.%2 no arquivo: %3").arg(table.schema, table.name, QString::fromUtf8(sqlite3_errmsg(source))));
    }
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> st(raw, &sqlite3_finalize);

    const QString copy = QStringLiteral("COPY %1.%2 (%3) FROM STDIN").arg(table.schema, table.name, names.join(QStringLiteral(", ")));
    {
        const Result started(PQexec(conn, copy.toUtf8().constData()), &PQclear);
        if (PQresultStatus(started.get()) != PGRES_COPY_IN)
            fail(QStringLiteral("%1: %2").arg(copy, serverText(conn, started.get())));
    }
    QByteArray buffer;
    buffer.reserve(1 << 20);
    const auto flush = [&] {
        if (!buffer.isEmpty() && PQputCopyData(conn, buffer.constData(), int(buffer.size())) != 1)
            fail(QStringLiteral("%1: %2").arg(copy, serverText(conn)));
        buffer.clear();
    };
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        for (int i = 0; i < int(table.columns.size()); ++i) {
            if (i)
                buffer += '\t';
            appendValue(buffer, st.get(), i, table.columns[std::size_t(i)].kind);
        }
        buffer += '\n';
        // Tested after whole rows, so the last row may carry the buffer past the mark. The mark is
        // 1048576 - 4096 = 1044480 bytes, which lets a row of up to 4096 bytes end within one
        // megabyte.
        if (buffer.size() > (1 << 20) - 4096)
            flush();
    }
    // A message in PQputCopyEnd makes the server fail the COPY and drop the rows already sent.
    // After a full read the rest of the buffer has to go out before the end is signalled.
    if (rc != SQLITE_DONE)
        PQputCopyEnd(conn, "erro de leitura");
    else
        flush();
    if (rc == SQLITE_DONE && PQputCopyEnd(conn, nullptr) != 1)
        fail(QStringLiteral("%1: %2").arg(copy, serverText(conn)));
    // The first result tells how the COPY ended. Reading on until null finishes the command and
    // leaves the connection idle for the next one.
    const Result done(PQgetResult(conn), &PQclear);
    while (PGresult *rest = PQgetResult(conn))
        PQclear(rest);
    // Comes before the server's result, which after an aborted COPY would only repeat the message
    // sent above.
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("tabela %1.%2 no arquivo: %3").arg(table.schema, table.name, QString::fromUtf8(sqlite3_errmsg(source))));
    if (PQresultStatus(done.get()) != PGRES_COMMAND_OK)
        fail(QStringLiteral("%1: %2").arg(copy, serverText(conn, done.get())));
}

// Sequences and identities draw past the keys written.
const char *const kSequences =
    "SELECT setval('orbek_fin.sq_movimento_bancario', "
    "  COALESCE((SELECT max(sequencial_movimento_bancario) FROM orbek_fin.movimento_bancario), 0)::bigint + 1, false);"
    "SELECT setval('orbek_fin.sq_estorno_pagamento', "
    "  COALESCE((SELECT max(sequencial_estorno_pagamento) FROM orbek_fin.estorno_pagamento), 0)::bigint + 1, false);"
    "SELECT setval('orbek_fin.sq_conciliacao', "
    "  COALESCE((SELECT max(sequencial_conciliacao) FROM orbek_fin.conciliacao), 0)::bigint + 1, false);"
    "SELECT setval('orbek_fin.sq_relaciona_movto_bancario', "
    "  COALESCE((SELECT max(sequencial_relaciona) FROM orbek_fin.relaciona_movto_bancario), 0)::bigint + 1, false);"
    "SELECT setval(pg_get_serial_sequence('orbek_fis.inconsistencia_contabilizacao', 'sequencial_inconsistencia'), "
    "  COALESCE((SELECT max(sequencial_inconsistencia) FROM orbek_fis.inconsistencia_contabilizacao), 0)::bigint + 1, false);";

} // namespace

bool isPostgresTarget(const QString &target)
{
    // Needs a lower-case keyword, an equals sign and some value: "host=db" matches, "dados.db" and
    // "host=" do not.
    static const QRegularExpression conninfo(QStringLiteral("^\\s*[a-z_]+\\s*=\\s*\\S"));
    return target.startsWith(QLatin1String("postgresql://")) || target.startsWith(QLatin1String("postgres://"))
           || conninfo.match(target).hasMatch();
}

SplitConninfo splitConninfo(const QString &conninfo)
{
    char *error = nullptr;
    // libpq parses URIs and keyword strings alike. It fills in no defaults, so val is null for
    // options the text does not set, and the loop skips those.
    PQconninfoOption *options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    PQfreemem(error);
    if (!options)
        return {};
    SplitConninfo split;
    QStringList pairs;
    for (const PQconninfoOption *o = options; o->keyword; ++o) {
        if (!o->val)
            continue;
        const QString value = QString::fromUtf8(o->val);
        if (qstrcmp(o->keyword, "password") == 0) {
            split.password = value;
            continue;
        }
        QString quoted = value;
        // Backslashes are doubled before quotes are escaped. The value a'b becomes a\'b; in the
        // reverse order it would become a\\'b, and the quote would end the value early.
        quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        pairs << QStringLiteral("%1='%2'").arg(QString::fromLatin1(o->keyword), quoted);
    }
    PQconninfoFree(options);
    split.withoutPassword = pairs.join(u' ');
    return split;
}

QString postgresScript(const QString &name)
{
    QFile file(QStringLiteral(":/erp/db/sql/pg/%1.sql").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("recurso pg/%1.sql ausente").arg(name));
    return QString::fromUtf8(file.readAll());
}

bool postgresHoldsErp(const QString &conninfo)
{
    const Connection conn = connect(conninfo);
    const Result present = exec(conn.get(), QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = 'orbek'"),
                                QStringLiteral("catálogo"));
    return PQntuples(present.get()) > 0;
}

void copyToPostgres(const QString &sqlitePath, const QString &conninfo)
{
    sqlite3 *raw = nullptr;
    // SQLite usually leaves a handle even when opening fails; it carries the error text and has to
    // be closed. Read-only mode also keeps a wrong path from creating an empty file.
    if (sqlite3_open_v2(sqlitePath.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString text = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QStringLiteral("sem memória");
        sqlite3_close(raw);
        fail(QStringLiteral("%1: %2").arg(sqlitePath, text));
    }
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> source(raw, &sqlite3_close);

    const Connection conn = connect(conninfo);
    const Result present = exec(conn.get(), QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = 'orbek'"),
                                QStringLiteral("catálogo"));
    if (PQntuples(present.get()) > 0)
        fail(QStringLiteral("o banco %1 já contém o esquema ORBEK").arg(QString::fromUtf8(PQdb(conn.get()))));

    // From here to COMMIT an exception undoes the whole copy: unwinding destroys conn, PQfinish
    // ends the session and the server rolls back.
    exec(conn.get(), QStringLiteral("BEGIN"), QStringLiteral("BEGIN"));
    exec(conn.get(), postgresScript(QStringLiteral("tables")), QStringLiteral("tabelas"));
    // serverTables reads the catalogue, so the tables script must have run. Keys and indexes come
    // after the rows and are built over the full data.
    for (const Table &table : serverTables(conn.get()))
        copyTable(conn.get(), source.get(), table);
    exec(conn.get(), postgresScript(QStringLiteral("constraints")), QStringLiteral("chaves e índices"));
    exec(conn.get(), postgresScript(QStringLiteral("routines")), QStringLiteral("rotinas"));
    exec(conn.get(), postgresScript(QStringLiteral("roles")), QStringLiteral("papéis"));
    // setval with false makes the next draw return the given value itself: with 41 as the highest
    // key the next is 42, and an empty table starts at 1.
    exec(conn.get(), QString::fromLatin1(kSequences), QStringLiteral("sequências"));
    exec(conn.get(), QStringLiteral("COMMIT"), QStringLiteral("COMMIT"));
    // Gathers planner statistics for the new rows. It runs after COMMIT, so an error here is
    // thrown while the data stays.
    exec(conn.get(), QStringLiteral("ANALYZE"), QStringLiteral("ANALYZE"));
}

} // namespace erp::db
