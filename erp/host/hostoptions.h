#pragma once
// The host's command line:
//   orbek-host --db ARQUIVO [--language 1|2|3] [--company N] [--user NOME]
//              [--modeless] [--module ARQUIVO] [--screenshot ARQUIVO.png]

#include <QString>
#include <QStringList>
#include <optional>

namespace host {

struct HostOptions {
    QString database;                              // the ERP database file; made with the demo data when missing
    int language = 1;                              // 1 Portuguese, 2 Spanish, 3 English
    int company = 1;
    QString user = QStringLiteral("ORBEK$ADMIN");
    bool modeless = false;
    QString module;                                // empty: beside the host's executable
    QString screenshot;                            // a picture of the screen, then the host ends
};

struct ParsedOptions {
    std::optional<HostOptions> options;
    QString error; // for people, when options is empty
};

// `arguments` without the program's name.
ParsedOptions parseOptions(const QStringList &arguments);
QString usage();

} // namespace host
