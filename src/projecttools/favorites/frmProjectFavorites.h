#pragma once
// The Components and References dialog: every control library and type library registered on the
// machine in two unbound grids ("Component"/"Reference", "Favorite", "Project" tick boxes), with
// a find box each (Enter refilters), header filters ("Favorite" and "Project" headers toggle a
// favorites-only and a project-only view, marked by the header style "Selected"), and "&Apply",
// which writes the ticked favorites and project members (FavoritesCatalogue). The scans run when
// the dialog is shown, which is already visible and lets events run meanwhile; the references
// grid is filled on the first visit of its tab after loading.
//
// A component already in the project cannot be unticked there ("Cannot remove component from
// project."); any row change enables "&Apply"; "&Cancel" hides the dialog without writing, its
// close box unloads it. Opened without the add-in object (from the quick-add dialog), it reports
// through the add-in's own error report, as every dialog here does.
#include <vector>

#include "host/ToolDialog.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "projecttools/favorites/FavoritesCatalogue.h"
#include "projecttools/favorites/FavoritesSurface.h"

namespace qv {

class ctlErrorShow;

class frmProjectFavorites : public ToolDialog, public FavoritesSurface {
public:
    static constexpr const char* FormName = "frmProjectFavorites";
    static constexpr const char* SelectedStyle = "Selected";

    frmProjectFavorites();

    // Makes the dialog known to the add-in object under its form name (a new one per opening).
    static void Register();

    void ShowMe() override;

    FavoritesCatalogue& Catalogue() { return catalogue_; }
    // The reads of ShowMe have ended.
    bool ReadsDone() const { return m_bLoaded; }

    ui::TabStrip& TabStrip1;
    ui::PictureBox& picTab(int index) const;
    ui::Label& lblFind(int index) const;
    ui::TextBox& txtFind;
    ui::Grid& grdComponents;
    ui::Frame& fraControls;
    ui::Label& lblPath;
    ui::TextBox& txtFindReference;
    ui::Grid& grdReferences;
    ui::Frame& fraReference;
    ui::Label& lblReference;
    ui::ProgressBar& barStatus;
    ctlErrorShow& ctlErrorShow1;
    ui::CommandButton& cmdApply;
    ui::CommandButton& cmdCancel;

    // What the catalogue asks of the dialog.
    void ProgressVisible(bool visible) override;
    void ProgressMax(long max) override;
    void ProgressMin(long min) override;
    void ProgressValue(long value) override;
    void Pump() override;
    std::string FindText(FavoritesGrid grid) override;
    void GridRowCount(FavoritesGrid grid, long rows) override;
    void GridRow(FavoritesGrid grid, long row) override;
    void GridCol(FavoritesGrid grid, long col) override;
    void ApplyEnabled(bool enabled) override;

private:
    void Layout();
    void PageSetUp(int index, ui::TextBox& find, ui::Grid& grid, ui::Frame& frame, ui::Label& label);
    void GridSetUp(ui::Grid& grid, const char* firstColumn, bool flags);
    void EventsConnect();

    ui::Grid& GridOf(FavoritesGrid grid);
    // The catalogue entry the grid's row shows; nullptr for a row outside the current view.
    clsComponent* Entry(FavoritesGrid grid, long row);
    void UnboundReadData(FavoritesGrid grid, long row, std::vector<dao::Value>& values);
    void UnboundUpdate(FavoritesGrid grid, long row, const std::vector<dao::Value>& values);
    void RowColChange(FavoritesGrid grid);
    void grdComponents_BeforeColEdit(const std::string& key, bool& cancel);
    void ColumnHeaderClick(FavoritesGrid grid, ui::GridColumn& column);
    void cmdApply_Click();
    void TabStrip1_Click();
    void FindKeyPress(FavoritesGrid grid, int& keyAscii);
    void Refill(FavoritesGrid grid);

    FavoritesCatalogue catalogue_{*this};
    bool m_bLoaded = false;
    bool m_bReferencesShown = false;
};

}  // namespace qv
