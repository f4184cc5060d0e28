/*
 * Derives salted password digests and checks passwords against them. The digest carries its own
 * salt and iteration count, so matches can repeat the derivation with the stored values, and
 * digests made with different counts can exist side by side.
 */
#include "erp/db/password.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace erp::db {

namespace {

constexpr int kHashBytes = 32; // one SHA-256 block: what the role table keeps

QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt, iterations, kHashBytes);
}

} // namespace

PasswordDigest digestPassword(const QString &password, const QByteArray &salt, int iterations)
{
    PasswordDigest d;
    d.iterations = iterations;
    d.salt = salt;
    d.hash = pbkdf2Sha256(password.toUtf8(), salt, iterations);
    return d;
}

PasswordDigest digestPassword(const QString &password)
{
    QByteArray salt(16, '\0');
    // Filled as four 32-bit words, so the salt's length must stay a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    return digestPassword(password, salt);
}

bool matches(const QString &password, const PasswordDigest &digest)
{
    // An unknown algorithm or a count below 1 is simply no match, not an error.
    if (digest.algorithm != QLatin1String("PBKDF2-SHA256") || digest.iterations < 1)
        return false;
    const QByteArray candidate = pbkdf2Sha256(password.toUtf8(), digest.salt, digest.iterations);
    // Equal lengths keep the loop's index within both arrays.
    if (candidate.size() != digest.hash.size())
        return false;
    unsigned char diff = 0; // the same time for every wrong byte
    for (qsizetype i = 0; i < candidate.size(); ++i)
        diff |= static_cast<unsigned char>(candidate[i] ^ digest.hash[i]);
    return diff == 0;
}

} // namespace erp::db
