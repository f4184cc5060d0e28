#pragma once
// A label that shows a field's value as displayed.

#include "platform/ui/fieldlink.h"

#include <QLabel>

namespace platform::ui {

class DbText : public QLabel {
    Q_OBJECT

public:
    explicit DbText(QWidget *parent = nullptr);

    platform::db::DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataSource(platform::db::DataSource *source) { m_link.setDataSource(source); }
    const QString &dataField() const { return m_link.fieldName(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }

private:
    void showField();

    FieldLink m_link;
};

} // namespace platform::ui
