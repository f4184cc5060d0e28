#pragma once
// TF_Transferencia_Manual: "Transferência Bancária", the dialog that moves
// an amount between the bank screen's account and another account, also of
// another company and in another currency. The user picks the other account
// (typed or from the lookup), a transfer history, document, complement and
// value; when the two accounts' currencies differ, the destination
// currency's quotation of the day is shown and may be overwritten. On
// confirmation the currencies are read again, and one server block books
// the transfer at the quotation as stored, or at the rate typed, which then
// becomes the day's quotation: all of it or nothing. The dialog keeps
// nothing after it closes.

#include "module/framework/C_Filter.h"
#include "platform/core/datetime.h"
#include "platform/core/variant.h"
#include "platform/db/query.h"

#include <QPointer>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace Ui {
class TF_Transferencia_Manual;
}

namespace orbek {

class TNumEdit;

class TF_Transferencia_Manual : public TFilter {
    Q_OBJECT

public:
    explicit TF_Transferencia_Manual(QWidget *parent = nullptr);
    ~TF_Transferencia_Manual() override;

    // The bank screen's date, account number (the text of its account edit)
    // and account identifier; called once, before the dialog is shown.
    void SetDados(platform::DateTime p_DataMovimento, const platform::Variant &p_NumeroContaMovimento,
                  const platform::Variant &p_SeqContaMovimento);

    platform::DateTime DataMovimento;
    double NumeroContaMovimento = 0;
    double SeqContaMovimento = 0;
    // The other account: 0 before any choice and after a typed number that
    // matched none, Null after the edit was emptied or a search failed.
    platform::Variant sequencial_conta_corrente = platform::Variant(0);
    bool PesquisarConta = false;
    bool v_conta_duplicada = false;
    platform::Variant IndiceOrigem;
    platform::Variant IndiceDestino;

    platform::db::Query Q_Conta;
    platform::db::Query Q_Transferencia_Manual;

    // Controls, in tab order where they take the focus.
    QGroupBox *RadioEnviarReceber = nullptr;
    QRadioButton *RadioEnviar = nullptr;  // item 0
    QRadioButton *RadioReceber = nullptr; // item 1
    QLineEdit *edEmpresa = nullptr;
    QToolButton *b_Empresa = nullptr;
    QLabel *L_Empresa = nullptr;
    QLineEdit *edConta = nullptr;
    QToolButton *b_conta = nullptr;
    QLabel *L_Conta = nullptr;
    QWidget *pnlIndice = nullptr; // the index row, shown only between currencies
    QLabel *lblIndice = nullptr;
    QLabel *lblDataCambio = nullptr;
    TNumEdit *edtCambio = nullptr;
    QWidget *pnlDadosFinais = nullptr;
    QLabel *L_Banco = nullptr;
    QLabel *L_Agencia = nullptr;
    QLineEdit *edHistorico = nullptr;
    QToolButton *b_historico = nullptr;
    QLabel *L_Historico = nullptr;
    QLineEdit *edDocumento = nullptr;
    QLineEdit *edComplemento = nullptr;
    TNumEdit *edValor = nullptr;

    // The bank screen's account (number and name) and the transfer's date,
    // as the dialog shows them; the caption says which side the account is.
    QLabel *lblContaTela = nullptr;
    QLabel *L_ContaTela = nullptr;
    QLabel *L_Data = nullptr;

    // 0 "Enviar Transferência", 1 "Receber Transferência".
    int operacao() const;

    // The transfer was booked (the server block committed); the bank screen
    // then tells a failed refresh apart from a failed transfer.
    bool gravada() const { return m_gravada; }

    // The largest value a transfer takes: the day's debit and credit totals
    // (NUMBER(15,2)) must hold it beside the day's other movements and
    // after the conversion into the other currency.
    static constexpr double kValorMaximo = 999999999999.99;
    // The rate lands in the quotation and in TC_VALOR, NUMBER(18,8).
    static constexpr double kCambioMaximo = 9999999999.99;

    // Handlers.
    void FormShow();
    void edEmpresaExit();
    bool edEmpresaKeyDown(QKeyEvent *event);
    void edEmpresaChange();
    void b_EmpresaClick();
    void edContaExit();
    bool edContaKeyDown(QKeyEvent *event);
    void edContaChange();
    void b_contaClick();
    void edHistoricoExit();
    bool edHistoricoKeyDown(QKeyEvent *event);
    void b_historicoClick();
    void B_OKClick() override;
    void RadioEnviarReceberClick();

protected:
    bool FormKeyPress(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The steps of building the form, in order.
    void nomeiaControles();
    void preparaEdicoes();
    void preparaConsultas();
    void ligaEventos();

    // One side of the transfer: account number, identifier and company.
    struct Lado {
        platform::Variant numero;
        platform::Variant sequencial;
        platform::Variant empresa;
    };
    Lado ladoTela() const;
    Lado ladoDialogo() const;
    Lado origem() const;
    Lado destino() const;

    // The account's column; a database error reaches the caller.
    platform::Variant campoConta(const QString &coluna, const platform::Variant &conta,
                                 const platform::Variant &empresa, const platform::Variant &sequencial);
    platform::Variant BuscaCampoConta(const QString &coluna, const platform::Variant &conta,
                                      const platform::Variant &empresa, const platform::Variant &sequencial);
    // An index's column and the day's quotation; errors reach the caller.
    platform::Variant BuscaCampoIndice(const QString &coluna, const platform::Variant &indice);
    double BuscaCotacao(const platform::Variant &indice, platform::DateTime data);
    void CalculaIndices();
    void AtualizaCambio();
    // The index row covered: no description, rate 0, nothing read.
    void cobreCambio();
    // The rate shown is still the quotation read for the row.
    bool cambioComoLido() const;
    // At confirmation: the indices and the quotation read again, strictly.
    // False, after showing the row again and saying so, when they are no
    // longer what the row showed; `cotacao` is the rate to send.
    bool cambioConfere(double &cotacao, bool &gravaCotacao);

    // The screen's company: the current row of its company list, now.
    platform::Variant empresaTela() const;
    // Reopens Q_Conta for the chosen identifier and fills the edit and the
    // labels, bank and agency code and name joined by `juncao`.
    void carregaConta(const QString &juncao);
    // No account: identifier Null, the edit emptied, the labels "-".
    void limpaConta();
    // A typed account that is inactive: said so, none chosen, the number
    // kept for the user to correct; ends with the silent abort.
    [[noreturn]] void recusaContaInativa(const QString &digitada);
    // What a transfer needs besides the value; false after saying so.
    bool contaEHistoricoInformados();
    // Document and complement hold only text the database stores as typed.
    bool textoAceito(QLineEdit *edit, const QString &campo);
    bool valorNoLimite(TNumEdit *edit, double maximo);
    // Tab or Enter in the account edit: the account is searched first, so
    // that the rate, when its row appears, is the next field.
    bool avancaDaConta(QKeyEvent *event);
    // The bank screen's account and its side of the transfer.
    void mostraContaTela();
    // The focus into `field` without the exit checks of the field left.
    bool focaCampo(QWidget *field);
    // The company or history lookup through F_PesquisaGlobal: the chosen
    // code goes into `edit` and its exit handling runs.
    void pesquisa(QLineEdit *edit, const QStringList &sql, int resultField, void (TF_Transferencia_Manual::*saida)());
    void retranslate();
    // "Câmbio de " and the transfer's date.
    void mostraDataCambio();

    std::unique_ptr<Ui::TF_Transferencia_Manual> form;
    // Set while the account edit's exit runs; the account lookup then keeps
    // the user in the edit instead of moving the focus itself.
    bool m_saindoDaConta = false;
    bool m_gravada = false;
    // What the index row shows: the indices it was computed for (both Null
    // while covered after a failed read) and the quotation read, whole.
    platform::Variant m_linhaOrigem;
    platform::Variant m_linhaDestino;
    double m_cotacaoLida = 0;
    QString m_nomeContaTela;
};

// The dialog of the transfer in progress; empty between transfers.
extern QPointer<TF_Transferencia_Manual> F_Transferencia_Manual;

} // namespace orbek
