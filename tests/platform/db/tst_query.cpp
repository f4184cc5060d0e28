// Query: parameters, statements, fields and navigation over a lazily
// fetched result.

#include "testdatabase.h"

using namespace testdb;

namespace {

// Gives each case five movements with IDs 1 to 5 and a closed query that lists them in ID order.
// Since the IDs have no gaps, a row's ID is also its row number under that default statement, and
// the navigation cases rely on it. A case either opens q as it stands or gives it another text
// first.
class QueryTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked about here before the table is created.
        if (IsSkipped() || HasFatalFailure())
            return;
        // 45352 is 01/03/2024 in the platform's day counts.
        native(db, QStringLiteral(
            "create table MOVIMENTO (ID number(9) primary key, CONTA varchar2(10), VALOR number(15,2), DATA date);"
            "insert into MOVIMENTO values (1, '100', 10.5, %1);"
            "insert into MOVIMENTO values (2, '100', -3, %2);"
            "insert into MOVIMENTO values (3, '200', 7.25, %2);"
            "insert into MOVIMENTO values (4, '100', 1000, %3);"
            "insert into MOVIMENTO values (5, '300', 0, %4);").arg(day(45352), day(45353), day(45356), day(45360)));
        q.setDatabaseName(QStringLiteral("data_base"));
        q.setSql({QStringLiteral("select ID, CONTA, VALOR, DATA from MOVIMENTO"), QStringLiteral("order by ID")});
    }

    int id() const { return q.fieldByName(QStringLiteral("ID")).asInteger(); }

    Query q;
};

// One navigation call and where the query must stand after it. The distance and the expected
// result count only for moveBy; the other operations leave them at 0.
struct Step {
    const char *op;
    int distance; // moveBy only
    int moved;    // moveBy's result
    int id;
    bool bof;
    bool eof;
};

} // namespace

TEST_P(QueryTest, NavigatesWithBofAndEofAsTheModuleReadsThem)
{
    q.open();
    EXPECT_EQ(q.state(), Query::State::Browse);
    EXPECT_EQ(id(), 1);
    EXPECT_EQ(q.bof(), true);
    EXPECT_EQ(q.eof(), false);

    // Each step starts from the row the one before it left, so the order matters. Landing on the
    // last row does not set eof: moveBy(1) from 4 reaches 5 with eof false, and only the next()
    // after it, which cannot move, sets it. moveBy returns the rows really moved: -9 from row 5
    // gives -4 and sets bof, and 7 from row 1 gives 4 and sets eof.
    const Step steps[] = {
        {"next", 0, 0, 2, false, false},  {"next", 0, 0, 3, false, false},  {"prior", 0, 0, 2, false, false},
        {"moveBy", 2, 2, 4, false, false}, {"moveBy", 1, 1, 5, false, false}, {"next", 0, 0, 5, false, true},
        {"moveBy", -9, -4, 1, true, false}, {"prior", 0, 0, 1, true, false}, {"last", 0, 0, 5, false, true},
        {"first", 0, 0, 1, true, false},  {"moveBy", 7, 4, 5, false, true},
    };
    for (const Step &s : steps) {
        const QString op = QString::fromLatin1(s.op);
        SCOPED_TRACE(testing::Message() << s.op << ' ' << s.distance);
        if (op == u"next")
            q.next();
        else if (op == u"prior")
            q.prior();
        else if (op == u"first")
            q.first();
        else if (op == u"last")
            q.last();
        else
            EXPECT_EQ(q.moveBy(s.distance), s.moved);
        EXPECT_EQ(id(), s.id);
        // The expected ID serves as the expected row number too, as the two are equal in this
        // table.
        EXPECT_EQ(q.recNo(), s.id);
        EXPECT_EQ(q.bof(), s.bof);
        EXPECT_EQ(q.eof(), s.eof);
    }
    EXPECT_EQ(q.recordCount(), 5);
}

// With no rows, bof and eof are both true and the row number is 0, yet the columns are known.
// Reading a field gives an empty Variant instead of throwing, and next() is harmless.
TEST_P(QueryTest, EmptyResultHasFieldsButNoRow)
{
    q.setSql({QStringLiteral("select ID, CONTA from MOVIMENTO where CONTA = '999'")});
    q.open();
    EXPECT_EQ(q.isEmpty(), true);
    EXPECT_EQ(q.bof(), true);
    EXPECT_EQ(q.eof(), true);
    EXPECT_EQ(q.recNo(), 0);
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_EQ(q.fieldCount(), 2);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CONTA")).value(), Variant());
    q.next();
    EXPECT_EQ(q.eof(), true);
}

TEST_P(QueryTest, ReadingTwoRowsOfAHugeResultFetchesOnlyThose)
{
    native(db, QStringLiteral("create table D (X integer);"
                              "insert into D values (0),(1),(2),(3),(4),(5),(6),(7),(8),(9);"));
    // Each of the five aliases of D supplies one decimal digit, so digits 1, 2, 3, 4 and 5 make N
    // = 12345. The join gives 100000 different values, 0 to 99999, and in this order row r holds N
    // = r - 1.
    q.setSql({QStringLiteral("select A.X * 10000 + B.X * 1000 + C.X * 100 + E.X * 10 + F.X N"),
              QStringLiteral("from D A, D B, D C, D E, D F order by 1")});
    q.open();
    q.next();
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).asInteger(), 1);
    // Two rows were visited; the limit leaves room for one row read ahead, but not for fetching
    // the result in large blocks.
    EXPECT_LE(q.fetchedCount(), 3);

    // Going to the last row has to read everything before it, so from here the fetched count and
    // the record count agree.
    q.last();
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).asInteger(), 99999);
    EXPECT_EQ(q.fetchedCount(), 100000);
    EXPECT_EQ(q.recordCount(), 100000);
}

TEST_P(QueryTest, FirstRewindsWithinTheRowsAlreadyRead)
{
    q.open();
    q.moveBy(3);
    const int fetched = q.fetchedCount();
    // Taken after the open and the move, so a difference later can only come from first(). Both
    // counts unchanged means the rewind neither fetched a row nor ran the statement again.
    const quint64 executions = db.connection()->stats().executions;
    q.first();
    EXPECT_EQ(id(), 1);
    EXPECT_EQ(q.fetchedCount(), fetched);
    EXPECT_EQ(db.connection()->stats().executions, executions);
}

TEST_P(QueryTest, ReopeningKeepsTheStatementAndTheFieldObjects)
{
    q.open();
    // The address is kept across close() and open(): a caller that holds a field, or has set its
    // display format, must find the same object after reopening.
    Field *valor = &q.fieldByName(QStringLiteral("VALOR"));
    valor->setDisplayFormat(QStringLiteral("0.00"));
    // A copy, not a reference, so that the counters at this moment can be compared with those
    // after the reopening.
    const Connection::Stats opened = db.connection()->stats();

    q.close();
    EXPECT_EQ(q.prepared(), true);
    q.open();
    const Connection::Stats reopened = db.connection()->stats();
    EXPECT_EQ(reopened.prepares, opened.prepares);
    EXPECT_EQ(reopened.translations, opened.translations);
    EXPECT_EQ(&q.fieldByName(QStringLiteral("valor")), valor);
    EXPECT_EQ(valor->displayFormat(), QStringLiteral("0.00"));

    // New text: new statement, new fields.
    q.setSql({QStringLiteral("select ID, VALOR * 2 DOBRO from MOVIMENTO")});
    // Setting the text of an open query closes it and gives up its prepared statement; no close()
    // is needed first.
    EXPECT_EQ(q.active(), false);
    EXPECT_EQ(q.prepared(), false);
    q.open();
    EXPECT_EQ(q.findField(QStringLiteral("VALOR")), nullptr);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DOBRO")).dataType(), FieldType::Float);
}

TEST_P(QueryTest, FieldsAreFoundWithoutCaseAndDuplicatesGetASuffix)
{
    // The join pairs each movement with the next one, so the first row has A.ID = 1 and B.ID = 2.
    // The second ID column becomes ID_1, and the quoted alias keeps its mixed case as a field name
    // although lookups ignore case.
    q.setSql({QStringLiteral("select A.ID, B.ID, A.CONTA \"Conta\" from MOVIMENTO A, MOVIMENTO B"),
              QStringLiteral("where B.ID = A.ID + 1 order by A.ID")});
    q.open();
    QStringList names;
    for (Field *field : q.fields())
        names << field->fieldName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("ID"), QStringLiteral("ID_1"), QStringLiteral("Conta")}));
    EXPECT_EQ(q.fieldByName(QStringLiteral("id_1")).asInteger(), 2);
    EXPECT_EQ(q.fieldValues(QStringLiteral("CONTA")), Variant("100"));
    // findField answers a missing name with a null pointer, while fieldByName throws an error that
    // quotes the name asked for.
    EXPECT_EQ(q.findField(QStringLiteral("NADA")), nullptr);
    try {
        q.fieldByName(QStringLiteral("NADA"));
        FAIL();
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Campo 'NADA' não encontrado."));
    }
}

TEST_P(QueryTest, ARepeatedParameterIsOneValue)
{
    q.setSql({QStringLiteral("select ID from MOVIMENTO"),
              QStringLiteral("where CONTA = :conta or (ID > 4 and CONTA <> :Conta) order by ID")});
    // :conta and :Conta differ only in case and make a single parameter, so one assignment fills
    // both places. With "200", row 3 matches the first condition and row 5, whose CONTA is 300,
    // the second; row 4 fails ID > 4.
    ASSERT_EQ(q.params().count(), 1);
    q.paramByName(QStringLiteral("CONTA")).setAsString(QStringLiteral("200"));
    q.open();
    QStringList ids;
    for (; !q.eof(); q.next())
        ids << QString::number(id());
    EXPECT_EQ(ids, (QStringList{QStringLiteral("3"), QStringLiteral("5")}));

    try {
        q.paramByName(QStringLiteral("EMPRESA"));
        FAIL();
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Parâmetro 'EMPRESA' não encontrado"));
    }
}

TEST_P(QueryTest, AParameterWithoutValueNamesItAndTheStatement)
{
    q.setSql({QStringLiteral(""), QStringLiteral("select ID from MOVIMENTO"), QStringLiteral("where CONTA = :conta")});
    try {
        q.open();
        FAIL() << "opened with an unbound parameter";
    } catch (const DatabaseError &e) {
        // The error names the parameter in capitals, however the text spells it, and quotes only
        // the select line of the statement, without the where line.
        EXPECT_EQ(e.category(), DatabaseError::Category::Parameter);
        EXPECT_EQ(e.message(), QStringLiteral("Nenhum valor informado para o parâmetro 'CONTA'."));
        EXPECT_EQ(e.statement(), QStringLiteral("select ID from MOVIMENTO"));
    }
    // The refused open leaves the query closed with its text in place, so giving the parameter a
    // value is enough to open it.
    EXPECT_EQ(q.active(), false);

    // A cleared value is a value: Null.
    q.paramByName(QStringLiteral("conta")).clear();
    // It opens, but a comparison with Null is never true, so no movement is listed.
    q.open();
    EXPECT_EQ(q.isEmpty(), true);
}

// Oracle has no empty text: whichever way an empty text reaches the
// database, what lands is Null.
TEST_P(QueryTest, EmptyTextLandsAsNullByEveryRoute)
{
    struct Case {
        const char *route;
        const char *sql;
        FieldType declared; // Unknown: the value's type alone
    };
    const Case cases[] = {
        {"declared text", "insert into MOVIMENTO (ID, CONTA) values (:id, :conta)", FieldType::String},
        {"undeclared", "insert into MOVIMENTO (ID, CONTA) values (:id, :conta)", FieldType::Unknown},
        {"untyped in the text", "insert into MOVIMENTO (ID, CONTA) select :id, :conta from dual", FieldType::Unknown},
        {"block", "begin insert into MOVIMENTO (ID, CONTA) values (:id, :conta); end;", FieldType::Unknown},
        {"block, declared", "begin insert into MOVIMENTO (ID, CONTA) values (:id, :conta); end;", FieldType::String},
        {"literal", "insert into MOVIMENTO (ID, CONTA) values (:id, '')", FieldType::Unknown},
    };
    // Keys go from 11 upwards, clear of the fixture's 1 to 5, so each route's row can be checked
    // by its own ID.
    int key = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.route);
        Query insert;
        insert.setDatabaseName(QStringLiteral("data_base"));
        insert.setSql({QString::fromLatin1(c.sql)});
        insert.paramByName(QStringLiteral("ID")).setAsInteger(++key);
        // The literal route has no CONTA parameter, and findParam then gives null instead of
        // throwing as paramByName would.
        if (Param *conta = insert.params().findParam(QStringLiteral("CONTA"))) {
            conta->setValue(QString());
            conta->setDataType(c.declared);
        }
        insert.execSQL();
        EXPECT_EQ(rows(db, QStringLiteral("select count(*) from MOVIMENTO where ID = %1 and CONTA is null").arg(key)),
                  QStringList{QStringLiteral("1")});
    }
    // A parameter tested for Null on its own.
    q.setSql({QStringLiteral("select count(*) N from MOVIMENTO where :conta is null")});
    q.paramByName(QStringLiteral("CONTA")).setAsString(QString());
    q.open();
    // The condition does not depend on the row, so it counts all or none: the 5 movements of the
    // fixture plus one per route, 11 in all, or 0 if the empty text were not taken as Null.
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).asInteger(), 5 + int(std::size(cases)));
}

TEST_P(QueryTest, NewTextKeepsTheValuesOfParametersThatRemain)
{
    q.setSql({QStringLiteral("select ID from MOVIMENTO where CONTA = :conta and ID > :minimo")});
    q.paramByName(QStringLiteral("conta")).setAsString(QStringLiteral("100"));
    q.paramByName(QStringLiteral("minimo")).setAsFloat(1);

    // Parameters are matched to the earlier text by name, ignoring case: MINIMO keeps the 1 given
    // to minimo, ate arrives unbound, and conta is gone. Their positions follow the new text.
    q.setSql({QStringLiteral("select ID from MOVIMENTO where ID > :MINIMO and DATA < :ate order by ID")});
    ASSERT_EQ(q.params().count(), 2);
    EXPECT_EQ(q.params().at(0).value(), Variant(1.0));
    EXPECT_EQ(q.params().at(1).bound(), false);
    EXPECT_EQ(q.params().findParam(QStringLiteral("CONTA")), nullptr);

    // ID > 1 leaves rows 2 to 5. Rows 2 and 3 are of 2 March; row 4 is of 5 March itself, which
    // the strict comparison leaves out, and row 5 is later. Two rows remain, starting at ID 2.
    q.paramByName(QStringLiteral("ATE")).setAsDateTime(DateTime::fromDate(2024, 3, 5));
    q.open();
    EXPECT_EQ(id(), 2);
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_P(QueryTest, ExecSqlReportsRowsAffected)
{
    q.setSql({QStringLiteral("update MOVIMENTO set VALOR = VALOR + :delta where CONTA = :conta")});
    q.paramByName(QStringLiteral("delta")).setAsFloat(1);
    q.paramByName(QStringLiteral("conta")).setAsString(QStringLiteral("100"));
    // Rows 1, 2 and 4 have CONTA 100, so three are affected: 10.5, -3 and 1000 each grow by 1.
    EXPECT_EQ(q.execSQL(), 3);
    EXPECT_EQ(rows(db, QStringLiteral("select VALOR from MOVIMENTO where CONTA = '100' order by ID")),
              (QStringList{QStringLiteral("11.5"), QStringLiteral("-2"), QStringLiteral("1001")}));
}

TEST_P(QueryTest, DatabaseErrorsReachTheCallerUnchanged)
{
    q.setSql({QStringLiteral("select NADA from MOVIMENTO")});
    EXPECT_THROW(q.open(), DatabaseError);
    EXPECT_EQ(q.active(), false);

    // The same query object must work again after a failed open, with nothing to reset but the
    // text.
    q.setSql({QStringLiteral("select ID from MOVIMENTO")});
    q.open();
    EXPECT_EQ(id(), 1);
}

TEST_P(QueryTest, LocateMovesToTheFirstMatchOrStays)
{
    q.open();
    q.next();
    EXPECT_EQ(q.locate(QStringLiteral("conta"), QStringLiteral("200")), true);
    EXPECT_EQ(id(), 3);
    EXPECT_EQ(q.locate(QStringLiteral("ID"), QStringLiteral("5")), true); // converted to the field's type
    EXPECT_EQ(id(), 5);
    // A search that finds nothing returns false and leaves the query on row 5, not at the end of
    // the list.
    EXPECT_EQ(q.locate(QStringLiteral("CONTA"), QStringLiteral("999")), false);
    EXPECT_EQ(id(), 5);
    // The match lies before the current row 5, so the search covers the list from its start and
    // not just what follows. Rows 2 and 3 share this date, and the first of them wins.
    EXPECT_EQ(q.locate(QStringLiteral("DATA"), DateTime::fromDate(2024, 3, 2)), true);
    EXPECT_EQ(id(), 2);
}

TEST_P(QueryTest, ForwardOnlyHoldsOneRowAndRunsAgainFromTheFirst)
{
    native(db, QStringLiteral("create table D (X integer);"
                              "insert into D values (0),(1),(2),(3),(4),(5),(6),(7),(8),(9);"));
    q.setSql({QStringLiteral("select A.X * 10000 + B.X * 1000 + C.X * 100 + E.X * 10 + F.X N"),
              QStringLiteral("from D A, D B, D C, D E, D F order by 1")});
    q.setUniDirectional(true);
    q.open();
    int expected = 0;
    int mostHeld = 0;
    bool inOrder = true;
    // Order is gathered into one flag and checked after the loop, which avoids up to 100000
    // separate failures. The most rows held at any step is kept as well, since a count taken only
    // at the end would miss a peak.
    for (; !q.eof(); q.next(), ++expected) {
        inOrder = inOrder && q.fieldByName(QStringLiteral("N")).asInteger() == expected
                  && q.recNo() == expected + 1;
        mostHeld = std::max(mostHeld, q.rowsRead());
    }
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(expected, 100000);
    EXPECT_EQ(q.fetchedCount(), 100000);
    // fetchedCount grows with every row passed, whereas rowsRead is what stays in memory: at most
    // the current row and one more, even for 100000 rows.
    EXPECT_LE(mostHeld, 2);
    // Reaching eof keeps the last row current, so its fields can still be read after the loop.
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).asInteger(), 99999);

    // Past its rows, first() runs the statement again.
    const quint64 executions = db.connection()->stats().executions;
    // The earlier rows are no longer held, so the only way back is a new execution. It starts
    // afresh at row 1 with bof set, and moving forward works as after an open.
    q.first();
    EXPECT_EQ(db.connection()->stats().executions, executions + 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).asInteger(), 0);
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(q.bof(), true);
    EXPECT_EQ(q.eof(), false);
    q.moveBy(5);
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).asInteger(), 5);
    EXPECT_LE(q.rowsRead(), 2);
}

TEST_P(QueryTest, ForwardOnlyRefusesGoingBackAndEditingAndStaysOnItsRow)
{
    // With an update object in place the query has what it needs to edit, so the refusals below
    // come from its being forward-only.
    UpdateSql update;
    update.setModifySql({QStringLiteral("update MOVIMENTO set VALOR = :VALOR where ID = :OLD_ID")});
    q.setUpdateObject(&update);
    q.setUniDirectional(true);
    q.open();
    q.moveBy(2);
    const quint64 executions = db.connection()->stats().executions;
    // The calls run one after another on the same open query, standing on row 3. Each refusal must
    // therefore leave the row, its number and the Browse state untouched for the next. recordCount
    // is refused too, as counting would mean reading past the current row.
    const std::pair<const char *, std::function<void()>> refused[] = {
        {"prior", [&] { q.prior(); }},
        {"moveBy -1", [&] { q.moveBy(-1); }},
        {"last", [&] { q.last(); }},
        {"locate", [&] { q.locate(QStringLiteral("ID"), Variant(1)); }},
        {"recordCount", [&] { q.recordCount(); }},
        {"edit", [&] { q.edit(); }},
        {"append", [&] { q.append(); }},
        {"deleteRecord", [&] { q.deleteRecord(); }},
    };
    for (const auto &[name, call] : refused) {
        SCOPED_TRACE(name);
        try {
            call();
            ADD_FAILURE() << "not refused";
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Operação não permitida em um dataset unidirecional."));
        }
        EXPECT_EQ(id(), 3);
        EXPECT_EQ(q.recNo(), 3);
        EXPECT_EQ(q.state(), Query::State::Browse);
    }
    // Compared before rows() runs a select of its own. The refused calls must not have reached the
    // database at all.
    EXPECT_EQ(db.connection()->stats().executions, executions);
    EXPECT_EQ(rows(db, QStringLiteral("select VALOR from MOVIMENTO where ID = 3")), QStringList{QStringLiteral("7.25")});

    // The direction cannot be changed while the query is open, and the attempt leaves it as it
    // was. After close() it can, and then last() and prior() go from row 5 back to row 4.
    EXPECT_THROW(q.setUniDirectional(false), platform::Error);
    EXPECT_EQ(q.uniDirectional(), true);
    q.close();
    q.setUniDirectional(false);
    q.open();
    q.last();
    q.prior();
    EXPECT_EQ(id(), 4);
}

TEST_P(QueryTest, ForwardOnlyFirstBeforeMovingReusesTheOpenResult)
{
    q.setUniDirectional(true);
    q.open();
    const quint64 executions = db.connection()->stats().executions;
    // While the first row is still the current one, first() has nothing to fetch again, so the
    // statement is not run a second time. The next() after it must give row 2, neither repeating
    // nor skipping a row.
    q.first();
    EXPECT_EQ(id(), 1);
    q.next();
    EXPECT_EQ(id(), 2);
    EXPECT_EQ(db.connection()->stats().executions, executions);
}

// Cases written with TEST_P run only for the parameters their suite is instantiated with; without
// this line none of the cases above would run.
ORBEK_ON_BOTH_ENGINES(QueryTest);
