/*
 * Runs a list screen around one SQL statement that it rewrites as text. FormShow keeps the filter
 * query's statement in SQL_INICIAL_Filtro, and filtering, clearing a filter and refreshing a row
 * start from that copy, so it has to run before them. A filter run hands the copy and the
 * remembered criterion, extra condition and ordering to the builder, records the result and opens
 * it, putting the former statement back on failure. A title click instead edits the statement its
 * query holds at the moment. Menu entries press their toolbar buttons, so both share a handler.
 */
#include "module/framework/C_EntryGrid2.h"
#include "ui_C_EntryGrid2.h"

#include "module/data/modulequery.h"
#include "module/framework/listcommands.h"
#include "module/framework/permissions.h"
#include "platform/core/errors.h"
#include "platform/db/updatesql.h"
#include "platform/sql/tokenizer.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/gridtableview.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>

#include <optional>

namespace orbek {

using platform::db::Query;
using namespace platform::ui;

namespace {

// Parts a statement from the ordering a title click appended to it: the next click cuts the text
// here. It is searched for as plain text, so its spelling must stay exactly the same wherever it
// is written.
const QString orderMarker = QStringLiteral("/* Clausula ORDER BY */");

// A quote inside the name is doubled, as SQL asks: A"B becomes "A""B". The parameter is a copy
// because replace() changes it in place.
QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

// The SQL text of a query as one string, without the closing line break.
QString sqlText(const Query &query)
{
    return query.sql().join(QLatin1Char('\n'));
}

// Counterpart of sqlText. One closing line break is dropped so that it does not turn into an empty
// last line: "a\nb\n" gives two lines, not three.
QStringList sqlLines(QString text)
{
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// Where the ordering marker of the statement itself stands: outside every
// parenthesis, literal and quoted name, so that a marker of a statement
// wrapped as an inline view is not taken for it; -1 when there is none.
qsizetype outerOrderMarker(const QString &text)
{
    const std::vector<platform::sql::Token> tokens = platform::sql::tokenize(text).tokens;
    // Token position and depth carry over from one marker found to the next. Markers are met in
    // ascending order, so the tokens are walked once and the depth stays right for each of them.
    size_t next = 0;
    int depth = 0;
    for (qsizetype at = text.indexOf(orderMarker); at >= 0; at = text.indexOf(orderMarker, at + 1)) {
        // Counts the parentheses of the tokens that end before the marker. A token that runs
        // across the marker stops the walk uncounted and is looked at again for the next marker.
        for (; next < tokens.size() && tokens[next].kind != platform::sql::Token::Kind::End && tokens[next].begin < at;
             ++next) {
            if (tokens[next].end > at)
                break; // inside a literal or a quoted name
            if (tokens[next].isOp("("))
                ++depth;
            else if (tokens[next].isOp(")"))
                --depth;
        }
        const bool insideToken = next < tokens.size() && tokens[next].begin < at && tokens[next].end > at;
        if (depth == 0 && !insideToken)
            return at;
    }
    return -1;
}

} // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget *parent)
    : Form(parent)
    , ui(std::make_unique<Ui::TF_EntryGrid2>())
{
    ui->setupUi(this);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addActions({ui->Novo1, ui->Altera1, ui->Exclui1});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({ui->Filtro1, ui->Imprime1});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ui->Sair1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ui->Permisses1);
    setPopupMenu(PopupMenu1);
    setKeyPreview(true);

    // The line that says a filter is on, under the list.
    m_filterBar = new QFrame(this);
    m_filterBar->setObjectName(QStringLiteral("Panel_Filtro"));
    m_filterBar->setFrameShape(QFrame::StyledPanel);
    // The selector names the frame, so its colour does not spread to the label and button inside;
    // it must match the object name set above.
    m_filterBar->setStyleSheet(QStringLiteral("#Panel_Filtro { background: #fff4c2; }"));
    auto *barLayout = new QHBoxLayout(m_filterBar);
    barLayout->setContentsMargins(6, 2, 6, 2);
    m_filterText = new QLabel(m_filterBar);
    m_filterText->setObjectName(QStringLiteral("Label_Filtro"));
    // A criterion may hold < and >, which the label's automatic format could take for markup.
    m_filterText->setTextFormat(Qt::PlainText);
    // The label's wanted width is ignored, so a long criterion is cut short instead of widening
    // the window; the tooltip carries the full text.
    m_filterText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_clearFilter = new QToolButton(m_filterBar);
    m_clearFilter->setObjectName(QStringLiteral("B_LimpaFiltro"));
    // Clearing the filter leaves the focus in the control the user was working in.
    m_clearFilter->setFocusPolicy(Qt::NoFocus);
    barLayout->addWidget(m_filterText, 1);
    barLayout->addWidget(m_clearFilter);
    ui->FormLayout->addWidget(m_filterBar);
    m_filterBar->hide();
    m_clearFilterAction = new QAction(this);
    m_clearFilterAction->setObjectName(QStringLiteral("LimpaFiltro1"));
    m_clearFilterAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    m_clearFilterAction->setShortcutContext(Qt::WindowShortcut);
    // The action stands in no menu, so the form itself has to own it for the shortcut to work.
    addAction(m_clearFilterAction);
    connectGuarded(m_clearFilter, &QToolButton::clicked, this, &TF_EntryGrid2::LimpaFiltro);
    connectGuarded(m_clearFilterAction, &QAction::triggered, this, &TF_EntryGrid2::LimpaFiltro);
    // Sets the button's texts and, with no filter yet, disables the shortcut. It needs the bar,
    // the button and the action, so it comes after all three are made.
    mostraFiltro();

    // The lambdas call virtual methods at the time of the event, so a descendant's replacement
    // runs although it did not exist yet when this constructor did.
    onShow = [this] { FormShow(); };
    onKeyPress = [this](QKeyEvent *event) { return FormKeyPress(event); };
    // B_Novo gets no connection here: Novo1Click presses it, so the handler a descendant connects
    // to the button serves the menu entry too.
    connectGuarded(ui->B_Altera, &QToolButton::clicked, this, &TF_EntryGrid2::B_AlteraClick);
    connectGuarded(ui->B_Exclui, &QToolButton::clicked, this, &TF_EntryGrid2::B_ExcluiClick);
    connectGuarded(ui->B_Filtro, &QToolButton::clicked, this, &TF_EntryGrid2::B_FiltroClick);
    connectGuarded(ui->B_Print, &QToolButton::clicked, this, &TF_EntryGrid2::B_PrintClick);
    connectGuarded(ui->B_Sair, &QToolButton::clicked, this, &TF_EntryGrid2::B_SairClick);
    connectGuarded(ui->Novo1, &QAction::triggered, this, &TF_EntryGrid2::Novo1Click);
    connectGuarded(ui->Altera1, &QAction::triggered, this, &TF_EntryGrid2::Altera1Click);
    connectGuarded(ui->Exclui1, &QAction::triggered, this, &TF_EntryGrid2::Exclui1Click);
    connectGuarded(ui->Filtro1, &QAction::triggered, this, &TF_EntryGrid2::Filtro1Click);
    connectGuarded(ui->Imprime1, &QAction::triggered, this, &TF_EntryGrid2::Imprime1Click);
    connectGuarded(ui->Sair1, &QAction::triggered, this, &TF_EntryGrid2::Sair1Click);
}

TF_EntryGrid2::~TF_EntryGrid2()
{
    guard([this] { FormDestroy(); });
}

QWidget *TF_EntryGrid2::clientArea() const
{
    return ui->Panel_Client;
}

void TF_EntryGrid2::bindTitleClick(DbGrid *grid)
{
    // With the form as context, the connection ends when either the form or the grid is destroyed,
    // so the captured pointers are not used after that.
    connect(grid, &DbGrid::titleClick, this, [this, grid](int column) {
        guard([&] { OnCliqueTitulo(*grid, column); });
    });
}

void TF_EntryGrid2::FormShow()
{
    // A filter query set beforehand through SetMaintableFiltro is kept; otherwise the list filters
    // MainTable.
    if (!m_mainTableFiltro)
        m_mainTableFiltro = MainTable();
    // Whatever the query holds now becomes the base of later filters, so a descendant must have
    // finished its statement before the form is shown.
    if (m_mainTableFiltro)
        SQL_INICIAL_Filtro = sqlText(*m_mainTableFiltro);
    ModuleApplication::processMessages();

    const framework::Permissions permissions = framework::readPermissions();
    NO_Insert = permissions.NO_Insert;
    NO_Update = permissions.NO_Update;
    NO_Delete = permissions.NO_Delete;
    ui->B_Novo->setEnabled(!NO_Insert);
    // Without the right to change, the button still opens the record to look at.
    ui->B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
    ui->B_Exclui->setEnabled(!NO_Delete);
    // The menu entries copy the state of their buttons, so the buttons have to be set first.
    ui->Novo1->setEnabled(ui->B_Novo->isEnabled());
    ui->Altera1->setEnabled(ui->B_Altera->isEnabled());
    ui->Exclui1->setEnabled(ui->B_Exclui->isEnabled());

    // Opened last, once the base statement is noted and the buttons are set. A separate filter
    // query is not opened here.
    if (MainTable())
        MainTable()->open();
}

// Made at first use, not in the constructor: there metaObject() would still give this base class,
// and the descendant would not have set its object name yet. The name found at the first call is
// the one kept.
FormMemory &TF_EntryGrid2::memory()
{
    if (!m_memory)
        m_memory = std::make_unique<FormMemory>(objectName().isEmpty() ? QString::fromLatin1(metaObject()->className())
                                                                       : objectName());
    return *m_memory;
}

// The filter line's texts are set in code, so they are written again after a change of language.
void TF_EntryGrid2::changeEvent(QEvent *event)
{
    Form::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        mostraFiltro();
}

void TF_EntryGrid2::showEvent(QShowEvent *event)
{
    // Before the window appears, so that it appears where it was left.
    if (!m_placeRestored) {
        // Set before the attempt, so the place is restored at the first show alone: a window
        // hidden and shown again stays where the user has since put it, and a failure is not
        // repeated.
        m_placeRestored = true;
        guard([this] {
            const QByteArray geometry = memory().value(QStringLiteral("geometria")).toByteArray();
            if (!geometry.isEmpty())
                restoreGeometry(geometry);
            // A descendant has to set Grid before the first show for its kept widths to be
            // applied.
            if (Grid) {
                QMap<QString, int> widths;
                const QVariantMap kept = memory().value(QStringLiteral("larguras_do_usuario")).toMap();
                for (auto it = kept.cbegin(); it != kept.cend(); ++it)
                    widths.insert(it.key(), it.value().toInt());
                Grid->setColumnWidths(widths);
            }
        });
    }
    Form::showEvent(event);
}

void TF_EntryGrid2::hideEvent(QHideEvent *event)
{
    // A spontaneous event comes from the window system, as when the window is minimised; the place
    // and widths are kept only when the program itself hides the form.
    if (!event->spontaneous()) {
        guard([this] {
            memory().setValue(QStringLiteral("geometria"), saveGeometry());
            if (Grid) {
                QVariantMap widths;
                // Only what the user dragged: widths the program fitted
                // follow the language and the window the next time.
                const QMap<QString, int> current = Grid->userColumnWidths();
                for (auto it = current.cbegin(); it != current.cend(); ++it)
                    widths.insert(it.key(), it.value());
                memory().setValue(QStringLiteral("larguras_do_usuario"), widths);
            }
        });
    }
    Form::hideEvent(event);
}

// True means the key was dealt with here. F6 together with a modifier, or in a form without a
// Grid, falls through to the Enter test.
bool TF_EntryGrid2::FormKeyPress(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::NoModifier && Grid) {
        // Keyboard-only work: from the fields to the list and back.
        QWidget *focused = QApplication::focusWidget();
        // The focus may be on a widget inside the grid and not on the grid itself, so its
        // descendants count as the grid too.
        if (focused && (focused == Grid || Grid->isAncestorOf(focused))) {
            // The remembered control may have been destroyed, which empties the QPointer, or
            // disabled or hidden since; the focus then moves to the next control instead.
            QWidget *back = m_beforeGrid && m_beforeGrid->isEnabled() && m_beforeGrid->isVisible() ? m_beforeGrid.data()
                                                                                                 : nullptr;
            if (back)
                back->setFocus(Qt::ShortcutFocusReason);
            else
                focusNextChild();
        } else {
            m_beforeGrid = focused;
            Grid->setFocus(Qt::ShortcutFocusReason);
        }
        return true;
    }
    if (!isEnterKey(event))
        return false;
    focusNextChild();
    return true;
}

// Does nothing by itself, but the constructor connects it, so a replacement answers both the
// button and the menu entry.
void TF_EntryGrid2::B_AlteraClick()
{
}

void TF_EntryGrid2::B_ExcluiClick()
{
}

void TF_EntryGrid2::B_FiltroClick()
{
    // The null pointer keeps the extra condition of an earlier AplicaFiltro in force while the
    // user edits the criterion.
    filter(false, nullptr);
}

void TF_EntryGrid2::AplicaFiltro(const QString &Condicao)
{
    // The address is passed even for an empty condition, which then replaces the remembered one
    // instead of keeping it.
    filter(true, &Condicao);
}

// Text made of blanks alone counts as no filter.
bool TF_EntryGrid2::filtroAtivo() const
{
    return !ULTIMO_CRITERIO_Filtro.trimmed().isEmpty() || !ULTIMA_CONDICAO_EXTRA.trimmed().isEmpty();
}

void TF_EntryGrid2::mostraFiltro()
{
    m_clearFilter->setText(tr("Limpar filtro"));
    m_clearFilter->setToolTip(tr("Mostra a lista sem o filtro (Ctrl+Shift+F)"));
    m_clearFilterAction->setEnabled(filtroAtivo());
    if (!filtroAtivo()) {
        m_filterBar->hide();
        return;
    }
    // Line breaks and runs of blanks are folded, so a criterion typed over several lines fits on
    // one.
    const QString criterion = ULTIMO_CRITERIO_Filtro.simplified();
    const QString extra = ULTIMA_CONDICAO_EXTRA.simplified();
    // With "A = 1" and "B = 2" the line reads "A = 1 e B = 2" before translation. Both texts go
    // into a single arg() call: with two chained calls, a "%2" inside the criterion, as in LIKE
    // '%2', would be replaced by the extra condition.
    const QString shown = criterion.isEmpty() ? extra
                          : extra.isEmpty()   ? criterion
                                              : tr("%1 e %2", "the criterion and the extra condition").arg(criterion, extra);
    m_filterText->setText(tr("Filtro ativo: %1 (Ctrl+Shift+F limpa)").arg(shown));
    m_filterText->setToolTip(shown);
    m_filterBar->show();
}

void TF_EntryGrid2::LimpaFiltro()
{
    // Before the first show there may be no filter query yet, and then there is nothing to put
    // back.
    if (!filtroAtivo() || !m_mainTableFiltro)
        return;
    const QString none;
    if (framework::filterBuilderFactory()) {
        // The builder writes the statement again with the ordering alone.
        ULTIMA_CONDICAO_EXTRA.clear();
        filter(true, &none, &none);
    } else {
        // Without a builder nothing can write the ordering into the statement again, so the
        // starting statement returns as it was and the remembered ordering and the title's mark go
        // with the filter.
        ULTIMO_CRITERIO_Filtro.clear();
        ULTIMA_CONDICAO_EXTRA.clear();
        ULTIMO_ORDER_BY_Filtro.clear();
        WaitCursor wait(Qt::WaitCursor);
        m_mainTableFiltro->setSql(sqlLines(SQL_INICIAL_Filtro));
        m_mainTableFiltro->open();
        mostraOrdem({});
    }
    mostraFiltro();
}

void TF_EntryGrid2::mostraOrdem(const QStringList &ordering)
{
    // The remembered ordering belongs to the filter query; a grid showing another query must not
    // be marked with it.
    if (!Grid || !Grid->dataSource() || Grid->dataSource()->dataSet() != m_mainTableFiltro)
        return;
    if (ordering.isEmpty()) {
        Grid->setSortIndicator(-1, Qt::AscendingOrder);
        return;
    }
    // "NAME", "NAME desc", or a title click's "\"NAME\"".
    QString first = ordering.constFirst().trimmed();
    Qt::SortOrder order = Qt::AscendingOrder;
    // "NAME desc" loses its last five characters and leaves NAME with descending order; a name
    // without a suffix counts as ascending.
    if (first.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive)) {
        first.chop(5);
        order = Qt::DescendingOrder;
    } else if (first.endsWith(QLatin1String(" asc"), Qt::CaseInsensitive)) {
        first.chop(4);
    }
    first = first.trimmed();
    // Undoes quotedName: "A""B" in quotes becomes A"B again, to be compared with the grid's plain
    // field names. The size test keeps a lone quote from being taken for a pair.
    if (first.size() >= 2 && first.startsWith(QLatin1Char('"')) && first.endsWith(QLatin1Char('"')))
        first = first.mid(1, first.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    for (int c = 0; c < Grid->fieldColumnCount(); ++c) {
        if (Grid->column(c).fieldName.compare(first, Qt::CaseInsensitive) == 0) {
            Grid->setSortIndicator(c, order);
            return;
        }
    }
    // Ordered by a column the grid does not show.
    Grid->setSortIndicator(-1, Qt::AscendingOrder);
}

// For both pointers, null means the remembered text and an empty string means none. With `hidden`
// the builder works without being shown.
void TF_EntryGrid2::filter(bool hidden, const QString *extraCondition, const QString *criterionGiven)
{
    // The module registers its builder when it loads.
    if (!m_mainTableFiltro || !framework::filterBuilderFactory())
        return;
    // Taken before the builder runs, to tell afterwards whether the statement changed at all.
    const QString noted = sqlText(*m_mainTableFiltro);
    std::unique_ptr<framework::FilterBuilder> builder = framework::filterBuilderFactory()();
    builder->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    builder->MemoWhere = criterionGiven ? *criterionGiven : ULTIMO_CRITERIO_Filtro;
    builder->CONDICAO_EXTRA = extraCondition ? *extraCondition : ULTIMA_CONDICAO_EXTRA;
    builder->ListFieldOrderSelect = framework::fromCommaText(ULTIMO_ORDER_BY_Filtro);

    const QString newSql = builder->Filtro(*m_mainTableFiltro, hidden);
    // Everything needed from the builder is taken out before the reset, which destroys it before
    // the list is opened.
    const std::vector<framework::FilterBuilder::Parameter> parameters = std::move(builder->ParametersValues);
    const QString criterion = builder->MemoWhere;
    const QString ordering = framework::toCommaText(builder->ListFieldOrderSelect);
    const QString extra = builder->CONDICAO_EXTRA;
    builder.reset();

    // Exactly: a value corrected only in its letter case is another filter.
    if (newSql == noted)
        return;
    // Reached only with a changed statement; otherwise the remembered texts stay as they were.
    // They are stored before the opening because openFiltered may leave by an exception.
    ULTIMO_CRITERIO_Filtro = criterion;
    ULTIMO_ORDER_BY_Filtro = ordering;
    // A run without a given condition leaves the remembered one untouched, whatever the builder
    // holds.
    if (extraCondition)
        ULTIMA_CONDICAO_EXTRA = extra;
    // Said before the list opens: a filter the rows refuse is still the one on.
    mostraFiltro();
    mostraOrdem(framework::fromCommaText(ordering));
    WaitCursor wait(Qt::WaitCursor);
    openFiltered(newSql, parameters);
}

namespace {

using FilterParameters = std::vector<framework::FilterBuilder::Parameter>;

// The braces fill Parameter by position, so value, name and type must keep this order.
FilterParameters parametersOf(const Query &query)
{
    FilterParameters values;
    for (int i = 0; i < query.params().count(); ++i) {
        const platform::db::Param &param = query.params().at(i);
        values.push_back({param.value(), param.name(), param.dataType()});
    }
    return values;
}

// Parameters are looked up by name in the statement the query holds now, so this has to follow
// setSql; the order of the values does not matter.
void bind(Query &query, const FilterParameters &values)
{
    for (const framework::FilterBuilder::Parameter &parameter : values) {
        platform::db::Param &param = query.paramByName(parameter.name);
        param.setDataType(parameter.dataType);
        param.setValue(parameter.value);
    }
}

} // namespace

void TF_EntryGrid2::openFiltered(const QString &sql, const FilterParameters &parameters)
{
    Query &list = *m_mainTableFiltro;
    // Statement and parameter values are both copied before setSql, as both are needed to bring
    // the former list back.
    const QStringList previousSql = list.sql();
    const FilterParameters previousParameters = parametersOf(list);
    list.setSql({sql});
    bind(list, parameters);
    std::optional<QString> failure;
    {
        // The builder's check reads no row, so a criterion can still fail
        // on the rows themselves (a conversion of one value): they are read
        // here, before the controls see any, so that the failure is told as
        // the filter's.
        list.disableControls();
        // Enables the controls again on every way out of the block, including an exception the
        // catch below does not take.
        const auto told = qScopeGuard([&list] { list.enableControls(); });
        try {
            list.open();
            // The count is thrown away: the call is there to read the rows. A unidirectional query
            // is only opened.
            if (!list.uniDirectional())
                list.recordCount();
        } catch (const platform::Error &error) {
            failure = error.message();
            // Closed before the controls are told: none reads the failed result.
            list.setSql(previousSql);
        }
    }
    if (!failure)
        return;
    // The list goes back to what it showed; the criterion stays for the
    // user to correct.
    bind(list, previousParameters);
    // A failure to reopen the former list is held back, so that the user first reads what was
    // wrong with the filter; it is thrown on after the message.
    std::exception_ptr reopenFailure;
    try {
        list.open();
    } catch (...) {
        reopenFailure = std::current_exception();
    }
    showMessage(tr("Erro no filtro!") + u'\n' + tr("Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.") + u'\n'
                    + *failure,
                MessageType::Error);
    if (reopenFailure)
        std::rethrow_exception(reopenFailure);
    // The failure has been told already. Leaving by an exception still keeps the callers from
    // going on as if the filter had opened.
    platform::abortSilently();
}

void TF_EntryGrid2::B_PrintClick()
{
    // The module registers its listing when it loads.
    const QString title = tr("Listagem ") + windowTitle();
    // Grid comes first: when it is set, the table views are not considered, even if no listing is
    // registered for a plain grid.
    if (Grid) {
        if (framework::listingReport())
            framework::listingReport()(*Grid, title);
    } else if (platform::ui::GridTableView *view = cxGridTV ? cxGridTV : cxGridBandTV) {
        if (framework::viewListingReport())
            framework::viewListingReport()(*view, title);
    }
}

void TF_EntryGrid2::B_SairClick()
{
    close();
}

// click() does nothing on a disabled button, so the permissions applied to the toolbar hold for
// this way in as well.
void TF_EntryGrid2::Novo1Click()
{
    ui->B_Novo->click();
}

void TF_EntryGrid2::Altera1Click()
{
    ui->B_Altera->click();
}

void TF_EntryGrid2::Exclui1Click()
{
    ui->B_Exclui->click();
}

void TF_EntryGrid2::Filtro1Click()
{
    ui->B_Filtro->click();
}

void TF_EntryGrid2::Imprime1Click()
{
    ui->B_Print->click();
}

void TF_EntryGrid2::Sair1Click()
{
    ui->B_Sair->click();
}

void TF_EntryGrid2::OnCliqueTitulo(DbGrid &grid, int column)
{
    // The query comes from the clicked grid, which need not show MainTable or the filter query.
    Query *query = grid.dataSource() ? grid.dataSource()->dataSet() : nullptr;
    if (!query)
        return;
    WaitCursor wait(Qt::WaitCursor);
    QString text = sqlText(*query);
    const QString field = quotedName(grid.column(column).fieldName);
    // The present direction is read from the statement itself. A first click on NAME writes ORDER
    // BY "NAME" ASC with its comment, the second finds that text and writes DESC, the third no
    // longer finds it and starts again with ASC.
    const QString direction = text.contains(QStringLiteral("ORDER BY ") + field + QStringLiteral(" ASC /* ORDER ASC */"))
        ? QStringLiteral(" DESC /* ORDER DESC */")
        : QStringLiteral(" ASC /* ORDER ASC */");
    const qsizetype marker = outerOrderMarker(text);
    // An ordering from an earlier click is cut off, so clicks replace each other instead of
    // nesting. A statement without the marker is wrapped whole, so that its result can be ordered
    // by column name whatever clauses it has.
    if (marker >= 0)
        text.truncate(marker);
    else
        text = QStringLiteral("SELECT * FROM (") + text + QStringLiteral(") X");
    // The text cut at the marker still ends in the line break that stood before it; sqlLines drops
    // that, so repeated clicks do not add empty lines.
    query->setSql(sqlLines(text) << orderMarker << QStringLiteral("ORDER BY ") + field + direction);
    query->open();
    grid.setSortIndicator(column, direction.contains(QLatin1String("DESC")) ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The next filter run then orders by this column; a click on a grid of another query leaves
    // the remembered ordering alone.
    if (query == m_mainTableFiltro)
        ULTIMO_ORDER_BY_Filtro = field;
}

void TF_EntryGrid2::AtualizaValueFields(const QString &pChaveUnica)
{
    Query *mainTable = MainTable();
    if (!mainTable)
        return;
    // Built on the starting statement and not on the filtered one, so the row is found even when
    // its new values no longer meet the filter.
    moduledata::ModuleQuery row(QStringList{QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" )"),
                QStringLiteral(" WHERE ") + pChaveUnica + QStringLiteral(" = :pChaveUnica")});
    for (int i = 0; i < row.params().count(); ++i) {
        platform::db::Param &param = row.params().at(i);
        // The key's parameter is told by name and takes the current row's value. The others are
        // matched by position, which holds as long as MainTable has the same parameters in the
        // same order as the starting statement.
        if (param.name().compare(QLatin1String("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            const platform::db::Field &key = mainTable->fieldByName(pChaveUnica);
            param.setDataType(key.dataType());
            param.setValue(key.value());
        } else if (i < mainTable->params().count()) {
            const platform::db::Param &same = mainTable->params().at(i);
            param.setDataType(same.dataType());
            param.setValue(same.value());
        }
    }
    row.open();
    // A row no longer found, or a query without an update object, leaves the list as it is.
    platform::db::UpdateSql *update = mainTable->updateObject();
    // Applying the cache would also write, and then forget, changes still
    // waiting to be saved: the row is left as it is until they are.
    if (row.isEmpty() || !update || mainTable->updatesPending())
        return;
    // The row is copied in as if edited and "saved" through a statement that
    // writes nothing, so the cache takes the new values as the row as read.
    const QStringList modify = update->modifySql();
    update->setModifySql({QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY")});
    try {
        mainTable->edit();
        // Values are copied by position, so both queries must give their columns in the same
        // order; the shorter one sets the limit.
        for (int i = 0; i < row.fieldCount() && i < mainTable->fieldCount(); ++i)
            mainTable->field(i).setValue(row.field(i).value());
        // With cached updates, applying runs the harmless statement and committing then clears the
        // row's pending change; without a cache, post alone ends the edit.
        if (mainTable->cachedUpdates()) {
            mainTable->applyUpdates();
            mainTable->commitUpdates();
        } else {
            mainTable->post();
        }
    } catch (...) {
        // The real statement must come back on failure too, or the next save would run the dummy
        // UPDATE and write nothing of the user's changes.
        update->setModifySql(modify);
        throw;
    }
    update->setModifySql(modify);
}

// Closes MainTable alone; a separate filter query is left to its owner.
void TF_EntryGrid2::FormDestroy()
{
    if (MainTable())
        MainTable()->close();
}

} // namespace orbek
