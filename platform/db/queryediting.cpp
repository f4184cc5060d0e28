/*
 * Edits the current row in m_buffer, a record kept apart from the cached row, which stays as it
 * was until the post. An insert first puts an empty row into m_rows to give the cursor a place,
 * and cancelling takes it out again. Posting either stages the buffer in the cache or writes it
 * through the update object and then stores it. The operations share an order: before handlers
 * while the row is untouched, the cursor saved, the change, then after handlers with an undo that
 * restores the row and the cursor.
 */
#include "platform/db/query.h"

#include <optional>

namespace platform::db {

Variant Query::fieldValue(int index) const
{
    // While editing, handlers and controls read the buffer and so see values not yet posted.
    if (editing())
        return m_buffer[size_t(index)];
    if (m_current < 0)
        return Variant();
    return m_rows.at(m_current).values[size_t(index)];
}

Variant Query::fieldOldValue(int index) const
{
    // A row never posted has no earlier values to give.
    if (m_current < 0 || m_newRow)
        return Variant();
    return m_rows.at(m_current).originalValue(index);
}

void Query::setFieldValue(Field &field, const Variant &value)
{
    if (!editing())
        throw Error(tr("Dataset não está em modo de edição ou inserção"));
    if (field.readOnly())
        throw Error(tr("O campo '%1' não pode ser modificado.").arg(field.fieldName()));
    const size_t index = size_t(field.index());
    // The conversion runs before the buffer changes, so if it throws the record is left as it was.
    Variant previous = std::exchange(m_buffer[index], field.convert(value));
    const bool recordWasModified = std::exchange(m_recordModified, true);
    const bool fieldWasModified = field.modified();
    // Only blobs are marked field by field; discardEdit and closeCursor clear the marks.
    if (field.dataType() == FieldType::Blob)
        field.setModified(true);
    try {
        if (field.onChange)
            field.onChange(field);
    } catch (...) {
        // The handler may have posted or cancelled before it threw. The buffer is then empty, and
        // index would lie past its end.
        if (editing()) {
            m_buffer[index] = std::move(previous);
            m_recordModified = recordWasModified;
            field.setModified(fieldWasModified);
        }
        throw;
    }
    notifyFieldChanged(&field);
}

void Query::checkBrowseMode()
{
    if (!editing())
        return;
    // Controls first hand over what they still hold, because that can set m_recordModified and so
    // decide between posting and cancelling.
    notifyUpdateData();
    if (m_recordModified)
        postRecord();
    else
        cancel();
}

void Query::checkCanModify() const
{
    checkBiDirectional();
    if (!m_cachedUpdates && !m_updateObject)
        throw Error(tr("Não é possível modificar uma consulta somente leitura"));
}

void Query::insert()
{
    beginInsert(false);
}

void Query::append()
{
    beginInsert(true);
}

void Query::beginInsert(bool atEnd)
{
    checkActive();
    checkBrowseMode();
    checkCanModify();
    fire(beforeInsert);
    fire(beforeScroll);
    // Reading the rest first puts the new row after the last row of the result, not after the last
    // one read so far.
    if (atEnd)
        fetchAll();
    const Cursor before = saveCursor();
    // An insert takes the current row's index and pushes that row down: with the cursor on 2, the
    // new row is 2 and the old one becomes 3.
    const int at = atEnd || m_current < 0 ? m_rows.size() : m_current;
    CachedRow row;
    row.values.resize(m_fields.size());
    m_rows.insert(at, std::move(row));
    m_current = at;
    m_bof = m_eof = false;
    m_buffer.assign(m_fields.size(), Variant());
    m_newRow = true;
    m_state = State::Insert;
    // The row is erased first, because the saved index dates from before it was there.
    const auto undo = [&, at] {
        m_rows.erase(at);
        restoreCursor(before);
    };
    fireOrUndo({&onNewRecord}, undo);
    // Defaults alone do not make the new record worth keeping when the
    // cursor moves on.
    m_recordModified = false;
    notifyStateChanged();
    notifyDataSetChanged();
    fireOrUndo({&afterInsert, &afterScroll}, undo);
}

void Query::edit()
{
    checkActive();
    if (editing())
        return;
    if (isEmpty()) {
        insert();
        return;
    }
    checkCanModify();
    fire(beforeEdit);
    const Cursor before = saveCursor();
    // A copy, so giving up the edit only has to drop it.
    m_buffer = m_rows.at(m_current).values;
    m_newRow = false;
    m_recordModified = false;
    m_state = State::Edit;
    notifyStateChanged();
    fireOrUndo({&afterEdit}, [&] { restoreCursor(before); });
}

// Posts an untouched record too, where checkBrowseMode would cancel it.
void Query::post()
{
    checkActive();
    if (!editing())
        return;
    notifyUpdateData();
    postRecord();
}

void Query::postRecord()
{
    fire(beforePost);
    // Checked after beforePost, so that its handler can still fill in a required field.
    for (const auto &field : m_fields) {
        if (field->required() && m_buffer[size_t(field->index())].isNull())
            throw Error(tr("O campo '%1' deve ter um valor.").arg(field->displayLabel()));
    }
    const Cursor before = saveCursor();
    const int at = m_current;
    // Copied whole, because stage and store change the cached row and the undo needs it as it was.
    CachedRow saved = m_rows.at(at);
    if (m_cachedUpdates) {
        m_rows.stage(at, m_buffer, m_newRow);
    } else {
        // The database comes first: if the statement fails, the cached row is unchanged and the
        // record is still being edited.
        writeThrough(m_newRow ? UpdateKind::Insert : UpdateKind::Modify, m_buffer);
        m_rows.store(at, m_buffer);
    }
    discardEdit();
    notifyStateChanged();
    notifyDataSetChanged();
    fireOrUndo({&afterPost}, [&] {
        m_rows.replace(at, std::move(saved));
        restoreCursor(before);
    });
}

void Query::cancel()
{
    checkActive();
    cancelEdit(true);
}

void Query::cancelEdit(bool scrollEvents)
{
    if (!editing())
        return;
    fire(beforeCancel);
    // Giving up an insert lands on another row (the one it was inserted
    // before): whoever follows the current row must hear of it, as after
    // any other move.
    const bool moves = scrollEvents && m_state == State::Insert;
    if (moves)
        fire(beforeScroll);
    const Cursor before = saveCursor();
    const int at = m_current;
    std::optional<CachedRow> dropped;
    // Asks m_newRow and not the state: after resumeEditing the state can be Insert for a row
    // already posted, and that row must stay.
    if (m_newRow) {
        dropped = m_rows.at(at);
        m_rows.erase(at);
    }
    discardEdit();
    if (dropped)
        placeAt(neighbourOf(at));
    notifyStateChanged();
    notifyDataSetChanged();
    const auto undo = [&] {
        if (dropped)
            m_rows.insert(at, std::move(*dropped));
        restoreCursor(before);
    };
    if (moves)
        fireOrUndo({&afterCancel, &afterScroll}, undo);
    else
        fireOrUndo({&afterCancel}, undo);
}

void Query::deleteRecord()
{
    checkActive();
    // A row never posted has nothing to delete in the database, so it is cancelled, with the
    // cancel handlers instead of the delete ones.
    if (m_state == State::Insert && m_newRow) {
        cancel();
        return;
    }
    if (isEmpty())
        throw Error(tr("Não é possível executar esta operação em um dataset vazio."));
    checkCanModify();
    fire(beforeDelete);
    fire(beforeScroll);
    const Cursor before = saveCursor();
    const int at = m_current;
    CachedRow saved = m_rows.at(at);
    bool dropped = true;
    if (m_cachedUpdates) {
        // The answer tells whether the row left the cache or stays there as a pending delete; the
        // undo inserts it in the first case and replaces it in the second.
        dropped = m_rows.stageDelete(at);
    } else {
        // Passes the cached values, not the buffer: changes not yet posted play no part in a
        // delete.
        writeThrough(UpdateKind::Delete, saved.values);
        m_rows.erase(at);
    }
    discardEdit();
    placeAt(neighbourOf(at));
    if (before.state != m_state)
        notifyStateChanged();
    notifyDataSetChanged();
    fireOrUndo({&afterDelete, &afterScroll}, [&] {
        if (dropped)
            m_rows.insert(at, std::move(saved));
        else
            m_rows.replace(at, std::move(saved));
        restoreCursor(before);
    });
}

// Leaves m_rows and m_current alone and tells nobody; callers move the cursor and notify after it.
void Query::discardEdit()
{
    m_state = State::Browse;
    m_buffer.clear();
    m_newRow = false;
    m_recordModified = false;
    clearBlobFlags();
}

void Query::clearBlobFlags()
{
    for (const auto &field : m_fields)
        field->setModified(false);
}

void Query::writeThrough(UpdateKind kind, const std::vector<Variant> &current)
{
    // Asked again because a before handler may have taken the update object away. Callers come
    // here only without cached updates, so passing the check means it is set.
    checkCanModify();
    // m_current must still be the row being written, since its original values go along; callers
    // therefore change the cache only afterwards.
    m_updateObject->apply(kind, connection(), *this, current, originalValues(m_current));
}

void Query::resumeEditing(State state)
{
    if (m_state != State::Browse || m_current < 0 || (state != State::Edit && state != State::Insert))
        return;
    m_buffer = m_rows.at(m_current).values;
    // The row has been posted, so a later cancel must not remove it, even when the state goes back
    // to Insert. Marking the record modified makes a move to another row post it again.
    m_newRow = false;
    m_recordModified = true;
    m_state = state;
    notifyStateChanged();
}

} // namespace platform::db
