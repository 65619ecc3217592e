// The filtered views behind the two grids: one pass over a catalogue, keeping the positions of
// the entries whose description holds the find text and that pass the header filters.
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"
#include "projecttools/favorites/FavoritesCatalogue.h"

namespace qv {

void FavoritesCatalogue::FindComponents() {
    FindRows(FavoritesGrid::Components, "FindComponents", m_colComponents, m_alComponentRows,
             m_bComponentFavoritesOnly, m_bComponentProjectOnly);
}

void FavoritesCatalogue::FindReferences() {
    FindRows(FavoritesGrid::References, "FindReferences", m_colReferences, m_alReferenceRows,
             m_bReferenceFavoritesOnly, m_bReferenceProjectOnly);
}

void FavoritesCatalogue::FindRows(FavoritesGrid grid, const char* procedure, const ComponentCatalogue& catalogue,
                                  std::vector<long>& rows, bool favoritesOnly, bool projectOnly) {
    vb::ErrorTrap trap(ObjectName, procedure);
    std::string find;
    trap([&] { find = vb::UCase(surface_.FindText(grid)); });
    trap([&] {
        rows.assign(1, 0);
        rows.reserve(static_cast<std::size_t>(catalogue.Count()) + 2);
        long position = 0;
        for (const auto& entry : catalogue) {
            ++position;
            bool shown = vb::UCase(entry->Description).find(find) != std::string::npos;
            if (favoritesOnly) shown = shown && entry->Favorite;
            if (projectOnly) shown = shown && entry->Project;
            if (shown) rows.push_back(position);
        }
    });
    const long count = static_cast<long>(rows.size()) - 1;
    trap([&] { surface_.GridRowCount(grid, count); });
    trap([&] { surface_.Pump(); });
    // An empty view has no row 1 to move to.
    if (count == 0) return;
    trap([&] { surface_.GridRow(grid, 1); });
    trap([&] { surface_.GridCol(grid, 2); });
    trap([&] { surface_.GridCol(grid, 1); });
}

}  // namespace qv
