/*
 * Holds the hooks through which the list form reaches its dialogs, and converts string lists to
 * and from comma text. Each hook is an empty function until a unit assigns one, and calling it
 * empty throws std::bad_function_call.
 */
#include "module/framework/listcommands.h"

namespace orbek {

namespace framework {

FilterBuilderFactory &filterBuilderFactory()
{
    // Built on the first call, so a registration made during static initialisation finds it ready.
    static FilterBuilderFactory factory;
    return factory;
}

ViewListingReport &viewListingReport()
{
    static ViewListingReport report;
    return report;
}

ListingReport &listingReport()
{
    static ListingReport report;
    return report;
}

QString toCommaText(const QStringList &items)
{
    QStringList quoted;
    for (QString item : items) {
        if (item.contains(QLatin1Char(',')) || item.contains(QLatin1Char(' ')) || item.contains(QLatin1Char('"')))
            item = QLatin1Char('"') + item.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
        quoted << item;
    }
    return quoted.join(QLatin1Char(','));
}

QStringList fromCommaText(const QString &text)
{
    QStringList items;
    QString item;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one character; a single one ends the
            // quoted part.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                item += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                item += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            // Marks an item even if the quotes hold nothing: a pair of quotes alone gives one
            // empty item, an empty text gives no items.
            any = true;
        } else if (c == QLatin1Char(',')) {
            items << item.trimmed();
            item.clear();
        } else {
            item += c;
            any = true;
        }
    }
    // Adds the last item, which no comma closes; "a," therefore gives "a" and an empty item.
    if (any || !items.isEmpty())
        items << item.trimmed();
    return items;
}

} // namespace framework

} // namespace orbek
