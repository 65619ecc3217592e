/*
 * Adds two tabs to the shared setup dialog and switches between their contents. The constructor
 * builds the page and the grid's columns, PlaceTabs sets the starting positions, GridShow connects
 * the grid to its table, and tabMain_Click brings the chosen one into view. Page and grid take
 * turns in the same area, so just one should be visible after a click.
 */
#include "codetools/ControlSnippetSetup.h"

#include "codetools/ctlCodeToken.h"
#include "host/basMain.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Tab.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

constexpr const char* DefaultsTable = "tblControlDefaultProperty";
// Where the grid waits while its tab is not chosen.
constexpr double GridOutOfViewLeft = 16090;
constexpr double PageTop = 975;
constexpr double PageLeft = 180;
constexpr double PageWidth = 5655;
constexpr double PageShorter = 435;

}  // namespace

const std::vector<std::string>& ControlSnippetSetup::VariableTypes() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<std::string> types = {"Boolean", "Byte",    "Collection", "Currency",
                                                   "Date",    "Double",  "Integer",    "Long",
                                                   "Object",  "Single",  "String",     "Variant"};
    return types;
}

ControlSnippetSetup::ControlSnippetSetup(const SnippetSetupKind& setup)
    : SnippetSetupDialog(setup),
      picTab0(AddElement<ui::PictureBox>("picTab", 0)),
      chkDeclare(Add<ui::CheckBox>("chkDeclare")),
      grdControl(Add<ui::Grid>("grdControl")) {
    tabMain.Tabs().Add(0, "", "Code");
    tabMain.Tabs().Add(0, "", "Controls");
    picTab0.SetBorderStyle(0);
    picTab0.SetTabStop(false);
    // The box sits on the page, so it is shown and hidden with it.
    chkDeclare.SetContainer(&picTab0);
    chkDeclare.SetCaption("Declare Variables");
    chkDeclare.Move(1200, 80, 2655, 195);
    dataControl.Bind(chkDeclare, "DeclareVariables");
    GridLayout();
}

void ControlSnippetSetup::GridLayout() {
    grdControl.AddColumn("ProgID", "Control Type", "ProgID");
    grdControl.AddColumn("DefaultProperty", "Default Property", "DefaultProperty");
    ui::GridColumn& type = grdControl.AddColumn("VariableType", "Variable Type", "VariableType");
    type.SetEditType(ui::gridedit::DropDownList);
    type.SetValueList(VariableTypes());
    grdControl.SetAllowAddNew(true);
    grdControl.SetAllowDelete(true);
    grdControl.SetSortKeys({"ProgID"});
}

void ControlSnippetSetup::PlaceTabs(double stripHeight) {
    // A strip 4000 high gives a page and grid 3565 high.
    double pageHeight = stripHeight - PageShorter;
    tabMain.Move(120, 600, 5775, stripHeight);
    picTab0.Move(PageLeft, PageTop, PageWidth, pageHeight);
    grdControl.Move(GridOutOfViewLeft, PageTop, PageWidth, pageHeight);
}

void ControlSnippetSetup::GridShow() {
    grdControl.SetDatabaseName(basMain::DatabasePath);
    grdControl.SetRecordSource(DefaultsTable);
    // Follows the database name and record source, since it is they that say what to load.
    grdControl.Rebind();
}

// "Code" shows the page, "Controls" the grid, laid over the strip's client area.
void ControlSnippetSetup::tabMain_Click() {
    vb::ErrorTrap trap(Object(), "tabMain_Click");
    // Starts as null so that a lookup that yields no tab ends the click with both pages left as
    // they were.
    ui::Tab* tab = nullptr;
    trap([&] { tab = tabMain.SelectedItem(); });
    if (!tab) return;
    // Index 2 must remain the "Controls" tab; any other index shows the page, so a further tab
    // would need its own case.
    ui::Control& chosen = tab->Index() == 2 ? static_cast<ui::Control&>(grdControl) : picTab0;
    trap([&] {
        // Replaces the position from PlaceTabs, which for the grid lies at 16090, out of view.
        chosen.Move(tabMain.ClientLeft(), tabMain.ClientTop(), tabMain.ClientWidth(), tabMain.ClientHeight());
        chosen.SetVisible(true);
        chosen.ZOrder(0);
    });
    // Comparing addresses makes these two lines opposites: whichever control was not chosen is
    // hidden, after the chosen one is already in place.
    trap([&] { picTab0.SetVisible(&chosen == &picTab0); });
    trap([&] { grdControl.SetVisible(&chosen == &grdControl); });
}

}  // namespace qv
