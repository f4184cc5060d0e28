#include "platform/ui/dblookupcombobox.h"

#include "platform/ui/guard.h"

namespace platform::ui {

using platform::db::DataSource;
using platform::db::Query;

DbLookupComboBox::DbLookupComboBox(QWidget *parent)
    : QComboBox(parent)
{
    connect(&m_link, &FieldLink::changed, this, &DbLookupComboBox::showField);
    connect(this, &QComboBox::activated, this, &DbLookupComboBox::chosen);
}

void DbLookupComboBox::setListSource(DataSource *source)
{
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
    const QSignalBlocker blocker(this);
    clear();
    m_keys.clear();
    Query *list = m_listSource && m_listSource->state() != Query::State::Inactive ? m_listSource->dataSet() : nullptr;
    const platform::db::Field *key = list ? list->findField(m_keyField) : nullptr;
    const platform::db::Field *shown = list ? list->findField(m_listField) : nullptr;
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
    int index = -1;
    if (field && !field->isNull()) {
        const Variant value = field->value();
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
    bool written = false;
    guard([&] {
        if (index >= 0 && size_t(index) < m_keys.size() && m_link.edit()) {
            m_link.field()->setValue(m_keys[size_t(index)]);
            written = true;
        }
    });
    if (!written)
        showField();
}

Variant DbLookupComboBox::keyValue() const
{
    const int index = currentIndex();
    return index >= 0 && size_t(index) < m_keys.size() ? m_keys[size_t(index)] : Variant();
}

} // namespace platform::ui
