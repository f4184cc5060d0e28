#pragma once
// A dataset over one SQL statement of a database: named parameters, rows
// fetched only as the cursor reaches them, a current record that can be
// edited, and changes either written at once through an update object or
// kept until applyUpdates (cached updates). Controls follow it through
// DataSource objects.
//
// Event handlers are one std::function each. A handler that throws (the
// silent Abort or any error) abandons the operation: the state and the data
// stay as they were before it, and the exception reaches the caller. Only
// afterClose cannot undo its operation: the query stays closed.

#include "platform/db/driver.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/rowcache.h"
#include "platform/db/updatesql.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform::db {

class Database;
class DataSource;

class Query {
    Q_DECLARE_TR_FUNCTIONS(Query)

public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Event = std::function<void(Query &)>;

    Query();
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    // The alias of its Database, looked up in the default session when the
    // query prepares.
    const QString &databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &alias);
    Database &database() const;

    // Lines joined with "\n" when run. Changing the text closes the query
    // and rebuilds its parameters (keeping the values of names that remain)
    // and, at the next open, its fields.
    const QStringList &sql() const { return m_sql; }
    void setSql(const QStringList &lines);
    void appendSql(const QString &line);

    Params &params() { return m_params; }
    const Params &params() const { return m_params; }
    Param &paramByName(const QString &name) const { return m_params.paramByName(name); }

    // The prepared statement is kept across close and open while the SQL
    // text is unchanged; open and execSQL prepare when needed.
    void prepare();
    void unprepare();
    bool prepared() const { return m_statement != nullptr; }

    void open();
    void close();
    void reopen(); // close and open, as after the data changed elsewhere
    qint64 execSQL(); // a statement without result rows; rows affected

    bool active() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    // Forward-only reading, for a long result read once (a listing): only
    // the current row is kept and the rows passed are let go. first() runs
    // the statement again once rows have been passed; going back (prior,
    // a negative moveBy), last(), locate(), recordCount() and editing are
    // refused. moveBy(n) lets go of the rows it passes when it returns, so
    // that a failing afterScroll can still put the cursor back. Changed only
    // while the dataset is closed.
    bool uniDirectional() const { return m_uniDirectional; }
    void setUniDirectional(bool forwardOnly);

    // Navigation. Rows are read from the database as the cursor reaches
    // them; last() and recordCount() read the rest.
    void first();
    void next();
    void prior();
    void last();
    int moveBy(int distance); // rows actually moved
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_current < 0; }
    int recNo() const; // 1-based (rows passed included); 0 without a current row
    int recordCount();
    int fetchedCount() const { return m_fetched; }
    // Moves to the first row whose field has `value`; false (and no move)
    // when there is none.
    bool locate(const QString &fieldName, const Variant &value);

    // For grids, which show many rows at once: rows numbered as recNo() - 1
    // counts them, reached without moving the cursor or firing events. Only
    // rows already read are there; readMore() reads up to `count` more and
    // returns how many it read.
    int rowsRead() const { return m_rows.size() - m_rows.deletedCount(); }
    bool allRowsRead() const { return !active() || m_fetchedAll; }
    int readMore(int count);
    // The record being edited for the current row.
    Variant rowValue(int row, int fieldIndex) const;

    int fieldCount() const { return int(m_fields.size()); }
    Field &field(int index) const { return *m_fields[size_t(index)]; }
    QList<Field *> fields() const;
    Field &fieldByName(const QString &name) const; // without case
    Field *findField(const QString &name) const;
    Variant fieldValues(const QString &name) const { return fieldByName(name).value(); }
    void setFieldValues(const QString &name, const Variant &value) { fieldByName(name).setValue(value); }

    // Editing. Moving to another row posts a modified record first (or
    // cancels an untouched one).
    void insert(); // a new row before the current one
    void append(); // a new row at the end
    void edit();   // on an empty dataset, insert()
    void post();
    void cancel();
    void deleteRecord();

    // With cached updates, post and delete only change the cache. Without,
    // they write through the update object at once; without one, the query
    // is read-only. The update object is not owned.
    bool cachedUpdates() const { return m_cachedUpdates; }
    void setCachedUpdates(bool cached);
    UpdateSql *updateObject() const { return m_updateObject; }
    void setUpdateObject(UpdateSql *updateObject) { m_updateObject = updateObject; }
    bool updatesPending() const { return m_rows.pendingCount() > 0; }
    // Runs the update object's statement for each pending row, in the order
    // the changes were made, on the database's connection. The cache is not
    // changed, also when a statement fails: commitUpdates() after the commit.
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();

    // Controls are not told of changes until the matching enableControls,
    // which then tells them once.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, onNewRecord;
    Event beforeEdit, afterEdit;
    Event beforePost, afterPost;
    Event beforeCancel, afterCancel;
    Event beforeDelete, afterDelete;
    Event beforeScroll, afterScroll;

private:
    friend class Database;
    friend class DataSource;
    friend class Field;
    friend void saveWithTransaction(Database &, Query &, const std::function<void()> &);

    // Where the cursor stands; saved before an operation so that a failing
    // handler can put everything back.
    struct Cursor {
        State state;
        int current;
        bool bof;
        bool eof;
        std::vector<Variant> buffer;
        bool newRow;
        bool recordModified;
    };
    Cursor saveCursor() const;
    void restoreCursor(Cursor cursor);
    // Runs the handlers in order; if one throws, `undo` runs before the
    // exception goes on.
    void fireOrUndo(std::initializer_list<const Event *> events, const std::function<void()> &undo);
    void fire(const Event &event);

    // query.cpp
    // The lines joined, kept from setSql: every open binds against it.
    const QString &sqlText() const { return m_sqlText; }
    void dropStatement();
    void closeCursor();
    void syncFields(const std::vector<ColumnInfo> &columns);
    void checkActive() const;
    Connection &connection() const;

    // querynavigation.cpp
    void checkBiDirectional() const;
    // Forward-only: lets go of the rows before the current one.
    void dropPassedRows();
    // Forward-only: runs the statement again and stands on its first row.
    void rewind();
    bool fetchRow();
    void fetchAll();
    int visibleAfter(int index);
    int visibleBefore(int index) const;
    // The row to stand on when the one at `index` went away.
    int neighbourOf(int index);
    void placeAt(int index);
    void scrolled(const Cursor &before);

    // queryediting.cpp
    Variant fieldValue(int index) const;
    Variant fieldOldValue(int index) const;
    void setFieldValue(Field &field, const Variant &value);
    bool editing() const { return m_state == State::Edit || m_state == State::Insert; }
    void checkBrowseMode();
    void checkCanModify() const;
    void beginInsert(bool atEnd);
    void postRecord();
    // cancel(); scrollEvents: an insert given up is told as a move.
    void cancelEdit(bool scrollEvents);
    void discardEdit();
    void clearBlobFlags();
    void writeThrough(UpdateKind kind, const std::vector<Variant> &current);
    // Back to editing a posted row, after a save failed past its post.
    void resumeEditing(State state);

    // queryupdates.cpp
    std::vector<Variant> originalValues(int row) const;

    // querycontrols.cpp
    void addDataSource(DataSource *source);
    void removeDataSource(DataSource *source);
    void notifyDataSetChanged();
    void notifyStateChanged();
    void notifyFieldChanged(Field *field);
    void notifyUpdateData();

    QString m_databaseName;
    QStringList m_sql;
    QString m_sqlText;
    Params m_params;
    std::vector<std::unique_ptr<Field>> m_fields;

    std::unique_ptr<Statement> m_statement;
    Database *m_attachedTo = nullptr;

    State m_state = State::Inactive;
    RowCache m_rows;
    int m_fetched = 0;
    bool m_fetchedAll = false;
    int m_current = -1; // index in m_rows; -1 without a current row
    bool m_uniDirectional = false;
    int m_passed = 0; // forward-only: rows let go before m_rows' first
    bool m_bof = true;
    bool m_eof = true;
    std::vector<Variant> m_buffer; // the record being edited
    bool m_newRow = false;         // the current row was inserted and never posted
    bool m_recordModified = false;

    bool m_cachedUpdates = false;
    UpdateSql *m_updateObject = nullptr;

    std::vector<DataSource *> m_dataSources;
    int m_disableCount = 0;
    State m_stateWhenDisabled = State::Inactive;
};

} // namespace platform::db
