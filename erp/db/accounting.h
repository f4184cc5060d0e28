#pragma once
// The online accounting of the ERP's database. A movement it cannot book
// is refused by a trigger with an error marked "CTB_ONLINE"; before
// raising, the trigger hands the reason to a routine that keeps it in the
// connection's session values, outside the transaction, so it survives the
// refused statement's rollback. GRAVA_INCONSISTENCIA then writes what is
// pending into ORBEK_FIS.INCONSISTENCIA_CONTABILIZACAO and
// ZERA_INCONSISTENCIA forgets it.

#include "platform/core/variant.h"

#include <QList>
#include <QMap>
#include <QString>

struct sqlite3;

namespace erp::db {

struct Inconsistency {
    platform::Variant empresa;
    platform::Variant data;
    platform::Variant chave;
    platform::Variant especie;
    platform::Variant documento;
    QString descricao;
};

using SessionValues = QMap<QString, platform::Variant>;

void notePendingInconsistency(SessionValues &session, const Inconsistency &item);
QList<Inconsistency> pendingInconsistencies(const SessionValues &session);
void clearPendingInconsistencies(SessionValues &session);

// The name the trigger calls the noting routine by, in SQLite.
QString pendingFunctionSqlName();

// For raw connections (data generation): the noting function, keeping what
// it notes in `session`.
void registerRawAccountingFunctions(sqlite3 *db, SessionValues *session);

// POSSUI_FILHOS, GRAVA_INCONSISTENCIA, ZERA_INCONSISTENCIA and the noting
// routine, into the routine registry.
void registerAccountingRoutines();

} // namespace erp::db
