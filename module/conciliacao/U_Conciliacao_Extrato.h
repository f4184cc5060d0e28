#pragma once
// The reconciliation's database side: importing a statement (its lines
// unique per account by the bank's line id), reading the account's
// movements a statement may reconcile, confirming a reconciliation in one
// transaction and undoing it. Every statement runs on one connection alias
// ("Data_Base" on the screen), in the ERP's own dialect.

#include "module/conciliacao/U_Conciliacao_Casamento.h"
#include "module/conciliacao/leitura/extrato.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace orbek::conciliacao {

// A line as it was stored, with what it reconciled.
struct LinhaGravada {
    int numero = 0; // NUMERO_LINHA, 1-based in the statement
    LinhaExtrato linha;
    bool conciliada = false;
    std::vector<std::int64_t> movimentos; // reconciled by it
};

struct ExtratoGravado {
    std::int64_t chave = 0; // SEQUENCIAL_EXTRATO
    std::int64_t conta = 0; // SEQUENCIAL_CONTA_CORRENTE
    QString formato;
    QString arquivo;
    QDate inicio, fim;
    std::optional<std::int64_t> saldoInicialCentavos, saldoFinalCentavos;
    std::vector<LinhaGravada> linhas;
};

struct Importacao {
    std::int64_t extrato = 0; // the statement now holding the lines (0: none)
    int novas = 0;            // lines added
    int repetidas = 0;        // lines already imported before, left out
};

// The user cancelled the import: nothing was written.
class ImportacaoCancelada : public platform::Error {
public:
    using platform::Error::Error;
};

// One line's confirmation: the movements it reconciles on its date.
struct Confirmacao {
    std::int64_t extrato = 0;
    int numero = 0;
    QDate data; // the bank's date: the movements' DATA_CONCILIACAO
    std::vector<std::int64_t> movimentos;
    char forma = 'A'; // 'A', 'S', 'M' or 'N' (created from the line)
    // Those of `movimentos` the book had reconciled already (read so): the
    // line only confirms them. Any other found reconciled refuses the whole.
    std::vector<std::int64_t> jaConciliados = {};
};

// An imported statement as the screen lists them.
struct ResumoExtrato {
    std::int64_t chave = 0;
    QString formato, arquivo;
    QDate inicio, fim;
    int linhas = 0, conciliadas = 0;
};

class BaseConciliacao {
    Q_DECLARE_TR_FUNCTIONS(BaseConciliacao)

public:
    explicit BaseConciliacao(QString alias);

    // (lines done, lines in all) → false to cancel.
    using Progresso = std::function<bool(int, int)>;

    // Writes the statement's new lines under a new statement of `conta`,
    // in one transaction. Lines whose bank id the account already holds are
    // left out; when every line was imported before nothing is written and
    // `extrato` names the statement that holds them.
    Importacao importar(std::int64_t conta, const Extrato &extrato, const Progresso &progresso = {});

    ExtratoGravado ler(std::int64_t chave);
    std::vector<ResumoExtrato> extratos(std::int64_t conta);

    // The account's movements a statement of [inicio, fim] may reconcile:
    // those not reconciled whose window reaches the period, and those the
    // book reconciled within it (on that day only) that no line holds yet.
    std::vector<Movimento> candidatos(std::int64_t conta, QDate inicio, QDate fim, const Regras &regras);

    // Reconciles every line given, or none: one transaction; a line or a
    // movement that another user reconciled meanwhile refuses the whole.
    void confirmar(const std::vector<Confirmacao> &confirmacoes);
    // Puts back what the line's reconciliation changed; a movement created
    // from the line is deleted.
    void desfazer(std::int64_t extrato, int numero);

    const QString &alias() const { return m_alias; }

private:
    // The lines whose bank id the account does not hold yet; `out` counts
    // the others and names a statement that holds them.
    std::vector<const LinhaExtrato *> linhasNovas(std::int64_t conta, const Extrato &extrato, Importacao &out);

    QString m_alias;
};

// Cents of a two-place amount as the database returns it.
std::int64_t centavos(double valor);

} // namespace orbek::conciliacao
