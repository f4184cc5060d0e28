#pragma once
// TF_Conciliacao_Bancaria: "Conciliação Bancária". The user picks a company
// and one of its accounts (the bank screen's lookups), opens the bank's
// statement file (OFX or CNAB 240) or one imported before, and sees the
// statement's lines beside the candidate movements, each line with its
// state. Confirming reconciles every chosen line in one transaction;
// undoing puts a line back; the report prints statement against book, and
// the chart shows the period's balances day by day.

#include "module/conciliacao/U_Conciliacao_Casamento.h"
#include "module/conciliacao/U_Conciliacao_Extrato.h"
#include "module/framework/C_Form5.h"
#include "module/framework/permissions.h"
#include "platform/core/variant.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"

#include <QDate>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;
class QToolButton;
class QCheckBox;
class QSpinBox;

namespace Ui {
class TF_Conciliacao_Bancaria;
}
namespace platform::ui {
class DbLookupComboBox;
}
namespace platform::report {
class Band;
}
QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace orbek {

namespace moduledata {
class ModuleQuery;
}

// One day of the period: the book's balance, the bank screen's "Saldo
// Extrato Banco" and the statement's own running balance, in cents.
struct SaldoDia {
    QDate dia;
    std::int64_t livro = 0;
    std::int64_t banco = 0;
    std::optional<std::int64_t> extrato;
};

class TF_Conciliacao_Bancaria : public TF_Single_Form5 {
    Q_OBJECT

public:
    explicit TF_Conciliacao_Bancaria(QWidget *parent = nullptr);
    ~TF_Conciliacao_Bancaria() override;

    // Opens on this company, account (SEQUENCIAL_CONTA_CORRENTE) and day,
    // as the bank screen hands them over.
    void abreEm(const platform::Variant &empresa, const platform::Variant &seqConta, const QDate &dia);

    // Reads a statement file and imports it for the chosen account; the
    // screen then shows it. The message says what was added.
    void importaArquivo(const QString &caminho);
    // Shows a statement imported before.
    void abreExtrato(std::int64_t chave);
    void confirma();       // every chosen line not yet reconciled
    void desfazLinha();    // the current line's reconciliation
    void escolheMarcados(); // the ticked candidates for the current line
    void liberaLinha();
    void criaMovimento();  // from the current line, through the bank screen's "Novo"
    // The reconciliation report as a PDF; false when there is nothing to print.
    bool exportaRelatorio(const QString &arquivo);
    std::vector<SaldoDia> saldosDoPeriodo() const;

    // Picks the file to open (a file dialog); tests put their own.
    std::function<QString(const QString &pasta)> escolheArquivo;
    // Picks one of the account's imported statements; 0 for none.
    std::function<std::int64_t(const std::vector<conciliacao::ResumoExtrato> &)> escolheExtrato;

    // What the screen holds, for the forms and tests that read it.
    platform::Variant seq_conta;
    platform::db::Query Q_Empresa;
    platform::db::DataSource DS_Empresa;
    platform::ui::DbLookupComboBox *DBLookupComboBox1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QToolButton *b_Conta = nullptr;
    QLabel *Label14 = nullptr;
    QComboBox *cbFiltro = nullptr;
    QSpinBox *edDias = nullptr;
    QTableWidget *gdLinhas = nullptr;
    QTableWidget *gdMovimentos = nullptr;
    QCheckBox *ckTodos = nullptr;
    QTabWidget *tabs = nullptr;
    QChartView *grafico = nullptr;
    QLabel *lbResumo = nullptr;
    QToolButton *B_Abrir = nullptr;
    QToolButton *B_Importados = nullptr;
    QToolButton *B_Confirma = nullptr;
    QToolButton *B_Desfaz = nullptr;
    QToolButton *B_Imprime = nullptr;

    const conciliacao::Conciliacao &conciliacao() const { return m_conc; }
    const std::optional<conciliacao::ExtratoGravado> &extrato() const { return m_extrato; }
    // The row of gdLinhas showing statement line `i` (-1 when filtered out).
    int linhaNaGrade(size_t i) const;

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montaTela();
    void criaBotoes();
    void ligaEventos();
    void contaSaiu();
    // The file read and checked against the chosen account; none after a
    // message (or a cancelled reading).
    std::optional<conciliacao::Extrato> leArquivo(const QString &caminho);
    void pesquisaConta();
    void abreConta();
    void recasa();
    void preencheLinhas();
    void preencheMovimentos();
    void atualizaGrafico();
    void atualizaComandos();
    void retranslate();
    int linhaAtual() const;
    QString textoLinha(size_t i) const;
    QString pastaLembrada() const;
    // The report's pieces.
    QString situacaoNoRelatorio(const moduledata::ModuleQuery &q) const;
    void cabecalhoDoRelatorio(platform::report::Band &topo) const;
    void resumoDoRelatorio(platform::report::Band &rodape, qreal largura, std::int64_t extrato, std::int64_t livro,
                           std::int64_t soLivro, int semMovimento) const;

    std::unique_ptr<Ui::TF_Conciliacao_Bancaria> form;
    conciliacao::Conciliacao m_conc;
    std::optional<conciliacao::ExtratoGravado> m_extrato;
    framework::Permissions m_direitos;
    bool m_pesquisar = false;
    QString m_nomeConta;
};

class TF_Movimento_Bancario_Novo;
// Puts "Conciliação &Bancária" (Ctrl+B) on the bank screen's popup menu: it
// opens the reconciliation on the screen's account and date, and the bank
// screen reads its balance again afterwards.
void ofereceConciliacao(TF_Movimento_Bancario_Novo &tela);

} // namespace orbek
