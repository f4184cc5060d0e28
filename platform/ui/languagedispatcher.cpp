/*
 * Keeps at most one translator of its own installed in the application and swaps it when the
 * active number changes; the new catalog is loaded first, so a failed load leaves translator and
 * number as they were.
 */
#include "platform/ui/languagedispatcher.h"

#include "platform/core/errors.h"

#include <QCoreApplication>
#include <QTranslator>

namespace platform::ui {

LanguageDispatcher::LanguageDispatcher(QList<Language> languages, QObject *parent)
    : QObject(parent)
    , m_languages(std::move(languages))
{
}

LanguageDispatcher::~LanguageDispatcher()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

void LanguageDispatcher::setActiveLanguage(int number)
{
    if (number == m_active)
        return;
    const bool listed = number >= 1 && number <= m_languages.size();
    // Numbers count from 1 and the list from 0: with three languages, 3 reads m_languages[2],
    // while 0 or 4 gives no catalog.
    const QString catalog = listed ? m_languages[number - 1].catalog : QString();

    std::unique_ptr<QTranslator> translator;
    if (!catalog.isEmpty()) {
        translator = std::make_unique<QTranslator>();
        if (!translator->load(catalog))
            throw Error(tr("Não foi possível carregar as traduções do idioma %1 (%2).")
                            .arg(m_languages[number - 1].name, catalog));
    }
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator = std::move(translator);
    if (m_translator)
        QCoreApplication::installTranslator(m_translator.get());
    m_active = number;
    // Emitted last, so a slot that asks activeLanguage() already gets the new number.
    emit languageChanged(number);
}

} // namespace platform::ui
