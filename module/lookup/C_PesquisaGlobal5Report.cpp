/*
 * Shows a searchable list for report parameters and returns the chosen column as texts. Open reads
 * parametrosPesquisa, opens the statement once to learn its columns, lays out the grid and the
 * column list, then shows the form. FormShow replaces that first result through search, which
 * rebuilds the statement from the caller's text, the search panel and the active filter on each
 * run. Marks are SEL values in Query's cache, so a new search drops them, and chosenTexts must
 * read them before Open's guard closes Query.
 */
#include "module/lookup/C_PesquisaGlobal5Report.h"
#include "ui_C_PesquisaGlobal5Report.h"

#include "module/lookup/dialogparts.h"
#include "module/lookup/lookupsql.h"
#include "platform/core/errors.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace orbek {

using namespace platform::ui;
using platform::Variant;

TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {

// ComboBox2's comparisons, in its order.
const char *const kOperadores[] = {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};

// The view's data columns; a query with more gets more, as the user would
// rather see them than search columns he cannot see.
constexpr int kColunasDeDados = 9;

const QString kSel = QStringLiteral("SEL");

// The caller's SELECT as an inline view, with the markers the search uses.
QStringList skeleton(const QString &sql)
{
    // The markers are list entries of their own because withSearch finds them by comparing whole
    // lines.
    return {QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "), lookup::whereMarker(),
            lookup::orderMarker()};
}

// Column `column` (from 1) of the current row as its field's text:
// numbers and dates as people here write them.
QString columnText(const platform::db::Query &query, int column)
{
    lookup::columnValue(query, column); // an error naming a column the query lacks
    return query.field(column - 1).asString();
}

bool isMarked(const Variant &sel)
{
    return sel.tryDouble() == 1.0;
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent)
    : TF_PesquisaBase(parent)
    , ui(std::make_unique<Ui::TF_PesquisaGlobal5Report>())
{
    ui->setupUi(this);
    Query.setCachedUpdates(true);
    Query.setUpdateObject(&UpdateSQL1);
    GridTableView *view = ui->cxGrid1DBTableView1;
    view->setDataSource(&DataSource1);
    boldTitles(view->horizontalHeader());
    view->setCustomDrawCell([this](GridCellPaint &cell) { paintCell(cell); });
    buildMenus(*ui, view, ui->Word_Search, ui->Localizar1);

    onShow = [this] { FormShow(); };
    onClose = [this](bool &canClose) { FormCloseQuery(canClose); };
    connectChoice(*ui);
    wireSearchBox(*ui, ui->cxGrid1DBTableView1, [this] { B_LocalizaClick(); });
    connectGuarded(ui->B_Localiza, &QToolButton::clicked, this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    connectGuarded(view, &GridTableView::dblClick, this, &TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick);
    connectGuarded(ui->b_SelecionarTodos, &QToolButton::clicked, this,
                   &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    connectGuarded(ui->b_DesmarcarTodos, &QToolButton::clicked, this,
                   &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    connectGuarded(ui->b_InverterSelecao, &QToolButton::clicked, this,
                   &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    // Clicks only: Open and FormShow set the boxes without searching.
    connectGuarded(ui->chkAtivos, &QCheckBox::clicked, this, &TF_PesquisaGlobal5Report::chkAtivosClick);
    connectGuarded(ui->chkInativos, &QCheckBox::clicked, this, &TF_PesquisaGlobal5Report::chkInativosClick);

    resetParametros();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

void TF_PesquisaGlobal5Report::resetParametros()
{
    parametrosPesquisa = TParametrosPesquisa();
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    // Runs on every way out, after the return value is built, so chosenTexts still finds the query
    // open and ResultField in place. It also keeps one caller's parameters from reaching the next
    // call.
    const auto closed = qScopeGuard([this] {
        Query.close();
        resetParametros();
    });
    try {
        const TParametrosPesquisa &p = parametrosPesquisa;
        m_multipla = p.utilizaMultiplasSelecao;
        ui->pnlMultiplasSelecao->setVisible(m_multipla);

        m_campoAtivo = p.nomeCampoAtivo;
        // A caller that names no flag still gets the filter when its text holds ATIVO in any case.
        // activeCondition then insists on a query column of exactly that name.
        if (m_campoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            m_campoAtivo = QStringLiteral("ATIVO");
        ui->pnlAtivo->setVisible(!m_campoAtivo.isEmpty());

        Query.close();
        Query.setSql(skeleton(p.Sql));
        Query.open();

        ui->B_Localiza->setVisible(true);
        ui->Panel1->setVisible(true);
        ui->Pesquisar1->setEnabled(true);
        listColumns(ui->ComboBox1);
        bindColumns();

        if (const int ativo = ui->ComboBox1->findData(m_campoAtivo);
            ativo >= 0 && !m_campoAtivo.isEmpty())
            ui->ComboBox1->removeItem(ativo);
        // The first view column to hide. SEL is still in the list here and the flag is not: SEL,
        // CODIGO, NOME, ATIVO with multiple selection leaves 3 entries, so view columns 0 to 2
        // stay and 3 up to the one before the flag column are hidden. Without SEL and multiple
        // selection 2 entries are left, and the added 1 makes up for the unused check-box column.
        const int shown = ui->ComboBox1->count() + (m_multipla ? 0 : 1);
        GridTableView *view = ui->cxGrid1DBTableView1;
        for (int c = shown; c < m_colunaAtivo; ++c)
            view->setColumnVisible(c, false);
        if (ui->ComboBox1->count() > 3) {
            view->setColumnAutoWidth(false);
            view->applyBestFit();
        } else {
            view->setColumnAutoWidth(true);
        }

        // SEL leaves the list only now, because the count above needs it. DefaultField therefore
        // counts neither SEL nor the flag: with CODIGO and NOME left, 2 gives index 1, NOME.
        if (m_multipla) {
            if (const int sel = ui->ComboBox1->findData(kSel); sel >= 0)
                ui->ComboBox1->removeItem(sel);
        }
        ui->ComboBox1->setCurrentIndex(p.DefaultField - 1);
        ui->ComboBox2->setCurrentIndex(p.DefaultOperator - 1);
        // FormShow reads Tag, so it is set before the form shows.
        Tag = 1;

        if (showModal() != lookup::mrOK)
            return std::nullopt;
        return chosenTexts();
    } catch (...) {
        // The caller gets no list; the user is told why.
        handleException(std::current_exception());
        return std::nullopt;
    }
}

// Column i of the view shows query column i with multiple selection (the
// check box shows SEL), column i + 1 otherwise; the active flag goes to the
// last column, which is never shown.
void TF_PesquisaGlobal5Report::bindColumns()
{
    // With 12 query columns, multiple selection gives 11 data columns, as SEL sits in view column
    // 0, and single selection gives 12. A query with 3 columns still gets 9, and those past its
    // last field stay bound to no field.
    const int offset = m_multipla ? 0 : 1;
    const int dataColumns = std::max(kColunasDeDados, Query.fieldCount() - 1 + offset);
    QList<GridColumn> columns;
    columns.append({.fieldName = m_multipla && Query.fieldCount() > 0 ? Query.field(0).fieldName() : QString(),
                    .caption = QString(),
                    .width = 24,
                    .visible = m_multipla,
                    .headerAlignment = Qt::AlignCenter,
                    .editable = true,
                    .checkBox = true});
    for (int c = 1; c <= dataColumns; ++c) {
        const int q = c - offset;
        columns.append({.fieldName = q >= 0 && q < Query.fieldCount() ? Query.field(q).fieldName() : QString(),
                        .minWidth = c == 1 ? 50 : 0,
                        .alignment = Qt::AlignCenter,
                        .headerAlignment = Qt::AlignCenter});
    }
    columns.append({.fieldName = m_campoAtivo, .visible = false});
    // Open's hiding loop and paintCell find the flag by this index, so the flag column must stay
    // the last one appended.
    m_colunaAtivo = int(columns.size()) - 1;
    // Each call starts in the query's order.
    ui->cxGrid1DBTableView1->sortBy(-1);
    ui->cxGrid1DBTableView1->setColumns(columns);
}

QStringList TF_PesquisaGlobal5Report::chosenTexts()
{
    const TParametrosPesquisa &p = parametrosPesquisa;
    QStringList texts;
    // OK on an empty result gives an empty list, which the caller can tell from the missing list
    // of a cancelled call.
    if (Query.isEmpty())
        return texts;
    if (!m_multipla) {
        texts << columnText(Query, p.ResultField);
        return texts;
    }
    // Every row is read below: the grid is told once, at the end.
    Query.disableControls();
    const auto told = qScopeGuard([this] { Query.enableControls(); });
    // A lone row counts as chosen even without a mark. With several rows and no mark the list
    // comes back empty.
    const bool onlyOne = !severalRows();
    const platform::db::Field &sel = Query.fieldByName(kSel);
    for (; !Query.eof(); Query.next()) {
        // SEL is the query's first column and ResultField does not count it, so ResultField 1
        // reads query column 2.
        if (onlyOne || isMarked(sel.value()))
            texts << columnText(Query, p.ResultField + 1);
    }
    return texts;
}

QString TF_PesquisaGlobal5Report::Predicado(const QString &operador, const QString &valor) const
{
    return lookup::predicado(operador, valor);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    search(false);
}

// The flag column enters the statement only as a plain name the query
// itself gives, never as the caller's text.
QString TF_PesquisaGlobal5Report::activeCondition() const
{
    const bool ativos = ui->chkAtivos->isChecked();
    const bool inativos = ui->chkInativos->isChecked();
    // Both boxes ticked means no restriction. Both clear does not get this far, since search stops
    // first with a message.
    if (ativos == inativos)
        return QString();
    static const QRegularExpression plainName(QStringLiteral("^[A-Z][A-Z0-9_$#]*$"));
    bool found = false;
    for (const platform::db::Field *field : Query.fields())
        found = found || field->fieldName() == m_campoAtivo;
    if (!found || !plainName.match(m_campoAtivo).hasMatch())
        throw platform::Error(tr("A pesquisa não tem a coluna de situação %1.").arg(m_campoAtivo));
    // Starts with AND because search appends it behind the WHERE line: with ATIVO and only the
    // active box ticked it reads " AND ATIVO = 1 ".
    return QStringLiteral(" AND ") + m_campoAtivo + (ativos ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
}

void TF_PesquisaGlobal5Report::search(bool atShow)
{
    const bool filtro = !m_campoAtivo.isEmpty();
    if (filtro && !ui->chkAtivos->isChecked() && !ui->chkInativos->isChecked()) {
        showMessage(tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), MessageType::Information);
        return;
    }
    WaitCursor wait;
    // Built before the query closes, since activeCondition looks the flag up among its fields. If
    // it throws, the rows and marks on screen are still there.
    const QString condition = filtro ? activeCondition() : QString();
    // A new result, also for the same text again: the marks of the last
    // one go with it.
    Query.close();
    // Starts again from the caller's text each time, so conditions of earlier searches do not pile
    // up.
    QStringList lines = lookup::withSearch(skeleton(parametrosPesquisa.Sql),
                                           lookup::searchLine(searchPanel(*ui, kOperadores)));
    // Lands after the ORDER BY marker, which is just an SQL comment, so it still continues the
    // WHERE clause. This works because no ORDER BY line is ever added to this statement.
    if (filtro)
        lines << condition;
    Query.setSql(lines);
    Query.open();

    // The search FormShow makes does not confirm by itself, so the user gets to see the form even
    // when a single row comes back.
    if (singleMatch() && !atShow)
        B_OKClick();
}

void TF_PesquisaGlobal5Report::setMarks(const std::function<QString(const Variant &)> &mark)
{
    // Without multiple selection the query need not have a SEL column, and an empty one has no row
    // to edit.
    if (!m_multipla || Query.isEmpty())
        return;
    // Each row is put in edit state, changed and posted before the next. The mark function gets
    // the value from before the change, which the inversion needs.
    ui->cxGrid1DBTableView1->forEachRow([&](platform::db::Query &q) {
        platform::db::Field &sel = q.fieldByName(kSel);
        q.edit();
        sel.setAsString(mark(sel.value()));
        q.post();
    });
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick()
{
    setMarks([](const Variant &) { return QStringLiteral("1"); });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick()
{
    setMarks([](const Variant &) { return QStringLiteral("0"); });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick()
{
    // Whatever does not count as 1 is taken as unmarked and becomes 1.
    setMarks([](const Variant &sel) { return isMarked(sel) ? QStringLiteral("0") : QStringLiteral("1"); });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick()
{
    if (Query.isEmpty())
        return;
    // The clicked row is marked first so that chosenTexts includes it. Rows marked earlier stay
    // marked and are returned with it.
    if (m_multipla) {
        Query.edit();
        Query.fieldByName(kSel).setAsString(QStringLiteral("1"));
        Query.post();
    }
    B_OKClick();
}

void TF_PesquisaGlobal5Report::chkAtivosClick()
{
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::chkInativosClick()
{
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::FormShow()
{
    focusOnShow(Tag == 1, ui->Word_Search, ui->cxGrid1DBTableView1);
    // The boxes are set before the search because activeCondition reads them: with a flag column,
    // the form opens on active rows only.
    ui->chkInativos->setChecked(false);
    ui->chkAtivos->setChecked(true);
    search(true);
}

void TF_PesquisaGlobal5Report::FormCloseQuery(bool &)
{
    // Not done on OK, because chosenTexts still needs ResultField after the form has closed.
    if (result() != lookup::mrOK)
        resetParametros();
}

void TF_PesquisaGlobal5Report::paintCell(GridCellPaint &cell) const
{
    // The selection colours come first, so a selected inactive row shows white text, not red.
    if (cell.selected) {
        cell.text = Qt::white;
        cell.background = QColor(10, 36, 106);
        return;
    }
    // Reads the flag from the hidden last column of the same row. Any value but 1 counts as
    // inactive.
    const bool inativo = !m_campoAtivo.isEmpty()
        && ui->cxGrid1DBTableView1->value(cell.index.siblingAtColumn(m_colunaAtivo)).tryDouble() != 1.0;
    cell.text = inativo ? QColor(Qt::red) : QColor(Qt::black);
}

bool TF_PesquisaGlobal5Report::eventFilter(QObject *watched, QEvent *event)
{
    if (searchMenuKey(ui->Word_Search, watched, event))
        return true;
    return Form::eventFilter(watched, event);
}

} // namespace orbek
