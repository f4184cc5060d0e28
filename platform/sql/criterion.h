#pragma once
// Checks a selection criterion typed by a user before it is pasted into a
// list's statement: it must be one boolean expression over the list's own
// columns, literals, operators and a fixed set of Oracle built-ins. Running
// it against the database proves only that it parses; this proves it cannot
// reach another table, a routine or a second statement.

#include "platform/core/errors.h"

#include <QString>
#include <QStringList>

namespace platform::sql {

class CriterionError : public platform::Error {
public:
    using platform::Error::Error;
};

// Throws CriterionError saying what is not allowed. `columns` are the
// list's column names as the database gives them; a bare name matches
// without regard to case, a double-quoted one exactly. A blank criterion
// passes.
void checkCriterion(const QString &criterion, const QStringList &columns);

// The built-in functions a criterion may call.
const QStringList &criterionFunctions();

} // namespace platform::sql
