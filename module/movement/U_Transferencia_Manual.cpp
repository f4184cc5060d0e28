/*
 * Books a manual transfer between the account open in the bank-movement screen and a second
 * account chosen in this dialog. SetDados brings in the screen's side, the exit handlers and
 * lookups of the edits resolve the other side, and the direction radios decide which of the two is
 * origin and which is destination. SetDados, a loaded account and a click on a radio each lead to
 * AtualizaCambio, which uncovers the exchange-rate row only when both currencies are known and
 * differ. B_OKClick runs the pending exit handler, checks the fields, has cambioConfere read the
 * currencies again, asks the user and only then executes the transfer statement.
 */
#include "module/movement/U_Transferencia_Manual.h"
#include "ui_U_Transferencia_Manual.h"
#include "ui_C_Filter.h"

#include "module/data/U_ORBEK.h"
#include "module/data/modulequery.h"
#include "module/framework/NumEdit.h"
#include "module/lookup/C_PesquisaGlobal.h"
#include "module/lookup/C_PesquisaGlobal5.h"
#include "module/movement/U_Movimento_Bancario_Novo.h"
#include "module/movement/U_Transferencia_Manual_sql.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/ui/exithandler.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace orbek {

using platform::DateTime;
using platform::Variant;
using platform::db::FieldType;
using moduledata::ModuleQuery;
using platform::db::Query;
using namespace platform::ui;
namespace sql = transferencia_sql;

// A QPointer, so it turns null by itself when the form is destroyed.
QPointer<TF_Transferencia_Manual> F_Transferencia_Manual;

namespace {

// Shown in the account, bank and agency labels while no account is chosen.
const QString kNenhum = QStringLiteral("-");

// The keypad flag is ignored, but any real modifier disqualifies the key: Shift+F3 is not a lookup
// request.
bool isF3(const QKeyEvent *event)
{
    return event->key() == Qt::Key_F3 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// What a numeric edit holds: its number, Null while it is empty (or holds
// only the blank a cancelled lookup leaves).
Variant valor(const QLineEdit *edit)
{
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty())
        return Variant();
    bool ok = false;
    const double numero = texto.toDouble(&ok);
    return ok ? Variant(numero) : Variant();
}

// The value as a whole number for statement text; an empty edit counts 0.
QString inteiro(const QLineEdit *edit)
{
    // The step through a 64-bit integer keeps the digits: QString::number on the double itself
    // would write 123456789012 as 1.23457e+11, which is useless in a statement or a label.
    return QString::number(std::int64_t(valor(edit).toDouble()));
}

// Null and anything that is not a number become 0, which the callers treat as "no account" by
// testing for <= 0.
double numero(const Variant &v)
{
    return v.tryDouble().value_or(0);
}

// Rounds to the two decimals the rate edit shows, halves away from zero: 5.4321 gives 5.43.
double duasCasas(double v)
{
    return std::round(v * 100) / 100;
}

// One index for both: both unknown, or the same code.
bool mesmoIndice(const Variant &a, const Variant &b)
{
    // A single unknown index never matches a known one: Null with Null is equal, Null with 3 is
    // not, 3 with 3 is. cambioConfere relies on this to notice a row that was covered after a
    // failed read.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.toDouble() == b.toDouble();
}

// Text a database column keeps as typed: no NUL (PostgreSQL cuts the text
// there) and no half of a surrogate pair (stored as "?").
bool textoGravavel(const QString &texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // A low surrogate met here stands alone, because the loop steps over the second half of
        // each valid pair.
        if (c.unicode() == 0 || c.isLowSurrogate())
            return false;
        if (c.isHighSurrogate()) {
            if (i + 1 >= texto.size() || !texto.at(i + 1).isLowSurrogate())
                return false;
            // Skips the low half just checked; otherwise the next pass would take it for a stray
            // one and refuse valid text such as an emoji.
            ++i;
        }
    }
    return true;
}

} // namespace

// The order of the steps matters: the control pointers are filled first because the steps after
// them use them, and the events are connected after the edits have received their starting values.
TF_Transferencia_Manual::TF_Transferencia_Manual(QWidget *parent)
    : TFilter(parent)
    , form(std::make_unique<Ui::TF_Transferencia_Manual>())
{
    setObjectName(QStringLiteral("F_Transferencia_Manual"));
    auto *client = new QWidget(clientArea());
    auto *clientLayout = new QVBoxLayout(clientArea());
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(client);
    form->setupUi(client);

    nomeiaControles();
    preparaEdicoes();
    preparaConsultas();
    ligaEventos();
    retranslate();
}

// The form's controls under their own names.
void TF_Transferencia_Manual::nomeiaControles()
{
    RadioEnviarReceber = form->RadioEnviarReceber;
    RadioEnviar = form->RadioEnviar;
    RadioReceber = form->RadioReceber;
    edEmpresa = form->edEmpresa;
    b_Empresa = form->b_Empresa;
    L_Empresa = form->L_Empresa;
    edConta = form->edConta;
    b_conta = form->b_conta;
    L_Conta = form->L_Conta;
    pnlIndice = form->pnlIndice;
    lblIndice = form->lblIndice;
    lblDataCambio = form->lblDataCambio;
    lblContaTela = form->lblContaTela;
    L_ContaTela = form->L_ContaTela;
    L_Data = form->L_Data;
    edtCambio = form->edtCambio;
    pnlDadosFinais = form->pnlDadosFinais;
    L_Banco = form->L_Banco;
    L_Agencia = form->L_Agencia;
    edHistorico = form->edHistorico;
    b_historico = form->b_historico;
    L_Historico = form->L_Historico;
    edDocumento = form->edDocumento;
    edComplemento = form->edComplemento;
    edValor = form->edValor;
}

void TF_Transferencia_Manual::preparaEdicoes()
{
    // Company, account and history take whole numbers only.
    for (QLineEdit *edit : {edEmpresa, edConta, edHistorico})
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,12}")), edit));
    edtCambio->setDecimals(2);
    edtCambio->setShowSeparator(true);
    edtCambio->setAlignment(Qt::AlignRight);
    edValor->setDecimals(2);
    edValor->setShowSeparator(true);
    // Empty rather than 0, so that the user has to type an amount; an amount left empty or at 0
    // must not get past confirmation.
    edValor->clear();
    // What the columns hold, on every engine; negative values pass the
    // range and are refused at confirmation.
    edDocumento->setMaxLength(20);
    edValor->setMinValue(-kValorMaximo);
    edValor->setMaxValue(kValorMaximo);
    edtCambio->setMinValue(-kCambioMaximo);
    edtCambio->setMaxValue(kCambioMaximo);
    for (TNumEdit *edit : {edValor, edtCambio}) {
        // valorNoLimite also calls this handler directly, so it has to be set on both edits. One
        // message serves both ends of the range, since the limits are symmetric and only the size
        // is named.
        edit->OnOutOfRange = [this](TNumEdit &sender) {
            showMessage(tr("Valor acima do limite: o maior aceito é %1.")
                            .arg(platform::formatFloat(QStringLiteral(",0.00"), sender.MaxValue())),
                        MessageType::Error);
        };
    }
    for (QLabel *label : {L_Conta, L_Banco, L_Agencia})
        label->setText(kNenhum);
}

void TF_Transferencia_Manual::preparaConsultas()
{
    Q_Conta.setDatabaseName(moduledata::dataBaseAlias());
    Q_Conta.setSql(sql::kConta);
    // The type is fixed once here, so carregaConta only has to set the value. The parameters of
    // the transfer statement get their types in B_OKClick instead.
    Q_Conta.paramByName(QStringLiteral("sequencial_conta_corrente")).setDataType(FieldType::Float);
    Q_Transferencia_Manual.setDatabaseName(moduledata::dataBaseAlias());
    Q_Transferencia_Manual.setSql(sql::kTransferencia);
}

void TF_Transferencia_Manual::ligaEventos()
{
    onShow = [this] { FormShow(); };
    setExitHandler(edEmpresa, this, &TF_Transferencia_Manual::edEmpresaExit);
    setExitHandler(edConta, this, &TF_Transferencia_Manual::edContaExit);
    setExitHandler(edHistorico, this, &TF_Transferencia_Manual::edHistoricoExit);
    // textoAceito has already shown the message and focused the edit; the silent abort only stops
    // the exit, without a second message.
    setExitHandler(edDocumento, [this] {
        if (!textoAceito(edDocumento, tr("Documento")))
            platform::abortSilently();
    });
    setExitHandler(edComplemento, [this] {
        if (!textoAceito(edComplemento, tr("Complemento")))
            platform::abortSilently();
    });
    // textChanged also fires when the code calls setText or clear, not just on typing. Methods
    // that write the account edit therefore have to put PesquisarConta right afterwards.
    connectGuarded(edEmpresa, &QLineEdit::textChanged, this, &TF_Transferencia_Manual::edEmpresaChange);
    connectGuarded(edConta, &QLineEdit::textChanged, this, &TF_Transferencia_Manual::edContaChange);
    connectGuarded(b_Empresa, &QToolButton::clicked, this, &TF_Transferencia_Manual::b_EmpresaClick);
    connectGuarded(b_conta, &QToolButton::clicked, this, &TF_Transferencia_Manual::b_contaClick);
    connectGuarded(b_historico, &QToolButton::clicked, this, &TF_Transferencia_Manual::b_historicoClick);
    // clicked comes once for a user's choice, whereas toggled would come from both radios and
    // refresh the rate twice. A direction set from code with setChecked does not run the handler.
    connectGuarded(RadioEnviar, &QRadioButton::clicked, this, &TF_Transferencia_Manual::RadioEnviarReceberClick);
    connectGuarded(RadioReceber, &QRadioButton::clicked, this, &TF_Transferencia_Manual::RadioEnviarReceberClick);
}

// Defined here because destroying the unique_ptr needs the complete Ui type, which the generated
// header above supplies.
TF_Transferencia_Manual::~TF_Transferencia_Manual() = default;

void TF_Transferencia_Manual::retranslate()
{
    setWindowTitle(tr("Transferência Bancária"));
    ui->B_OK->setToolTip(tr("Realiza transferência"));
    ui->B_Cancela->setToolTip(tr("Cancela operação"));
}

void TF_Transferencia_Manual::changeEvent(QEvent *event)
{
    TFilter::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && form) {
        // retranslateUi comes first because it rewrites the texts set in the form design; the
        // titles, rate date and account texts composed in code are then built again from the
        // values kept in the members.
        form->retranslateUi(form->RadioEnviarReceber->parentWidget());
        retranslate();
        mostraDataCambio();
        mostraContaTela();
    }
}

// 0 sends from the screen's account, 1 receives into it. With neither radio checked the answer is
// 0.
int TF_Transferencia_Manual::operacao() const
{
    return RadioReceber->isChecked() ? 1 : 0;
}

// Stores the screen's side of the transfer and refreshes what depends on it. The date, number and
// sequence have to be in place before mostraContaTela and AtualizaCambio run, since both read the
// members. A Null number or sequence becomes 0, and then no currency is looked up for that side.
void TF_Transferencia_Manual::SetDados(DateTime p_DataMovimento, const Variant &p_NumeroContaMovimento,
                                       const Variant &p_SeqContaMovimento)
{
    DataMovimento = p_DataMovimento;
    mostraDataCambio();
    NumeroContaMovimento = numero(p_NumeroContaMovimento);
    SeqContaMovimento = numero(p_SeqContaMovimento);
    try {
        // The name is only decoration for the label, so a failed read must not stop the dialog
        // from being filled.
        m_nomeContaTela = U_ORBEK::BuscaCampo(sql::kTabelaConta, sql::kColunaNomeConta, sql::kChaveConta, QString(),
                                              Variant(SeqContaMovimento))
                              .toString();
    } catch (const platform::Error &) {
        m_nomeContaTela.clear(); // the number alone tells the account
    }
    mostraContaTela();
    AtualizaCambio();
}

void TF_Transferencia_Manual::mostraContaTela()
{
    // The screen's account is the origin when sending and the destination when receiving, so the
    // caption follows the radios.
    lblContaTela->setText(operacao() == 0 ? tr("Origem") : tr("Destino"));
    // Number and name are joined as in "1234 - Name"; without a name only the number is shown.
    QString conta = QString::number(std::int64_t(NumeroContaMovimento));
    if (!m_nomeContaTela.isEmpty())
        conta += QStringLiteral(" - ") + m_nomeContaTela;
    L_ContaTela->setText(conta);
    L_Data->setText(platform::formatDateTime(QStringLiteral("dd/mm/yyyy"), DataMovimento));
}

void TF_Transferencia_Manual::mostraDataCambio()
{
    // The translated words sit inside double quotes so that the formatter copies them literally
    // instead of reading letters such as d and m as date codes. For 5 March 2024 the Portuguese
    // text becomes "Câmbio de 05/03/2024". A translation must not contain a double quote itself.
    lblDataCambio->setText(platform::formatDateTime(
        QLatin1Char('"') + tr("Câmbio de ") + QStringLiteral("\"dd/mm/yyyy"), DataMovimento));
}

// Sides of the transfer ----------------------------------------------------

Variant TF_Transferencia_Manual::empresaTela() const
{
    // The parent is preferred because it is the screen that owns this dialog; the global pointer
    // names merely the screen created last and serves when the parent is another kind of widget.
    TF_Movimento_Bancario_Novo *tela = qobject_cast<TF_Movimento_Bancario_Novo *>(parentWidget());
    if (!tela)
        tela = F_Movimento_Bancario_Novo.data();
    // A closed or empty company query gives Null, and campoConta then answers Null instead of
    // querying.
    if (!tela || !tela->Q_Empresa.active() || tela->Q_Empresa.isEmpty())
        return Variant();
    // Read from the current row at every call, not remembered, so it follows the screen's company.
    return tela->Q_Empresa.fieldByName(QStringLiteral("codigo_empresa")).value();
}

TF_Transferencia_Manual::Lado TF_Transferencia_Manual::ladoTela() const
{
    return {Variant(NumeroContaMovimento), Variant(SeqContaMovimento), empresaTela()};
}

TF_Transferencia_Manual::Lado TF_Transferencia_Manual::ladoDialogo() const
{
    // Built from what the dialog holds right now; the number and the company are Null while their
    // edits are empty.
    return {valor(edConta), sequencial_conta_corrente, valor(edEmpresa)};
}

TF_Transferencia_Manual::Lado TF_Transferencia_Manual::origem() const
{
    // origem and destino mirror each other, so for one radio position they always name opposite
    // sides. A change to one has to be made in the other.
    return operacao() == 0 ? ladoTela() : ladoDialogo();
}

TF_Transferencia_Manual::Lado TF_Transferencia_Manual::destino() const
{
    return operacao() == 0 ? ladoDialogo() : ladoTela();
}

// Currencies and the index row ----------------------------------------------

Variant TF_Transferencia_Manual::campoConta(const QString &coluna, const Variant &conta, const Variant &empresa,
                                            const Variant &sequencial)
{
    // A side that is not fully known has no currency. Both marks of an unchosen account stop here:
    // the 0 set by FormShow and the Null set by limpaConta.
    if (conta.isNull() || empresa.isNull() || numero(sequencial) <= 0)
        return Variant();
    // Errors of this read reach the caller. cambioConfere needs that, while the display goes
    // through BuscaCampoConta, which turns them into Null.
    ModuleQuery consulta(sql::campoConta(coluna));
    consulta.bind("conta", conta).bind("empresa", empresa).bind("sequencial_conta_corrente", sequencial);
    return consulta.primeiro();
}

Variant TF_Transferencia_Manual::BuscaCampoConta(const QString &coluna, const Variant &conta, const Variant &empresa,
                                                 const Variant &sequencial)
{
    try {
        return campoConta(coluna, conta, empresa, sequencial);
    } catch (const platform::Error &) {
        // Without the index the row stays covered; the confirmation reads
        // the indices again and shows the row when they differ.
        return Variant();
    }
}

Variant TF_Transferencia_Manual::BuscaCampoIndice(const QString &coluna, const Variant &indice)
{
    if (indice.isNull())
        return Variant();
    ModuleQuery consulta(sql::campoIndice(coluna));
    consulta.bind("codigo_indice", indice);
    return consulta.primeiro();
}

double TF_Transferencia_Manual::BuscaCotacao(const Variant &indice, DateTime data)
{
    if (indice.isNull())
        return 0;
    ModuleQuery consulta(sql::kCotacao);
    // Only the day is bound, so a time of day in the movement date cannot keep it from matching
    // that day's quotation.
    consulta.bind("INDICE", indice).bind("DATA", Variant(data.datePart()), FieldType::DateTime);
    consulta.open();
    return consulta.fieldByName(QStringLiteral("COTACAO")).asFloat();
}

void TF_Transferencia_Manual::CalculaIndices()
{
    // Both sides are read even if only one changed, because a change of direction swaps their
    // roles.
    const Lado o = origem();
    const Lado d = destino();
    IndiceOrigem = BuscaCampoConta(sql::kColunaIndice, o.numero, o.empresa, o.sequencial);
    IndiceDestino = BuscaCampoConta(sql::kColunaIndice, d.numero, d.empresa, d.sequencial);
}

void TF_Transferencia_Manual::cobreCambio()
{
    // Besides hiding the row, this forgets the currencies it stood for. With m_linhaOrigem and
    // m_linhaDestino Null, any currency found at confirmation counts as a change and has the row
    // read again.
    pnlIndice->setVisible(false);
    lblIndice->clear();
    edtCambio->setValue(0);
    m_cotacaoLida = 0;
    m_linhaOrigem = Variant();
    m_linhaDestino = Variant();
}

void TF_Transferencia_Manual::AtualizaCambio()
{
    // Covered until every part of the row is read: a failed read leaves no
    // row with a rate of 0 on the screen.
    cobreCambio();
    CalculaIndices();
    // An unknown currency is treated as equal here, so the row stays hidden until both accounts
    // are known.
    const bool mesmaMoeda = IndiceOrigem.isNull() || IndiceDestino.isNull() || mesmoIndice(IndiceOrigem, IndiceDestino);
    if (!mesmaMoeda) {
        QString descricao;
        double cotacao = 0;
        try {
            // Description and quotation are both read into locals before any control is touched,
            // so a failure of the second leaves nothing half filled.
            descricao = BuscaCampoIndice(sql::kColunaDescricao, IndiceDestino).toString();
            cotacao = BuscaCotacao(IndiceDestino, DataMovimento);
        } catch (const platform::Error &) {
            // Like an index that could not be read: the row stays covered
            // and the confirmation, reading again, shows it.
            return;
        }
        lblIndice->setText(descricao);
        edtCambio->setValue(cotacao);
        // Keeps the quotation at full precision, while the edit works with two decimals;
        // cambioComoLido and cambioConfere compare against it.
        m_cotacaoLida = cotacao;
        pnlIndice->setVisible(true);
    }
    // Recorded only when everything was read. The early return above leaves both Null, which makes
    // cambioConfere find a difference and try again.
    m_linhaOrigem = IndiceOrigem;
    m_linhaDestino = IndiceDestino;
}

bool TF_Transferencia_Manual::cambioComoLido() const
{
    // Compared at two decimals because that is what the user sees: a stored 5.4321 appears as
    // 5.43, and an exact comparison would take the untouched field for a typed rate. Typing 5.43
    // again also counts as untouched.
    return duasCasas(edtCambio->Value()) == duasCasas(m_cotacaoLida);
}

// Decides whether the transfer may go on with the rate on screen. The two output parameters are
// set only when it returns true; on false the user has been told why and the focus is on the field
// to look at.
bool TF_Transferencia_Manual::cambioConfere(double &cotacao, bool &gravaCotacao)
{
    // Read again, and a failed read is an error: a currency taken for
    // missing would book the transfer 1:1.
    const Lado o = origem();
    const Lado d = destino();
    IndiceOrigem = campoConta(sql::kColunaIndice, o.numero, o.empresa, o.sequencial);
    IndiceDestino = campoConta(sql::kColunaIndice, d.numero, d.empresa, d.sequencial);
    const bool diferentes =
        !IndiceOrigem.isNull() && !IndiceDestino.isNull() && !mesmoIndice(IndiceOrigem, IndiceDestino);
    // Has to be taken before AtualizaCambio, which overwrites both the edit and m_cotacaoLida.
    const bool comoLido = cambioComoLido();
    const double lida = diferentes ? BuscaCotacao(IndiceDestino, DataMovimento) : 0;
    // The user must confirm again if a currency differs from the one the row was built for, if the
    // row is hidden while it is needed or shown while it is not, or if the quotation moved under
    // an untouched rate, say from 5.43 to 5.51. A move from 5.4321 to 5.4349 looks the same on
    // screen and passes. A typed rate is not discarded because the stored one moved.
    const bool mudou = !mesmoIndice(IndiceOrigem, m_linhaOrigem) || !mesmoIndice(IndiceDestino, m_linhaDestino)
        || pnlIndice->isHidden() == diferentes
        || (diferentes && comoLido && duasCasas(lida) != duasCasas(m_cotacaoLida));
    if (mudou) {
        // Shows the current state before the message appears, so the user checks the new figures
        // and not the old ones.
        AtualizaCambio();
        showMessage(
            tr("O câmbio da transferência foi lido de novo. Confira-o e confirme a transferência outra vez."),
            MessageType::Information);
        (pnlIndice->isHidden() ? static_cast<QWidget *>(edValor) : edtCambio)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Equal or unknown currencies convert 1:1, and no quotation is to be stored for them.
    if (!diferentes) {
        cotacao = 1;
        gravaCotacao = false;
        return true;
    }
    if (edtCambio->Value() <= 0) {
        showMessage(tr("Informe o câmbio da transferência: entre moedas diferentes ele deve ser maior que zero!"),
                    MessageType::Information);
        edtCambio->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The rate left as shown converts at the quotation as stored, whole;
    // only a rate the user typed becomes the day's quotation.
    gravaCotacao = !comoLido;
    // An untouched field sends 5.4321 and not the 5.43 shown; a typed rate is sent as typed.
    cotacao = comoLido ? lida : edtCambio->Value();
    return true;
}

void TF_Transferencia_Manual::RadioEnviarReceberClick()
{
    // The other direction has another destination currency: the rate shown
    // is always the one that will be sent.
    mostraContaTela();
    // This also discards a rate the user had typed, since it belonged to the previous destination
    // currency.
    AtualizaCambio();
}

// Fields ----------------------------------------------------------------------

void TF_Transferencia_Manual::FormShow()
{
    PesquisarConta = false;
    // 0 stands for "no account chosen", like Null: the checks test for <= 0.
    sequencial_conta_corrente = Variant(0);
    edEmpresa->setFocus(Qt::OtherFocusReason);
}

bool TF_Transferencia_Manual::focaCampo(QWidget *field)
{
    // Moving the focus can run the exit handler of the field being left, and that handler may
    // refuse and hold the user there. An inactive window has no focus widget to compare, so that
    // case counts as success.
    field->setFocus(Qt::OtherFocusReason);
    // The field left may have refused its value and kept the user there.
    return QApplication::focusWidget() == field || !isActiveWindow();
}

void TF_Transferencia_Manual::edEmpresaChange()
{
    // An account number only has meaning within its company, so another company makes the account
    // unsearched. Until it is searched again, contaEHistoricoInformados refuses the transfer.
    PesquisarConta = true;
    v_conta_duplicada = false;
}

void TF_Transferencia_Manual::edContaChange()
{
    // The duplicate mark belonged to the number before the change and would narrow the next lookup
    // to the wrong number.
    PesquisarConta = true;
    v_conta_duplicada = false;
}

void TF_Transferencia_Manual::edEmpresaExit()
{
    L_Empresa->setText(U_ORBEK::BuscaCampo(sql::kTabelaEmpresa, sql::kColunaRazaoSocial, sql::kChaveEmpresa, QString(),
                                           valor(edEmpresa))
                           .toString());
    // An empty name is taken as "no such company", which covers an empty edit too. The abort keeps
    // the user in the field; b_EmpresaClick runs the same check after a lookup.
    if (L_Empresa->text().isEmpty()) {
        showMessage(tr("Código Empresa Inexistente! "), MessageType::Error);
        platform::abortSilently();
    }
}

bool TF_Transferencia_Manual::edEmpresaKeyDown(QKeyEvent *event)
{
    if (!isF3(event))
        return false;
    b_EmpresaClick();
    return true;
}

void TF_Transferencia_Manual::limpaConta()
{
    sequencial_conta_corrente = Variant();
    // If the edit held text, clear() fires edContaChange and PesquisarConta becomes true again, so
    // the account still counts as unsearched.
    edConta->clear();
    for (QLabel *label : {L_Conta, L_Banco, L_Agencia})
        label->setText(kNenhum);
}

// Loads the account whose sequence is in sequencial_conta_corrente, which the caller must set
// first. juncao goes between code and name in the bank and agency labels: nothing after typing a
// number, a blank after the lookup.
void TF_Transferencia_Manual::carregaConta(const QString &juncao)
{
    Q_Conta.close();
    Q_Conta.paramByName(QStringLiteral("sequencial_conta_corrente")).setValue(sequencial_conta_corrente);
    Q_Conta.open();
    // An inactive account has no row: the edit and the labels go empty.
    const bool temConta = !Q_Conta.isEmpty();
    auto campo = [&](const char *nome) {
        return temConta ? Q_Conta.fieldByName(QString::fromLatin1(nome)).asString() : QString();
    };
    auto junta = [&](const char *codigo, const char *nome) {
        return temConta ? campo(codigo) + juncao + campo(nome) : QString();
    };
    // The edit is filled before AtualizaCambio because ladoDialogo reads the account number from
    // it. This setText also raises PesquisarConta, hence its reset at the very end.
    edConta->setText(campo("numero_conta"));
    L_Conta->setText(campo("nome_conta"));
    L_Banco->setText(junta("codigo_banco", "nome_banco"));
    L_Agencia->setText(junta("codigo_agencia", "nome_agencia"));
    AtualizaCambio();
    // The number as the database writes it is the account just searched.
    PesquisarConta = false;
}

void TF_Transferencia_Manual::recusaContaInativa(const QString &digitada)
{
    sequencial_conta_corrente = Variant(0);
    // carregaConta has just emptied the edit, so the typed number is put back for the user to see
    // and correct.
    edConta->setText(digitada);
    for (QLabel *label : {L_Conta, L_Banco, L_Agencia})
        label->setText(kNenhum);
    // setText raised the flag again. Lowered, it keeps the same refused number from being searched
    // at each exit; the sequence of 0 still blocks the confirmation.
    PesquisarConta = false;
    showMessage(
        tr("A conta %1 está inativa e não pode ser usada na transferência. Escolha uma conta ativa!").arg(digitada),
        MessageType::Error);
    platform::abortSilently();
}

// Turns a typed number into an account. Two or more matches in the company open the lookup
// narrowed to that number, one match is loaded directly, and none or an inactive one is refused.
// Leaving the edit without a change does nothing.
void TF_Transferencia_Manual::edContaExit()
{
    if (!PesquisarConta)
        return;
    // Lowered before the search starts, so that another exit during a message or dialog does not
    // begin a second search.
    PesquisarConta = false;
    if (edConta->text().isEmpty()) {
        limpaConta();
        return;
    }
    // Tells b_contaClick not to move the focus, as the edit is already being left. The scope guard
    // lowers the flag on every way out, including the aborts.
    m_saindoDaConta = true;
    const auto fim = qScopeGuard([this] { m_saindoDaConta = false; });
    bool duplicada = false;
    try {
        ModuleQuery contas(sql::kContaQuantidade);
        contas.bind("CONTA", edConta->text(), FieldType::String)
            .bind("CODIGO_EMPRESA", Variant(valor(edEmpresa).toInt64()), FieldType::Integer);
        contas.open();
        if (contas.fieldByName(QStringLiteral("QTDE")).asInteger() >= 2) {
            v_conta_duplicada = true;
            duplicada = true;
            b_contaClick();
        } else {
            ModuleQuery conta(sql::kContaSequencial);
            conta.bind("conta", edConta->text(), FieldType::String)
                .bind("codigo_empresa", Variant(valor(edEmpresa).toInt64()), FieldType::Integer);
            const Variant sequencial = conta.primeiro();
            // Stored before the refusal, so an account found earlier cannot remain chosen under a
            // number that does not exist.
            sequencial_conta_corrente = sequencial.isNull() ? Variant(0) : sequencial;
            if (sequencial.isNull()) {
                showMessage(tr("Conta não encontrada! Por favor, verifique!"), MessageType::Error);
                platform::abortSilently();
            }
            // Copied now because carregaConta empties the edit when the account is inactive, and
            // the refusal needs the number.
            const QString digitada = edConta->text();
            carregaConta(QString());
            if (Q_Conta.isEmpty())
                recusaContaInativa(digitada);
        }
    } catch (const platform::Abort &) {
        // Refusals raised inside the block must pass through as they are: the handler for database
        // errors would clear the account and let the user leave.
        throw;
    } catch (const platform::Error &) {
        // The account is simply not chosen; the user sees the "-".
        limpaConta();
        return;
    }
    // The lookup leaves the user in the account edit, as its button does.
    if (duplicada)
        platform::abortSilently();
}

bool TF_Transferencia_Manual::edContaKeyDown(QKeyEvent *event)
{
    if (!isF3(event))
        return false;
    b_contaClick();
    return true;
}

void TF_Transferencia_Manual::b_contaClick()
{
    if (!m_saindoDaConta && !focaCampo(edConta))
        return;
    // Numbers written into the text as numbers: nothing typed reaches it.
    QString pesquisa = sql::kPesquisaConta + inteiro(edEmpresa);
    if (v_conta_duplicada)
        pesquisa += sql::kPesquisaContaNumero + inteiro(edConta);
    // The value returned goes straight into sequencial_conta_corrente, so the dialog's result
    // column has to stay the account's sequence.
    const Variant escolhida = F_PesquisaGlobal5->Open(pesquisa, 4, 1, 1, pgWordSearch, QString());
    if (escolhida.isNull()) {
        // setText is not held back by the digits-only validator. valor() trims the blank to Null,
        // and that is what makes the confirmation refuse: sequencial_conta_corrente is not reset
        // on this path.
        edConta->setText(QStringLiteral(" "));
        for (QLabel *label : {L_Conta, L_Banco, L_Agencia})
            label->setText(kNenhum);
        return;
    }
    sequencial_conta_corrente = escolhida;
    // The choice settles the duplicate, so the next lookup lists accounts of every number again.
    v_conta_duplicada = false;
    carregaConta(QStringLiteral(" "));
}

void TF_Transferencia_Manual::edHistoricoExit()
{
    // An unknown code only leaves the label empty; unlike the company, it does not hold the user
    // in the field.
    L_Historico->setText(U_ORBEK::BuscaCampo(sql::kTabelaHistorico, sql::kColunaHistorico, sql::kChaveHistorico,
                                             sql::kCondicaoHistorico, valor(edHistorico))
                             .toString());
}

bool TF_Transferencia_Manual::edHistoricoKeyDown(QKeyEvent *event)
{
    if (!isF3(event))
        return false;
    b_historicoClick();
    return true;
}

// Shared path of the company and history lookups. It gives up if the focus could not be moved to
// the edit, and a cancelled dialog leaves the edit as it was. After a choice it calls the field's
// exit method itself, because the user is still in the edit and the label would otherwise stay
// old.
void TF_Transferencia_Manual::pesquisa(QLineEdit *edit, const QStringList &linhas, int resultField,
                                       void (TF_Transferencia_Manual::*saida)())
{
    if (!focaCampo(edit))
        return;
    TF_PesquisaGlobal &dialog = *F_PesquisaGlobal;
    // The dialog object is shared between lookups, so statement, result column and search mode are
    // set before each opening.
    dialog.Query.setSql(linhas);
    dialog.ResultField = resultField;
    dialog.WordSearch = true;
    const Variant codigo = dialog.Open();
    if (codigo.isNull())
        return;
    edit->setText(codigo.toString());
    (this->*saida)();
}

void TF_Transferencia_Manual::b_EmpresaClick()
{
    pesquisa(edEmpresa, sql::kPesquisaEmpresa, 1, &TF_Transferencia_Manual::edEmpresaExit);
}

void TF_Transferencia_Manual::b_historicoClick()
{
    pesquisa(edHistorico, sql::kPesquisaHistorico, 2, &TF_Transferencia_Manual::edHistoricoExit);
}

bool TF_Transferencia_Manual::FormKeyPress(QKeyEvent *event)
{
    // The focused edit gets the key first, and the base class sees only what the edit did not
    // take. For the account edit, F3 is tried before the keys that advance.
    QWidget *focused = QApplication::focusWidget();
    bool taken = false;
    if (focused == edEmpresa)
        taken = edEmpresaKeyDown(event);
    else if (focused == edConta)
        taken = edContaKeyDown(event) || avancaDaConta(event);
    else if (focused == edHistorico)
        taken = edHistoricoKeyDown(event);
    return taken || TFilter::FormKeyPress(event);
}

bool TF_Transferencia_Manual::avancaDaConta(QKeyEvent *event)
{
    // Only a plain Tab is handled here; Shift+Tab goes on to the base class, as moving backwards
    // does not depend on the rate row.
    const bool tab = event->key() == Qt::Key_Tab && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!tab && !isEnterKey(event))
        return false;
    // Qt would choose the next field before the exit runs, while the rate
    // row of a foreign-currency account is still hidden. A refusal throws
    // and keeps the user in the edit.
    runFocusedExitHandler(this);
    // By now the search is done and PesquisarConta is down, so if the exit runs again as the focus
    // moves, it returns at once.
    focusNextChild();
    return true;
}

// Confirmation ----------------------------------------------------------------

bool TF_Transferencia_Manual::textoAceito(QLineEdit *edit, const QString &campo)
{
    if (textoGravavel(edit->text()))
        return true;
    showMessage(tr("O campo %1 contém um caractere que não pode ser gravado (caractere nulo ou inválido). "
                   "Corrija o texto.")
                    .arg(campo),
                MessageType::Error);
    edit->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TF_Transferencia_Manual::valorNoLimite(TNumEdit *edit, double maximo)
{
    // The absolute value is enough because the ranges set in preparaEdicoes are symmetric.
    if (std::abs(edit->Value()) <= maximo)
        return true;
    edit->OnOutOfRange(*edit);
    edit->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TF_Transferencia_Manual::contaEHistoricoInformados()
{
    // The procedure would otherwise book against account 0 or no history.
    // A company changed since the account was searched leaves it unsearched.
    if (PesquisarConta || numero(sequencial_conta_corrente) <= 0 || valor(edConta).isNull()) {
        showMessage(tr("Informe a conta corrente da transferência!"), MessageType::Information);
        edConta->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Only presence is checked here, not whether the code exists.
    if (valor(edHistorico).isNull()) {
        showMessage(tr("Informe o histórico da transferência!"), MessageType::Information);
        edHistorico->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// The checks run from cheap to costly and each stops at its first refusal, with the focus on the
// field concerned. cambioConfere comes last because it queries the database and may change the
// rate row.
void TF_Transferencia_Manual::B_OKClick()
{
    // What was typed into the focused field counts, as if it were left.
    runFocusedExitHandler(this);
    // Checked before the sign: -5 lies within the limit and is then refused by the next test,
    // while an oversized amount gets the limit message.
    if (!valorNoLimite(edValor, kValorMaximo))
        return;
    if (edValor->Value() <= 0) {
        showMessage(tr("Informe o valor correto / válido para a transferência!"), MessageType::Information);
        edValor->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!contaEHistoricoInformados() || !textoAceito(edDocumento, tr("Documento"))
        || !textoAceito(edComplemento, tr("Complemento")) || !valorNoLimite(edtCambio, kCambioMaximo))
        return;
    double cotacao = 1;
    bool gravaCotacao = false;
    if (!cambioConfere(cotacao, gravaCotacao))
        return;
    if (showMessage(tr("Deseja executar essa Transferência Bancária?"), MessageType::Confirmation,
                    MessageButtons::YesNo)
        == MessageAnswer::Yes) {
        const Lado o = origem();
        const Lado d = destino();
        Query &q = Q_Transferencia_Manual;
        // Type and value are set together at each run, so a currency that is Null still reaches
        // the statement with a declared type. Float is the default because most of the parameters
        // are numbers.
        auto bind = [&q](const char *name, const Variant &value, FieldType type = FieldType::Float) {
            platform::db::Param &param = q.paramByName(QString::fromLatin1(name));
            param.setDataType(type);
            param.setValue(value);
        };
        bind("data", Variant(DataMovimento), FieldType::DateTime);
        bind("codigo_historico_bancario", valor(edHistorico));
        bind("valor", Variant(edValor->Value()));
        bind("complemento", edComplemento->text(), FieldType::String);
        bind("documento", edDocumento->text(), FieldType::String);
        // These are the indices cambioConfere has just read again, the same ones the rate was
        // checked against. Either may be Null, in which case the rate sent is 1.
        bind("indice_origem", IndiceOrigem);
        bind("indice_destino", IndiceDestino);
        bind("cotacao", Variant(cotacao));
        bind("grava_cotacao", Variant(gravaCotacao ? 1.0 : 0.0));
        bind("numero_conta_origem", o.numero);
        bind("seq_conta_corrente_origem", o.sequencial);
        bind("empresa_origem", o.empresa);
        bind("numero_conta_destino", d.numero);
        bind("seq_conta_corrente_destino", d.sequencial);
        bind("empresa_destino", d.empresa);
        {
            // The inner block ends the wait cursor before the closing message is shown, and also
            // when the statement throws.
            WaitCursor wait(Qt::WaitCursor);
            q.execSQL();
        }
        // Reached only if the statement succeeded. An error leaves the method before this point,
        // so the flag keeps its value and the base class's OK step does not run.
        m_gravada = true;
        showMessage(tr("Transferência Bancária Concluída!"), MessageType::Information);
    }
    // Runs after the answer No as well, not only after a completed transfer; m_gravada is what
    // tells the two apart.
    TFilter::B_OKClick();
}

} // namespace orbek
