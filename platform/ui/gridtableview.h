#pragma once
// A grid table view over a query, for lists that need more than DbGrid: a
// column set with captions, widths, minimum widths, hidden columns and
// check boxes, a footer with a summary per column, a hook that colours
// cells, columns grouped under bands, and sorting by a title click done by
// the view itself (the statement is never rewritten). Rows are read as the
// view scrolls; sorting, a footer summary and forEachRow read the rest.
//
// Model columns are the configured columns in their order, hidden ones
// included, so a listing can take every column or only the visible ones.

#include "platform/core/variant.h"
#include "platform/db/datasource.h"

#include <QColor>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>

namespace platform::ui {

struct GridSummary {
    enum class Kind { None, Count, Sum, Min, Max, Average };
    Kind kind = Kind::None;
    // Number mask of the footer text: "Total:,0" gives "Total:1.234".
    QString format;
};

struct GridColumn {
    QString fieldName;                  // empty: an unbound column, empty cells
    std::optional<QString> caption;     // none: the field's display label
    int width = 0;                      // pixels; 0: from the field's display width
    int minWidth = 0;                   // never narrower, also when sized or shared
    bool visible = true;
    Qt::Alignment alignment = {};       // cells and footer; none: the field's
    Qt::Alignment headerAlignment = {}; // none: left
    QString displayFormat;              // empty: the field's
    bool editable = false;
    bool sizeToContents = false;        // takes the width of its contents on every open
    // A check box for the field's text: checkedValue shows it ticked;
    // ticking writes checkedValue, unticking uncheckedValue, and posts.
    bool checkBox = false;
    QString checkedValue = QStringLiteral("1");
    QString uncheckedValue = QStringLiteral("0");
    GridSummary footer;
    int band = -1; // banded view: the index of its band in bands()
};

struct GridBand {
    QString caption;
    bool visible = true;
};

// What a cell is painted with; the custom-draw hook may change the colours.
struct GridCellPaint {
    QModelIndex index;     // in the view's model, that is in the view's order
    bool selected = false; // the view selects whole rows, one at a time
    QColor text;           // invalid: the style's
    QColor background;     // invalid: the style's
};

class GridTableView : public QTableView {
    Q_OBJECT

public:
    explicit GridTableView(QWidget *parent = nullptr);
    ~GridTableView() override;

    platform::db::DataSource *dataSource() const;
    void setDataSource(platform::db::DataSource *source);
    platform::db::Query *query() const; // null while the source is inactive

    // No columns given: one per visible field of the query.
    const QList<GridColumn> &columns() const { return m_columns; }
    void setColumns(const QList<GridColumn> &columns);
    GridColumn column(int index) const { return m_columns.value(index); }
    // Changes one configured column (binding, caption, visibility...).
    void setColumn(int index, const GridColumn &column);
    void setColumnVisible(int index, bool visible);
    platform::db::Field *field(int column) const;

    // A banded view shows each band's caption over its visible columns,
    // which it keeps together in the bands' order.
    const QList<GridBand> &bands() const { return m_bands; }
    void setBands(const QList<GridBand> &bands);
    bool isBanded() const { return !m_bands.isEmpty(); }

    bool footerVisible() const { return m_footerVisible; }
    void setFooterVisible(bool visible);
    // The footer's text for a column: its summary in its format; empty
    // without a summary or while the footer is hidden.
    QString footerText(int column) const;

    // Each visible column as wide as its caption and the rows read, not
    // narrower than its minimum.
    void applyBestFit();
    // On: the visible columns share the view's width in proportion to their
    // own widths, none below its minimum.
    bool columnAutoWidth() const { return m_autoWidth; }
    void setColumnAutoWidth(bool on);

    // The view's own order; column -1 for the query's. A title click sorts
    // by its column, ascending, and the next click on it turns the order.
    void sortBy(int column, Qt::SortOrder order = Qt::AscendingOrder);
    int sortColumn() const { return m_sortColumn; }

    // The value of a cell of the view's model, with its database type.
    platform::Variant value(const QModelIndex &index) const;

    // Moves the query to each row in the view's order, first to last, and
    // calls `visit`; then back to the row it stood on. The controls are
    // told once, at the end.
    void forEachRow(const std::function<void(platform::db::Query &)> &visit);

    // Called for every cell before it is painted.
    void setCustomDrawCell(std::function<void(GridCellPaint &)> hook) { m_customDraw = std::move(hook); }
    // The colours the view paints a cell with, the hook's choice included.
    GridCellPaint cellPaint(const QModelIndex &index) const;

signals:
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class Model;
    class SortModel;
    class Delegate;
    class Strip;

    void applyColumns();
    void applyWidths();
    void shareWidth();
    void keepMinimumWidth(int column, int oldSize, int newSize);
    void groupBands();
    void titleClicked(int column);
    void datasetChanged();
    void followQuery();
    void followView(const QModelIndex &current);
    int widthFromContents(int column);
    void refreshStrips();

    std::unique_ptr<Model> m_model;
    std::unique_ptr<SortModel> m_sorted;
    Delegate *m_delegate;
    Strip *m_bandStrip;
    Strip *m_footerStrip;
    QList<GridColumn> m_columns;
    QList<GridBand> m_bands;
    std::function<void(GridCellPaint &)> m_customDraw;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_resortPending = false;
    bool m_footerVisible = false;
    bool m_autoWidth = false;
    bool m_following = false;
    bool m_sizing = false;
};

} // namespace platform::ui
