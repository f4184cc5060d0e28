#pragma once
// A drop-down list bound to a field that holds a key: the list comes from
// another dataset (list source), showing its list field and writing its key
// field's value of the chosen row into the bound field. Without a bound
// field it keeps the key itself (setKeyValue, or the row the user chose),
// and the list source's current row follows it.

#include "platform/core/variant.h"
#include "platform/ui/fieldlink.h"

#include <QComboBox>
#include <QPointer>
#include <vector>

namespace platform::ui {

class DbLookupComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit DbLookupComboBox(QWidget *parent = nullptr);

    platform::db::DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataSource(platform::db::DataSource *source) { m_link.setDataSource(source); }
    const QString &dataField() const { return m_link.fieldName(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }

    platform::db::DataSource *listSource() const { return m_listSource; }
    void setListSource(platform::db::DataSource *source);
    const QString &keyField() const { return m_keyField; }
    void setKeyField(const QString &name);
    const QString &listField() const { return m_listField; }
    void setListField(const QString &name);

    // The key of the row shown; Null when none.
    Variant keyValue() const;
    // Unbound: shows the row with this key (none for Null or a key not in
    // the list). Bound, the field decides what is shown.
    void setKeyValue(const Variant &key);

    void hidePopup() override;

signals:
    // The drop-down list closed, whether or not a row was chosen.
    void closeUp();

private:
    void loadList();
    void showField();
    void chosen(int index);
    bool bound() const { return m_link.dataSource() || !m_link.fieldName().isEmpty(); }
    // Moves the list source to the row of the key held (unbound only).
    void followKey();

    FieldLink m_link;
    QPointer<platform::db::DataSource> m_listSource;
    QString m_keyField;
    QString m_listField;
    std::vector<Variant> m_keys;
    Variant m_key; // unbound only
    bool m_following = false;
};

} // namespace platform::ui
