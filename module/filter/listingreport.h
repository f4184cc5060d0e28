#pragma once
// "&Imprime" of the list forms: the listing of a grid, previewed.

class QString;
namespace platform::ui {
class DbGrid;
class GridTableView;
}

namespace orbek {

namespace filter {

// Creates a TF_Listagem owned by the module application into F_Listagem,
// builds it from `grid`, titles it, previews it and destroys it, also when a
// step fails.
void previewGridListing(platform::ui::DbGrid &grid, const QString &title);
// The same with a TF_Listagem5 built from a table view or a banded one.
void previewViewListing(platform::ui::GridTableView &view, const QString &title);
// Makes previewGridListing the list forms' listing, and takes it away.
void registerListingReport();
void unregisterListingReport();

} // namespace filter

} // namespace orbek
