#pragma once
// TF_Movimento_Bancario_Novo: the bank-movement screen "Movimento de
// Contas". The user picks a company, one of its bank accounts and a date;
// the screen shows the account's labels, six balance figures and the day's
// movements, and adds, changes and deletes movements through the movement
// detail form, which edits the list's current row in place.

#include "module/framework/C_EntryGrid2.h"
#include "platform/core/datetime.h"
#include "platform/core/variant.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QFrame;

namespace Ui {
class TF_Movimento_Bancario_Novo;
}
namespace platform::ui {
class DbEdit;
class DbGrid;
class DbLookupComboBox;
class DbText;
} // namespace platform::ui

namespace orbek {

class TF_Movimento_Bancario_Detalhe_Novo;
class TF_Transferencia_Manual;

class TF_Movimento_Bancario_Novo : public TF_EntryGrid2 {
    Q_OBJECT

public:
    explicit TF_Movimento_Bancario_Novo(QWidget *parent = nullptr);
    ~TF_Movimento_Bancario_Novo() override;

    // The date edit's date; Null while it holds no valid date.
    platform::Variant dataInformada() const;
    // Puts a date into the date edit (Null empties it), as if typed.
    void setDataInformada(const platform::Variant &date);

    // Screen state, in the order the screen keeps it.
    bool PesquisarConta = false;
    bool v_conta_duplicada = false;
    double indice_conta = 0;
    platform::Variant seq_conta;
    platform::Variant old_seq_conta;
    platform::DateTime data;

    // Queries on "Data_Base" and their data sources.
    platform::db::Query Q_Empresa;
    platform::db::Query Q_Conta;
    platform::db::Query Q_VerificaPermissao;
    platform::db::Query Q_Saldo;
    platform::db::Query Q_Movimento_Bancario;
    platform::db::Query Q_Empenho;
    platform::db::UpdateSql Upd_Movimento_Bancario;
    platform::db::DataSource DS_Empresa;
    platform::db::DataSource DS_Saldo;
    platform::db::DataSource DS_Movimento_Bancario;

    // The top panel's controls and the grid, for the forms that read them
    // (the detail and transfer forms read the company and the account).
    platform::ui::DbLookupComboBox *DBLookupComboBox1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QToolButton *b_Conta = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label12 = nullptr;
    QLineEdit *DateEdit1 = nullptr;
    QFrame *Panel2 = nullptr;
    QCheckBox *ckbxDemonstrativos = nullptr;
    QToolButton *b_executa = nullptr;
    QToolButton *b_transferencia = nullptr;
    platform::ui::DbGrid *DBGrid1 = nullptr;

    // Handlers.
    void FormCreate();
    void FormShow() override;
    void FormDestroy() override;
    bool FormKeyDown(QKeyEvent *event);
    void DBLookupComboBox1CloseUp();
    void Edit2Enter();
    void Edit2Change();
    bool Edit2KeyDown(QKeyEvent *event);
    void Edit2Exit();
    void b_ContaClick();
    void DateEdit1Exit();
    void ckbxDemonstrativosClick();
    void b_executaClick();
    void Q_SaldoAfterOpen();
    void Q_Movimento_BancarioAfterOpen();
    void Q_Movimento_BancarioAfterScroll();

    // Editing commands and the list's rules.
    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void DBGrid1DblClick();
    void b_transferenciaClick();
    void Q_Movimento_BancarioBeforeInsert();
    void Q_Movimento_BancarioAfterInsert();
    void Q_Movimento_BancarioBeforePost();
    void Q_Movimento_BancarioBeforeDelete();
    void Q_Movimento_BancarioAfterDelete();

    // Closes and reopens the balance with the parameters it holds. The
    // panel keeps its figures until the new ones are read.
    void reabreSaldo();
    // The movement `chave` changed or was deleted by someone else since it
    // was read: the user is told which, and the list is read again on it.
    void movimentoMudou(const platform::Variant &chave);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void Novo1Click() override;

private:
    // The steps of building the screen, in order.
    void montaTela();
    void criaBotaoTransferencia();
    void preparaConsultas();
    void preparaMovimentos();
    void ligaControles();
    void ligaEventos();
    // The checks before a movement is saved, in order; each refuses the
    // movement with its message.
    void verificaHistorico();
    void verificaObrigatorios();
    // A check refuses the movement: the message, the detail form's field
    // `edit` focused, and the save stops silently.
    void recusaNoCampo(const QString &mensagem, platform::ui::DbEdit *TF_Movimento_Bancario_Detalhe_Novo::*edit);
    QString tituloDoCampo(platform::ui::DbEdit *TF_Movimento_Bancario_Detalhe_Novo::*edit, const QString &padrao) const;
    void verificaEmpenho(int plano);
    void verificaObjetoDeCusto(TF_Movimento_Bancario_Detalhe_Novo *detalhe, int plano);
    void verificaContaContabil(TF_Movimento_Bancario_Detalhe_Novo *detalhe, int plano);
    // A field of the movement being saved.
    platform::db::Field &campo(const char *nome);
    // Runs the query: balance and list for seq_conta on the date edit's date.
    void executaConsulta();
    // The panel told of the balance again after a reading that failed left
    // it showing the figures read before.
    void liberaSaldo();
    bool m_saldoRetido = false;
    // Company, account and date as the user left them (memory()).
    void restauraEscolhas();
    // The account lookup dialog.
    void pesquisaConta();
    // Reads the chosen account (Q_Conta) and fills the labels.
    void abreConta();
    // The currency of the chosen account: what new movements take.
    double indiceDaConta() const;
    // No account chosen: the edit and the labels emptied, "&Novo" off.
    void semConta();
    void limpaLabels();
    void preencheLabels();
    void habilitaNovo();
    // The command rule for the list's current row.
    void regraComandos();
    void setComandos(bool altera, bool exclui);
    void retranslate();
    void ajustaColunas();
    static bool colunaDeTexto(const QString &campo);
    void abreNaLarguraDasColunas();

    // Set while the account edit's exit runs: the user then stays in it
    // when m_ficaNaConta is set (not found, or the lookup dialog shown).
    bool m_saindoDaConta = false;
    // The connection's company, fixed while the screen is open: read once
    // when it shows, remembered beside the choices of every query.
    double m_empresaSessao = 0;
    bool m_ficaNaConta = false;
    bool m_saindoDaData = false;
    // The last query was refused for want of a date.
    bool m_dataInvalida = false;

    QPointer<TF_Movimento_Bancario_Detalhe_Novo> m_detalhe;
    QWidget *m_conteudo = nullptr; // the screen's own controls, in the base's client area
    std::unique_ptr<Ui::TF_Movimento_Bancario_Novo> form;
};

// The screen created last; empty once it is destroyed. The detail and
// transfer forms read the company, list and balance through it.
extern QPointer<TF_Movimento_Bancario_Novo> F_Movimento_Bancario_Novo;

} // namespace orbek
