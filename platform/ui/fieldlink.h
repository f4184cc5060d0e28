#pragma once
// What a data-aware control holds: a data source and a field name. It finds
// the field whenever the dataset changes and tells the control when to show
// the field anew and when to write what is being typed. A control no one
// sees is shown the field anew only when it becomes visible.

#include "platform/db/datasource.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform::ui {

class FieldLink : public QObject {
    Q_OBJECT

public:
    explicit FieldLink(QObject *parent = nullptr);

    // The control that shows the field: while it is hidden, changes only
    // mark it out of date, and it is shown the field when it is shown.
    void setControl(QWidget *control);

    platform::db::DataSource *dataSource() const { return m_source; }
    void setDataSource(platform::db::DataSource *source);
    const QString &fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);

    // The field on the open dataset; nullptr otherwise.
    platform::db::Field *field() const;
    bool editing() const;
    // Whether typing may change the field: open, not read-only.
    bool canModify() const;
    // Puts a browsing dataset into edit state, as typing in the control
    // does; false when the field cannot be changed.
    bool edit();

signals:
    // Show the field's value anew.
    void changed();
    // Write what is being typed into the field (before a post).
    void updateData();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void notify();

    QPointer<platform::db::DataSource> m_source;
    QString m_fieldName;
    QPointer<QWidget> m_control;
    // The control missed a change while hidden: what it shows, and what
    // was typed into it, belong to another value.
    bool m_stale = false;
};

} // namespace platform::ui
