#pragma once
// Role passwords are kept only as salted PBKDF2-HMAC-SHA256 digests.

#include <QByteArray>
#include <QString>

namespace erp::db {

struct PasswordDigest {
    QString algorithm = QStringLiteral("PBKDF2-SHA256");
    int iterations = 20000;
    QByteArray salt; // raw bytes
    QByteArray hash; // raw bytes, 32
};

PasswordDigest digestPassword(const QString &password, const QByteArray &salt, int iterations = 20000);
// A fresh random salt.
PasswordDigest digestPassword(const QString &password);
bool matches(const QString &password, const PasswordDigest &digest);

} // namespace erp::db
