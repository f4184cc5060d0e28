#pragma once
// A data grid: a table view over a query through its data source, with
// columns given by field name (title, width, alignment, display format),
// a read-only switch, a title click and a double click, and the selected
// column. The current row of the view and of the query follow each other.
//
// What desktop users expect of a list comes with it: Ctrl+C copies the
// selected rows with the titles as tab-separated text; the context menu
// (the window's own popup items first) offers "Copiar" and "Exportar CSV…",
// which writes every row as spreadsheets here read CSV; the title shows a
// sort indicator; widths the user gives a column survive the query's
// reopening and can be kept between runs (columnWidths).

#include "platform/ui/datasetmodel.h"

#include <QMap>
#include <QTableView>

class QAction;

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

    // The selected rows, the current one when none is, under the titles:
    // cells as shown, tab-separated, one line per row.
    QString selectionText() const;
    // selectionText() to the clipboard (Ctrl+C).
    void copySelection();
    // Every row of the list, read to the end: UTF-8 with a byte order mark,
    // ";" between cells, numbers with a decimal comma and no thousands
    // points, texts quoted where they must be.
    QByteArray csv();
    // Writes csv() to `path`; throws platform::Error naming the file when it cannot.
    void exportCsv(const QString &path);
    // "Exportar CSV…": asks where (a file dialog run through the modal
    // service), then writes; false when the user gave up.
    bool exportCsvAs(const QString &suggestedName = QString());

    // The ordering the title shows; column -1 shows none.
    void setSortIndicator(int column, Qt::SortOrder order);

    // Current widths by field name, and widths to keep: a column given one
    // keeps it when the query reopens, as one the user dragged does.
    QMap<QString, int> columnWidths() const;
    void setColumnWidths(const QMap<QString, int> &widths);
    // Only the widths the user gave (dragged, or kept from an earlier run):
    // what is worth remembering. A width the program fits is not.
    QMap<QString, int> userColumnWidths() const { return m_keptWidths; }
    bool userSizedColumn(int column) const;
    // A width the program gives to fit the columns in the window; the
    // user's own widths stay as they are.
    void fitColumnWidth(int column, int width);
    // The width a column needs: the designed one, else its field's, and
    // always its whole title with room for the sort arrow, so that a click
    // that shows the arrow does not change it.
    int preferredColumnWidth(int column) const;
    int titleWidth(int column) const;

    QAction *copyAction() const { return m_copyAction; }
    QAction *exportCsvAction() const { return m_exportCsvAction; }

signals:
    void titleClick(int column);
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void followQuery();
    void followView(const QModelIndex &current);
    void applyWidths();
    void userResized(int column, int oldWidth, int newWidth);
    QList<int> selectedRows() const;

    DatasetModel m_model;
    QMap<QString, int> m_keptWidths; // by field name, upper case
    bool m_applyingWidths = false;
    QAction *m_copyAction = nullptr;
    QAction *m_exportCsvAction = nullptr;
    int m_selectedColumn = 0;
    bool m_following = false;
};

} // namespace platform::ui
