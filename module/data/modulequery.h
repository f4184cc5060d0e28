#pragma once
// The one way the module's forms and routines reach the database: the alias
// the data module publishes its connection under, and a temporary query on
// it that its caller builds with the statement, binds, runs (open, execSQL
// or a PL/SQL block) and drops.

#include "platform/core/variant.h"
#include "platform/db/query.h"

#include <QString>
#include <QStringList>

namespace orbek {

namespace moduledata {

// "Data_Base": the alias of TDataModule_Library::Database1.
const QString &dataBaseAlias();

// A statement kept as one text, as the query's lines.
QStringList linhas(const QString &texto);

class ModuleQuery : public platform::db::Query {
public:
    ModuleQuery() { setDatabaseName(dataBaseAlias()); }
    explicit ModuleQuery(const QStringList &lines);
    explicit ModuleQuery(const QString &texto) : ModuleQuery(linhas(texto)) {}

    // The value with the type given; a Null keeps the type.
    ModuleQuery &bind(const char *name, const platform::Variant &value,
                      platform::db::FieldType type = platform::db::FieldType::Float);
    ModuleQuery &bindFloat(const char *name, double value);
    ModuleQuery &bindString(const char *name, const QString &value);

    // Opens the query: the first column of the first row; Null without one.
    platform::Variant primeiro();
};

// Runs a statement without result rows and without parameters.
void runBlock(const QString &bloco);

// Runs a statement without result rows (a PL/SQL block, an update) with the
// company code bound as :empresa, as the ERP's session routines take it.
void executaComEmpresa(const QString &bloco, double codigo_empresa);

} // namespace moduledata

} // namespace orbek
