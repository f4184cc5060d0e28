/*
 * Shows a DatasetModel in a table view and keeps the view's current cell on the query's current
 * record. followQuery carries the query's moves to the view and followView the user's moves to the
 * query; m_following keeps the first from setting off the second. In the same way m_applyingWidths
 * tells widths set by code from those the user drags, which are kept by field name. Copying and
 * CSV export both start from the model's display text, so they carry the formats seen on screen.
 */
#include "platform/ui/dbgrid.h"

#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QSaveFile>
#include <QStyle>
#include <QScopedValueRollback>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <set>

namespace platform::ui {

DbGrid::DbGrid(QWidget *parent)
    : QTableView(parent)
{
    // Has to come before the connections: setModel creates the selection model that followView
    // listens to, and a later setModel would replace it and cut that link.
    setModel(&m_model);
    // Shift and Ctrl pick more rows to copy; the query follows the current one.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DbGrid::titleClick);
    connect(&m_model, &DatasetModel::currentMoved, this, &DbGrid::followQuery);
    // A reset can bring other columns, so the widths are worked out again.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &DbGrid::applyWidths);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &DbGrid::followView);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &DbGrid::userResized);

    m_copyAction = new QAction(tr("&Copiar"), this);
    m_copyAction->setShortcut(QKeySequence::Copy);
    m_copyAction->setShortcutContext(Qt::WidgetShortcut); // shown in the menu, handled in keyPressEvent
    connect(m_copyAction, &QAction::triggered, this, [this] { guard([this] { copySelection(); }); });
    m_exportCsvAction = new QAction(tr("Exportar CSV…"), this);
    connect(m_exportCsvAction, &QAction::triggered, this, [this] { guard([this] { exportCsvAs(); }); });
}

void DbGrid::setColumns(const QList<DbGridColumn> &columns)
{
    m_model.setColumns(columns);
    // setColumns resets the model, which clears the view's current cell, but does not emit
    // currentMoved; the cell is put back by hand.
    followQuery();
}

void DbGrid::setReadOnly(bool readOnly)
{
    m_model.setReadOnly(readOnly);
    // The same triggers as in the constructor; change both together.
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed);
}

void DbGrid::setSelectedIndex(int column)
{
    if (column < 0 || column >= m_model.columnCount())
        return;
    // Remembered even when there is no current row, so that the next followQuery lands on this
    // column.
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
    // Wraps round: with 5 columns, 4 is followed by 0. The check also keeps the remainder from
    // dividing by zero.
    if (count > 0)
        setSelectedIndex((m_selectedColumn + 1) % count);
}

void DbGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // One more than the rows that fit whole, for a row cut off at the bottom: 300 pixels at 24
    // each give 12 + 1 = 13. The max guards the division against a section size of 0.
    m_model.setRowsShown(viewport()->height() / std::max(verticalHeader()->defaultSectionSize(), 1) + 1);
}

void DbGrid::followQuery()
{
    const int row = m_model.currentRow();
    // Column 6 of a grid that now has 4 becomes 3. m_selectedColumn itself is left alone, so the
    // old column returns if the columns do.
    const int column = std::min(m_selectedColumn, std::max(m_model.columnCount() - 1, 0));
    const QScopedValueRollback following(m_following, true);
    if (row < 0 || row >= m_model.rowCount()) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    const QModelIndex current = m_model.index(row, column);
    // Setting the current cell can also replace the selection, so an unchanged cell is not set
    // again and the rows picked for copying stay picked.
    if (currentIndex() != current)
        setCurrentIndex(current);
    scrollTo(current);
}

void DbGrid::followView(const QModelIndex &current)
{
    // Moves made by followQuery or setSelectedIndex arrive here as well; they must not move the
    // query in turn.
    if (m_following || !current.isValid())
        return;
    m_selectedColumn = current.column();
    const int row = m_model.currentRow();
    if (row < 0 || current.row() == row)
        return;
    // The query moves by a distance, not to a row: from row 4 to a click on row 7 is moveBy(3).
    guard([&] { m_model.query()->moveBy(current.row() - row); });
    // Refused (a record that cannot be posted) or not: show where the query is.
    followQuery();
}

void DbGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // A double click on the empty area below or beside the cells gives no signal.
    if (indexAt(event->position().toPoint()).isValid())
        emit dblClick();
}

// The first width that exists wins: one kept for the field, the column's designed one, then one
// reckoned from the field. A column with none of these keeps the width it has. setColumnWidth
// raises sectionResized, and without the flag userResized would record these widths as the user's.
void DbGrid::applyWidths()
{
    const QScopedValueRollback applying(m_applyingWidths, true);
    for (int i = 0; i < m_model.columnCount(); ++i) {
        const DbGridColumn column = m_model.column(i);
        if (const auto kept = m_keptWidths.constFind(column.fieldName.toUpper()); kept != m_keptWidths.cend())
            setColumnWidth(i, *kept);
        else if (column.width > 0)
            setColumnWidth(i, column.width);
        else if (m_model.field(i))
            setColumnWidth(i, preferredColumnWidth(i));
    }
}

int DbGrid::titleWidth(int column) const
{
    const QString title = m_model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    const QStyle *style = horizontalHeader()->style();
    const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    const int arrow = style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, horizontalHeader());
    // Room for the title in bold, the sort arrow and the margins: a 60 pixel title with margin 4
    // and arrow 12 needs 60 + 16 + 12 + 1 = 89.
    return QFontMetrics(bold).horizontalAdvance(title) + 4 * margin + arrow + 1;
}

int DbGrid::preferredColumnWidth(int column) const
{
    const DbGridColumn designed = m_model.column(column);
    int width = designed.width;
    if (width <= 0) {
        // Wide enough for the field's digits.
        const platform::db::Field *field = m_model.field(column);
        // A display width of 10 with digits 7 pixels wide gives 10 * 7 + 12 = 82.
        width = field ? fontMetrics().horizontalAdvance(QString(field->displayWidth(), u'0')) + 12 : 40;
    }
    // A designed width narrower than the title is widened here, whereas applyWidths uses it as it
    // stands.
    return std::max({width, titleWidth(column), 40});
}

// Widths restored through setColumnWidths count as the user's too, since they go into the same
// map.
bool DbGrid::userSizedColumn(int column) const
{
    return column >= 0 && column < m_model.columnCount()
        && m_keptWidths.contains(m_model.column(column).fieldName.toUpper());
}

// For widths reckoned by code: it gives way to a width the user chose, and the flag keeps the new
// one from being recorded as such a choice.
void DbGrid::fitColumnWidth(int column, int width)
{
    if (userSizedColumn(column) || columnWidth(column) == width)
        return;
    const QScopedValueRollback applying(m_applyingWidths, true);
    setColumnWidth(column, width);
}

void DbGrid::userResized(int column, int, int newWidth)
{
    if (m_applyingWidths || column < 0 || column >= m_model.columnCount())
        return;
    // Keyed by field name, not position, so the width follows the field when the columns change
    // order.
    m_keptWidths.insert(m_model.column(column).fieldName.toUpper(), newWidth);
}

// Returns the present width of every column, sized by the user or not. Handing the result to
// setColumnWidths therefore marks each positive width as kept.
QMap<QString, int> DbGrid::columnWidths() const
{
    QMap<QString, int> widths;
    for (int i = 0; i < m_model.columnCount(); ++i)
        widths.insert(m_model.column(i).fieldName.toUpper(), columnWidth(i));
    return widths;
}

void DbGrid::setColumnWidths(const QMap<QString, int> &widths)
{
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        // Names not shown at the moment are stored as well and take effect once such a column
        // appears.
        if (it.value() > 0)
            m_keptWidths.insert(it.key().toUpper(), it.value());
    }
    applyWidths();
}

void DbGrid::setSortIndicator(int column, Qt::SortOrder order)
{
    horizontalHeader()->setSortIndicatorShown(column >= 0);
    horizontalHeader()->setSortIndicator(column, order);
}

QList<int> DbGrid::selectedRows() const
{
    // The selection holds one index per cell; the set reduces them to distinct rows in ascending
    // order, so cells picked in rows 7, 2 and 2 give 2, 7.
    std::set<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows.insert(index.row());
    if (rows.empty() && m_model.currentRow() >= 0 && m_model.currentRow() < m_model.rowCount())
        rows.insert(m_model.currentRow());
    return QList<int>(rows.begin(), rows.end());
}

namespace {

// Tabs and line feeds separate cells and rows in the copied text, so inside a cell they become
// spaces.
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// Quoted when a spreadsheet would otherwise split or trim it.
QString csvCell(const QString &text)
{
    static const QRegularExpression special(QStringLiteral("[;\"\r\n]|^\\s|\\s$"));
    if (!text.contains(special))
        return text;
    // Inner quotes are doubled: 5" pipe; red becomes "5"" pipe; red". The copy is needed because
    // replace works in place and text is const.
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

// Takes whole rows, all columns of them, even where single cells are selected. The titles come
// first, so with no row at all the result is the title line alone.
QString DbGrid::selectionText() const
{
    QStringList lines;
    QStringList titles;
    for (int c = 0; c < m_model.columnCount(); ++c)
        titles << oneLine(m_model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    lines << titles.join(QLatin1Char('\t'));
    for (const int row : selectedRows()) {
        QStringList cells;
        for (int c = 0; c < m_model.columnCount(); ++c)
            cells << oneLine(m_model.data(m_model.index(row, c), Qt::DisplayRole).toString());
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void DbGrid::copySelection()
{
    clipboardService().setText(selectionText());
}

// Exports the whole result, not just the rows scrolled to, so it first reads everything that is
// left; on a large query this takes time and memory.
QByteArray DbGrid::csv()
{
    // canFetchMore turns false also when a read fails: the loop ends.
    while (m_model.canFetchMore({}))
        m_model.fetchMore({});
    const QString thousands = QString(formatSettings().thousandSeparator);
    const QString decimal = QString(formatSettings().decimalSeparator);
    QStringList lines;
    QStringList titles;
    for (int c = 0; c < m_model.columnCount(); ++c)
        titles << csvCell(m_model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    lines << titles.join(QLatin1Char(';'));
    for (int row = 0; row < m_model.rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < m_model.columnCount(); ++c) {
            QString text = m_model.data(m_model.index(row, c), Qt::DisplayRole).toString();
            const platform::db::Field *field = m_model.field(c);
            if (field && (field->dataType() == platform::db::FieldType::Float
                          || field->dataType() == platform::db::FieldType::Integer)) {
                // "1.500,00" is text to a spreadsheet; "1500,00" a number.
                text.remove(thousands);
                // Must follow the removal of the thousands separator: "1,500.00" becomes "1500.00"
                // and then "1500,00". The other way round, the new comma would be removed with the
                // old one and leave "150000".
                if (decimal != QLatin1String(","))
                    text.replace(decimal, QLatin1String(","));
            }
            cells << csvCell(text);
        }
        lines << cells.join(QLatin1Char(';'));
    }
    // The leading bytes are the UTF-8 byte order mark, by which spreadsheets recognise the
    // encoding of accented letters.
    return QByteArray("\xEF\xBB\xBF") + lines.join(QLatin1String("\r\n")).toUtf8() + "\r\n";
}

void DbGrid::exportCsv(const QString &path)
{
    // Built before the file is opened, so an error while making the text does not touch the disk.
    const QByteArray bytes = csv();
    // Whole or not at all: a failed write leaves an older file as it was.
    QSaveFile file(path);
    // The steps run in order and stop at the first failure; a short write counts as one, and
    // commit is then not reached.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(tr("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
}

namespace {

// Where the user last exported to is kept in their own settings (the file
// the screens keep their choices in).
const QString kExportFolderKey = QStringLiteral("exportacao_csv/pasta");

QSettings userSettings()
{
    // QSettings cannot be copied; returning the new object directly makes no copy. Callers use it
    // as a temporary, whose end writes pending changes out.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("orbek"), QStringLiteral("usuario"));
}

// The folder last written to, else the user's documents, else their home:
// never the program's own folder, where a file dialog lands by itself when
// the folder proposed does not exist.
QString proposedFolder()
{
    const QString last = userSettings().value(kExportFolderKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace

// Returns false when the user cancels; a failed write throws out of exportCsv instead.
bool DbGrid::exportCsvAs(const QString &suggestedName)
{
    const QString name = suggestedName.isEmpty() ? tr("lista.csv") : suggestedName;
    const QString folder = proposedFolder();
    QFileDialog dialog(window(), tr("Exportar CSV"), QDir(folder).filePath(name), tr("Planilhas CSV (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets one: "vendas" is saved as "vendas.csv".
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(folder);
    dialog.selectFile(name);
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().constFirst();
    exportCsv(path);
    // Reached only after the file was written, so a folder that refused it is not proposed next
    // time.
    userSettings().setValue(kExportFolderKey, QFileInfo(path).absolutePath());
    return true;
}

void DbGrid::keyPressEvent(QKeyEvent *event)
{
    // Taken before the base class sees the key, as QTableView's own copy would put just the
    // current cell on the clipboard.
    if (event->matches(QKeySequence::Copy)) {
        guard([this] { copySelection(); });
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DbGrid::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    // The window's own commands (new, change, delete...) stay at hand.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *form = qobject_cast<Form *>(w)) {
            if (form->popupMenu() && !form->popupMenu()->isEmpty()) {
                // The menu borrows these actions without owning them, so they outlive it and still
                // belong to the form.
                menu.addActions(form->popupMenu()->actions());
                menu.addSeparator();
            }
            // The search ends at the nearest form, even when that one has no commands to offer.
            break;
        }
    }
    menu.addAction(m_copyAction);
    menu.addAction(m_exportCsvAction);
    // Blocks until the menu closes, which is why the menu can live on the stack.
    menu.exec(event->globalPos());
    event->accept();
}

} // namespace platform::ui
