// The translations checked against a real SQLite: every one must prepare on
// tables laid out as the stand-in database lays them out, and the
// statements whose meaning differs most between the dialects must return
// the rows Oracle would.

#include "fake_catalog.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <optional>
#include <variant>

using namespace platform::sql;
using namespace platform::sql::test;

namespace {

using Bind = std::variant<std::monostate, double, std::string>;
using Cell = std::optional<std::string>;

// The rows of a query with every value read as text. An empty optional is SQL NULL, which keeps it
// apart from an empty string; several tests depend on that difference.
struct Result {
    std::vector<std::string> columns;
    std::vector<std::vector<Cell>> rows;

    // Column names are matched exactly, case included, and the first match wins. A row that
    // doesn't exist throws std::out_of_range, which GoogleTest reports as a failure of the test.
    Cell at(size_t row, const std::string &column) const
    {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i] == column)
                return rows.at(row).at(i);
        }
        ADD_FAILURE() << "no column " << column;
        return std::nullopt;
    }
    // A NULL becomes NaN, which equals no number, so a comparison with EXPECT_EQ fails instead of
    // stod throwing on missing text.
    double number(size_t row, const std::string &column) const { return std::stod(at(row, column).value_or("nan")); }
};

// "ORBEK_FIN.BANCO" becomes ORBEK_FIN__BANCO, a single SQLite identifier. Tables, routines and the
// SQL written by hand in these tests all have to follow this form, and so must the translator's
// output, or the statements won't prepare.
QString flattened(const char *oracleName)
{
    return QString::fromUtf8(oracleName).replace(u'.', QStringLiteral("__"));
}

// SQLite resolves function names while preparing, so a function has to exist even if its result is
// of no interest. This one accepts any arguments and answers NULL.
void nullStandIn(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_null(context);
}

// A routine answering with a fixed number.
void constantStandIn(sqlite3_context *context, int, sqlite3_value **)
{
    // The number is read through the pointer given at registration each time the function is
    // called, so it has to outlive the connection's use of it.
    sqlite3_result_double(context, *static_cast<const double *>(sqlite3_user_data(context)));
}

// Oracle's ||: NULL counts as empty text; nothing at all is NULL.
void oraConcat(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    std::string out;
    for (int i = 0; i < argc; ++i) {
        // sqlite3_value_text gives a null pointer for NULL, which is skipped, and converts numbers
        // to text. So 'a', NULL, 'b' gives "ab".
        if (const unsigned char *text = sqlite3_value_text(argv[i]))
            out += reinterpret_cast<const char *>(text);
    }
    // SQLITE_TRANSIENT makes SQLite copy the text at once, which is needed because out is
    // destroyed on return.
    if (out.empty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, out.c_str(), int(out.size()), SQLITE_TRANSIENT);
}

// Dates are day numbers; the day is the whole part.
void oraTruncDate(sqlite3_context *context, int, sqlite3_value **argv)
{
    // Has to come first: sqlite3_value_double reads NULL as 0, which would turn a missing date
    // into day 0. Otherwise 45000.3 gives 45000.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(context);
    else
        sqlite3_result_double(context, double(qint64(sqlite3_value_double(argv[0]))));
}

class StandInDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        // A misspelt quoted column must be an error, not a string.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        for (const FakeTable &table : FakeCatalog::tables()) {
            QStringList columns;
            for (const FakeColumn &c : table.columns) {
                // The declared type decides how values read back as text. A whole number in a
                // NUMERIC column comes back as "1", so tests can compare keys as strings; a REAL
                // date comes back as "45001.0", so dates are compared through number(). Columns of
                // type Unknown would also become NUMERIC.
                const char *type = c.type == ColumnType::Text   ? "TEXT"
                                   : c.type == ColumnType::Date ? "REAL"
                                   : c.type == ColumnType::Blob ? "BLOB"
                                                                : "NUMERIC";
                // The quotes let a column share its name with an SQL keyword, as REPLACE does.
                columns << QStringLiteral("\"%1\" %2").arg(QLatin1StringView(c.name), QLatin1StringView(type));
            }
            exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(flattened(table.name), columns.join(u',')));
        }
        // Oracle's DUAL has exactly one row; with none, every "select ... from dual" would return
        // nothing.
        exec(QStringLiteral("INSERT INTO DUAL VALUES ('X')"));

        for (const QString &name : sqliteRequiredFunctions())
            define(name, nullStandIn);
        define(QStringLiteral("ORA_CONCAT"), oraConcat);
        define(QStringLiteral("ORA_TRUNC_DATE"), oraTruncDate);
        for (const FakeRoutine &r : FakeCatalog::routines())
            define(flattened(r.name), nullStandIn);
        define(QStringLiteral("ORBEK_FIN__SALDO_ANTERIOR"), constantStandIn, &m_previousBalance);
        define(QStringLiteral("ORBEK_FIN__PKG_SALDO_CONTA__VALOR_NAO_COMPENSADO"), constantStandIn, &m_notCleared);
    }

    // SQLite refuses to close a connection that still has unfinalized statements, so whoever calls
    // prepare() has to finalize the result before the test ends.
    void TearDown() override { sqlite3_close(m_db); }

    // An argument count of -1 lets one function serve calls of any length. The const_cast only
    // satisfies the C signature; constantStandIn, the one function given data, just reads it.
    void define(const QString &name, void (*function)(sqlite3_context *, int, sqlite3_value **), const double *data = nullptr)
    {
        ASSERT_EQ(sqlite3_create_function_v2(m_db, name.toUtf8().constData(), -1, SQLITE_UTF8,
                                             const_cast<double *>(data), function, nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }

    // May hold several statements separated by semicolons; SQLite stops at the first that fails. A
    // failed ASSERT leaves this helper only, so the test is marked as failed but carries on.
    void exec(const QString &sql)
    {
        char *error = nullptr;
        ASSERT_EQ(sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "") << "\n" << sql.toStdString();
    }

    // The caller owns the statement and must finalize it. On an error the failure is recorded,
    // together with the SQL, and null is returned.
    sqlite3_stmt *prepare(const Translation &t)
    {
        sqlite3_stmt *statement = nullptr;
        const QByteArray text = t.text.toUtf8();
        EXPECT_EQ(sqlite3_prepare_v2(m_db, text.constData(), -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(m_db) << "\n" << text.constData();
        return statement;
    }

    Result run(const char *oracle, const std::map<QString, Bind> &binds = {})
    {
        FakeCatalog catalog;
        const Translation t = translate(QString::fromUtf8(oracle), Target::SQLite, catalog);
        sqlite3_stmt *statement = prepare(t);
        Result result;
        if (!statement)
            return result;
        // SQLite numbers parameters from 1, so name i of the translation goes to position i + 1. A
        // name the test forgot makes at() throw. A monostate value matches neither branch and
        // stays unbound, which SQLite treats as NULL.
        for (int i = 0; i < t.params.size(); ++i) {
            const Bind &value = binds.at(t.params[i]);
            if (const double *number = std::get_if<double>(&value))
                sqlite3_bind_double(statement, i + 1, *number);
            else if (const std::string *text = std::get_if<std::string>(&value))
                sqlite3_bind_text(statement, i + 1, text->c_str(), -1, SQLITE_TRANSIENT);
        }
        // Read before the first step, so a query without rows still reports its columns. An UPDATE
        // or DELETE has none and gives an empty Result.
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            result.columns.push_back(sqlite3_column_name(statement, i));
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<Cell> row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // The pointer is valid only until the next step or conversion, so the cell copies
                // the text straight away. It is null for SQL NULL.
                const auto *text = sqlite3_column_text(statement, i);
                row.push_back(text ? Cell(reinterpret_cast<const char *>(text)) : std::nullopt);
            }
            result.rows.push_back(std::move(row));
        }
        // The loop ends on any code other than SQLITE_ROW, so this check separates a normal end
        // from an error halfway through the rows.
        EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(m_db);
        sqlite3_finalize(statement);
        return result;
    }

    sqlite3 *m_db = nullptr;
    // SQLite holds the addresses of these two numbers as function data, so they are members that
    // live as long as the fixture. BalanceFigures counts on the value 100.
    const double m_previousBalance = 100;
    const double m_notCleared = 5;
};

TEST_F(StandInDatabase, EveryTranslationPrepares)
{
    FakeCatalog catalog;
    for (const TranslationCase &c : translationCases) {
        // Adds the case name to any failure inside the loop, including one raised in prepare().
        SCOPED_TRACE(c.name);
        const Translation t = translate(QString::fromUtf8(c.oracle), Target::SQLite, catalog);
        sqlite3_stmt *statement = prepare(t);
        // Parameters are bound by position from t.params, so a different count would leave some
        // without a value or point past the last one.
        EXPECT_EQ(sqlite3_bind_parameter_count(statement), t.params.size());
        sqlite3_finalize(statement);
    }
}

// Bank 1 with one agency and account 100; on day 45000 a credit with a cost
// object, a cheque with a commitment (reconciled on 45001) and a
// demonstrative movement; a post-dated cheque and a reversed one before.
class BankDay : public StandInDatabase {
protected:
    // The base SetUp has to run first, as it creates the tables filled here. Rows without a column
    // list depend on the catalog's column order. Dates are day numbers whose fraction is the time
    // of day, so movement 6, dated 44998.5, falls at noon.
    void SetUp() override
    {
        StandInDatabase::SetUp();
        exec(QStringLiteral(
            "INSERT INTO ORBEK_FIN__BANCO VALUES (1, 'Banco do Brasil'), (2, 'Itaú'), (3, 'Caixa');"
            "INSERT INTO ORBEK_FIN__AGENCIA VALUES (10, 1, '0001', 'Centro');"
            "INSERT INTO ORBEK_FIN__CONTA_CORRENTE VALUES (100, 10, 12345, 'Conta Movimento', 1, 1, 'S');"
            "INSERT INTO ORBEK_FIN__PARAMETROS VALUES (1, 'V');"
            "INSERT INTO ORBEK_FIN__HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO) VALUES (7, 'Depósito');"
            "INSERT INTO ORBEK_FIN__ESPECIE_MOVIMENTO VALUES ('DEP', 'C', 0), ('CHE', 'D', 1), ('DEV', 'C', 0);"
            "INSERT INTO ORBEK_GER__OBJETO_CUSTO VALUES (50, 'Administrativo', 1);"
            "INSERT INTO ORBEK_GER__EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO) VALUES (60, 'Empenho 60', 1);"
            "INSERT INTO ORBEK_FIN__SALDO_CONTA VALUES (100, 45000, 30, 50);"
            "INSERT INTO ORBEK_FIN__CONCILIACAO VALUES (2, 45001);"
            "INSERT INTO ORBEK_FIN__ESTORNO_PAGAMENTO VALUES (6, 44999);"
            "INSERT INTO ORBEK_FIN__MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA,"
            " CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, SITUACAO,"
            " DATA_VENCIMENTO, DATA_CRIACAO) VALUES"
            " (1, 100, 45000, 7, 'DEP', 50, NULL, 10, 'A', NULL, 45000.1),"
            " (2, 100, 45000, 7, 'CHE', NULL, 60, 20, 'C', NULL, 45000.2),"
            " (3, 100, 45000, 7, 'DEV', NULL, NULL, 5, 'A', NULL, 45000.3),"
            " (5, 100, 44999, 7, 'CHE', NULL, NULL, 40, 'A', 45010, 44999.1),"
            " (6, 100, 44998.5, 7, 'CHE', NULL, NULL, 7, 'A', NULL, 44998.6);"));
    }

    // Takes the statement from the shared translation cases, so the text run here is the very one
    // whose translation is tested. The lookup goes by name: renaming that case means changing this
    // string as well.
    const char *movementList() const
    {
        for (const TranslationCase &c : translationCases) {
            if (std::string_view(c.name) == "movement_list")
                return c.oracle;
        }
        return nullptr;
    }
};

TEST_F(BankDay, MovementWithoutCostObjectOrCommitmentIsStillListed)
{
    // Movement 1 has a cost object but no commitment and movement 2 the reverse, so an inner join
    // to either table would lose one of them. Movements 5 and 6 belong to earlier days, and with
    // ESPECIE 0 the DEV movement is left out.
    const Result r = run(movementList(), {{"SEQ_CONTA", 100.0}, {"DATA", 45000.0}, {"ESPECIE", 0.0}, {"CHAVE", 0.0}});
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.at(0, "SEQUENCIAL_MOVIMENTO_BANCARIO"), "1");
    EXPECT_EQ(r.at(0, "DESCRICAO_OBJETO_CUSTO"), "Administrativo");
    EXPECT_EQ(r.at(0, "DESCRICAO_EMPENHO"), std::nullopt);
    EXPECT_EQ(r.at(0, "TIPO"), "Crédito");
    EXPECT_EQ(r.at(0, "DATA_CONCILIADA"), std::nullopt);
    EXPECT_EQ(r.at(0, "NOME_BANCO"), "Banco do Brasil");

    EXPECT_EQ(r.at(1, "SEQUENCIAL_MOVIMENTO_BANCARIO"), "2");
    EXPECT_EQ(r.at(1, "DESCRICAO_OBJETO_CUSTO"), std::nullopt);
    EXPECT_EQ(r.at(1, "DESCRICAO_EMPENHO"), "Empenho 60");
    EXPECT_EQ(r.at(1, "TIPO"), "Débito");
    EXPECT_EQ(r.number(1, "DATA_CONCILIADA"), 45001);
}

TEST_F(BankDay, MovementListFilters)
{
    // The same call with ESPECIE 1 also lists the DEV movement, giving three rows. A CHAVE of 0
    // doesn't restrict the list, while 2 narrows it to that single movement.
    const Result all = run(movementList(), {{"SEQ_CONTA", 100.0}, {"DATA", 45000.0}, {"ESPECIE", 1.0}, {"CHAVE", 0.0}});
    ASSERT_EQ(all.rows.size(), 3u);
    EXPECT_EQ(all.at(2, "CODIGO_ESPECIE_MOVIMENTO"), "DEV");

    const Result one = run(movementList(), {{"SEQ_CONTA", 100.0}, {"DATA", 45000.0}, {"ESPECIE", 1.0}, {"CHAVE", 2.0}});
    ASSERT_EQ(one.rows.size(), 1u);
    EXPECT_EQ(one.at(0, "SEQUENCIAL_MOVIMENTO_BANCARIO"), "2");
}

TEST_F(BankDay, BalanceFigures)
{
    const char *balance = nullptr;
    for (const TranslationCase &c : translationCases) {
        if (std::string_view(c.name) == "balance_figures")
            balance = c.oracle;
    }
    const Result r = run(balance, {{"CONTA", 100.0}, {"DATA", 45000.0}});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.number(0, "SALDO_ANTERIOR"), 100);
    EXPECT_EQ(r.number(0, "VALOR_DEBITO"), 30);
    EXPECT_EQ(r.number(0, "VALOR_CREDITO"), 50);
    EXPECT_EQ(r.number(0, "SALDO_ATUAL"), 120);
    EXPECT_EQ(r.number(0, "SALDO_SEM_CHEQUE_PRE"), 120 + 40 + 7);
    EXPECT_EQ(r.number(0, "SALDO_BANCO"), 100 + 15 + 5);
}

TEST_F(BankDay, MinusReturnsRowsOfTheFirstQueryOnly)
{
    // There are banks 1, 2 and 3, and the only agency belongs to bank 1, so 2 and 3 remain. The
    // ORDER BY applies to the combined result, which makes checking rows by index reliable.
    const Result r = run("select codigo_banco from orbek_fin.banco minus select codigo_banco from orbek_fin.agencia "
                         "order by 1");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0], "2");
    EXPECT_EQ(r.rows[1][0], "3");
}

TEST_F(StandInDatabase, NullsAsOracleHasThem)
{
    // DECODE treats two NULLs as equal, which a plain "=" in SQL never does, so a NULL :x picks
    // 'nulo'. The second DECODE has neither a match nor a default and gives NULL. The unquoted
    // aliases a and b are looked up as A and B, since Oracle folds them to upper case.
    const Result decode = run("select decode(:x, null, 'nulo', 1, 'um', 'outro') a, decode(:x, 2, 'dois') b from dual",
                              {{"X", std::monostate{}}});
    EXPECT_EQ(decode.at(0, "A"), "nulo");
    EXPECT_EQ(decode.at(0, "B"), std::nullopt);
    EXPECT_EQ(run("select decode(:x, null, 'nulo', 1, 'um', 'outro') a from dual", {{"X", 1.0}}).at(0, "A"), "um");
    EXPECT_EQ(run("select decode(:x, null, 'nulo', 1, 'um', 'outro') a from dual", {{"X", 2.0}}).at(0, "A"), "outro");

    const Result concat = run("select 'a' || null || 'b' a, null || '' b, 'x' || :p c from dual", {{"P", std::monostate{}}});
    EXPECT_EQ(concat.at(0, "A"), "ab");
    EXPECT_EQ(concat.at(0, "B"), std::nullopt);
    EXPECT_EQ(concat.at(0, "C"), "x");

    // Row a stores a real empty string, something Oracle would have kept as NULL. Comparing with
    // '' must therefore find no row here, not even that one.
    exec(QStringLiteral("INSERT INTO ORBEK__ORBEK_SESSION VALUES ('a', 2, ''), ('b', NULL, 'v'), ('c', 1, NULL)"));
    EXPECT_EQ(run("select nvl('', 'vazio') v from dual").at(0, "V"), "vazio");
    EXPECT_EQ(run("select count(*) n from orbek.orbek_session where value = ''").at(0, "N"), "0");

    // Oracle puts NULLs last in ascending order and first in descending order; SQLite by default
    // does the opposite. Row b has no N_VALUE, so its place shows whether the translation restored
    // Oracle's order.
    const Result ascending = run("select name from orbek.orbek_session order by n_value");
    ASSERT_EQ(ascending.rows.size(), 3u);
    EXPECT_EQ(ascending.rows[2][0], "b");
    EXPECT_EQ(run("select name from orbek.orbek_session order by n_value desc").rows.at(0).at(0), "b");
}

TEST_F(StandInDatabase, DivisionIsExact)
{
    // SQLite divides two integers to an integer, so an unchanged 5 / 2 would give 2.
    EXPECT_EQ(std::stod(run("select 5 / 2 x from dual").at(0, "X").value()), 2.5);
}

TEST_F(StandInDatabase, UpdateAndDeleteThroughAnAlias)
{
    exec(QStringLiteral("INSERT INTO ORBEK_FIN__RELACIONA_MOVTO_BANCARIO VALUES (1), (2);"
                        "INSERT INTO ORBEK_FIN__MOVIMENTO_INDICE VALUES (1, 45000, 2.5), (2, 45000, 3)"));
    // Oracle allows DELETE without FROM and an alias without AS, and, in the update below, an
    // alias in front of the assigned column. Reading the tables back shows that only the matching
    // row changed: one of two rows is left here, and below 2.5 becomes 5 while the other value
    // stays 3.
    run("delete orbek_fin.relaciona_movto_bancario rmb  where rmb.sequencial_movimento_bancario = :s", {{"S", 1.0}});
    EXPECT_EQ(run("select count(*) n from orbek_fin.relaciona_movto_bancario").at(0, "N"), "1");

    run("update orbek_fin.movimento_indice mi set mi.valor = mi.valor * 2 where mi.codigo_indice = :i", {{"I", 1.0}});
    const Result r = run("select valor from orbek_fin.movimento_indice order by codigo_indice");
    EXPECT_EQ(r.number(0, "VALOR"), 5);
    EXPECT_EQ(r.number(1, "VALOR"), 3);

    // An update that changes nothing must still run, and DUAL must keep its one row with 'X'.
    run("UPDATE DUAL SET DUMMY = DUMMY");
    EXPECT_EQ(run("select dummy from dual").at(0, "DUMMY"), "X");
}

} // namespace
