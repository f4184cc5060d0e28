/*
 * Builds temporary queries on the module's shared database alias. The constructors set the alias
 * and then the statement; the bind methods fill parameters and return the query itself, so calls
 * can be chained before it is opened or executed. The free functions wrap that sequence for
 * statements that return no rows.
 */
#include "module/data/modulequery.h"

namespace orbek {

namespace moduledata {

const QString &dataBaseAlias()
{
    static const QString alias = QStringLiteral("Data_Base");
    return alias;
}

QStringList linhas(const QString &texto)
{
    return texto.split(QLatin1Char('\n'));
}

ModuleQuery::ModuleQuery(const QStringList &lines)
    : ModuleQuery()
{
    setSql(lines);
}

ModuleQuery &ModuleQuery::bind(const char *name, const platform::Variant &value, platform::db::FieldType type)
{
    platform::db::Param &param = paramByName(QString::fromLatin1(name));
    // The type is set before the value, so that a Null too goes out with a declared type.
    param.setDataType(type);
    param.setValue(value);
    return *this;
}

ModuleQuery &ModuleQuery::bindFloat(const char *name, double value)
{
    paramByName(QString::fromLatin1(name)).setAsFloat(value);
    return *this;
}

ModuleQuery &ModuleQuery::bindString(const char *name, const QString &value)
{
    paramByName(QString::fromLatin1(name)).setAsString(value);
    return *this;
}

platform::Variant ModuleQuery::primeiro()
{
    // Parameters must be bound before this call. A Null result may mean no row or a Null in the
    // first column.
    open();
    return isEmpty() ? platform::Variant() : field(0).value();
}

void runBlock(const QString &bloco)
{
    ModuleQuery(QStringList{bloco}).execSQL();
}

void executaComEmpresa(const QString &bloco, double codigo_empresa)
{
    ModuleQuery query(bloco);
    query.bindFloat("empresa", codigo_empresa);
    query.execSQL();
}

} // namespace moduledata

} // namespace orbek
