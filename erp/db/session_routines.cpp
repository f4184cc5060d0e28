// The connection's own state (current company, national-language settings)
// and the user's rights, as the package ORBEK.PKG_ORBEK serves them.

#include "erp/db/routines.h"

#include "platform/db/routines.h"

namespace erp::db {

using platform::Variant;
using platform::db::Routine;
using platform::db::RoutineContext;
using platform::db::RoutineError;
using platform::sql::ColumnType;

namespace {

// Key of the current company in the session values: SET_EMPRESA writes it, GET_EMPRESA and
// withheld read it.
const QString kEmpresa = QStringLiteral("ORBEK.PKG_ORBEK.EMPRESA");

// A user with no row for the company has no rights in it; an administrator
// has every right everywhere.
Variant withheld(RoutineContext &ctx, const char *flag)
{
    // With no company chosen this is null and the inner SELECT matches no row, so NVL yields 1 for
    // an ordinary user while DECODE still yields 0 for an administrator.
    const Variant empresa = ctx.sessionValues().value(kEmpresa);
    const Variant value = ctx.queryValue(
        QStringLiteral("SELECT DECODE(U.ADMINISTRADOR, 1, 0, NVL((SELECT P.%1 "
                       "FROM ORBEK.PERMISSAO_USUARIO_EMPRESA P "
                       "WHERE P.USERNAME = U.USERNAME AND P.CODIGO_EMPRESA = :EMPRESA), 1)) "
                       "FROM ORBEK.USUARIO U WHERE U.USERNAME = UPPER(USER) AND U.ATIVO = 1")
            .arg(QLatin1String(flag)),
        {{QStringLiteral("EMPRESA"), empresa}});
    // The outer SELECT finds no row for an unknown or inactive user; the null becomes 1, so the
    // right counts as withheld.
    return value.isNull() ? Variant(1) : value;
}

Routine rightRoutine(const char *name, const char *flag)
{
    // The lambda keeps only the pointer, so `flag` must outlive the registry entry, as a string
    // literal does. It is also spliced into the SQL as a column name and must stay a constant.
    return Routine{QStringLiteral("ORBEK.PKG_ORBEK.") + QLatin1String(name), Routine::Kind::Function,
                   ColumnType::Number, 0, 0,
                   [flag](RoutineContext &ctx, const std::vector<Variant> &) { return withheld(ctx, flag); }};
}

} // namespace

// Counts the active user's own row, which qualifies through ADMINISTRADOR or through a permission
// row for the company. For a row with NO_UPDATE = 1, flag "NO_UPDATE" gives false while a null
// flag gives true. A NULL in the flag column fails the `<> 1` test and so denies, in agreement
// with the NVL in withheld.
bool userMay(RoutineContext &ctx, const Variant &empresa, const char *flag)
{
    const QString withheld = flag ? QStringLiteral(" AND P.%1 <> 1").arg(QLatin1String(flag)) : QString();
    const Variant allowed = ctx.queryValue(
        QStringLiteral("SELECT COUNT(1) FROM ORBEK.USUARIO U "
                       "WHERE U.USERNAME = UPPER(USER) AND U.ATIVO = 1 "
                       "AND (U.ADMINISTRADOR = 1 OR EXISTS (SELECT 1 "
                       "FROM ORBEK.PERMISSAO_USUARIO_EMPRESA P "
                       "WHERE P.USERNAME = U.USERNAME AND P.CODIGO_EMPRESA = :EMPRESA%1))")
            .arg(withheld),
        {{QStringLiteral("EMPRESA"), empresa}});
    return allowed.toInt64() > 0;
}

void registerSessionRoutines()
{
    auto &registry = platform::db::RoutineRegistry::instance();

    registry.add(Routine{QStringLiteral("ORBEK.PKG_ORBEK.SET_EMPRESA"), Routine::Kind::Procedure,
                         ColumnType::Unknown, 1, 1, [](RoutineContext &ctx, const std::vector<Variant> &args) {
                             // A null argument clears the current company without any check.
                             if (args[0].isNull()) {
                                 ctx.sessionValues().remove(kEmpresa);
                                 return Variant();
                             }
                             // Existence is tested before rights, so an unregistered company
                             // raises -20010 and not -20011. Both refusals throw before the
                             // session is touched, which leaves the previously chosen company in
                             // force.
                             const Variant found = ctx.queryValue(
                                 QStringLiteral("SELECT CODIGO_EMPRESA FROM ORBEK_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
                                 {{QStringLiteral("EMPRESA"), args[0]}});
                             if (found.isNull())
                                 throw RoutineError(-20010, QStringLiteral("Empresa %1 não cadastrada.")
                                                                .arg(args[0].toString()));
                             if (!userMay(ctx, found))
                                 throw RoutineError(-20011, QStringLiteral("O usuário %1 não tem permissão na empresa %2.")
                                                                .arg(ctx.connection().userName().toUpper(),
                                                                     found.toString()));
                             // Stores the code as read from the table, turned into an integer, so
                             // later lookups do not depend on the type the caller passed.
                             ctx.sessionValues()[kEmpresa] = Variant(found.toInt64());
                             return Variant();
                         }});

    registry.add(Routine{QStringLiteral("ORBEK.PKG_ORBEK.GET_EMPRESA"), Routine::Kind::Function,
                         ColumnType::Number, 0, 0, [](RoutineContext &ctx, const std::vector<Variant> &) {
                             return ctx.sessionValues().value(kEmpresa);
                         }});

    // What the data layer's date and number handling read: Brazilian
    // day/month/year dates and decimal comma.
    registry.add(Routine{QStringLiteral("ORBEK.SET_NLS_PARAMETERS"), Routine::Kind::Procedure,
                         ColumnType::Unknown, 0, 0, [](RoutineContext &ctx, const std::vector<Variant> &) {
                             auto &session = ctx.sessionValues();
                             session[QStringLiteral("NLS_LANGUAGE")] = QStringLiteral("BRAZILIAN PORTUGUESE");
                             session[QStringLiteral("NLS_TERRITORY")] = QStringLiteral("BRAZIL");
                             session[QStringLiteral("NLS_DATE_FORMAT")] = QStringLiteral("DD/MM/YYYY");
                             // The first character is the decimal separator and the second the
                             // group separator, as in 1.234,56.
                             session[QStringLiteral("NLS_NUMERIC_CHARACTERS")] = QStringLiteral(",.");
                             session[QStringLiteral("NLS_SORT")] = QStringLiteral("BINARY");
                             return Variant();
                         }});

    // These three answer 1 when the right is withheld, the opposite sense of PERMISSAO_EMPRESA
    // below, and they look at the session's current company.
    registry.add(rightRoutine("GET_NO_INSERT", "NO_INSERT"));
    registry.add(rightRoutine("GET_NO_UPDATE", "NO_UPDATE"));
    registry.add(rightRoutine("GET_NO_DELETE", "NO_DELETE"));

    // Takes the company as an argument and ignores the current one; 1 means the user has some
    // right there.
    registry.add(Routine{QStringLiteral("ORBEK.PERMISSAO_EMPRESA"), Routine::Kind::Function, ColumnType::Number,
                         1, 1, [](RoutineContext &ctx, const std::vector<Variant> &args) {
                             return Variant(userMay(ctx, args[0]) ? 1 : 0);
                         }});
}

void setServerClockOffset(qint64 seconds)
{
    // The registry is a single shared instance, so the offset applies to every connection that
    // takes its clock from it.
    auto &registry = platform::db::RoutineRegistry::instance();
    if (seconds == 0) {
        registry.setClock({});
        return;
    }
    // DateTime counts in days, so seconds are divided by 86400: 3600 becomes about 0.0417, and a
    // negative value sets the clock back. The lambda reads now() on each call, so the shifted
    // clock keeps running.
    const double days = double(seconds) / 86400.0;
    registry.setClock([days] { return platform::DateTime(platform::DateTime::now().days() + days); });
}

} // namespace erp::db
