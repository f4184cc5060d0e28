// SET ROLE name IDENTIFIED BY password, checked against ORBEK.PAPEL. The
// refusals carry Oracle's numbers (ORA-01919, ORA-01979). On a server the
// check is the server's function ORBEK.SET_ROLE, the password bound.

#include "erp/db/password.h"
#include "erp/db/routines.h"

#include "platform/db/routines.h"

namespace erp::db {

using platform::Variant;
using platform::db::RoutineContext;
using platform::db::RoutineError;

namespace {

void setRole(RoutineContext &ctx, const QString &role, const QString &password)
{
    // A server keeps the digests from its clerks: its own routine checks.
    if (!ctx.connection().runsRegisteredRoutines()) {
        ctx.queryValue(QStringLiteral("SELECT ORBEK.SET_ROLE(:PAPEL, :SENHA) FROM DUAL"),
                       {{QStringLiteral("PAPEL"), role}, {QStringLiteral("SENHA"), password}});
        return;
    }
    const QString name = role.trimmed().toUpper();
    const auto rows = ctx.query(QStringLiteral("SELECT ALGORITMO, ITERACOES, SAL, HASH_SENHA FROM ORBEK.PAPEL "
                                               "WHERE NOME_PAPEL = :PAPEL"),
                                {{QStringLiteral("PAPEL"), name}});
    if (rows.empty())
        throw RoutineError(-1919, QStringLiteral("O papel %1 não existe.").arg(name));
    PasswordDigest digest;
    digest.algorithm = rows[0][0].toString();
    digest.iterations = rows[0][1].toInt();
    digest.salt = QByteArray::fromHex(rows[0][2].toString().toLatin1());
    digest.hash = QByteArray::fromHex(rows[0][3].toString().toLatin1());
    if (!matches(password, digest))
        throw RoutineError(-1979, QStringLiteral("Senha ausente ou inválida para o papel %1.").arg(name));
    ctx.sessionValues()[QStringLiteral("ORBEK.PAPEL_ATIVO")] = name;
}

} // namespace

void registerRoleHandler() { platform::db::RoutineRegistry::instance().setRoleHandler(setRole); }

} // namespace erp::db
