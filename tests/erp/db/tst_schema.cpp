// Every table and column the module reads or writes exists with the type
// its fields need, seen through the data layer as the module sees them.

#include "erp_fixture.h"

#include "erp/db/schema.h"
#include "erp/db/sqlite_file.h"
#include "platform/db/query.h"
#include "tests/platform/db/pgserver.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <sys/stat.h>
#include <libpq-fe.h>

#include <gtest/gtest.h>

using namespace erp::db;
using namespace erp::db::testing;
using platform::db::FieldType;

namespace {

// Checks the ERP schema in two ways. The first tests turn the constant tables of names and field
// types into queries that return no rows, so only the existence and type of each column count. The
// later functions write each engine's catalogue as lines of text in one vocabulary, and the last
// test compares those lines. A word changed in one of the two builders must therefore change in
// the other too. Each test makes its own database, so none depends on another having run.
struct TableUse {
    const char *table;
    // Pasted unchanged into the SELECT list, so it must be valid SQL with commas between the
    // names.
    const char *columns;
};

// A column is checked only if it is named here, so a statement that starts using a new one needs
// its name added.
const TableUse kTables[] = {
    {"ORBEK.ORBEK_SESSION", "NAME, C_VALUE, N_VALUE"},
    {"ORBEK.CONFIG_ORBEK", "PLANO_CONTAS_UNIFICADO, MOEDA_ESTRANGEIRA1, MOEDA_NACIONAL"},
    {"ORBEK_FIN.BANCO", "CODIGO_BANCO, NOME"},
    {"ORBEK_FIN.AGENCIA", "SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME"},
    {"ORBEK_FIN.CONTA_CORRENTE",
     "SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, ATIVA, CODIGO_INDICE"},
    {"ORBEK_FIN.MOVIMENTO_BANCARIO",
     "SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_COBRANCA, CODIGO_OBJETO_CUSTO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
     "CODIGO_EMPENHO, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, COMPLEMENTO, NOMINAL, VALOR, "
     "DATA_CONCILIACAO, ORIGEM, USUARIO_ESTORNO, JUSTIFICATIVA_ESTORNO, DATA_ESTORNO, IMPRIME_RECIBO, SITUACAO, "
     "DATA_VENCIMENTO, TC_VALOR, TRANSFERENCIA, ID_MOVIMENTO_CONTRAPARTIDA, DATA_CRIACAO"},
    {"ORBEK_FIN.ESPECIE_MOVIMENTO", "CODIGO_ESPECIE_MOVIMENTO, TIPO, COMPENSACAO"},
    {"ORBEK_FIN.HISTORICO_BANCARIO",
     "CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
     "PERMITE_ALTERAR_ESPECIE, PERMITE_ALTERAR_EMPENHO, PERMITE_ALTERAR_OBJETO_CUSTO, OBJETO_CUSTO_OBRIGATORIO, "
     "TRANSFERENCIA"},
    {"ORBEK_FIN.SALDO_CONTA", "SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR_DEBITO, VALOR_CREDITO"},
    {"ORBEK_FIN.PARAMETROS", "CODIGO_EMPRESA, FORMA_SALDO_SEM_CHEQUE_PRE"},
    {"ORBEK_FIN.ESTORNO_PAGAMENTO", "ID_MOVIMENTO_ESTORNADO, DATA"},
    {"ORBEK_FIN.CONCILIACAO", "SEQUENCIAL_MOVIMENTO_BANCARIO, DATA"},
    {"ORBEK_FIN.RELACIONA_MOVTO_BANCARIO", "SEQUENCIAL_MOVIMENTO_BANCARIO"},
    {"ORBEK_FIN.INDICE", "CODIGO_INDICE, DESCRICAO"},
    {"ORBEK_FIN.MOVIMENTO_INDICE", "CODIGO_INDICE, DATA, VALOR"},
    {"ORBEK_FIS.EMPRESA", "CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO"},
    {"ORBEK_FIS.FILIAL", "CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL"},
    {"ORBEK_FIS.CONTA_CONTABIL",
     "CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, CODIGO_CONTA_CONTABIL_PAI"},
    {"ORBEK_FIS.CONTA_CONTABIL_OBJETO_CUSTO", "CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO"},
    {"ORBEK_FIS.INCONSISTENCIA_CONTABILIZACAO", "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO"},
    {"ORBEK_GER.EMPENHO",
     "CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, PERMITE_MOVIMENTO_BANCARIO"},
    {"ORBEK_GER.EMPENHO_CONTA", "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL"},
    {"ORBEK_GER.OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO"},
    {"ORBEK_RH.FUNCIONARIO", "USERNAME, ALTERAR_MOVIMENTO_BANCARIO, PERMITE_ALTERAR_CONTA_BANCARIO"},
};

// Field types the forms depend on: dates as dates, amounts as fractions,
// the logo as a picture, short codes as whole numbers, codes of more than
// nine digits as floats (as the ERP's driver reads them), species as text.
struct Typed {
    const char *table;
    const char *column;
    // Compared with the type of the single field that the test selects for this row.
    FieldType type;
};

// The two keys of MOVIMENTO_BANCARIO show the split by length: SEQUENCIAL_MOVIMENTO_BANCARIO must
// arrive as Float, SEQUENCIAL_CONTA_CORRENTE as Integer.
const Typed kTypes[] = {
    {"ORBEK_FIN.MOVIMENTO_BANCARIO", "DATA", FieldType::DateTime},
    {"ORBEK_FIN.MOVIMENTO_BANCARIO", "DATA_CONCILIACAO", FieldType::DateTime},
    {"ORBEK_FIN.MOVIMENTO_BANCARIO", "VALOR", FieldType::Float},
    {"ORBEK_FIN.MOVIMENTO_BANCARIO", "TC_VALOR", FieldType::Float},
    {"ORBEK_FIN.MOVIMENTO_BANCARIO", "SEQUENCIAL_MOVIMENTO_BANCARIO", FieldType::Float},
    {"ORBEK_FIN.MOVIMENTO_BANCARIO", "SEQUENCIAL_CONTA_CORRENTE", FieldType::Integer},
    {"ORBEK_FIN.MOVIMENTO_BANCARIO", "COMPLEMENTO", FieldType::String},
    {"ORBEK_FIN.SALDO_CONTA", "VALOR_DEBITO", FieldType::Float},
    {"ORBEK_FIS.EMPRESA", "LOGOTIPO", FieldType::Blob},
    {"ORBEK_FIN.CONTA_CORRENTE", "NUMERO_CONTA", FieldType::Float},
    {"ORBEK_FIN.ESPECIE_MOVIMENTO", "CODIGO_ESPECIE_MOVIMENTO", FieldType::String},
    {"ORBEK_FIS.INCONSISTENCIA_CONTABILIZACAO", "DATA", FieldType::DateTime},
};

TEST(Schema, HoldsEveryTableAndColumnTheModuleUses)
{
    ErpFile file(Content::Schema);
    ErpConnection conn(file.path());
    for (const TableUse &t : kTables) {
        // For ORBEK_FIN.BANCO this gives SELECT CODIGO_BANCO, NOME FROM ORBEK_FIN.BANCO WHERE 1 =
        // 0. The false condition keeps data out of it, yet an unknown table or column still makes
        // the statement fail.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(QLatin1String(t.columns), QLatin1String(t.table));
        // A failed expectation does not end the loop, so one run names every table that is wrong.
        EXPECT_NO_THROW(conn.rows(sql)) << sql.toStdString();
    }
    for (const Typed &t : kTypes) {
        // Field types are needed here, not rows, hence a Query. It reaches the open connection
        // through the database name alone.
        platform::db::Query q;
        q.setDatabaseName(conn.database().databaseName());
        q.setSql({QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(QLatin1String(t.column), QLatin1String(t.table))});
        // No row comes back, so the type cannot be taken from a stored value.
        q.open();
        EXPECT_EQ(q.field(0).dataType(), t.type) << t.table << "." << t.column;
    }
}

TEST(Schema, ComplementHoldsFortyCharactersAsTheDialogLetsItType)
{
    ErpFile file(Content::Schema);
    ErpConnection conn(file.path());
    platform::db::Query q;
    q.setDatabaseName(conn.database().databaseName());
    q.setSql({QStringLiteral("SELECT COMPLEMENTO FROM ORBEK_FIN.MOVIMENTO_BANCARIO")});
    q.open();
    // The size is that of the field's definition, so a narrower and a wider column both fail.
    EXPECT_EQ(q.field(0).size(), 40);
}

// The file holds the role's digest: no other local user may read it, nor
// its side files, whatever the umask.
TEST(Schema, TheFilesAreTheirOwnersAlone)
{
    // With 022 a file created with mode 0666 ends up 0644, readable by everyone. The test can pass
    // only if the creating code narrows the mode itself.
    const mode_t previous = umask(022);
    ErpFile file(Content::Demo);
    // The umask belongs to the whole process, so it is put back as soon as the files exist.
    umask(previous);
    ErpConnection conn(file.path());
    // A write gives SQLite a reason to create the -wal file. The connection stays open during the
    // checks below, because closing the last one normally removes that file.
    conn.exec(QStringLiteral("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET COMPLEMENTO = 'x' WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = (SELECT MIN(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM ORBEK_FIN.MOVIMENTO_BANCARIO)"));
    // Qt reports the owner's rights and the current user's rights as separate flags, so mode 0600
    // reads as these four. Mode 0644 would add the group and other flags and fail the equality.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    for (const QString &path : {file.path(), file.path() + QStringLiteral(".seq"), file.path() + QStringLiteral("-wal")}) {
        // Only the write-ahead log may be absent; the database and its .seq file must be there.
        if (path.endsWith(u"-wal") && !QFileInfo::exists(path))
            continue;
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_EQ(QFile::permissions(path), ownerOnly) << path.toStdString();
    }
}

TEST(Schema, AnExistingFileIsNeverOverwritten)
{
    ErpFile file(Content::Reference);
    // The refusal alone is not enough: the count below shows that the rows of the reference
    // content survived the attempt.
    EXPECT_THROW(createDatabase(file.path(), kTestRolePassword), SqliteFileError);
    SqliteFile raw(file.path(), false);
    // This handle bypasses the data layer, so the table goes by its name inside SQLite, with two
    // underscores in place of the dot.
    EXPECT_GT(raw.scalarInt("SELECT COUNT(*) FROM ORBEK_FIS__EMPRESA"), 0);
}

} // namespace

namespace {

// The schema's catalogue in words that mean the same on both engines: each
// column with its kind of type and nullability, each key, unique key,
// foreign key and index with its columns.
QString kindOf(QString type)
{
    // Lower case first, since the prefixes below are in lower case and the two engines spell their
    // types differently.
    type = type.toLower();
    // Prefixes leave lengths out of the comparison: NUMBER(10) and numeric are the same kind. The
    // name bigint does not begin with int and needs its own test.
    if (type.startsWith(u"number") || type.startsWith(u"numeric") || type.startsWith(u"int") || type == u"bigint")
        return QStringLiteral("número");
    if (type.startsWith(u"date") || type.startsWith(u"timestamp"))
        return QStringLiteral("data");
    if (type == u"blob" || type == u"bytea")
        return QStringLiteral("binário");
    // Whatever was not recognised above counts as text, so a new kind of type needs a branch of
    // its own before this line.
    return QStringLiteral("texto");
}

// ORBEK_FIN__MOVIMENTO_BANCARIO → orbek_fin.movimento_bancario
QString tableName(const QString &sqliteName)
{
    // Single underscores stay as they are; only a double one separates schema and table.
    return sqliteName.toLower().replace(QStringLiteral("__"), QStringLiteral("."));
}

QStringList sqliteCatalogue(const QString &path)
{
    SqliteFile file(path, false);
    QStringList tables;
    {
        // The names are collected first, so this statement is finished before the per-table ones
        // start. The pattern leaves out SQLite's own tables.
        SqliteStatement st(file.handle(), "SELECT NAME FROM SQLITE_MASTER WHERE TYPE = 'table' AND NAME LIKE 'ORBEK%'");
        while (st.step())
            tables << st.text(0);
    }
    QStringList catalogue;
    for (const QString &t : tables) {
        const QString table = tableName(t);
        const QByteArray name = t.toUtf8();
        // Maps the position within the primary key to the column. QMap hands its values back in
        // key order, so a composite key is listed correctly even when the table declares its
        // columns in another order.
        QMap<int, QString> key;
        {
            // NOTNULL is a keyword in SQLite, hence the quotes. PK is 0 for a column outside the
            // key and counts from 1 within it.
            SqliteStatement st(file.handle(), "SELECT NAME, TYPE, \"NOTNULL\", PK FROM PRAGMA_TABLE_XINFO(?1)");
            st.bind(1, t);
            while (st.step()) {
                // SQLite does not report a key column as NOT NULL unless it was declared so, while
                // PostgreSQL marks each key column. Counting the key position as well makes both
                // sides agree.
                const bool notNull = st.int64(2) != 0 || st.int64(3) != 0;
                // A nullable text column gives "coluna orbek_fin.banco.nome texto"; a required one
                // has " obrigatória" after it, with the space as part of the suffix.
                catalogue << QStringLiteral("coluna %1.%2 %3%4").arg(table, st.text(0).toLower(), kindOf(st.text(1)),
                                                                     notNull ? QStringLiteral(" obrigatória") : QString());
                if (st.int64(3) > 0)
                    key[int(st.int64(3))] = st.text(0).toLower();
            }
        }
        if (!key.isEmpty())
            catalogue << QStringLiteral("chave %1 (%2)").arg(table, QStringList(key.values()).join(u','));
        {
            SqliteStatement st(file.handle(), "SELECT \"TABLE\", GROUP_CONCAT(\"FROM\"), GROUP_CONCAT(\"TO\") "
                                              "FROM PRAGMA_FOREIGN_KEY_LIST(?1) GROUP BY ID");
            st.bind(1, t);
            while (st.step())
                catalogue << QStringLiteral("referência %1 (%2) → %3 (%4)")
                                 .arg(table, st.text(1).toLower(), tableName(st.text(0)), st.text(2).toLower());
        }
        QList<QPair<QString, QString>> indexes;
        {
            // The index behind a primary key is left out because the key already has its "chave"
            // line.
            SqliteStatement st(file.handle(), "SELECT NAME, ORIGIN, PARTIAL FROM PRAGMA_INDEX_LIST(?1) WHERE ORIGIN <> 'pk'");
            st.bind(1, t);
            // Origin u means a UNIQUE constraint. An index made by CREATE UNIQUE INDEX has origin
            // c and is called a plain or partial index, just as the server's query names it
            // without looking at uniqueness.
            while (st.step())
                indexes.append({st.text(0), st.text(1) == QLatin1String("u") ? QStringLiteral("única")
                                            : st.int64(2) ? QStringLiteral("índice parcial")
                                                          : QStringLiteral("índice")});
        }
        for (const auto &[index, kind] : indexes) {
            QStringList columns;
            // Column order is part of an index's meaning: (a,b) and (b,a) must give different
            // lines.
            SqliteStatement st(file.handle(), "SELECT NAME FROM PRAGMA_INDEX_INFO(?1) ORDER BY SEQNO");
            st.bind(1, index);
            while (st.step())
                columns << st.text(0).toLower();
            catalogue << QStringLiteral("%1 %2 (%3)").arg(kind, table, columns.join(u','));
        }
    }
    // The comparison looks lines up one by one and does not need the order; sorting makes the
    // listing of a failure readable.
    catalogue.sort();
    return catalogue;
}

// The server's SQL writes nearly the whole line itself; only the type names are translated here,
// through kindOf.
QStringList postgresCatalogue(const QString &conninfo)
{
    PGconn *conn = PQconnectdb(conninfo.toUtf8().constData());
    // Deleted columns stay in pg_attribute, hence the attisdropped filter, and system columns have
    // numbers below 1. WITH ORDINALITY keeps key columns in the order of the key. Passing NULL to
    // format_type drops length and precision. The last part skips indexes that back a primary or
    // unique constraint, which would otherwise appear twice; the contype filter matters because a
    // foreign key's conindid points at the index of the table it refers to.
    const char *sql = R"(
WITH t AS (SELECT c.oid, n.nspname || '.' || c.relname AS name FROM pg_class c
           JOIN pg_namespace n ON n.oid = c.relnamespace
           WHERE c.relkind = 'r' AND n.nspname LIKE 'orbek%'),
cols AS (SELECT a.attrelid, a.attnum, a.attname FROM pg_attribute a WHERE a.attnum > 0 AND NOT a.attisdropped)
SELECT 'coluna ' || t.name || '.' || a.attname || ' ' || format_type(a.atttypid, NULL)
       || CASE WHEN a.attnotnull THEN ' obrigatória' ELSE '' END
  FROM t JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum > 0 AND NOT a.attisdropped
UNION ALL
SELECT CASE c.contype WHEN 'p' THEN 'chave ' ELSE 'única ' END || t.name || ' ('
       || (SELECT string_agg(cols.attname, ',' ORDER BY k.i) FROM unnest(c.conkey) WITH ORDINALITY k(n, i)
             JOIN cols ON cols.attrelid = t.oid AND cols.attnum = k.n) || ')'
  FROM t JOIN pg_constraint c ON c.conrelid = t.oid AND c.contype IN ('p', 'u')
UNION ALL
SELECT 'referência ' || t.name || ' ('
       || (SELECT string_agg(cols.attname, ',' ORDER BY k.i) FROM unnest(c.conkey) WITH ORDINALITY k(n, i)
             JOIN cols ON cols.attrelid = t.oid AND cols.attnum = k.n) || ') → '
       || (SELECT name FROM t r WHERE r.oid = c.confrelid) || ' ('
       || (SELECT string_agg(cols.attname, ',' ORDER BY k.i) FROM unnest(c.confkey) WITH ORDINALITY k(n, i)
             JOIN cols ON cols.attrelid = c.confrelid AND cols.attnum = k.n) || ')'
  FROM t JOIN pg_constraint c ON c.conrelid = t.oid AND c.contype = 'f'
UNION ALL
SELECT CASE WHEN i.indpred IS NULL THEN 'índice ' ELSE 'índice parcial ' END || t.name || ' ('
       || (SELECT string_agg(cols.attname, ',' ORDER BY k.i) FROM unnest(i.indkey::int2[]) WITH ORDINALITY k(n, i)
             JOIN cols ON cols.attrelid = t.oid AND cols.attnum = k.n) || ')'
  FROM t JOIN pg_index i ON i.indrelid = t.oid
 WHERE NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conindid = i.indexrelid AND c.contype IN ('p', 'u')))";
    PGresult *r = PQexec(conn, sql);
    QStringList catalogue;
    // A failed query has no tuples, so the loop is skipped and the status check below reports the
    // error.
    for (int i = 0; i < PQntuples(r); ++i) {
        QString line = QString::fromUtf8(PQgetvalue(r, i, 0));
        if (line.startsWith(u"coluna ")) {
            // The words are "coluna", the column's full name, the type in one or more words, and
            // perhaps "obrigatória".
            QStringList words = line.split(u' ');
            // The first word of the type is enough: "timestamp without time zone" becomes "data"
            // and the loop below drops its other three words.
            words[2] = kindOf(words[2]);
            // The rest of format_type's names of several words ("character varying").
            while (words.size() > 3 && words[3] != u"obrigatória")
                words.removeAt(3);
            line = words.join(u' ');
        }
        catalogue << line;
    }
    // ASSERT cannot be used in a function that returns a value, and the result and connection must
    // still be released. The message belongs to r, so it is read before PQclear.
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(conn);
    catalogue.sort();
    return catalogue;
}

TEST(Schema, PostgreSQLHoldsTheSameTablesColumnsAndKeysAsTheFile)
{
    ORBEK_REQUIRE_PG();
    ErpDatabase file(Engine::SQLite, Content::Schema);
    ErpDatabase server(Engine::PostgreSQL, Content::Schema);
    const QStringList onFile = sqliteCatalogue(file.target());
    QStringList onServer = postgresCatalogue(server.target());
    // The server's own: the accounting's pending notes, which outlive a
    // rollback there (written by a connection of their own), and the role
    // challenges handed out to sessions.
    onServer.removeIf([](const QString &line) {
        // Matching on the table's name removes its columns, keys and indexes together, and also
        // any reference to it from another table.
        return line.contains(u"orbek_fis.inconsistencia_pendente") || line.contains(u"orbek.desafio_papel");
    });
    // Two empty catalogues would agree with each other; this keeps such a run from passing.
    ASSERT_GT(onFile.size(), 100);
    // Both directions are needed, since a lookup one way misses what only the other side has.
    QStringList onlyOnFile, onlyOnServer;
    for (const QString &line : onFile)
        if (!onServer.contains(line))
            onlyOnFile << line;
    for (const QString &line : onServer)
        if (!onFile.contains(line))
            onlyOnServer << line;
    // Joined by line breaks, so a failure shows each differing line at once.
    EXPECT_TRUE(onlyOnFile.isEmpty()) << onlyOnFile.join(u'\n').toStdString();
    EXPECT_TRUE(onlyOnServer.isEmpty()) << onlyOnServer.join(u'\n').toStdString();
}

} // namespace
