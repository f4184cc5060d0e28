/*
 * Turns the data source's signals into the two a control listens to. Changes go through notify,
 * which emits at once for a visible control, or when none is set, and otherwise leaves m_stale for
 * the Show event to settle. The field is looked up by name on each call and never stored, so
 * reopening the dataset leaves no old pointer here.
 */
#include "platform/ui/fieldlink.h"

#include <QEvent>

namespace platform::ui {

using platform::db::DataSource;
using platform::db::Field;
using platform::db::Query;

FieldLink::FieldLink(QObject *parent)
    : QObject(parent)
{
}

void FieldLink::setControl(QWidget *control)
{
    if (m_control)
        m_control->removeEventFilter(this);
    m_control = control;
    if (control)
        control->installEventFilter(this);
}

bool FieldLink::eventFilter(QObject *watched, QEvent *event)
{
    // However many changes were missed, showing the control emits changed once.
    if (watched == m_control && event->type() == QEvent::Show && m_stale) {
        m_stale = false;
        emit changed();
    }
    // The control still handles the event itself.
    return false;
}

void FieldLink::notify()
{
    // isVisible is also false while a parent is hidden, as on a tab page not in front.
    if (m_control && !m_control->isVisible()) {
        m_stale = true;
        return;
    }
    m_stale = false;
    emit changed();
}

void FieldLink::setDataSource(DataSource *source)
{
    if (source == m_source)
        return;
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    if (source) {
        connect(source, &DataSource::dataSetChanged, this, &FieldLink::notify);
        connect(source, &DataSource::stateChanged, this, &FieldLink::notify);
        connect(source, &DataSource::fieldChanged, this, [this](Field *changedField) {
            // A null field counts as a change to any field.
            if (!changedField || changedField == field())
                notify();
        });
        // Text typed before a change the control missed is not for this
        // value: it would have been dropped when the change was shown.
        connect(source, &DataSource::updateData, this, [this] {
            if (!m_stale)
                emit updateData();
        });
        // The QPointer is already null when destroyed is emitted, so field() gives nullptr and the
        // control can drop the old value.
        connect(source, &QObject::destroyed, this, &FieldLink::notify);
    }
    notify();
}

void FieldLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    notify();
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
    // A field found implies a live source, so m_source needs no check of its own here.
    return f && !f->readOnly()
        && (m_source->dataSet()->cachedUpdates() || m_source->dataSet()->updateObject());
}

bool FieldLink::edit()
{
    if (!canModify())
        return false;
    // A dataset already in Edit or Insert is left as it is; the state is read again afterwards to
    // tell whether edit() took effect.
    if (!editing())
        m_source->dataSet()->edit();
    return editing();
}

} // namespace platform::ui
