#pragma once
// TF_Movimento_Bancario_Detalhe_Novo: the record-entry form of one bank
// movement, "Detalhes Movimento de Contas". It owns no dataset for the
// movement: its edits are bound to the bank screen's list row through the
// screen's DS_Movimento_Bancario and its balance box to DS_Saldo. While the
// user types it fetches descriptions, validates codes, copies a history's
// defaults and derives the cost object from the accounting account.

#include "module/framework/C_DetailGrid2.h"
#include "platform/core/variant.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"

#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QToolButton;
class QFrame;

namespace Ui {
class TF_Movimento_Bancario_Detalhe_Novo;
}
namespace platform::ui {
class DbEdit;
class DbDateEdit;
class DbText;
} // namespace platform::ui

namespace orbek {

class TF_Movimento_Bancario_Novo;

class TF_Movimento_Bancario_Detalhe_Novo : public TF_DetailGrid2 {
    Q_OBJECT

public:
    explicit TF_Movimento_Bancario_Detalhe_Novo(QWidget *parent = nullptr);
    ~TF_Movimento_Bancario_Detalhe_Novo() override;

    // Re-reads the accounting account of a commitment (unified chart) for
    // the screen's company and derives the cost-object field from it; may
    // put the movement record into edit.
    void verifica_conta_contabil(double codigo_empenho);

    // Moves the focus without running the exit checks of the field left:
    // the form (or the save's checks) decides where the user goes after a
    // refused code.
    void focaCampo(QWidget *field);

    double CodigoHistorico = 0;
    int plano_contas_unificado = 0;

    platform::db::Query Q_Conta_Contabil;
    platform::db::Query Q_Historico;
    platform::db::Query Q_ContaContabil;
    platform::db::DataSource DataSource1;

    // Entry fields, for the screen's post checks and the tests.
    platform::ui::DbEdit *DBEdit4 = nullptr; // history
    platform::ui::DbEdit *DBEdit1 = nullptr; // species
    platform::ui::DbEdit *DBEdit2 = nullptr; // document
    platform::ui::DbEdit *DBEdit3 = nullptr; // commitment / accounting account
    platform::ui::DbEdit *DBEdit6 = nullptr; // cost object
    platform::ui::DbEdit *DBEdit5 = nullptr; // complement
    platform::ui::DbEdit *DBEdit7 = nullptr; // nominal
    platform::ui::DbEdit *DBEdit8 = nullptr; // value
    platform::ui::DbEdit *DBEdit9 = nullptr; // exchange rate
    platform::ui::DbDateEdit *DBDateEdit1 = nullptr; // due date
    QLabel *Label3 = nullptr;  // "Empenho" / "Conta Contábil"
    QLabel *Label10 = nullptr; // "Data Vencimento"
    QLabel *Label11 = nullptr; // "Valor Câmbio"
    QFrame *Panel1 = nullptr;  // balance box
    QFrame *Panel3 = nullptr;  // accounting-account line
    QToolButton *b_Historico = nullptr;
    QToolButton *b_Especie = nullptr;
    QToolButton *b_Empenho = nullptr;
    QToolButton *b_Objeto_Custo = nullptr;

    // Handlers.
    void FormCreate();
    void FormShow() override;
    void FormClose(bool &canClose) override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    void DBEdit4Exit();
    bool DBEdit4KeyDown(QKeyEvent *event);
    void DBEdit1Exit();
    bool DBEdit1KeyDown(QKeyEvent *event);
    void DBEdit3Exit();
    bool DBEdit3KeyDown(QKeyEvent *event);
    void DBEdit6Exit();
    bool DBEdit6KeyDown(QKeyEvent *event);
    // The value must fit the day's totals and the balance it adds to.
    void DBEdit8Exit();
    void b_HistoricoClick();
    void b_EspecieClick();
    void b_EmpenhoClick();
    void b_Objeto_CustoClick();

protected:
    // The edits' own keys come before the base's Enter navigation.
    bool FormKeyPress(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The steps of building the form, in order.
    void nomeiaControles();
    void preparaConsultas();
    void ligaEventos();

    // How an entry field looks: editable, locked because the movement is
    // read-only or the field is derived, or locked by the chosen history.
    enum class Aparencia { Editavel, Bloqueado, TravadoHistorico };
    void aplica(QWidget *edit, QToolButton *button, Aparencia aparencia);

    TF_Movimento_Bancario_Novo *tela() const;
    platform::db::Query &movimento() const;
    double empresa() const;
    void vincula();
    void dimensiona();
    void mostraTitulos();
    void reabreContaContabil();
    void reabreSaldo();
    // Runs a save of the base (`save`); a movement another user changed or
    // deleted since it was read is left unsaved, the user told, the form
    // closed and the list read again. False when nothing was saved so.
    bool gravaOuRecarrega(const std::function<void()> &save);
    // After a committed save: the balance read again, or the user told it
    // could not be.
    void reabreSaldoGravado();
    void recusa(const QString &mensagem, QWidget *field);
    platform::Variant pesquisa(const QStringList &sql, int resultField, bool wordSearch,
                               const std::function<void(platform::db::Query &)> &bind = {});

    std::unique_ptr<Ui::TF_Movimento_Bancario_Detalhe_Novo> form;
    bool m_focandoCampo = false;
    QPointer<QWidget> m_campoRecusado;
};

// The one instance; the bank screen creates and owns it.
extern QPointer<TF_Movimento_Bancario_Detalhe_Novo> F_Movimento_Bancario_Detalhe_Novo;

} // namespace orbek
