// erp-db: makes stand-in databases of the ERP.
//   erp-db create FILE [--role-password SENHA]
//   erp-db demo FILE [--chart unified|separate] [--role-password SENHA]
//   erp-db generate FILE --accounts N --movements M --days D [--chart unified|separate] [--role-password SENHA]
// Without --role-password, the role's password is the setting (settings.h).

#include "erp/db/demo.h"
#include "erp/db/generate.h"
#include "erp/db/schema.h"
#include "erp/db/sequence.h"
#include "erp/db/settings.h"
#include "erp/db/sqlite_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTextStream>
#include <optional>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

int usage()
{
    err() << "Uso:\n"
             "  erp-db create ARQUIVO [--role-password SENHA]\n"
             "  erp-db demo ARQUIVO [--chart unified|separate] [--role-password SENHA]\n"
             "  erp-db generate ARQUIVO --accounts N --movements M --days D [--chart unified|separate]\n"
             "                  [--role-password SENHA]\n";
    err().flush();
    return 2;
}

struct Command {
    QString name;
    QString file;
    QHash<QString, QString> options;
};

std::optional<Command> parse(const QStringList &args)
{
    if (args.size() < 3)
        return std::nullopt;
    Command c{args[1], args[2], {}};
    for (int i = 3; i < args.size(); i += 2) {
        if (!args[i].startsWith(QLatin1String("--")) || i + 1 >= args.size())
            return std::nullopt;
        c.options.insert(args[i].mid(2), args[i + 1]);
    }
    return c;
}

std::optional<erp::db::Chart> chartOption(const Command &c)
{
    const QString chart = c.options.value(QStringLiteral("chart"), QStringLiteral("separate"));
    if (chart == QLatin1String("unified"))
        return erp::db::Chart::Unified;
    if (chart == QLatin1String("separate"))
        return erp::db::Chart::Separate;
    return std::nullopt;
}

std::optional<qint64> positive(const Command &c, const char *name)
{
    bool ok = false;
    const qint64 value = c.options.value(QLatin1String(name)).toLongLong(&ok);
    return ok && value > 0 ? std::optional<qint64>(value) : std::nullopt;
}

bool onlyOptions(const Command &c, const QStringList &allowed)
{
    for (auto it = c.options.cbegin(); it != c.options.cend(); ++it) {
        if (!allowed.contains(it.key()))
            return false;
    }
    return true;
}

// The option wins over the setting; a generated data set may go without.
QString rolePassword(const Command &c, bool required)
{
    const QString given = c.options.contains(QStringLiteral("role-password"))
                              ? platform::db::checkedRolePassword({c.options.value(QStringLiteral("role-password")),
                                                                   QStringLiteral("--role-password")})
                              : erp::db::rolePasswordSetting().value;
    if (given.isEmpty() && required)
        throw erp::db::SqliteFileError(
            QStringLiteral("a senha do papel ORBEK_USER não está configurada: informe --role-password, "
                           "ORBEK_ROLE_PASSWORD ou role_password em %1")
                .arg(erp::db::settingsFilePath())
                .toStdString());
    return given;
}

// A database that could not be finished is no database: nothing is left.
template<typename Fill>
void writeWhole(const QString &file, Fill fill)
{
    try {
        fill();
    } catch (...) {
        if (QFile::exists(file)) {
            QFile::remove(file);
            QFile::remove(erp::db::sequenceFilePath(file));
        }
        throw;
    }
}

int run(const Command &c)
{
    QElapsedTimer timer;
    timer.start();
    if (c.name == QLatin1String("create")) {
        if (!onlyOptions(c, {QStringLiteral("role-password")}))
            return usage();
        erp::db::createDatabase(c.file, rolePassword(c, true));
        out() << "Banco de dados criado: " << c.file << "\n";
        return 0;
    }
    const auto chart = chartOption(c);
    if (!chart)
        return usage();
    if (c.name == QLatin1String("demo")) {
        if (!onlyOptions(c, {QStringLiteral("chart"), QStringLiteral("role-password")}))
            return usage();
        if (QFile::exists(c.file))
            throw erp::db::SqliteFileError(QStringLiteral("o arquivo %1 já existe").arg(c.file).toStdString());
        const QString password = rolePassword(c, true);
        writeWhole(c.file, [&] { erp::db::writeDemo(c.file, *chart, password); });
        out() << "Banco de demonstração criado: " << c.file << "\n";
        return 0;
    }
    if (c.name == QLatin1String("generate")) {
        const auto accounts = positive(c, "accounts");
        const auto movements = positive(c, "movements");
        const auto days = positive(c, "days");
        if (!onlyOptions(c, {QStringLiteral("chart"), QStringLiteral("accounts"), QStringLiteral("movements"),
                             QStringLiteral("days"), QStringLiteral("role-password")}) ||
            !accounts || !movements || !days || *accounts > 100000 || *days > 36500)
            return usage();
        if (QFile::exists(c.file))
            throw erp::db::SqliteFileError(QStringLiteral("o arquivo %1 já existe").arg(c.file).toStdString());
        const erp::db::GenerateOptions options{int(*accounts), *movements, int(*days), *chart, rolePassword(c, false)};
        writeWhole(c.file, [&] { erp::db::generateDatabase(c.file, options); });
        out() << "Gerados " << *movements << " movimentos em " << *accounts << " contas e " << *days << " dias: "
              << c.file << " (" << QString::number(timer.elapsed() / 1000.0, 'f', 1).replace(u'.', u',') << " s)\n";
        return 0;
    }
    return usage();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto command = parse(app.arguments());
    if (!command)
        return usage();
    try {
        return run(*command);
    } catch (const std::exception &e) {
        err() << "erp-db: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
}
