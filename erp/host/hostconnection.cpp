#include "erp/host/hostconnection.h"

#include "erp/db/demo.h"
#include "erp/db/routines.h"
#include "erp/db/sequence.h"
#include "erp/host/sitechecks.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/sqlitedriver.h"
#include "platform/db/transaction.h"

#include <QFile>

namespace host {

namespace {

void run(platform::db::Database &database, const QString &sql, const QList<QPair<QString, platform::Variant>> &params = {})
{
    platform::db::Query query;
    query.setDatabaseName(database.databaseName());
    query.setSql({sql});
    for (const auto &[name, value] : params)
        query.paramByName(name).setValue(value);
    query.execSQL();
}

} // namespace

HostConnection::HostConnection(const QString &file, const QString &user, int company)
{
    platform::db::registerSqliteDriver();
    erp::db::registerErpRoutines();
    const RolePassword role = rolePassword();
    if (checkDatabaseFile(file) == DatabaseFile::MakeDemo) {
        // An empty file is what a failed copy or `touch` leaves: the demo goes there too.
        QFile::remove(file);
        try {
            erp::db::writeDemo(file, erp::db::Chart::Separate, role.password);
        } catch (...) {
            // Half a database would be taken for a whole one on the next run.
            QFile::remove(file);
            QFile::remove(erp::db::sequenceFilePath(file));
            throw;
        }
        m_madeDemo = true;
    }
    m_database.setDatabaseName(QStringLiteral("ERP_HOST"));
    m_database.setDriverName(QStringLiteral("SQLITE"));
    m_database.setLoginPrompt(false);
    m_database.setParams({QStringLiteral("DATABASE NAME=") + file, QStringLiteral("USER NAME=") + user});
    m_database.open();
    try {
        run(m_database, QStringLiteral("SET ROLE ORBEK_USER IDENTIFIED BY ") + role.password);
    } catch (const platform::db::DatabaseError &) {
        throwRoleRefused(role, file);
    }
    run(m_database, QStringLiteral("BEGIN ORBEK.SET_NLS_PARAMETERS; END;"));
    run(m_database, QStringLiteral("BEGIN ORBEK.PKG_ORBEK.SET_EMPRESA(:empresa); END;"),
        {{QStringLiteral("empresa"), platform::Variant(company)}});
}

void HostConnection::writeSessionRows(const SessionParameters &parameters)
{
    platform::db::TransactionGuard transaction(m_database);
    run(m_database, QStringLiteral("DELETE FROM ORBEK.ORBEK_SESSION WHERE NAME LIKE '*BDE*%'"));
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        run(m_database,
            QStringLiteral("INSERT INTO ORBEK.ORBEK_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:NAME, :C_VALUE, :N_VALUE)"),
            {{QStringLiteral("NAME"), QStringLiteral("*BDE*") + parameters[i].first},
             {QStringLiteral("C_VALUE"), parameters[i].second},
             {QStringLiteral("N_VALUE"), platform::Variant(int(i + 1))}});
    }
    transaction.commit();
}

SessionParameters moduleParameters(const QString &file, const QString &user, int language, int company)
{
    return {{QStringLiteral("SERVER NAME"), file},
            {QStringLiteral("USER NAME"), user},
            {QStringLiteral("LANGUAGE"), QString::number(language)},
            {QStringLiteral("DEFAULT COMPANY"), QString::number(company)}};
}

} // namespace host
