/*
 * Links the query to its DataSource objects and passes its notices to the enabled ones. While
 * controls are disabled, notices are dropped, not queued; enableControls makes up for them with a
 * state notice, if the state differs, and one data notice.
 */
#include "platform/db/datasource.h"
#include "platform/db/query.h"

namespace platform::db {

namespace {

// Slots may detach sources while they are told, so each round works on a copy.
template <class Emit>
void tell(const std::vector<DataSource *> &sources, Emit emitSignal)
{
    for (DataSource *source : std::vector<DataSource *>(sources)) {
        if (source->enabled())
            emitSignal(source);
    }
}

} // namespace

void Query::addDataSource(DataSource *source)
{
    m_dataSources.push_back(source);
}

void Query::removeDataSource(DataSource *source)
{
    std::erase(m_dataSources, source);
}

void Query::notifyDataSetChanged()
{
    if (!controlsDisabled())
        tell(m_dataSources, [](DataSource *s) { emit s->dataSetChanged(); });
}

void Query::notifyStateChanged()
{
    if (!controlsDisabled())
        tell(m_dataSources, [](DataSource *s) { emit s->stateChanged(); });
}

void Query::notifyFieldChanged(Field *field)
{
    if (!controlsDisabled())
        tell(m_dataSources, [field](DataSource *s) { emit s->fieldChanged(field); });
}

void Query::notifyUpdateData()
{
    if (!controlsDisabled())
        tell(m_dataSources, [](DataSource *s) { emit s->updateData(); });
}

void Query::disableControls()
{
    // Calls nest, and only the outermost one records the state to compare with later.
    if (m_disableCount++ == 0)
        m_stateWhenDisabled = m_state;
}

void Query::enableControls()
{
    // A call without a matching disableControls does nothing, so the count stays at zero or above.
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    // Going from Browse to Edit and back in between counts as no change.
    if (m_state != m_stateWhenDisabled)
        notifyStateChanged();
    notifyDataSetChanged();
}

} // namespace platform::db
