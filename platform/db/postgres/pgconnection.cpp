/*
 * Runs one PostgreSQL connection through libpq: opening it, preparing and caching statements,
 * transactions, and recovery after a lost link. The link carries one exchange at a time, so run,
 * pipeline and the prepare calls first settle whatever is still being read. Cursors opened outside
 * the module's transaction live in a read transaction the driver begins and ends itself, and
 * inTransaction hides it from callers. After a loss, ensureConnected reconnects unless the module
 * had a transaction open; then commit or rollback must acknowledge it first. The catalog answers
 * the translator's questions about schemas, functions and columns over the same connection.
 */
#include "platform/db/postgres/pgconnection.h"

#include "platform/db/postgres/pgerror.h"
#include "platform/db/postgres/pgstatement.h"
#include "platform/db/postgres/pgvalues.h"
#include "platform/sql/postgres_writer.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>

namespace platform::db::postgres {

namespace {

using Category = DatabaseError::Category;

// Names match without regard to case or surrounding blanks, and the value is trimmed too. A
// missing entry and an empty one look the same to callers that test isEmpty.
QString parameter(const ConnectParams &params, QLatin1String name)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (it.key().trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return it.value().trimmed();
    }
    return QString();
}

// One counter for every catalog in the process: a script run on one connection makes the catalogs
// of the others reload at their next lookup.
std::atomic<quint64> g_schemaVersion{1};

// Limit on the statements kept prepared on the server. On reaching it the whole cache is dropped,
// not just the oldest entry.
constexpr qsizetype kMaxPrepared = 1000;

// Takes names as format_type spells them, such as "timestamp without time zone", hence the prefix
// test for timestamps. A name not recognised here counts as Text.
sql::ColumnType columnTypeOf(const QString &typeName)
{
    if (typeName.startsWith(u"timestamp") || typeName == u"date")
        return sql::ColumnType::Date;
    if (typeName == u"numeric" || typeName.startsWith(u"int") || typeName.startsWith(u"float")
        || typeName == u"double precision" || typeName == u"real" || typeName == u"bigint"
        || typeName == u"smallint" || typeName == u"integer")
        return sql::ColumnType::Number;
    if (typeName == u"bytea")
        return sql::ColumnType::Blob;
    if (typeName == u"void" || typeName.isEmpty())
        return sql::ColumnType::Unknown;
    return sql::ColumnType::Text;
}

} // namespace

namespace {

// An OID of 0 leaves the type for the server to infer, so a list containing one is not complete,
// and neither is an empty list.
bool declaresAll(const std::vector<Oid> &types)
{
    return !types.empty() && std::find(types.begin(), types.end(), Oid(0)) == types.end();
}

} // namespace

// The type the translation found comes first, and the value's own type fills in where it found
// none. If every position ends up as 0, the list comes back empty, so that the statement shares
// its cache key with the untyped one; with at least one known type, the zeros stay to hold their
// positions.
std::vector<Oid> declaredTypes(const sql::Translation &translation, const std::vector<Variant> &values)
{
    std::vector<Oid> types;
    bool any = false;
    for (std::size_t i = 0; i < translation.paramTypes.size(); ++i) {
        Oid type = parameterType(translation.paramTypes[i]);
        if (type == 0 && i < values.size())
            type = parameterType(values[i]);
        any = any || type != 0;
        types.push_back(type);
    }
    if (!any)
        types.clear();
    return types;
}

// ---- catalog ----------------------------------------------------------------

void PostgresCatalog::schemaChanged()
{
    ++g_schemaVersion;
}

quint64 PostgresCatalog::version() const
{
    return g_schemaVersion.load();
}

void PostgresCatalog::load() const
{
    // The version is read before the queries and stored only after them. A schema change during
    // the load then leaves m_loaded behind the counter, and a query that throws leaves it
    // unchanged, so in both cases the next lookup loads again.
    const quint64 version = g_schemaVersion.load();
    if (m_loaded == version)
        return;
    m_schemas.clear();
    m_functions.clear();
    // Columns are not read here. columnType fetches them table by table on first use, and clearing
    // the map makes it fetch them anew.
    m_tables.clear();
    const auto schemas = m_connection.run(
        "SELECT upper(nspname) FROM pg_namespace WHERE nspname NOT LIKE 'pg\\_%' AND nspname <> 'information_schema'");
    for (int i = 0; i < PQntuples(schemas.get()); ++i)
        m_schemas.insert(QString::fromUtf8(PQgetvalue(schemas.get(), i, 0)));
    const auto functions = m_connection.run(
        "SELECT upper(n.nspname || '.' || p.proname), format_type(p.prorettype, NULL) FROM pg_proc p "
        "JOIN pg_namespace n ON n.oid = p.pronamespace "
        "WHERE n.nspname NOT LIKE 'pg\\_%' AND n.nspname <> 'information_schema'");
    // Overloads share one key, so the return type of the last row read stands for all of them.
    for (int i = 0; i < PQntuples(functions.get()); ++i)
        m_functions.insert(QString::fromUtf8(PQgetvalue(functions.get(), i, 0)),
                           columnTypeOf(QString::fromUtf8(PQgetvalue(functions.get(), i, 1))));
    m_loaded = version;
}

// SCHEMA.PACKAGE.ROUTINE is the function SCHEMA.PACKAGE__ROUTINE.
QString PostgresCatalog::functionName(const QString &qualifiedName) const
{
    // "FIN.NOTA.TOTAL" gives "FIN.NOTA__TOTAL" and "FIN.TOTAL" stays as it is. A name without a
    // schema gives an empty string, which matches no function because the stored names contain a
    // point.
    QStringList parts = qualifiedName.toUpper().split(u'.');
    if (parts.size() < 2)
        return QString();
    const QString schema = parts.takeFirst();
    return schema + u'.' + parts.join(QStringLiteral("__"));
}

bool PostgresCatalog::isRoutine(const QString &qualifiedName) const
{
    load();
    return m_functions.contains(functionName(qualifiedName));
}

sql::ColumnType PostgresCatalog::routineType(const QString &qualifiedName) const
{
    load();
    return m_functions.value(functionName(qualifiedName), sql::ColumnType::Unknown);
}

bool PostgresCatalog::isSchema(const QString &name) const
{
    load();
    return m_schemas.contains(name.toUpper());
}

sql::ColumnType PostgresCatalog::columnType(const QString &table, const QString &column) const
{
    load();
    const QString key = table.toUpper();
    auto it = m_tables.find(key);
    if (it == m_tables.end()) {
        QHash<QString, sql::ColumnType> columns;
        // An unqualified name is found as the server finds it (search_path).
        QStringList parts = key.toLower().split(u'.');
        const QString relation = parts.size() == 2
                                     ? sql::PostgresWriter::postgresIdentifier({parts[0].toUpper(), false}) + u'.'
                                           + sql::PostgresWriter::postgresIdentifier({parts[1].toUpper(), false})
                                     : sql::PostgresWriter::postgresIdentifier({parts[0].toUpper(), false});
        // to_regclass gives Null for an unknown relation instead of failing, so the query returns
        // no rows. The empty result is cached as well, and the table's columns stay Unknown until
        // the schema version changes.
        const auto described = m_connection.run(
            "SELECT upper(attname), format_type(atttypid, NULL) FROM pg_attribute "
            "WHERE attrelid = to_regclass($1) AND attnum > 0 AND NOT attisdropped",
            {relation.toUtf8()});
        for (int i = 0; i < PQntuples(described.get()); ++i)
            columns.insert(QString::fromUtf8(PQgetvalue(described.get(), i, 0)),
                           columnTypeOf(QString::fromUtf8(PQgetvalue(described.get(), i, 1))));
        it = m_tables.insert(key, columns);
    }
    return it->value(column.toUpper(), sql::ColumnType::Unknown);
}

// ---- connection -------------------------------------------------------------

std::shared_ptr<PostgresConnection> PostgresConnection::open(const ConnectParams &params)
{
    // These byte arrays own the text that the pointer lists below refer to, so they must live
    // until PQconnectdbParams returns.
    const QByteArray server = parameter(params, QLatin1String("SERVER NAME")).toUtf8();
    const QByteArray user = parameter(params, QLatin1String("USER NAME")).toUtf8();
    const QByteArray password = parameter(params, QLatin1String("PASSWORD")).toUtf8();
    // A server that does not answer is given up after 10 seconds (before the
    // connection string, which may say otherwise): reconnecting to a server
    // that is down must not freeze the screen for the system's TCP timeout.
    std::vector<const char *> keys{"connect_timeout", "dbname", "client_encoding", "application_name"};
    std::vector<const char *> values{"10", server.constData(), "UTF8", "orbek"};
    // With the last argument of PQconnectdbParams set to 1, the server name may be a whole
    // connection string. Later keys override earlier ones, so a user or password given separately
    // wins over the string; when empty they are left out and the string or libpq's defaults apply.
    if (!user.isEmpty()) {
        keys.push_back("user");
        values.push_back(user.constData());
    }
    if (!password.isEmpty()) {
        keys.push_back("password");
        values.push_back(password.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn *conn = PQconnectdbParams(keys.data(), values.data(), 1);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        // The message belongs to the connection object and must be copied before PQfinish frees
        // it. The test for an empty password matters: replacing an empty string would insert the
        // asterisks between all the characters.
        QString text = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QString();
        if (!password.isEmpty())
            text.replace(QString::fromUtf8(password), QStringLiteral("********"));
        PQfinish(conn);
        throw DatabaseError(QCoreApplication::translate("PostgresConnection", "Não foi possível conectar ao servidor PostgreSQL: %1").arg(text),
                            {.category = Category::Connection, .databaseText = text});
    }
    // The server's notices are not messages for people, nor for the terminal.
    PQsetNoticeProcessor(conn, [](void *, const char *) {}, nullptr);
    // From here the shared pointer owns the link, so if setUpSession throws, the destructor closes
    // it. The user is taken from libpq, which knows the name even when it came from the connection
    // string.
    std::shared_ptr<PostgresConnection> connection(
        new PostgresConnection(conn, QString::fromUtf8(PQuser(conn)).toUpper()));
    bool seconds = false;
    const double lockWait = parameter(params, QLatin1String("LOCK TIMEOUT")).toDouble(&seconds);
    // The value is in seconds: 2.5 becomes 2500 ms. A missing, unreadable or negative value, or
    // one of a day or more, leaves the default in place; the upper limit also keeps the product
    // within an int. The server reads 0 as no limit on the wait.
    if (seconds && lockWait >= 0 && lockWait < 86400)
        connection->m_lockWaitMs = int(lockWait * 1000);
    connection->setUpSession();
    return connection;
}

// These settings belong to the server session, not to this object, so reconnect has to send them
// again after each reset.
void PostgresConnection::setUpSession()
{
    // Dates travel as ISO text; Oracle's SYSDATE is the server's local time.
    control("SET DateStyle = ISO, YMD");
    // A record another user holds is waited for this long, then refused
    // (55P03), so that the user is told rather than left before a frozen
    // screen.
    run("SET lock_timeout = " + QByteArray::number(m_lockWaitMs));
}

void PostgresConnection::ensureConnected()
{
    // PQstatus asks nothing of the server; it tells what libpq last learned. A broken link is
    // therefore noticed only after some command has failed on it, and it is the following command
    // that reconnects.
    if (PQstatus(m_conn) == CONNECTION_OK && !m_sessionPending) {
        // A transaction ended otherwise (a COMMIT in a native script) is over.
        if (PQtransactionStatus(m_conn) == PQTRANS_IDLE)
            m_moduleTransaction = false;
        return;
    }
    // The module's transaction went with the connection: until the module
    // rolls it back, nothing may run as if it were still open.
    if (m_moduleTransaction)
        throw DatabaseError(connectionLostMessage(), {.category = Category::Connection,
                                                .databaseText = QStringLiteral("connection lost in a transaction")});
    reconnect();
}

void PostgresConnection::reconnect()
{
    if (!m_sessionPending) {
        // The old state goes before the reset: prepared statements, cursors and unread rows all
        // belonged to the session that ended.
        dropLostState();
        PQreset(m_conn);
        if (PQstatus(m_conn) != CONNECTION_OK) {
            const QString text = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
            throw DatabaseError(QCoreApplication::translate("PostgresConnection",
                                                            "Não foi possível conectar de novo ao servidor do banco de "
                                                            "dados. Verifique se o servidor está no ar e tente outra vez."),
                                {.category = Category::Connection, .databaseText = text});
        }
        // Set before the SET commands run, so if one is refused, the next command comes back here
        // instead of working in a session that is only partly set up.
        m_sessionPending = true;
    }
    setUpSession();
    // Cleared first: the hooks' own statements run on this connection.
    m_sessionPending = false;
    // A hook that prepares a statement passes through ensureConnected, which would start another
    // reconnect if the flag were still set. If a hook fails because the link broke again, the flag
    // stays false and the next attempt begins with a full reset.
    try {
        runReconnectHooks();
    } catch (...) {
        // The next command sets the session up again.
        m_sessionPending = PQstatus(m_conn) == CONNECTION_OK;
        throw;
    }
}

void PostgresConnection::dropLostState()
{
    const DatabaseError lost(connectionLostMessage(), {.category = Category::Connection,
                                                  .databaseText = QStringLiteral("connection lost while reading")});
    // Both this pointer and the cursor list are emptied before the statements are told, so a call
    // back into the connection finds nothing left and cannot change a list that is being walked.
    if (PostgresStatement *statement = std::exchange(m_streaming, nullptr))
        statement->connectionLost(lost);
    for (PostgresStatement *statement : std::exchange(m_cursors, {}))
        statement->connectionLost(lost);
    // Statements share these entries with the cache, so clearing the map alone would not reach
    // them; the flag tells them that the server no longer knows the name.
    for (const auto &p : std::as_const(m_prepared))
        p->valid = false;
    m_prepared.clear();
    m_readTransaction = false;
    m_streamInTransaction = false;
    m_unreadSyncs = 0;
    PQexitPipelineMode(m_conn);
}

PostgresConnection::PostgresConnection(PGconn *conn, QString user)
    : m_conn(conn), m_user(std::move(user)), m_catalog(*this)
{
}

PostgresConnection::~PostgresConnection()
{
    PQfinish(m_conn);
}

QString PostgresConnection::driverName() const
{
    return QStringLiteral("POSTGRESQL");
}

// The connection is checked first because the translation may query the catalog. No server
// statement is made when the translated text is empty, or when prepared leaves it for later
// because a parameter's type could not be determined. The statement gets only a weak reference and
// does not keep the connection open.
std::unique_ptr<Statement> PostgresConnection::prepare(const QString &sql)
{
    ensureConnected();
    PostgresStatement::Source source = translatedSource(sql, sql::Target::PostgreSQL, m_catalog, m_stats);
    std::shared_ptr<Prepared> server;
    if (!source.translation->text.isEmpty())
        server = prepared(source.translation->text, source.statementLine, declaredTypes(*source.translation));
    return std::make_unique<PostgresStatement>(weak_from_this(), std::move(source), std::move(server));
}

std::shared_ptr<Prepared> PostgresConnection::prepared(const QString &text, const QString &statementLine,
                                                       const std::vector<Oid> &types)
{
    // The same text with other parameter types is another server statement, so the types become
    // part of the key. Types 23 and 0 add "23,0," after the separator; the commas keep 2 and 3
    // from looking like 23.
    QString key = text;
    if (!types.empty()) {
        key += u'\x1f';
        for (Oid type : types)
            key += QString::number(type) + u',';
    }
    if (const auto found = m_prepared.constFind(key); found != m_prepared.cend())
        return *found;

    settleReads();
    if (m_prepared.size() >= kMaxPrepared) {
        // DEALLOCATE ALL drops the names on the server, so the entries still held by statements
        // are marked first. The name counter never goes back, which keeps new names from meeting
        // old ones.
        for (const auto &p : std::as_const(m_prepared))
            p->valid = false;
        m_prepared.clear();
        run("DEALLOCATE ALL");
    }
    auto p = std::make_shared<Prepared>();
    p->name = "orbek_" + QByteArray::number(++m_nextName);
    p->text = text.toUtf8();
    p->types = types;
    const Result made = prepareGuarded(p->name, p->text, types);
    if (PQresultStatus(made.get()) != PGRES_COMMAND_OK) {
        const DatabaseError error = serverError(m_conn, made.get(), statementLine);
        const char *state = PQresultErrorField(made.get(), PG_DIAG_SQLSTATE);
        // "could not determine data type of parameter": typed at the first run.
        if (!declaresAll(types) && state && qstrcmp(state, "42P18") == 0)
            return nullptr;
        throw error;
    }
    // Describing the statement gives the parameter count and the result columns without running
    // it. The entry joins the cache only after this has succeeded.
    const Result described(PQdescribePrepared(m_conn, p->name.constData()), &PQclear);
    if (PQresultStatus(described.get()) != PGRES_COMMAND_OK)
        raise(described.get(), statementLine);
    p->paramCount = PQnparams(described.get());
    for (int i = 0; i < PQnfields(described.get()); ++i)
        p->columns.push_back(describeColumn(described.get(), i));
    m_prepared.insert(key, p);
    return p;
}

PostgresConnection::Result PostgresConnection::prepareGuarded(const QByteArray &name, const QByteArray &text,
                                                              const std::vector<Oid> &types)
{
    // Pending reads must be finished before the transaction status is asked: while they last,
    // libpq reports an active command and the savepoint would be left out.
    settleReads();
    ++m_stats.prepares;
    // A statement refused inside a transaction must not abort the transaction.
    const bool guarded = PQtransactionStatus(m_conn) == PQTRANS_INTRANS;
    if (guarded)
        run("SAVEPOINT orbek_prepare");
    Result made(PQprepare(m_conn, name.constData(), text.constData(), int(types.size()),
                          types.empty() ? nullptr : types.data()),
                &PQclear);
    const bool refused = PQresultStatus(made.get()) != PGRES_COMMAND_OK;
    // ROLLBACK TO undoes the failure but keeps the savepoint, so RELEASE is needed in both cases.
    // The refusal itself is kept in `made`, which these commands do not touch, and is left for the
    // caller to check.
    if (guarded && PQstatus(m_conn) == CONNECTION_OK) {
        if (refused)
            run("ROLLBACK TO SAVEPOINT orbek_prepare");
        run("RELEASE SAVEPOINT orbek_prepare");
    }
    return made;
}

// Runs a single statement and waits for its answer; values and results travel as text. A null
// QByteArray is sent as SQL Null, while an empty one stays an empty string. A status that is
// neither success nor rows is raised as an error.
PostgresConnection::Result PostgresConnection::run(const QByteArray &sql, const std::vector<QByteArray> &params)
{
    settleReads();
    std::vector<const char *> values;
    for (const QByteArray &p : params)
        values.push_back(p.isNull() ? nullptr : p.constData());
    Result result(PQexecParams(m_conn, sql.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0),
                  &PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        raise(result.get(), QString::fromUtf8(sql));
    return result;
}

void PostgresConnection::control(const char *sql)
{
    run(QByteArray(sql));
}

void PostgresConnection::executeNative(const QString &script)
{
    ensureConnected();
    // A script may end transactions by itself, which would take open cursors along, so their rows
    // are read beforehand.
    settleCursors();
    // The simple protocol runs several statements in one call.
    const Result result(PQexec(m_conn, script.toUtf8().constData()), &PQclear);
    // Comes before the status check because a failed script may have committed some of its changes
    // already.
    PostgresCatalog::schemaChanged();
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        raise(result.get(), firstLine(script));
}

void PostgresConnection::doneStreaming(PostgresStatement *statement)
{
    // A statement that reports late must not clear the place of another that has begun streaming
    // since.
    if (m_streaming == statement)
        m_streaming = nullptr;
}

// Must come before anything new is sent. The pointer is cleared before readRest runs, so if that
// leads back here, it finds nothing to do.
void PostgresConnection::settleReads()
{
    dropUnread();
    if (PostgresStatement *statement = std::exchange(m_streaming, nullptr))
        statement->readRest(*this);
}

// The answers to what was sent without waiting: nothing in them matters
// (closing a cursor, ending the driver's own transaction); a connection
// lost on the way shows in the next statement.
void PostgresConnection::dropUnread()
{
    if (m_unreadSyncs == 0)
        return;
    bool ended = false; // two ends in a row: nothing more will come
    while (m_unreadSyncs > 0 && PQstatus(m_conn) == CONNECTION_OK) {
        PGresult *result = PQgetResult(m_conn);
        // In pipeline mode a null result only ends the answers to one command. A CLOSE gives its
        // result, a null and then the sync mark, so a single null does not yet mean that
        // everything has been read.
        if (!result) {
            if (ended)
                break;
            ended = true;
            continue;
        }
        ended = false;
        if (PQresultStatus(result) == PGRES_PIPELINE_SYNC)
            --m_unreadSyncs;
        PQclear(result);
    }
    // The counter is reset even when the link broke, as those answers will never come. Pipeline
    // mode has to be left because libpq refuses its blocking calls while it is on.
    m_unreadSyncs = 0;
    PQexitPipelineMode(m_conn);
}

// Sends several commands in one round trip. `commands` must not be empty. Errors the server
// reports are not raised here: the caller checks each result, which stands at the position of its
// command and is null if the link broke before its answer. With `wait` false the list returned is
// empty and the answers are left for dropUnread.
std::vector<PostgresConnection::Result> PostgresConnection::pipeline(const std::vector<Command> &commands, bool wait)
{
    settleReads();
    if (!PQenterPipelineMode(m_conn))
        raise(nullptr, QString::fromUtf8(commands.front().sql));
    const auto failed = [&](const Command &command) {
        PQexitPipelineMode(m_conn);
        raise(nullptr, QString::fromUtf8(command.sql));
    };
    for (const Command &command : commands) {
        // A command without a prepared name is sent as plain SQL without parameters; otherwise the
        // name is executed with the command's values, a null one as SQL Null.
        if (command.prepared.isEmpty()) {
            if (!PQsendQueryParams(m_conn, command.sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
                failed(command);
            continue;
        }
        std::vector<const char *> values;
        if (command.values) {
            for (const QByteArray &value : *command.values)
                values.push_back(value.isNull() ? nullptr : value.constData());
        }
        if (!PQsendQueryPrepared(m_conn, command.prepared.constData(), int(values.size()), values.data(), nullptr,
                                 nullptr, 0))
            failed(command);
    }
    if (!PQpipelineSync(m_conn))
        failed(commands.back());
    std::vector<Result> results;
    // Pipeline mode stays on while the answers are outstanding, and the count tells dropUnread how
    // many sync marks to read past.
    if (!wait) {
        ++m_unreadSyncs;
        return results;
    }
    for (std::size_t i = 0; i < commands.size(); ++i) {
        results.emplace_back(PQgetResult(m_conn), &PQclear);
        if (!results.back())
            break; // the connection is gone
        // The first result is the one kept, and reading on to the null is what moves libpq to the
        // next command's answers.
        while (PGresult *rest = PQgetResult(m_conn))
            PQclear(rest);
    }
    for (PGresult *sync = PQgetResult(m_conn); sync; sync = PQgetResult(m_conn)) {
        const bool done = PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
        PQclear(sync);
        if (done)
            break;
    }
    PQexitPipelineMode(m_conn);
    // Fills up the list after a break, so callers may index it by command without checking its
    // length.
    while (results.size() < commands.size())
        results.emplace_back(nullptr, &PQclear);
    return results;
}

// Reuses a declaration whose cursor is closed, which saves preparing it again. If all are open a
// new pair is made: with two in use, "orbek_7" gets "orbek_7_d3" and "orbek_7_c3". The cursor is
// not marked open here.
Prepared::Cursor &PostgresConnection::cursorFor(Prepared &p, const QString &statementLine)
{
    for (Prepared::Cursor &cursor : p.cursors) {
        if (!cursor.open)
            return cursor;
    }
    const QByteArray index = QByteArray::number(p.cursors.size() + 1);
    Prepared::Cursor cursor{.declaration = p.name + "_d" + index, .name = p.name + "_c" + index};
    const Result made = prepareGuarded(cursor.declaration,
                                       "DECLARE " + cursor.name + " NO SCROLL CURSOR FOR " + p.text, p.types);
    if (PQresultStatus(made.get()) != PGRES_COMMAND_OK)
        raise(made.get(), statementLine);
    p.cursors.push_back(cursor);
    return p.cursors.back();
}

// Registers a cursor about to open and tells the caller whether it must send BEGIN with it, since
// such a cursor exists only within a transaction. The first cursor outside the module's
// transaction gets true; a second one gets false and shares the read transaction, and within the
// module's transaction the answer is also false.
bool PostgresConnection::opening(PostgresStatement *statement)
{
    const bool begin = !m_readTransaction && !inTransaction();
    m_readTransaction = m_readTransaction || begin;
    m_cursors.push_back(statement);
    return begin;
}

void PostgresConnection::forget(PostgresStatement *statement)
{
    std::erase(m_cursors, statement);
}

void PostgresConnection::closing(PostgresStatement *statement, const QByteArray &cursor)
{
    // Taken off the list first, so that the test for an empty list below looks only at the other
    // cursors.
    forget(statement);
    // Worked out before anything is sent: until the answer is read, libpq reports just an active
    // command, and inTransaction relies on the value saved at the end.
    const bool module = !m_readTransaction && inTransaction();
    // The end of the driver's own transaction closes the last cursor with it.
    std::vector<Command> commands{{.sql = "CLOSE " + cursor}};
    if (m_readTransaction && m_cursors.empty()) {
        commands.front().sql = "COMMIT";
        m_readTransaction = false;
    }
    try {
        // The answer is not waited for, which spares a round trip each time a cursor closes.
        pipeline(commands, false);
    } catch (const DatabaseError &) {
        // The connection is gone, and the cursor with it.
    }
    m_streamInTransaction = module;
}

bool PostgresConnection::otherCursorsOpen(const PostgresStatement *statement) const
{
    return std::any_of(m_cursors.begin(), m_cursors.end(), [&](const PostgresStatement *s) { return s != statement; });
}

// Reads all open cursors to their end, so that ending or starting a transaction does not cost
// their statements any rows. The loop stops only because readCursorRest is expected to take its
// statement off the list.
void PostgresConnection::settleCursors()
{
    settleReads();
    while (!m_cursors.empty())
        m_cursors.front()->readCursorRest(*this);
    // Closing the last cursor may already have sent the COMMIT and cleared the flag; this covers a
    // read transaction that is still open.
    if (m_readTransaction) {
        m_readTransaction = false;
        control("COMMIT");
    }
}

// Clears up after a failure in the driver's own transaction. The module's transaction is never
// rolled back from here, because the flag is false while that one is in use.
void PostgresConnection::readTransactionLost()
{
    if (!m_readTransaction)
        return;
    m_readTransaction = false;
    if (PQstatus(m_conn) == CONNECTION_OK && PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        control("ROLLBACK");
}

void PostgresConnection::startTransaction()
{
    ensureConnected();
    // Ends the driver's read transaction first, as BEGIN within it would open no new transaction
    // and the module would be sharing the driver's.
    settleCursors();
    if (inTransaction())
        throw DatabaseError(QCoreApplication::translate("PostgresConnection", "Já existe uma transação em andamento."), {.category = Category::Other});
    control("BEGIN");
    // Set only once the server has accepted BEGIN, so a failed start leaves nothing for the module
    // to end.
    m_moduleTransaction = true;
}

void PostgresConnection::commit()
{
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // The flag is cleared before throwing: the module learns of the loss once, and the next
        // command may reconnect. Without a transaction there was nothing to save, and the call
        // returns quietly.
        const bool lostWork = std::exchange(m_moduleTransaction, false);
        if (lostWork)
            throw DatabaseError(connectionLostMessage(), {.category = Category::Connection,
                                                    .databaseText = QStringLiteral("connection lost in a transaction"),
                                                    .statement = QStringLiteral("COMMIT")});
        return;
    }
    settleCursors();
    if (!inTransaction())
        return;
    m_moduleTransaction = false;
    // Asked before the COMMIT, because afterwards the transaction is over and its status no longer
    // shows the failure.
    const bool failed = PQtransactionStatus(m_conn) == PQTRANS_INERROR;
    control("COMMIT");
    // The server ends a transaction that a failed statement aborted with a
    // rollback, even when asked to commit: that is no success.
    if (failed)
        throw DatabaseError(QCoreApplication::translate("PostgresConnection", "A transação foi desfeita por um erro anterior; nada foi gravado."),
                            {.category = Category::Other,
                             .databaseText = QStringLiteral("25P02: current transaction is aborted"),
                             .statement = QStringLiteral("COMMIT")});
}

void PostgresConnection::rollback()
{
    // Cleared even when the link is down, which is what allows ensureConnected to reconnect
    // afterwards. This method does not reconnect by itself.
    m_moduleTransaction = false;
    // A transaction the server dropped with the connection is undone already.
    if (PQstatus(m_conn) != CONNECTION_OK)
        return;
    settleCursors();
    if (inTransaction())
        control("ROLLBACK");
}

// Answers for the module's transaction only; the driver's read transaction counts as none. While a
// command is active libpq cannot tell whether a transaction surrounds it, so the value remembered
// beforehand is used. An aborted transaction still counts, since it has to be ended.
bool PostgresConnection::inTransaction() const
{
    // Lost with the connection, the module's transaction is still the
    // module's to end.
    if (PQstatus(m_conn) != CONNECTION_OK)
        return m_moduleTransaction;
    if (m_readTransaction)
        return false;
    const PGTransactionStatusType status = PQtransactionStatus(m_conn);
    if (status == PQTRANS_ACTIVE)
        return m_streamInTransaction;
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

// Never returns. The mask is applied before the throw, so the secrets it knows are hidden in the
// error that leaves here. Callers pass a null result when libpq refused to send at all.
void PostgresConnection::raise(const PGresult *result, const QString &statementLine, const SecretMask &mask)
{
    throw mask.apply(serverError(m_conn, result, statementLine));
}

} // namespace platform::db::postgres
