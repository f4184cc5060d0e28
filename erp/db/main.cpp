// erp-db: makes stand-in databases of the ERP.
//   erp-db create FILE [--role-password SENHA]
//   erp-db demo FILE [--chart unified|separate] [--role-password SENHA]
//   erp-db generate FILE --accounts N --movements M --days D [--chart unified|separate] [--role-password SENHA]
//   erp-db --help | --version
// FILE may also be a PostgreSQL database given by a libpq URI or connection
// string (postgres_target.h). Without --role-password, the role's password
// is the setting (settings.h).

#include "erp/db/demo.h"

#include <QDir>
#include <QFileInfo>
#include "erp/db/generate.h"
#include "erp/db/postgres_target.h"
#include "erp/db/schema.h"
#include "erp/db/sequence.h"
#include "erp/db/settings.h"
#include "erp/db/sqlite_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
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

// Gives the free functions here a tr() with the translation context ErpDb.
struct ErpDbText {
    Q_DECLARE_TR_FUNCTIONS(ErpDb)
};

QString commands()
{
    return ErpDbText::tr("Comandos:\n"
                         "  create ARQUIVO     um banco vazio (só o esquema e as rotinas)\n"
                         "  demo ARQUIVO       o banco de demonstração\n"
                         "  generate ARQUIVO   um banco grande gerado (--accounts, --movements e --days)\n"
                         "\nSem --role-password, a senha do papel é ORBEK_ROLE_PASSWORD, senão role_password\n"
                         "na seção [database] de $ORBEK_CONFIG (senão ~/.config/orbek/orbek.ini).\n")
           + ErpDbText::tr("\nARQUIVO pode ser também um banco PostgreSQL, dado por uma URI (postgresql://...) ou\n"
                           "\"host=... dbname=...\": ele deve existir e ainda não ter os esquemas do ERP.\n");
}

// Exit code 2 means a wrong command line; main returns 1 for a command that failed while running.
int usageError(const QString &message)
{
    err() << "erp-db: " << message << "\n" << ErpDbText::tr("Use erp-db --help para ver os comandos e as opções.")
          << "\n";
    err().flush();
    return 2;
}

// `options` holds just the options given on the line, so an absent one can be told from an empty
// one. The command's name is checked later, in run.
struct Command {
    QString name;
    QString file;
    QHash<QString, QString> options;
};

// Reads the line; a text in `answer` ends the program: help, version or an error.
std::optional<Command> parse(const QStringList &args, int &code)
{
    // An empty result tells main to stop with `code`: 0 after help or version, 2 after an error.
    QCommandLineParser parser;
    parser.setApplicationDescription(ErpDbText::tr("Cria bancos de dados da réplica do ERP (SQLite)."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Options copied into the Command. A new option with a value must be added here as well as
    // below, or it would be accepted and then lost.
    const QStringList valued = {QStringLiteral("role-password"), QStringLiteral("chart"), QStringLiteral("accounts"),
                                QStringLiteral("movements"), QStringLiteral("days")};
    parser.addOptions({
        {QStringLiteral("role-password"), ErpDbText::tr("senha do papel ORBEK_USER do banco novo"),
         ErpDbText::tr("SENHA")},
        {QStringLiteral("chart"), ErpDbText::tr("plano de contas: separate (padrão) ou unified"),
         QStringLiteral("unified|separate")},
        {QStringLiteral("accounts"), ErpDbText::tr("generate: contas bancárias (até 100000)"), QStringLiteral("N")},
        {QStringLiteral("movements"), ErpDbText::tr("generate: movimentos"), QStringLiteral("M")},
        {QStringLiteral("days"), ErpDbText::tr("generate: dias (até 36500)"), QStringLiteral("D")},
    });
    parser.addPositionalArgument(QStringLiteral("comando"), ErpDbText::tr("create, demo ou generate"));
    parser.addPositionalArgument(ErpDbText::tr("ARQUIVO"), ErpDbText::tr("o banco a criar; não pode existir"));
    code = 0;
    // parse, unlike process, returns on an error instead of ending the program, so the message and
    // exit code can be this tool's own.
    if (!parser.parse(args)) {
        code = usageError(parser.unknownOptionNames().isEmpty()
                              ? parser.errorText()
                              : ErpDbText::tr("opção desconhecida: %1").arg(parser.unknownOptionNames().constFirst()));
        return std::nullopt;
    }
    // Help and version come before the count of arguments, so they work without a command and a
    // file.
    if (parser.isSet(help)) {
        out() << parser.helpText() << "\n" << commands();
        return std::nullopt;
    }
    if (parser.isSet(version)) {
        out() << "erp-db " << QCoreApplication::applicationVersion() << "\n";
        return std::nullopt;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2) {
        // With more than two arguments, index 2 is the first one too many.
        code = usageError(positional.size() < 2 ? ErpDbText::tr("informe o comando e o arquivo")
                                                : ErpDbText::tr("argumento a mais: %1").arg(positional[2]));
        return std::nullopt;
    }
    Command c{positional[0], positional[1], {}};
    for (const QString &name : valued) {
        if (parser.isSet(name))
            c.options.insert(name, parser.value(name));
    }
    return c;
}

std::optional<erp::db::Chart> chartOption(const Command &c)
{
    // A missing option means separate; an empty result means that a value was given and is neither
    // of the two.
    const QString chart = c.options.value(QStringLiteral("chart"), QStringLiteral("separate"));
    if (chart == QLatin1String("unified"))
        return erp::db::Chart::Unified;
    if (chart == QLatin1String("separate"))
        return erp::db::Chart::Separate;
    return std::nullopt;
}

std::optional<qint64> positive(const Command &c, const char *name)
{
    // A missing option reads as an empty text, which does not convert, so it is refused just like
    // 0, -5 or abc.
    bool ok = false;
    const qint64 value = c.options.value(QLatin1String(name)).toLongLong(&ok);
    return ok && value > 0 ? std::optional<qint64>(value) : std::nullopt;
}

// Lets each command refuse options that parse accepts but the command would ignore, such as --days
// with demo.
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
    // The setting is not read when the option is present, so an option given empty does not fall
    // back to it.
    const QString given = c.options.contains(QStringLiteral("role-password"))
                              ? platform::db::checkedRolePassword({c.options.value(QStringLiteral("role-password")),
                                                                   QStringLiteral("--role-password")})
                              : erp::db::rolePasswordSetting().value;
    // create and demo insist on a password; generate passes false and may go on with an empty one,
    // which enables no role.
    if (given.isEmpty() && required)
        throw erp::db::SqliteFileError(
            QStringLiteral("a senha do papel ORBEK_USER não está configurada: informe --role-password, "
                           "ORBEK_ROLE_PASSWORD ou role_password em %1")
                .arg(erp::db::settingsFilePath())
                .toStdString());
    return given;
}

// An existing file is never touched, whatever else is wrong.
void refuseExisting(const QString &target)
{
    // A PostgreSQL target is a connection string rather than a path, so there is no file to look
    // for.
    if (!erp::db::isPostgresTarget(target) && QFile::exists(target))
        throw erp::db::SqliteFileError(QStringLiteral("o arquivo %1 já existe").arg(target).toStdString());
}

// A database that could not be finished is no database: nothing is left.
// A server database is made as a file first and written in one transaction.
template<typename Fill>
void writeWhole(const QString &target, Fill fill)
{
    // `fill` must write to the path it is handed and not to `target`: for PostgreSQL that path is
    // a file in a temporary folder, which is deleted when this block ends, after the copy.
    if (erp::db::isPostgresTarget(target)) {
        QTemporaryDir dir;
        if (!dir.isValid())
            throw erp::db::SqliteFileError("não foi possível criar uma pasta temporária");
        const QString file = dir.filePath(QStringLiteral("erp.db"));
        fill(file);
        erp::db::copyToPostgres(file, target);
        return;
    }
    // Must stay outside the try: the handler deletes `target`, so a refusal thrown inside it would
    // destroy the very file it protects. It repeats the check in run because time has passed since
    // then.
    refuseExisting(target);
    try {
        fill(target);
    } catch (...) {
        // The sequences live in a file of their own, which has to go together with the database.
        if (QFile::exists(target)) {
            QFile::remove(target);
            QFile::remove(erp::db::sequenceFilePath(target));
        }
        // Passed on after the clean-up, so that main reports the failure and exits with 1.
        throw;
    }
}

// Where the database went, as people may read it: a connection string may
// hold a password.
QString shown(const QString &target)
{
    return erp::db::isPostgresTarget(target) ? QStringLiteral("banco PostgreSQL") : target;
}

// Each command checks its options first, then that the target is free, then finds the password,
// and only then writes. Wrong use returns 2 through usageError; other failures leave as
// exceptions.
int run(const Command &c)
{
    QElapsedTimer timer;
    timer.start();
    // Every user of the machine reads a command line (ps).
    if (erp::db::isPostgresTarget(c.file) && !erp::db::splitConninfo(c.file).password.isEmpty())
        return usageError(ErpDbText::tr("a senha não pode ir na linha de comando: use o arquivo de senhas do "
                                        "PostgreSQL (~/.pgpass ou PGPASSFILE) ou a variável PGPASSWORD"));
    if (c.name == QLatin1String("create")) {
        if (!onlyOptions(c, {QStringLiteral("role-password")}))
            return usageError(ErpDbText::tr("create aceita só --role-password"));
        // Checked ahead of the password, so an existing file is reported even when no password is
        // configured.
        refuseExisting(c.file);
        const QString password = rolePassword(c, true);
        writeWhole(c.file, [&](const QString &file) { erp::db::createDatabase(file, password); });
        out() << "Banco de dados criado: " << shown(c.file) << "\n";
        return 0;
    }
    // create has returned by now and refuses --chart itself. The chart is checked before the
    // command's name, so an unknown command with a bad chart gets the message about the chart.
    const auto chart = chartOption(c);
    if (!chart)
        return usageError(ErpDbText::tr("plano de contas inválido: %1 (use unified ou separate)")
                              .arg(c.options.value(QStringLiteral("chart"))));
    if (c.name == QLatin1String("demo")) {
        if (!onlyOptions(c, {QStringLiteral("chart"), QStringLiteral("role-password")}))
            return usageError(ErpDbText::tr("demo aceita só --chart e --role-password"));
        refuseExisting(c.file);
        const QString password = rolePassword(c, true);
        // Filled inside the lambda but printed only after writeWhole returns, so no statement is
        // announced for a database that failed. For PostgreSQL the statements go to the current
        // folder, as the temporary one does not last.
        QStringList extratos;
        writeWhole(c.file, [&](const QString &file) {
            erp::db::writeDemo(file, *chart, password);
            // The bank's statements to try the reconciliation with, beside the file.
            extratos = erp::db::writeDemoStatements(
                file, erp::db::isPostgresTarget(c.file) ? QDir::currentPath() : QFileInfo(c.file).absolutePath());
        });
        out() << "Banco de demonstração criado: " << shown(c.file) << "\n";
        for (const QString &extrato : extratos)
            out() << "Extrato do banco: " << extrato << "\n";
        return 0;
    }
    if (c.name == QLatin1String("generate")) {
        const auto accounts = positive(c, "accounts");
        const auto movements = positive(c, "movements");
        const auto days = positive(c, "days");
        // The upper limits also make the casts to int below fit; the number of movements has no
        // limit here and stays 64 bits wide.
        if (!onlyOptions(c, {QStringLiteral("chart"), QStringLiteral("accounts"), QStringLiteral("movements"),
                             QStringLiteral("days"), QStringLiteral("role-password")}) ||
            !accounts || !movements || !days || *accounts > 100000 || *days > 36500)
            return usageError(ErpDbText::tr("generate pede --accounts (1 a 100000), --movements (1 ou mais) e "
                                            "--days (1 a 36500)"));
        refuseExisting(c.file);
        // `clearing` is not among the values, so it keeps its default, AsABank; the command line
        // offers no way to choose the other.
        const erp::db::GenerateOptions options{int(*accounts), *movements, int(*days), *chart, rolePassword(c, false)};
        writeWhole(c.file, [&](const QString &file) { erp::db::generateDatabase(file, options); });
        // The seconds are shown with a decimal comma, as in 12,3 s; the time covers the whole of
        // run up to here.
        out() << "Gerados " << *movements << " movimentos em " << *accounts << " contas e " << *days << " dias: "
              << shown(c.file) << " (" << QString::number(timer.elapsed() / 1000.0, 'f', 1).replace(u'.', u',') << " s)\n";
        return 0;
    }
    return usageError(ErpDbText::tr("comando desconhecido: %1 (use create, demo ou generate)").arg(c.name));
}

} // namespace

int main(int argc, char **argv)
{
    // Has to exist before app.arguments() is read, and its version is what --version prints.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("erp-db"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORBEK_VERSION));
    int code = 0;
    const auto command = parse(app.arguments(), code);
    if (!command)
        return code;
    // Exceptions from run end here as one line on stderr and exit code 1.
    try {
        return run(*command);
    } catch (const std::exception &e) {
        // The messages are built with toStdString, which gives UTF-8, so they are read back as
        // UTF-8 to keep the accents.
        err() << "erp-db: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
}
