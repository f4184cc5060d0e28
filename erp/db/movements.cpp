/*
 * Inserts each movement and, where its fields call for them, its reconciliation, reversal and link
 * rows, through statements prepared once per writer. Movement keys come from the caller, while the
 * keys of the other rows are counted here from 1. The highest key of each table is kept, so that
 * raiseSequences can afterwards move the database's sequences past them.
 */
#include "erp/db/movements.h"

#include "erp/db/money.h"
#include "erp/db/sequence.h"
#include "erp/db/sqlite_file.h"

#include <algorithm>

namespace erp::db {

struct MovementWriter::Impl {
    // The literal 0 among the values is IMPRIME_RECIBO, so from ?19 on a parameter's number is one
    // less than its column's position. The statements belong to the file's connection, which must
    // stay open as long as the writer lives.
    explicit Impl(SqliteFile &file)
        : movement(file.handle(),
                   "INSERT INTO ORBEK_FIN__MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
                   "DATA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, DOCUMENTO, "
                   "COMPLEMENTO, NOMINAL, VALOR, ORIGEM, SITUACAO, DATA_CONCILIACAO, DATA_VENCIMENTO, "
                   "USUARIO_ESTORNO, JUSTIFICATIVA_ESTORNO, DATA_ESTORNO, IMPRIME_RECIBO, TC_VALOR, TRANSFERENCIA, "
                   "ID_MOVIMENTO_CONTRAPARTIDA, DATA_CRIACAO) VALUES "
                   "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, 0, ?19, ?20, "
                   "?21, ?22)"),
          conciliacao(file.handle(),
                      "INSERT INTO ORBEK_FIN__CONCILIACAO (SEQUENCIAL_CONCILIACAO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
                      "DATA, USUARIO) VALUES (?1, ?2, ?3, 'MARIA.SILVA')"),
          estorno(file.handle(),
                  "INSERT INTO ORBEK_FIN__ESTORNO_PAGAMENTO (SEQUENCIAL_ESTORNO_PAGAMENTO, ID_MOVIMENTO_ESTORNADO, "
                  "DATA, USUARIO, JUSTIFICATIVA) VALUES (?1, ?2, ?3, ?4, ?5)"),
          relacao(file.handle(),
                  "INSERT INTO ORBEK_FIN__RELACIONA_MOVTO_BANCARIO (SEQUENCIAL_RELACIONA, "
                  "SEQUENCIAL_MOVIMENTO_BANCARIO, TIPO_DOCUMENTO, NUMERO_DOCUMENTO, VALOR) VALUES (?1, ?2, ?3, ?4, ?5)")
    {
    }

    SqliteStatement movement;
    SqliteStatement conciliacao;
    SqliteStatement estorno;
    SqliteStatement relacao;
    Keys keys;
};

MovementWriter::MovementWriter(SqliteFile &file) : d(std::make_unique<Impl>(file)) {}
MovementWriter::~MovementWriter() = default;

namespace {

// Writes 0 as NULL, so a real 0 cannot be stored through it.
void bindKey(SqliteStatement &st, int index, std::int64_t value)
{
    value ? st.bind(index, value) : st.bindNull(index);
}

} // namespace

void MovementWriter::write(const Movement &m)
{
    SqliteStatement &st = d->movement;
    st.bind(1, m.seq).bind(2, m.conta).bind(3, m.day).bind(4, m.especie);
    bindKey(st, 5, m.historico);
    bindKey(st, 6, m.empenho);
    bindKey(st, 7, m.objeto);
    st.bind(8, m.documento).bind(9, m.complemento).bind(10, m.nominal).bind(11, fromCents(m.cents))
        .bind(12, m.origem).bind(13, m.conciliacao ? "C" : "L");
    // With `conciliacaoSemData` the movement still has SITUACAO C but no date; the day goes only
    // into the CONCILIACAO row below.
    bindKey(st, 14, m.conciliacaoSemData ? 0 : m.conciliacao);
    bindKey(st, 15, m.vencimento);
    // User and reason count only with a reversal day; the generator may leave them set after
    // dropping the day.
    st.bind(16, m.estorno ? m.usuarioEstorno : QString()).bind(17, m.estorno ? m.justificativaEstorno : QString());
    bindKey(st, 18, m.estorno);
    st.bind(19, m.tcValor);
    // Stored as 1 or NULL, not as 0.
    m.transferencia ? st.bind(20, 1) : st.bindNull(20);
    bindKey(st, 21, m.contrapartida);
    st.bind(22, m.criacao).run();
    // The caller may write movements in any order of keys, so the highest is kept and not the
    // latest.
    d->keys.movimento = std::max(d->keys.movimento, m.seq);

    if (m.conciliacao)
        d->conciliacao.bind(1, ++d->keys.conciliacao).bind(2, m.seq).bind(3, m.conciliacao).run();
    if (m.estorno)
        d->estorno.bind(1, ++d->keys.estorno).bind(2, m.seq).bind(3, m.estorno).bind(4, m.usuarioEstorno)
            .bind(5, m.justificativaEstorno).run();
    // The link carries the movement's full amount and its own document number.
    if (m.relacao)
        d->relacao.bind(1, ++d->keys.relacao).bind(2, m.seq).bind(3, QString(QLatin1Char(m.relacao)))
            .bind(4, m.documento).bind(5, fromCents(m.cents)).run();
}

const MovementWriter::Keys &MovementWriter::keys() const { return d->keys; }

// Works on the sequence file beside the database, not through the writer's connection, so call it
// once the rows are committed.
void raiseSequences(const QString &databasePath, const MovementWriter::Keys &keys)
{
    SequenceStore sequences(sequenceFilePath(databasePath));
    sequences.raiseTo(QStringLiteral("ORBEK_FIN.SQ_MOVIMENTO_BANCARIO"), keys.movimento);
    sequences.raiseTo(QStringLiteral("ORBEK_FIN.SQ_CONCILIACAO"), keys.conciliacao);
    sequences.raiseTo(QStringLiteral("ORBEK_FIN.SQ_ESTORNO_PAGAMENTO"), keys.estorno);
    sequences.raiseTo(QStringLiteral("ORBEK_FIN.SQ_RELACIONA_MOVTO_BANCARIO"), keys.relacao);
}

} // namespace erp::db
