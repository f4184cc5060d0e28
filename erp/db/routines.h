#pragma once
// The server side of the ERP's database: its routines, sequences and role
// check, registered in the platform's routine registry so that the module's
// SQL and blocks reach them by their Oracle names.

#include <QtGlobal>

namespace platform {
class Variant;
}
namespace platform::db {
class RoutineContext;
}

namespace erp::db {

// Everything below; safe to call more than once.
void registerErpRoutines();

void registerSessionRoutines();  // ORBEK.PKG_ORBEK, ORBEK.SET_NLS_PARAMETERS, ORBEK.PERMISSAO_EMPRESA
void registerBalanceRoutines();  // SALDO_ANTERIOR, VALOR_NAO_COMPENSADO, VALOR_INDICE
void registerErrorRoutines();    // ORBEK.PKG_ERRO.MENSAGEM_ERRO
void registerTransferRoutines(); // INCLUI_TRANSFERENCIA_MANUAL
void registerRoleHandler();      // SET ROLE ... IDENTIFIED BY

// Whether the connection's user may work with company `empresa`: with
// `flag` null any right there will do, else a right without that flag
// ("NO_INSERT", "NO_UPDATE", "NO_DELETE"). An administrator may do
// everything everywhere; an inactive user, or one the ERP does not know,
// nothing. The same rule as the server's ORBEK.DIREITO_EMPRESA.
bool userMay(platform::db::RoutineContext &ctx, const platform::Variant &empresa, const char *flag = nullptr);

// Sets the server's clock (SYSDATE) this many seconds off the local one, as
// a server in another time zone or with a wrong clock would be; 0 puts it back.
void setServerClockOffset(qint64 seconds);

} // namespace erp::db
