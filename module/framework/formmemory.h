#pragma once
// What a screen remembers for its user between runs — the window's place
// and size, the grid's column widths, the last choices of its fields — in
// the user's own settings (QSettings, ~/.config/orbek/usuario.ini), apart
// for each database. A value the user never left may come from the site's
// settings file: its [demo] section names where a screen opens on the demo
// database (scripts/run writes it there); a real site has none.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

namespace orbek {

class FormMemory {
public:
    // `form`: the screen's name, under which its values are kept.
    explicit FormMemory(const QString &form);
    ~FormMemory();

    // The user's value from an earlier run, else the settings file's
    // [demo] value of the same key, else an invalid QVariant.
    QVariant value(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);

    // The group the values live under (screen, database).
    const QString &group() const { return m_group; }

private:
    QString m_group;
    // Kept open: Qt writes it back once, from the event loop or at the
    // latest when the screen goes, not once per value.
    std::unique_ptr<QSettings> m_user;
};

} // namespace orbek
