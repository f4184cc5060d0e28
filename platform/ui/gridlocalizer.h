#pragma once
// The data grid's built-in texts (its note on an empty grid, its sorting
// hints, ...) in the language that a translation file chooses, so that a
// site can translate them without a new build.
//
// The file is UTF-8 text: a "[Name]" line opens the section of a language,
// languages numbered from 0 in the order the file gives them; under it,
// "Identifier=text" lines give that language's texts. Blank lines and lines
// starting with ';' or '#' are ignored; blanks around names and texts are
// dropped. A grid asks gridText() for each of its texts, by identifier and
// with its own Portuguese text, and shows the active localizer's text when
// the chosen language has one.

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::ui {

class GridLocalizer {
    Q_DECLARE_TR_FUNCTIONS(GridLocalizer)

public:
    GridLocalizer() = default;
    // An active localizer stops being the grids' source when it goes.
    ~GridLocalizer();
    GridLocalizer(const GridLocalizer &) = delete;
    GridLocalizer &operator=(const GridLocalizer &) = delete;

    // Replaces the languages with the file's. Throws platform::Error naming
    // the file, and the line when one is malformed; the languages loaded
    // before stay then.
    void loadFromFile(const QString &path);
    QStringList languages() const;

    int languageIndex() const { return m_index; }
    // An index the file does not define leaves every built-in text.
    void setLanguageIndex(int index) { m_index = index; }

    // At most one localizer is active in the process; activating one
    // deactivates the other.
    bool active() const;
    void setActive(bool active);

    // The chosen language's text, or a null string when it has none.
    QString text(const QString &id) const;

private:
    struct Language {
        QString name;
        QHash<QString, QString> texts;
    };
    QList<Language> m_languages;
    int m_index = 0;
};

// The text a grid shows for `id`: the active localizer's, else `builtIn`.
QString gridText(const QString &id, const QString &builtIn);

} // namespace platform::ui
