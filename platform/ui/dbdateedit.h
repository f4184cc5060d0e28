#pragma once
// A data-aware edit for dates, typed in the mask "dd/mm/yyyy", with a
// calendar button (calendarbutton.h).

#include "platform/ui/dbedit.h"

namespace platform::ui {

class DbDateEdit : public DbEdit {
    Q_OBJECT

public:
    explicit DbDateEdit(QWidget *parent = nullptr);

protected:
    QString textOf(const platform::db::Field &field) const override;
    Variant valueOf(const QString &text) const override;
};

} // namespace platform::ui
