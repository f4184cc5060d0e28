#include "platform/ui/dbtext.h"

namespace platform::ui {

DbText::DbText(QWidget *parent)
    : QLabel(parent)
{
    connect(&m_link, &FieldLink::changed, this, &DbText::showField);
}

void DbText::showField()
{
    const platform::db::Field *field = m_link.field();
    setText(field ? field->displayText() : QString());
}

} // namespace platform::ui
