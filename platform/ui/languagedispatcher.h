#pragma once
// Switches the interface language of the running program. Languages are
// numbered from 1 in the order given; the first is the language the source
// texts are written in, each other one has a Qt translation catalog. Making
// a language active installs its catalog, so every window receives a
// LanguageChange event and retranslates itself; components that keep texts
// of their own follow languageChanged().

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class QTranslator;

namespace platform::ui {

class LanguageDispatcher : public QObject {
    Q_OBJECT

public:
    struct Language {
        QString name;
        QString catalog; // a .qm file or resource; empty: the source texts
    };

    explicit LanguageDispatcher(QList<Language> languages, QObject *parent = nullptr);
    // Takes its catalog away again: the texts return to the source language.
    ~LanguageDispatcher() override;

    const QList<Language> &languages() const { return m_languages; }
    int activeLanguage() const { return m_active; }
    // A number outside the list is kept and passed on as it is; the texts
    // are then the source language's. A catalog that cannot be loaded
    // throws platform::Error, and the language in force stays.
    void setActiveLanguage(int number);

signals:
    void languageChanged(int number);

private:
    QList<Language> m_languages;
    int m_active = 1;
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace platform::ui
