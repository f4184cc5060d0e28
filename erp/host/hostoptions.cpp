#include "erp/host/hostoptions.h"

#include <QCoreApplication>

namespace host {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("orbek-host", text);
}

std::optional<int> number(const QString &text, int lowest, int highest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

} // namespace

QString usage()
{
    return tr("Uso: orbek-host --db ARQUIVO [--language 1|2|3] [--company N] [--user NOME] [--modeless]\n"
              "                  [--module ARQUIVO] [--screenshot ARQUIVO.png]\n"
              "  --db          banco de dados do ERP (SQLite); criado com os dados de demonstração se não existir\n"
              "  --language    idioma do módulo: 1 português (padrão), 2 espanhol, 3 inglês\n"
              "  --company     empresa padrão (1)\n"
              "  --user        usuário do banco de dados (ORBEK$ADMIN)\n"
              "  --modeless    abre a tela sem esperar por ela; o programa termina quando ela é fechada\n"
              "  --module      biblioteca do módulo (padrão: ao lado do programa)\n"
              "  --screenshot  grava uma imagem da tela aberta sem esperar e termina\n");
}

ParsedOptions parseOptions(const QStringList &arguments)
{
    HostOptions options;
    const auto fail = [](const QString &error) { return ParsedOptions{std::nullopt, error}; };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &name = arguments[i];
        if (name == u"--modeless") {
            options.modeless = true;
            continue;
        }
        static const QStringList valued = {QStringLiteral("--db"), QStringLiteral("--language"),
                                           QStringLiteral("--company"), QStringLiteral("--user"),
                                           QStringLiteral("--module"), QStringLiteral("--screenshot")};
        if (!valued.contains(name))
            return fail(tr("argumento desconhecido: %1").arg(name));
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
            return fail(tr("falta o valor de %1").arg(name));
        const QString value = arguments[++i];
        if (name == u"--db") {
            options.database = value;
        } else if (name == u"--language") {
            const auto language = number(value, 1, 3);
            if (!language)
                return fail(tr("idioma inválido: %1 (use 1, 2 ou 3)").arg(value));
            options.language = *language;
        } else if (name == u"--company") {
            const auto company = number(value, 1, 9999);
            if (!company)
                return fail(tr("empresa inválida: %1").arg(value));
            options.company = *company;
        } else if (name == u"--user") {
            options.user = value;
        } else if (name == u"--module") {
            options.module = value;
        } else {
            options.screenshot = value;
            options.modeless = true;
        }
    }
    if (options.database.isEmpty())
        return fail(tr("informe o banco de dados com --db ARQUIVO"));
    return {options, QString()};
}

} // namespace host
