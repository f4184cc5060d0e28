/*
 * Carries a query from its text to an open cursor and back. open prepares when needed, binds the
 * parameters, matches the fields to the result, stands on the first visible row and only then
 * tells the controls and runs the after handlers. Going back has two levels: closeCursor lets go
 * of the rows, dropStatement also of the statement and the tie to its Database. A change of text
 * or alias goes through both before it takes effect, because the statement was built from the old
 * ones.
 */
#include "platform/db/query.h"

#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/session.h"
#include "platform/sql/translator.h"

#include <QHash>

namespace platform::db {

namespace {

// Result columns may repeat a name ("select a.x, b.x"); the second becomes
// X_1, so that every field can be found by name.
QStringList uniqueNames(const std::vector<ColumnInfo> &columns)
{
    QStringList names;
    for (const ColumnInfo &column : columns) {
        QString name = column.name;
        // The suffix grows until no earlier name matches, without case as in findField. Columns X,
        // X, X_1 become X, X_1, X_1_1.
        for (int n = 1; names.contains(name, Qt::CaseInsensitive); ++n)
            name = column.name + QLatin1Char('_') + QString::number(n);
        names << name;
    }
    return names;
}

// The parameter names of a statement's text, kept per text and thread:
// queries made afresh for each use (lookups, checks) would tokenize the
// same text each time they are given it.
QStringList parameterNamesOf(const QString &text)
{
    // One table for each thread, so no lock is needed.
    thread_local QHash<QString, QStringList> known;
    const auto found = known.constFind(text);
    if (found != known.constEnd())
        return *found;
    // Texts with values written into them never repeat: starting over
    // keeps the table from growing without end.
    if (known.size() >= 2048)
        known.clear();
    return *known.insert(text, sql::parameterNames(text));
}

} // namespace

Query::Query() = default;

// The statement goes first, while the sources are still linked, so that they hear an open query
// close; the close handlers do not run. The loop walks a copy because slots may detach sources,
// and each source loses its pointer before it is told.
Query::~Query()
{
    dropStatement();
    for (DataSource *source : std::vector<DataSource *>(m_dataSources)) {
        source->m_dataSet = nullptr;
        emit source->dataSetChanged();
    }
}

void Query::setDatabaseName(const QString &alias)
{
    // A change of case alone names the same database, so the cursor and the statement are kept.
    if (alias.compare(m_databaseName, Qt::CaseInsensitive) == 0) {
        m_databaseName = alias;
        return;
    }
    // close comes first because its beforeClose handler may throw, and nothing has changed by
    // then. dropStatement alone would end the cursor without the close events.
    close();
    dropStatement();
    m_databaseName = alias;
}

Database &Query::database() const
{
    Database *database = Session::defaultSession().findDatabase(m_databaseName);
    if (!database) {
        DatabaseError::Details details;
        details.category = DatabaseError::Category::Connection;
        throw DatabaseError(tr("Banco de dados '%1' não encontrado.").arg(m_databaseName), details);
    }
    return *database;
}

void Query::setSql(const QStringList &lines)
{
    if (lines == m_sql)
        return;
    close();
    dropStatement();
    m_sql = lines;
    m_sqlText = lines.join(QLatin1Char('\n'));
    m_params.setNames(parameterNamesOf(m_sqlText));
    // The fields describe the old result; syncFields builds new ones at the next open. Pointers to
    // the old ones are dead from here on.
    if (!m_fields.empty()) {
        m_fields.clear();
        notifyDataSetChanged(); // controls let go of the old fields
    }
}

void Query::appendSql(const QString &line)
{
    setSql(m_sql + QStringList{line});
}

void Query::prepare()
{
    Database &db = database();
    // A statement belongs to the Database it was prepared on. If the alias now finds another one,
    // it is prepared again there.
    if (m_statement && m_attachedTo == &db)
        return;
    dropStatement();
    db.open();
    // If opening or preparing throws, the query is left with neither a statement nor an
    // attachment, so the next call starts afresh.
    m_statement = db.connection()->prepare(sqlText());
    m_attachedTo = &db;
    db.attach(this);
}

void Query::unprepare()
{
    close();
    dropStatement();
}

void Query::dropStatement()
{
    // The cursor has to end while m_statement still exists, because closeCursor resets it.
    if (active()) {
        closeCursor();
        notifyStateChanged();
        notifyDataSetChanged();
    }
    m_statement.reset();
    if (m_attachedTo)
        m_attachedTo->detach(this);
    m_attachedTo = nullptr;
}

void Query::open()
{
    if (active())
        return;
    fire(beforeOpen);
    prepare();
    // A failure up to the first row leaves the query closed but still prepared, so open can be
    // tried again. Controls have not been told of anything yet.
    try {
        bindParams(*m_statement, m_params, sqlText());
        m_statement->open();
        syncFields(m_statement->columns());
        m_state = State::Browse;
        // Looking after -1 starts at the first row. A negative answer means there is none to stand
        // on, and then both bof and eof are true.
        m_current = visibleAfter(-1);
    } catch (...) {
        closeCursor();
        throw;
    }
    m_bof = true;
    m_eof = m_current < 0;
    notifyStateChanged();
    notifyDataSetChanged();
    const auto undo = [this] {
        closeCursor();
        notifyStateChanged();
        notifyDataSetChanged();
    };
    // If either handler throws, the query ends closed, and the controls, which already heard it
    // open, are told again.
    fireOrUndo({&afterOpen}, undo);
    if (m_current >= 0)
        fireOrUndo({&afterScroll}, undo);
}

void Query::close()
{
    if (!active())
        return;
    // A throw here leaves the query open, since nothing has been let go yet.
    fire(beforeClose);
    closeCursor();
    notifyStateChanged();
    notifyDataSetChanged();
    // Taken before afterClose runs: a handler that unprepares clears m_attachedTo, and the
    // Database must still be told.
    Database *database = m_attachedTo;
    fire(afterClose);
    if (database)
        database->dataSetClosed();
}

void Query::setUniDirectional(bool forwardOnly)
{
    if (forwardOnly == m_uniDirectional)
        return;
    if (active())
        throw Error(tr("Não é possível mudar o modo de leitura com o dataset aberto."));
    m_uniDirectional = forwardOnly;
}

void Query::reopen()
{
    close();
    open();
}

qint64 Query::execSQL()
{
    // open and execSQL share m_statement and its bindings, so an open query is refused.
    if (active())
        throw Error(tr("Não é possível executar esta operação com o dataset aberto."));
    prepare();
    bindParams(*m_statement, m_params, sqlText());
    return m_statement->execute();
}

// Puts the cursor back to its closed state but keeps the statement and the fields for the next
// open. It tells nobody; callers notify where the controls knew the query as open.
void Query::closeCursor()
{
    if (m_statement)
        m_statement->reset();
    m_rows.clear();
    m_fetched = 0;
    m_fetchedAll = false;
    m_state = State::Inactive;
    m_current = -1;
    m_passed = 0;
    m_bof = true;
    m_eof = true;
    m_buffer.clear();
    m_newRow = false;
    m_recordModified = false;
    clearBlobFlags();
}

// Keeps the Field objects when the columns still match, so that pointers to them survive a reopen.
void Query::syncFields(const std::vector<ColumnInfo> &columns)
{
    // Reopening gives the same columns. The fields' names were made unique
    // when they were built, so columns named exactly as the fields are would
    // get those names again: the names need not be worked out anew.
    bool unchanged = m_fields.size() == columns.size();
    for (size_t i = 0; unchanged && i < columns.size(); ++i)
        unchanged = m_fields[i]->fieldName() == columns[i].name;
    if (unchanged) {
        for (size_t i = 0; i < columns.size(); ++i)
            m_fields[i]->setColumn(columns[i]);
        return;
    }
    const QStringList names = uniqueNames(columns);
    // With repeated names the first comparison fails: the result says X, X while the fields are X,
    // X_1. Compared with the unique names they match after all.
    bool same = m_fields.size() == columns.size();
    for (size_t i = 0; same && i < columns.size(); ++i)
        same = m_fields[i]->fieldName() == names[qsizetype(i)];
    if (same) {
        for (size_t i = 0; i < columns.size(); ++i)
            m_fields[i]->setColumn(columns[i]);
        return;
    }
    m_fields.clear();
    for (size_t i = 0; i < columns.size(); ++i) {
        ColumnInfo column = columns[i];
        column.name = names[qsizetype(i)];
        // The index is the field's place in m_buffer and in a cached row's values.
        m_fields.push_back(std::make_unique<Field>(*this, column, int(i)));
    }
}

QList<Field *> Query::fields() const
{
    QList<Field *> fields;
    for (const auto &field : m_fields)
        fields << field.get();
    return fields;
}

Field *Query::findField(const QString &name) const
{
    for (const auto &field : m_fields) {
        if (field->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

Field &Query::fieldByName(const QString &name) const
{
    if (Field *field = findField(name))
        return *field;
    throw Error(tr("Campo '%1' não encontrado.").arg(name));
}

void Query::checkActive() const
{
    if (!active())
        throw Error(tr("Não é possível executar esta operação com o dataset fechado."));
}

Connection &Query::connection() const
{
    // The attached Database is the one the rows were read from; the alias is looked up only when
    // there is none.
    return (m_attachedTo ? *m_attachedTo : database()).requireConnection();
}

// m_rows is not part of the copy. An operation that changed the cache must put the row back before
// restoring, because m_current is an index into it.
Query::Cursor Query::saveCursor() const
{
    return {m_state, m_current, m_bof, m_eof, m_buffer, m_newRow, m_recordModified};
}

void Query::restoreCursor(Cursor cursor)
{
    // Compared before m_state is overwritten; the data notice below goes out in either case.
    const bool stateChanged = cursor.state != m_state;
    m_state = cursor.state;
    m_current = cursor.current;
    m_bof = cursor.bof;
    m_eof = cursor.eof;
    m_buffer = std::move(cursor.buffer);
    m_newRow = cursor.newRow;
    m_recordModified = cursor.recordModified;
    if (stateChanged)
        notifyStateChanged();
    notifyDataSetChanged();
}

void Query::fire(const Event &event)
{
    if (event)
        event(*this);
}

void Query::fireOrUndo(std::initializer_list<const Event *> events, const std::function<void()> &undo)
{
    try {
        // After a throw the rest of the list does not run.
        for (const Event *event : events)
            fire(*event);
    } catch (...) {
        undo();
        throw;
    }
}

} // namespace platform::db
