// SET ROLE name IDENTIFIED BY password, checked against ORBEK.PAPEL. The
// refusals carry Oracle's numbers (ORA-01919, ORA-01979). On a server the
// password never travels: the server's ORBEK.DESAFIO_PAPEL hands out a
// one-time nonce with the role's salt, and ORBEK.SET_ROLE takes the HMAC of
// that nonce under the PBKDF2 key, which is worth nothing once used.

#include "erp/db/password.h"
#include "erp/db/routines.h"

#include "platform/db/routines.h"

#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>

namespace erp::db {

using platform::Variant;
using platform::db::RoutineContext;
using platform::db::RoutineError;

namespace {

// Longer than any the ERP issues: refused before any digest is worked out,
// so a huge value costs nothing.
constexpr qsizetype kLongestPassword = 128;
constexpr int kMostIterations = 10'000'000;

[[noreturn]] void refuse(const QString &name)
{
    throw RoutineError(-1979, QStringLiteral("Senha ausente ou inválida para o papel %1.").arg(name));
}

void setRoleOnServer(RoutineContext &ctx, const QString &role, const QString &name, const QString &password)
{
    const QStringList challenge =
        ctx.queryValue(QStringLiteral("SELECT ORBEK.DESAFIO_PAPEL(:PAPEL) FROM DUAL"), {{QStringLiteral("PAPEL"), role}})
            .toString()
            .split(u':');
    bool ok = false;
    const int iterations = challenge.value(0).toInt(&ok);
    if (challenge.size() != 3 || !ok || iterations < 1 || iterations > kMostIterations)
        refuse(name);
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), QByteArray::fromHex(challenge[1].toLatin1()), iterations, 32);
    const QByteArray proof = QMessageAuthenticationCode::hash(QByteArray::fromHex(challenge[2].toLatin1()), key,
                                                              QCryptographicHash::Sha256)
                                 .toHex();
    ctx.queryValue(QStringLiteral("SELECT ORBEK.SET_ROLE(:PAPEL, :PROVA) FROM DUAL"),
                   {{QStringLiteral("PAPEL"), role}, {QStringLiteral("PROVA"), QString::fromLatin1(proof)}});
}

void setRole(RoutineContext &ctx, const QString &role, const QString &password)
{
    const QString name = role.trimmed().toUpper();
    if (password.size() > kLongestPassword)
        refuse(name);
    // A server keeps the digests from its clerks: its own routines check.
    if (!ctx.connection().runsRegisteredRoutines()) {
        setRoleOnServer(ctx, role, name, password);
        return;
    }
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
    if (digest.iterations > kMostIterations || !matches(password, digest))
        refuse(name);
    ctx.sessionValues()[QStringLiteral("ORBEK.PAPEL_ATIVO")] = name;
}

} // namespace

void registerRoleHandler() { platform::db::RoutineRegistry::instance().setRoleHandler(setRole); }

} // namespace erp::db
