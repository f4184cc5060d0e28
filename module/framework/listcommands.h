#pragma once
// What the list form asks of the filter builder and of the grid listing
// report. Their dialogs live in their own units, which register a factory
// here when the module loads (the framework does not depend on them).

#include "platform/core/variant.h"
#include "platform/db/driver.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform::db {
class Query;
}
namespace platform::ui {
class DbGrid;
class GridTableView;
}

namespace orbek {

namespace framework {

class FilterBuilder {
public:
    virtual ~FilterBuilder() = default;

    struct Parameter {
        platform::Variant value;
        QString name;
        platform::db::FieldType dataType = platform::db::FieldType::Unknown;
    };

    // Handed in before Filtro, read back after it.
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    QString MemoWhere;                // the condition text
    QStringList ListFieldOrderSelect; // the chosen ordering
    std::vector<Parameter> ParametersValues;

    // The new SQL text of `mainTable`; with `Oculto` the builder applies its
    // state without showing itself.
    virtual QString Filtro(platform::db::Query &mainTable, bool Oculto) = 0;
};

using FilterBuilderFactory = std::function<std::unique_ptr<FilterBuilder>()>;
// Previews a grid as a listing under `title`.
using ListingReport = std::function<void(platform::ui::DbGrid &grid, const QString &title)>;
// Previews a grid table view (plain or banded) as a listing under `title`.
using ViewListingReport = std::function<void(platform::ui::GridTableView &view, const QString &title)>;

FilterBuilderFactory &filterBuilderFactory();
ListingReport &listingReport();
ViewListingReport &viewListingReport();

// Lists as comma text: items with blanks, commas or double quotes are
// double-quoted, inner quotes doubled; reading undoes it.
QString toCommaText(const QStringList &items);
QStringList fromCommaText(const QString &text);

} // namespace framework

} // namespace orbek
