/*
 * Runs the dialog in which one bank movement is typed, checked and saved. The edits are bound to
 * the current movement of the owning screen, so what is typed goes into that screen's query and
 * not into a copy. FormShow must run before the field checks: it loads the chart setting and the
 * starting history code that they compare against, and decides what may be edited. Leaving a
 * checked field, or choosing a code in a search, runs that field's exit method, which fills in
 * descriptions and may refuse the value. Both save buttons go through gravaOuRecarrega, and the
 * balances are reopened after a successful save.
 */
#include "module/movement/U_Movimento_Bancario_Detalhe_Novo.h"
#include "ui_U_Movimento_Bancario_Detalhe_Novo.h"
#include "ui_C_DetailGrid2.h"

#include "module/data/U_ORBEK.h"
#include "module/data/modulequery.h"
#include "module/lookup/C_PesquisaGlobal.h"
#include "module/movement/U_Movimento_Bancario_Detalhe_Novo_sql.h"
#include "module/movement/U_Movimento_Bancario_Novo.h"
#include "platform/core/errors.h"
#include "platform/db/rownotfound.h"
#include "platform/ui/dbdateedit.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbtext.h"
#include "platform/ui/exithandler.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdint>

namespace orbek {

using platform::Variant;
using platform::db::Field;
using platform::db::Param;
using moduledata::linhas;
using platform::db::Query;
using namespace platform::ui;
namespace sql = movimento_detalhe_sql;

// A QPointer does not own the dialog and becomes null by itself when the dialog is destroyed, so
// test it before use.
QPointer<TF_Movimento_Bancario_Detalhe_Novo> F_Movimento_Bancario_Detalhe_Novo;

namespace {

// The exit checks use this as the gate before they write to the movement. verifica_conta_contabil
// differs: when this is false it puts the movement into edit itself.
bool editando(const Query &query)
{
    return query.state() == Query::State::Edit || query.state() == Query::State::Insert;
}

// A BuscaCampo result as the description fields take it: nothing found is
// an empty text.
QString descricao(const Variant &valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

// The keypad flag is masked out before the comparison, so it does not matter, while Shift+F3 or
// Ctrl+F3 is not taken as F3.
bool isF3(const QKeyEvent *event)
{
    return event->key() == Qt::Key_F3 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

// The order of the steps matters. setupUi creates the widgets, nomeiaControles stores the pointers
// to them, and ligaEventos and vincula use those pointers. preparaConsultas gives DataSource1 its
// query before FormCreate binds texts to it.
TF_Movimento_Bancario_Detalhe_Novo::TF_Movimento_Bancario_Detalhe_Novo(QWidget *parent)
    : TF_DetailGrid2(parent)
    , form(std::make_unique<Ui::TF_Movimento_Bancario_Detalhe_Novo>())
{
    // The designed form is laid out in a widget of its own inside the base dialog's client area.
    // Being a child of that area, it is deleted with it.
    auto *client = new QWidget(clientArea());
    auto *clientLayout = new QVBoxLayout(clientArea());
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(client);
    form->setupUi(client);
    setWindowTitle(tr("Detalhes Movimento de Contas"));

    nomeiaControles();
    preparaConsultas();
    ligaEventos();
    FormCreate();
}

// The form's controls under their own names, sized for the screen.
void TF_Movimento_Bancario_Detalhe_Novo::nomeiaControles()
{
    // These are plain pointers to widgets that belong to the form's widget tree, so nothing here
    // deletes them.
    DBEdit4 = form->DBEdit4;
    DBEdit1 = form->DBEdit1;
    DBEdit2 = form->DBEdit2;
    DBEdit3 = form->DBEdit3;
    DBEdit6 = form->DBEdit6;
    DBEdit5 = form->DBEdit5;
    DBEdit7 = form->DBEdit7;
    DBEdit8 = form->DBEdit8;
    DBEdit9 = form->DBEdit9;
    DBDateEdit1 = form->DBDateEdit1;
    Label3 = form->Label3;
    Label10 = form->Label10;
    Label11 = form->Label11;
    Panel1 = form->Panel1;
    Panel3 = form->Panel3;
    b_Historico = form->b_Historico;
    b_Especie = form->b_Especie;
    b_Empenho = form->b_Empenho;
    b_Objeto_Custo = form->b_Objeto_Custo;
    DBEdit1->setUpperCase(true);
    dimensiona();
}

// The accounting account of the commitment, the history and the account of the unified chart.
void TF_Movimento_Bancario_Detalhe_Novo::preparaConsultas()
{
    // The statements are set once and later rerun by closing, setting parameters and opening
    // again. Two names are easily confused: Q_Conta_Contabil feeds the account texts through
    // DataSource1, while Q_ContaContabil is read by code to decide how the cost object may be
    // filled.
    for (Query *query : {&Q_Conta_Contabil, &Q_Historico, &Q_ContaContabil})
        query->setDatabaseName(moduledata::dataBaseAlias());
    Q_Conta_Contabil.setSql(linhas(sql::kContaContabilDoEmpenho));
    Q_Historico.setSql(linhas(sql::kHistorico));
    Q_ContaContabil.setSql(linhas(sql::kContaContabil));
    DataSource1.setDataSet(&Q_Conta_Contabil);
}

// An edit's check runs when the user leaves it, not while the form moves the focus itself.
void TF_Movimento_Bancario_Detalhe_Novo::ligaEventos()
{
    // Edits missing from this list, such as the document and the complement, have no check when
    // the user leaves them.
    for (auto [edit, handler] : {std::pair{DBEdit4, &TF_Movimento_Bancario_Detalhe_Novo::DBEdit4Exit},
                                 {DBEdit1, &TF_Movimento_Bancario_Detalhe_Novo::DBEdit1Exit},
                                 {DBEdit3, &TF_Movimento_Bancario_Detalhe_Novo::DBEdit3Exit},
                                 {DBEdit6, &TF_Movimento_Bancario_Detalhe_Novo::DBEdit6Exit},
                                 {DBEdit8, &TF_Movimento_Bancario_Detalhe_Novo::DBEdit8Exit}}) {
        setExitHandler(edit, [this, handler] {
            // The flag is read when the exit handler runs, not when it is connected. Without it,
            // the focus change made by a refusal could start the check of the field being left and
            // show a second message.
            if (!m_focandoCampo)
                (this->*handler)();
        });
    }
    connectGuarded(b_Historico, &QToolButton::clicked, this, &TF_Movimento_Bancario_Detalhe_Novo::b_HistoricoClick);
    connectGuarded(b_Especie, &QToolButton::clicked, this, &TF_Movimento_Bancario_Detalhe_Novo::b_EspecieClick);
    connectGuarded(b_Empenho, &QToolButton::clicked, this, &TF_Movimento_Bancario_Detalhe_Novo::b_EmpenhoClick);
    connectGuarded(b_Objeto_Custo, &QToolButton::clicked, this,
                   &TF_Movimento_Bancario_Detalhe_Novo::b_Objeto_CustoClick);
}

// Defaulted here because the unique_ptr needs the complete generated Ui class to delete it, and
// the ui_ header is included in this source.
TF_Movimento_Bancario_Detalhe_Novo::~TF_Movimento_Bancario_Detalhe_Novo() = default;

// The parent is preferred, and the global screen is the fallback when the parent is of another
// type or absent. The result can be null, so callers test it.
TF_Movimento_Bancario_Novo *TF_Movimento_Bancario_Detalhe_Novo::tela() const
{
    if (auto *owner = qobject_cast<TF_Movimento_Bancario_Novo *>(parentWidget()))
        return owner;
    return F_Movimento_Bancario_Novo.data();
}

// Throws when no screen is found, so callers can use the reference without a test. The query
// belongs to the screen: closing or cancelling it here acts on the screen's own record.
Query &TF_Movimento_Bancario_Detalhe_Novo::movimento() const
{
    TF_Movimento_Bancario_Novo *screen = tela();
    if (!screen)
        throw platform::Error(tr("Movimento de Contas não está aberto."));
    return screen->Q_Movimento_Bancario;
}

// Gives 0 when there is no screen, where movimento() would throw. The number goes into the account
// queries as the company parameter and into the text of the commitment search.
double TF_Movimento_Bancario_Detalhe_Novo::empresa() const
{
    TF_Movimento_Bancario_Novo *screen = tela();
    return screen ? screen->DBLookupComboBox1->keyValue().toDouble() : 0;
}

// The controls edit the screen's current movement and show its balance.
void TF_Movimento_Bancario_Detalhe_Novo::vincula()
{
    TF_Movimento_Bancario_Novo *screen = tela();
    if (!screen)
        return;
    platform::db::DataSource *movimento = &screen->DS_Movimento_Bancario;
    const std::pair<DbEdit *, const char *> edits[] = {
        {DBEdit4, "CODIGO_HISTORICO"}, {DBEdit1, "CODIGO_ESPECIE_MOVIMENTO"}, {DBEdit2, "DOCUMENTO"},
        {DBEdit3, "CODIGO_EMPENHO"},   {DBEdit6, "CODIGO_OBJETO_CUSTO"},      {DBEdit5, "COMPLEMENTO"},
        {DBEdit7, "NOMINAL"},          {DBEdit8, "VALOR"},                    {DBEdit9, "TC_VALOR"},
        {DBDateEdit1, "DATA_VENCIMENTO"},
    };
    // vincula runs at creation and again at each FormShow. Controls already on the right source
    // are skipped, so a repeated call does not rebind them, and a screen that was not there at
    // creation is picked up later.
    for (auto [edit, field] : edits) {
        if (edit->dataSource() != movimento) {
            edit->setDataSource(movimento);
            edit->setDataField(QString::fromLatin1(field));
        }
    }
    // Three sources meet here: the movement itself, this dialog's own accounting-account query,
    // and the screen's balance query for the last six texts.
    const std::tuple<DbText *, platform::db::DataSource *, const char *> texts[] = {
        {form->DBText12, movimento, "DATA"},
        {form->DBText13, movimento, "NUMERO_CONTA"},
        {form->DBText3, movimento, "NOME_CONTA"},
        {form->DBText4, movimento, "CODIGO_BANCO"},
        {form->DBText5, movimento, "NOME_BANCO"},
        {form->DBText6, movimento, "CODIGO_AGENCIA"},
        {form->DBText7, movimento, "NOME_AGENCIA"},
        {form->DBText8, movimento, "DESCRICAO_HISTORICO"},
        {form->DBText9, movimento, "TIPO"},
        {form->DBText10, movimento, "DESCRICAO_EMPENHO"},
        {form->DBText11, movimento, "DESCRICAO_OBJETO_CUSTO"},
        {form->DBText1, &DataSource1, "CONTA"},
        {form->DBText2, &DataSource1, "DESCRICAO"},
        {form->DBText14, &screen->DS_Saldo, "SALDO_ANTERIOR"},
        {form->DBText15, &screen->DS_Saldo, "VALOR_DEBITO"},
        {form->DBText16, &screen->DS_Saldo, "VALOR_CREDITO"},
        {form->DBText17, &screen->DS_Saldo, "SALDO_ATUAL"},
        {form->DBText18, &screen->DS_Saldo, "SALDO_SEM_CHEQUE_PRE"},
        {form->DBText19, &screen->DS_Saldo, "SALDO_BANCO"},
    };
    for (auto [text, source, field] : texts) {
        if (text->dataSource() != source) {
            text->setDataSource(source);
            text->setDataField(QString::fromLatin1(field));
        }
    }
}

// The layout does not follow the data: each edit is as wide as its longest
// value and takes no more than its column allows, descriptions give way
// with "…" (the whole text as tooltip), and the form keeps the size it
// opened with.
void TF_Movimento_Bancario_Detalhe_Novo::dimensiona()
{
    // The third value is the maximum length in characters; 0 leaves the edit's limit alone, as for
    // the numbers and the date.
    const std::tuple<QLineEdit *, const char *, int> edits[] = {
        {DBEdit4, "999999", 0},                 // NUMBER(6)
        {DBEdit1, "WWW", 3},                    // VARCHAR2(3)
        {DBEdit2, "XXXXXXXXXXXXXXXXXXXX", 20},  // VARCHAR2(20)
        {DBEdit3, "999999999999", 0},           // NUMBER(12)
        {DBEdit6, "99999999", 0},               // NUMBER(8)
        {DBEdit8, "-9.999.999.999.999,99", 0},  // NUMBER(15,2) as shown
        {DBEdit9, "-9.999.999.999,99999999", 0}, // NUMBER(18,8) as typed
        {DBDateEdit1, "99/99/9999", 0},
    };
    // The width is built from the inside out. If the sample text measures 60 px, with no text
    // margins and a frame of 1 px, texto is 60 + 4 + 2 = 66 and the style is asked for the size
    // around 66 + 2 = 68. The style may add to that, which is why its answer is used and not the
    // sum.
    for (auto [edit, maior, tamanho] : edits) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QMargins margens = edit->textMargins();
        // The line edit's own text margin (2 px a side) and a caret's width.
        const int texto = edit->fontMetrics().horizontalAdvance(QString::fromLatin1(maior)) + margens.left()
            + margens.right() + 2 * 2 + 2;
        const QSize size = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                           QSize(texto + 2 * option.lineWidth, edit->sizeHint().height()),
                                                           edit);
        edit->setFixedWidth(size.width());
        if (tamanho > 0)
            edit->setMaxLength(tamanho);
    }
    // These two edits get a character limit but no fixed width, so the layout can still stretch
    // them.
    DBEdit5->setMaxLength(40);
    DBEdit7->setMaxLength(60);
    for (DbText *descricao : {form->DBText3, form->DBText5, form->DBText7, form->DBText8, form->DBText9, form->DBText10,
                              form->DBText11, form->DBText2})
        descricao->setElided(true);
    // Comes after the fixed widths so that the size hint takes them into account. The dialog opens
    // at least 640 px wide, or wider if it already is.
    resize(std::max(width(), 640), sizeHint().height());
}

// The first binding. If no screen can be found yet, vincula returns without binding and FormShow
// tries again.
void TF_Movimento_Bancario_Detalhe_Novo::FormCreate()
{
    vincula();
}

// Sets the enabled state of an edit, its background and its search button together, so that a
// locked field does not keep a working button. Editavel takes the Base colour, Bloqueado the
// Window colour and the remaining state, TravadoHistorico, the Button colour. Pass a null button
// for fields that have no search.
void TF_Movimento_Bancario_Detalhe_Novo::aplica(QWidget *edit, QToolButton *button, Aparencia aparencia)
{
    const bool editavel = aparencia == Aparencia::Editavel;
    const QPalette::ColorRole papel = aparencia == Aparencia::Editavel ? QPalette::Base
                                      : aparencia == Aparencia::Bloqueado ? QPalette::Window
                                                                          : QPalette::Button;
    edit->setEnabled(editavel);
    // The new colour is read from the application's palette and not from the edit's, whose Base
    // may already have been replaced by an earlier call.
    QPalette palette = edit->palette();
    // Every colour group: a disabled edit shows the lock colour too.
    palette.setColor(QPalette::Base, QApplication::palette().color(papel));
    edit->setPalette(palette);
    if (button)
        button->setEnabled(editavel);
}

// Depends on plano_contas_unificado, so it must follow the reading of that setting. It also has to
// run after a retranslation, which puts the form's own text back on the label.
void TF_Movimento_Bancario_Detalhe_Novo::mostraTitulos()
{
    Label3->setText(plano_contas_unificado != 0 ? tr("Conta Contábil") : tr("Empenho"));
}

// The parameters come from the movement's fields, not from the text in the edits, so changes to
// the commitment or the cost object must already be in the record when this is called.
void TF_Movimento_Bancario_Detalhe_Novo::reabreContaContabil()
{
    Query &mov = movimento();
    Q_Conta_Contabil.close();
    Q_Conta_Contabil.paramByName(QStringLiteral("EMPENHO"))
        .setAsFloat(mov.fieldByName(QStringLiteral("codigo_empenho")).asFloat());
    Q_Conta_Contabil.paramByName(QStringLiteral("OBJETO_CUSTO"))
        .setAsFloat(mov.fieldByName(QStringLiteral("codigo_objeto_custo")).asFloat());
    Q_Conta_Contabil.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa());
    Q_Conta_Contabil.open();
}

void TF_Movimento_Bancario_Detalhe_Novo::reabreSaldo()
{
    if (TF_Movimento_Bancario_Novo *screen = tela())
        screen->reabreSaldo();
}

// Prepares the dialog for the current movement in a fixed order: bind, load the accounting
// account, read the settings, then choose what may be edited from the record's state and origin.
// Throws through movimento() if the screen is not open.
void TF_Movimento_Bancario_Detalhe_Novo::FormShow()
{
    vincula();
    Query &mov = movimento();
    reabreContaContabil();
    // The starting point for DBEdit4Exit. Since it equals the stored code, passing through the
    // history field of an existing movement does not overwrite the other fields with the history's
    // defaults.
    CodigoHistorico = mov.fieldByName(QStringLiteral("codigo_historico")).asFloat();
    plano_contas_unificado = U_ORBEK::ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();

    // The rate field appears when a foreign currency is configured and the movement's index
    // differs from the national one. With a national currency of 1, a movement with index 2 shows
    // it and one with index 1 does not; with no foreign currency it stays hidden.
    bool cambio = false;
    if (!U_ORBEK::ValorConfiguracao(QStringLiteral("moeda_estrangeira1")).isNull())
        cambio = U_ORBEK::ValorConfiguracao(QStringLiteral("moeda_nacional"))
                 != mov.fieldByName(QStringLiteral("codigo_indice")).value();
    Label11->setVisible(cambio);
    DBEdit9->setVisible(cambio);

    mostraTitulos();
    Panel3->setVisible(plano_contas_unificado == 0);

    const std::pair<DbEdit *, QToolButton *> campos[] = {
        {DBEdit4, b_Historico}, {DBEdit2, nullptr}, {DBEdit1, b_Especie}, {DBEdit3, b_Empenho},
        {DBEdit6, b_Objeto_Custo}, {DBEdit5, nullptr}, {DBEdit7, nullptr}, {DBEdit8, nullptr},
    };
    // The origin counts only for a record in edit: an insert goes to the second branch whatever
    // its origin. In any other state neither branch runs and the controls keep their current
    // state.
    const QString origem = mov.fieldByName(QStringLiteral("ORIGEM")).asString();
    if (mov.state() == Query::State::Edit && origem != QLatin1String("B")) {
        // Entered elsewhere in the ERP: only a post-dated item still
        // waiting for its due date may be completed here.
        for (auto [edit, button] : campos)
            aplica(edit, button, Aparencia::Bloqueado);
        aplica(DBEdit9, nullptr, Aparencia::Bloqueado);
        // For example, origin P with an empty due date leaves the date and the save button enabled
        // and all else locked. Origin P with a date already filled, or another origin, hides the
        // date and disables saving.
        const bool aguardaVencimento = origem == QLatin1String("P")
                                       && mov.fieldByName(QStringLiteral("DATA_VENCIMENTO")).isNull();
        Label10->setVisible(aguardaVencimento);
        DBDateEdit1->setVisible(aguardaVencimento);
        aplica(DBDateEdit1, nullptr, aguardaVencimento ? Aparencia::Editavel : Aparencia::Bloqueado);
        ui->B_Grava->setEnabled(aguardaVencimento);
    } else if (mov.state() == Query::State::Edit || mov.state() == Query::State::Insert) {
        for (auto [edit, button] : campos)
            aplica(edit, button, Aparencia::Editavel);
        aplica(DBEdit9, nullptr, Aparencia::Editavel);
        // The insert statement writes no due date: a new movement shows none
        // to type. A changed one has its due date written.
        const bool novo = mov.state() == Query::State::Insert;
        if (novo) {
            Label10->setVisible(false);
            DBDateEdit1->setVisible(false);
        }
        aplica(DBDateEdit1, nullptr, novo ? Aparencia::Bloqueado : Aparencia::Editavel);
        if (DBEdit4->isEnabled() && DBEdit4->isVisible())
            DBEdit4->setFocus();
        // Must follow the loop that makes the fields editable, because the check may lock the cost
        // object again. It also loads Q_ContaContabil, which the cost object's check and search
        // read later.
        if (mov.state() == Query::State::Edit && plano_contas_unificado == 1)
            verifica_conta_contabil(mov.fieldByName(QStringLiteral("CODIGO_EMPENHO")).asFloat());
        ui->B_Grava->setEnabled(true);
    }
}

void TF_Movimento_Bancario_Detalhe_Novo::FormClose(bool &canClose)
{
    TF_DetailGrid2::FormClose(canClose);
}

void TF_Movimento_Bancario_Detalhe_Novo::B_NovoClick()
{
    if (gravaOuRecarrega([this] { TF_DetailGrid2::B_NovoClick(); }))
        reabreSaldoGravado();
}

void TF_Movimento_Bancario_Detalhe_Novo::B_GravaClick()
{
    if (gravaOuRecarrega([this] { TF_DetailGrid2::B_GravaClick(); }))
        reabreSaldoGravado();
}

// Returns true when the save went through and false when the row was no longer in the database.
// Other errors pass on to the caller, leaving the dialog and the typed data in place.
bool TF_Movimento_Bancario_Detalhe_Novo::gravaOuRecarrega(const std::function<void()> &save)
{
    // Taken before the save, because after the cancelling below the movement's fields can no
    // longer be relied on to give the key of the lost row.
    const Variant chave = movimento().fieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).value();
    try {
        save();
        return true;
    } catch (const platform::db::RowNotFoundError &) {
        Cancela();
        // Cancela may already have ended the edit, so the state is tested again before cancel is
        // called on the screen's query.
        if (movimento().state() == Query::State::Edit || movimento().state() == Query::State::Insert)
            movimento().cancel();
        close();
        if (TF_Movimento_Bancario_Novo *screen = tela())
            screen->movimentoMudou(chave);
        return false;
    }
}

// Kept outside the save because the movement is already stored at this point: a failure while
// reading the balances must not look like a failed save, or the user might enter the movement
// twice.
void TF_Movimento_Bancario_Detalhe_Novo::reabreSaldoGravado()
{
    refreshAfterCommit([this] { reabreSaldo(); }, tr("O movimento foi gravado, mas os saldos não puderam ser "
                                                     "atualizados. Tecle F9 para atualizá-los."));
}

// Moves the focus with the exit checks switched off for the duration of setFocus. A null field, or
// one that already has the focus, is left alone.
void TF_Movimento_Bancario_Detalhe_Novo::focaCampo(QWidget *field)
{
    if (!field || field == QApplication::focusWidget())
        return;
    m_focandoCampo = true;
    field->setFocus(Qt::OtherFocusReason);
    m_focandoCampo = false;
}

// Abandons the check that calls it, so the lines after a call to recusa do not run. The refused
// field is recorded before the abort because DBEdit4Exit reads it while handling that abort.
void TF_Movimento_Bancario_Detalhe_Novo::recusa(const QString &mensagem, QWidget *field)
{
    showMessage(mensagem, MessageType::Warning);
    focaCampo(field);
    m_campoRecusado = field;
    platform::abortSilently();
}

// The description is looked up on each exit, but the history's defaults are loaded only when the
// code has changed. The checks of the three dependent fields run in either case.
void TF_Movimento_Bancario_Detalhe_Novo::DBEdit4Exit()
{
    Query &mov = movimento();
    if (!editando(mov))
        return;
    mov.fieldByName(QStringLiteral("DESCRICAO_HISTORICO"))
        .setAsString(descricao(U_ORBEK::BuscaCampo(QStringLiteral("ORBEK_FIN.Historico_Bancario"),
                                                   QStringLiteral("Descricao"),
                                                   QStringLiteral("Codigo_Historico_Bancario"),
                                                   QStringLiteral("(transferencia = 0)"), DBEdit4->text())));
    const double codigo = mov.fieldByName(QStringLiteral("CODIGO_HISTORICO")).asFloat();
    // With 12 remembered, leaving the field at 12 keeps whatever the user has put in the dependent
    // fields. Changing it to 15 replaces the movement type, commitment and cost object with those
    // of history 15, even where they were already filled.
    if (codigo != CodigoHistorico) {
        CodigoHistorico = codigo;
        Q_Historico.close();
        Q_Historico.paramByName(QStringLiteral("codigo_historico")).setAsFloat(codigo);
        Q_Historico.open();
        // A history that is not found yields null for every name asked, so the dependent fields
        // are emptied and do not keep the values of the previous history.
        auto valor = [this](const char *name) {
            return Q_Historico.isEmpty() ? Variant() : Q_Historico.fieldByName(QString::fromLatin1(name)).value();
        };
        // Null is passed on as null; converting it to text first would store an empty string in
        // its place.
        const Variant especie = valor("codigo_especie_movimento");
        mov.fieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"))
            .setValue(especie.isNull() ? Variant() : Variant(especie.toString()));
        mov.fieldByName(QStringLiteral("CODIGO_EMPENHO")).setValue(valor("codigo_empenho"));
        mov.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).setValue(valor("codigo_objeto_custo"));
        // Each flag of the history opens or locks one field together with its button. Under
        // unified chart 1 the checks below can set the cost object's state again from the
        // accounting account.
        const std::tuple<const char *, DbEdit *, QToolButton *> travas[] = {
            {"permite_alterar_especie", DBEdit1, b_Especie},
            {"permite_alterar_empenho", DBEdit3, b_Empenho},
            {"permite_alterar_objeto_custo", DBEdit6, b_Objeto_Custo},
        };
        for (auto [permite, edit, button] : travas)
            aplica(edit, button, valor(permite).toDouble() != 0 ? Aparencia::Editavel : Aparencia::TravadoHistorico);
    }
    // The history's fields are checked as if the user had left each of them.
    m_campoRecusado = nullptr;
    // The order follows the dependencies: the commitment's check can fill or clear the cost
    // object, so the cost object is checked last. A refusal in one skips those after it.
    try {
        DBEdit1Exit();
        DBEdit3Exit();
        DBEdit6Exit();
    } catch (const platform::Abort &) {
        // Leaving the history field puts the focus back on it; the refused
        // field is where the user has to go.
        if (QPointer<QWidget> campo = m_campoRecusado; campo && campo != DBEdit4)
            QTimer::singleShot(0, this, [this, campo] {
                // The zero timer lets the current focus change finish first. The pointer is tested
                // again because the field could be destroyed before the timer fires.
                if (campo)
                    focaCampo(campo);
            });
        // Passed on so that the caller stops too: b_HistoricoClick then does not move the focus to
        // the movement type.
        throw;
    }
}

bool TF_Movimento_Bancario_Detalhe_Novo::DBEdit4KeyDown(QKeyEvent *event)
{
    if (!isF3(event))
        return false;
    b_HistoricoClick();
    return true;
}

// Works from the text in the edit, not from the record. The payee is opened or locked even when
// the movement is not being edited, while the record is written only during an edit or insert.
void TF_Movimento_Bancario_Detalhe_Novo::DBEdit1Exit()
{
    const QString especie = DBEdit1->text();
    Query &mov = movimento();
    if (especie == QLatin1String("CHE") || especie == QLatin1String("che")) {
        aplica(DBEdit7, nullptr, Aparencia::Editavel);
    } else {
        // Only a cheque has a payee.
        if (editando(mov))
            mov.fieldByName(QStringLiteral("NOMINAL")).clear();
        DBEdit7->clear();
        aplica(DBEdit7, nullptr, Aparencia::Bloqueado);
    }
    if (!editando(mov))
        return;
    // The DECODE expression stands where a column name normally goes, so the database returns the
    // word itself: D gives Débito and C gives Crédito. Any other letter gives null, which
    // descricao turns into an empty text.
    mov.fieldByName(QStringLiteral("TIPO"))
        .setAsString(descricao(U_ORBEK::BuscaCampo(QStringLiteral("ORBEK_FIN.ESPECIE_MOVIMENTO"),
                                                   QStringLiteral("DECODE(TIPO,'D','Débito','C','Crédito')"),
                                                   QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"), QString(), especie)));
}

bool TF_Movimento_Bancario_Detalhe_Novo::DBEdit1KeyDown(QKeyEvent *event)
{
    // With the button disabled the type is locked, so F3 must not open the search either. The key
    // is then left to the base class.
    if (!isF3(event) || !b_Especie->isEnabled())
        return false;
    b_EspecieClick();
    return true;
}

// Runs in the order description, validity, record, accounting account. A refused commitment stops
// before the later steps, so it does not change the cost object.
void TF_Movimento_Bancario_Detalhe_Novo::DBEdit3Exit()
{
    Query &mov = movimento();
    if (!editando(mov))
        return;
    const QString codigo = DBEdit3->text();
    mov.fieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
        .setAsString(descricao(U_ORBEK::BuscaCampo(QStringLiteral("ORBEK_GER.Empenho"), QStringLiteral("Descricao"),
                                                   QStringLiteral("Codigo_Empenho"), QString(), codigo)));
    if (codigo.isEmpty())
        return;
    {
        moduledata::ModuleQuery empenho(sql::kEmpenho);
        empenho.bindString("codigo_empenho", codigo);
        empenho.open();
        // A commitment that does not exist is refused when the movement is saved.
        if (!empenho.isEmpty()) {
            if (empenho.fieldByName(QStringLiteral("ativo")).asFloat() == 0)
                recusa(tr("Empenho Desativado!!"), DBEdit3);
            if (empenho.fieldByName(QStringLiteral("tipo_empenho_financeiro")).asFloat() == 0)
                recusa(tr("Empenho não ativado para Financeiro!!"), DBEdit3);
        }
    }
    // Brings the record in line with the typed text before its number goes to the account check.
    // An equal value is not written again.
    Field &campo = mov.fieldByName(QStringLiteral("CODIGO_EMPENHO"));
    if (codigo != campo.asString())
        campo.setAsString(codigo);
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(campo.asFloat());
}

bool TF_Movimento_Bancario_Detalhe_Novo::DBEdit3KeyDown(QKeyEvent *event)
{
    if (isF3(event)) {
        if (!b_Empenho->isEnabled())
            return false;
        b_EmpenhoClick();
        return true;
    }
    // With the cost object locked, Enter skips it: the commitment's check
    // (which may fill the cost object) runs before the focus moves on.
    if (isEnterKey(event) && !(DBEdit6->isEnabled() && DBEdit6->isVisible()))
        DBEdit3Exit();
    // False even after the check has run, so that Enter still reaches the base class and moves the
    // focus. If the check refuses, its abort leaves this method before that.
    return false;
}

// Under unified chart 1 the account check comes first because it can replace or clear the cost
// object. The code is read from the edit, and the account display reopened, after that, so both
// see the final value.
void TF_Movimento_Bancario_Detalhe_Novo::DBEdit6Exit()
{
    Query &mov = movimento();
    if (!editando(mov))
        return;
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(mov.fieldByName(QStringLiteral("CODIGO_EMPENHO")).asFloat());
    const QString codigo = DBEdit6->text();
    mov.fieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))
        .setAsString(descricao(U_ORBEK::BuscaCampo(QStringLiteral("ORBEK_GER.Objeto_Custo"), QStringLiteral("Descricao"),
                                                   QStringLiteral("Codigo_Objeto_Custo"), QString(), codigo)));
    reabreContaContabil();

    moduledata::ModuleQuery validacao(plano_contas_unificado != 0 ? sql::kObjetoDaContaContabil
                                                                  : sql::kObjetoDoEmpenho);
    validacao.bindString("codigo_objeto_custo", codigo);
    validacao.bindFloat("codigo_empenho", mov.fieldByName(QStringLiteral("codigo_empenho")).asFloat());
    validacao.open();

    if (!validacao.isEmpty()) {
        if (validacao.fieldByName(QStringLiteral("Ativo")).asFloat() == 0)
            recusa(tr("Objeto de Custo não esta Ativo !"), DBEdit6);
        // A row means that the cost object fits the commitment or its account. If it is active it
        // is accepted and the tests below are not needed.
        return;
    }
    // Reached when no matching row was found. With either code empty nothing is refused. With both
    // filled, chart 0 refuses; chart 1 refuses when the account counts 3 cost objects, for
    // instance, but not when it counts 1.
    const bool ambos = !mov.fieldByName(QStringLiteral("codigo_objeto_custo")).isNull()
                       && !mov.fieldByName(QStringLiteral("codigo_empenho")).isNull();
    // Under the unified chart an account with one cost object or none
    // leaves the cost object to the accounting-account check.
    const bool recusado =
        ambos
        && (plano_contas_unificado == 0
            || (plano_contas_unificado == 1 && !Q_ContaContabil.isEmpty()
                && Q_ContaContabil.fieldByName(QStringLiteral("possui_objeto_custo")).asFloat() > 1));
    if (recusado)
        recusa(tr("Objeto de Custo não cadastrado ou não pertence ao empenho informado !"), DBEdit6);
}

void TF_Movimento_Bancario_Detalhe_Novo::DBEdit8Exit()
{
    Query &mov = movimento();
    if (!editando(mov))
        return;
    const Field &valor = mov.fieldByName(QStringLiteral("VALOR"));
    if (valor.isNull())
        return;
    // The day's totals and the balance are kept as NUMBER(15,2): a value
    // they cannot take would save on one engine and fail on another, after
    // the whole movement was typed.
    constexpr std::int64_t kLimiteCentavos = 1'000'000'000'000'000; // 10^13 reais
    const double absoluto = std::abs(valor.asFloat());
    // This first test needs no database. It also keeps the amount small enough for llround to fit
    // 64 bits, so it has to come before the sum.
    bool cabe = absoluto * 100 < double(kLimiteCentavos);
    if (cabe) {
        moduledata::ModuleQuery totais(sql::kMaiorTotalDoDia);
        totais.bindFloat("conta", mov.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).asFloat());
        Param &dia = totais.paramByName(QStringLiteral("data"));
        dia.setDataType(platform::db::FieldType::DateTime);
        dia.setValue(mov.fieldByName(QStringLiteral("DATA")).value());
        totais.open();
        // No row, or a null total, counts as zero. The sign is dropped because the limit applies
        // to the size of the amount.
        const double maior = totais.isEmpty() || totais.field(0).isNull() ? 0.0 : std::abs(totais.field(0).asFloat());
        // Both amounts are rounded to whole cents before adding, so binary fractions do not decide
        // the result. For 9.999.999.999.999,00 typed and a total of 0,99 the sum is
        // 999999999999999 cents and fits; with a total of 1,00 it reaches the limit and is
        // refused.
        cabe = std::llround(absoluto * 100) + std::llround(maior * 100) < kLimiteCentavos;
    }
    if (!cabe)
        recusa(tr("Valor grande demais: com ele, o total do dia ou o saldo da conta passaria de 9.999.999.999.999,99. "
                  "Informe um valor menor."),
               DBEdit8);
}

bool TF_Movimento_Bancario_Detalhe_Novo::DBEdit6KeyDown(QKeyEvent *event)
{
    if (!isF3(event) || !b_Objeto_Custo->isEnabled())
        return false;
    b_Objeto_CustoClick();
    return true;
}

// Reloads the accounting account of the commitment and sets the cost object to match, with three
// outcomes: a sole cost object is filled in and locked, several leave the choice to the user, and
// no cost centre clears and locks the field. It writes to the movement, so it is more than a
// check.
void TF_Movimento_Bancario_Detalhe_Novo::verifica_conta_contabil(double codigo_empenho)
{
    Q_ContaContabil.close();
    Q_ContaContabil.paramByName(QStringLiteral("codigo_empenho")).setAsFloat(codigo_empenho);
    Q_ContaContabil.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(empresa());
    Q_ContaContabil.open();

    Query &mov = movimento();
    // The exit checks have already made sure of an edit, but the cost object's search button calls
    // this without testing the state.
    if (!editando(mov))
        mov.edit();
    // An account that is not found reads as 0 for every count, which leads to the last branch: the
    // cost object is cleared and locked.
    auto numero = [this](const char *name) {
        return Q_ContaContabil.isEmpty() ? 0.0 : Q_ContaContabil.fieldByName(QString::fromLatin1(name)).asFloat();
    };
    Field &objeto = mov.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    Field &descricaoObjeto = mov.fieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"));
    if (numero("possui_centro_custo") == 1 && numero("possui_objeto_custo") == 1) {
        // The account's only cost object is the movement's.
        objeto.setValue(Q_ContaContabil.fieldByName(QStringLiteral("codigo_objeto_custo")).value());
        descricaoObjeto.setValue(Q_ContaContabil.fieldByName(QStringLiteral("descricao")).value());
        aplica(DBEdit6, b_Objeto_Custo, Aparencia::Bloqueado);
    } else if (numero("possui_centro_custo") != 0) {
        // The cost object already in the movement is kept here; whether it fits is left to
        // DBEdit6Exit.
        aplica(DBEdit6, b_Objeto_Custo, Aparencia::Editavel);
    } else {
        objeto.clear();
        descricaoObjeto.clear();
        aplica(DBEdit6, b_Objeto_Custo, Aparencia::Bloqueado);
    }
}

// The four searches share one global dialog, which must exist by now, so text, result field and
// word search are set on every call. The text goes in before bind runs, because bind looks up
// parameters by the names in it. Callers take a null result as nothing chosen.
Variant TF_Movimento_Bancario_Detalhe_Novo::pesquisa(const QStringList &sql, int resultField, bool wordSearch,
                                                     const std::function<void(Query &)> &bind)
{
    TF_PesquisaGlobal &dialog = *F_PesquisaGlobal;
    dialog.Query.setSql(sql);
    if (bind)
        bind(dialog.Query);
    dialog.ResultField = resultField;
    dialog.WordSearch = wordSearch;
    return dialog.Open();
}

void TF_Movimento_Bancario_Detalhe_Novo::b_HistoricoClick()
{
    // Moving the focus first runs the check of the field being left. If that refuses, the focus
    // ends up elsewhere and the search is not opened. In an inactive window a different focus
    // widget proves nothing, so the search goes on.
    DBEdit4->setFocus();
    if (QApplication::focusWidget() != DBEdit4 && isActiveWindow())
        return; // the field left refused its value
    const Variant codigo = pesquisa(linhas(sql::kPesquisaHistorico), 2, true);
    if (!codigo.isNull()) {
        // The code is written to the record first and then checked as if typed. If the check
        // aborts, the last line does not run and the focus can go to the refused field.
        movimento().fieldByName(QStringLiteral("codigo_historico")).setValue(codigo);
        DBEdit4Exit();
    }
    DBEdit1->setFocus();
}

void TF_Movimento_Bancario_Detalhe_Novo::b_EspecieClick()
{
    const Variant codigo = pesquisa(linhas(sql::kPesquisaEspecie), 1, false);
    if (!codigo.isNull()) {
        movimento().fieldByName(QStringLiteral("codigo_especie_movimento")).setValue(codigo);
        DBEdit1Exit();
    }
    // Unlike the commitment and cost object searches, this one puts the focus on its field at the
    // end, whether or not a type was chosen.
    DBEdit1->setFocus();
}

void TF_Movimento_Bancario_Detalhe_Novo::b_EmpenhoClick()
{
    DBEdit3->setFocus();
    if (QApplication::focusWidget() != DBEdit3 && isActiveWindow())
        return;
    // The extra condition of unified chart 1 is appended to the base text. With 15 significant
    // digits a company key of 12 is written as 12, with no decimals or exponent.
    QStringList lista = linhas(sql::kPesquisaEmpenho);
    // The company is the combo's key, a number: it is written into the text
    // as one, never text from the user.
    if (plano_contas_unificado == 1)
        lista += linhas(sql::kPesquisaEmpenhoDaEmpresa.arg(QString::number(empresa(), 'g', 15)));
    const Variant codigo = pesquisa(lista, 1, true);
    if (!codigo.isNull()) {
        movimento().fieldByName(QStringLiteral("codigo_empenho")).setValue(codigo);
        DBEdit3Exit();
    }
}

void TF_Movimento_Bancario_Detalhe_Novo::b_Objeto_CustoClick()
{
    DBEdit6->setFocus();
    if (QApplication::focusWidget() != DBEdit6 && isActiveWindow())
        return;
    Query &mov = movimento();
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(mov.fieldByName(QStringLiteral("CODIGO_EMPENHO")).asFloat());
    const Variant empenho = mov.fieldByName(QStringLiteral("codigo_empenho")).value();
    // Without a commitment the general search is used. With one, a unified chart selects the
    // search for active cost objects and chart 0 the search limited to the commitment.
    const QStringList lista = linhas(empenho.isNull()               ? sql::kPesquisaObjetoCusto
                                     : plano_contas_unificado != 0 ? sql::kPesquisaObjetoCustoAtivo
                                                                   : sql::kPesquisaObjetoCustoDoEmpenho);
    // Only the cost objects the accounting account is apportioned to.
    const bool rateio = !empenho.isNull() && plano_contas_unificado == 1 && !Q_ContaContabil.isEmpty()
                        && Q_ContaContabil.fieldByName(QStringLiteral("possui_objeto_custo")).asFloat() > 1;
    // An account counting 3 cost objects gets the extra restriction; one counting 1 does not.
    const QStringList texto = rateio ? lista + linhas(sql::kPesquisaObjetoCustoRateio) : lista;
    const Variant codigo = pesquisa(texto, 1, true, [&](Query &query) {
        // Which parameters exist depends on the text chosen above, so each is looked up and
        // skipped when absent.
        if (Param *param = query.params().findParam(QStringLiteral("codigo_empenho")))
            param->setAsFloat(empenho.toDouble());
        if (Param *param = query.params().findParam(QStringLiteral("codigo_conta_contabil")))
            param->setAsFloat(Q_ContaContabil.fieldByName(QStringLiteral("codigo_conta_contabil")).asFloat());
    });
    if (!codigo.isNull()) {
        mov.fieldByName(QStringLiteral("codigo_objeto_custo")).setValue(codigo);
        DBEdit6Exit();
    }
}

// The focused field gets the key first, and the base class sees it only if the field did not take
// it. The commitment's handler can run a whole check here, so an abort may leave this method.
bool TF_Movimento_Bancario_Detalhe_Novo::FormKeyPress(QKeyEvent *event)
{
    QWidget *focused = QApplication::focusWidget();
    bool taken = false;
    if (focused == DBEdit4)
        taken = DBEdit4KeyDown(event);
    else if (focused == DBEdit1)
        taken = DBEdit1KeyDown(event);
    else if (focused == DBEdit3)
        taken = DBEdit3KeyDown(event);
    else if (focused == DBEdit6)
        taken = DBEdit6KeyDown(event);
    return taken || TF_DetailGrid2::FormKeyPress(event);
}

void TF_Movimento_Bancario_Detalhe_Novo::changeEvent(QEvent *event)
{
    TF_DetailGrid2::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && form) {
        // The argument is the widget that was given to setupUi, reached through Panel1. The window
        // title and the label set by code are applied afterwards, because the form does not know
        // about either.
        form->retranslateUi(form->Panel1->parentWidget());
        setWindowTitle(tr("Detalhes Movimento de Contas"));
        mostraTitulos();
    }
}

} // namespace orbek
