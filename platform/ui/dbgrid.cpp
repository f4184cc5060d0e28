#include "platform/ui/dbgrid.h"

#include "platform/ui/guard.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <algorithm>

namespace platform::ui {

DbGrid::DbGrid(QWidget *parent)
    : QTableView(parent)
{
    setModel(&m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DbGrid::titleClick);
    connect(&m_model, &DatasetModel::currentMoved, this, &DbGrid::followQuery);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &DbGrid::applyWidths);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &DbGrid::followView);
}

void DbGrid::setColumns(const QList<DbGridColumn> &columns)
{
    m_model.setColumns(columns);
    followQuery();
}

void DbGrid::setReadOnly(bool readOnly)
{
    m_model.setReadOnly(readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed);
}

void DbGrid::setSelectedIndex(int column)
{
    if (column < 0 || column >= m_model.columnCount())
        return;
    m_selectedColumn = column;
    const int row = m_model.currentRow();
    if (row >= 0) {
        const QScopedValueRollback following(m_following, true);
        setCurrentIndex(m_model.index(row, column));
    }
}

void DbGrid::selectNextColumn()
{
    const int count = m_model.columnCount();
    if (count > 0)
        setSelectedIndex((m_selectedColumn + 1) % count);
}

void DbGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    m_model.setRowsShown(viewport()->height() / std::max(verticalHeader()->defaultSectionSize(), 1) + 1);
}

void DbGrid::followQuery()
{
    const int row = m_model.currentRow();
    const int column = std::min(m_selectedColumn, std::max(m_model.columnCount() - 1, 0));
    const QScopedValueRollback following(m_following, true);
    if (row < 0 || row >= m_model.rowCount()) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    const QModelIndex current = m_model.index(row, column);
    if (currentIndex() != current)
        setCurrentIndex(current);
    scrollTo(current);
}

void DbGrid::followView(const QModelIndex &current)
{
    if (m_following || !current.isValid())
        return;
    m_selectedColumn = current.column();
    const int row = m_model.currentRow();
    if (row < 0 || current.row() == row)
        return;
    guard([&] { m_model.query()->moveBy(current.row() - row); });
    // Refused (a record that cannot be posted) or not: show where the query is.
    followQuery();
}

void DbGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (indexAt(event->position().toPoint()).isValid())
        emit dblClick();
}

void DbGrid::applyWidths()
{
    for (int i = 0; i < m_model.columnCount(); ++i) {
        const DbGridColumn column = m_model.column(i);
        if (column.width > 0) {
            setColumnWidth(i, column.width);
        } else if (const platform::db::Field *field = m_model.field(i)) {
            // Wide enough for the field's digits and for its whole title.
            const int content = fontMetrics().horizontalAdvance(QString(field->displayWidth(), u'0')) + 12;
            const QString title = m_model.headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            QFont bold = horizontalHeader()->font();
            bold.setBold(true);
            const int heading = QFontMetrics(bold).horizontalAdvance(title) + 16;
            setColumnWidth(i, std::max({content, heading, 40}));
        }
    }
}

} // namespace platform::ui
