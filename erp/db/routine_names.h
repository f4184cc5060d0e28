#pragma once
// How a server routine's Oracle name is spelled as an SQLite function:
// ORBEK_FIN.SALDO_ANTERIOR → ORBEK_FIN__SALDO_ANTERIOR. Triggers, which
// SQLite runs without the dialect reader, call routines by that name.

#include <QString>

namespace erp::db {

inline QString sqliteRoutineName(const QString &oracleName)
{
    return oracleName.toUpper().replace(QLatin1Char('.'), QLatin1String("__"));
}

} // namespace erp::db
