#pragma once
// The demo database: a believable Brazilian set-up with half a year of
// bank movements, the same file on every run.

#include "erp/db/reference_data.h"

#include <QString>

namespace erp::db {

// The months the demo's movements cover, as day numbers.
DayRange demoPeriod();

// Creates `path` (which must not exist) and fills it.
void writeDemo(const QString &path, Chart chart, const QString &rolePassword);

} // namespace erp::db
