/*
 * Shows a print preview of a grid or a table view and plugs that ability into the list forms. One
 * template does the work for both report classes: create, publish through the global pointer,
 * fill, title, preview, destroy. Registration stores the two entry functions in the framework's
 * slots, which the list forms can use without knowing the report classes.
 */
#include "module/filter/listingreport.h"

#include "module/filter/U_Listagem.h"
#include "module/filter/U_Listagem5.h"
#include "module/framework/listcommands.h"
#include "platform/ui/moduleapplication.h"

#include <QScopeGuard>
#include <memory>

namespace orbek {

namespace filter {

namespace {

// The listing lives for one print: created into its global, built, titled,
// previewed and destroyed, also when a step fails.
template <class Listing, class Source>
void previewListing(Listing *&global, Source &source, const QString &title)
{
    const auto listing = std::make_unique<Listing>(platform::ui::ModuleApplication::instance());
    global = listing.get();
    // Declared after the listing, so it runs before the listing is destroyed: the global never
    // points to a deleted report, even when an exception leaves the function.
    const auto forget = qScopeGuard([&global] { global = nullptr; });
    listing->CriaRelatorio(source);
    listing->QRLabel1->caption = title;
    listing->preview();
}

} // namespace

void previewGridListing(platform::ui::DbGrid &grid, const QString &title)
{
    previewListing(F_Listagem, grid, title);
}

void previewViewListing(platform::ui::GridTableView &view, const QString &title)
{
    previewListing(F_Listagem5, view, title);
}

void registerListingReport()
{
    framework::listingReport() = previewGridListing;
    framework::viewListingReport() = previewViewListing;
}

void unregisterListingReport()
{
    // Emptied so that the framework keeps no pointer to functions of a module that is being
    // unloaded.
    framework::listingReport() = nullptr;
    framework::viewListingReport() = nullptr;
}

} // namespace filter

} // namespace orbek
