#pragma once
// A data grid: a table view over a query through its data source, with
// columns given by field name (title, width, alignment, display format),
// a read-only switch, a title click and a double click, and the selected
// column. The current row of the view and of the query follow each other.

#include "platform/ui/datasetmodel.h"

#include <QTableView>

namespace platform::ui {

class DbGrid : public QTableView {
    Q_OBJECT

public:
    explicit DbGrid(QWidget *parent = nullptr);

    platform::db::DataSource *dataSource() const { return m_model.dataSource(); }
    void setDataSource(platform::db::DataSource *source) { m_model.setDataSource(source); }
    DatasetModel &datasetModel() { return m_model; }

    const QList<DbGridColumn> &columns() const { return m_model.columns(); }
    void setColumns(const QList<DbGridColumn> &columns);
    int fieldColumnCount() const { return m_model.columnCount(); }
    DbGridColumn column(int index) const { return m_model.column(index); }

    bool isReadOnly() const { return m_model.readOnly(); }
    void setReadOnly(bool readOnly);

    // The column of the current cell.
    int selectedIndex() const { return m_selectedColumn; }
    void setSelectedIndex(int column);
    // One column to the right; from the last to the first.
    void selectNextColumn();

signals:
    void titleClick(int column);
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void followQuery();
    void followView(const QModelIndex &current);
    void applyWidths();

    DatasetModel m_model;
    int m_selectedColumn = 0;
    bool m_following = false;
};

} // namespace platform::ui
