// Session, Database and the adoption of the host's connection.

#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "testdatabase.h"

using namespace testdb;

// The alias ties the objects of these tests together: a Database registers it with its session,
// and a Query holds the name and finds the database when it opens. The registration ends with the
// Database object, which is why some tests use inner scopes. The later tests look at ownership: a
// handle adopted from another Database is given back without being closed, and a guard ends only a
// transaction it started itself.
TEST(Session, FindsDatabaseByAliasWithoutCase)
{
    {
        Database db;
        configure(db, QStringLiteral("Data_Base"));
        for (const char *alias : {"Data_Base", "data_base", "DATA_BASE"})
            EXPECT_EQ(Session::defaultSession().findDatabase(QString::fromLatin1(alias)), &db) << alias;
        EXPECT_EQ(Session::defaultSession().findDatabase(QStringLiteral("Outra")), nullptr);

        // A query naming it in other case opens it (a connection of its own).
        Query q;
        q.setDatabaseName(QStringLiteral("data_base"));
        q.setSql({QStringLiteral("select 1 UM from dual")});
        q.open();
        EXPECT_EQ(db.connected(), true);
        EXPECT_EQ(q.fieldByName(QStringLiteral("um")).asInteger(), 1);

        Database twin;
        // Aliases are unique within a session whatever their case, so the twin is refused as soon
        // as it is named, before any connection.
        EXPECT_THROW(twin.setDatabaseName(QStringLiteral("DATA_BASE")), platform::Error);
    }
    EXPECT_EQ(Session::defaultSession().findDatabase(QStringLiteral("Data_Base")), nullptr);

    Query orphan;
    orphan.setDatabaseName(QStringLiteral("Data_Base"));
    orphan.setSql({QStringLiteral("select 1 from dual")});
    try {
        orphan.open();
        FAIL() << "opened without a database";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.category(), DatabaseError::Category::Connection);
        EXPECT_EQ(e.message(), QStringLiteral("Banco de dados 'Data_Base' não encontrado."));
    }
}

TEST(Database, ParamsAreNameValueLinesFixedWhileConnected)
{
    Database db;
    configure(db, QStringLiteral("Data_Base"));
    EXPECT_EQ(db.paramValue(QStringLiteral("database name")), QStringLiteral(":memory:"));
    // A parameter that is not set reads as an empty string, not as an error.
    EXPECT_EQ(db.paramValue(QStringLiteral("Language")), QString());

    db.open();
    EXPECT_THROW(db.setParams({QStringLiteral("LANGUAGE=2")}), platform::Error);
    db.close();
    db.setParams({QStringLiteral("LANGUAGE=2")});
    EXPECT_EQ(db.paramValue(QStringLiteral("LANGUAGE")), QStringLiteral("2"));
}

TEST(Database, UnknownDriverIsAConnectionError)
{
    Database db;
    db.setDatabaseName(QStringLiteral("Data_Base"));
    // Setting an unregistered name is accepted; the driver is looked up in open(), so the error
    // must come from there.
    db.setDriverName(QStringLiteral("ORACLE"));
    try {
        db.open();
        FAIL() << "opened without a driver";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.category(), DatabaseError::Category::Connection);
        EXPECT_EQ(e.message(), QStringLiteral("Driver de banco de dados 'ORACLE' não encontrado."));
    }
    EXPECT_EQ(db.connected(), false);
}

TEST(Database, AfterConnectRunsOnTheNewConnectionAndItsErrorLeavesItOpen)
{
    Database db;
    configure(db, QStringLiteral("Data_Base"));
    // The hook gets a database that is already connected and can run SQL on it. The table lives in
    // memory and goes with the connection at close.
    db.afterConnect = [](Database &connected) {
        native(connected, QStringLiteral("create table SESSAO (N integer); insert into SESSAO values (7);"));
    };
    db.open();
    EXPECT_EQ(rows(db, QStringLiteral("select N from SESSAO")), QStringList{QStringLiteral("7")});
    db.close();

    db.afterConnect = [](Database &) { throw platform::Error(QStringLiteral("papel recusado")); };
    EXPECT_THROW(db.open(), platform::Error);
    // The hook's exception reaches the caller of open() but does not undo the connection, so
    // whoever catches it must not take the database for closed.
    EXPECT_EQ(db.connected(), true);
    EXPECT_EQ(rows(db, QStringLiteral("select DUMMY from DUAL")), QStringList{QStringLiteral("X")});
}

TEST(Database, RefusesAHandleOfAnotherSession)
{
    // Declared before the database that refers to it, so that the session is destroyed last.
    Session other;
    Database foreign(other);
    configure(foreign, QStringLiteral("Host"));
    foreign.open();

    Database db;
    configure(db, QStringLiteral("Data_Base"));
    try {
        db.setHandle(foreign.handle());
        FAIL() << "adopted a foreign handle";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.category(), DatabaseError::Category::Connection);
        EXPECT_EQ(e.message(), QStringLiteral("Database handle owned by a different session"));
    }
    EXPECT_EQ(db.connected(), false);
    EXPECT_EQ(foreign.connected(), true);
}

TEST(Database, AdoptedHandleIsReleasedWithoutClosingTheHostsConnection)
{
    Database host;
    configure(host, QStringLiteral("Host"));
    host.open();
    // Each ":memory:" connection is a database of its own, so the module can see this table only
    // by sharing the host's connection.
    native(host, QStringLiteral("create table CONTA (N integer); insert into CONTA values (1);"));

    Database module;
    configure(module, QStringLiteral("Data_Base"));
    int connects = 0;
    module.afterConnect = [&](Database &) { ++connects; };
    module.setHandle(host.handle());
    EXPECT_EQ(module.connected(), true);
    // The connection was already open when it was adopted, so afterConnect must not run: it
    // belongs to connections the module opens itself.
    EXPECT_EQ(connects, 0);

    // Same connection: the module sees the host's rows and the host its writes.
    EXPECT_EQ(rows(module, QStringLiteral("select N from CONTA")), QStringList{QStringLiteral("1")});
    exec(module, QStringLiteral("insert into CONTA (N) values (2)"));

    Query list;
    list.setDatabaseName(QStringLiteral("Data_Base"));
    list.setSql({QStringLiteral("select N from CONTA")});
    list.open();
    QStringList closes;
    list.beforeClose = [&](Query &) { closes << QStringLiteral("beforeClose"); };

    // A dataset cannot outlive the connection it reads from, so releasing closes the module's open
    // queries too, and by the normal path: beforeClose still fires.
    module.releaseHandle();
    EXPECT_EQ(module.connected(), false);
    EXPECT_EQ(list.active(), false);
    EXPECT_EQ(closes, QStringList{QStringLiteral("beforeClose")});

    EXPECT_EQ(host.connected(), true);
    EXPECT_EQ(rows(host, QStringLiteral("select N from CONTA order by N")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    // An empty handle releases too; adopting again works.
    module.setHandle(host.handle());
    EXPECT_EQ(rows(module, QStringLiteral("select count(*) from CONTA")), QStringList{QStringLiteral("2")});
    module.setHandle({});
    EXPECT_EQ(module.connected(), false);
    EXPECT_EQ(host.connected(), true);
}

TEST(Database, WithoutKeepConnectionClosesWithItsLastDataset)
{
    Database db;
    configure(db, QStringLiteral("Data_Base"));
    db.setKeepConnection(false);
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql({QStringLiteral("select 1 from dual")});
    // Nothing opened db before this: the query connects it on demand, and closing that one dataset
    // disconnects it again. With ":memory:" this also discards whatever was stored.
    q.open();
    EXPECT_EQ(db.connected(), true);
    q.close();
    EXPECT_EQ(db.connected(), false);
}

class TransactionGuardTest : public DatabaseTest {
protected:
    // The base constructor has already opened db, so the table can be created at once.
    void SetUp() override { native(db, QStringLiteral("create table T (N integer)")); }
    QStringList stored() { return rows(db, QStringLiteral("select N from T order by N")); }
};

TEST_F(TransactionGuardTest, RollsBackUnlessCommitted)
{
    {
        TransactionGuard transaction(db);
        EXPECT_EQ(db.inTransaction(), true);
        // No commit follows, so the guard's destructor rolls back at the end of the block; the
        // checks have to stand after it.
        exec(db, QStringLiteral("insert into T (N) values (1)"));
    }
    EXPECT_EQ(db.inTransaction(), false);
    EXPECT_EQ(stored(), QStringList{});

    {
        TransactionGuard transaction(db);
        exec(db, QStringLiteral("insert into T (N) values (2)"));
        transaction.commit();
    }
    EXPECT_EQ(stored(), QStringList{QStringLiteral("2")});
}

TEST_F(TransactionGuardTest, LeavesAnOuterTransactionToItsOwner)
{
    db.startTransaction();
    exec(db, QStringLiteral("insert into T (N) values (1)"));
    {
        TransactionGuard inner(db);
        // Finding a transaction open, the guard starts none, and its destructor then has nothing
        // to roll back: row 2 stays in the outer transaction.
        EXPECT_EQ(inner.started(), false);
        exec(db, QStringLiteral("insert into T (N) values (2)"));
    }
    EXPECT_EQ(db.inTransaction(), true);
    {
        TransactionGuard inner(db);
        // Committing a guard that started nothing leaves the outer transaction open. Rows 1 and 2
        // become permanent only with the owner's db.commit() below.
        inner.commit();
    }
    EXPECT_EQ(db.inTransaction(), true);
    db.commit();
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}
