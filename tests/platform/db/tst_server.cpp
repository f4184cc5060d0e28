// What only a server does: a record another user holds, and a connection
// the server drops. A second libpq connection plays the other user (holding
// a row lock) and the administrator (terminating the backend), against the
// server the test command started. SQLite has neither: a file lock is the
// "busy" of tst_sqlite_engine_errors, and there is no server to lose.

#include "platform/db/transaction.h"
#include "platform/db/updatesql.h"
#include "testdatabase.h"

#include <QThread>
#include <gmock/gmock.h>

using namespace testdb;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using Category = DatabaseError::Category;

namespace {

template<typename F>
DatabaseError errorOf(F &&action)
{
    try {
        action();
    } catch (const DatabaseError &e) {
        return e;
    }
    ADD_FAILURE() << "no DatabaseError was thrown";
    return DatabaseError(QString(), {});
}

// Another session on the same server and schema.
class OtherSession {
public:
    explicit OtherSession(const QString &connection) : m_conn(PQconnectdb(connection.toUtf8().constData()))
    {
        EXPECT_EQ(PQstatus(m_conn), CONNECTION_OK) << PQerrorMessage(m_conn);
    }
    ~OtherSession() { PQfinish(m_conn); }
    OtherSession(const OtherSession &) = delete;
    OtherSession &operator=(const OtherSession &) = delete;

    QString value(const QString &sql) const
    {
        PGresult *r = PQexec(m_conn, sql.toUtf8().constData());
        const ExecStatusType status = PQresultStatus(r);
        EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) << PQresultErrorMessage(r);
        const QString value = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
        PQclear(r);
        return value;
    }

    // Ends the backend of `pid` as an administrator would, and waits until it is gone.
    void terminate(int pid) const
    {
        EXPECT_EQ(value(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)), QStringLiteral("t"));
        for (int i = 0; i < 100; ++i) {
            if (value(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)) == u"0")
                return;
            QThread::msleep(50);
        }
        ADD_FAILURE() << "backend " << pid << " still there";
    }

private:
    PGconn *m_conn;
};

class ServerTest : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        ORBEK_REQUIRE_PG();
        backend = makeBackend(GetParam());
        backend->configure(db, QStringLiteral("Data_Base"));
        db.setParams(QStringList(db.params()) << QStringLiteral("LOCK TIMEOUT=1"));
        db.open();
        native(db, QStringLiteral(
            "create table MOVIMENTO (ID number(9) primary key, DOC varchar2(10), VALOR number(15,2));"
            "insert into MOVIMENTO values (1, 'A1', 10), (2, 'B2', 20);"));
        update.setModifySql({QStringLiteral("update MOVIMENTO set DOC = :DOC, VALOR = :VALOR where ID = :OLD_ID")});
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql({QStringLiteral("select ID, DOC, VALOR from MOVIMENTO order by ID")});
        q.setCachedUpdates(true);
        q.setUpdateObject(&update);
        q.open();
        other = std::make_unique<OtherSession>(db.paramValue(QStringLiteral("SERVER NAME")));
    }
    void TearDown() override
    {
        other.reset();
        q.close();
        db.close();
    }

    PGconn *handle() const { return dynamic_cast<postgres::PostgresConnection &>(*db.connection()).handle(); }
    void dropConnection() { other->terminate(PQbackendPID(handle())); }
    QString stored(int id) const
    {
        return other->value(QStringLiteral("SELECT doc || '|' || valor FROM movimento WHERE id = %1").arg(id));
    }
    void typeDoc(int id, const char *doc)
    {
        q.locate(QStringLiteral("ID"), id);
        q.edit();
        q.fieldByName(QStringLiteral("DOC")).setAsString(QString::fromLatin1(doc));
    }

    std::unique_ptr<Backend> backend;
    Database db;
    UpdateSql update;
    Query q;
    std::unique_ptr<OtherSession> other;
};

} // namespace

// A save that meets a record another user holds waits the connection's
// limit (here one second), is refused in people's words, rolls back and
// keeps what was typed; once the other user is done, the same save works.
TEST_P(ServerTest, ARecordAnotherUserHoldsRefusesTheSaveAfterTheWaitAndKeepsTheTyping)
{
    other->value(QStringLiteral("BEGIN"));
    other->value(QStringLiteral("SELECT * FROM movimento WHERE id = 1 FOR UPDATE"));
    typeDoc(1, "Z9");

    const DatabaseError e = errorOf([&] { saveWithTransaction(db, q); });
    EXPECT_EQ(e.category(), Category::Locked);
    EXPECT_EQ(e.message(), QStringLiteral("Outro usuário está alterando este registro neste momento. Aguarde alguns "
                                          "instantes e tente novamente."));
    EXPECT_THAT(e.databaseText().toStdString(), StartsWith("55P03: "));
    EXPECT_EQ(db.inTransaction(), false);
    EXPECT_EQ(q.state(), Query::State::Edit);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DOC")).asString(), QStringLiteral("Z9"));
    EXPECT_EQ(q.updatesPending(), true);
    EXPECT_EQ(stored(1), QStringLiteral("A1|10.00"));

    other->value(QStringLiteral("COMMIT"));
    saveWithTransaction(db, q);
    EXPECT_EQ(stored(1), QStringLiteral("Z9|10.00"));
}

// A statement the server cancels for its time (statement_timeout) is told
// as such, not as the server's own text.
TEST_P(ServerTest, AStatementCancelledForItsTimeIsToldInPeoplesWords)
{
    native(db, QStringLiteral("SET lock_timeout = 0; SET statement_timeout = 300;"));
    other->value(QStringLiteral("BEGIN"));
    other->value(QStringLiteral("SELECT * FROM movimento WHERE id = 2 FOR UPDATE"));
    const DatabaseError e = errorOf([&] { exec(db, QStringLiteral("update MOVIMENTO set VALOR = 1 where ID = 2")); });
    EXPECT_EQ(e.category(), Category::Timeout);
    EXPECT_THAT(e.message().toStdString(), StartsWith("O banco de dados demorou demais para responder e o comando foi "
                                                      "cancelado."));
    EXPECT_THAT(e.databaseText().toStdString(), StartsWith("57014: "));
    other->value(QStringLiteral("ROLLBACK"));
}

// A value the server cannot read as its column's type is told in people's
// words; the server's own text is kept for the technical copy.
TEST_P(ServerTest, AValueTheServerCannotReadIsToldWithoutTheServersText)
{
    Query update;
    update.setDatabaseName(QStringLiteral("Data_Base"));
    update.setSql({QStringLiteral("update MOVIMENTO set VALOR = :V where ID = 1")});
    update.paramByName(QStringLiteral("V")).setValue(QStringLiteral("doze"));
    const DatabaseError e = errorOf([&] { update.execSQL(); });
    EXPECT_EQ(e.category(), Category::Parameter);
    EXPECT_EQ(e.message(), QStringLiteral("Um valor informado não tem o formato que o banco de dados espera (um "
                                          "número, uma data ou um texto). Confira o que foi digitado."));
    EXPECT_THAT(e.databaseText().toStdString(), StartsWith("22P02: "));
    EXPECT_EQ(stored(1), QStringLiteral("A1|10.00"));
}

// After the server dropped the connection, the command that finds out says
// so once; the next one connects again with the same parameters, runs the
// database's reconnect work (the session's settings) and goes on.
TEST_P(ServerTest, ADroppedConnectionIsOpenedAgainAtTheNextCommand)
{
    int reconnects = 0;
    db.afterReconnect = [&](Database &d) {
        ++reconnects;
        native(d, QStringLiteral("SELECT set_config('orbek.empresa_teste', '4', false)"));
    };
    const int before = PQbackendPID(handle());
    dropConnection();

    const QString update = QStringLiteral("update MOVIMENTO set VALOR = 11 where ID = 1");
    const DatabaseError lost = errorOf([&] { exec(db, update); });
    EXPECT_EQ(lost.category(), Category::Connection);
    EXPECT_EQ(lost.message(), QStringLiteral("A conexão com o servidor do banco de dados caiu (o servidor pode ter sido "
                                             "reiniciado): o que ainda não estava gravado não foi gravado. Tente de "
                                             "novo; o programa se conecta outra vez."));
    EXPECT_EQ(reconnects, 0);

    EXPECT_EQ(exec(db, update), 1);
    EXPECT_EQ(reconnects, 1);
    EXPECT_NE(PQbackendPID(handle()), before);
    EXPECT_EQ(stored(1), QStringLiteral("A1|11.00"));
    // The database's reconnect work and the driver's own settings are back.
    for (const auto &[sql, value] : {std::pair{"SELECT current_setting('orbek.empresa_teste')", "4"},
                                     std::pair{"SHOW lock_timeout", "1s"}}) {
        PGresult *setting = PQexec(handle(), sql);
        EXPECT_EQ(QString::fromUtf8(PQgetvalue(setting, 0, 0)), QLatin1String(value)) << sql;
        PQclear(setting);
    }
    // The list opened before reads again.
    q.close();
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
}

// While the server refuses the connection, each command says so and what
// to do; once it accepts again, the next command goes on.
TEST_P(ServerTest, WhileTheServerRefusesEachCommandSaysSoAndTheFirstAcceptedOneGoesOn)
{
    const QString role = QStringLiteral("orbek_t_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    other->value(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
    {
        Database clerk;
        clerk.setDatabaseName(QStringLiteral("Balcao"));
        clerk.setDriverName(QStringLiteral("POSTGRESQL"));
        clerk.setParams({QStringLiteral("SERVER NAME=") + db.paramValue(QStringLiteral("SERVER NAME")),
                         QStringLiteral("USER NAME=") + role});
        clerk.open();
        const auto one = [&] {
            Query q;
            q.setDatabaseName(QStringLiteral("Balcao"));
            q.setSql({QStringLiteral("select 1 N from dual")});
            q.open();
            return q.fieldByName(QStringLiteral("N")).asInteger();
        };
        ASSERT_EQ(one(), 1);
        other->value(QStringLiteral("ALTER ROLE %1 NOLOGIN").arg(role));
        other->terminate(PQbackendPID(dynamic_cast<postgres::PostgresConnection &>(*clerk.connection()).handle()));

        EXPECT_EQ(errorOf(one).category(), Category::Connection);
        for (int i = 0; i < 2; ++i) {
            const DatabaseError refused = errorOf(one);
            EXPECT_EQ(refused.category(), Category::Connection);
            EXPECT_EQ(refused.message(), QStringLiteral("Não foi possível conectar de novo ao servidor do banco de "
                                                        "dados. Verifique se o servidor está no ar e tente outra vez."));
            EXPECT_THAT(refused.databaseText().toStdString(), HasSubstr("not permitted to log in"));
        }
        other->value(QStringLiteral("ALTER ROLE %1 LOGIN").arg(role));
        EXPECT_EQ(one(), 1);
    }
    other->value(QStringLiteral("DROP ROLE %1").arg(role));
}

// A save that finds the connection gone fails as a save does (rolled back,
// the typing kept); saved again, it reconnects and lands.
TEST_P(ServerTest, ASaveThatFindsTheConnectionGoneKeepsTheTypingAndTheNextSaveLands)
{
    typeDoc(2, "Y8");
    dropConnection();
    EXPECT_EQ(errorOf([&] { saveWithTransaction(db, q); }).category(), Category::Connection);
    EXPECT_EQ(db.inTransaction(), false);
    EXPECT_EQ(q.state(), Query::State::Edit);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DOC")).asString(), QStringLiteral("Y8"));
    EXPECT_EQ(stored(2), QStringLiteral("B2|20.00"));

    saveWithTransaction(db, q);
    EXPECT_EQ(stored(2), QStringLiteral("Y8|20.00"));
}

// Lost inside a transaction, the work is gone: nothing runs as if the
// transaction were still open until it is rolled back, and what it had
// written is not there.
TEST_P(ServerTest, ATransactionLostWithTheConnectionIsNeverContinuedOnANewOne)
{
    const QString insert = QStringLiteral("insert into MOVIMENTO (ID, DOC, VALOR) values (:ID, 'N', 1)");
    const auto insertRow = [&](int id) {
        Query i;
        i.setDatabaseName(QStringLiteral("Data_Base"));
        i.setSql({insert});
        i.paramByName(QStringLiteral("ID")).setAsInteger(id);
        return i.execSQL();
    };
    db.startTransaction();
    insertRow(5);
    dropConnection();
    EXPECT_EQ(errorOf([&] { insertRow(6); }).category(), Category::Connection);
    EXPECT_EQ(db.inTransaction(), true);
    EXPECT_EQ(errorOf([&] { insertRow(7); }).category(), Category::Connection);
    EXPECT_EQ(errorOf([&] { db.commit(); }).category(), Category::Connection);
    EXPECT_EQ(db.inTransaction(), false);

    EXPECT_EQ(insertRow(8), 1);
    EXPECT_EQ(other->value(QStringLiteral("SELECT string_agg(id::text, ',' ORDER BY id) FROM movimento")),
              QStringLiteral("1,2,8"));
}

INSTANTIATE_TEST_SUITE_P(Server, ServerTest, ::testing::Values("PostgreSQL"),
                         [](const auto &info) { return std::string(info.param); });
