/*
 * Shows a query's rows in a table with its own sorting, check boxes, column bands and a summary
 * footer. Rows pass from Model, which reads the query, through SortModel to the view, so view rows
 * and query rows differ and are mapped with mapToSource() and mapFromSource(). The current row is
 * kept in step both ways: followQuery() takes it from the query, followView() moves the query, and
 * m_following stops the echo. Changes of rows set m_resortPending, which datasetChanged() or
 * sortBy() settles. m_sizing marks widths set by the code itself, which keepMinimumWidth() then
 * leaves alone.
 */
#include "platform/ui/gridtableview.h"

#include "platform/core/format.h"
#include "platform/ui/datasetmodel.h"
#include "platform/ui/guard.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

namespace platform::ui {

using platform::db::DataSource;
using platform::db::Field;
using platform::db::Query;

// The query's rows with the configured columns; check-box columns show
// their field as a check state and write it through the query.
class GridTableView::Model : public DatasetModel {
public:
    // Holds the view's own column list by reference: a change to m_columns shows here at once, and
    // the list must outlive the model.
    explicit Model(const QList<GridColumn> &columns)
        : m_columns(columns)
    {
    }

    // QList::value() gives a default-made column for a number outside the list, so columns without
    // a configuration need no check of their own.
    bool isCheckBox(int column) const { return m_columns.value(column).checkBox; }

    // `row` counts in the query's order, not the view's. A missing query, an unbound column or a
    // row out of range gives a default-made Variant.
    Variant value(int row, int column) const
    {
        const Query *q = query();
        const Field *f = field(column);
        if (!q || !f || row < 0 || row >= rowCount())
            return {};
        return q->rowValue(row, f->index());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!isCheckBox(index.column()))
            return DatasetModel::data(index, role);
        switch (role) {
        case Qt::CheckStateRole: {
            if (!field(index.column()) || index.row() >= rowCount())
                return {};
            // Compared as text; whatever differs from checkedValue shows as unchecked, not just
            // uncheckedValue.
            const bool checked = value(index.row(), index.column()).toString() == m_columns[index.column()].checkedValue;
            return int(checked ? Qt::Checked : Qt::Unchecked);
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        // No display text, so a check-box cell never shows the raw value beside its box.
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && section >= 0 && section < columnCount()) {
            const Qt::Alignment own = m_columns.value(section).headerAlignment;
            // A zero alignment means none was chosen, and the title goes left.
            return QVariant::fromValue((own ? own : Qt::Alignment(Qt::AlignLeft)) | Qt::AlignVCenter);
        }
        // A caption that is set but empty still wins here; setColumns() hands the base an empty
        // title in both cases.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount()
            && m_columns.value(section).caption)
            return *m_columns.value(section).caption;
        return DatasetModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags flags = DatasetModel::flags(index);
        // Editable becomes checkable, so no text editor opens over the box, while a cell the base
        // class holds read-only stays fixed.
        if (isCheckBox(index.column()) && (flags & Qt::ItemIsEditable))
            flags = (flags & ~Qt::ItemIsEditable) | Qt::ItemIsUserCheckable;
        return flags;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!isCheckBox(index.column()))
            return DatasetModel::setData(index, value, role);
        if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable))
            return false;
        // The tick is stored as the column's checked or unchecked value through the base class's
        // ordinary edit.
        const GridColumn &column = m_columns[index.column()];
        const bool checked = value.toInt() == Qt::Checked;
        if (!DatasetModel::setData(index, checked ? column.checkedValue : column.uncheckedValue, Qt::EditRole))
            return false;
        // A tick is posted at once instead of waiting for the user to leave the row. `posted`
        // turns true only after post() has returned, so a failure handled by guard() is reported
        // as false.
        bool posted = false;
        guard([&] {
            query()->post();
            posted = true;
        });
        return posted;
    }

private:
    const QList<GridColumn> &m_columns;
};

// The view's own order over the model, by the values' database types.
class GridTableView::SortModel : public QSortFilterProxyModel {
public:
    explicit SortModel(const Model &model)
        : m_model(model)
    {
        // Sorted once when asked: re-sorting at every change of the current
        // row would move rows under the user.
        setDynamicSortFilter(false);
    }

protected:
    // Compares the database values rather than the displayed text: the numbers 9 and 10 sort in
    // that order, while as text "10" would come first. Nulls go before everything else in
    // ascending order, and two nulls are equal. Pairs that are neither both numbers nor both dates
    // are compared as text by the user's locale.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        const Variant a = m_model.value(left.row(), left.column());
        const Variant b = m_model.value(right.row(), right.column());
        if (a.isNull() || b.isNull())
            return a.isNull() && !b.isNull();
        if (a.isNumber() && b.isNumber())
            return a.toDouble() < b.toDouble();
        if (a.isDate() && b.isDate())
            return a.asDate() < b.asDate();
        return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
    }

private:
    const Model &m_model;
};

// Paints cells with the colours the view's hook chose and check boxes in
// the middle of their cells; a click or the space bar ticks them.
class GridTableView::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(GridTableView *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Runs the view's hook for this cell, so the hook is called at each repaint and should be
        // quick.
        const GridCellPaint colours = m_view->cellPaint(index);
        if (colours.background.isValid()) {
            // The hook's colour replaces the selection's as well.
            opt.state &= ~QStyle::State_Selected;
            opt.backgroundBrush = colours.background;
        }
        if (colours.text.isValid()) {
            // Both roles are set because a selected cell draws its text with HighlightedText.
            opt.palette.setColor(QPalette::Text, colours.text);
            opt.palette.setColor(QPalette::HighlightedText, colours.text);
        }
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        // Columns are configured by model column, hence the mapping from the view's index.
        if (!m_view->m_model->isCheckBox(m_view->m_sorted->mapToSource(index).column())) {
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
            return;
        }
        const bool checked = opt.checkState == Qt::Checked;
        // Without the indicator and the text the panel draws just the background; the box is then
        // drawn apart, since the style would put it at the cell's edge.
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        opt.text.clear();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
        QStyleOptionViewItem check = opt;
        check.rect = checkRect(opt);
        check.state = (check.state & ~QStyle::State_HasFocus) | (checked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, opt.widget);
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // Cells that cannot be ticked, ordinary columns among them, keep the standard behaviour.
        if (!(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        bool toggle = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // The whole cell is the target, not just the box, but the button must be released
            // inside it.
            toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            // Press and double click are left unconsumed; the toggle belongs to the release.
            return false;
        }
        if (!toggle)
            return false;
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // Goes through the sort model to Model::setData(), which also posts; a refused change
        // returns false.
        return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

private:
    // Centres a box of the style's own indicator size in the cell.
    static QRect checkRect(const QStyleOptionViewItem &option)
    {
        const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
                         style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget));
        return QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
    }

    GridTableView *m_view;
};

// The band captions over the column titles, or the footer under the rows:
// one cell per band or column, following the columns' positions.
class GridTableView::Strip : public QWidget {
public:
    enum class Kind { Bands, Footer };

    Strip(GridTableView *view, Kind kind)
        : QWidget(view)
        , m_view(view)
        , m_kind(kind)
    {
        // Stays hidden until updateGeometries() finds room for it.
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_kind == Kind::Bands)
            paintBands(painter);
        else
            paintFooter(painter);
    }

private:
    // Draws one header cell per band, from the left edge of its leftmost shown column to the right
    // edge of its rightmost. With columns 80 and 60 wide at 100 and 180, the cell starts at 100
    // and is 140 wide. This relies on groupBands() keeping a band's columns together.
    void paintBands(QPainter &painter)
    {
        const QHeaderView *header = m_view->horizontalHeader();
        for (int band = 0; band < m_view->m_bands.size(); ++band) {
            int left = std::numeric_limits<int>::max();
            int right = std::numeric_limits<int>::min();
            for (int c = 0; c < m_view->m_columns.size(); ++c) {
                if (m_view->m_columns[c].band != band || header->isSectionHidden(c))
                    continue;
                left = std::min(left, header->sectionViewportPosition(c));
                right = std::max(right, header->sectionViewportPosition(c) + header->sectionSize(c));
            }
            // A band without shown columns still has its starting extremes here, left above right,
            // and is skipped.
            if (left >= right)
                continue;
            QStyleOptionHeader option;
            option.initFrom(this);
            option.rect = QRect(left, 0, right - left, height());
            option.text = m_view->m_bands[band].caption;
            option.textAlignment = Qt::AlignCenter;
            option.position = QStyleOptionHeader::Middle;
            style()->drawControl(QStyle::CE_Header, &option, &painter, this);
        }
    }

    void paintFooter(QPainter &painter)
    {
        const QHeaderView *header = m_view->horizontalHeader();
        painter.fillRect(rect(), palette().window());
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, 0, width(), 0);
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            const QRect cell(header->sectionViewportPosition(c), 2, header->sectionSize(c), height() - 4);
            // Worked out afresh from the rows at each paint; nothing is cached, so a repaint is
            // enough to bring it up to date.
            const QString text = m_view->footerText(c);
            if (text.isEmpty())
                continue;
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(cell.adjusted(1, 0, -2, -1));
            painter.setPen(palette().color(QPalette::WindowText));
            // Borrows the alignment of the column's first cell. Without rows that index is
            // invalid, the alignment comes out as zero and the text goes left.
            const auto align = qvariant_cast<Qt::Alignment>(m_view->model()->index(0, c).data(Qt::TextAlignmentRole));
            painter.drawText(cell.adjusted(4, 0, -4, 0), int((align ? align : Qt::AlignLeft) & Qt::AlignHorizontal_Mask)
                                 | Qt::AlignVCenter, text);
        }
    }

    GridTableView *m_view;
    Kind m_kind;
};

GridTableView::GridTableView(QWidget *parent)
    : QTableView(parent)
    , m_model(std::make_unique<Model>(m_columns))
    , m_sorted(std::make_unique<SortModel>(*m_model))
    , m_delegate(new Delegate(this))
    , m_bandStrip(new Strip(this, Strip::Kind::Bands))
    , m_footerStrip(new Strip(this, Strip::Kind::Footer))
{
    // The source is attached before the view gets the sort model, and the handlers below are
    // connected after both, so on a reset the sort model and the view have taken the change in
    // before applyColumns() runs.
    m_sorted->setSourceModel(m_model.get());
    setModel(m_sorted.get());
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView *header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(8);
    connect(header, &QHeaderView::sectionClicked, this, &GridTableView::titleClicked);
    connect(header, &QHeaderView::sectionResized, this, &GridTableView::keepMinimumWidth);
    connect(header, &QHeaderView::sectionMoved, this, &GridTableView::refreshStrips);
    connect(header, &QHeaderView::geometriesChanged, this, &GridTableView::refreshStrips);
    connect(m_model.get(), &DatasetModel::currentMoved, this, &GridTableView::followQuery);
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, [this] {
        m_resortPending = true;
        applyColumns();
    });
    // Just notes that the order is stale; the sort waits for datasetChanged().
    connect(m_model.get(), &QAbstractItemModel::rowsInserted, this, [this] { m_resortPending = true; });
    connect(m_model.get(), &QAbstractItemModel::rowsRemoved, this, [this] { m_resortPending = true; });
    // Must come after setModel(), which gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &GridTableView::followView);
}

GridTableView::~GridTableView()
{
    // The header outlives this part of the view: hiding it while the widget
    // goes would call the strips' handlers on a view already half gone.
    horizontalHeader()->disconnect(this);
    // The view lets go of the models before they go.
    setModel(nullptr);
}

DataSource *GridTableView::dataSource() const
{
    return m_model->dataSource();
}

void GridTableView::setDataSource(DataSource *source)
{
    // Dropping the old connections first also keeps datasetChanged() from being connected twice
    // when the same source is set again.
    if (DataSource *old = m_model->dataSource())
        disconnect(old, nullptr, this, nullptr);
    m_model->setDataSource(source);
    // After the model's own connections: the model has taken the change in.
    if (source)
        connect(source, &DataSource::dataSetChanged, this, &GridTableView::datasetChanged);
    datasetChanged();
}

Query *GridTableView::query() const
{
    return m_model->query();
}

void GridTableView::setColumns(const QList<GridColumn> &columns)
{
    // Comes before the model's own setColumns(), because Model reads this list by reference.
    m_columns = columns;
    QList<DbGridColumn> bound;
    for (const GridColumn &c : columns) {
        bound.append({.fieldName = c.fieldName,
                      .title = c.caption.value_or(QString()),
                      .width = c.width,
                      .alignment = c.alignment,
                      .displayFormat = c.displayFormat,
                      .readOnly = !c.editable});
    }
    // A sort on a column that the new list no longer has is dropped: with a sort on column 4 and
    // three columns left, the rows return to the query's order. An empty list leaves the sort
    // alone.
    if (m_sortColumn >= columns.size() && !columns.isEmpty())
        sortBy(-1);
    m_model->setColumns(bound);
    groupBands();
    followQuery();
}

// Works on a copy and goes through setColumns(), so the model, the bands and the current row are
// brought up to date as for a whole new list. An index out of range is ignored.
void GridTableView::setColumn(int index, const GridColumn &column)
{
    if (index < 0 || index >= m_columns.size())
        return;
    QList<GridColumn> columns = m_columns;
    columns[index] = column;
    setColumns(columns);
}

void GridTableView::setColumnVisible(int index, bool visible)
{
    if (index < 0 || index >= m_columns.size())
        return;
    m_columns[index].visible = visible;
    // Also sets the widths again, so a width the user dragged goes back to the configured one.
    applyColumns();
}

Field *GridTableView::field(int column) const
{
    return m_model->field(column);
}

void GridTableView::setBands(const QList<GridBand> &bands)
{
    m_bands = bands;
    // Visibility first, since a hidden band hides its columns; then their order; last the room for
    // the strip.
    applyColumns();
    groupBands();
    updateGeometries();
}

void GridTableView::setFooterVisible(bool visible)
{
    // Set before datasetChanged(), which reads all rows only when the footer is shown.
    m_footerVisible = visible;
    datasetChanged();
    updateGeometries();
}

// Summarises the rows the model holds; datasetChanged() sees to it that all are read while a
// visible footer has summaries. Values without a number are skipped: 10, nothing and 20 give a
// total of 30 and an average of 15, but a count of 3.
QString GridTableView::footerText(int column) const
{
    const GridSummary summary = m_columns.value(column).footer;
    if (!m_footerVisible || summary.kind == GridSummary::Kind::None || !query())
        return QString();
    const int rows = m_model->rowCount();
    if (summary.kind == GridSummary::Kind::Count)
        return formatFloat(summary.format, rows);
    double total = 0;
    int counted = 0;
    std::optional<double> least, most;
    for (int row = 0; row < rows; ++row) {
        const std::optional<double> v = m_model->value(row, column).tryDouble();
        if (!v)
            continue;
        total += *v;
        ++counted;
        // The first number is compared with itself, so no artificial starting value can win.
        least = std::min(least.value_or(*v), *v);
        most = std::max(most.value_or(*v), *v);
    }
    // Kinds without a case of their own show the total.
    double shown = total;
    switch (summary.kind) {
    case GridSummary::Kind::Min:
        shown = least.value_or(0);
        break;
    case GridSummary::Kind::Max:
        shown = most.value_or(0);
        break;
    case GridSummary::Kind::Average:
        // With no numbers at all the average is 0 rather than a division by zero; Min and Max show
        // 0 too.
        shown = counted ? total / counted : 0;
        break;
    default:
        break;
    }
    return formatFloat(summary.format, shown);
}

// Fits the shown columns to contents and title, passing over the configured width but not the
// minimum. The fit is not stored: the next applyWidths() undoes it.
void GridTableView::applyBestFit()
{
    const QScopedValueRollback sizing(m_sizing, true);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (!isColumnHidden(c))
            setColumnWidth(c, std::max(widthFromContents(c), m_columns.value(c).minWidth));
    }
    refreshStrips();
}

void GridTableView::setColumnAutoWidth(bool on)
{
    m_autoWidth = on;
    // Shared widths are meant to fill the viewport, so there is nothing to scroll; turning it off
    // brings the configured widths back.
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (on)
        shareWidth();
    else
        applyWidths();
}

void GridTableView::sortBy(int column, Qt::SortOrder order)
{
    // An unknown column becomes -1, which makes the sort model return to the query's order.
    m_sortColumn = column >= 0 && column < m_model->columnCount() ? column : -1;
    m_sortOrder = order;
    // All rows are read first, or the sort would cover just those fetched so far.
    if (m_sortColumn >= 0)
        m_model->readAll();
    m_sorted->sort(m_sortColumn, order);
    // Cleared after readAll(), whose new rows may have set it again.
    m_resortPending = false;
    horizontalHeader()->setSortIndicatorShown(m_sortColumn >= 0);
    horizontalHeader()->setSortIndicator(m_sortColumn, order);
    // The current record has probably moved to another view row; find it and scroll there.
    followQuery();
}

Variant GridTableView::value(const QModelIndex &index) const
{
    const QModelIndex source = m_sorted->mapToSource(index);
    return m_model->value(source.row(), source.column());
}

// Visits the rows in the order shown, by moving the query itself, and returns to the starting
// record afterwards.
void GridTableView::forEachRow(const std::function<void(Query &)> &visit)
{
    Query *q = query();
    if (!q || q->isEmpty())
        return;
    m_model->readAll();
    // recNo() counts from 1 and model rows from 0.
    const int back = q->recNo() - 1;
    q->disableControls();
    // Controls come back on also when `visit` throws; the move back at the end is then skipped.
    const auto tell = qScopeGuard([q] { q->enableControls(); });
    for (int row = 0; row < m_sorted->rowCount(); ++row) {
        // moveBy() takes a distance, measured afresh in case `visit` moved the query: from recNo 5
        // (row 4) to row 1 it is -3.
        q->moveBy(m_sorted->mapToSource(m_sorted->index(row, 0)).row() - (q->recNo() - 1));
        visit(*q);
    }
    // Runs before the scope guard, so the controls wake up with the query already back in place.
    q->moveBy(back - (q->recNo() - 1));
}

// `index` is the view's own, as value() expects it. Colours the hook leaves unset stay invalid,
// and the delegate then keeps the standard ones.
GridCellPaint GridTableView::cellPaint(const QModelIndex &index) const
{
    GridCellPaint paint;
    paint.index = index;
    paint.selected = selectionModel() && selectionModel()->isSelected(index);
    if (m_customDraw)
        guard([&] { m_customDraw(paint); });
    return paint;
}

void GridTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // A double click on the empty area below or beside the cells emits nothing.
    if (indexAt(event->position().toPoint()).isValid())
        emit dblClick();
}

void GridTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // The extra row covers one cut off at the bottom: 205 pixels with rows of 20 give 10 + 1 = 11.
    // The lower bound of 1 avoids a division by zero.
    m_model->setRowsShown(viewport()->height() / std::max(verticalHeader()->defaultSectionSize(), 1) + 1);
    if (m_autoWidth)
        shareWidth();
}

void GridTableView::updateGeometries()
{
    // The table sets its margins for the headers (and blocks its own
    // recursion while it does); the band strip and the footer add theirs.
    QTableView::updateGeometries();
    // From the top the order is bands, titles, rows, footer. With titles and bands 24 high and a
    // font height of 16, the top margin is 48 and the bottom one 26; the bands start 48 above the
    // viewport and the titles 24.
    const int bandHeight = isBanded() ? horizontalHeader()->sizeHint().height() : 0;
    const int footerHeight = m_footerVisible ? fontMetrics().height() + 10 : 0;
    const int headerHeight = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    const QMargins margins = viewportMargins();
    if (margins.top() != headerHeight + bandHeight || margins.bottom() != footerHeight)
        setViewportMargins(margins.left(), headerHeight + bandHeight, margins.right(), footerHeight);
    // Read after the margins are set, since they move the viewport the strips are placed around.
    const QRect area = viewport()->geometry();
    if (headerHeight)
        horizontalHeader()->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);
    m_bandStrip->setGeometry(area.left(), area.top() - headerHeight - bandHeight, area.width(), bandHeight);
    m_bandStrip->setVisible(bandHeight > 0);
    // QRect::bottom() is the last row of pixels inside, hence the + 1.
    m_footerStrip->setGeometry(area.left(), area.bottom() + 1, area.width(), footerHeight);
    m_footerStrip->setVisible(footerHeight > 0);
}

void GridTableView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // The strips follow the columns sideways; vertical scrolling does not touch them.
    if (dx)
        refreshStrips();
}

// Hides a column when it or its band is switched off. A band number outside the list counts as no
// band, and columns beyond the configured list are shown.
void GridTableView::applyColumns()
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        bool shown = true;
        if (c < m_columns.size()) {
            const GridColumn &column = m_columns[c];
            const bool bandShown = column.band < 0 || column.band >= m_bands.size() || m_bands[column.band].visible;
            shown = column.visible && bandShown;
        }
        setColumnHidden(c, !shown);
    }
    applyWidths();
}

void GridTableView::applyWidths()
{
    // Keeps keepMinimumWidth() from correcting widths while they are being set; the earlier value
    // returns on leaving, so nested calls such as shareWidth() are fine.
    const QScopedValueRollback sizing(m_sizing, true);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const GridColumn column = m_columns.value(c);
        int width = column.width;
        // Without a usable width, or when asked to, the column is measured instead.
        if (column.sizeToContents || width <= 0)
            width = widthFromContents(c);
        setColumnWidth(c, std::max(width, column.minWidth));
    }
    // Comes last because the shared widths replace those just set.
    if (m_autoWidth)
        shareWidth();
    refreshStrips();
}

// Spreads the viewport's width over the shown columns in proportion to their own widths. With 100
// and 50 in a viewport of 301, the first gets 200 (200.67 cut down) and the last the remaining
// 101, so rounding leaves no gap.
void GridTableView::shareWidth()
{
    const QScopedValueRollback sizing(m_sizing, true);
    std::vector<int> shown;
    double natural = 0;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        shown.push_back(c);
        const GridColumn column = m_columns.value(c);
        // At least 1 for each column, so the sum can be divided by.
        natural += std::max(column.width > 0 ? column.width : horizontalHeader()->sectionSizeHint(c), 1);
    }
    int left = viewport()->width();
    for (size_t i = 0; i < shown.size(); ++i) {
        const int c = shown[i];
        const GridColumn column = m_columns.value(c);
        const int own = std::max(column.width > 0 ? column.width : horizontalHeader()->sectionSizeHint(c), 1);
        int width = i + 1 == shown.size() ? left : int(own * viewport()->width() / natural);
        // What a minimum adds comes off the last column: a minimum of 250 for the first one above
        // leaves 51. The last column's own minimum still holds, so the total may exceed the
        // viewport.
        width = std::max(width, column.minWidth);
        setColumnWidth(c, width);
        left -= width;
    }
    refreshStrips();
}

void GridTableView::keepMinimumWidth(int column, int, int newSize)
{
    const int minimum = m_columns.value(column).minWidth;
    // A size of 0 comes from hiding a column and must pass. setColumnWidth() calls this handler
    // again, but with the minimum itself, which ends it there.
    if (!m_sizing && newSize > 0 && newSize < minimum && !isColumnHidden(column))
        setColumnWidth(column, minimum);
    refreshStrips();
}

void GridTableView::groupBands()
{
    if (!isBanded())
        return;
    // Columns of a band side by side, bands in order, columns without a
    // band after them.
    std::vector<int> order(size_t(m_model->columnCount()));
    std::iota(order.begin(), order.end(), 0);
    const auto bandOf = [this](int c) {
        const int band = m_columns.value(c).band;
        // Columns without a band get the number after the last band and so sort behind them.
        return band < 0 ? int(m_bands.size()) : band;
    };
    // Stable, so columns keep their configured order inside a band. With two bands and columns in
    // band 1, none, 0 and 1, the keys are 1, 2, 0, 1 and the order becomes 2, 0, 3, 1. An order
    // the user dragged is lost.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return bandOf(a) < bandOf(b); });
    QHeaderView *header = horizontalHeader();
    // Filled from the left: a later move takes a section from further right and leaves the places
    // already settled alone.
    for (int visual = 0; visual < int(order.size()); ++visual)
        header->moveSection(header->visualIndex(order[size_t(visual)]), visual);
    refreshStrips();
}

void GridTableView::titleClicked(int column)
{
    // A click on the column sorted ascending turns it round; any other click sorts ascending.
    const Qt::SortOrder order = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                            : Qt::AscendingOrder;
    guard([&] { sortBy(column, order); });
}

void GridTableView::datasetChanged()
{
    // Summaries need all the rows, which costs a full read, so it is done only while a visible
    // footer has one.
    const bool summaries = m_footerVisible && std::any_of(m_columns.begin(), m_columns.end(), [](const GridColumn &c) {
        return c.footer.kind != GridSummary::Kind::None;
    });
    if (summaries)
        m_model->readAll();
    // Sorts again only after a reset or after rows came or went; an edited value alone leaves its
    // row where it is.
    if (m_sortColumn >= 0 && m_resortPending && query()) {
        m_model->readAll();
        m_sorted->sort(m_sortColumn, m_sortOrder);
        // Cleared after the sort because readAll() may itself insert rows and set it.
        m_resortPending = false;
        followQuery();
    }
    refreshStrips();
}

void GridTableView::followQuery()
{
    const int row = m_model->currentRow();
    // The selection changes below would otherwise reach followView() and move the query in turn.
    const QScopedValueRollback following(m_following, true);
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clearCurrentIndex();
        selectionModel()->clearSelection();
        return;
    }
    // Keeps the user's column; if it is hidden, takes the next shown one to the right, stopping at
    // the last column.
    int column = currentIndex().isValid() ? m_sorted->mapToSource(currentIndex()).column() : 0;
    while (column < m_model->columnCount() - 1 && isColumnHidden(column))
        ++column;
    const QModelIndex current = m_sorted->mapFromSource(m_model->index(row, column));
    if (currentIndex() != current)
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else if (!selectionModel()->isRowSelected(current.row()))
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(current);
}

void GridTableView::followView(const QModelIndex &current)
{
    if (m_following || !current.isValid())
        return;
    const int row = m_model->currentRow();
    // The distance is counted in query rows, not view rows: when the clicked top row is query row
    // 7 and the query stands on 2, it moves by 5.
    const int target = m_sorted->mapToSource(current).row();
    if (row < 0 || target == row)
        return;
    guard([&] { m_model->query()->moveBy(target - row); });
    // Refused (a record that cannot be posted) or not: show where the query is.
    followQuery();
}

// The widest of contents, title and a floor of 24.
int GridTableView::widthFromContents(int column)
{
    const int contents = sizeHintForColumn(column);
    const int caption = horizontalHeader()->sectionSizeHint(column);
    int fromField = 0;
    if (const Field *f = m_model->field(column); f && !m_model->isCheckBox(column))
        fromField = fontMetrics().horizontalAdvance(QString(std::min(f->displayWidth(), 40), u'0')) + 12;
    // The field's estimate stands in only while there are no rows to measure.
    return std::max({contents, caption, m_model->rowCount() ? 0 : fromField, 24});
}

// update() merely schedules the painting, so several calls in a row cost little.
void GridTableView::refreshStrips()
{
    m_bandStrip->update();
    m_footerStrip->update();
}

} // namespace platform::ui
