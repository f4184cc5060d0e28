// orbek-host: stands in for the ERP's main program. It opens its connection
// to the ERP database, writes the module's session rows, loads the module
// with dlopen and calls DBSync, ex_movimento_bancario and LibExit.

#include "erp/db/postgres_target.h"
#include "erp/host/hostconnection.h"
#include "erp/host/hostoptions.h"
#include "erp/host/hosttext.h"
#include "erp/host/modulelibrary.h"
#include "erp/host/processguard.h"
#include "erp/host/screenshot.h"
#include "erp/host/sitechecks.h"
#include "erp/host/translations.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

void closeWindows()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->close();
    }
}

// Errors of the module are turned into text here, while its code is loaded.
QString runModule(erp::host::ModuleLibrary &module, erp::host::HostConnection &connection, const erp::host::HostOptions &options)
{
    try {
        module.dbSync(connection.handle());
        const auto abre = [&](bool modal) {
            options.conciliacao ? module.exConciliacaoBancaria(modal) : module.exMovimentoBancario(modal);
        };
        if (!options.modeless) {
            abre(true);
            return QString();
        }
        abre(false);
        QString screenshotFailure;
        if (!options.screenshot.isEmpty()) {
            QTimer::singleShot(0, [&] {
                try {
                    erp::host::saveScreenshot(options.screenshot);
                } catch (const std::exception &e) {
                    screenshotFailure = QString::fromUtf8(e.what());
                }
                // Closing the module's main screen ends the event loop.
                closeWindows();
            });
        }
        QApplication::exec();
        return screenshotFailure;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Before any secret is read.
    erp::host::disableCoreDumps();
    erp::host::HostOptions options;
    {
        // The arguments are read, and --help answered, before any window
        // system is touched: they work without a display.
        QCoreApplication reader(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("orbek-host"));
        QCoreApplication::setApplicationVersion(QStringLiteral(ORBEK_VERSION));
        const erp::host::Translations translations(erp::host::requestedLanguage(reader.arguments()));
        const erp::host::ParsedOptions parsed = erp::host::parseOptions(reader.arguments());
        if (!parsed.text.isEmpty()) {
            out() << parsed.text;
            return 0;
        }
        if (!parsed.options) {
            err() << "orbek-host: " << parsed.error << "\n"
                  << erp::host::HostText::tr("Use orbek-host --help para ver as opções.") << Qt::endl;
            return 2;
        }
        options = *parsed.options;
        // Qt would abort with its own message, code 134.
        const QString noDisplay = erp::host::displayProblem(!options.screenshot.isEmpty());
        if (!noDisplay.isEmpty()) {
            err() << "orbek-host: " << noDisplay << Qt::endl;
            return 1;
        }
    }
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orbek-host"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORBEK_VERSION));
    const erp::host::Translations translations(options.language);
    // The module's main screen decides when the host ends, as the ERP's own
    // main window does; a last window closing is not enough.
    QApplication::setQuitOnLastWindowClosed(false);
    QString failure;
    try {
        erp::host::HostConnection connection(options.database, options.user, options.company);
        if (connection.madeDemo())
            // A connection string may hold a password: only a file is named.
            out() << erp::host::HostText::tr("Banco de demonstração criado: %1")
                         .arg(erp::db::isPostgresTarget(options.database) ? erp::host::HostText::tr("banco PostgreSQL")
                                                                          : options.database)
                  << Qt::endl;
        connection.writeSessionRows(
            erp::host::moduleParameters(options.database, options.user, options.language, options.company));
        try {
            erp::host::ModuleLibrary module(options.module.isEmpty() ? erp::host::ModuleLibrary::defaultPath()
                                                                     : options.module);
            failure = runModule(module, connection, options);
            module.unload();
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        // A module that did not start did not take its rows.
        if (!failure.isEmpty())
            connection.removeSessionRows();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        err() << "orbek-host: " << failure << Qt::endl;
        return 1;
    }
    return 0;
}
