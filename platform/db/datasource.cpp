/*
 * Ties controls to one query at a time, registering with the query whenever the pointer changes
 * and signalling each actual change of dataset or enabled state.
 */
#include "platform/db/datasource.h"

namespace platform::db {

DataSource::DataSource(QObject *parent)
    : QObject(parent)
{
}

DataSource::~DataSource()
{
    // Otherwise the query would go on notifying a destroyed source.
    if (m_dataSet)
        m_dataSet->removeDataSource(this);
}

void DataSource::setDataSet(Query *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->removeDataSource(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->addDataSource(this);
    emit dataSetChanged();
}

void DataSource::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit dataSetChanged();
}

Query::State DataSource::state() const
{
    return m_dataSet && m_enabled ? m_dataSet->state() : Query::State::Inactive;
}

} // namespace platform::db
