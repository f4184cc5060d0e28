/*
 * Parses a translation file into one text table per language and looks up grid texts in it.
 * loadFromFile() fills the tables, the language index picks one, and setActive() puts the
 * localizer in a process-wide pointer that gridText() reads. Until all three agree, gridText()
 * falls back to the caller's own text.
 */
#include "platform/ui/gridlocalizer.h"

#include "platform/core/errors.h"

#include <QFile>
#include <QStringDecoder>

namespace platform::ui {

namespace {

GridLocalizer *s_active = nullptr;

} // namespace

GridLocalizer::~GridLocalizer()
{
    // Does nothing unless this one is active, so another active localizer stays in place.
    setActive(false);
}

void GridLocalizer::loadFromFile(const QString &path)
{
    const auto failure = [&](const QString &reason) {
        return Error(tr("O arquivo de traduções da grade %1 não pôde ser lido: %2").arg(path, reason));
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw failure(file.errorString());
    // Stateless makes a character cut off at the end of the file count as an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString content = decoder.decode(file.readAll());
    if (decoder.hasError())
        throw failure(tr("o texto não está em UTF-8."));

    // Filled aside and moved in at the end, so a throw midway leaves m_languages untouched.
    QList<Language> languages;
    const QStringList lines = content.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const QString name = line.endsWith(QLatin1Char(']')) ? line.mid(1, line.size() - 2).trimmed() : QString();
            if (name.isEmpty())
                throw failure(tr("linha %1: nome de idioma inválido.").arg(i + 1));
            languages.append({name, {}});
            continue;
        }
        // The first '=' splits the line: "A=b=c" gives "A" the text "b=c".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString id = line.left(equals).trimmed();
        if (equals < 0 || id.isEmpty())
            throw failure(tr("linha %1: esperava-se \"Identificador=texto\".").arg(i + 1));
        if (languages.isEmpty())
            throw failure(tr("linha %1: texto fora da seção de um idioma.").arg(i + 1));
        // A repeated identifier keeps its last text.
        languages.last().texts.insert(id, line.mid(equals + 1).trimmed());
    }
    m_languages = std::move(languages);
}

QStringList GridLocalizer::languages() const
{
    QStringList names;
    for (const Language &language : m_languages)
        names.append(language.name);
    return names;
}

bool GridLocalizer::active() const
{
    return s_active == this;
}

void GridLocalizer::setActive(bool active)
{
    if (active)
        s_active = this;
    else if (s_active == this)
        s_active = nullptr;
}

QString GridLocalizer::text(const QString &id) const
{
    if (m_index < 0 || m_index >= m_languages.size())
        return QString();
    return m_languages[m_index].texts.value(id);
}

QString gridText(const QString &id, const QString &builtIn)
{
    const QString translated = s_active ? s_active->text(id) : QString();
    // isNull(), not isEmpty(): an empty text that is not null is shown as it is.
    return translated.isNull() ? builtIn : translated;
}

} // namespace platform::ui
