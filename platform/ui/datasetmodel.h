#pragma once
// The rows of a query as a table for a grid. It never reads the whole
// result: it holds the rows the query has read and reads more as the view
// scrolls to the end (canFetchMore / fetchMore). It follows the query —
// moves, edits, inserts, deletes, reopening — through the query's data
// source, and tells the view where the query's current row is.

#include "platform/db/datasource.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <vector>

namespace platform::ui {

struct DbGridColumn {
    QString fieldName;
    QString title;               // empty: the field's display label
    int width = 0;               // pixels; 0: from the field's display width
    Qt::Alignment alignment = {}; // none: the field's
    Qt::Alignment titleAlignment = {}; // none: left
    QString displayFormat;       // empty: the field's
    bool readOnly = false;
};

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DatasetModel(QObject *parent = nullptr);

    platform::db::DataSource *dataSource() const { return m_source; }
    void setDataSource(platform::db::DataSource *source);
    platform::db::Query *query() const;

    // No columns given: one per visible field of the query.
    const QList<DbGridColumn> &columns() const { return m_columns; }
    void setColumns(const QList<DbGridColumn> &columns);
    DbGridColumn column(int index) const;
    platform::db::Field *field(int column) const;

    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    // Rows read from the database at a time as the view scrolls.
    static constexpr int fetchBatch = 64;
    // Rows the view shows at once: they are read as soon as the query
    // opens, so that a reopened query with as many rows as before changes
    // cells only, not the rows of the view.
    void setRowsShown(int rows) { m_rowsShown = rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    // Reads the rest of the result, for work that needs every row.
    void readAll();

    // The query's current row as a model row; -1 without one.
    int currentRow() const;

signals:
    // The query's current row may have moved.
    void currentMoved();

private:
    void sync();
    void resolveFields();
    bool sameFields() const;
    void readRows(int count);
    void showRowsUpTo(int rows);

    QPointer<platform::db::DataSource> m_source;
    QList<DbGridColumn> m_columns;
    std::vector<platform::db::Field *> m_fields; // per shown column
    std::vector<DbGridColumn> m_shown;
    int m_rows = 0;
    int m_rowsShown = 0;
    bool m_readOnly = false;
    bool m_fetchFailed = false;
    bool m_inserting = false;
};

} // namespace platform::ui
