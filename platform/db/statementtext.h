#pragma once
// How errors quote a statement: its first line, with the password of a
// SET ROLE ... IDENTIFIED BY hidden wherever the text shows up.

#include "platform/db/errors.h"

#include <QString>
#include <QStringList>

namespace platform::db {

// First non-blank line, trimmed.
QString firstLine(const QString &sql);

class SecretMask {
public:
    SecretMask() = default;
    explicit SecretMask(const QString &sql);
    bool isEmpty() const { return m_secrets.isEmpty(); }
    // `text` with every secret of the statement replaced by asterisks.
    QString apply(QString text) const;
    // `error` with its texts masked, quoting `statementLine` when it quotes
    // no statement of its own.
    DatabaseError apply(const DatabaseError &error, const QString &statementLine = QString()) const;

private:
    QStringList m_secrets;
};

} // namespace platform::db
