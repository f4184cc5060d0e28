#pragma once
// The host's command line, read with QCommandLineParser before any window
// system is touched, so that --help and --version work without a display:
//   orbek-host --db ARQUIVO|URI [--language 1|2|3] [--company N] [--user NOME]
//              [--modeless] [--module ARQUIVO] [--screenshot ARQUIVO.png]
//   orbek-host --help | --version

#include <QString>
#include <QStringList>
#include <optional>

namespace erp::host {

struct HostOptions {
    QString database;                              // the ERP database file or PostgreSQL URI; gets the demo data when empty
    int language = 1;                              // 1 Portuguese, 2 Spanish, 3 English
    int company = 1;
    QString user = QStringLiteral("ORBEK$ADMIN");
    bool modeless = false;
    QString module;                                // empty: beside the host's executable
    QString screenshot;                            // a picture of the screen, then the host ends
    bool conciliacao = false;                      // --tela conciliacao: the reconciliation screen
};

struct ParsedOptions {
    std::optional<HostOptions> options;
    QString error;  // for people, when neither options nor text
    QString text;   // --help or --version: print it and end well
};

// The language that --language asks for (1 when none or not 1 to 3), found
// before the whole line is read, so that the help and the errors come in it.
int requestedLanguage(const QStringList &arguments);

// `arguments` with the program's name first, as QCoreApplication gives them.
// Texts come through the translators installed when it runs.
ParsedOptions parseOptions(const QStringList &arguments);

} // namespace erp::host
