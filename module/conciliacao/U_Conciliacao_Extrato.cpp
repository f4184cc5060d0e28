/*
 * Stores bank statements in an Oracle database and reconciles their lines with the movements of
 * the account's book. importar writes the lines not stored before, ler brings a statement back
 * with its links, and candidatos loads the movements that a matching may choose from. confirmar
 * then takes lines from 'P' to 'C' and links them to movements, keeping each movement's earlier
 * state in the link, and desfazer reads that link to put things back. The methods here share just
 * the alias, so what passes between calls is in the tables or in the arguments. Writes run inside
 * Transacao, and a failure surfaces as an exception. Amounts are whole cents in memory and decimal
 * values in the tables.
 */
#include "module/conciliacao/U_Conciliacao_Extrato.h"
#include "module/conciliacao/U_Conciliacao_Extrato_sql.h"

#include "platform/core/datetime.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>

namespace orbek::conciliacao {

using platform::DateTime;
using platform::Variant;

namespace {

// A statement on the alias, bound by name.
class Sql : public platform::db::Query {
public:
    // The text may span several lines: it is split at the line breaks, because setSql is given a
    // list of lines.
    Sql(const QString &alias, const QString &texto)
    {
        setDatabaseName(alias);
        setSql(texto.split(QLatin1Char('\n')));
    }
    // Keys and counters also go through here as double, which holds whole numbers exactly up to
    // 2^53. Like the other binders it returns the query itself, so calls can be chained.
    Sql &num(const char *nome, double valor)
    {
        paramByName(QLatin1String(nome)).setAsFloat(valor);
        return *this;
    }
    // An empty string is bound as null. The type is set in both branches because a null value says
    // nothing about its own type. Oracle treats an empty string as null too, so the column reads
    // the same either way.
    Sql &texto(const char *nome, const QString &valor)
    {
        if (valor.isEmpty())
            paramByName(QLatin1String(nome)).setValue(Variant());
        else
            paramByName(QLatin1String(nome)).setAsString(valor);
        paramByName(QLatin1String(nome)).setDataType(platform::db::FieldType::String);
        return *this;
    }
    // An invalid date is how callers say "no date": it becomes a null that is still typed as a
    // date. importar relies on this for a statement without a closing balance date.
    Sql &data(const char *nome, const QDate &valor)
    {
        if (valor.isValid())
            paramByName(QLatin1String(nome)).setAsDateTime(DateTime::fromQDate(valor));
        else {
            paramByName(QLatin1String(nome)).setValue(Variant());
            paramByName(QLatin1String(nome)).setDataType(platform::db::FieldType::DateTime);
        }
        return *this;
    }
    // For values that may be null or that were read from another row: the caller names the type,
    // since a null Variant cannot supply it.
    Sql &valor(const char *nome, const Variant &v, platform::db::FieldType tipo)
    {
        paramByName(QLatin1String(nome)).setValue(v);
        paramByName(QLatin1String(nome)).setDataType(tipo);
        return *this;
    }
    // Reads the current row, so the query must be open and placed on a row. Values needed after
    // close() or next() have to be copied out first.
    Variant col(const char *nome) const { return fieldByName(QLatin1String(nome)).value(); }
};

// A null column becomes an invalid QDate, the form that data() turns back into null. The time of
// day is dropped, so comparisons are between whole days.
QDate dia(const Variant &v) { return v.isNull() ? QDate() : v.toDateTime().toQDate(); }
// Inverse of centavos for binding amounts: 12345 cents become 123.45.
double reais(std::int64_t c) { return double(c) / 100.0; }

// The transaction of one operation: started unless one is open, rolled
// back on any failure.
class Transacao {
public:
    // If the caller already has a transaction open, this object joins it and m_propria stays
    // false: neither commit() nor the destructor then touches the database, and the outer owner
    // decides the outcome.
    explicit Transacao(platform::db::Database &db) : m_db(db)
    {
        if (!m_db.inTransaction()) {
            m_db.startTransaction();
            m_propria = true;
        }
    }
    ~Transacao()
    {
        // Reached without commit() when an exception leaves the scope, or when the commit itself
        // threw. The last test avoids rolling back a transaction that has already ended.
        if (m_propria && !m_feita && m_db.inTransaction()) {
            // A destructor that throws while another exception is unwinding ends the program, so a
            // failed rollback is swallowed and the first error reaches the caller.
            try {
                m_db.rollback();
            } catch (...) {
            }
        }
    }
    void commit()
    {
        if (m_propria)
            m_db.commit();
        // Set after the database commit, so a commit that throws still leaves the destructor to
        // roll back.
        m_feita = true;
    }

private:
    platform::db::Database &m_db;
    bool m_propria = false;
    bool m_feita = false;
};

// Turns an unknown alias into an error with a readable message, so callers get a reference and
// need no null test.
platform::db::Database &baseDe(const QString &alias)
{
    platform::db::Database *db = platform::db::Session::defaultSession().findDatabase(alias);
    if (!db)
        throw platform::Error(QStringLiteral("Conexão %1 inexistente.").arg(alias));
    return *db;
}

// The letter stored in TIPO. ler and candidatos read it the other way round: "C" is a credit and
// anything else is taken as a debit.
const char *kDirecao(Direcao d) { return d == Direcao::Credito ? "C" : "D"; }

} // namespace

// Rounds to the nearest cent instead of truncating, since decimal amounts are rarely exact in
// binary: 1.15 * 100 gives 114.99999999999999, which a cast would cut to 114 and llround makes
// 115. Halves go away from zero, so negative amounts round symmetrically.
std::int64_t centavos(double valor) { return std::llround(valor * 100.0); }

BaseConciliacao::BaseConciliacao(QString alias) : m_alias(std::move(alias)) {}

// Needs at least one line, since front() is read at once; importar returns earlier for an empty
// statement. The pointers returned lead into `extrato.linhas`, so they hold only while that vector
// lives unchanged. Also fills the count of repeated lines and the statement key in `out`.
std::vector<const LinhaExtrato *> BaseConciliacao::linhasNovas(std::int64_t conta, const Extrato &extrato,
                                                               Importacao &out)
{
    QDate de = extrato.linhas.front().data, ate = de;
    // Lines may come in any order, so the range is widened line by line: days 3, 1 and 5 give a
    // query from 1 to 5.
    for (const LinhaExtrato &l : extrato.linhas) {
        de = std::min(de, l.data);
        ate = std::max(ate, l.data);
    }
    // The account's ids of those days; the unique key stops the rest.
    QSet<QString> ja;
    {
        Sql q(m_alias, sql::kIdsDoPeriodo);
        q.num("CONTA", double(conta)).data("DE", de).data("ATE", ate);
        q.open();
        for (; !q.eof(); q.next()) {
            ja.insert(q.col("ID_BANCO").toString());
            // Each row overwrites the last, so the final row read gives the key. importar returns
            // it when nothing is new and replaces it with a fresh key otherwise.
            out.extrato = q.col("SEQUENCIAL_EXTRATO").toInt64();
        }
    }
    std::vector<const LinhaExtrato *> novas;
    for (const LinhaExtrato &l : extrato.linhas) {
        if (ja.contains(l.idBanco)) {
            ++out.repetidas;
            continue;
        }
        // Adding the id here also catches repeats inside the file itself: with A, B, A and none of
        // them stored, A and B are new and the second A counts as repeated.
        ja.insert(l.idBanco);
        novas.push_back(&l);
    }
    return novas;
}

// Writes the header and the new lines as one unit. With no lines, or none new, it returns before
// opening a transaction and `novas` keeps its initial value. An exception undoes the writes if the
// transaction was started here; inside a caller's transaction, the caller must roll back.
Importacao BaseConciliacao::importar(std::int64_t conta, const Extrato &extrato, const Progresso &progresso)
{
    Importacao out;
    if (extrato.linhas.empty())
        return out;
    const std::vector<const LinhaExtrato *> novas = linhasNovas(conta, extrato, out);
    if (novas.empty())
        return out; // out.extrato: the statement that holds them
    // Taken from the whole file, repeated lines included, as the period to store when the
    // statement does not state a valid start or end of its own.
    const auto [primeira, ultima] = std::minmax_element(
        extrato.linhas.begin(), extrato.linhas.end(),
        [](const LinhaExtrato &a, const LinhaExtrato &b) { return a.data < b.data; });
    const QDate de = primeira->data, ate = ultima->data;
    Transacao tx(baseDe(m_alias));
    // The key is drawn first because the header and the lines both carry it. A sequence does not
    // go back on rollback, so a cancelled import leaves a gap in the numbers.
    Sql seq(m_alias, QStringLiteral("SELECT ORBEK_FIN.SQ_EXTRATO_BANCARIO.NEXTVAL CHAVE FROM DUAL"));
    seq.open();
    out.extrato = seq.col("CHAVE").toInt64();
    {
        Sql q(m_alias, sql::kInsereExtrato);
        q.num("CHAVE", double(out.extrato)).num("CONTA", double(conta));
        // Keeps the last 260 characters, so a longer path loses its beginning and not the file
        // name.
        q.texto("FORMATO", extrato.formato).texto("ARQUIVO", extrato.arquivo.right(260));
        q.data("INICIO", extrato.inicio.isValid() ? extrato.inicio : de);
        q.data("FIM", extrato.fim.isValid() ? extrato.fim : ate);
        // A balance that is absent is stored as null, distinct from a balance of zero; ler keeps
        // the same distinction.
        q.valor("SALDO_INICIAL",
                extrato.saldoInicialCentavos ? Variant(reais(*extrato.saldoInicialCentavos)) : Variant(),
                platform::db::FieldType::Float);
        q.valor("SALDO_FINAL", extrato.saldoFinalCentavos ? Variant(reais(*extrato.saldoFinalCentavos)) : Variant(),
                platform::db::FieldType::Float);
        q.data("DATA_SALDO", extrato.dataSaldoFinal);
        q.execSQL();
    }
    // One query serves all the lines: the statement and the account are bound once, and the loop
    // rebinds the remaining parameters before each execution.
    Sql ins(m_alias, sql::kInsereLinha);
    ins.num("EXTRATO", double(out.extrato)).num("CONTA", double(conta));
    const int total = int(novas.size());
    for (int i = 0; i < total; ++i) {
        const LinhaExtrato &l = *novas[size_t(i)];
        // Numbers start at 1 and count the new lines alone: if the second of five lines is a
        // repeat, the others are stored as 1 to 4. LINHA_ARQUIVO carries the line's own position
        // separately. Texts are cut to a fixed length before binding.
        ins.num("NUMERO", i + 1).texto("ID_BANCO", l.idBanco.left(80)).data("DATA", l.data);
        ins.texto("TIPO", QLatin1String(kDirecao(l.direcao))).num("VALOR", reais(l.valorCentavos));
        ins.texto("DOCUMENTO", l.documento.trimmed().left(30)).texto("HISTORICO", l.historico.trimmed().left(255));
        ins.texto("CATEGORIA", l.categoria.trimmed().left(30)).num("LINHA_ARQUIVO", l.linhaArquivo);
        ins.execSQL();
        // Progress is reported at the first line, at each further 250 and at the last: with 600
        // lines, the calls say 1, 251, 501 and 600. A false answer cancels, even at the last line,
        // because the commit comes after the loop; the exception makes `tx` roll back what it
        // started.
        if (progresso && (i % 250 == 0 || i + 1 == total) && !progresso(i + 1, total))
            throw ImportacaoCancelada(tr("Importação cancelada: nada foi gravado."));
    }
    tx.commit();
    out.novas = total;
    return out;
}

// Rebuilds a statement from three queries: header, lines, then links. An unknown key throws, while
// a statement without lines comes back with an empty list.
ExtratoGravado BaseConciliacao::ler(std::int64_t chave)
{
    ExtratoGravado e;
    {
        Sql q(m_alias, QStringLiteral("SELECT /*PRG# 3730*/ E.SEQUENCIAL_CONTA_CORRENTE, E.FORMATO, E.ARQUIVO, "
                                      "E.DATA_INICIO, E.DATA_FIM, E.SALDO_INICIAL, E.SALDO_FINAL "
                                      "FROM ORBEK_FIN.EXTRATO_BANCARIO E WHERE E.SEQUENCIAL_EXTRATO = :CHAVE"));
        q.num("CHAVE", double(chave));
        q.open();
        if (q.isEmpty())
            throw platform::Error(tr("O extrato %1 não foi encontrado.").arg(chave));
        e.chave = chave;
        e.conta = q.col("SEQUENCIAL_CONTA_CORRENTE").toInt64();
        e.formato = q.col("FORMATO").toString();
        e.arquivo = q.col("ARQUIVO").toString();
        e.inicio = dia(q.col("DATA_INICIO"));
        e.fim = dia(q.col("DATA_FIM"));
        if (!q.col("SALDO_INICIAL").isNull())
            e.saldoInicialCentavos = centavos(q.col("SALDO_INICIAL").toDouble());
        if (!q.col("SALDO_FINAL").isNull())
            e.saldoFinalCentavos = centavos(q.col("SALDO_FINAL").toDouble());
    }
    // Line number to index in e.linhas, so the links read afterwards find their line without a
    // search and without relying on the numbers being consecutive.
    std::map<int, size_t> porNumero;
    {
        Sql q(m_alias, QStringLiteral("SELECT /*PRG# 3730*/ L.NUMERO_LINHA, L.ID_BANCO, L.DATA, L.TIPO, L.VALOR, "
                                      "L.DOCUMENTO, L.HISTORICO, L.CATEGORIA, L.LINHA_ARQUIVO, L.SITUACAO "
                                      "FROM ORBEK_FIN.EXTRATO_BANCARIO_LINHA L WHERE L.SEQUENCIAL_EXTRATO = :CHAVE "
                                      "ORDER BY L.NUMERO_LINHA"));
        q.num("CHAVE", double(chave));
        q.open();
        for (; !q.eof(); q.next()) {
            LinhaGravada g;
            g.numero = q.col("NUMERO_LINHA").toInt();
            g.linha.idBanco = q.col("ID_BANCO").toString();
            g.linha.data = dia(q.col("DATA"));
            g.linha.direcao = q.col("TIPO").toString() == u"C" ? Direcao::Credito : Direcao::Debito;
            g.linha.valorCentavos = centavos(q.col("VALOR").toDouble());
            g.linha.documento = q.col("DOCUMENTO").toString();
            g.linha.historico = q.col("HISTORICO").toString();
            g.linha.categoria = q.col("CATEGORIA").toString();
            g.linha.linhaArquivo = q.col("LINHA_ARQUIVO").toInt();
            g.conciliada = q.col("SITUACAO").toString() == u"C";
            // Taken before the push_back, when the size is still the index the line is about to
            // get.
            porNumero[g.numero] = e.linhas.size();
            e.linhas.push_back(std::move(g));
        }
    }
    {
        Sql q(m_alias, QStringLiteral("SELECT /*PRG# 3730*/ X.NUMERO_LINHA, X.SEQUENCIAL_MOVIMENTO_BANCARIO "
                                      "FROM ORBEK_FIN.EXTRATO_BANCARIO_CONCILIACAO X WHERE X.SEQUENCIAL_EXTRATO = :CHAVE "
                                      "ORDER BY X.NUMERO_LINHA, X.SEQUENCIAL_MOVIMENTO_BANCARIO"));
        q.num("CHAVE", double(chave));
        q.open();
        for (; !q.eof(); q.next()) {
            // A link whose number matches no line read above is passed over. A line reconciled
            // with several movements receives them in ascending key order, from the ORDER BY.
            const auto it = porNumero.find(q.col("NUMERO_LINHA").toInt());
            if (it != porNumero.end())
                e.linhas[it->second].movimentos.push_back(q.col("SEQUENCIAL_MOVIMENTO_BANCARIO").toInt64());
        }
    }
    return e;
}

// Most recent period first, and the higher key first among equal start dates. The counts come from
// subqueries, so a statement without lines is still listed, with zeros. The values in the braces
// follow the field order of ResumoExtrato and must change with it.
std::vector<ResumoExtrato> BaseConciliacao::extratos(std::int64_t conta)
{
    Sql q(m_alias, QStringLiteral(
                       "SELECT /*PRG# 3730*/ E.SEQUENCIAL_EXTRATO, E.FORMATO, E.ARQUIVO, E.DATA_INICIO, E.DATA_FIM, "
                       "(SELECT COUNT(1) FROM ORBEK_FIN.EXTRATO_BANCARIO_LINHA L WHERE L.SEQUENCIAL_EXTRATO = "
                       "E.SEQUENCIAL_EXTRATO) LINHAS, (SELECT COUNT(1) FROM ORBEK_FIN.EXTRATO_BANCARIO_LINHA L WHERE "
                       "L.SEQUENCIAL_EXTRATO = E.SEQUENCIAL_EXTRATO AND L.SITUACAO = 'C') CONCILIADAS "
                       "FROM ORBEK_FIN.EXTRATO_BANCARIO E WHERE E.SEQUENCIAL_CONTA_CORRENTE = :CONTA "
                       "ORDER BY E.DATA_INICIO DESC, E.SEQUENCIAL_EXTRATO DESC"));
    q.num("CONTA", double(conta));
    q.open();
    std::vector<ResumoExtrato> out;
    for (; !q.eof(); q.next())
        out.push_back({q.col("SEQUENCIAL_EXTRATO").toInt64(), q.col("FORMATO").toString(), q.col("ARQUIVO").toString(),
                       dia(q.col("DATA_INICIO")), dia(q.col("DATA_FIM")), q.col("LINHAS").toInt(),
                       q.col("CONCILIADAS").toInt()});
    return out;
}

// Joins two sets: movements still open, and those the book has already reconciled, on a day inside
// the period. The second kind is recognised by a valid conciliadoEm, which open movements leave
// invalid.
std::vector<Movimento> BaseConciliacao::candidatos(std::int64_t conta, QDate inicio, QDate fim, const Regras &regras)
{
    std::vector<Movimento> out;
    // Reads either query into `out`; `conciliados` tells whether the row must also yield the day
    // of its reconciliation.
    const auto le = [&](Sql &q, bool conciliados) {
        q.open();
        for (; !q.eof(); q.next()) {
            Movimento m;
            m.chave = q.col("SEQUENCIAL_MOVIMENTO_BANCARIO").toInt64();
            m.data = dia(q.col("DATA"));
            m.vencimento = dia(q.col("DATA_VENCIMENTO"));
            const double v = q.col("VALOR").toDouble();
            // The sign is dropped because the direction is carried by TIPO: a debit of -50.00
            // becomes 5000 cents with Direcao::Debito, comparable with a statement line's amount.
            m.valorCentavos = std::llabs(centavos(v));
            m.direcao = q.col("TIPO").toString() == u"C" ? Direcao::Credito : Direcao::Debito;
            m.documento = q.col("DOCUMENTO").toString();
            m.cheque = q.col("CODIGO_ESPECIE_MOVIMENTO").toString() == u"CHE";
            m.historico = q.col("COMPLEMENTO").toString();
            if (m.historico.isEmpty())
                m.historico = q.col("DESCRICAO").toString();
            // The day is DATA_CONCILIACAO or, failing that, DATA_CONCILIADA. A day before the
            // movement's own date is raised to that date: dated the 12th and marked on the 10th,
            // it counts as the 12th. With neither column filled there is no day to match a line
            // against, so the movement is left out.
            if (conciliados) {
                m.conciliadoEm = dia(q.col("DATA_CONCILIACAO"));
                if (!m.conciliadoEm.isValid())
                    m.conciliadoEm = dia(q.col("DATA_CONCILIADA"));
                if (m.conciliadoEm.isValid() && m.conciliadoEm < m.data)
                    m.conciliadoEm = m.data;
                if (!m.conciliadoEm.isValid())
                    continue;
            }
            out.push_back(std::move(m));
        }
    };
    {
        Sql q(m_alias, sql::kCandidatosAbertos);
        // The search starts earlier by the tolerance, as the bank may report a movement some days
        // after its date: with 3 days and a period from 10 March, it goes back to 7 March.
        q.num("CONTA", double(conta)).data("FIM", fim).data("DESDE", inicio.addDays(-regras.diasTolerancia));
        le(q, false);
    }
    {
        Sql q(m_alias, sql::kCandidatosConciliados);
        q.num("CONTA", double(conta)).data("FIM", fim).data("INICIO", inicio);
        le(q, true);
        // Checked here, after the adjustments made in `le`, because the day finally chosen may
        // fall outside the period. Open movements pass, their conciliadoEm being invalid.
        out.erase(std::remove_if(out.begin(), out.end(),
                                 [&](const Movimento &m) {
                                     return m.conciliadoEm.isValid() && (m.conciliadoEm < inicio || m.conciliadoEm > fim);
                                 }),
                  out.end());
    }
    return out;
}

namespace {

// Shared by the three places where a movement turns out to be taken: on reading it, on marking it
// and on linking it.
QString tomadoPorOutro(std::int64_t movimento)
{
    return QCoreApplication::translate("BaseConciliacao",
                                       "O movimento %1 já foi conciliado por outro usuário. Abra o extrato de novo.")
        .arg(movimento);
}

// The statements of one confirmation, prepared once for all its lines.
class Confirmador {
public:
    explicit Confirmador(const QString &alias)
        : m_alias(alias),
          m_linha(alias, QStringLiteral("UPDATE /*PRG# 3730*/ ORBEK_FIN.EXTRATO_BANCARIO_LINHA SET SITUACAO = 'C' "
                                        "WHERE SEQUENCIAL_EXTRATO = :EXTRATO AND NUMERO_LINHA = :NUMERO "
                                        "AND SITUACAO = 'P'")),
          m_antes(alias, QStringLiteral("SELECT /*PRG# 3730*/ M.SITUACAO, M.DATA_CONCILIACAO "
                                        "FROM ORBEK_FIN.MOVIMENTO_BANCARIO M "
                                        "WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO")),
          // Only a movement still open: another clerk's reconciliation,
          // committed while this one waited for its row, leaves none.
          m_marca(alias, QStringLiteral("UPDATE /*PRG# 3730*/ ORBEK_FIN.MOVIMENTO_BANCARIO SET SITUACAO = 'C', "
                                        "DATA_CONCILIACAO = :DATA WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO "
                                        "AND SITUACAO <> 'C'")),
          m_registro(alias, QStringLiteral("INSERT INTO /*PRG# 3730*/ ORBEK_FIN.CONCILIACAO (SEQUENCIAL_CONCILIACAO, "
                                           "SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, USUARIO) VALUES (:CHAVE, :MOVIMENTO, "
                                           ":DATA, USER)")),
          m_liga(alias, QStringLiteral("INSERT INTO /*PRG# 3730*/ ORBEK_FIN.EXTRATO_BANCARIO_CONCILIACAO "
                                       "(SEQUENCIAL_EXTRATO, NUMERO_LINHA, SEQUENCIAL_MOVIMENTO_BANCARIO, "
                                       "SEQUENCIAL_CONCILIACAO, FORMA, SITUACAO_ANTERIOR, DATA_CONCILIACAO_ANTERIOR, "
                                       "USUARIO, DATA_HORA) VALUES (:EXTRATO, :NUMERO, :MOVIMENTO, :CONCILIACAO, "
                                       ":FORMA, :SITUACAO, :DATA_ANTERIOR, USER, SYSDATE)"))
    {
    }

    // The line is claimed before its movements. The update asks for SITUACAO = 'P', so a count
    // other than 1 means it was no longer pending; when two users confirm the same line, Oracle
    // makes the second wait for the first and then test the row again. Throwing leaves the earlier
    // updates for the transaction to undo.
    void linha(const Confirmacao &c)
    {
        if (c.movimentos.empty())
            throw platform::Error(QCoreApplication::translate("BaseConciliacao",
                                                              "A linha %1 do extrato não tem movimento para conciliar.")
                                      .arg(c.numero));
        m_linha.num("EXTRATO", double(c.extrato)).num("NUMERO", c.numero);
        if (m_linha.execSQL() != 1)
            throw platform::Error(
                QCoreApplication::translate("BaseConciliacao",
                                            "A linha %1 do extrato já foi conciliada por outro usuário. Abra o "
                                            "extrato de novo.")
                    .arg(c.numero));
        for (const std::int64_t mov : c.movimentos)
            movimento(c, mov);
    }

private:
    // Marks the movement if it is open, records the reconciliation, and links it to the line along
    // with the state it had before, which desfazer needs.
    void movimento(const Confirmacao &c, std::int64_t mov)
    {
        m_antes.num("MOVIMENTO", double(mov));
        // The query is reused from one movement to the next, so it is closed for the open below to
        // run it with the new key.
        m_antes.close();
        m_antes.open();
        if (m_antes.isEmpty())
            throw platform::Error(
                QCoreApplication::translate("BaseConciliacao", "O movimento %1 não existe mais.").arg(mov));
        // Both values are copied before the update below overwrites them in the table, and before
        // the query is closed.
        const QString situacao = m_antes.col("SITUACAO").toString();
        const Variant dataAnterior = m_antes.col("DATA_CONCILIACAO");
        m_antes.close();
        // jaConciliados lists movements the caller knew to be reconciled already. One of these may
        // be linked as it stands; one found as 'C' outside that list was taken in the meantime. A
        // listed movement that is open again goes through the normal marking.
        const bool jaEstava = std::find(c.jaConciliados.begin(), c.jaConciliados.end(), mov) != c.jaConciliados.end();
        if (situacao == u"C" && !jaEstava)
            throw platform::Error(tomadoPorOutro(mov));
        // Stays null when the movement was reconciled beforehand. The null is stored in the link
        // and tells desfazer that this confirmation did not change the movement.
        Variant conciliacao;
        if (situacao != u"C") {
            m_marca.data("DATA", c.data).num("MOVIMENTO", double(mov));
            // The movement was open when read above, but may have been reconciled since; the count
            // is what settles it.
            if (m_marca.execSQL() != 1)
                throw platform::Error(tomadoPorOutro(mov));
            Sql seq(m_alias, QStringLiteral("SELECT ORBEK_FIN.SQ_CONCILIACAO.NEXTVAL CHAVE FROM DUAL"));
            seq.open();
            conciliacao = Variant(seq.col("CHAVE").toInt64());
            m_registro.valor("CHAVE", conciliacao, platform::db::FieldType::Float)
                .num("MOVIMENTO", double(mov))
                .data("DATA", c.data);
            m_registro.execSQL();
        }
        m_liga.num("EXTRATO", double(c.extrato)).num("NUMERO", c.numero).num("MOVIMENTO", double(mov));
        m_liga.valor("CONCILIACAO", conciliacao, platform::db::FieldType::Float);
        m_liga.texto("FORMA", QString(QLatin1Char(c.forma)))
            .texto("SITUACAO", situacao.isEmpty() ? QStringLiteral("L") : situacao);
        m_liga.valor("DATA_ANTERIOR", dataAnterior, platform::db::FieldType::DateTime);
        try {
            m_liga.execSQL();
        } catch (const platform::db::DatabaseError &) {
            // The key that holds a movement to one line at most.
            throw platform::Error(tomadoPorOutro(mov));
        }
    }

    QString m_alias;
    Sql m_linha, m_antes, m_marca, m_registro, m_liga;
};

} // namespace

// All or nothing for a transaction started here: if the third of five lines fails, the first two
// are undone as well. `confirmador` is declared after `tx`, so its queries are destroyed before
// any rollback runs.
void BaseConciliacao::confirmar(const std::vector<Confirmacao> &confirmacoes)
{
    if (confirmacoes.empty())
        return;
    Transacao tx(baseDe(m_alias));
    Confirmador confirmador(m_alias);
    for (const Confirmacao &c : confirmacoes)
        confirmador.linha(c);
    tx.commit();
}

// Takes one line back to pending and returns its movements to their state before the confirmation.
// A line that is not reconciled throws, and nothing changes.
void BaseConciliacao::desfazer(std::int64_t extrato, int numero)
{
    platform::db::Database &db = baseDe(m_alias);
    Transacao tx(db);
    // What must be remembered from a link once its row is deleted: a null `conciliacao` means the
    // movement had been reconciled beforehand, and `situacao` and `data` are the values to
    // restore.
    struct Ligacao {
        std::int64_t movimento;
        Variant conciliacao;
        QString forma, situacao;
        Variant data;
    };
    std::vector<Ligacao> ligacoes;
    {
        // Read before the deletes below, since these rows are the only place here that holds the
        // earlier state.
        Sql q(m_alias, QStringLiteral("SELECT /*PRG# 3730*/ X.SEQUENCIAL_MOVIMENTO_BANCARIO, X.SEQUENCIAL_CONCILIACAO, "
                                      "X.FORMA, X.SITUACAO_ANTERIOR, X.DATA_CONCILIACAO_ANTERIOR "
                                      "FROM ORBEK_FIN.EXTRATO_BANCARIO_CONCILIACAO X "
                                      "WHERE X.SEQUENCIAL_EXTRATO = :EXTRATO AND X.NUMERO_LINHA = :NUMERO"));
        q.num("EXTRATO", double(extrato)).num("NUMERO", numero);
        q.open();
        for (; !q.eof(); q.next())
            ligacoes.push_back({q.col("SEQUENCIAL_MOVIMENTO_BANCARIO").toInt64(), q.col("SEQUENCIAL_CONCILIACAO"),
                                q.col("FORMA").toString(), q.col("SITUACAO_ANTERIOR").toString(),
                                q.col("DATA_CONCILIACAO_ANTERIOR")});
    }
    {
        Sql q(m_alias, QStringLiteral("UPDATE /*PRG# 3730*/ ORBEK_FIN.EXTRATO_BANCARIO_LINHA SET SITUACAO = 'P' "
                                      "WHERE SEQUENCIAL_EXTRATO = :EXTRATO AND NUMERO_LINHA = :NUMERO AND SITUACAO = 'C'"));
        q.num("EXTRATO", double(extrato)).num("NUMERO", numero);
        if (q.execSQL() != 1)
            throw platform::Error(tr("A linha %1 do extrato não está conciliada.").arg(numero));
    }
    {
        // The links carry the keys of the reconciliation and of the movement, so they go before
        // either of those rows is deleted.
        Sql q(m_alias, QStringLiteral("DELETE /*PRG# 3730*/ FROM ORBEK_FIN.EXTRATO_BANCARIO_CONCILIACAO "
                                      "WHERE SEQUENCIAL_EXTRATO = :EXTRATO AND NUMERO_LINHA = :NUMERO"));
        q.num("EXTRATO", double(extrato)).num("NUMERO", numero);
        q.execSQL();
    }
    for (const Ligacao &l : ligacoes) {
        if (!l.conciliacao.isNull()) {
            Sql q(m_alias, QStringLiteral("DELETE /*PRG# 3730*/ FROM ORBEK_FIN.CONCILIACAO "
                                          "WHERE SEQUENCIAL_CONCILIACAO = :CHAVE"));
            q.valor("CHAVE", l.conciliacao, platform::db::FieldType::Float);
            q.execSQL();
        }
        // Form 'N' deletes the movement instead of restoring it. Otherwise a movement marked by
        // the confirmation gets its old values back: one that was 'L' with no date returns to 'L'
        // and a null date. A movement with a null `conciliacao` is left as it is, still reconciled
        // in the book.
        if (l.forma == u"N") {
            Sql q(m_alias, QStringLiteral("DELETE /*PRG# 3730*/ FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                          "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"));
            q.num("MOVIMENTO", double(l.movimento));
            q.execSQL();
        } else if (!l.conciliacao.isNull()) {
            Sql q(m_alias, QStringLiteral("UPDATE /*PRG# 3730*/ ORBEK_FIN.MOVIMENTO_BANCARIO SET SITUACAO = :SITUACAO, "
                                          "DATA_CONCILIACAO = :DATA WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"));
            q.texto("SITUACAO", l.situacao)
                .valor("DATA", l.data, platform::db::FieldType::DateTime)
                .num("MOVIMENTO", double(l.movimento));
            q.execSQL();
        }
    }
    tx.commit();
}

} // namespace orbek::conciliacao
