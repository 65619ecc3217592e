#pragma once
// What the component catalogue needs of the dialog that shows it: the progress bar the scans
// move, the pump that lets the user click while they run, the find boxes and the row counts and
// current cells of the two grids, and the Apply button.
#include <string>

namespace qv {

enum class FavoritesGrid { Components, References };

class FavoritesSurface {
public:
    virtual ~FavoritesSurface() = default;

    virtual void ProgressVisible(bool visible) = 0;
    virtual void ProgressMax(long max) = 0;
    virtual void ProgressMin(long min) = 0;
    virtual void ProgressValue(long value) = 0;
    // Lets the window system run what is pending, once.
    virtual void Pump() = 0;

    virtual std::string FindText(FavoritesGrid grid) = 0;
    virtual void GridRowCount(FavoritesGrid grid, long rows) = 0;
    virtual void GridRow(FavoritesGrid grid, long row) = 0;
    virtual void GridCol(FavoritesGrid grid, long col) = 0;

    virtual void ApplyEnabled(bool enabled) = 0;
};

}  // namespace qv
