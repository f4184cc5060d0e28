#pragma once
// The database's own rules, as SQLite triggers: daily totals and running
// balances of ORBEK_FIN.SALDO_CONTA kept with every movement written,
// amounts rounded to the cent, the online accounting's refusal of
// movements whose accounting data are incomplete, and species in use kept
// from changing their kind.

#include <QStringList>

namespace erp::db {

class SqliteFile;

// Every CREATE TRIGGER statement of the database.
QStringList triggerStatements();

void createTriggers(SqliteFile &file);
// Bulk loads drop the triggers, write rows that keep the rules and the
// daily totals themselves, and create the triggers again, all in one
// transaction.
void dropTriggers(SqliteFile &file);

} // namespace erp::db
