/*
 * Builds a new database file from SQL texts held as Qt resources. createDatabase opens the file
 * and runs createSchema inside a single transaction, so tables, triggers, messages and the role's
 * digest are committed together or rolled back together. Failures surface as SqliteFileError.
 */
#include "erp/db/schema.h"

#include "erp/db/password.h"
#include "erp/db/sequence.h"
#include "erp/db/sqlite_file.h"
#include "erp/db/triggers.h"

#include <QFile>

namespace erp::db {

namespace {

QString resourceText(const QString &name)
{
    QFile file(QStringLiteral(":/erp/db/sql/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw SqliteFileError(QStringLiteral("recurso %1 ausente").arg(name).toStdString());
    return QString::fromUtf8(file.readAll());
}

} // namespace

void createSchema(SqliteFile &file, const QString &rolePassword, const QByteArray &roleSalt)
{
    file.exec(resourceText(QStringLiteral("schema.sql")));
    // Triggers come after schema.sql because SQLite refuses a trigger on a table that does not
    // exist yet.
    createTriggers(file);
    file.exec(resourceText(QStringLiteral("mensagens.sql")));
    if (!rolePassword.isEmpty())
        storeRolePassword(file, QStringLiteral("ORBEK_USER"), rolePassword, roleSalt);
}

void storeRolePassword(SqliteFile &file, const QString &role, const QString &password, const QByteArray &salt)
{
    const PasswordDigest d = salt.isEmpty() ? digestPassword(password) : digestPassword(password, salt);
    SqliteStatement st(file.handle(),
                       "INSERT INTO ORBEK__PAPEL (NOME_PAPEL, ALGORITMO, ITERACOES, SAL, HASH_SENHA) "
                       "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (NOME_PAPEL) DO UPDATE SET "
                       "ALGORITMO = excluded.ALGORITMO, ITERACOES = excluded.ITERACOES, "
                       "SAL = excluded.SAL, HASH_SENHA = excluded.HASH_SENHA");
    // The name is stored in upper case because setRole looks it up that way, and salt and hash as
    // hex because setRole decodes them with fromHex.
    st.bind(1, role.toUpper())
        .bind(2, d.algorithm)
        .bind(3, d.iterations)
        .bind(4, QString::fromLatin1(d.salt.toHex()))
        .bind(5, QString::fromLatin1(d.hash.toHex()))
        .run();
}

void createDatabase(const QString &path, const QString &rolePassword, const QByteArray &roleSalt)
{
    if (QFile::exists(path))
        throw SqliteFileError(QStringLiteral("o arquivo %1 já existe").arg(path).toStdString());
    // Counters left by a database that was at this path before.
    QFile::remove(sequenceFilePath(path));
    SqliteFile file(path, true);
    // Readers keep reading while the module writes.
    file.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    SqliteTransaction tx(file);
    createSchema(file, rolePassword, roleSalt);
    tx.commit();
}

} // namespace erp::db
