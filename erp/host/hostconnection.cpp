#include "erp/host/hostconnection.h"

#include "erp/db/demo.h"
#include "erp/db/routines.h"
#include "erp/db/settings.h"
#include "platform/core/errors.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/sqlitedriver.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace host {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("orbek-host", text);
}

QString rolePassword()
{
    const QString password = erp::db::rolePasswordSetting().value;
    if (password.isEmpty())
        throw platform::Error(tr("a senha do papel ORBEK_USER não está configurada (ORBEK_ROLE_PASSWORD ou "
                                 "role_password em %1)")
                                  .arg(erp::db::settingsFilePath()));
    return password;
}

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
    const QString password = rolePassword();
    if (!QFileInfo::exists(file)) {
        erp::db::writeDemo(file, erp::db::Chart::Separate, password);
        m_madeDemo = true;
    }
    m_database.setDatabaseName(QStringLiteral("ERP_HOST"));
    m_database.setDriverName(QStringLiteral("SQLITE"));
    m_database.setLoginPrompt(false);
    m_database.setParams({QStringLiteral("DATABASE NAME=") + file, QStringLiteral("USER NAME=") + user});
    m_database.open();
    run(m_database, QStringLiteral("SET ROLE ORBEK_USER IDENTIFIED BY ") + password);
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
