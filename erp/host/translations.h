#pragma once
// The host's texts and Qt's own (the edit menus' Desfazer, Recortar,
// Copiar, Colar; the standard buttons) in the language chosen with
// --language: installed while the object lives. The default locale (names
// of months and days) follows that language too.

#include <QTranslator>

namespace erp::host {

class Translations {
public:
    // 1 Portuguese, 2 Spanish, 3 English; anything else is Portuguese.
    explicit Translations(int language);
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

private:
    QTranslator m_qt;
    QTranslator m_host;
};

} // namespace erp::host
