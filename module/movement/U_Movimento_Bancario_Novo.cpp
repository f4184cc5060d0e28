#include "module/movement/U_Movimento_Bancario_Novo.h"
#include "ui_U_Movimento_Bancario_Novo.h"
#include "ui_C_EntryGrid2.h"

#include "module/data/U_ORBEK.h"
#include "module/data/modulequery.h"
#include "module/lookup/C_PesquisaGlobal5.h"
#include "module/lookup/lookupsql.h"
#include "module/movement/U_Movimento_Bancario_Detalhe_Novo.h"
#include "module/movement/U_Movimento_Bancario_Novo_sql.h"
#include "module/movement/U_Transferencia_Manual.h"
#include "platform/core/errors.h"
#include "platform/db/database.h"
#include "platform/db/rownotfound.h"
#include "platform/db/transaction.h"
#include "platform/ui/calendarbutton.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbtext.h"
#include "platform/ui/exithandler.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbek {

using platform::DateTime;
using platform::Variant;
using platform::db::Field;
using platform::db::FieldType;
using moduledata::linhas;
using moduledata::ModuleQuery;
using platform::db::Query;
using namespace platform::ui;
namespace sql = movimento_bancario_sql;

QPointer<TF_Movimento_Bancario_Novo> F_Movimento_Bancario_Novo;

namespace {

const QString &kDataBase = moduledata::dataBaseAlias();
const QString kNenhum = QStringLiteral("-");

// An empty numeric field of the row goes to the checks as 0.
double numero(const Field &field)
{
    return field.isNull() ? 0.0 : field.asFloat();
}

// A check refuses the movement: the message, and the save stops silently.
void recusaMovimento(const QString &mensagem, MessageType tipo)
{
    showMessage(mensagem, tipo);
    platform::abortSilently();
}

// A column of the detail form's accounting account; Null without one.
Variant contaContabil(const TF_Movimento_Bancario_Detalhe_Novo *detalhe, const char *nome)
{
    if (!detalhe || !detalhe->Q_ContaContabil.active() || detalhe->Q_ContaContabil.isEmpty())
        return Variant();
    const Field *field = detalhe->Q_ContaContabil.findField(QString::fromLatin1(nome));
    return field ? field->value() : Variant();
}

void rollbackQuietly(platform::db::Database &database)
{
    try {
        if (database.inTransaction())
            database.rollback();
    } catch (...) {
        // The error that brought us here is the one to report.
    }
}

} // namespace

TF_Movimento_Bancario_Novo::TF_Movimento_Bancario_Novo(QWidget *parent)
    : TF_EntryGrid2(parent)
    , form(std::make_unique<Ui::TF_Movimento_Bancario_Novo>())
{
    montaTela();
    criaBotaoTransferencia();
    preparaConsultas();
    preparaMovimentos();
    ligaControles();
    ligaEventos();

    // The detail form reaches the screen through its reference from its
    // creation on.
    F_Movimento_Bancario_Novo = this;
    FormCreate();
}

// The form inside the client area, its controls under their own names.
void TF_Movimento_Bancario_Novo::montaTela()
{
    m_conteudo = new QWidget(clientArea());
    form->setupUi(m_conteudo);
    auto *clientLayout = new QVBoxLayout(clientArea());
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(m_conteudo);

    DBLookupComboBox1 = form->DBLookupComboBox1;
    Edit2 = form->Edit2;
    b_Conta = form->b_Conta;
    Label14 = form->Label14;
    Label3 = form->Label3;
    Label11 = form->Label11;
    Label4 = form->Label4;
    Label12 = form->Label12;
    DateEdit1 = form->DateEdit1;
    Panel2 = form->Panel2;
    ckbxDemonstrativos = form->ckbxDemonstrativos;
    b_executa = form->b_executa;
    DBGrid1 = form->DBGrid1;
}

// "Transferência" on the toolbar, after "Sair"; the form's own keys and size.
void TF_Movimento_Bancario_Novo::criaBotaoTransferencia()
{
    b_transferencia = new QToolButton(ui->ToolBar1);
    b_transferencia->setObjectName(QStringLiteral("b_transferencia"));
    b_transferencia->setFocusPolicy(Qt::NoFocus);
    b_transferencia->setAutoRaise(true);
    b_transferencia->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b_transferencia->setMinimumSize(96, 26);
    b_transferencia->setStyleSheet(QStringLiteral("QToolButton:enabled { color: navy; font-weight: bold; }"));
    b_transferencia->setEnabled(false);
    ui->ToolBar1Layout->insertWidget(ui->ToolBar1Layout->indexOf(ui->B_Sair) + 1, b_transferencia);

    ui->Altera1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    ui->Imprime1->setEnabled(false);
    resize(788, 443);
}

// The company list, the account, the permission, the balance and the commitment queries.
void TF_Movimento_Bancario_Novo::preparaConsultas()
{
    Q_Empresa.setDatabaseName(kDataBase);
    Q_Empresa.setSql(linhas(sql::kEmpresas));
    DS_Empresa.setDataSet(&Q_Empresa);

    Q_Conta.setDatabaseName(kDataBase);
    Q_Conta.setSql(linhas(sql::kConta));
    Q_Conta.paramByName(QStringLiteral("sequencial_conta_corrente")).setDataType(FieldType::Float);

    Q_VerificaPermissao.setDatabaseName(kDataBase);
    Q_VerificaPermissao.setSql(linhas(sql::kVerificaPermissao));
    Q_VerificaPermissao.paramByName(QStringLiteral("USUARIO")).setDataType(FieldType::String);

    Q_Saldo.setDatabaseName(kDataBase);
    Q_Saldo.setSql(linhas(sql::kSaldo));
    Q_Saldo.paramByName(QStringLiteral("CONTA")).setDataType(FieldType::Float);
    Q_Saldo.paramByName(QStringLiteral("DATA")).setDataType(FieldType::DateTime);
    Q_Saldo.afterOpen = [this](Query &) { Q_SaldoAfterOpen(); };
    DS_Saldo.setDataSet(&Q_Saldo);

    Q_Empenho.setDatabaseName(kDataBase);
    Q_Empenho.setSql(linhas(sql::kEmpenho));
    Q_Empenho.paramByName(QStringLiteral("codigo_empenho")).setDataType(FieldType::Float);

    Upd_Movimento_Bancario.setInsertSql(linhas(sql::kInsereMovimento));
    Upd_Movimento_Bancario.setModifySql(linhas(sql::kAlteraMovimento));
    Upd_Movimento_Bancario.setDeleteSql(linhas(sql::kExcluiMovimento));
}

// The list of movements, kept in the cache until saved, and its events.
void TF_Movimento_Bancario_Novo::preparaMovimentos()
{
    Q_Movimento_Bancario.setDatabaseName(kDataBase);
    Q_Movimento_Bancario.setSql(linhas(sql::kMovimentos));
    // Until the first query the list has no account: it opens empty.
    for (const auto &[name, type] : {std::pair{"seq_conta", FieldType::Float}, {"data", FieldType::DateTime},
                                     {"CHAVE", FieldType::Float}, {"especie", FieldType::Integer}}) {
        platform::db::Param &param = Q_Movimento_Bancario.paramByName(QString::fromLatin1(name));
        param.setDataType(type);
        param.clear();
    }
    Q_Movimento_Bancario.setCachedUpdates(true);
    Q_Movimento_Bancario.setUpdateObject(&Upd_Movimento_Bancario);
    Q_Movimento_Bancario.afterOpen = [this](Query &) { Q_Movimento_BancarioAfterOpen(); };
    Q_Movimento_Bancario.afterScroll = [this](Query &) { Q_Movimento_BancarioAfterScroll(); };
    Q_Movimento_Bancario.beforeInsert = [this](Query &) { Q_Movimento_BancarioBeforeInsert(); };
    Q_Movimento_Bancario.afterInsert = [this](Query &) { Q_Movimento_BancarioAfterInsert(); };
    Q_Movimento_Bancario.beforePost = [this](Query &) { Q_Movimento_BancarioBeforePost(); };
    Q_Movimento_Bancario.beforeDelete = [this](Query &) { Q_Movimento_BancarioBeforeDelete(); };
    Q_Movimento_Bancario.afterDelete = [this](Query &) { Q_Movimento_BancarioAfterDelete(); };
    DS_Movimento_Bancario.setDataSet(&Q_Movimento_Bancario);
}

// The company list, the balance panel and the grid on their queries.
void TF_Movimento_Bancario_Novo::ligaControles()
{
    DBLookupComboBox1->setListSource(&DS_Empresa);
    DBLookupComboBox1->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->setListField(QStringLiteral("RAZAO_SOCIAL"));
    for (platform::ui::DbText *figure : {form->DBText1, form->DBText2, form->DBText3, form->DBText4, form->DBText5,
                                          form->DBText6})
        figure->setDataSource(&DS_Saldo);
    // Room for the largest balance the ERP keeps, as the panel shows it: the
    // figures keep their place, and the smallest window shows them whole.
    for (platform::ui::DbText *figure : {form->DBText1, form->DBText2, form->DBText3, form->DBText4, form->DBText5,
                                          form->DBText6})
        figure->setReservedText(QStringLiteral("-9.999.999.999.999,99"));
    form->DBText1->setDataField(QStringLiteral("SALDO_ANTERIOR"));
    form->DBText2->setDataField(QStringLiteral("VALOR_DEBITO"));
    form->DBText3->setDataField(QStringLiteral("VALOR_CREDITO"));
    form->DBText4->setDataField(QStringLiteral("SALDO_ATUAL"));
    form->DBText5->setDataField(QStringLiteral("SALDO_SEM_CHEQUE_PRE"));
    form->DBText6->setDataField(QStringLiteral("SALDO_BANCO"));
    DBGrid1->setDataSource(&DS_Movimento_Bancario);
    DBGrid1->setReadOnly(true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    bindTitleClick(DBGrid1);
    Grid = DBGrid1;
    addCalendarButton(DateEdit1);
    retranslate();
    // After the grid's own widths: the list's columns as wide as they need.
    connect(DBGrid1->model(), &QAbstractItemModel::modelReset, this, &TF_Movimento_Bancario_Novo::ajustaColunas);
    DBGrid1->viewport()->installEventFilter(this);
}

// Buttons, edits and keys on their handlers.
void TF_Movimento_Bancario_Novo::ligaEventos()
{
    connectGuarded(ui->B_Novo, &QToolButton::clicked, this, &TF_Movimento_Bancario_Novo::B_NovoClick);
    connectGuarded(b_transferencia, &QToolButton::clicked, this, &TF_Movimento_Bancario_Novo::b_transferenciaClick);
    connectGuarded(b_Conta, &QToolButton::clicked, this, &TF_Movimento_Bancario_Novo::b_ContaClick);
    connectGuarded(b_executa, &QToolButton::clicked, this, &TF_Movimento_Bancario_Novo::b_executaClick);
    connectGuarded(ckbxDemonstrativos, &QCheckBox::clicked, this, &TF_Movimento_Bancario_Novo::ckbxDemonstrativosClick);
    connectGuarded(DBLookupComboBox1, &DbLookupComboBox::closeUp, this,
                   &TF_Movimento_Bancario_Novo::DBLookupComboBox1CloseUp);
    connectGuarded(Edit2, &QLineEdit::textChanged, this, &TF_Movimento_Bancario_Novo::Edit2Change);
    connectGuarded(DBGrid1, &DbGrid::dblClick, this, &TF_Movimento_Bancario_Novo::DBGrid1DblClick);
    setExitHandler(Edit2, this, &TF_Movimento_Bancario_Novo::Edit2Exit);
    setExitHandler(DateEdit1, this, &TF_Movimento_Bancario_Novo::DateEdit1Exit);
    Edit2->installEventFilter(this);
    onKeyPress = [this](QKeyEvent *event) { return FormKeyDown(event) || FormKeyPress(event); };
}

TF_Movimento_Bancario_Novo::~TF_Movimento_Bancario_Novo()
{
    guard([this] { FormDestroy(); });
    // The queries close as the members go: the grid's resets and resizes
    // no longer reach this screen.
    disconnect(DBGrid1->model(), nullptr, this, nullptr);
    DBGrid1 = nullptr;
}

void TF_Movimento_Bancario_Novo::FormCreate()
{
    Q_Empresa.open();
    DBLookupComboBox1->setKeyValue(U_ORBEK::EmpresaAtual());
    setMainTable(&Q_Movimento_Bancario);
    m_detalhe = new TF_Movimento_Bancario_Detalhe_Novo(this);
    F_Movimento_Bancario_Detalhe_Novo = m_detalhe;
}

void TF_Movimento_Bancario_Novo::FormShow()
{
    TF_EntryGrid2::FormShow();
    PesquisarConta = false;
    seq_conta = Variant(0);
    old_seq_conta = Variant(0);
    ui->B_Novo->setEnabled(false);
    const DateTime hoje = DateTime::fromDate(QDate::currentDate().year(), QDate::currentDate().month(),
                                             QDate::currentDate().day());
    setDataInformada(hoje);
    data = hoje;
    Q_VerificaPermissao.close();
    Q_VerificaPermissao.paramByName(QStringLiteral("USUARIO")).setAsString(U_ORBEK::UsuarioAtual());
    Q_VerificaPermissao.open();
    // A size the user left is theirs to keep.
    if (memory().value(QStringLiteral("geometria")).toByteArray().isEmpty())
        abreNaLarguraDasColunas();
    m_empresaSessao = U_ORBEK::EmpresaAtual().toDouble();
    restauraEscolhas();
}

// The designed widths are minimums: a column is also as wide as its whole
// title (with room for the sort arrow, so that ordering by a click changes
// no width). What the window has beyond them goes to the two text columns,
// history and complement, so that every column shows at any width. These
// fitted widths are the program's: only a width the user dragged is kept.
void TF_Movimento_Bancario_Novo::ajustaColunas()
{
    int total = 0;
    int texto = 0;
    std::vector<int> larguras;
    for (int i = 0; i < DBGrid1->fieldColumnCount(); ++i) {
        const bool doUsuario = DBGrid1->userSizedColumn(i);
        larguras.push_back(doUsuario ? DBGrid1->columnWidth(i) : DBGrid1->preferredColumnWidth(i));
        total += larguras.back();
        if (!doUsuario && colunaDeTexto(DBGrid1->column(i).fieldName))
            texto += larguras.back();
    }
    const int sobra = DBGrid1->viewport()->width() - total;
    for (int i = 0; i < int(larguras.size()); ++i) {
        int largura = larguras[size_t(i)];
        if (sobra > 0 && texto > 0 && colunaDeTexto(DBGrid1->column(i).fieldName))
            largura += sobra * largura / texto;
        DBGrid1->fitColumnWidth(i, largura);
    }
}

bool TF_Movimento_Bancario_Novo::colunaDeTexto(const QString &campo)
{
    return campo == QLatin1String("DESCRICAO_HISTORICO") || campo == QLatin1String("COMPLEMENTO");
}

// Opens wide enough for every column of the list to show, in the titles of
// the language in use.
void TF_Movimento_Bancario_Novo::abreNaLarguraDasColunas()
{
    if (QLayout *raiz = layout())
        raiz->activate();
    int colunas = 0;
    for (int i = 0; i < DBGrid1->fieldColumnCount(); ++i)
        colunas += DBGrid1->userSizedColumn(i) ? DBGrid1->columnWidth(i) : DBGrid1->preferredColumnWidth(i);
    const int moldura = 2 * DBGrid1->frameWidth()
        + (DBGrid1->verticalHeader()->isVisible() ? DBGrid1->verticalHeader()->width() : 0)
        + DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, DBGrid1);
    const int falta = colunas + moldura - DBGrid1->width();
    if (falta <= 0)
        return;
    resize(width() + falta, height());
}

void TF_Movimento_Bancario_Novo::restauraEscolhas()
{
    // Choices made while the host worked for another company (--company)
    // are not this session's.
    const QVariant sessao = memory().value(QStringLiteral("empresa_sessao"));
    if (sessao.isValid() && sessao.toDouble() != m_empresaSessao)
        return;
    const QDate dia = memory().value(QStringLiteral("data")).toDate();
    if (dia.isValid()) {
        data = DateTime::fromDate(dia.year(), dia.month(), dia.day());
        setDataInformada(data);
    }
    const QVariant empresa = memory().value(QStringLiteral("empresa"));
    if (empresa.isValid())
        DBLookupComboBox1->setKeyValue(Variant(empresa.toDouble()));
    // An account of that company, still active; anything else is forgotten.
    bool ok = false;
    const double conta = memory().value(QStringLiteral("conta")).toDouble(&ok);
    if (!ok || DBLookupComboBox1->keyValue().isNull())
        return;
    const Variant daEmpresa = U_ORBEK::BuscaCampo(QStringLiteral("ORBEK_FIN.CONTA_CORRENTE"),
                                                  QStringLiteral("CODIGO_EMPRESA"),
                                                  QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), Variant(conta));
    if (daEmpresa.isNull() || daEmpresa.toDouble() != DBLookupComboBox1->keyValue().toDouble())
        return;
    seq_conta = Variant(conta);
    abreConta();
    if (Q_Conta.isEmpty()) {
        semConta();
        return;
    }
    Edit2->setText(Q_Conta.fieldByName(QStringLiteral("NUMERO_CONTA")).asString());
    PesquisarConta = false;
    old_seq_conta = seq_conta;
    executaConsulta();
}

void TF_Movimento_Bancario_Novo::FormDestroy()
{
    TF_EntryGrid2::FormDestroy();
    // Another screen may have made its own since: this one frees its own.
    delete m_detalhe.data();
}

Variant TF_Movimento_Bancario_Novo::dataInformada() const
{
    const QDate date = QDate::fromString(DateEdit1->text(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        return Variant();
    return DateTime::fromDate(date.year(), date.month(), date.day());
}

void TF_Movimento_Bancario_Novo::setDataInformada(const Variant &date)
{
    DateEdit1->setText(date.isNull() ? QString() : date.toDateTime().toQDate().toString(QStringLiteral("dd/MM/yyyy")));
}

bool TF_Movimento_Bancario_Novo::FormKeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_F9 || event->modifiers() != Qt::NoModifier)
        return false;
    b_executa->click();
    return true;
}

bool TF_Movimento_Bancario_Novo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && DBGrid1 && watched == DBGrid1->viewport())
        ajustaColunas();
    if (watched == Edit2 && event->type() == QEvent::FocusIn) {
        // Coming back from another window or a popup is no entering.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_saindoDaConta)
            guard([this] { Edit2Enter(); });
    } else if (watched == Edit2 && event->type() == QEvent::KeyPress) {
        bool taken = false;
        guard([&] { taken = Edit2KeyDown(static_cast<QKeyEvent *>(event)); });
        if (taken)
            return true;
    }
    return TF_EntryGrid2::eventFilter(watched, event);
}

void TF_Movimento_Bancario_Novo::DBLookupComboBox1CloseUp()
{
    PesquisarConta = true;
}

void TF_Movimento_Bancario_Novo::Edit2Enter()
{
    if (!Edit2->text().isEmpty())
        old_seq_conta = seq_conta;
}

void TF_Movimento_Bancario_Novo::Edit2Change()
{
    PesquisarConta = true;
    v_conta_duplicada = false;
}

bool TF_Movimento_Bancario_Novo::Edit2KeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_F3)
        return false;
    pesquisaConta();
    return true;
}

void TF_Movimento_Bancario_Novo::Edit2Exit()
{
    m_saindoDaConta = true;
    m_ficaNaConta = false;
    const auto fim = qScopeGuard([this] { m_saindoDaConta = false; });
    if (PesquisarConta) {
        PesquisarConta = false;
        if (Edit2->text().isEmpty()) {
            semConta();
            b_transferencia->setEnabled(false);
        } else {
            bool encontrada = true;
            try {
                ModuleQuery contas(sql::kContasComNumero);
                contas.paramByName(QStringLiteral("CONTA")).setAsString(Edit2->text());
                contas.bindFloat("CODIGO_EMPRESA", DBLookupComboBox1->keyValue().toDouble());
                contas.open();
                if (contas.fieldByName(QStringLiteral("QTDE")).asInteger() >= 2) {
                    v_conta_duplicada = true;
                    pesquisaConta();
                } else {
                    const Variant empresa = DBLookupComboBox1->keyValue();
                    if (empresa.isNull())
                        throw platform::Error(tr("Nenhuma empresa escolhida."));
                    seq_conta = U_ORBEK::BuscaCampo(QStringLiteral("ORBEK_FIN.CONTA_CORRENTE"),
                                                    QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
                                                    QStringLiteral("NUMERO_CONTA"),
                                                    QStringLiteral("CODIGO_EMPRESA = ") + lookup::stringLiteral(empresa.toString()),
                                                    Edit2->text());
                    if (!seq_conta.isNull()) {
                        abreConta();
                        habilitaNovo();
                    } else {
                        encontrada = false;
                    }
                }
            } catch (const platform::Abort &) {
                throw;
            } catch (...) {
                semConta();
            }
            if (!encontrada) {
                showMessage(tr("Conta não encontrada! Por favor, verifique!"), MessageType::Error);
                m_ficaNaConta = true;
            }
        }
    }
    if (!(seq_conta == old_seq_conta) && !seq_conta.isNull()) {
        old_seq_conta = seq_conta;
        b_executa->click();
    }
    if (m_ficaNaConta)
        platform::abortSilently();
}

void TF_Movimento_Bancario_Novo::b_ContaClick()
{
    pesquisaConta();
}

void TF_Movimento_Bancario_Novo::pesquisaConta()
{
    // Inside the account edit's own exit the user simply stays in it.
    if (m_saindoDaConta)
        m_ficaNaConta = true;
    else
        Edit2->setFocus(Qt::OtherFocusReason);

    QString pesquisa = sql::kPesquisaContas
        + lookup::stringLiteral(Q_Empresa.active() && !Q_Empresa.isEmpty() ? Q_Empresa.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asString()
                                                            : QString());
    if (v_conta_duplicada)
        pesquisa += sql::kPesquisaContasNumero + lookup::stringLiteral(Edit2->text());
    const Variant escolhida = F_PesquisaGlobal5->Open(pesquisa, 4, 1, 1, pgWordSearch, QString());
    if (escolhida.isNull()) {
        Edit2->setText(QStringLiteral(" "));
        limpaLabels();
        ui->B_Novo->setEnabled(false);
        return;
    }
    seq_conta = escolhida;
    v_conta_duplicada = false;
    abreConta();
    Edit2->setText(Q_Conta.fieldByName(QStringLiteral("NUMERO_CONTA")).asString());
    preencheLabels();
    PesquisarConta = false;
    habilitaNovo();
}

void TF_Movimento_Bancario_Novo::abreConta()
{
    Q_Conta.close();
    Q_Conta.paramByName(QStringLiteral("sequencial_conta_corrente")).setAsFloat(seq_conta.toDouble());
    Q_Conta.open();
    preencheLabels();
}

double TF_Movimento_Bancario_Novo::indiceDaConta() const
{
    const Variant indice = U_ORBEK::BuscaCampo(QStringLiteral("ORBEK_FIN.CONTA_CORRENTE"),
                                               QStringLiteral("CODIGO_INDICE"),
                                               QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), seq_conta);
    return indice.isNull() ? 0 : indice.toDouble();
}

void TF_Movimento_Bancario_Novo::limpaLabels()
{
    for (QLabel *label : {Label14, Label3, Label11, Label4, Label12})
        label->setText(kNenhum);
}

void TF_Movimento_Bancario_Novo::preencheLabels()
{
    // An inactive account has no row here: its labels are empty.
    const bool temConta = Q_Conta.active() && !Q_Conta.isEmpty();
    auto texto = [&](const char *campo) {
        return temConta ? Q_Conta.fieldByName(QString::fromLatin1(campo)).asString() : QString();
    };
    Label14->setText(texto("NOME_CONTA"));
    Label3->setText(texto("CODIGO_BANCO"));
    Label11->setText(texto("NOME_BANCO"));
    Label4->setText(texto("CODIGO_AGENCIA"));
    Label12->setText(texto("NOME_AGENCIA"));
}

void TF_Movimento_Bancario_Novo::semConta()
{
    seq_conta = Variant();
    Edit2->setText(QString());
    limpaLabels();
    ui->B_Novo->setEnabled(false);
    // Emptying the edit is no new number to look up.
    PesquisarConta = false;
}

void TF_Movimento_Bancario_Novo::habilitaNovo()
{
    ui->B_Novo->setEnabled(!NO_Insert);
}

void TF_Movimento_Bancario_Novo::DateEdit1Exit()
{
    m_saindoDaData = true;
    const auto fim = qScopeGuard([this] { m_saindoDaData = false; });
    const Variant informada = dataInformada();
    if (!informada.isNull() && informada.toDateTime() == data)
        return;
    if (!informada.isNull())
        data = informada.toDateTime();
    b_executa->click();
    if (m_dataInvalida)
        platform::abortSilently();
}

void TF_Movimento_Bancario_Novo::ckbxDemonstrativosClick()
{
    b_executa->click();
}

void TF_Movimento_Bancario_Novo::b_executaClick()
{
    executaConsulta();
}

void TF_Movimento_Bancario_Novo::executaConsulta()
{
    m_dataInvalida = false;
    const Variant informada = dataInformada();
    if (informada.isNull()) {
        showMessage(tr("Data inválida !"), MessageType::Error);
        m_dataInvalida = true;
        // Leaving the date edit keeps the user there through its own exit.
        if (!m_saindoDaData)
            DateEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (seq_conta.isNull()) {
        // The figures of the last account stay until another one is chosen.
        showMessage(tr("Escolha uma conta antes de consultar."), MessageType::Error);
        return;
    }
    const DateTime dia = informada.toDateTime();
    WaitCursor wait(Qt::WaitCursor);
    // The panel, the grid and the hidden detail form are redrawn once, with
    // the new rows, not also for the closing in between.
    {
        Q_Saldo.disableControls();
        Q_Movimento_Bancario.disableControls();
        const auto redraw = qScopeGuard([this] {
            Q_Saldo.enableControls();
            Q_Movimento_Bancario.enableControls();
        });
        Q_Saldo.close();
        Q_Saldo.paramByName(QStringLiteral("CONTA")).setAsFloat(seq_conta.toDouble());
        Q_Saldo.paramByName(QStringLiteral("DATA")).setAsDateTime(dia);
        Q_Saldo.open();
        liberaSaldo();

        Q_Movimento_Bancario.close();
        Q_Movimento_Bancario.paramByName(QStringLiteral("seq_conta")).setAsFloat(seq_conta.toDouble());
        Q_Movimento_Bancario.paramByName(QStringLiteral("data")).setAsDateTime(dia);
        Q_Movimento_Bancario.paramByName(QStringLiteral("CHAVE")).setAsFloat(0);
        Q_Movimento_Bancario.paramByName(QStringLiteral("especie"))
            .setAsInteger(ckbxDemonstrativos->isChecked() ? 1 : 0);
        Q_Movimento_Bancario.open();
    }

    habilitaNovo();
    b_transferencia->setEnabled(true);
    if (Q_Movimento_Bancario.isEmpty())
        setComandos(false, false);
    memory().setValue(QStringLiteral("empresa_sessao"), m_empresaSessao);
    memory().setValue(QStringLiteral("empresa"), DBLookupComboBox1->keyValue().toDouble());
    memory().setValue(QStringLiteral("conta"), seq_conta.toDouble());
    memory().setValue(QStringLiteral("data"), dia.toQDate());
}

void TF_Movimento_Bancario_Novo::Q_SaldoAfterOpen()
{
    // The figures are shown again once they have their format.
    Q_Saldo.disableControls();
    for (const char *campo : {"SALDO_ANTERIOR", "VALOR_DEBITO", "VALOR_CREDITO", "SALDO_ATUAL", "SALDO_SEM_CHEQUE_PRE",
                              "SALDO_BANCO"})
        Q_Saldo.fieldByName(QString::fromLatin1(campo)).setDisplayFormat(QStringLiteral("###,###,###,##0.00"));
    Q_Saldo.enableControls();
}

void TF_Movimento_Bancario_Novo::Q_Movimento_BancarioAfterOpen()
{
    Q_Movimento_Bancario.disableControls();
    Field &valor = Q_Movimento_Bancario.fieldByName(QStringLiteral("VALOR"));
    valor.setDisplayFormat(QStringLiteral("###,###,##0.00"));
    valor.setEditFormat(QStringLiteral("0.00"));
    Q_Movimento_Bancario.fieldByName(QStringLiteral("TC_VALOR")).setDisplayFormat(QStringLiteral(",0.0000"));
    Q_Movimento_Bancario.enableControls();
    // A list that opens on a row hears of it as a move; an empty one does not.
    if (Q_Movimento_Bancario.isEmpty())
        regraComandos();
}

void TF_Movimento_Bancario_Novo::Q_Movimento_BancarioAfterScroll()
{
    regraComandos();
}

void TF_Movimento_Bancario_Novo::regraComandos()
{
    Query &q = Q_Movimento_Bancario;
    // No row, nothing to change or delete (also when a reload or a
    // deletion left the day empty).
    if (!q.active() || q.isEmpty()) {
        setComandos(false, false);
        return;
    }
    const QString origem = q.fieldByName(QStringLiteral("ORIGEM")).asString();
    const bool transferencia = q.fieldByName(QStringLiteral("TRANSFERENCIA")).asInteger() == 1;
    const bool contrapartida = !q.fieldByName(QStringLiteral("ID_MOVIMENTO_CONTRAPARTIDA")).isNull();
    bool altera = true;
    bool exclui = false;
    if (origem == QLatin1String("B") && !transferencia) {
        exclui = !contrapartida;
    } else if (origem == QLatin1String("B")) {
        const bool permite = Q_VerificaPermissao.active() && !Q_VerificaPermissao.isEmpty()
            && Q_VerificaPermissao.fieldByName(QStringLiteral("PERMITE_ALTERAR_CONTA_BANCARIO")).asInteger() == 1;
        altera = permite;
    }
    setComandos(altera, exclui);
}

void TF_Movimento_Bancario_Novo::setComandos(bool altera, bool exclui)
{
    ui->B_Altera->setEnabled(altera);
    ui->Altera1->setEnabled(altera);
    ui->B_Exclui->setEnabled(exclui && !NO_Delete);
    ui->Exclui1->setEnabled(exclui && !NO_Delete);
}

void TF_Movimento_Bancario_Novo::reabreSaldo()
{
    WaitCursor wait(Qt::WaitCursor);
    // The panel is told of the balance only once it is read again: a
    // reading that fails leaves the figures shown, not blanks (the user is
    // told they are not up to date, and F9 reads them again).
    if (!m_saldoRetido) {
        Q_Saldo.disableControls();
        m_saldoRetido = true;
    }
    Q_Saldo.close();
    Q_Saldo.open();
    liberaSaldo();
}

void TF_Movimento_Bancario_Novo::liberaSaldo()
{
    if (m_saldoRetido) {
        m_saldoRetido = false;
        Q_Saldo.enableControls();
    }
}

void TF_Movimento_Bancario_Novo::movimentoMudou(const Variant &chave)
{
    ModuleQuery existe(QStringLiteral("select /*PRG# 3721*/ count(*) from orbek_fin.movimento_bancario"
                                    " where sequencial_movimento_bancario = :chave"));
    existe.bindFloat("chave", chave.toDouble());
    existe.open();
    showMessage(existe.field(0).asInteger() == 0
                    ? tr("Este movimento foi excluído por outro usuário depois que você o abriu.")
                    : tr("Este movimento foi alterado por outro usuário depois que você o abriu. Ele foi lido de novo; "
                         "faça a sua alteração outra vez."),
                MessageType::Warning);
    WaitCursor wait(Qt::WaitCursor);
    Q_Movimento_Bancario.close();
    Q_Movimento_Bancario.open();
    Q_Movimento_Bancario.locate(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"), chave);
    reabreSaldo();
}

// Editing commands ---------------------------------------------------------

void TF_Movimento_Bancario_Novo::B_NovoClick()
{
    m_detalhe->NovoRegistro(Q_Movimento_Bancario);
}

void TF_Movimento_Bancario_Novo::Novo1Click()
{
    // The menu item keeps working while the button is off; the account
    // check refuses what it must.
    B_NovoClick();
}

void TF_Movimento_Bancario_Novo::B_AlteraClick()
{
    TF_EntryGrid2::B_AlteraClick();
    m_detalhe->AlteraRegistro(Q_Movimento_Bancario);
}

void TF_Movimento_Bancario_Novo::DBGrid1DblClick()
{
    if (ui->B_Altera->isEnabled())
        ui->B_Altera->click();
}

void TF_Movimento_Bancario_Novo::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    if (showMessage(tr("Deseja excluir registro?"), MessageType::Confirmation, MessageButtons::YesNo)
        == MessageAnswer::Yes) {
        platform::db::Database &database = Q_Movimento_Bancario.database();
        const Variant chave = Q_Movimento_Bancario.fieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).value();
        if (!database.inTransaction())
            database.startTransaction();
        try {
            ModuleQuery links(sql::kExcluiLigacoes);
            links.bindFloat("sequencial_movimento_bancario",
                            numero(Q_Movimento_Bancario.fieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"))));
            links.execSQL();
            Q_Movimento_Bancario.deleteRecord();
            Q_Movimento_Bancario.applyUpdates();
            if (database.inTransaction())
                database.commit();
        } catch (const platform::db::RowNotFoundError &) {
            rollbackQuietly(database);
            Q_Movimento_Bancario.cancelUpdates();
            movimentoMudou(chave);
            return;
        } catch (...) {
            rollbackQuietly(database);
            Q_Movimento_Bancario.cancelUpdates();
            // The user finds the movement back where it was.
            Q_Movimento_Bancario.locate(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"), chave);
            throw;
        }
        Q_Movimento_Bancario.commitUpdates();
        TF_DetailGrid2::refreshAfterCommit([this] { reabreSaldo(); },
                                           tr("O movimento foi excluído, mas os saldos não puderam ser atualizados. "
                                              "Tecle F9 para atualizá-los."));
        return;
    }
    reabreSaldo();
}

void TF_Movimento_Bancario_Novo::b_transferenciaClick()
{
    // A pending account lookup runs first, as leaving the account edit.
    if (QApplication::focusWidget() == Edit2) {
        runFocusedExitHandler(this);
        Edit2Enter();
    } else {
        Edit2->setFocus(Qt::OtherFocusReason);
    }
    if (!b_transferencia->isEnabled() || dataInformada().isNull())
        return;
    // A failed search (or none yet) leaves no account to transfer from.
    if (seq_conta.isNull() || seq_conta == Variant(0)) {
        showMessage(tr("Nenhuma conta escolhida: informe uma conta da empresa antes da transferência."), MessageType::Error);
        return;
    }
    bool gravada = false;
    {
        // One dialog per transfer; it books by itself and hands nothing back.
        const std::unique_ptr<TF_Transferencia_Manual> dialogo = std::make_unique<TF_Transferencia_Manual>(this);
        F_Transferencia_Manual = dialogo.get();
        dialogo->sequencial_conta_corrente = Variant(0);
        dialogo->SetDados(dataInformada().toDateTime(), Variant(Edit2->text()), seq_conta);
        dialogo->showModal();
        gravada = dialogo->gravada();
    }
    // Whatever happened there, the list and the balance are read again.
    const auto recarrega = [this] {
        WaitCursor wait(Qt::WaitCursor);
        // The grid sees the day's rows once all are read: a failing read is
        // the refresh's, not one of the grid's later, and leaves the list
        // closed rather than half read.
        Q_Movimento_Bancario.disableControls();
        const auto mostra = qScopeGuard([this] { Q_Movimento_Bancario.enableControls(); });
        try {
            Q_Movimento_Bancario.close();
            Q_Movimento_Bancario.open();
            Q_Movimento_Bancario.recordCount();
        } catch (...) {
            Q_Movimento_Bancario.close();
            throw;
        }
        reabreSaldo();
    };
    if (!gravada) {
        recarrega();
        return;
    }
    // A booked transfer the screen cannot show is no failed one: an error
    // here would have the user book it twice.
    TF_DetailGrid2::refreshAfterCommit(recarrega, tr("A transferência foi gravada, mas os saldos não puderam ser "
                                                     "atualizados. Tecle F9 para atualizá-los."));
}

void TF_Movimento_Bancario_Novo::Q_Movimento_BancarioBeforeInsert()
{
    ModuleQuery conta(sql::kContaDoNumero);
    conta.paramByName(QStringLiteral("conta")).setAsString(Edit2->text());
    conta.open();
    if (conta.isEmpty()) {
        showMessage(tr("Número de Conta Corrente Inválido !"), MessageType::Error);
        Edit2->setFocus(Qt::OtherFocusReason);
        platform::abortSilently();
    }
}

void TF_Movimento_Bancario_Novo::Q_Movimento_BancarioAfterInsert()
{
    // A step that fails leaves no half-filled row: the insert is undone and
    // the error reported, before the detail form shows.
    Query &q = Q_Movimento_Bancario;
    auto campo = [&](const char *nome) -> Field & { return q.fieldByName(QString::fromLatin1(nome)); };
    auto mostrado = [](const QString &texto) { return texto == kNenhum ? Variant() : Variant(texto); };
    // After a failed account search there is no account to take: the
    // movement would go to account 0, which the database refuses only once
    // the whole movement has been typed.
    if (seq_conta.isNull())
        throw platform::ConversionError(tr("Nenhuma conta escolhida: informe uma conta da empresa antes de incluir um movimento."));
    campo("SEQUENCIAL_MOVIMENTO_BANCARIO").setAsFloat(U_ORBEK::ProximoSequencial(QStringLiteral("orbek_fin.sq_movimento_bancario")));
    campo("SEQUENCIAL_CONTA_CORRENTE").setAsFloat(seq_conta.toDouble());
    campo("DATA").setValue(dataInformada());
    campo("NUMERO_CONTA").setValue(Edit2->text());
    campo("NOME_CONTA").setValue(mostrado(Label14->text()));
    campo("CODIGO_BANCO").setValue(mostrado(Label3->text()));
    campo("NOME_BANCO").setValue(mostrado(Label11->text()));
    campo("CODIGO_AGENCIA").setValue(mostrado(Label4->text()));
    campo("NOME_AGENCIA").setValue(mostrado(Label12->text()));
    campo("IMPRIME_RECIBO").setAsInteger(0);
    campo("ORIGEM").setAsString(QStringLiteral("B"));
    campo("SITUACAO").setAsString(QStringLiteral("L"));
    // New movements take the account's currency, read when one is added,
    // not on every change of account.
    indice_conta = indiceDaConta();
    campo("CODIGO_INDICE").setAsFloat(indice_conta);

    Variant cambio = 1;
    if (!U_ORBEK::ValorConfiguracao(QStringLiteral("moeda_estrangeira1")).isNull()) {
        const Variant nacional = U_ORBEK::ValorConfiguracao(QStringLiteral("moeda_nacional"));
        if (nacional.isNull() || nacional.toDouble() != campo("CODIGO_INDICE").asFloat()) {
            ModuleQuery indice(sql::kValorIndice);
            indice.bindFloat("codigo_indice", campo("CODIGO_INDICE").asFloat());
            platform::db::Param &dia = indice.paramByName(QStringLiteral("data"));
            dia.setDataType(FieldType::DateTime);
            dia.setValue(campo("DATA").value());
            indice.open();
            cambio = indice.fieldByName(QStringLiteral("valor")).value();
        }
    }
    campo("TC_VALOR").setValue(cambio);
}

void TF_Movimento_Bancario_Novo::Q_Movimento_BancarioBeforePost()
{
    TF_Movimento_Bancario_Detalhe_Novo *detalhe = m_detalhe;
    const int plano = detalhe ? detalhe->plano_contas_unificado : 0;
    verificaHistorico();
    verificaObrigatorios();
    verificaEmpenho(plano);
    verificaObjetoDeCusto(detalhe, plano);
    verificaContaContabil(detalhe, plano);
}

platform::db::Field &TF_Movimento_Bancario_Novo::campo(const char *nome)
{
    return Q_Movimento_Bancario.fieldByName(QString::fromLatin1(nome));
}

void TF_Movimento_Bancario_Novo::recusaNoCampo(const QString &mensagem, platform::ui::DbEdit *TF_Movimento_Bancario_Detalhe_Novo::*edit)
{
    showMessage(mensagem, MessageType::Warning);
    if (TF_Movimento_Bancario_Detalhe_Novo *detalhe = m_detalhe; detalhe && detalhe->isVisible())
        detalhe->focaCampo(detalhe->*edit);
    platform::abortSilently();
}

QString TF_Movimento_Bancario_Novo::tituloDoCampo(platform::ui::DbEdit *TF_Movimento_Bancario_Detalhe_Novo::*edit,
                                                   const QString &padrao) const
{
    const QString titulo = m_detalhe ? fieldCaption(m_detalhe.data()->*edit) : QString();
    return titulo.isEmpty() ? padrao : titulo;
}

// A history code that names no history (the detail form takes it, and
// empties what the history would fill): the user is told so, in the
// history field. A history may demand a cost object.
void TF_Movimento_Bancario_Novo::verificaHistorico()
{
    ModuleQuery historico(sql::kHistoricoExigeObjeto);
    historico.bindFloat("codigo_historico_bancario", numero(campo("CODIGO_HISTORICO")));
    historico.open();
    if (historico.isEmpty() && !campo("CODIGO_HISTORICO").isNull())
        recusaNoCampo(tr("O histórico %1 não existe. Informe um histórico cadastrado (F3 mostra a lista).")
                          .arg(campo("CODIGO_HISTORICO").displayText()),
                      &TF_Movimento_Bancario_Detalhe_Novo::DBEdit4);
    if (!historico.isEmpty() && historico.field(0).asInteger() == 1 && campo("CODIGO_OBJETO_CUSTO").isNull())
        recusaMovimento(tr("É obrigatório informar um Objeto de Custo!"), MessageType::Warning);
}

// What the movement cannot go without, named as the form shows it; the
// database would name its columns.
void TF_Movimento_Bancario_Novo::verificaObrigatorios()
{
    Field &especie = campo("CODIGO_ESPECIE_MOVIMENTO");
    if (especie.isNull() || especie.asString().trimmed().isEmpty())
        recusaNoCampo(tr("O campo %1 é obrigatório.").arg(tituloDoCampo(&TF_Movimento_Bancario_Detalhe_Novo::DBEdit1, tr("Espécie"))),
                      &TF_Movimento_Bancario_Detalhe_Novo::DBEdit1);
    ModuleQuery existe(sql::kEspecieExiste);
    existe.bindString("codigo_especie_movimento", especie.asString());
    existe.open();
    if (existe.field(0).asInteger() == 0)
        recusaNoCampo(tr("A espécie %1 não existe. Informe uma espécie cadastrada (F3 mostra a lista).").arg(especie.asString()),
                      &TF_Movimento_Bancario_Detalhe_Novo::DBEdit1);
    if (campo("VALOR").isNull())
        recusaNoCampo(tr("O campo %1 é obrigatório.").arg(tituloDoCampo(&TF_Movimento_Bancario_Detalhe_Novo::DBEdit8, tr("Valor"))),
                      &TF_Movimento_Bancario_Detalhe_Novo::DBEdit8);
}

// The commitment (under the unified chart, the accounting account) must
// allow bank movements; under the unified chart a movement typed here needs one.
void TF_Movimento_Bancario_Novo::verificaEmpenho(int plano)
{
    Q_Empenho.close();
    Q_Empenho.paramByName(QStringLiteral("codigo_empenho")).setAsFloat(numero(campo("CODIGO_EMPENHO")));
    Q_Empenho.open();
    if (!Q_Empenho.isEmpty()) {
        if (Q_Empenho.field(0).asInteger() == 0) {
            recusaMovimento(plano != 0 ? tr("Esta conta contábil não está permitida para lançamentos no movimento bancário! "
                                            "Verifique no cadastro de Plano de Contas, na aba \"Financeiro\".")
                                       : tr("Este empenho não está permitido para lançamentos no movimento bancário! "
                                            "Verifique no cadastro de Empenho."),
                            MessageType::Error);
        }
    } else if (plano == 1 && campo("ORIGEM").asString() == QLatin1String("B")
               && campo("TRANSFERENCIA").asInteger() == 0) {
        recusaMovimento(tr("ATENÇÃO: É necessário informar a conta contábil !"), MessageType::Error);
    }
}

// The cost object must go with the commitment.
void TF_Movimento_Bancario_Novo::verificaObjetoDeCusto(TF_Movimento_Bancario_Detalhe_Novo *detalhe, int plano)
{
    if (campo("CODIGO_OBJETO_CUSTO").isNull() || campo("CODIGO_EMPENHO").isNull())
        return;
    ModuleQuery objeto(plano != 0 ? sql::kObjetoDaContaContabil : sql::kObjetoDoEmpenho);
    objeto.bindFloat("codigo_objeto_custo", numero(campo("CODIGO_OBJETO_CUSTO")));
    objeto.bindFloat("codigo_empenho", numero(campo("CODIGO_EMPENHO")));
    objeto.open();
    const bool avalia = plano == 0 || contaContabil(detalhe, "POSSUI_OBJETO_CUSTO").toDouble() > 1;
    QString mensagem;
    if (!objeto.isEmpty() && objeto.field(0).asInteger() == 0 && avalia)
        mensagem = tr("Objeto de Custo não esta Ativo !");
    else if (objeto.isEmpty() && avalia)
        mensagem = plano != 0 ? tr("Objeto de Custo não cadastrado ou não pertence à Conta Contábil informada !")
                              : tr("Objeto de Custo não cadastrado ou não pertence ao empenho informado !");
    if (!mensagem.isEmpty()) {
        showMessage(mensagem, MessageType::Warning);
        if (detalhe && detalhe->DBEdit6)
            detalhe->DBEdit6->setFocus(Qt::OtherFocusReason);
        platform::abortSilently();
    }
}

// The accounting account of the unified chart: its apportionment, its cost
// centre and its company.
void TF_Movimento_Bancario_Novo::verificaContaContabil(TF_Movimento_Bancario_Detalhe_Novo *detalhe, int plano)
{
    if (plano != 1 || !detalhe)
        return;
    detalhe->verifica_conta_contabil(campo("CODIGO_EMPENHO").asFloat());
    const bool centroDeCusto = contaContabil(detalhe, "POSSUI_CENTRO_CUSTO").toDouble() != 0;
    // An account without cost centre has just lost its cost object and
    // books none: its apportionment has nothing to check, and checking
    // the empty cost object would refuse every movement to it.
    if (contaContabil(detalhe, "POSSUI_OBJETO_CUSTO").toDouble() >= 1 && centroDeCusto) {
        ModuleQuery rateio(sql::kRateio);
        rateio.bindFloat("codigo_conta_contabil", contaContabil(detalhe, "CODIGO_CONTA_CONTABIL").toDouble());
        rateio.bindFloat("codigo_objeto_custo", numero(campo("CODIGO_OBJETO_CUSTO")));
        rateio.open();
        if (rateio.isEmpty())
            recusaMovimento(tr("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
                            MessageType::Error);
    }
    if (!centroDeCusto && !campo("CODIGO_OBJETO_CUSTO").isNull())
        campo("CODIGO_OBJETO_CUSTO").clear();
    if (campo("CODIGO_EMPENHO").isNull())
        return;
    ModuleQuery empenho(sql::kEmpenhoDaEmpresa);
    empenho.bindFloat("CODIGO_EMPRESA", DBLookupComboBox1->keyValue().toDouble());
    empenho.bindFloat("CODIGO_EMPENHO", campo("CODIGO_EMPENHO").asFloat());
    empenho.open();
    if (empenho.isEmpty())
        recusaMovimento(tr("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                           "É necessário configurá-la no cadastro de Plano de Contas! "),
                        MessageType::Error);
}

void TF_Movimento_Bancario_Novo::Q_Movimento_BancarioBeforeDelete()
{
    if (!Q_Movimento_Bancario.fieldByName(QStringLiteral("ID_MOVIMENTO_CONTRAPARTIDA")).isNull()) {
        showMessage(tr("Movimentos de contra-partida não podem ser excluídos!"), MessageType::Error);
        platform::abortSilently();
    }
}

void TF_Movimento_Bancario_Novo::Q_Movimento_BancarioAfterDelete()
{
    Q_Saldo.close();
    Q_Saldo.paramByName(QStringLiteral("conta")).setAsFloat(seq_conta.toDouble());
    Q_Saldo.paramByName(QStringLiteral("data")).setValue(dataInformada());
    Q_Saldo.open();
}

void TF_Movimento_Bancario_Novo::retranslate()
{
    setWindowTitle(tr("Movimento de Contas"));
    b_transferencia->setText(tr("&Transferência"));
    b_transferencia->setToolTip(tr("Realizar transferência"));
    DBGrid1->setColumns({
        {.fieldName = QStringLiteral("ORIGEM"), .title = tr("Orig."), .width = 31},
        {.fieldName = QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"), .title = tr("Espécie")},
        {.fieldName = QStringLiteral("DATA"), .title = tr("Data")},
        {.fieldName = QStringLiteral("DOCUMENTO"), .title = tr("Documento"), .width = 89},
        {.fieldName = QStringLiteral("DESCRICAO_HISTORICO"), .title = tr("Histórico"), .width = 175},
        {.fieldName = QStringLiteral("COMPLEMENTO"), .title = tr("Complemento"), .width = 188},
        {.fieldName = QStringLiteral("VALOR"), .title = tr("Valor"), .width = 95},
        {.fieldName = QStringLiteral("TIPO"), .title = tr("Tipo"), .width = 58},
        {.fieldName = QStringLiteral("DATA_CONCILIADA"), .title = tr("Conciliação"), .width = 81},
    });
}

void TF_Movimento_Bancario_Novo::changeEvent(QEvent *event)
{
    TF_EntryGrid2::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        form->retranslateUi(m_conteudo);
        // The base's captions for the user's rights and the screen's changes to the menu.
        ui->B_Altera->setText(NO_Update ? TF_EntryGrid2::tr("&Visualiza") : TF_EntryGrid2::tr("&Altera"));
        ui->Altera1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
        retranslate();
    }
}

} // namespace orbek
