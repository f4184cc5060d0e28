#pragma once
// Creating the ERP's database: tables, indexes, triggers, the error
// messages and the password of the role the module enables.

#include <QByteArray>
#include <QString>

namespace erp::db {

class SqliteFile;

// Creates a new database file; an existing file is refused. The role
// password's salt is random unless given; without a password the database
// has no role ORBEK_USER to enable.
void createDatabase(const QString &path, const QString &rolePassword, const QByteArray &roleSalt = {});

// The schema inside the caller's transaction, on an empty database.
void createSchema(SqliteFile &file, const QString &rolePassword, const QByteArray &roleSalt = {});

void storeRolePassword(SqliteFile &file, const QString &role, const QString &password, const QByteArray &salt = {});

} // namespace erp::db
