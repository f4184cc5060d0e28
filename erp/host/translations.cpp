#include "erp/host/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace erp::host {

Translations::Translations(int language)
{
    static const char *const qtCatalogs[] = {"qtbase_pt_BR", "qtbase_es", "qtbase_en"};
    const int index = language >= 1 && language <= 3 ? language - 1 : 0;
    // The calendars' months and days and the file dialog's names follow the
    // chosen language, not the machine's LANG.
    static const QLocale locales[] = {QLocale(QLocale::Portuguese, QLocale::Brazil),
                                      QLocale(QLocale::Spanish, QLocale::Spain),
                                      QLocale(QLocale::English, QLocale::UnitedStates)};
    QLocale::setDefault(locales[index]);
    // Missing catalogs (qt6-translations-l10n not installed) leave Qt's English.
    if (m_qt.load(QLatin1String(qtCatalogs[index]), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qt);
    // Portuguese is the language of the sources: it has no catalog.
    static const char *const ownCatalogs[] = {nullptr, ":/host-i18n/orbek_es.qm", ":/host-i18n/orbek_en.qm"};
    if (ownCatalogs[index] && m_host.load(QLatin1String(ownCatalogs[index])))
        QCoreApplication::installTranslator(&m_host);
}

Translations::~Translations()
{
    QCoreApplication::removeTranslator(&m_host);
    QCoreApplication::removeTranslator(&m_qt);
}

} // namespace erp::host
