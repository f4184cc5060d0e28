#include "platform/ui/fieldlink.h"

namespace platform::ui {

using platform::db::DataSource;
using platform::db::Field;
using platform::db::Query;

FieldLink::FieldLink(QObject *parent)
    : QObject(parent)
{
}

void FieldLink::setDataSource(DataSource *source)
{
    if (source == m_source)
        return;
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    if (source) {
        connect(source, &DataSource::dataSetChanged, this, &FieldLink::changed);
        connect(source, &DataSource::stateChanged, this, &FieldLink::changed);
        connect(source, &DataSource::fieldChanged, this, [this](Field *changedField) {
            if (!changedField || changedField == field())
                emit changed();
        });
        connect(source, &DataSource::updateData, this, &FieldLink::updateData);
        connect(source, &QObject::destroyed, this, &FieldLink::changed);
    }
    emit changed();
}

void FieldLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    emit changed();
}

Field *FieldLink::field() const
{
    if (!m_source || m_source->state() == Query::State::Inactive || m_fieldName.isEmpty())
        return nullptr;
    return m_source->dataSet()->findField(m_fieldName);
}

bool FieldLink::editing() const
{
    const Query::State state = m_source ? m_source->state() : Query::State::Inactive;
    return state == Query::State::Edit || state == Query::State::Insert;
}

bool FieldLink::canModify() const
{
    const Field *f = field();
    return f && !f->readOnly()
        && (m_source->dataSet()->cachedUpdates() || m_source->dataSet()->updateObject());
}

bool FieldLink::edit()
{
    if (!canModify())
        return false;
    if (!editing())
        m_source->dataSet()->edit();
    return editing();
}

} // namespace platform::ui
