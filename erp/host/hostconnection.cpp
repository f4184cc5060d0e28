#include "erp/host/hostconnection.h"

#include "erp/db/demo.h"
#include "erp/db/postgres_target.h"
#include "erp/db/routines.h"
#include "erp/db/sequence.h"
#include "erp/db/settings.h"
#include "erp/host/hosttext.h"
#include "erp/host/sitechecks.h"
#include "platform/core/errors.h"
#include "platform/db/errors.h"
#include "platform/db/postgres/pgdriver.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/sqlitedriver.h"
#include "platform/db/transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace erp::host {

namespace {

// The module's in-memory counterpart of a "*BDE*" row.
const QString kHandedPassword = QStringLiteral("*BDE*PASSWORD");

void run(platform::db::Database &database, const QString &sql, const QList<QPair<QString, platform::Variant>> &params = {})
{
    platform::db::Query query;
    query.setDatabaseName(database.databaseName());
    query.setSql({sql});
    for (const auto &[name, value] : params)
        query.paramByName(name).setValue(value);
    query.execSQL();
}

bool onServer(const QString &database)
{
    return erp::db::databaseDriverSetting() == u"postgresql" || erp::db::isPostgresTarget(database);
}

// A server database without the ERP's schemas gets the demo, made as a file
// and written to the server in one transaction.
bool loadDemoOnServer(const QString &server, const QString &rolePassword)
{
    try {
        if (erp::db::postgresHoldsErp(server))
            return false;
        QTemporaryDir dir;
        if (!dir.isValid())
            throw platform::Error(HostText::tr("não foi possível criar uma pasta temporária"));
        const QString file = dir.filePath(QStringLiteral("demo.db"));
        erp::db::writeDemo(file, erp::db::Chart::Separate, rolePassword);
        erp::db::copyToPostgres(file, server);
        return true;
    } catch (const erp::db::PostgresTargetError &e) {
        throw platform::Error(QString::fromUtf8(e.what()));
    }
}

void makeDemoFile(const QString &file, const QString &rolePassword)
{
    // An empty file is what a failed copy or `touch` leaves: the demo goes there too.
    QFile::remove(file);
    try {
        erp::db::writeDemo(file, erp::db::Chart::Separate, rolePassword);
        // The bank's statements to try the reconciliation with, beside it.
        erp::db::writeDemoStatements(file, QFileInfo(file).absolutePath());
    } catch (...) {
        // Half a database would be taken for a whole one on the next run.
        QFile::remove(file);
        QFile::remove(erp::db::sequenceFilePath(file));
        throw;
    }
}

} // namespace

HostConnection::HostConnection(const QString &database, const QString &user, int company)
{
    erp::db::registerErpRoutines();
    const RolePassword role = rolePassword();
    const bool server = onServer(database);
    m_database.setDatabaseName(QStringLiteral("ERP_HOST"));
    m_database.setLoginPrompt(false);
    if (server) {
        m_madeDemo = loadDemoOnServer(database, role.password);
        platform::db::registerPostgresDriver();
        m_database.setDriverName(QStringLiteral("POSTGRESQL"));
        const erp::db::SplitConninfo split = erp::db::splitConninfo(database);
        m_password = split.password.isEmpty() ? erp::db::loginPasswordSetting() : split.password;
        // The server's roles are the ERP's users in lower case.
        QStringList params{QStringLiteral("SERVER NAME=") + (split.password.isEmpty() ? database : split.withoutPassword),
                           QStringLiteral("USER NAME=") + user.toLower()};
        if (!m_password.isEmpty())
            params << QStringLiteral("PASSWORD=") + m_password;
        m_database.setParams(params);
    } else {
        if (checkDatabaseFile(database) == DatabaseFile::MakeDemo) {
            makeDemoFile(database, role.password);
            m_madeDemo = true;
        }
        platform::db::registerSqliteDriver();
        m_database.setDriverName(QStringLiteral("SQLITE"));
        m_database.setParams({QStringLiteral("DATABASE NAME=") + database, QStringLiteral("USER NAME=") + user});
    }
    m_database.open();
    try {
        run(m_database, QStringLiteral("SET ROLE ORBEK_USER IDENTIFIED BY ") + role.password);
    } catch (const platform::db::DatabaseError &) {
        // A connection string may hold a password: it is not repeated.
        throwRoleRefused(role, server ? HostText::tr("banco PostgreSQL") : database);
    }
    run(m_database, QStringLiteral("BEGIN ORBEK.SET_NLS_PARAMETERS; END;"));
    // The server refuses a company the user has no right on.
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
    // The module shares the process: it takes these from the connection
    // it adopts, as it takes the rows.
    if (!m_password.isEmpty())
        m_database.connection()->sessionValues()[kHandedPassword] = m_password;
}

void HostConnection::removeSessionRows() noexcept
{
    try {
        if (!m_database.connected())
            return;
        m_database.connection()->sessionValues().remove(kHandedPassword);
        if (m_database.inTransaction())
            m_database.rollback();
        run(m_database, QStringLiteral("DELETE FROM ORBEK.ORBEK_SESSION WHERE NAME LIKE '*BDE*%'"));
    } catch (...) {
        // The rows hold no secret, and on a server only this session sees them.
    }
}

SessionParameters moduleParameters(const QString &file, const QString &user, int language, int company)
{
    QString server = file;
    if (erp::db::isPostgresTarget(file)) {
        if (const erp::db::SplitConninfo split = erp::db::splitConninfo(file); !split.password.isEmpty())
            server = split.withoutPassword;
    }
    return {{QStringLiteral("SERVER NAME"), server},
            {QStringLiteral("USER NAME"), user},
            {QStringLiteral("LANGUAGE"), QString::number(language)},
            {QStringLiteral("DEFAULT COMPANY"), QString::number(company)}};
}

} // namespace erp::host
