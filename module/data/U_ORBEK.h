#pragma once
// The small database routines the screens share. Each runs its statement
// on a temporary query of "Data_Base" (the data module's connection) and
// keeps nothing between calls; database errors reach the caller unless a
// routine says otherwise.

#include "platform/core/variant.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace platform::db {
class Query;
}

namespace orbek {

namespace U_ORBEK {

using platform::DateTime;
using platform::Variant;

// The company's name with a to z upper-cased (accented letters stay as
// they are); "<Todas>" for a code of 0 or less, empty when there is none.
QString NomeDaEmpresa(double codigo_empresa);

// The current company's logo; a null image when it has none or it cannot
// be read (no message is shown).
QImage LogotipoEmpresa();

// The database user of the connection.
QString UsuarioAtual();

// The value of `campo` in the row of `tabela` whose `chave` equals
// `valor` (bound as text), with `condicao` as a further condition when not
// empty; Null when no row matches. `tabela` and `chave` must be names;
// `campo` and `condicao` are SQL written by the module's code (never by
// people) and may not hold statement separators, comments, quoted names or
// parameters. A refused argument throws platform::Error.
Variant BuscaCampo(const QString &tabela, const QString &campo, const QString &chave, const QString &condicao,
                   const Variant &valor);
// The statement BuscaCampo runs, line by line.
QStringList BuscaCampoSQL(const QString &tabela, const QString &campo, const QString &chave, const QString &condicao);

// Column `coluna` of the ERP's configuration row; Null without a row.
Variant ValorConfiguracao(const QString &coluna);

// The current company of the database session; 0 when it has none.
Variant EmpresaAtual();

// The next value of the sequence named (blanks around it dropped). Any
// failure becomes "Sequence <name> não existe!".
double ProximoSequencial(const QString &sequencia);

// The server's clock.
DateTime DataHoraServidor();

// Whether the current record of `query` holds changes not yet saved: a
// blob flagged as written in any state; in edit state another field whose
// text differs from the text read; in insert state another field that is
// not null.
bool RegistroModificado(const platform::db::Query *query);

// The connection parameters the host left in the session table, as
// "NAME=value" lines each ended by CR LF in N_VALUE order; the rows are
// deleted.
QString ParametrosSessaoBDE();

} // namespace U_ORBEK

} // namespace orbek
