#pragma once
// A value of a field as a grid cell shows it, for rows other than the
// current record (whose Field gives its own display text).

#include "platform/core/variant.h"
#include "platform/db/field.h"

namespace platform::ui {

// `mask`: the column's display format; empty for the field's own.
QString cellText(const platform::db::Field &field, const Variant &value, const QString &mask);

} // namespace platform::ui
