// Long lists that a screen keeps open on its one connection while other
// statements, writes and transactions go by: each list gives the rows that
// were there when it opened, read to its end from where the grid stopped.
// Every case runs twice on the same connection: the first opening finds the
// list long, the second reads it as a long list is read from then on.

#include "testdatabase.h"

using namespace testdb;

namespace {

constexpr int kRows = 1000;

class OpenListTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        native(db, QStringLiteral(
            "create table MOVIMENTO (ID number(9) primary key, VALOR number(15,2));"
            "with recursive S(X) as (select 1 union all select X + 1 from S where X < %1) "
            "insert into MOVIMENTO select X, 1 from S;").arg(kRows));
    }

    void openList(Query &q, const QString &sql = QStringLiteral("select ID, VALOR from MOVIMENTO order by ID"))
    {
        q.setDatabaseName(db.databaseName());
        q.setSql({sql});
        q.open();
    }

    // Reads the list to its end and counts its rows; the table's first rows
    // must come in order, IDs 1, 2, 3...
    static int readToEnd(Query &q)
    {
        q.readMore(1000000);
        for (int row = 0; row < std::min(q.recordCount(), kRows); ++row) {
            if (q.rowValue(row, 0) != Variant(row + 1))
                return -row;
        }
        return q.recordCount();
    }

    int nextId = 5000;
    void insertOne() { exec(db, QStringLiteral("insert into MOVIMENTO (ID, VALOR) values (%1, 5)").arg(++nextId)); }
    int stored() { return rows(db, QStringLiteral("select count(*) from MOVIMENTO")).value(0).toInt(); }
};

TEST_P(OpenListTest, AListHalfReadKeepsItsRowsAcrossWritesAndCommits)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int before = stored();
        Query lista;
        openList(lista);
        lista.next();
        EXPECT_EQ(lista.fieldByName(QStringLiteral("ID")).asInteger(), 2);

        insertOne(); // a write of its own, committed at once
        db.startTransaction();
        insertOne();
        db.commit();

        EXPECT_EQ(readToEnd(lista), before);
        EXPECT_EQ(stored(), before + 2);
    }
}

TEST_P(OpenListTest, ListsOpenedBeforeAndInsideATransactionOutliveItsRollback)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int before = stored();
        Query antes, durante;
        openList(antes);
        antes.next();

        db.startTransaction();
        insertOne();
        openList(durante, QStringLiteral("select ID from MOVIMENTO where ID <= %1 order by ID").arg(kRows));
        durante.next();
        db.rollback();

        EXPECT_EQ(readToEnd(antes), before);
        EXPECT_EQ(readToEnd(durante), kRows);
        EXPECT_EQ(stored(), before);
    }
}

// A screen's lists read in turns, with lookups between their pages.
TEST_P(OpenListTest, SeveralListsReadInTurnsWithLookupsBetween)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Query crescente, decrescente;
        openList(crescente);
        openList(decrescente, QStringLiteral("select ID from MOVIMENTO where ID <= %1 order by ID desc").arg(kRows));
        int read = 1;
        while (!crescente.eof() || !decrescente.eof()) {
            for (int i = 0; i < 300 && !crescente.eof(); ++i) {
                ASSERT_EQ(crescente.fieldByName(QStringLiteral("ID")).asInteger(), read) << "after " << read;
                crescente.next();
                ++read;
            }
            decrescente.moveBy(450);
            EXPECT_EQ(rows(db, QStringLiteral("select VALOR from MOVIMENTO where ID = 7")), QStringList{"1"});
        }
        EXPECT_EQ(read, kRows + 1);
        EXPECT_EQ(decrescente.recordCount(), kRows);
        decrescente.last();
        EXPECT_EQ(decrescente.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    }
}

ORBEK_ON_BOTH_ENGINES(OpenListTest);

// What only the server shows: failures while the list waits.
class OpenListOnServerTest : public OpenListTest {};

// A lookup that fails at the server, outside a transaction and inside one,
// leaves the open list and the transaction's work as they were.
TEST_P(OpenListOnServerTest, AFailedLookupLeavesTheOpenListAndTheTransaction)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (const bool inTransaction : {false, true}) {
            SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside");
            const int before = stored();
            Query lista;
            openList(lista);
            lista.next();
            if (inTransaction) {
                db.startTransaction();
                insertOne();
            }
            Query falha;
            falha.setDatabaseName(db.databaseName());
            falha.setSql({QStringLiteral("select VALOR / (ID - ID) from MOVIMENTO where ID = 3")});
            EXPECT_THROW(falha.open(), DatabaseError);
            EXPECT_EQ(readToEnd(lista), before);
            if (inTransaction)
                db.commit();
            EXPECT_EQ(stored(), before + (inTransaction ? 1 : 0));
        }
    }
}

TEST_P(OpenListOnServerTest, ALostConnectionIsReportedWhereTheListStops)
{
    Query lista;
    for (int round = 0; round < 2; ++round) {
        openList(lista);
        lista.next();
        insertOne(); // the list read into memory: found long
        lista.close();
    }
    openList(lista);
    lista.next();
    auto *connection = dynamic_cast<postgres::PostgresConnection *>(db.connection());
    ASSERT_NE(connection, nullptr);
    PGconn *admin = PQconnectdb(testpg::connectionString().toUtf8().constData());
    PGresult *killed = PQexec(admin, QByteArray("SELECT pg_terminate_backend(") +
                                         QByteArray::number(PQbackendPID(connection->handle())) + ")");
    EXPECT_EQ(PQresultStatus(killed), PGRES_TUPLES_OK) << PQresultErrorMessage(killed);
    PQclear(killed);
    PQfinish(admin);
    try {
        lista.readMore(kRows);
        FAIL() << "the list read past a lost connection";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.category(), DatabaseError::Category::Connection) << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OpenListOnServerTest, ::testing::Values("PostgreSQL"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace
