#pragma once
// The demo database: a believable Brazilian set-up with half a year of
// bank movements, the same file on every run.

#include "erp/db/reference_data.h"

#include <QString>
#include <QStringList>

namespace erp::db {

// The months the demo's movements cover, as day numbers.
DayRange demoPeriod();

// Creates `path` (which must not exist) and fills it.
void writeDemo(const QString &path, Chart chart, const QString &rolePassword);

// The bank's statements of account 45678 for January 2025, made from the
// demo's movements at `path` the way the bank reports them, written into
// `dir` as an OFX and a CNAB 240 file; their paths, OFX first.
QStringList writeDemoStatements(const QString &path, const QString &dir);

} // namespace erp::db
