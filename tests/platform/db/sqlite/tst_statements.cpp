// Oracle statements through the SQLite driver: what rows come back, with
// which types, what lands in the database, and what is translated,
// prepared and stepped to get there.

#include "platform/db/sqlite/engine.h"
#include "sqlitetest.h"

#include <gmock/gmock.h>

#include <QFile>
#include <functional>

namespace sqlitetest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Takes Oracle text through a connection and checks what comes out of the stages: prepare()
// translates, bind() converts a value to its declared type, open() and fetch() hand out rows, and
// execute() returns the number of rows changed. What lands in the tables is read back with native
// SQL, where ORBEK_FIN.CONTA is ORBEK_FIN__CONTA. Counters of steps, translations and prepares
// show what a result cost. The last tests cover connections that close, files shared by two
// connections, and schemas found from table names.
const DateTime kMarch5 = DateTime::fromDate(2024, 3, 5);
const DateTime kMarch6 = DateTime::fromDate(2024, 3, 6);

// Two accounts with movements and one without, as the ERP's tables are
// named inside SQLite.
class BankTest : public SqliteTest {
protected:
    BankTest()
    {
        // The dates go in as day counts with fixed decimals: movement 10 at noon on the 5th, 11 at
        // 06:00 on the 6th and 12 at midnight. The different times let the tests tell a comparison
        // that truncates from one that does not.
        db->executeNative(QStringLiteral(R"(
            CREATE TABLE ORBEK_FIN__CONTA (CONTA NUMBER(9) PRIMARY KEY, NOME VARCHAR2(40) NOT NULL);
            CREATE TABLE ORBEK_FIN__MOVIMENTO (
                CODIGO NUMBER(9) PRIMARY KEY,
                CONTA NUMBER(9) NOT NULL REFERENCES ORBEK_FIN__CONTA (CONTA),
                DATA DATE,
                VALOR NUMBER(15,2),
                HISTORICO VARCHAR2(60));
            INSERT INTO ORBEK_FIN__CONTA VALUES (1, 'Banco do Brasil'), (2, 'Itaú'), (3, 'caixa');
            INSERT INTO ORBEK_FIN__MOVIMENTO VALUES
                (10, 1, %1, 150.25, 'Depósito'),
                (11, 1, %2, -20, NULL),
                (12, 2, %3, 99.9, 'Tarifa');
        )")
                              .arg(kMarch5.days() + 0.5, 0, 'f', 6)
                              .arg(kMarch6.days() + 0.25, 0, 'f', 6)
                              .arg(kMarch6.days(), 0, 'f', 6));
    }
};

// Each case runs on the fixture's rows and compares the whole result, order included, so
// statements that can return several rows sort them. The LIKE case is the exception: only 'caixa'
// may match.
TEST_F(BankTest, OracleSelectsGiveOraclesRows)
{
    struct Case {
        const char *name;
        QString sql;
        Params params;
        Rows expected;
    };
    // Some cases turn on one detail of the data. SQLite's own LIKE ignores case for plain letters
    // and would let 'i%' find 'Itaú'. With :C = 2 both sides of the OR point to movement 12, which
    // must come once. Account 3 has no movement, so the outer join gives it a Null code.
    const Case cases[] = {
        {"DUAL has one row", "SELECT DUMMY FROM DUAL", {}, {{"X"}}},
        {"USER is the connection's user", "SELECT USER \"USER\" FROM DUAL", {}, {{"TESTE"}}},
        {"'' is Null", "SELECT NVL('', 'vazio') V FROM DUAL", {}, {{"vazio"}}},
        {"DECODE picks the match", "SELECT DECODE(:TIPO, 'D', 'Débito', 'C', 'Crédito', 'Outro') T FROM DUAL",
         {{"TIPO", "C"}}, {{"Crédito"}}},
        {"DECODE matches Null with Null", "SELECT DECODE(NULL, NULL, 'nulo', 'outro') T FROM DUAL", {}, {{"nulo"}}},
        {"TRUNC drops the time", "SELECT TRUNC(DATA) D FROM ORBEK_FIN.MOVIMENTO WHERE CODIGO = 10", {}, {{kMarch5}}},
        {"TO_CHAR keeps a blank for the sign",
         "select '('||to_char(conta,'09')||') '||nome RAZAO_SOCIAL from orbek_fin.conta where conta = 1", {},
         {{"( 01) Banco do Brasil"}}},
        {"TO_DATE compares with TRUNC",
         "SELECT CODIGO FROM ORBEK_FIN.MOVIMENTO WHERE TRUNC(DATA) = TO_DATE('06/03/2024', 'DD/MM/YYYY') ORDER BY CODIGO",
         {}, {{11}, {12}}},
        {"a date parameter compares with dates", "SELECT CODIGO FROM ORBEK_FIN.MOVIMENTO WHERE DATA >= :DATA ORDER BY CODIGO",
         {{"DATA", kMarch6}}, {{11}, {12}}},
        {"(+) keeps accounts without movements",
         "SELECT C.NOME, M.CODIGO FROM ORBEK_FIN.CONTA C, ORBEK_FIN.MOVIMENTO M "
         "WHERE M.CONTA(+) = C.CONTA ORDER BY C.CONTA, M.CODIGO",
         {}, {{"Banco do Brasil", 10}, {"Banco do Brasil", 11}, {"Itaú", 12}, {"caixa", Null()}}},
        {"LIKE tells upper from lower case", "SELECT NOME FROM ORBEK_FIN.CONTA WHERE NOME LIKE 'c%' OR NOME LIKE 'i%'", {},
         {{"caixa"}}},
        {"UPPER knows accents", "SELECT UPPER(NOME) N FROM ORBEK_FIN.CONTA WHERE CONTA = 2", {}, {{"ITAÚ"}}},
        {"SUBSTR counts back from the end", "SELECT SUBSTR(NOME, -6) N FROM ORBEK_FIN.CONTA WHERE CONTA = 1", {}, {{"Brasil"}}},
        {"a parameter used twice takes one value",
         "SELECT CODIGO FROM ORBEK_FIN.MOVIMENTO WHERE CONTA = :C OR CODIGO = :C + 10 ORDER BY CODIGO", {{"C", 2}},
         {{12}}},
        {"SUM of a money column", "SELECT SUM(VALOR) S FROM ORBEK_FIN.MOVIMENTO WHERE CONTA = 1", {}, {{130.25}}},
        {"no rows", "SELECT NOME FROM ORBEK_FIN.CONTA WHERE CONTA = 99", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(query(*db, c.sql, c.params), c.expected);
    }
}

TEST_F(BankTest, OracleDmlChangesWhatItShould)
{
    // Oracle lets DELETE go without FROM. Movements 10 and 11 go, and the steps below count on 12
    // being the only one left.
    EXPECT_EQ(execute(*db, "DELETE ORBEK_FIN.MOVIMENTO WHERE CONTA = 1"), 2);
    EXPECT_EQ(stored(*db, "SELECT CODIGO FROM ORBEK_FIN__MOVIMENTO"), (Rows{{12}}));

    EXPECT_EQ(execute(*db, "INSERT INTO ORBEK_FIN.MOVIMENTO (CODIGO, CONTA, DATA, VALOR, HISTORICO) "
                           "VALUES (:CODIGO, :CONTA, :DATA, :VALOR, :HISTORICO)",
                      {{"CODIGO", 13}, {"CONTA", 3}, {"DATA", kMarch6}, {"VALOR", 12.5}, {"HISTORICO", ""}}),
              1);
    // The date is stored as its day count, and the empty HISTORICO as Null.
    EXPECT_EQ(stored(*db, "SELECT CODIGO, CONTA, DATA, VALOR, HISTORICO FROM ORBEK_FIN__MOVIMENTO WHERE CODIGO = 13"),
              (Rows{{13, 3, kMarch6.days(), 12.5, Null()}}));

    // Touches movement 12 of account 2 and the new 13 of account 3: 99.9 becomes 199.8 and 12.5
    // becomes 25.
    EXPECT_EQ(execute(*db, "UPDATE ORBEK_FIN.MOVIMENTO SET VALOR = VALOR * 2 WHERE CONTA IN (2, 3)"), 2);
    EXPECT_EQ(stored(*db, "SELECT VALOR FROM ORBEK_FIN__MOVIMENTO ORDER BY CODIGO"), (Rows{{199.8}, {25.0}}));

    // Locks a row the Oracle way; it must work on the stand-in's DUAL too.
    EXPECT_EQ(execute(*db, "UPDATE DUAL SET DUMMY = DUMMY"), 1);
}

TEST_F(BankTest, ColumnsCarryTheirDatabaseTypes)
{
    const auto statement = db->prepare(
        "SELECT M.CODIGO, M.DATA, M.VALOR, C.NOME, NVL(M.VALOR, 0) SALDO, TO_CHAR(M.DATA, 'DD/MM/YYYY') DIA, "
        "TRUNC(M.DATA) DIA0, M.HISTORICO\n"
        "  FROM ORBEK_FIN.MOVIMENTO M, ORBEK_FIN.CONTA C WHERE C.CONTA = M.CONTA AND M.CODIGO = 11");
    // The types are read after open() and before any fetch, as a caller that builds its fields
    // first would need them.
    statement->open();

    struct Expected {
        const char *name;
        FieldType type;
        int size;
    };
    // Whole NUMBER(9) columns are integers and NUMBER(15,2) ones floats. Expressions get a type
    // too: NVL takes that of its column, TRUNC of a date stays a date. Only columns declared as
    // VARCHAR2 report a size; the TO_CHAR text has 0.
    const Expected expected[] = {
        {"CODIGO", FieldType::Integer, 0},  {"DATA", FieldType::DateTime, 0}, {"VALOR", FieldType::Float, 0},
        {"NOME", FieldType::String, 40},    {"SALDO", FieldType::Float, 0},   {"DIA", FieldType::String, 0},
        {"DIA0", FieldType::DateTime, 0},   {"HISTORICO", FieldType::String, 60},
    };
    const std::vector<ColumnInfo> &columns = statement->columns();
    // Stops the test on a different count, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(columns.size(), std::size(expected));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(columns[i].name, QLatin1String(expected[i].name));
        EXPECT_EQ(columns[i].type, expected[i].type);
        EXPECT_EQ(columns[i].size, expected[i].size);
    }

    Row row;
    ASSERT_TRUE(statement->fetch(row));
    const Row values = {11, DateTime(kMarch6.days() + 0.25), -20.0, "Banco do Brasil", -20.0, "06/03/2024", kMarch6, Null()};
    EXPECT_EQ(row, values);
    // Comparing the values does not replace these checks: a date is a day count underneath, so the
    // kind of each value is asked for by itself.
    EXPECT_EQ(row[0].type(), Variant::Type::Int);
    EXPECT_EQ(row[1].type(), Variant::Type::Date);
    EXPECT_EQ(row[2].type(), Variant::Type::Float);
}

TEST_F(SqliteTest, ComputedColumnWithoutTypeTakesTheFirstRowsStorageClass)
{
    // V has no declared type, and neither expression in the SELECT has one, so only the data can
    // tell what they hold.
    db->executeNative("CREATE TABLE T (V); INSERT INTO T VALUES ('texto')");
    const auto statement = db->prepare("SELECT V || '' X, :N + 0 Y FROM T");
    statement->bind(0, 7, FieldType::Integer);
    statement->open();
    // The type is known right after open(), before the caller fetches. Whatever row was looked at
    // for that must still be handed out, as the next line checks.
    EXPECT_EQ(statement->columns()[0].type, FieldType::String);
    EXPECT_EQ(fetchAll(*statement), (Rows{{"texto", 7}}));
}

TEST_F(SqliteTest, ParameterValuesAreConvertedToTheirDeclaredType)
{
    // A column without a type makes SQLite keep a value just as it was bound, so the test sees the
    // result of bind() and not a conversion by the column.
    db->executeNative("CREATE TABLE T (V)");
    struct Case {
        const char *name;
        FieldType type;
        Variant value;
        Variant stored; // as SQLite keeps it
    };
    // The length is given because the third byte is zero; without it the array would end after two
    // bytes.
    const QByteArray bytes("\x01\x02\x00\x03", 4);
    const Case cases[] = {
        {"number typed with a decimal comma", FieldType::Float, "12,5", 12.5},
        {"number with thousands points", FieldType::Float, "1.234,56", 1234.56},
        {"integer from text", FieldType::Integer, "42", 42},
        {"date typed as people do", FieldType::DateTime, "05/03/2024", kMarch5.days()},
        {"date and time", FieldType::DateTime, "05/03/2024 10:30:00", DateTime::fromDateTime(2024, 3, 5, 10, 30, 0).days()},
        {"a date is a day count", FieldType::Unknown, kMarch5, kMarch5.days()},
        {"text from a number", FieldType::String, 12.5, "12.5"},
        {"empty text is Null", FieldType::String, "", Null()},
        {"empty text is Null whatever the type", FieldType::Float, "", Null()},
        {"boolean is 1", FieldType::Boolean, true, 1},
        {"boolean from S", FieldType::Boolean, "S", 1},
        {"blob as is", FieldType::Blob, Variant::blob(bytes), Variant::blob(bytes)},
    };
    // Prepared once and used for all cases, so execute() must leave the statement ready for a new
    // value and another run.
    const auto insert = db->prepare("INSERT INTO T (V) VALUES (:V)");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db->executeNative("DELETE FROM T");
        insert->bind(0, c.value, c.type);
        EXPECT_EQ(insert->execute(), 1);
        EXPECT_EQ(storedValue(*db, "SELECT V FROM T"), c.stored);
    }
}

// The ERP's database keeps no empty text: an empty complement lands as
// Null by every way a value reaches the engine, whatever type it declares.
TEST_F(BankTest, EmptyTextLandsAsNullByEveryRoute)
{
    const QString insert = QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO (CODIGO, CONTA, HISTORICO) VALUES (20, 1, :H)");
    const struct {
        const char *route;
        // Each lambda has a type of its own; std::function lets them share one table.
        std::function<void()> run;
    } routes[] = {
        {"statement, declared text", [&] {
             const auto st = db->prepare(insert);
             st->bind(0, QStringLiteral(""), FieldType::String);
             st->execute();
         }},
        {"statement, undeclared", [&] {
             const auto st = db->prepare(insert);
             st->bind(0, QStringLiteral(""), FieldType::Unknown);
             st->execute();
         }},
        {"anonymous block", [&] {
             // The same INSERT inside BEGIN and END, so a parameter of a block has to follow the
             // same rule as one of a plain statement.
             const auto st = db->prepare(QStringLiteral("BEGIN\n") + insert + QStringLiteral(";\nEND;"));
             st->bind(0, QStringLiteral(""), FieldType::String);
             st->execute();
         }},
        {"engine's own SQL", [&] {
             NativeStatement st(*db, QStringLiteral("INSERT INTO ORBEK_FIN__MOVIMENTO (CODIGO, CONTA, HISTORICO) "
                                                    "VALUES (20, 1, ?1)"));
             // Native parameters are numbered from 1, as in ?1, while the statements from
             // prepare() count from 0.
             st.bind(1, QStringLiteral(""));
             st.step();
         }},
    };
    for (const auto &r : routes) {
        SCOPED_TRACE(r.route);
        // Removes what the route before inserted; code 20 is a primary key and could not be
        // inserted twice.
        db->executeNative(QStringLiteral("DELETE FROM ORBEK_FIN__MOVIMENTO WHERE CODIGO = 20"));
        r.run();
        // typeof is answered by the engine: it says 'text' for an empty text and 'null' for Null,
        // a difference that a value read back through the driver would hide.
        EXPECT_EQ(storedValue(*db, "SELECT typeof(HISTORICO) FROM ORBEK_FIN__MOVIMENTO WHERE CODIGO = 20"),
                  Variant(QStringLiteral("null")));
        // As the module reads it back: a default through NVL.
        EXPECT_EQ(query(*db, QStringLiteral("SELECT NVL(HISTORICO, 'sem complemento') FROM ORBEK_FIN.MOVIMENTO "
                                            "WHERE CODIGO = 20")),
                  (Rows{{"sem complemento"}}));
    }
}

TEST_F(BankTest, ValueThatCannotBeConvertedNamesTheParameterAndTheFirstLine)
{
    // Written on three lines so that the check below can tell the first line from the whole
    // statement.
    const QString sql = "UPDATE ORBEK_FIN.MOVIMENTO\n   SET VALOR = :VALOR, DATA = :DATA\n WHERE CODIGO = 10";
    struct Case {
        const char *parameter;
        FieldType type;
        Variant value;
    };
    // Each value begins plausibly but is not valid as a whole: '12x' must not pass as 12, and
    // February has no 31st.
    const Case cases[] = {
        {"VALOR", FieldType::Float, "abc"},
        {"VALOR", FieldType::Integer, "12x"},
        {"DATA", FieldType::DateTime, "31/02/2024"},
    };
    const auto statement = db->prepare(sql);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.parameter);
        const int index = int(statement->paramNames().indexOf(QLatin1String(c.parameter)));
        // The conversion happens in bind() itself, so the error comes before anything is executed
        // and can still name the parameter.
        const DatabaseError e = errorOf([&] { statement->bind(index, c.value, c.type); });
        EXPECT_EQ(e.category(), Category::Parameter);
        EXPECT_EQ(e.statement(), "UPDATE ORBEK_FIN.MOVIMENTO");
        EXPECT_THAT(e.message().toStdString(), HasSubstr(c.parameter));
        // The statement is for the technical copy, not for people.
        EXPECT_THAT(e.message().toStdString(), Not(HasSubstr("UPDATE")));
    }
}

TEST_F(SqliteTest, ReadingTwoRowsOfALargeResultStepsTwice)
{
    // A hundred thousand rows, so reading the whole result in advance would show at once in the
    // step count.
    db->executeNative("CREATE TABLE T (N INTEGER PRIMARY KEY);"
                      "WITH RECURSIVE S(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM S WHERE X < 100000) "
                      "INSERT INTO T SELECT X FROM S");
    const auto statement = db->prepare("SELECT N FROM T ORDER BY N");
    // The counter belongs to the engine and not to this statement, so only the difference counts.
    // It is read after prepare() to leave out steps taken there.
    const quint64 before = engine::calls(EngineCall::Step);
    statement->open();
    Row first, second;
    ASSERT_TRUE(statement->fetch(first));
    ASSERT_TRUE(statement->fetch(second));
    // One step for each row read: open() may take the first in advance, but nothing beyond the
    // second row is stepped.
    EXPECT_EQ(engine::calls(EngineCall::Step) - before, 2u);
    EXPECT_EQ(first, Row{1});
    EXPECT_EQ(second, Row{2});
}

// Text columns share the value of the row before when the text repeats; a
// text that changes, empties or comes back must still read as stored.
TEST_F(SqliteTest, TextThatRepeatsOrChangesDownAResultReadsAsStoredOnEveryRow)
{
    // 'Itaúna' begins with 'Itaú', so comparing only the length of the earlier text would wrongly
    // find a repeat. The number 7 becomes the text '7' through the column's type and then equals
    // row 8. Rows 5 and 6 both read as Null, and row 9 returns to a text seen before the gap.
    db->executeNative("CREATE TABLE ORBEK__NOME (N INTEGER PRIMARY KEY, NOME VARCHAR2(20));"
                      "INSERT INTO ORBEK__NOME VALUES (1, 'Itaú'), (2, 'Itaú'), (3, 'Itaúna'), (4, 'Itaú'), "
                      "(5, ''), (6, NULL), (7, 7), (8, '7'), (9, 'Itaú')");
    const Rows expected{{"Itaú"}, {"Itaú"}, {"Itaúna"}, {"Itaú"}, {Variant()}, {Variant()}, {"7"}, {"7"}, {"Itaú"}};
    const QString sql = "SELECT NOME FROM ORBEK.NOME ORDER BY N";
    EXPECT_EQ(query(*db, sql), expected);
    // The first run ends on 'Itaú' and the second begins with it, so a value kept from the earlier
    // run must not upset the new one.
    EXPECT_EQ(query(*db, sql), expected) << "reopened";
}

TEST_F(SqliteTest, AWarmStatementIsNeitherTranslatedNorPreparedAgain)
{
    db->executeNative("CREATE TABLE ORBEK__PARAMETRO (NOME VARCHAR2(20), VALOR NUMBER(9));"
                      "INSERT INTO ORBEK__PARAMETRO VALUES ('A', 1), ('B', 2)");
    // Statements are kept by their text, and the comment at the end gives this one a text of its
    // own.
    const QString sql = "SELECT VALOR FROM ORBEK.PARAMETRO WHERE NOME = :NOME /* aquecimento */";
    EXPECT_EQ(query(*db, sql, {{"NOME", "A"}}), (Rows{{1}}));
    // Taken after the first run, which pays for the translation and the prepare. The five runs
    // that follow bind another value, so a cached result instead of a cached statement would show
    // as a wrong row.
    const Connection::Stats warm = db->stats();

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(query(*db, sql, {{"NOME", "B"}}), (Rows{{2}}));

    const Connection::Stats after = db->stats();
    EXPECT_EQ(after.translations, warm.translations);
    EXPECT_EQ(after.prepares, warm.prepares);
    EXPECT_EQ(after.executions, warm.executions + 5);
}

TEST_F(SqliteTest, AStatementWithAnOpenResultIsNotHandedOutTwice)
{
    db->executeNative("CREATE TABLE T (N INTEGER PRIMARY KEY); INSERT INTO T VALUES (1), (2), (3)");
    const QString sql = "SELECT N FROM T ORDER BY N /* duas vezes */";
    // Leaves one idle engine statement for this text, so the count taken next is the starting
    // point: outer uses that one and only inner needs another.
    query(*db, sql);
    const quint64 warm = db->stats().prepares;

    {
        const auto outer = db->prepare(sql);
        outer->open();
        Row row;
        ASSERT_TRUE(outer->fetch(row));
        EXPECT_EQ(row, Row{1});
        {
            // Same text while the first one is stepping: a second engine statement.
            const auto inner = db->prepare(sql);
            inner->open();
            EXPECT_EQ(fetchAll(*inner), (Rows{{1}, {2}, {3}}));
        }
        // The inner statement ran to its end meanwhile, yet the outer one goes on at row 2,
        // because the two have separate positions.
        EXPECT_EQ(fetchAll(*outer), (Rows{{2}, {3}}));
        EXPECT_EQ(db->stats().prepares, warm + 1);
    }
    // Both are idle again: no more preparing for two at a time.
    const auto again = db->prepare(sql);
    // Both handles are held at once, so both idle statements are needed and a third prepare would
    // raise the count. The block above matters: leaving it is what gives the first two back.
    const auto andAgain = db->prepare(sql);
    EXPECT_EQ(db->stats().prepares, warm + 1);
}

TEST_F(SqliteTest, TheCacheLetsGoOfTheLeastRecentlyUsedStatements)
{
    const auto text = [](qsizetype i) { return QStringLiteral("SELECT %1 N FROM DUAL /* lru */").arg(i); };
    // Ten texts more than the cache holds, each different through its number, so the earliest ones
    // must have been dropped.
    const qsizetype many = StatementCache::kDefaultCapacity + 10;
    for (qsizetype i = 0; i < many; ++i)
        query(*db, text(i));
    const quint64 prepared = db->stats().prepares;
    // Asks for the newest text first, which is still cached. Text 0 was the least recently used
    // and has to be prepared again, hence exactly one more.
    EXPECT_EQ(query(*db, text(many - 1)), (Rows{{int(many - 1)}}));
    EXPECT_EQ(db->stats().prepares, prepared);
    EXPECT_EQ(query(*db, text(0)), (Rows{{0}}));
    EXPECT_EQ(db->stats().prepares, prepared + 1);
}

TEST_F(SqliteTest, ResetEndsAResultAndKeepsTheBoundValues)
{
    db->executeNative("CREATE TABLE T (N INTEGER PRIMARY KEY); INSERT INTO T VALUES (1), (2), (3)");
    const auto statement = db->prepare("SELECT N FROM T WHERE N >= :MINIMO ORDER BY N");
    statement->bind(0, 2, FieldType::Integer);
    statement->open();
    Row row;
    // Leaves the result half read, on the row 2, so that the reset has something to end.
    ASSERT_TRUE(statement->fetch(row));
    statement->reset();
    statement->open();
    // Starts again from row 2 although nothing was bound after the reset; a lost value would
    // compare with Null and give no rows.
    EXPECT_EQ(fetchAll(*statement), (Rows{{2}, {3}}));
}

TEST(SqliteConnectionLife, AStatementThatOutlivesItsConnectionFailsCleanly)
{
    auto db = openDatabase();
    const auto statement = db->prepare("SELECT DUMMY FROM DUAL");
    // Destroys the connection while the statement is still held. Opening it must then report a
    // Connection error, not reach for an engine handle that is gone.
    db.reset();
    EXPECT_EQ(errorOf([&] { statement->open(); }).category(), Category::Connection);
}

TEST(SqliteConnectionLife, ConnectionsToAFileShareItsData)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("erp.db");
    // Two connections to one file rather than two to a database in memory, since only the file is
    // shared between them.
    const auto writer = openDatabase(path);
    writer->executeNative("CREATE TABLE ORBEK__NOTA (N NUMBER(9))");
    writer->startTransaction();
    execute(*writer, "INSERT INTO ORBEK.NOTA (N) VALUES (1)");

    const auto reader = openDatabase(path);
    // The writer's transaction is still open. In WAL mode the reader is not blocked and sees the
    // last committed state, which has no rows; after the commit the same query gives 1.
    EXPECT_EQ(query(*reader, "SELECT COUNT(*) N FROM ORBEK.NOTA"), (Rows{{0}}));
    writer->commit();
    EXPECT_EQ(query(*reader, "SELECT COUNT(*) N FROM ORBEK.NOTA"), (Rows{{1}}));
    EXPECT_EQ(storedValue(*reader, "PRAGMA journal_mode"), Variant("wal"));
}

TEST(SqliteConnectionLife, AFileThatCannotBeOpenedIsAConnectionError)
{
    const DatabaseError e = errorOf([] { openDatabase("/nonexistent/dir/erp.db"); });
    EXPECT_EQ(e.category(), Category::Connection);
    // The path has to be in the message, so that whoever reads it can tell which file was meant.
    EXPECT_THAT(e.message().toStdString(), HasSubstr("/nonexistent/dir/erp.db"));
}

// The schemas are what the file's table names say (SCHEMA__TABLE), whatever
// they are; a schema another program adds later is found too.
TEST(SqliteSchemas, SchemasAreThePrefixesOfTheFileTables)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("loja.db"));
    const auto db = openDatabase(path);
    db->executeNative("CREATE TABLE LOJA__CLIENTE (ID NUMBER(9), NOME VARCHAR2(30)); INSERT INTO LOJA__CLIENTE VALUES (1, 'Ana');");
    // LOJA is configured nowhere in this test: the table LOJA__CLIENTE alone makes LOJA.CLIENTE a
    // valid name.
    EXPECT_EQ(query(*db, "SELECT C.NOME FROM LOJA.CLIENTE C WHERE C.ID = 1"), Rows({{Variant("Ana")}}));

    // No table in this file begins with ORBEK_FIN__, so the name is refused in prepare(), before
    // anything runs.
    const DatabaseError unknown = errorOf([&] { db->prepare("SELECT NOME FROM ORBEK_FIN.CLIENTE"); });
    EXPECT_EQ(unknown.category(), Category::Syntax);
    EXPECT_THAT(unknown.message().toStdString(), ::testing::HasSubstr("Esquema desconhecido \"ORBEK_FIN\""));

    // A bare SQLite handle plays the other program: the table is created without the driver's
    // connection taking part, after that connection has already worked out its schemas.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "CREATE TABLE CAIXA__MOVIMENTO (VALOR NUMBER(15,2)); INSERT INTO CAIXA__MOVIMENTO VALUES (12.5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the query, so what the driver finds comes from the file and not from a handle
    // that is still open.
    sqlite3_close(other);
    // The same connection must notice the new CAIXA prefix without being reopened.
    EXPECT_EQ(query(*db, "SELECT VALOR FROM CAIXA.MOVIMENTO"), Rows({{Variant(12.5)}}));
}

} // namespace
} // namespace sqlitetest
