#pragma once
// Matching a bank statement to the account's movements, in memory, with no
// database and no screen: for each statement line, the unreconciled
// movements of the same direction and amount whose date window holds the
// line's date. One candidate (or one whose document agrees) is matched
// automatically; several are offered, nearest date first; none leaves the
// line to the user, who may pick movements whose sum equals it. A line is
// matched once at most, a movement reconciled once at most.
//
// Candidates are indexed by (direction, amount) and by date inside each
// group, so a line looks only at the movements of its own amount around its
// own date: the work grows with the lines and their candidates, never with
// lines times the account's history.

#include "module/conciliacao/leitura/extrato.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace orbek::conciliacao {

// A movement of the book that a line may reconcile.
struct Movimento {
    std::int64_t chave = 0; // SEQUENCIAL_MOVIMENTO_BANCARIO
    QDate data;
    QDate vencimento; // invalid when the movement has none
    std::int64_t valorCentavos = 0; // > 0
    Direcao direcao = Direcao::Debito;
    QString documento;
    bool cheque = false;
    QString historico; // for people
    // Reconciled by the book already (by hand, before any statement), on
    // this day: only a line of that very day may take it.
    QDate conciliadoEm;
};

struct Regras {
    // Days after a movement's date (or due date) within which the bank
    // may report it. A cheque with a due date is looked for up to that date.
    int diasTolerancia = 3;
};

enum class Estado {
    Automatica,         // one candidate, or the one whose document agrees
    Sugerida,           // several candidates: the nearest is offered
    Manual,             // the user chose the movements
    SemCorrespondencia, // nothing found, nothing chosen
    Conciliada,         // reconciled before (read from the database)
};

// How a line stands: the movements it reconciles (when chosen) and the
// candidates found for it, nearest date first.
struct Casamento {
    Estado estado = Estado::SemCorrespondencia;
    std::vector<std::int64_t> movimentos;
    std::vector<std::int64_t> candidatos;
    bool criarMovimento = false; // the user will create the movement from the line
};

// Whether the line's date lies in the movement's window.
bool naJanela(const LinhaExtrato &linha, const Movimento &mov, const Regras &regras);
// Document numbers compared as the banks print them: digits only, without
// leading zeros ("000123" and "123" agree; "CH 123" and "123" too).
bool documentosConferem(const QString &a, const QString &b);

// The text of a state, for the screen and the report.
QString textoEstado(Estado estado);

// A statement's matching, kept while the user works on it.
class Conciliacao {
    Q_DECLARE_TR_FUNCTIONS(Conciliacao)

public:
    Conciliacao() = default;
    Conciliacao(std::vector<LinhaExtrato> linhas, std::vector<Movimento> movimentos, Regras regras = {});

    // Matches every line not yet reconciled; the choices made are dropped.
    // `conciliadas` holds, for each line reconciled before, the movements it
    // reconciled (empty for the others).
    void casar(const std::vector<std::vector<std::int64_t>> &conciliadas = {});

    const std::vector<LinhaExtrato> &linhas() const { return m_linhas; }
    const std::vector<Movimento> &movimentos() const { return m_movimentos; }
    const Casamento &casamento(size_t linha) const { return m_casamentos.at(linha); }
    const Movimento *movimento(std::int64_t chave) const;
    const Regras &regras() const { return m_regras; }

    // The user's choice for a line: movements of its direction, free,
    // whose sum equals the line. A refusal throws platform::Error with the
    // reason for people; nothing changes then.
    void escolher(size_t linha, const std::vector<std::int64_t> &chaves);
    // The line will be reconciled with the movement `chave`, just created
    // from it.
    void criarMovimento(size_t linha, std::int64_t chave);
    // Takes the line's choice back: it waits for the user again.
    void liberar(size_t linha);
    // The line that holds the movement; -1 for none.
    int linhaDoMovimento(std::int64_t chave) const;
    // Free movements of the line's direction, nearest date first: what the
    // user may pick from for a line without a candidate.
    std::vector<std::int64_t> livres(size_t linha) const;

private:
    using Chave = std::pair<int, std::int64_t>; // direction, amount
    struct Grupo {
        std::vector<size_t> porData; // movement indices, by date
        int alcanceDias = 0;         // widest window of the group
    };
    std::vector<size_t> achaCandidatos(const LinhaExtrato &linha) const;
    void ordenaPorProximidade(const LinhaExtrato &linha, std::vector<std::int64_t> &chaves) const;
    // The candidates no line holds yet.
    std::vector<size_t> livres(const std::vector<size_t> &candidatos) const;
    // The one a line takes by itself among `livres`, if any.
    std::optional<size_t> automatico(const LinhaExtrato &linha, const std::vector<size_t> &livres) const;
    // One round of automatic matches over the lines pending; true when one was made.
    bool casaAutomaticas(const std::vector<std::vector<size_t>> &candidatos, std::vector<size_t> &pendentes);
    void prende(size_t linha, const std::vector<std::int64_t> &chaves);
    void solta(size_t linha);

    std::vector<LinhaExtrato> m_linhas;
    std::vector<Movimento> m_movimentos;
    Regras m_regras;
    std::vector<Casamento> m_casamentos;
    std::map<Chave, Grupo> m_grupos;
    std::unordered_map<std::int64_t, size_t> m_indice; // key → movement index
    std::unordered_map<std::int64_t, size_t> m_usado;  // key → line holding it
};

} // namespace orbek::conciliacao
