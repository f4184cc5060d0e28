#pragma once
// A single-line edit bound to a field: it shows the field's value, puts a
// browsing dataset into edit state when the user types, and writes the text
// into the field when it is left or before the record is posted.

#include "platform/core/variant.h"
#include "platform/ui/exithandler.h"
#include "platform/ui/fieldlink.h"

#include <QLineEdit>

namespace platform::ui {

// The caption people read for `field`: the text of the label whose buddy it
// is, without its accelerator and colon; empty without one.
QString fieldCaption(const QWidget *field);

// Whether `text` holds a character a database cannot store as typed: a NUL
// (cut on one engine, kept on another) or half of a surrogate pair.
bool hasUnstorableCharacter(const QString &text);

class DbEdit : public QLineEdit, public ExitAware {
    Q_OBJECT

public:
    explicit DbEdit(QWidget *parent = nullptr);

    platform::db::DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataSource(platform::db::DataSource *source) { m_link.setDataSource(source); }
    const QString &dataField() const { return m_link.fieldName(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    platform::db::Field *field() const { return m_link.field(); }

    // Letters typed come out in upper case.
    bool upperCase() const { return m_upperCase; }
    void setUpperCase(bool upper) { m_upperCase = upper; }

    // Writes the typed text into the field; nothing when nothing was typed.
    // A text the field cannot take is an error, named by the field's
    // caption, and stays in the edit; so is one with a character no
    // database keeps (a NUL, half of a surrogate pair), refused alike on
    // every engine.
    void updateRecord();
    bool prepareExit() override;

protected:
    virtual QString textOf(const platform::db::Field &field) const;
    virtual Variant valueOf(const QString &text) const;

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showField();
    void typed(const QString &text);
    // Before a post: updateRecord, and a refusal brings the focus here.
    void updateForPost();

    FieldLink m_link;
    bool m_upperCase = false;
    bool m_modified = false; // typed since the field was last shown or written
    bool m_startingEdit = false;
};

} // namespace platform::ui
