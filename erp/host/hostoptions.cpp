/*
 * Turns the host's argument list into exactly one of three results: checked options, an error, or
 * a text to print. The main program first takes the language from a quick scan of the raw
 * arguments, installs the translators for it, and only then runs the full parse, because the help
 * and the errors are translated at the moment they are built. The full parse stops at the first
 * problem it meets. Numbers go through one range check that both passes share, and nothing is kept
 * between calls.
 */
#include "erp/host/hostoptions.h"

#include "erp/db/postgres_target.h"
#include "erp/host/hosttext.h"

#include <QCommandLineParser>

namespace erp::host {

namespace {

// Both bounds are included. Text that is empty, not a whole number or too large for an int gives
// nullopt, as does a value out of range: with bounds 1 and 3, "3" gives 3, while "4" and "x" give
// nullopt.
std::optional<int> number(const QString &text, int lowest, int highest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // A failed toInt returns 0, so `ok` has to be tested as well: the range alone would let a
    // failure through wherever 0 is allowed.
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// Appended to the parser's own help text, which knows the options but not the settings file, the
// environment variables or the exit codes.
QString epilog()
{
    return HostText::tr(
        "\nConfigurações (arquivo INI, seção [database]): server_name, password, role_password.\n"
        "O arquivo é $ORBEK_CONFIG, senão orbek.ini ao lado do programa, senão ~/.config/orbek/orbek.ini;\n"
        "o modelo é config/orbek.ini. A seção [demo] (empresa, conta, data) escolhe onde a tela\n"
        "abre no banco de demonstração.\n"
        "\nVariáveis de ambiente:\n"
        "  ORBEK_CONFIG         arquivo de configurações\n"
        "  ORBEK_SERVER_NAME    banco de dados (vence server_name)\n"
        "  ORBEK_PASSWORD       senha do usuário orbek$admin (vence password)\n"
        "  ORBEK_ROLE_PASSWORD  senha do papel ORBEK_USER (vence role_password)\n"
        "  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM  onde a tela é mostrada\n"
        "\nSaída: 0 tudo certo; 1 falha (banco, configuração, módulo, tela); 2 argumento inválido.\n");
}

} // namespace

// Never fails: a bad value falls back to 1 here, and parseOptions refuses it later with a message.
// "--language 7" therefore gets its error in Portuguese.
int requestedLanguage(const QStringList &arguments)
{
    // Starts at 1 to skip the program's name. Both spellings are recognised, "--language 3" and
    // "--language=3"; the prefix of the second is 11 characters long, hence mid(11). A
    // "--language" that ends the line has no value and is passed over.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString value;
        if (arguments[i] == u"--language" && i + 1 < arguments.size())
            value = arguments[i + 1];
        else if (arguments[i].startsWith(u"--language="))
            value = arguments[i].mid(11);
        else
            continue;
        // The first occurrence decides, even when its value is invalid.
        return number(value, 1, 3).value_or(1);
    }
    return 1;
}

// The order of the checks decides which message a line with several mistakes gets. Options with a
// default value need no test for absence, since value() then returns the default.
ParsedOptions parseOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(HostText::tr(
        "Programa principal do ERP, até onde o módulo \"Movimento de Contas\" o vê: abre o banco de dados\n"
        "(criando o de demonstração quando o arquivo não existe), carrega o módulo e abre a tela."));
    // Makes "-db" mean "--db"; by default the parser would read it as the two short options -d and
    // -b.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption db(QStringLiteral("db"),
                                HostText::tr("banco de dados do ERP: um arquivo SQLite, ou um banco PostgreSQL dado por "
                                             "uma URI (postgresql://...) ou \"host=... dbname=...\"; recebe os dados "
                                             "de demonstração se não existir ou estiver vazio"),
                                HostText::tr("ARQUIVO"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      HostText::tr("idioma: 1 português (padrão), 2 espanhol, 3 inglês"),
                                      QStringLiteral("1|2|3"), QStringLiteral("1"));
    const QCommandLineOption company(QStringLiteral("company"), HostText::tr("empresa padrão"), QStringLiteral("N"),
                                     QStringLiteral("1"));
    const QCommandLineOption user(QStringLiteral("user"), HostText::tr("usuário do banco de dados"),
                                  HostText::tr("NOME"), QStringLiteral("ORBEK$ADMIN"));
    const QCommandLineOption modeless(QStringLiteral("modeless"),
                                      HostText::tr("abre a tela sem esperar por ela; o programa termina quando ela é "
                                                   "fechada"));
    const QCommandLineOption module(QStringLiteral("module"),
                                    HostText::tr("biblioteca do módulo (padrão: ao lado do programa)"),
                                    HostText::tr("ARQUIVO"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        HostText::tr("grava uma imagem da tela aberta e termina; sem tela, usa a "
                                                     "plataforma offscreen"),
                                        HostText::tr("ARQUIVO.png"));
    const QCommandLineOption tela(QStringLiteral("tela"),
                                  HostText::tr("a tela que o módulo abre: movimento (padrão) ou conciliacao"),
                                  HostText::tr("TELA"), QStringLiteral("movimento"));
    parser.addOptions({db, language, company, user, modeless, module, screenshot, tela});

    const auto fail = [](const QString &error) { return ParsedOptions{std::nullopt, error, QString()}; };
    // parse() only reports failure, whereas process() would print and end the program itself. The
    // caller keeps control of the output and the exit code.
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty())
            return fail(HostText::tr("opção desconhecida: %1").arg(parser.unknownOptionNames().constFirst()));
        return fail(parser.errorText());
    }
    // Answered before the values are checked, so "--help --company 0" still prints the help. An
    // unknown option has already failed above.
    if (parser.isSet(help))
        return {std::nullopt, QString(), parser.helpText() + epilog()};
    if (parser.isSet(version))
        return {std::nullopt, QString(),
                QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n'};
    if (!parser.positionalArguments().isEmpty())
        return fail(HostText::tr("argumento desconhecido: %1").arg(parser.positionalArguments().constFirst()));

    HostOptions options;
    // Compared exactly, case included. An empty value is refused here too, so this option is not
    // in the loop below.
    const QString telaPedida = parser.value(tela);
    if (telaPedida != u"movimento" && telaPedida != u"conciliacao")
        return fail(HostText::tr("tela desconhecida: %1 (movimento ou conciliacao)").arg(telaPedida));
    options.conciliacao = telaPedida == u"conciliacao";
    // Tells an option given with an empty value, such as "--db=", from one not given: the first
    // yields nullopt, the second its default or an empty string.
    const auto valued = [&](const QCommandLineOption &option) -> std::optional<QString> {
        const QString value = parser.value(option);
        if (parser.isSet(option) && value.isEmpty())
            return std::nullopt;
        return value;
    };
    // Language and company are left out because number() already refuses empty text.
    for (const QCommandLineOption *option : {&db, &user, &module, &screenshot}) {
        if (!valued(*option))
            return fail(HostText::tr("falta o valor de --%1").arg(option->names().constFirst()));
    }
    options.database = parser.value(db);
    options.user = parser.value(user);
    options.module = parser.value(module);
    options.screenshot = parser.value(screenshot);
    // A screenshot implies modeless: the picture is taken from the event loop after the opening
    // call has returned, and a modal call would wait for the screen to be closed.
    options.modeless = parser.isSet(modeless) || !options.screenshot.isEmpty();
    const auto chosenLanguage = number(parser.value(language), 1, 3);
    if (!chosenLanguage)
        return fail(HostText::tr("idioma inválido: %1 (use 1, 2 ou 3)").arg(parser.value(language)));
    options.language = *chosenLanguage;
    const auto chosenCompany = number(parser.value(company), 1, 9999);
    if (!chosenCompany)
        return fail(HostText::tr("empresa inválida: %1").arg(parser.value(company)));
    options.company = *chosenCompany;
    // Reached only when --db is missing, since an empty value was refused above.
    if (options.database.isEmpty())
        return fail(HostText::tr("informe o banco de dados com --db ARQUIVO"));
    // Every user of the machine reads a command line (ps).
    if (erp::db::isPostgresTarget(options.database) && !erp::db::splitConninfo(options.database).password.isEmpty())
        return fail(HostText::tr("a senha não pode ir na linha de comando (--db): use o arquivo de senhas do "
                                 "PostgreSQL (~/.pgpass ou PGPASSFILE) ou a variável ORBEK_PASSWORD"));
    // Error and text stay empty: the caller tests the text first, then whether options are
    // present.
    return {options, QString(), QString()};
}

} // namespace erp::host
