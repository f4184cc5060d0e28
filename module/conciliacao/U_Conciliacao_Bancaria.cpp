/*
 * Screen that reconciles an imported bank statement with the book's movements for one account.
 * seq_conta names the account; choosing one clears the rest, and importing a file or picking an
 * earlier statement ends in abreExtrato(), which loads the stored lines into m_extrato and their
 * matches into m_conc. Both hold the lines in the same order, so one index serves both, and the
 * grids, commands, chart and report read from them. The user's choices change just m_conc;
 * confirma() and desfazLinha() write to the database and then reopen the statement, so the screen
 * shows what was stored.
 */
#include "module/conciliacao/U_Conciliacao_Bancaria.h"
#include "module/conciliacao/U_Conciliacao_Extrato_sql.h"
#include "ui_U_Conciliacao_Bancaria.h"

#include "module/conciliacao/leitura/lerextrato.h"
#include "module/data/U_ORBEK.h"
#include "module/data/modulequery.h"
#include "module/framework/formmemory.h"
#include "module/lookup/C_PesquisaGlobal5.h"
#include "module/lookup/lookupsql.h"
#include "module/movement/U_Movimento_Bancario_Detalhe_Novo.h"
#include "module/movement/U_Movimento_Bancario_Novo.h"
#include "module/movement/U_Movimento_Bancario_Novo_sql.h"
#include "platform/core/format.h"
#include "platform/db/datasource.h"
#include "platform/report/element.h"
#include "platform/report/report.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

namespace orbek {

using namespace conciliacao;
using namespace platform::ui;
using moduledata::ModuleQuery;
using platform::Variant;
namespace banco_sql = movimento_bancario_sql;

namespace {

// Amounts are kept as whole centavos and divided just for display: 123456 becomes 1234.56 before
// the format is applied.
QString valor(std::int64_t centavos)
{
    return platform::formatFloat(QStringLiteral("###,###,###,##0.00"), double(centavos) / 100.0);
}

QString textoData(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The sign comes from direcao, not from the amount: a debit with valorCentavos 15000 gives -15000.
// The balances in saldosDoPeriodo() add these signed values.
std::int64_t comSinal(const LinhaExtrato &l)
{
    return l.direcao == Direcao::Debito ? -l.valorCentavos : l.valorCentavos;
}

// The letter stored with a confirmation, telling how the match was made. States other than
// Automatica and Sugerida fall into 'M'; confirma() skips lines already reconciled and puts 'N'
// itself for a movement created from the line, so neither case depends on this switch.
char formaDe(Estado e)
{
    switch (e) {
    case Estado::Automatica:
        return 'A';
    case Estado::Sugerida:
        return 'S';
    default:
        return 'M';
    }
}

// A signal to a handler that runs inside guard(): no exception crosses Qt.
template <class Sender, class Signal, class Handler>
void liga(Sender *sender, Signal signal, QObject *receiver, Handler handler)
{
    // The lambda takes no arguments, which Qt allows for signals that carry some, so clicked(bool)
    // and activated(int) can be connected here as well. With receiver as the context, the
    // connection ends when that object is destroyed.
    QObject::connect(sender, signal, receiver, [handler] { guard(handler); });
}

// The flags leave out editing and checking. preencheMovimentos() adds the check box to its first
// column afterwards, so a new flag here reaches both grids.
QTableWidgetItem *celula(const QString &texto, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(alinhamento);
    return item;
}

// The filter's entries, in order: everything, then one per state.
const Estado kFiltros[] = {Estado::Automatica, Estado::Sugerida, Estado::Manual, Estado::SemCorrespondencia,
                           Estado::Conciliada};

// The account's statements listed, one picked by its number; 0 for none.
std::int64_t escolhePorNumero(const std::vector<ResumoExtrato> &lista)
{
    if (lista.empty()) {
        showMessage(QCoreApplication::translate("orbek::TF_Conciliacao_Bancaria", "A conta não tem extrato importado."),
                    MessageType::Information);
        return 0;
    }
    QStringList itens;
    for (size_t i = 0; i < lista.size(); ++i) {
        const ResumoExtrato &r = lista[i];
        itens << QCoreApplication::translate("orbek::TF_Conciliacao_Bancaria",
                                             "%1. %2 a %3 — %4 (%5 de %6 linhas conciliadas)")
                     .arg(i + 1)
                     .arg(textoData(r.inicio), textoData(r.fim), QFileInfo(r.arquivo).fileName())
                     .arg(r.conciliadas)
                     .arg(r.linhas);
    }
    itens << QCoreApplication::translate("orbek::TF_Conciliacao_Bancaria", "Número do extrato (1 a %1):")
                 .arg(lista.size());
    const QString escolhido =
        inputBox(QCoreApplication::translate("orbek::TF_Conciliacao_Bancaria", "Extratos importados"),
                 itens.join(QLatin1Char('\n')), QStringLiteral("1"));
    bool ok = false;
    const int n = escolhido.toInt(&ok);
    // The numbers shown start at 1, so "3" returns lista[2].chave. Letters, empty text and numbers
    // outside the list give 0, which the caller takes as no choice.
    return ok && n >= 1 && n <= int(lista.size()) ? lista[size_t(n - 1)].chave : 0;
}

} // namespace

TF_Conciliacao_Bancaria::TF_Conciliacao_Bancaria(QWidget *parent)
    : TF_Single_Form5(parent)
    , form(std::make_unique<Ui::TF_Conciliacao_Bancaria>())
{
    montaTela();
}

// Defined here, where the ui_ header is included, because the unique_ptr in form needs the
// complete Ui type to delete it.
TF_Conciliacao_Bancaria::~TF_Conciliacao_Bancaria() = default;

// Builds the screen once, in an order that matters: setupUi() creates the widgets, criaBotoes()
// the toolbar buttons, and ligaEventos() and retranslate() then use both. The company list is
// opened and the commands are set last, when everything they touch exists.
void TF_Conciliacao_Bancaria::montaTela()
{
    auto *conteudo = new QWidget(clientArea());
    form->setupUi(conteudo);
    auto *layoutCliente = new QVBoxLayout(clientArea());
    layoutCliente->setContentsMargins(0, 0, 0, 0);
    layoutCliente->addWidget(conteudo);
    // Second pointers to widgets that setupUi() created. The widgets belong to Qt's parent tree
    // under conteudo, so nothing may delete them through these members.
    DBLookupComboBox1 = form->DBLookupComboBox1;
    Edit2 = form->Edit2;
    b_Conta = form->b_Conta;
    Label14 = form->Label14;
    cbFiltro = form->cbFiltro;
    edDias = form->edDias;
    gdLinhas = form->gdLinhas;
    gdMovimentos = form->gdMovimentos;
    ckTodos = form->ckTodos;
    tabs = form->tabs;
    lbResumo = form->lbResumo;

    criaBotoes();

    grafico = new QChartView(form->tabGrafico);
    grafico->setRenderHint(QPainter::Antialiasing);
    form->layoutGrafico->addWidget(grafico);

    Q_Empresa.setDatabaseName(moduledata::dataBaseAlias());
    Q_Empresa.setSql(moduledata::linhas(banco_sql::kEmpresas));
    DS_Empresa.setDataSet(&Q_Empresa);
    DBLookupComboBox1->setListSource(&DS_Empresa);
    DBLookupComboBox1->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->setListField(QStringLiteral("RAZAO_SOCIAL"));

    for (QTableWidget *g : {gdLinhas, gdMovimentos}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->verticalHeader()->setVisible(false);
        g->horizontalHeader()->setStretchLastSection(true);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // The columns must exist before retranslate() runs, because setHorizontalHeaderLabels() names
    // only columns that are already there. The count has to agree with the label lists in that
    // method.
    gdLinhas->setColumnCount(6);
    // The statement's side takes more of the width: it has more to say.
    form->divisor->setStretchFactor(0, 3);
    form->divisor->setStretchFactor(1, 2);
    gdMovimentos->setColumnCount(5);
    Edit2->installEventFilter(this);

    ligaEventos();

    // The handler of B_Abrir calls the chooser through this member, and so uses whatever function
    // is set here. An empty string means that nothing was chosen, and the handler then does
    // nothing.
    escolheArquivo = [this](const QString &pasta) {
        return QFileDialog::getOpenFileName(
            this, tr("Abrir extrato"), pasta,
            tr("Extratos (*.ofx *.OFX *.ret *.RET *.txt *.TXT *.rem *.REM);;Todos (*)"));
    };
    // Same arrangement for the earlier statements: the function gets the account's list and
    // returns a statement key, with 0 for none.
    escolheExtrato = escolhePorNumero;

    retranslate();
    resize(1000, 620);

    Q_Empresa.open();
    // Set after the list is open, so that the current company's row is there to be found by its
    // key.
    DBLookupComboBox1->setKeyValue(U_ORBEK::EmpresaAtual());
    // The rights are read before the first atualizaComandos(), which combines them with the state
    // of the screen to decide which buttons are enabled.
    m_direitos = framework::readPermissions();
    atualizaComandos();
}

void TF_Conciliacao_Bancaria::criaBotoes()
{
    const auto botao = [this](const char *nome, QKeySequence atalho) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setShortcut(atalho);
        addToToolBar(b);
        return b;
    };
    B_Abrir = botao("B_Abrir", QKeySequence(Qt::CTRL | Qt::Key_O));
    B_Importados = botao("B_Importados", QKeySequence(Qt::CTRL | Qt::Key_E));
    B_Confirma = botao("B_Confirma", QKeySequence(Qt::Key_F10));
    B_Desfaz = botao("B_Desfaz", QKeySequence(Qt::CTRL | Qt::Key_Z));
    B_Imprime = botao("B_Imprime", QKeySequence(Qt::CTRL | Qt::Key_P));
}

void TF_Conciliacao_Bancaria::ligaEventos()
{
    // textEdited comes from the user's typing and not from setText(), so abreConta() can write the
    // account number into the field without asking for a new search.
    liga(Edit2, &QLineEdit::textEdited, this, [this] { m_pesquisar = true; });
    liga(Edit2, &QLineEdit::editingFinished, this, [this] { contaSaiu(); });
    // Another company makes the typed number mean another account. The flag just marks the search
    // as due; contaSaiu() performs it when the editing of Edit2 next finishes.
    liga(DBLookupComboBox1, &DbLookupComboBox::closeUp, this, [this] { m_pesquisar = true; });
    liga(b_Conta, &QToolButton::clicked, this, [this] { pesquisaConta(); });
    liga(B_Abrir, &QToolButton::clicked, this, [this] {
        const QString caminho = escolheArquivo(pastaLembrada());
        if (!caminho.isEmpty())
            importaArquivo(caminho);
    });
    // A fresh list is read at each click, so statements imported since the last one are included.
    liga(B_Importados, &QToolButton::clicked, this, [this] {
        if (seq_conta.isNull())
            return;
        const std::int64_t chave =
            escolheExtrato(BaseConciliacao(moduledata::dataBaseAlias()).extratos(seq_conta.toInt64()));
        if (chave > 0)
            abreExtrato(chave);
    });
    liga(B_Confirma, &QToolButton::clicked, this, [this] { confirma(); });
    liga(B_Desfaz, &QToolButton::clicked, this, [this] { desfazLinha(); });
    liga(B_Imprime, &QToolButton::clicked, this, [this] {
        const QString arquivo =
            QFileDialog::getSaveFileName(this, tr("Relatório de conciliação"),
                                         pastaLembrada() + QStringLiteral("/conciliacao.pdf"), tr("PDF (*.pdf)"));
        if (!arquivo.isEmpty() && !exportaRelatorio(arquivo))
            showMessage(tr("Nada a imprimir: abra um extrato."), MessageType::Information);
    });
    liga(form->btEscolhe, &QPushButton::clicked, this, [this] { escolheMarcados(); });
    liga(form->btLibera, &QPushButton::clicked, this, [this] { liberaLinha(); });
    liga(form->btCria, &QPushButton::clicked, this, [this] { criaMovimento(); });
    // activated is emitted for a choice by the user and not for changes made in code, so
    // retranslate() can clear and refill the list without refilling the grid through here.
    liga(cbFiltro, &QComboBox::activated, this, [this] { preencheLinhas(); });
    liga(ckTodos, &QCheckBox::toggled, this, [this] { preencheMovimentos(); });
    // The tolerance takes part in fetching the candidates as well as in matching them, so
    // refilling the grid would not be enough: the statement is opened again.
    liga(edDias, &QSpinBox::editingFinished, this, [this] {
        if (m_extrato)
            abreExtrato(m_extrato->chave);
    });
    // The selected line drives the other half of the screen: its movements are listed again, and
    // the buttons follow its state.
    connect(gdLinhas, &QTableWidget::itemSelectionChanged, this, [this] {
        preencheMovimentos();
        atualizaComandos();
    });
}

void TF_Conciliacao_Bancaria::retranslate()
{
    form->retranslateUi(this);
    setWindowTitle(tr("Conciliação Bancária"));
    B_Abrir->setText(tr("&Abrir extrato"));
    B_Abrir->setToolTip(tr("Importa o arquivo de extrato do banco (OFX ou CNAB 240) - Ctrl+O"));
    B_Importados->setText(tr("&Extratos importados"));
    B_Importados->setToolTip(tr("Abre um extrato importado antes - Ctrl+E"));
    B_Confirma->setText(tr("&Confirma"));
    B_Confirma->setToolTip(tr("Concilia as linhas com movimento escolhido - F10"));
    B_Desfaz->setText(tr("&Desfaz"));
    B_Desfaz->setToolTip(tr("Desfaz a conciliação da linha - Ctrl+Z"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Relatório de conciliação em PDF - Ctrl+P"));
    // clear() loses the current index, so it is read first and put back after the refill. On the
    // first call the list may have no selection, and max() turns -1 into "Todas as linhas".
    const int filtro = std::max(0, cbFiltro->currentIndex());
    cbFiltro->clear();
    cbFiltro->addItem(tr("Todas as linhas"));
    // The entries must follow the order of kFiltros, because preencheLinhas() turns the list's
    // index n into kFiltros[n - 1].
    for (const Estado e : kFiltros)
        cbFiltro->addItem(textoEstado(e));
    cbFiltro->setCurrentIndex(filtro);
    gdLinhas->setHorizontalHeaderLabels(
        {tr("Data"), tr("Documento"), tr("Histórico"), tr("Valor"), tr("Situação"), tr("Movimentos")});
    gdMovimentos->setHorizontalHeaderLabels(
        {tr("Movimento"), tr("Data"), tr("Documento"), tr("Histórico"), tr("Valor")});
}

void TF_Conciliacao_Bancaria::changeEvent(QEvent *event)
{
    // B_Abrir serves as the sign that the screen has been built; a language change that arrives
    // earlier has no buttons to rename. The lines are refilled because the text of their state is
    // written into the cells.
    if (event->type() == QEvent::LanguageChange && B_Abrir) {
        retranslate();
        preencheLinhas();
    }
    TF_Single_Form5::changeEvent(event);
}

bool TF_Conciliacao_Bancaria::eventFilter(QObject *watched, QEvent *event)
{
    // Qt calls this filter directly and not through liga(), so the search needs its own guard().
    // Returning true consumes F3, and the field does not see the key.
    if (watched == Edit2 && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        guard([this] { pesquisaConta(); });
        return true;
    }
    return TF_Single_Form5::eventFilter(watched, event);
}

QString TF_Conciliacao_Bancaria::pastaLembrada() const
{
    // The folder is remembered by importaArquivo(); until a value has been stored, the dialogs
    // start in the user's home.
    const QVariant pasta = FormMemory(QStringLiteral("TF_Conciliacao_Bancaria")).value(QStringLiteral("pasta"));
    return pasta.isValid() ? pasta.toString() : QDir::homePath();
}

// Opens the screen from outside with the account already known by its key, so no search by number
// is made. A Null account leaves the screen empty, and an invalid day opens the account without a
// statement.
void TF_Conciliacao_Bancaria::abreEm(const Variant &empresa, const Variant &seqConta, const QDate &dia)
{
    if (!empresa.isNull())
        DBLookupComboBox1->setKeyValue(Variant(empresa.toDouble()));
    seq_conta = seqConta;
    abreConta();
    if (seq_conta.isNull() || !dia.isValid())
        return;
    // The latest statement holding the day, when there is one.
    for (const ResumoExtrato &r : BaseConciliacao(moduledata::dataBaseAlias()).extratos(seq_conta.toInt64())) {
        // Both ends belong to the period: a statement from the 1st to the 31st holds the 31st. The
        // search stops at the first hit, so the order in which extratos() returns the list decides
        // between overlapping statements.
        if (r.inicio <= dia && dia <= r.fim) {
            abreExtrato(r.chave);
            break;
        }
    }
}

void TF_Conciliacao_Bancaria::contaSaiu()
{
    // editingFinished comes whenever the field loses the focus, changed or not. Without this test,
    // just passing through it would run abreConta() and drop the open statement with its
    // unconfirmed choices.
    if (!m_pesquisar)
        return;
    // Lowered before anything else, so that a second editingFinished, such as one caused by a
    // message box taking the focus, returns at once and does not repeat the search.
    m_pesquisar = false;
    const Variant empresa = DBLookupComboBox1->keyValue();
    if (Edit2->text().trimmed().isEmpty() || empresa.isNull()) {
        seq_conta = Variant();
        abreConta();
        return;
    }
    seq_conta = U_ORBEK::BuscaCampo(QStringLiteral("ORBEK_FIN.CONTA_CORRENTE"),
                                    QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QStringLiteral("NUMERO_CONTA"),
                                    QStringLiteral("CODIGO_EMPRESA = ") + lookup::stringLiteral(empresa.toString()),
                                    Edit2->text().trimmed());
    // Called even when nothing was found: the old account's statement, name and chart are cleared
    // before the error is shown, so they cannot be mistaken for those of the number just typed.
    abreConta();
    if (seq_conta.isNull())
        showMessage(tr("Conta não encontrada! Por favor, verifique!"), MessageType::Error);
}

void TF_Conciliacao_Bancaria::pesquisaConta()
{
    // The statement kPesquisaContas is completed with the company code as a quoted literal, empty
    // when no company row is current.
    const QString pesquisa = banco_sql::kPesquisaContas
        + lookup::stringLiteral(Q_Empresa.active() && !Q_Empresa.isEmpty()
                                    ? Q_Empresa.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asString()
                                    : QString());
    const Variant escolhida = F_PesquisaGlobal5->Open(pesquisa, 4, 1, 1, pgWordSearch, QString());
    if (escolhida.isNull())
        return;
    seq_conta = escolhida;
    // The key is already known, so a search still due from typing is cancelled; otherwise leaving
    // Edit2 would look the account up again by its number.
    m_pesquisar = false;
    abreConta();
}

// Brings the whole screen in line with seq_conta. Statement, matches and name are dropped first,
// so that with a Null account the later calls simply draw an empty screen.
void TF_Conciliacao_Bancaria::abreConta()
{
    m_extrato.reset();
    m_conc = Conciliacao();
    m_nomeConta.clear();
    Label14->clear();
    if (!seq_conta.isNull()) {
        ModuleQuery q(banco_sql::kConta);
        q.bindFloat("sequencial_conta_corrente", seq_conta.toDouble());
        q.open();
        if (q.isEmpty()) {
            // A key without a row is turned back into Null, so the other methods need to test just
            // isNull() to know that there is an account.
            seq_conta = Variant();
        } else {
            Edit2->setText(q.fieldByName(QStringLiteral("NUMERO_CONTA")).asString());
            m_nomeConta = q.fieldByName(QStringLiteral("NOME_CONTA")).asString();
            Label14->setText(QStringLiteral("%1 - %2 %3 / %4")
                                 .arg(m_nomeConta, q.fieldByName(QStringLiteral("CODIGO_BANCO")).asString(),
                                      q.fieldByName(QStringLiteral("NOME_BANCO")).asString(),
                                      q.fieldByName(QStringLiteral("CODIGO_AGENCIA")).asString()));
        }
    }
    preencheLinhas();
    atualizaGrafico();
    atualizaComandos();
}

// Reads the file and compares it with the account at hand, storing nothing. An ExtratoInvalido is
// shown and becomes nullopt; other exceptions go on to the caller.
std::optional<Extrato> TF_Conciliacao_Bancaria::leArquivo(const QString &caminho)
{
    try {
        // A large file takes a while: the screen stays alive and the
        // reading may be cancelled.
        QProgressDialog leitura(tr("Lendo %1...").arg(QFileInfo(caminho).fileName()), tr("Cancelar"), 0, 0, this);
        leitura.setWindowModality(Qt::WindowModal);
        leitura.setMinimumDuration(500);
        OpcoesLeitura opcoes;
        // The reading runs in the screen's own thread, so a click on "Cancelar" is seen only if
        // events are processed here. The dialog is window modal, which keeps the user from working
        // in this screen meanwhile.
        opcoes.cancelado = [&] {
            QCoreApplication::processEvents();
            return leitura.wasCanceled();
        };
        WaitCursor espera;
        Extrato e = lerExtrato(caminho, opcoes);
        ModuleQuery q(banco_sql::kConta);
        q.bindFloat("sequencial_conta_corrente", seq_conta.toDouble());
        q.open();
        // The book keeps the agency with its check digit ("1615-1"); the
        // statement identifies it without.
        const auto semDigito = [](const QString &codigo) {
            QString digitos;
            for (const QChar ch : codigo.section(u'-', 0, 0))
                if (ch.isDigit())
                    digitos += ch;
            return digitos;
        };
        conferirConta(e,
                      ContaExtrato{q.fieldByName(QStringLiteral("CODIGO_BANCO")).asString(),
                                   semDigito(q.fieldByName(QStringLiteral("CODIGO_AGENCIA")).asString()),
                                   semDigito(q.fieldByName(QStringLiteral("NUMERO_CONTA")).asString()),
                                   QStringLiteral("BRL")});
        return e;
    } catch (const ExtratoInvalido &erro) {
        showMessage(erro.message(), MessageType::Error);
        return std::nullopt;
    }
}

void TF_Conciliacao_Bancaria::importaArquivo(const QString &caminho)
{
    // The lines are stored under the account and compared with its data, so there is nothing to
    // import into without one.
    if (seq_conta.isNull()) {
        showMessage(tr("Escolha a conta antes de abrir o extrato."), MessageType::Warning);
        Edit2->setFocus();
        return;
    }
    std::optional<Extrato> lido = leArquivo(caminho);
    if (!lido)
        return;
    const Extrato &e = *lido;
    // Stored once the file has been read and checked, so a file that was refused or could not be
    // read does not change the remembered folder.
    FormMemory(QStringLiteral("TF_Conciliacao_Bancaria"))
        .setValue(QStringLiteral("pasta"), QFileInfo(caminho).absolutePath());

    QProgressDialog progresso(tr("Importando %1...").arg(QFileInfo(caminho).fileName()), tr("Cancelar"), 0,
                              int(e.linhas.size()), this);
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(500);
    Importacao imp;
    try {
        WaitCursor espera;
        // The callback reports progress and returns false to ask for a stop. setValue() on a modal
        // progress dialog also processes events, which is how a click on "Cancelar" gets noticed.
        // A stopped import arrives below as ImportacaoCancelada.
        imp = BaseConciliacao(moduledata::dataBaseAlias()).importar(seq_conta.toInt64(), e, [&](int feitas, int) {
            progresso.setValue(feitas);
            return !progresso.wasCanceled();
        });
    } catch (const ImportacaoCancelada &c) {
        showMessage(c.message(), MessageType::Information);
        return;
    }
    progresso.reset();
    // No new line is tested first, since such a file would also satisfy the second test. When all
    // lines are new there is no message: the opened statement shows the result.
    if (imp.novas == 0)
        showMessage(tr("O extrato %1 já foi importado: nenhuma linha nova.").arg(QFileInfo(caminho).fileName()),
                    MessageType::Information);
    else if (imp.repetidas > 0)
        showMessage(tr("%1 linhas importadas; %2 já tinham sido importadas antes.").arg(imp.novas).arg(imp.repetidas),
                    MessageType::Information);
    if (imp.extrato > 0)
        abreExtrato(imp.extrato);
}

// Loads a stored statement and matches it from the beginning. Choices that were not confirmed are
// not carried over, because m_conc is built anew from the database and the tolerance on the
// screen.
void TF_Conciliacao_Bancaria::abreExtrato(std::int64_t chave)
{
    WaitCursor espera;
    BaseConciliacao base(moduledata::dataBaseAlias());
    ExtratoGravado e = base.ler(chave);
    Regras regras;
    regras.diasTolerancia = edDias->value();
    std::vector<LinhaExtrato> linhas;
    std::vector<std::vector<std::int64_t>> conciliadas;
    for (const LinhaGravada &g : e.linhas) {
        linhas.push_back(g.linha);
        // One entry is added per line, empty when it is not reconciled, so that the positions stay
        // aligned with linhas. Three lines with the second reconciled to movement 812 give {},
        // {812}, {}.
        conciliadas.push_back(g.conciliada ? g.movimentos : std::vector<std::int64_t>{});
    }
    m_conc = Conciliacao(std::move(linhas), base.candidatos(e.conta, e.inicio, e.fim, regras), regras);
    m_conc.casar(conciliadas);
    // Moved only now, because the account, the period and the lines of e are still needed above.
    m_extrato = std::move(e);
    preencheLinhas();
    atualizaGrafico();
    atualizaComandos();
    // Selecting the first row gives the movement grid and the buttons a line to work on. The
    // filter may have left no rows, hence the test.
    if (gdLinhas->rowCount() > 0) {
        gdLinhas->setCurrentCell(0, 0);
        gdLinhas->setFocus();
    }
}

// Finds the row that shows line i of the statement by the index kept in its first cell; -1 when
// the filter hides that line.
int TF_Conciliacao_Bancaria::linhaNaGrade(size_t i) const
{
    for (int r = 0; r < gdLinhas->rowCount(); ++r)
        if (gdLinhas->item(r, 0)->data(Qt::UserRole).toInt() == int(i))
            return r;
    return -1;
}

int TF_Conciliacao_Bancaria::linhaAtual() const
{
    const int r = gdLinhas->currentRow();
    if (r < 0 || !gdLinhas->item(r, 0))
        return -1;
    return gdLinhas->item(r, 0)->data(Qt::UserRole).toInt();
}

QString TF_Conciliacao_Bancaria::textoLinha(size_t i) const
{
    QStringList chaves;
    for (const std::int64_t c : m_conc.casamento(i).movimentos)
        chaves << QString::number(c);
    return chaves.join(QStringLiteral(", "));
}

void TF_Conciliacao_Bancaria::preencheLinhas()
{
    // Read before the rows are removed, as the selection goes with them. It is the line's index
    // that is kept, since the same line may return in another row.
    const int atual = linhaAtual();
    gdLinhas->setRowCount(0);
    if (!m_extrato) {
        lbResumo->clear();
        preencheMovimentos();
        return;
    }
    const int filtro = cbFiltro->currentIndex();
    int contagem[5] = {};
    for (size_t i = 0; i < m_conc.linhas().size(); ++i) {
        const Casamento &c = m_conc.casamento(i);
        // Counted before the filter is applied, so the summary covers the whole statement whatever
        // is shown. The state's number is the array index: the states must run from 0 to 4, and
        // another one needs a larger array.
        ++contagem[int(c.estado)];
        // Entry 0 shows everything. Entry 2, for instance, is kFiltros[1] and lets through the
        // lines in state Sugerida.
        if (filtro > 0 && kFiltros[filtro - 1] != c.estado)
            continue;
        const LinhaExtrato &l = m_conc.linhas()[i];
        const int r = gdLinhas->rowCount();
        gdLinhas->insertRow(r);
        auto *primeira = celula(textoData(l.data));
        // The link from the row back to the statement's line; linhaAtual() and linhaNaGrade()
        // depend on it being in column 0.
        primeira->setData(Qt::UserRole, int(i));
        gdLinhas->setItem(r, 0, primeira);
        gdLinhas->setItem(r, 1, celula(l.documento));
        gdLinhas->setItem(r, 2, celula(l.historico));
        gdLinhas->setItem(r, 3, celula(valor(comSinal(l)), Qt::AlignRight | Qt::AlignVCenter));
        gdLinhas->setItem(r, 4, celula(textoEstado(c.estado)));
        gdLinhas->setItem(r, 5, celula(textoLinha(i)));
    }
    gdLinhas->resizeColumnsToContents();
    gdLinhas->setColumnWidth(2, std::min(gdLinhas->columnWidth(2), 230));
    lbResumo->setText(tr("%1 linhas: %2 conciliadas automaticamente, %3 sugeridas, %4 manuais, %5 sem correspondência, "
                         "%6 já conciliadas.")
                          .arg(m_conc.linhas().size())
                          .arg(contagem[int(Estado::Automatica)])
                          .arg(contagem[int(Estado::Sugerida)])
                          .arg(contagem[int(Estado::Manual)])
                          .arg(contagem[int(Estado::SemCorrespondencia)])
                          .arg(contagem[int(Estado::Conciliada)]));
    // The earlier line is selected again if it is still shown. After a choice under a filter its
    // state may no longer pass, and then no row is selected here.
    const int r = atual >= 0 ? linhaNaGrade(size_t(atual)) : -1;
    if (r >= 0)
        gdLinhas->setCurrentCell(r, 0);
    // Called directly as well, because the chosen movements of a line may have changed, or the
    // selection may have gone, and the lower list must follow in both cases.
    preencheMovimentos();
}

void TF_Conciliacao_Bancaria::preencheMovimentos()
{
    gdMovimentos->setRowCount(0);
    const int i = linhaAtual();
    if (i < 0 || !m_extrato)
        return;
    const Casamento &c = m_conc.casamento(size_t(i));
    // With ckTodos on, the list has what m_conc calls free for this line; otherwise it has just
    // the line's candidates.
    std::vector<std::int64_t> chaves = ckTodos->isChecked() ? m_conc.livres(size_t(i)) : c.candidatos;
    // A chosen movement missing from that list is put in front, so that its mark stays visible and
    // can be taken off. Candidates 812 and 820 with 815 chosen give 815, 812, 820.
    for (const std::int64_t k : c.movimentos)
        if (std::find(chaves.begin(), chaves.end(), k) == chaves.end())
            chaves.insert(chaves.begin(), k);
    for (const std::int64_t k : chaves) {
        const Movimento *m = m_conc.movimento(k);
        const int r = gdMovimentos->rowCount();
        gdMovimentos->insertRow(r);
        auto *chave = celula(QString::number(k));
        chave->setFlags(chave->flags() | Qt::ItemIsUserCheckable);
        chave->setCheckState(
            std::find(c.movimentos.begin(), c.movimentos.end(), k) != c.movimentos.end() ? Qt::Checked : Qt::Unchecked);
        // escolheMarcados() reads the key and the check mark from column 0, so both belong in this
        // cell, and each row must have it, also the one cut short below.
        chave->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(k));
        gdMovimentos->setItem(r, 0, chave);
        // m_conc has no details for this key, so the row shows just the number and a note. The
        // remaining cells stay without items and must not be read as if they had one.
        if (!m) {
            gdMovimentos->setItem(r, 3, celula(tr("(conciliado)")));
            continue;
        }
        gdMovimentos->setItem(r, 1, celula(textoData(m->data)));
        gdMovimentos->setItem(r, 2, celula(m->documento));
        gdMovimentos->setItem(r, 3, celula(m->historico));
        const std::int64_t v = m->direcao == Direcao::Debito ? -m->valorCentavos : m->valorCentavos;
        gdMovimentos->setItem(r, 4, celula(valor(v), Qt::AlignRight | Qt::AlignVCenter));
    }
    gdMovimentos->resizeColumnsToContents();
    gdMovimentos->setColumnWidth(3, std::min(gdMovimentos->columnWidth(3), 200));
}

// Decides what can be pressed from the account, the statement, the selected line and the user's
// rights. It has to run after any change to one of these; the handlers themselves do not test the
// rights again.
void TF_Conciliacao_Bancaria::atualizaComandos()
{
    const bool temConta = !seq_conta.isNull();
    const int i = linhaAtual();
    const bool conciliada = i >= 0 && m_conc.casamento(size_t(i)).estado == Estado::Conciliada;
    // Reconciling changes movements: withheld with the update right, as
    // changing a movement on the bank screen is.
    const bool altera = !m_direitos.NO_Update;
    B_Abrir->setEnabled(temConta && !m_direitos.NO_Insert);
    B_Importados->setEnabled(temConta);
    B_Confirma->setEnabled(m_extrato.has_value() && altera);
    B_Desfaz->setEnabled(conciliada && altera);
    B_Imprime->setEnabled(m_extrato.has_value());
    form->btEscolhe->setEnabled(i >= 0 && !conciliada && altera);
    form->btLibera->setEnabled(i >= 0 && !conciliada && altera);
    // Creating a movement inserts it and then matches it with the line, so this button asks for
    // both rights. A NO_ flag that is true withholds the action.
    form->btCria->setEnabled(i >= 0 && !conciliada && altera && !m_direitos.NO_Insert);
}

// Replaces the line's choice with the marked movements, in memory only; the database is not
// touched before confirma(). With no mark at all, an empty list is passed on.
void TF_Conciliacao_Bancaria::escolheMarcados()
{
    const int i = linhaAtual();
    if (i < 0)
        return;
    std::vector<std::int64_t> chaves;
    for (int r = 0; r < gdMovimentos->rowCount(); ++r)
        if (gdMovimentos->item(r, 0)->checkState() == Qt::Checked)
            chaves.push_back(gdMovimentos->item(r, 0)->data(Qt::UserRole).toLongLong());
    try {
        m_conc.escolher(size_t(i), chaves);
    } catch (const platform::Error &e) {
        showMessage(e.message(), MessageType::Warning);
        return;
    }
    preencheLinhas();
}

// Releases a choice that has not been confirmed yet; for a line reconciled in the database the
// button is disabled, and desfazLinha() is the way back.
void TF_Conciliacao_Bancaria::liberaLinha()
{
    const int i = linhaAtual();
    if (i < 0)
        return;
    m_conc.liberar(size_t(i));
    preencheLinhas();
}

// Gathers the lines that hold a movement and are not reconciled yet, asks once, and hands them to
// the database together. Automatic and suggested matches go along with manual ones, so a match the
// user does not want has to be released first.
void TF_Conciliacao_Bancaria::confirma()
{
    if (!m_extrato)
        return;
    std::vector<Confirmacao> lista;
    for (size_t i = 0; i < m_conc.linhas().size(); ++i) {
        const Casamento &c = m_conc.casamento(i);
        if (c.estado == Estado::Conciliada || c.movimentos.empty())
            continue;
        // The line's number comes from m_extrato and its date and movements from m_conc. That
        // works because abreExtrato() builds both in the same order; sorting one of them alone
        // would confirm the wrong lines.
        Confirmacao conf{m_extrato->chave, m_extrato->linhas[i].numero, m_conc.linhas()[i].data, c.movimentos,
                         c.criarMovimento ? 'N' : formaDe(c.estado)};
        for (const std::int64_t k : c.movimentos) {
            const Movimento *m = m_conc.movimento(k);
            // Movements that already carry a reconciliation date in the book are named separately,
            // so that confirmar() can tell them from those still open.
            if (m && m->conciliadoEm.isValid())
                conf.jaConciliados.push_back(k);
        }
        lista.push_back(std::move(conf));
    }
    if (lista.empty()) {
        showMessage(tr("Nenhuma linha com movimento escolhido para conciliar."), MessageType::Information);
        return;
    }
    if (showMessage(tr("Conciliar %1 linhas do extrato?").arg(lista.size()), MessageType::Confirmation,
                    MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    try {
        WaitCursor espera;
        BaseConciliacao(moduledata::dataBaseAlias()).confirmar(lista);
    } catch (const platform::Error &e) {
        // Nothing was written; the choices stay on the screen.
        showMessage(tr("A conciliação não foi gravada: %1").arg(e.message()), MessageType::Error);
        return;
    }
    const size_t quantas = lista.size();
    // The key is passed by value, so it survives the replacement of m_extrato inside. After the
    // reload the confirmed lines come from the database.
    abreExtrato(m_extrato->chave);
    showMessage(tr("%1 linhas conciliadas.").arg(quantas), MessageType::Information);
}

void TF_Conciliacao_Bancaria::desfazLinha()
{
    const int i = linhaAtual();
    // The button is already disabled for other lines; the test also covers calls made by another
    // way, as there is nothing stored to undo for them.
    if (i < 0 || !m_extrato || m_conc.casamento(size_t(i)).estado != Estado::Conciliada)
        return;
    if (showMessage(tr("Desfazer a conciliação da linha de %1 (%2)?")
                        .arg(textoData(m_conc.linhas()[size_t(i)].data), valor(comSinal(m_conc.linhas()[size_t(i)]))),
                    MessageType::Confirmation, MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    // Takes effect in the database at once, without waiting for confirma(); the reload then
    // matches the released line again.
    BaseConciliacao(moduledata::dataBaseAlias()).desfazer(m_extrato->chave, m_extrato->linhas[size_t(i)].numero);
    abreExtrato(m_extrato->chave);
}

// Drives the bank screen as a user would to create a movement for the selected line, with the
// line's values filled in. What was saved is then read back, and the line is linked to it only if
// amount and direction agree.
void TF_Conciliacao_Bancaria::criaMovimento()
{
    const int i = linhaAtual();
    if (i < 0 || !m_extrato || seq_conta.isNull())
        return;
    // A copy, not a reference: the values are used in the callback and in the checks long after
    // the other screen has started to run.
    const LinhaExtrato l = m_conc.linhas()[size_t(i)];
    // The bank screen on the account and the line's day: its "&Novo" and
    // the detail form apply every rule of a new movement.
    // The detail form reads the bank screen through the module-wide
    // references: they name this one while it works, and the screen that
    // opened the reconciliation (if any) again afterwards.
    const QPointer<TF_Movimento_Bancario_Novo> telaAntes = F_Movimento_Bancario_Novo;
    const QPointer<TF_Movimento_Bancario_Detalhe_Novo> detalheAntes = F_Movimento_Bancario_Detalhe_Novo;
    // Runs on each way out, early returns and exceptions included. It is declared before tela and
    // so runs after tela is destroyed, leaving no reference to it. The saved values are QPointers,
    // which read as null if their screen has gone meanwhile.
    const auto restaura = qScopeGuard([&] {
        F_Movimento_Bancario_Novo = telaAntes;
        F_Movimento_Bancario_Detalhe_Novo = detalheAntes;
    });
    TF_Movimento_Bancario_Novo tela(this);
    F_Movimento_Bancario_Novo = &tela;
    tela.show();
    tela.DBLookupComboBox1->setKeyValue(DBLookupComboBox1->keyValue());
    tela.Edit2->setText(Edit2->text());
    // setText() does not count as typing, so the search flag is raised by hand before the step
    // that follows leaving the field. The account must be set before the day and the query, which
    // depend on it.
    tela.PesquisarConta = true;
    tela.Edit2Exit();
    tela.setDataInformada(Variant(platform::DateTime::fromQDate(l.data)));
    tela.b_executaClick();
    const auto depoisDeInserir = tela.Q_Movimento_Bancario.afterInsert;
    tela.Q_Movimento_Bancario.afterInsert = [&](platform::db::Query &q) {
        // The screen's own handler goes first and sets its defaults; the line's values are written
        // over them afterwards. In the other order the defaults could replace them.
        if (depoisDeInserir)
            depoisDeInserir(q);
        // The amount goes in without a sign, 12345 centavos as 123.45; the direction is checked
        // after saving. The texts are cut to 20 and 40 characters, and an empty document leaves
        // the field as the screen's handler set it.
        q.fieldByName(QStringLiteral("VALOR")).setValue(Variant(double(l.valorCentavos) / 100.0));
        if (!l.documento.isEmpty())
            q.fieldByName(QStringLiteral("DOCUMENTO")).setValue(Variant(l.documento.left(20)));
        q.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(Variant(l.historico.left(40)));
    };
    tela.B_NovoClick();
    // The replacement refers to local variables of this method, so the screen gets its own handler
    // back as soon as the insertion is over.
    tela.Q_Movimento_Bancario.afterInsert = depoisDeInserir;
    // The key is taken from the current row, so the query must be back in Browse and have one;
    // otherwise the line stays as it was.
    if (tela.Q_Movimento_Bancario.state() != platform::db::Query::State::Browse || tela.Q_Movimento_Bancario.isEmpty())
        return;
    const Variant chave =
        tela.Q_Movimento_Bancario.fieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).value();
    // Amount and type are read from the database and not from the line, because the user could
    // change both in the detail form before saving.
    ModuleQuery gravado(QStringLiteral("SELECT /*PRG# 3730*/ M.VALOR, E.TIPO FROM ORBEK_FIN.MOVIMENTO_BANCARIO M, "
                                       "ORBEK_FIN.ESPECIE_MOVIMENTO E WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE "
                                       "AND E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO"));
    gravado.bindFloat("CHAVE", chave.toDouble());
    gravado.open();
    if (gravado.isEmpty())
        return;
    const bool credito = gravado.fieldByName(QStringLiteral("TIPO")).asString() == u"C";
    // Compared as whole centavos, so that a fraction such as 0.1, inexact in a double, cannot make
    // equal amounts differ. A type other than 'C' counts as a debit.
    if (centavos(gravado.fieldByName(QStringLiteral("VALOR")).asFloat()) != l.valorCentavos
        || credito != (l.direcao == Direcao::Credito)) {
        // The movement has been saved and stays in the book; only the link to the line is not
        // made.
        showMessage(tr("O movimento %1 foi gravado, mas não tem o valor e a natureza da linha: escolha-o à mão.")
                        .arg(chave.toInt64()),
                    MessageType::Warning);
        return;
    }
    // Links the movement in memory. The reconciliation itself is written by confirma(), which
    // marks a line with criarMovimento set as 'N'.
    m_conc.criarMovimento(size_t(i), chave.toInt64());
    preencheLinhas();
}

// Gives one entry for each day of the period, both ends included, with the book's two balances and
// the statement's running balance. A statement without valid dates gives an empty list.
std::vector<SaldoDia> TF_Conciliacao_Bancaria::saldosDoPeriodo() const
{
    std::vector<SaldoDia> out;
    if (!m_extrato || !m_extrato->inicio.isValid() || !m_extrato->fim.isValid())
        return out;
    // The bank screen's own balance statement, day by day.
    ModuleQuery saldo(banco_sql::kSaldo);
    // Without an opening balance there is nothing to add to, so the value stays empty on each day
    // and the chart leaves that curve out.
    std::optional<std::int64_t> extrato = m_extrato->saldoInicialCentavos;
    std::vector<std::pair<QDate, std::int64_t>> movs;
    for (const LinhaExtrato &l : m_conc.linhas())
        movs.emplace_back(l.data, comSinal(l));
    // The loop below walks the movements once with p and never goes back, which needs them in
    // order of date.
    std::sort(movs.begin(), movs.end());
    size_t p = 0;
    for (QDate d = m_extrato->inicio; d <= m_extrato->fim; d = d.addDays(1)) {
        saldo.close();
        saldo.bindFloat("CONTA", double(m_extrato->conta));
        saldo.paramByName(QStringLiteral("DATA")).setAsDateTime(platform::DateTime::fromQDate(d));
        saldo.open();
        SaldoDia s;
        s.dia = d;
        s.livro = centavos(saldo.fieldByName(QStringLiteral("SALDO_ATUAL")).asFloat());
        s.banco = centavos(saldo.fieldByName(QStringLiteral("SALDO_BANCO")).asFloat());
        // Adds what falls on or before the day. From an opening 100000, lines of -2500 and 10000
        // on the first day give 107500; a day without lines repeats the balance before it.
        for (; p < movs.size() && movs[p].first <= d; ++p)
            if (extrato)
                *extrato += movs[p].second;
        s.extrato = extrato;
        out.push_back(s);
    }
    return out;
}

// Builds a new chart from saldosDoPeriodo() each time instead of changing the old one. Without a
// statement it is drawn with empty series.
void TF_Conciliacao_Bancaria::atualizaGrafico()
{
    auto *chart = new QChart();
    chart->setTitle(tr("Saldos do período"));
    // Figures as the rest of the screen writes them ("530.074").
    chart->setLocale(QLocale());
    chart->setLocalizeNumbers(true);
    const std::vector<SaldoDia> dias = saldosDoPeriodo();
    auto *livro = new QLineSeries(chart);
    livro->setName(tr("Saldo do livro"));
    auto *banco = new QLineSeries(chart);
    banco->setName(tr("Saldo Extrato Banco"));
    auto *extrato = new QLineSeries(chart);
    extrato->setName(tr("Saldo do extrato"));
    // Both limits start at zero, so the zero line is always inside the range, also when all
    // balances are positive.
    double menor = 0, maior = 0;
    for (const SaldoDia &s : dias) {
        const double x = double(QDateTime(s.dia, QTime(12, 0)).toMSecsSinceEpoch());
        livro->append(x, double(s.livro) / 100.0);
        banco->append(x, double(s.banco) / 100.0);
        if (s.extrato)
            extrato->append(x, double(*s.extrato) / 100.0);
        // Where the statement has no balance, the bank's stands in for it, so a missing value
        // cannot move the limits.
        for (const double v : {double(s.livro), double(s.banco), double(s.extrato.value_or(s.banco))}) {
            menor = std::min(menor, v / 100.0);
            maior = std::max(maior, v / 100.0);
        }
    }
    for (QLineSeries *s : {livro, banco, extrato})
        chart->addSeries(s);
    // Days by date: a statement may run across the end of a month.
    auto *eixoX = new QDateTimeAxis(chart);
    eixoX->setFormat(QStringLiteral("dd/MM"));
    eixoX->setTitleText(tr("Dia"));
    if (!dias.empty()) {
        // Uses noon like the points above, so the first and the last day fall exactly on the ends
        // of the axis.
        eixoX->setRange(QDateTime(dias.front().dia, QTime(12, 0)), QDateTime(dias.back().dia, QTime(12, 0)));
        // From two to eleven days there is one tick per day; a period of 31 days still gets 11,
        // which keeps the dates readable.
        eixoX->setTickCount(int(std::min<size_t>(dias.size(), 11)));
    }
    auto *eixoY = new QValueAxis(chart);
    eixoY->setLabelFormat(QStringLiteral("%.0f"));
    // With no days or only zero balances both limits are 0; the range then becomes 0 to 1, since
    // an axis needs some height.
    eixoY->setRange(menor, maior == menor ? menor + 1 : maior);
    eixoY->applyNiceNumbers();
    chart->addAxis(eixoX, Qt::AlignBottom);
    chart->addAxis(eixoY, Qt::AlignLeft);
    // Axes can be attached only to series that are already in the chart, and the axes themselves
    // must have been added too; hence the order of these loops.
    for (QLineSeries *s : {livro, banco, extrato}) {
        s->attachAxis(eixoX);
        s->attachAxis(eixoY);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    // setChart() gives the new chart to the view and hands the previous one back to the caller, so
    // it has to be fetched before and deleted here.
    QChart *antigo = grafico->chart();
    grafico->setChart(chart);
    delete antigo;
}

namespace {

// The report's columns: title, place and width on the page, numbers to the right.
struct ColunaRelatorio {
    QString titulo;
    qreal esquerda, largura;
    bool numero;
};

// What a report row shows, from the current row of its query.
struct LinhaRelatorio {
    bool doExtrato;
    Variant extrato, livro; // signed amounts; Null where the side has none
    // Null counts as 0 in the sums. The printed cells test the Variant itself, so a side without
    // an amount stays blank instead of showing 0,00.
    std::int64_t centavosExtrato() const { return extrato.isNull() ? 0 : centavos(extrato.toDouble()); }
    std::int64_t centavosLivro() const { return livro.isNull() ? 0 : centavos(livro.toDouble()); }
};

// SECAO 1 marks a row that comes from the statement; other values are treated as movements found
// only in the book.
LinhaRelatorio linhaDoRelatorio(const ModuleQuery &q)
{
    return {q.fieldByName(QStringLiteral("SECAO")).asInteger() == 1,
            q.fieldByName(QStringLiteral("VALOR_EXTRATO")).value(),
            q.fieldByName(QStringLiteral("VALOR_LIVRO")).value()};
}

// The totals the summary prints on every page, read before printing.
struct TotaisRelatorio {
    std::int64_t extrato = 0, livro = 0, soLivro = 0;
    int semMovimento = 0;
};

// Runs through the whole query once and closes it, so the report can open it again with the same
// parameters and start at the first row.
TotaisRelatorio somaRelatorio(ModuleQuery &q)
{
    TotaisRelatorio t;
    q.open();
    for (; !q.eof(); q.next()) {
        const LinhaRelatorio l = linhaDoRelatorio(q);
        // Rows found only in the book go into a total of their own. Adding them to t.livro would
        // distort the difference, which compares the statement's lines with their own movements.
        if (!l.doExtrato) {
            t.soLivro += l.centavosLivro();
            continue;
        }
        t.extrato += l.centavosExtrato();
        t.livro += l.centavosLivro();
        // The comparison adds 1 when it is true, so this counts the statement rows whose SITUACAO
        // is not 'C'.
        t.semMovimento += q.fieldByName(QStringLiteral("SITUACAO")).asString() != u"C";
    }
    q.close();
    return t;
}

} // namespace

// The query knows what is stored; for a line still pending, the state on the screen is added from
// m_conc, so unconfirmed matches appear in the report as pending. ORDEM is looked up among the
// numbers of the lines, and a number not found gives the plain text.
QString TF_Conciliacao_Bancaria::situacaoNoRelatorio(const ModuleQuery &q) const
{
    if (q.fieldByName(QStringLiteral("SECAO")).asInteger() != 1)
        return tr("só no livro");
    if (q.fieldByName(QStringLiteral("SITUACAO")).asString() == u"C")
        return textoEstado(Estado::Conciliada);
    const int n = q.fieldByName(QStringLiteral("ORDEM")).asInteger();
    for (size_t i = 0; i < m_extrato->linhas.size(); ++i)
        if (m_extrato->linhas[i].numero == n)
            return tr("pendente: %1").arg(textoEstado(m_conc.casamento(i).estado));
    return tr("pendente");
}

bool TF_Conciliacao_Bancaria::exportaRelatorio(const QString &arquivo)
{
    if (!m_extrato)
        return false;
    using namespace platform::report;
    ModuleQuery linhas(conciliacao::sql::kRelatorio);
    linhas.bindFloat("EXTRATO", double(m_extrato->chave));
    linhas.bindFloat("CONTA", double(m_extrato->conta));
    linhas.paramByName(QStringLiteral("INICIO")).setAsDateTime(platform::DateTime::fromQDate(m_extrato->inicio));
    linhas.paramByName(QStringLiteral("FIM")).setAsDateTime(platform::DateTime::fromQDate(m_extrato->fim));
    // Summed in a first pass because the summary is a page footer: page one already shows totals
    // that depend on the last row.
    const TotaisRelatorio totais = somaRelatorio(linhas);

    Report relatorio;
    relatorio.title = tr("Conciliação Bancária");
    relatorio.orientation = QPageLayout::Landscape;
    relatorio.setDataSet(&linhas);
    const qreal largura = relatorio.pageWidth();
    cabecalhoDoRelatorio(*relatorio.addBand(Band::Type::PageHeader));

    // The detail band fills its cells by position in this list, so a column added or moved here
    // needs the same change in beforePrint. The last one takes the width left over from 860.
    const ColunaRelatorio colunas[] = {{tr("Seção"), 0, 90, false},       {tr("Data"), 95, 70, false},
                                       {tr("Documento"), 170, 90, false}, {tr("Histórico"), 265, 300, false},
                                       {tr("Extrato"), 570, 90, true},    {tr("Livro"), 665, 90, true},
                                       {tr("Diferença"), 760, 90, true},  {tr("Situação"), 860, largura - 860, false}};
    Band *cabecalho = relatorio.addBand(Band::Type::ColumnHeader);
    cabecalho->height = 22;
    cabecalho->frame.bottom = true;
    Band *detalhe = relatorio.addBand(Band::Type::Detail);
    detalhe->height = 18;
    std::vector<Label *> celulas;
    for (const ColunaRelatorio &c : colunas) {
        auto *t = cabecalho->add<Label>(c.titulo);
        t->left = c.esquerda;
        t->font.setBold(true);
        auto *v = detalhe->add<Label>();
        v->left = c.esquerda;
        v->width = c.largura;
        v->autoSize = false;
        if (c.numero)
            v->alignment = Qt::AlignRight;
        celulas.push_back(v);
    }
    // Runs for each row and refers to the local query and cells; they stay valid because
    // exportToPdf() finishes before this method returns.
    detalhe->beforePrint = [&](Band &, bool &) {
        const LinhaRelatorio l = linhaDoRelatorio(linhas);
        const std::int64_t e = l.centavosExtrato(), b = l.centavosLivro();
        celulas[0]->caption = l.doExtrato ? tr("extrato") : tr("livro");
        celulas[1]->caption = textoData(linhas.fieldByName(QStringLiteral("DATA")).value().toDateTime().toQDate());
        celulas[2]->caption = linhas.fieldByName(QStringLiteral("DOCUMENTO")).asString();
        celulas[3]->caption = linhas.fieldByName(QStringLiteral("HISTORICO")).asString().left(60);
        celulas[4]->caption = l.extrato.isNull() ? QString() : valor(e);
        celulas[5]->caption = l.livro.isNull() ? QString() : valor(b);
        // The difference is printed for statement rows whose sides disagree: 15000 against 14950
        // centavos leaves 50. A row with no movement counts the book as 0 and so shows its full
        // amount.
        celulas[6]->caption = l.doExtrato && e != b ? valor(e - b) : QString();
        celulas[7]->caption = situacaoNoRelatorio(linhas);
    };
    resumoDoRelatorio(*relatorio.addBand(Band::Type::PageFooter), largura, totais.extrato, totais.livro, totais.soLivro,
                      totais.semMovimento);
    return relatorio.exportToPdf(arquivo);
}

// Reads m_extrato without a test, here and in resumoDoRelatorio(); exportaRelatorio() has made
// sure that a statement is open.
void TF_Conciliacao_Bancaria::cabecalhoDoRelatorio(platform::report::Band &topo) const
{
    using namespace platform::report;
    topo.height = 70;
    auto *titulo = topo.add<Label>(tr("Conciliação Bancária - extrato contra livro"));
    titulo->font.setBold(true);
    titulo->font.setPointSize(12);
    auto *conta = topo.add<Label>(tr("Conta %1 %2 - extrato %3 de %4 a %5")
                                      .arg(Edit2->text(), m_nomeConta, QFileInfo(m_extrato->arquivo).fileName(),
                                           textoData(m_extrato->inicio), textoData(m_extrato->fim)));
    conta->top = 24;
    auto *quando = topo.add<SysData>(SysData::Data::DateTime);
    quando->alignToBand = true;
    quando->alignment = Qt::AlignRight;
}

void TF_Conciliacao_Bancaria::resumoDoRelatorio(platform::report::Band &rodape, qreal largura, std::int64_t extrato,
                                                std::int64_t livro, std::int64_t soLivro, int semMovimento) const
{
    rodape.height = 80;
    rodape.frame.top = true;
    auto *resumo = rodape.add<platform::report::TextBlock>();
    resumo->width = largura;
    resumo->height = 76;
    QStringList texto;
    // Not each statement brings its balances; a missing one leaves its line out instead of
    // printing zero.
    if (m_extrato->saldoInicialCentavos)
        texto << tr("Saldo inicial do extrato: %1").arg(valor(*m_extrato->saldoInicialCentavos));
    if (m_extrato->saldoFinalCentavos)
        texto << tr("Saldo final do extrato: %1").arg(valor(*m_extrato->saldoFinalCentavos));
    texto << tr("Linhas do extrato: %1; no livro: %2; diferença: %3; linhas sem movimento: %4")
                 .arg(valor(extrato), valor(livro), valor(extrato - livro))
                 .arg(semMovimento);
    texto << tr("Movimentos só no livro: %1").arg(valor(soLivro));
    resumo->lines = texto.join(QLatin1Char('\n'));
}

void ofereceConciliacao(TF_Movimento_Bancario_Novo &tela)
{
    auto *acao = new QAction(QCoreApplication::translate("TF_Conciliacao_Bancaria", "Conciliação &Bancária"), &tela);
    acao->setObjectName(QStringLiteral("Conciliacao1"));
    acao->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    acao->setShortcutContext(Qt::WindowShortcut);
    if (QMenu *menu = tela.popupMenu()) {
        menu->addSeparator();
        menu->addAction(acao);
    }
    // Added to the screen itself besides the menu, so the shortcut also works while the menu is
    // closed or when the screen has none.
    tela.addAction(acao);
    // The screen is both the action's parent and the context of the connection, so the captured
    // pointer is not used after the screen is gone.
    QObject::connect(acao, &QAction::triggered, &tela, [t = &tela] {
        guard([t] {
            const Variant dia = t->dataInformada();
            TF_Conciliacao_Bancaria conciliacao(t);
            // A Null day becomes an invalid QDate, which abreEm() takes as "open the account but
            // no statement".
            conciliacao.abreEm(t->DBLookupComboBox1->keyValue(), t->seq_conta,
                               dia.isNull() ? QDate() : dia.toDateTime().toQDate());
            conciliacao.showModal();
            // Reconciling moves the bank's balance of the day shown.
            if (!t->seq_conta.isNull())
                t->b_executaClick();
        });
    });
}

} // namespace orbek
