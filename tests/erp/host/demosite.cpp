#include "tests/erp/host/demosite.h"

#include "erp/host/hostconnection.h"
#include "platform/db/query.h"

#include <QFile>
#include <QTextStream>
#include <stdexcept>

namespace hosttest {

DemoSite::DemoSite()
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    for (const char *variable : {"ORBEK_SERVER_NAME", "ORBEK_PASSWORD", "ORBEK_ROLE_PASSWORD"})
        qunsetenv(variable);
    qputenv("ORBEK_CONFIG", QFile::encodeName(settingsPath()));
    writeSettings({{QStringLiteral("role_password"), kRolePassword},
                   {QStringLiteral("server_name"), databasePath()}});
    erp::host::HostConnection made(databasePath(), kUser, 1);
}

void DemoSite::writeSettings(const QMap<QString, QString> &database) const
{
    QFile file(settingsPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the settings file");
    QTextStream out(&file);
    out << "[database]\n";
    for (auto it = database.cbegin(); it != database.cend(); ++it)
        out << it.key() << '=' << it.value() << '\n';
}

namespace {

void prepare(platform::db::Query &query, platform::db::Database &database, const QString &sql, const Params &params)
{
    query.setDatabaseName(database.databaseName());
    query.setSql({sql});
    for (const auto &[name, value] : params)
        query.paramByName(name).setValue(value);
}

} // namespace

QStringList rows(platform::db::Database &database, const QString &sql, const Params &params)
{
    platform::db::Query query;
    prepare(query, database, sql, params);
    query.open();
    QStringList result;
    for (; !query.eof(); query.next()) {
        QStringList values;
        for (const platform::db::Field *field : query.fields())
            values << field->value().toString();
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

qint64 exec(platform::db::Database &database, const QString &sql, const Params &params)
{
    platform::db::Query query;
    prepare(query, database, sql, params);
    return query.execSQL();
}

QStringList sessionRows(platform::db::Database &database)
{
    return rows(database, QStringLiteral("SELECT NAME, C_VALUE, N_VALUE FROM ORBEK.ORBEK_SESSION ORDER BY N_VALUE"));
}

void addSessionRow(platform::db::Database &database, const QString &name, const platform::Variant &value, int order)
{
    exec(database, QStringLiteral("INSERT INTO ORBEK.ORBEK_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:N, :V, :O)"),
         {{QStringLiteral("N"), name}, {QStringLiteral("V"), value}, {QStringLiteral("O"), order}});
}

} // namespace hosttest
