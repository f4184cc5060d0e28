/*
 * Presents the rows a query has read as a Qt table, with m_rows holding the number of rows the
 * views have been told of. The data source's dataset and state signals lead to sync, which resets
 * the model when the fields differ and otherwise adds or removes rows at the end. Scrolling goes
 * through fetchMore and readRows, and showRowsUpTo announces what was read. Cell values are not
 * cached here: data asks the query for them. An edit in a view goes the other way, through setData
 * to the query's current record.
 */
#include "platform/ui/datasetmodel.h"

#include "platform/ui/celltext.h"
#include "platform/ui/guard.h"

#include <QScopedValueRollback>
#include <limits>

namespace platform::ui {

using platform::db::DataSource;
using platform::db::Field;
using platform::db::Query;

DatasetModel::DatasetModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void DatasetModel::setDataSource(DataSource *source)
{
    // Without this the former source would go on driving the model. m_source is a QPointer, so it
    // is null if that source has been destroyed.
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    if (source) {
        connect(source, &DataSource::dataSetChanged, this, &DatasetModel::sync);
        connect(source, &DataSource::stateChanged, this, &DatasetModel::sync);
        connect(source, &DataSource::fieldChanged, this, [this] {
            const int row = currentRow();
            if (row >= 0 && row < m_rows)
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
        // QPointers are cleared before destroyed is emitted, so sync finds no source here and
        // empties the rows.
        connect(source, &QObject::destroyed, this, &DatasetModel::sync);
    }
    beginResetModel();
    resolveFields();
    m_rows = query() ? query()->rowsRead() : 0;
    endResetModel();
    emit currentMoved();
}

// Null while the query is inactive, which gives a closed query no rows. resolveFields and
// sameFields ask dataSet() directly instead, so they can still look up fields then.
Query *DatasetModel::query() const
{
    if (!m_source || m_source->state() == Query::State::Inactive)
        return nullptr;
    return m_source->dataSet();
}

void DatasetModel::setColumns(const QList<DbGridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    resolveFields();
    endResetModel();
}

DbGridColumn DatasetModel::column(int index) const
{
    return index >= 0 && size_t(index) < m_shown.size() ? m_shown[size_t(index)] : DbGridColumn();
}

Field *DatasetModel::field(int column) const
{
    return column >= 0 && size_t(column) < m_fields.size() ? m_fields[size_t(column)] : nullptr;
}

void DatasetModel::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
}

// Fills m_shown and m_fields side by side: entry i of both is view column i. A given column whose
// field is not found keeps its place with a null pointer, so the cells are empty and cannot be
// edited. The column count may change, so callers wrap this in a model reset.
void DatasetModel::resolveFields()
{
    m_shown.clear();
    m_fields.clear();
    const Query *q = m_source ? m_source->dataSet() : nullptr;
    if (!m_columns.isEmpty()) {
        for (const DbGridColumn &column : m_columns) {
            m_shown.push_back(column);
            m_fields.push_back(q ? q->findField(column.fieldName) : nullptr);
        }
        return;
    }
    if (!q)
        return;
    for (Field *f : q->fields()) {
        if (f->visible()) {
            DbGridColumn column;
            column.fieldName = f->fieldName();
            m_shown.push_back(column);
            m_fields.push_back(f);
        }
    }
}

// Compares addresses without following the held pointers. A field object that was created anew
// therefore counts as a change, even under the same name.
bool DatasetModel::sameFields() const
{
    const Query *q = m_source ? m_source->dataSet() : nullptr;
    if (m_columns.isEmpty()) {
        std::vector<Field *> visible;
        if (q) {
            for (Field *f : q->fields()) {
                if (f->visible())
                    visible.push_back(f);
            }
        }
        return visible == m_fields;
    }
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if ((q ? q->findField(m_columns[qsizetype(i)].fieldName) : nullptr) != m_fields[i])
            return false;
    }
    return true;
}

void DatasetModel::sync()
{
    // News from the query gives a read that failed earlier another chance.
    m_fetchFailed = false;
    Query *q = query();
    // Tops the rows up to what the view shows: with 20 read and 30 shown, 10 more are asked for.
    // The failure flag goes up before the read and comes down after it, so it stays up when
    // readMore throws.
    if (q && q->rowsRead() < m_rowsShown && !q->allRowsRead()) {
        m_fetchFailed = true;
        guard([&] {
            q->readMore(m_rowsShown - q->rowsRead());
            m_fetchFailed = false;
        });
    }
    const int rows = q ? q->rowsRead() : 0;
    if (!sameFields() || !q) {
        beginResetModel();
        resolveFields();
        m_rows = rows;
        endResetModel();
    } else {
        if (rows > m_rows) {
            showRowsUpTo(rows);
        } else if (rows < m_rows) {
            // Rows leave at the end whichever record was deleted: going from 10 to 9 removes model
            // row 9, and the dataChanged below repaints the others with their shifted values.
            beginRemoveRows({}, rows, m_rows - 1);
            m_rows = rows;
            endRemoveRows();
        }
        if (m_rows > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
    }
    // Sent last, as listeners compare the query's row with rowCount, which must be up to date by
    // then.
    emit currentMoved();
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    const Query *q = query();
    const Field *f = field(index.column());
    if (!q || !f || index.row() >= m_rows)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(*f, q->rowValue(index.row(), f->index()), m_shown[size_t(index.column())].displayFormat);
    // Unformatted text, the counterpart of the setAsString in setData; a display mask could not
    // always be read back.
    case Qt::EditRole:
        return q->rowValue(index.row(), f->index()).toString();
    case Qt::TextAlignmentRole: {
        const Qt::Alignment own = m_shown[size_t(index.column())].alignment;
        return QVariant::fromValue((own ? own : f->alignment()) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= m_shown.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const DbGridColumn &column = m_shown[size_t(section)];
    if (role == Qt::TextAlignmentRole && column.titleAlignment)
        return QVariant::fromValue(column.titleAlignment | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (!column.title.isEmpty())
        return column.title;
    const Field *f = field(section);
    return f ? f->displayLabel() : column.fieldName;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const Field *f = field(index.column());
    if (!m_readOnly && f && !f->readOnly() && !m_shown[size_t(index.column())].readOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Editing works on the query's current record, so the query is first moved by the difference: from
// row 2 to row 5 is moveBy(3). The result is set after the last step and stays false if the move,
// the edit or the conversion throws.
bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Query *q = query();
    Field *f = field(index.column());
    if (role != Qt::EditRole || !q || !f || m_readOnly)
        return false;
    bool written = false;
    guard([&] {
        q->moveBy(index.row() - currentRow());
        q->edit();
        f->setAsString(value.toString());
        written = true;
    });
    return written;
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const
{
    const Query *q = query();
    return !parent.isValid() && q && !q->allRowsRead() && !m_fetchFailed && !m_inserting;
}

void DatasetModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        readRows(fetchBatch);
}

// The huge count is passed on to readMore as it is. After a failed read this does nothing until
// sync clears the flag.
void DatasetModel::readAll()
{
    if (!m_fetchFailed)
        readRows(std::numeric_limits<int>::max());
}

void DatasetModel::readRows(int count)
{
    Query *q = query();
    // Not while views are being told of rows just read: a proxy's listener
    // asking for more then would see rows it has not been told of.
    if (!q || m_inserting)
        return;
    // A result that fails to read is shown once, not at every scroll.
    m_fetchFailed = true;
    guard([&] {
        q->readMore(count);
        m_fetchFailed = false;
    });
    // Runs after a failed read too, so that rows which did arrive before the error are announced.
    showRowsUpTo(q->rowsRead());
}

// The flag covers both begin and end, because listeners may ask for more rows from inside those
// calls; the rollback restores it on leaving. Going from 64 to 128 rows announces 64 to 127.
void DatasetModel::showRowsUpTo(int rows)
{
    if (rows <= m_rows)
        return;
    const QScopedValueRollback inserting(m_inserting, true);
    beginInsertRows({}, m_rows, rows - 1);
    m_rows = rows;
    endInsertRows();
}

int DatasetModel::currentRow() const
{
    const Query *q = query();
    // recNo counts from 1: record 1 is row 0, and a recNo of 0 gives -1, the same as no query.
    return q ? q->recNo() - 1 : -1;
}

} // namespace platform::ui
