/*
 * Keeps the combo box's items and m_keys in step, so that a row's index finds its key. A new list
 * source, key field or list field rebuilds both through loadList, which ends in showField. That
 * selects the row for the bound field's value or, unbound, for m_key. A user's choice travels the
 * other way through chosen, into the field or into setKeyValue.
 */
#include "platform/ui/dblookupcombobox.h"

#include "platform/ui/guard.h"

namespace platform::ui {

using platform::db::DataSource;
using platform::db::Query;

DbLookupComboBox::DbLookupComboBox(QWidget *parent)
    : QComboBox(parent)
{
    m_link.setControl(this);
    connect(&m_link, &FieldLink::changed, this, &DbLookupComboBox::showField);
    connect(this, &QComboBox::activated, this, &DbLookupComboBox::chosen);
}

void DbLookupComboBox::setListSource(DataSource *source)
{
    // Without this the previous source would go on reloading the list.
    if (m_listSource)
        m_listSource->disconnect(this);
    m_listSource = source;
    if (source)
        connect(source, &DataSource::dataSetChanged, this, &DbLookupComboBox::loadList);
    loadList();
}

void DbLookupComboBox::setKeyField(const QString &name)
{
    m_keyField = name;
    loadList();
}

void DbLookupComboBox::setListField(const QString &name)
{
    m_listField = name;
    loadList();
}

void DbLookupComboBox::loadList()
{
    // Emptying and refilling moves the current index; listeners must not take that for a change of
    // value.
    const QSignalBlocker blocker(this);
    clear();
    m_keys.clear();
    Query *list = m_listSource && m_listSource->state() != Query::State::Inactive ? m_listSource->dataSet() : nullptr;
    const platform::db::Field *key = list ? list->findField(m_keyField) : nullptr;
    const platform::db::Field *shown = list ? list->findField(m_listField) : nullptr;
    // Both fields must be found, otherwise the list stays empty, as between setKeyField and
    // setListField on a fresh control.
    if (key && shown) {
        // Lists are short: all of it, without moving the list's cursor.
        while (list->readMore(256) > 0) {
        }
        for (int row = 0; row < list->rowsRead(); ++row) {
            m_keys.push_back(list->rowValue(row, key->index()));
            addItem(list->rowValue(row, shown->index()).toString());
        }
    }
    showField();
}

void DbLookupComboBox::showField()
{
    const QSignalBlocker blocker(this);
    const platform::db::Field *field = m_link.field();
    const Variant value = bound() ? (field ? field->value() : Variant()) : m_key;
    int index = -1;
    // Null selects no row, even if a listed key is Null. Of duplicate keys the first wins: with
    // keys 5, 7, 7 the value 7 gives index 1.
    if (!value.isNull()) {
        for (size_t i = 0; i < m_keys.size(); ++i) {
            if (m_keys[i] == value) {
                index = int(i);
                break;
            }
        }
    }
    setCurrentIndex(index);
}

void DbLookupComboBox::chosen(int index)
{
    if (!bound()) {
        if (index >= 0 && size_t(index) < m_keys.size())
            setKeyValue(m_keys[size_t(index)]);
        return;
    }
    bool written = false;
    guard([&] {
        if (index >= 0 && size_t(index) < m_keys.size() && m_link.edit()) {
            m_link.field()->setValue(m_keys[size_t(index)]);
            written = true;
        }
    });
    // The box already displays the user's pick; when the field did not take it, the field's own
    // row is put back.
    if (!written)
        showField();
}

void DbLookupComboBox::setKeyValue(const Variant &key)
{
    if (bound())
        return;
    m_key = key;
    showField();
    followKey();
}

void DbLookupComboBox::followKey()
{
    Query *list = m_listSource ? m_listSource->dataSet() : nullptr;
    // m_following stops a second locate when a listener sets a key while the list is still moving.
    if (m_following || m_key.isNull() || !list || !list->active() || !list->findField(m_keyField))
        return;
    // Moving the list reloads it (dataSetChanged); the key held stays shown.
    m_following = true;
    guard([&] { list->locate(m_keyField, m_key); });
    m_following = false;
}

void DbLookupComboBox::hidePopup()
{
    QComboBox::hidePopup();
    emit closeUp();
}

Variant DbLookupComboBox::keyValue() const
{
    if (!bound())
        return m_key;
    // Bound, the key is read from the row shown, so a field value that is not in the list comes
    // back as Null.
    const int index = currentIndex();
    return index >= 0 && size_t(index) < m_keys.size() ? m_keys[size_t(index)] : Variant();
}

} // namespace platform::ui
