#include "erp/db/password.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QtEndian>

namespace erp::db {

namespace {

// RFC 8018, one block: SHA-256 gives exactly the 32 bytes we keep.
QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray blockIndex(4, '\0');
    qToBigEndian<quint32>(1, blockIndex.data());
    mac.addData(salt);
    mac.addData(blockIndex);
    QByteArray u = mac.result();
    QByteArray t = u;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype j = 0; j < t.size(); ++j)
            t[j] = char(t[j] ^ u[j]);
    }
    return t;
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
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    return digestPassword(password, salt);
}

bool matches(const QString &password, const PasswordDigest &digest)
{
    if (digest.algorithm != QLatin1String("PBKDF2-SHA256") || digest.iterations < 1)
        return false;
    const QByteArray candidate = pbkdf2Sha256(password.toUtf8(), digest.salt, digest.iterations);
    if (candidate.size() != digest.hash.size())
        return false;
    unsigned char diff = 0; // the same time for every wrong byte
    for (qsizetype i = 0; i < candidate.size(); ++i)
        diff |= static_cast<unsigned char>(candidate[i] ^ digest.hash[i]);
    return diff == 0;
}

} // namespace erp::db
