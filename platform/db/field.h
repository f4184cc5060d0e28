#pragma once
// One column of a query as the current record shows it: its value with
// typed access, the value as read, and how controls display and edit it.
// A query keeps its Field objects across close and open while its SQL is
// unchanged, so controls may hold on to them.

#include "platform/core/variant.h"
#include "platform/db/driver.h"

#include <QString>
#include <Qt>
#include <functional>

namespace platform::db {

class Query;

class Field {
public:
    // Fields are made by their query from its result columns.
    Field(Query &dataSet, const ColumnInfo &column, int index);
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    Query &dataSet() const { return m_dataSet; }
    const QString &fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    int size() const { return m_size; }
    int index() const { return m_index; }

    Variant value() const;
    // Only in edit or insert state; the value is converted to the field's
    // type (text "12,50" into a Float field is 12.5, "" is Null).
    void setValue(const Variant &value);
    bool isNull() const { return value().isNull(); }
    void clear() { setValue(Variant()); }
    // The value as read from the database (Null for a new row).
    Variant oldValue() const;

    // Null reads as "", 0 or false.
    QString asString() const;
    double asFloat() const;
    int asInteger() const;
    DateTime asDateTime() const;
    bool asBoolean() const;
    void setAsString(const QString &value) { setValue(value); }
    void setAsFloat(double value) { setValue(value); }
    void setAsInteger(int value) { setValue(value); }
    void setAsDateTime(DateTime value) { setValue(value); }
    void setAsBoolean(bool value) { setValue(value); }

    // `value` as this field stores it; ConversionError naming the field
    // when it cannot be.
    Variant convert(const Variant &value) const;

    // Masks of formatFloat / formatDateTime. An empty edit format of a
    // number falls back to the display format.
    const QString &displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &mask) { m_displayFormat = mask; }
    const QString &editFormat() const { return m_editFormat; }
    void setEditFormat(const QString &mask) { m_editFormat = mask; }
    QString displayText() const;
    QString editText() const;

    const QString &displayLabel() const { return m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }
    int displayWidth() const { return m_displayWidth; }
    void setDisplayWidth(int characters) { m_displayWidth = characters; }
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Checked by post: a required field without a value refuses the record.
    bool required() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }

    // Blob fields: set when the value was written, until the record is
    // posted, cancelled or left.
    bool modified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    std::function<void(Field &)> onChange;

private:
    friend class Query;
    // The column as a reopened statement reports it; display settings stay.
    void setColumn(const ColumnInfo &column);

    Query &m_dataSet;
    QString m_name;
    FieldType m_type;
    int m_size;
    int m_index;
    QString m_displayFormat;
    QString m_editFormat;
    QString m_displayLabel;
    int m_displayWidth;
    bool m_visible = true;
    bool m_readOnly = false;
    bool m_required = false;
    Qt::Alignment m_alignment;
    bool m_modified = false;
};

} // namespace platform::db
