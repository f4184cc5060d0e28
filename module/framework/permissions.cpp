/*
 * Reads the three prohibitions in a single query and turns each column into a flag. NVL makes a
 * null into 0, which allows.
 */
#include "module/framework/permissions.h"

#include "module/data/modulequery.h"

namespace orbek {

namespace framework {

Permissions readPermissions()
{
    moduledata::ModuleQuery query(QStringList{QStringLiteral("SELECT NVL(orbek.pkg_orbek.get_NO_INSERT,0) NO_INSERT, "
                                 "NVL(orbek.pkg_orbek.get_NO_UPDATE,0) NO_UPDATE, "
                                 "NVL(orbek.pkg_orbek.get_NO_DELETE,0) NO_DELETE from DUAL")});
    query.open();
    const auto forbids = [&](const char *column) {
        const platform::Variant value = query.fieldByName(QString::fromLatin1(column)).value();
        return value.isNumber() && value.toDouble() == 1;
    };
    // The values fill the struct by position, so their order must follow its fields: insert,
    // update, delete.
    return {forbids("NO_INSERT"), forbids("NO_UPDATE"), forbids("NO_DELETE")};
}

} // namespace framework

} // namespace orbek
