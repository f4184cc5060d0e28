// What an ERP user's own login can do on the server with any client: libpq
// straight to the server, as psql would, no module and no SET ROLE. Every
// kind of read and write is tried on every table, sequence and routine of
// the ERP's schemas, and on the movements of each company for each demo
// user. The tables found are the ones erp/db/README.md shows: the test
// fails when they differ (ORBEK_WRITE_README=1 writes them there).

#include "erp_fixture.h"

#include "tests/platform/db/pgserver.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <map>
#include <memory>

using namespace erp::db::testing;

namespace {

using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The user is appended last and so overrides one already in the string, as libpq takes the last of
// a repeated keyword. The caller gets the connection even when it failed, with a test failure
// recorded.
Conn connectAs(const QString &target, const QString &login)
{
    Conn conn(PQconnectdb((target + QStringLiteral(" user=") + login).toUtf8().constData()), &PQfinish);
    EXPECT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());
    PQsetNoticeProcessor(conn.get(), [](void *, const char *) {}, nullptr);
    return conn;
}

Result exec(PGconn *conn, const QString &sql)
{
    return Result(PQexec(conn, sql.toUtf8().constData()), &PQclear);
}

bool ok(const Result &r)
{
    return PQresultStatus(r.get()) == PGRES_COMMAND_OK || PQresultStatus(r.get()) == PGRES_TUPLES_OK;
}

// The server's five-character error code, or an empty string when the statement succeeded and the
// field is null.
QString state(const Result &r)
{
    const char *s = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    return s ? QString::fromLatin1(s) : QString();
}

QString text(const Result &r) { return QString::fromUtf8(PQresultErrorMessage(r.get())).trimmed(); }

// The first column of each row as text. A failed query is recorded as a test failure and gives an
// empty list, which is why callers read it with value(0) rather than an index.
QStringList column(PGconn *conn, const QString &sql)
{
    const Result r = exec(conn, sql);
    EXPECT_TRUE(ok(r)) << sql.toStdString() << ": " << text(r).toStdString();
    QStringList values;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        values << QString::fromUtf8(PQgetvalue(r.get(), i, 0));
    return values;
}

// Runs `sql` in a transaction that is rolled back: nothing tried stays.
Result attempt(PGconn *conn, const QString &sql)
{
    // A failed statement leaves the transaction aborted; the ROLLBACK ends it in either case, so
    // the connection is ready for the next attempt.
    exec(conn, QStringLiteral("BEGIN"));
    Result r = exec(conn, sql);
    exec(conn, QStringLiteral("ROLLBACK"));
    return r;
}

// Refused for want of a right (and not for what the row holds).
bool refused(const Result &r) { return state(r) == u"42501"; }

// Already quoted and separated by commas, to be put as it is into an IN list.
const char *const kSchemas = "'orbek', 'orbek_fin', 'orbek_fis', 'orbek_ger', 'orbek_rh'";

// Holds the words that go into the table of the README: "sim" or "não", and for reading also "em
// parte".
struct TableRights {
    QString read, insert, update, remove;
};

// A table: read all (as many rows as the owner sees), part, or nothing;
// each kind of write allowed by the table's rights or not.
TableRights tryTable(PGconn *clerk, PGconn *owner, const QString &table)
{
    TableRights t;
    const Result counted = attempt(clerk, QStringLiteral("SELECT count(*) FROM %1").arg(table));
    if (refused(counted)) {
        t.read = QStringLiteral("não");
    } else {
        EXPECT_TRUE(ok(counted)) << table.toStdString() << ": " << text(counted).toStdString();
        const QString all = column(owner, QStringLiteral("SELECT count(*) FROM %1").arg(table)).value(0);
        // Fewer rows than the owner sees means that row rules hide some. An empty table counts as
        // fully readable, so the test first adds rows of other users where a partial view is to be
        // shown.
        t.read = QString::fromUtf8(PQgetvalue(counted.get(), 0, 0)) == all ? QStringLiteral("sim") : QStringLiteral("em parte");
    }
    // Picks a column that an UPDATE may set to itself. Generated and identity columns are left
    // out, because the server can reject such an assignment for a reason other than a missing
    // right.
    const QString first = column(owner, QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = '%1'::regclass "
                                                       "AND attnum > 0 AND NOT attisdropped AND attgenerated = '' "
                                                       "AND attidentity = '' ORDER BY attnum LIMIT 1")
                                            .arg(table))
                              .value(0);
    // Any other error counts as allowed: an INSERT of default values that fails on a NOT NULL
    // column has already passed the check of rights.
    const auto yesNo = [](const Result &r) { return refused(r) ? QStringLiteral("não") : QStringLiteral("sim"); };
    t.insert = yesNo(attempt(clerk, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)));
    // The condition matches no row, yet the server still checks the right to update, so the answer
    // does not depend on the table's content. The DELETE below works the same way.
    t.update = yesNo(attempt(clerk, QStringLiteral("UPDATE %1 SET %2 = %2 WHERE false").arg(table, first)));
    t.remove = yesNo(attempt(clerk, QStringLiteral("DELETE FROM %1 WHERE false").arg(table)));
    return t;
}

// One movement of a company the screen could change: its own accounting
// complete, no links, reversal, reconciliation or counterpart.
struct Sample {
    // The values are ready-made SQL literals separated by commas, in the order of the columns that
    // the INSERT in tryMovements names after the key.
    QString key, insertValues;
};

Sample sampleOf(PGconn *owner, int empresa)
{
    // The server's format() quotes each value with %L and writes NULL for a null. QString::arg
    // leaves those marks alone, as it replaces only places with a number, here %1 for the company.
    // The lowest key is taken, so each run picks the same movement.
    const Result r = exec(owner, QStringLiteral(
        "SELECT m.sequencial_movimento_bancario, format('%L, %L, %L, %L, %L, %L, %L', m.sequencial_conta_corrente, "
        "m.data, m.codigo_especie_movimento, m.codigo_historico, m.codigo_empenho, m.codigo_objeto_custo, m.valor) "
        "FROM orbek_fin.movimento_bancario m JOIN orbek_fin.conta_corrente c USING (sequencial_conta_corrente) "
        "WHERE c.codigo_empresa = %1 AND c.ativa = 'S' AND orbek_fin.lacuna_contabil(m) IS NULL "
        "AND m.id_movimento_contrapartida IS NULL "
        "AND NOT EXISTS (SELECT 1 FROM orbek_fin.movimento_bancario o WHERE o.id_movimento_contrapartida = m.sequencial_movimento_bancario) "
        "AND NOT EXISTS (SELECT 1 FROM orbek_fin.relaciona_movto_bancario x WHERE x.sequencial_movimento_bancario = m.sequencial_movimento_bancario) "
        "AND NOT EXISTS (SELECT 1 FROM orbek_fin.conciliacao x WHERE x.sequencial_movimento_bancario = m.sequencial_movimento_bancario) "
        "AND NOT EXISTS (SELECT 1 FROM orbek_fin.estorno_pagamento x WHERE x.id_movimento_estornado = m.sequencial_movimento_bancario) "
        "ORDER BY 1 LIMIT 1").arg(empresa));
    EXPECT_TRUE(ok(r) && PQntuples(r.get()) == 1) << "company " << empresa << ": " << text(r).toStdString();
    // The expectation above does not leave the function, so an empty sample is returned instead of
    // reading a row that is not there.
    if (!ok(r) || PQntuples(r.get()) != 1)
        return {};
    return {QString::fromUtf8(PQgetvalue(r.get(), 0, 0)), QString::fromUtf8(PQgetvalue(r.get(), 0, 1))};
}

// What a user does to the movements of a company: "L I A E" (read,
// insert, change, delete), "–" for each refused. A refusal of a write is
// the server's, in people's words.
QString tryMovements(PGconn *clerk, const Sample &sample, int empresa)
{
    QStringList done;
    const QStringList seen = column(clerk, QStringLiteral("SELECT count(*) FROM orbek_fin.movimento_bancario m "
                                                          "WHERE m.sequencial_conta_corrente IN (SELECT c.sequencial_conta_corrente "
                                                          "FROM orbek_fin.conta_corrente c WHERE c.codigo_empresa = %1)")
                                               .arg(empresa));
    // Rows hidden by row rules raise no error and are simply not counted, so reading is judged by
    // whether at least one movement is seen.
    done << (seen.value(0).toLongLong() > 0 ? QStringLiteral("L") : QStringLiteral("–"));
    const auto writes = [&](const QString &sql, const QString &letter) {
        const Result r = attempt(clerk, sql);
        // Success without an error is not enough: an UPDATE or DELETE whose row is hidden from the
        // user ends well with 0 rows, and that counts as refused.
        const bool wrote = ok(r) && QByteArray(PQcmdTuples(r.get())) == "1";
        if (!ok(r)) {
            // When the server does raise an error, it must be the worded refusal; another error,
            // such as a broken constraint, fails the test instead of passing for a refusal.
            EXPECT_TRUE(text(r).contains(QStringLiteral("não pode"))) << sql.toStdString() << ": " << text(r).toStdString();
        }
        done << (wrote ? letter : QStringLiteral("–"));
    };
    // The key comes from the sequence, so the copy of the sample cannot clash with the original,
    // and the other columns repeat values that the accounting already accepted.
    writes(QStringLiteral("INSERT INTO orbek_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, "
                          "data, codigo_especie_movimento, codigo_historico, codigo_empenho, codigo_objeto_custo, valor) "
                          "VALUES (nextval('orbek_fin.sq_movimento_bancario'), %1)")
               .arg(sample.insertValues),
           QStringLiteral("I"));
    writes(QStringLiteral("UPDATE orbek_fin.movimento_bancario SET complemento = 'x' WHERE sequencial_movimento_bancario = %1")
               .arg(sample.key),
           QStringLiteral("A"));
    writes(QStringLiteral("DELETE FROM orbek_fin.movimento_bancario WHERE sequencial_movimento_bancario = %1").arg(sample.key),
           QStringLiteral("E"));
    // Gives one cell of the table, for instance "L I A –" for a user who may do all but delete.
    return done.join(u' ');
}

// Two headings give "| Tabela | Ler |" and then "|---|---|". Cells are not escaped, so they must
// not contain a vertical bar. There is no line break at the end, which the comparison with the
// trimmed README text relies on.
QString markdownTable(const QStringList &header, const QList<QStringList> &rows)
{
    QStringList lines{QStringLiteral("| ") + header.join(QStringLiteral(" | ")) + QStringLiteral(" |")};
    QStringList rule;
    for (qsizetype i = 0; i < header.size(); ++i)
        rule << QStringLiteral("---");
    lines << QStringLiteral("|") + rule.join(u'|') + QStringLiteral("|");
    for (const QStringList &row : rows)
        lines << QStringLiteral("| ") + row.join(QStringLiteral(" | ")) + QStringLiteral(" |");
    return lines.join(u'\n');
}

// The README must hold both markers exactly as written here; what lies between them is compared
// and, on request, replaced.
const QString kBegin = QStringLiteral("<!-- tabela dos direitos: feita por tst_erp_clerk_rights -->");
const QString kEnd = QStringLiteral("<!-- fim da tabela dos direitos -->");

TEST(ClerkLogin, OnPostgreSQLCanDoExactlyWhatTheReadmeSays)
{
    ORBEK_REQUIRE_PG();
    // A database of its own rather than a shared one, because the test adds rows to it.
    const ErpDatabase db(Engine::PostgreSQL, Content::Demo);
    Conn owner(PQconnectdb(db.target().toUtf8().constData()), &PQfinish);
    ASSERT_EQ(PQstatus(owner.get()), CONNECTION_OK);
    // Rows of others that a clerk must not see: another session's
    // parameters, another user's accounting inconsistencies.
    ASSERT_TRUE(ok(exec(owner.get(), QStringLiteral(
        "INSERT INTO orbek.orbek_session (name, c_value, n_value, sessao) VALUES ('*BDE*USER NAME', 'outro', 1, 'outra'); "
        "INSERT INTO orbek_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro, usuario) "
        "VALUES (1, '2025-01-02', 1, 'DIN', '1', 'de outro', 'OUTRO')"))));

    // 1. Every table and sequence, for a clerk with full rights on three of
    // the four companies.
    Conn maria = connectAs(db.target(), QStringLiteral("maria.silva"));
    QList<QStringList> tableRows;
    std::map<QString, TableRights> byTable;
    // The order is fixed by the query, so that the text made from the rows can be compared with
    // the README from run to run.
    for (const QString &table : column(owner.get(), QStringLiteral("SELECT schemaname || '.' || tablename FROM pg_tables "
                                                                   "WHERE schemaname IN (%1) ORDER BY 1").arg(QLatin1String(kSchemas)))) {
        const TableRights t = tryTable(maria.get(), owner.get(), table);
        byTable[table] = t;
        tableRows << QStringList{u'`' + table + u'`', t.read, t.insert, t.update, t.remove};
    }
    QList<QStringList> sequenceRows;
    for (const QString &sequence : column(owner.get(), QStringLiteral("SELECT schemaname || '.' || sequencename FROM pg_sequences "
                                                                      "WHERE schemaname IN (%1) ORDER BY 1").arg(QLatin1String(kSchemas)))) {
        // PostgreSQL does not take back a nextval on rollback, so the sequences move on even
        // though rows tried do not stay.
        const Result r = attempt(maria.get(), QStringLiteral("SELECT nextval('%1')").arg(sequence));
        sequenceRows << QStringList{u'`' + sequence + u'`', refused(r) ? QStringLiteral("não") : QStringLiteral("sim")};
    }
    // What the reports of the open rights named, found here without the README.
    for (const char *closed : {"orbek.usuario", "orbek.permissao_usuario_empresa", "orbek.papel", "orbek.mensagem_erro",
                               "orbek_fin.saldo_conta", "orbek_fis.empresa", "orbek_fin.conta_corrente", "orbek.config_orbek"}) {
        // A name that was not found gives an entry with empty strings here, which also fails the
        // comparison below.
        const TableRights &t = byTable[QString::fromLatin1(closed)];
        EXPECT_EQ(t.insert + t.update + t.remove, QStringLiteral("nãonãonão")) << closed;
    }
    EXPECT_EQ(byTable[QStringLiteral("orbek.papel")].read, QStringLiteral("não"));
    // The row of another session added above is counted by the owner but must stay hidden from
    // this user.
    EXPECT_EQ(byTable[QStringLiteral("orbek.orbek_session")].read, QStringLiteral("em parte"));

    // 2. Every routine: called with nulls, refused or not for want of a right.
    QList<QStringList> routineRows;
    // Builds a call for each routine from its argument types: one taking an integer and a text
    // gets "NULL::integer, NULL::text", one without arguments an empty list. The casts let the
    // server pick the right one among routines of the same name.
    const Result routines = exec(owner.get(), QStringLiteral(
        "SELECT n.nspname || '.' || p.proname, "
        "  coalesce((SELECT string_agg('NULL::' || format_type(t, NULL), ', ' ORDER BY o) "
        "             FROM unnest(p.proargtypes) WITH ORDINALITY a(t, o)), '') "
        "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname IN (%1) ORDER BY 1, 2")
        .arg(QLatin1String(kSchemas)));
    ASSERT_TRUE(ok(routines)) << text(routines).toStdString();
    std::map<QString, bool> callable;
    for (int i = 0; i < PQntuples(routines.get()); ++i) {
        const QString name = QString::fromUtf8(PQgetvalue(routines.get(), i, 0));
        const Result r = attempt(maria.get(), QStringLiteral("SELECT %1(%2)").arg(name, QString::fromUtf8(PQgetvalue(routines.get(), i, 1))));
        // Only a missing right counts as not callable; a routine that starts and then fails on its
        // null arguments could be called.
        callable[name] = !refused(r);
        routineRows << QStringList{u'`' + name + u'`', refused(r) ? QStringLiteral("não") : QStringLiteral("sim")};
    }
    // Asked separately because it lies in public, outside the schemas listed. It would let a user
    // have the server open a further connection and run a statement there.
    EXPECT_TRUE(refused(attempt(maria.get(), QStringLiteral("SELECT public.dblink_exec('dbname=postgres', 'SELECT 1')"))));
    for (const char *internal : {"orbek_fin.saldo_dia", "orbek_fin.saldo_efeito", "orbek.direito_empresa",
                                 "orbek_fis.pkg_inconsistencia_contabil__registra_pendente", "orbek.conexao_autonoma"})
        EXPECT_FALSE(callable[QString::fromLatin1(internal)]) << internal;

    // 3. The movements of each company, for each user of the demo.
    std::map<int, Sample> samples;
    // The owner picks the samples once, so each user is tried on the same movements; the attempts
    // are rolled back and leave them as they were.
    for (int empresa = 1; empresa <= 4; ++empresa)
        samples[empresa] = sampleOf(owner.get(), empresa);
    QList<QStringList> movementRows;
    std::map<std::pair<QString, int>, QString> found;
    // Logins are taken in lower case, as the server's roles are named, with administrators first
    // in the table.
    for (const QString &user : column(owner.get(), QStringLiteral("SELECT lower(username) FROM orbek.usuario ORDER BY administrador DESC, username"))) {
        Conn clerk = connectAs(db.target(), user);
        QStringList row{u'`' + user + u'`'};
        for (int empresa = 1; empresa <= 4; ++empresa) {
            found[{user, empresa}] = tryMovements(clerk.get(), samples[empresa], empresa);
            row << found[{user, empresa}];
        }
        movementRows << row;
    }
    // The inner parentheses are needed: the preprocessor would otherwise take the comma inside the
    // braces as the end of a macro argument.
    EXPECT_EQ((found[{QStringLiteral("joao.souza"), 1}]), QStringLiteral("L I A –"));
    EXPECT_EQ((found[{QStringLiteral("joao.souza"), 3}]), QStringLiteral("L – – –"));
    EXPECT_EQ((found[{QStringLiteral("maria.silva"), 4}]), QStringLiteral("– – – –"));
    for (int empresa = 1; empresa <= 4; ++empresa) {
        EXPECT_EQ((found[{QStringLiteral("carlos.lima"), empresa}]), QStringLiteral("– – – –"));
        EXPECT_EQ((found[{QStringLiteral("pedro.alves"), empresa}]), QStringLiteral("– – – –")); // inactive
        EXPECT_EQ((found[{QStringLiteral("orbek$admin"), empresa}]), QStringLiteral("L I A E"));
    }

    // This text must match the README character for character, so a change of wording, headings or
    // order here calls for the README to be written anew.
    const QString tables =
        QStringLiteral("Tabelas, para um escriturário (`maria.silva`: direitos nas empresas 1, 2 e 3, não na 4):\n\n")
        + markdownTable({QStringLiteral("Tabela"), QStringLiteral("Ler"), QStringLiteral("Incluir"), QStringLiteral("Alterar"),
                         QStringLiteral("Excluir")},
                        tableRows)
        + QStringLiteral("\n\nSequências:\n\n")
        + markdownTable({QStringLiteral("Sequência"), QStringLiteral("NEXTVAL")}, sequenceRows)
        + QStringLiteral("\n\nRotinas (chamadas com argumentos nulos):\n\n")
        + markdownTable({QStringLiteral("Rotina"), QStringLiteral("Executar")}, routineRows)
        + QStringLiteral("\n\nMovimentos de cada empresa, para cada usuário da demonstração (L ler, I incluir, A alterar, "
                         "E excluir, – recusado):\n\n")
        + markdownTable({QStringLiteral("Login"), QStringLiteral("Empresa 1"), QStringLiteral("Empresa 2"),
                         QStringLiteral("Empresa 3"), QStringLiteral("Empresa 4")},
                        movementRows);

    const QString readmePath = QStringLiteral(ORBEK_SOURCE_DIR "/erp/db/README.md");
    QFile readme(readmePath);
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly)) << readmePath.toStdString();
    // From here on `text` is the README's content and hides the helper function of the same name.
    QString text = QString::fromUtf8(readme.readAll());
    readme.close();
    const qsizetype begin = text.indexOf(kBegin);
    const qsizetype end = text.indexOf(kEnd);
    ASSERT_TRUE(begin >= 0 && end > begin) << "erp/db/README.md lacks the markers of the table";
    // Takes what lies after the end of the first marker and before the second. Trimming drops the
    // line breaks around it, which are not part of the comparison.
    const QString inReadme = text.mid(begin + kBegin.size(), end - begin - kBegin.size()).trimmed();
    if (qEnvironmentVariableIsSet("ORBEK_WRITE_README") && inReadme != tables) {
        // One line break is put on each side of the new text. The next run trims them off again
        // and finds the README equal, so it is not rewritten.
        text.replace(begin + kBegin.size(), end - begin - kBegin.size(), QStringLiteral("\n") + tables + QStringLiteral("\n"));
        ASSERT_TRUE(readme.open(QIODevice::WriteOnly | QIODevice::Truncate));
        readme.write(text.toUtf8());
        // A run that writes the README ends here without comparing; only a later run checks the
        // stored text.
        return;
    }
    EXPECT_EQ(inReadme.toStdString(), tables.toStdString())
        << "erp/db/README.md does not show what a clerk's login can do; ORBEK_WRITE_README=1 writes what was found";
}

} // namespace
