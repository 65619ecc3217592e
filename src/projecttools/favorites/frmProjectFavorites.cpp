/*
 * Shows two catalogues, one of components and one of references, in unbound grids and carries the
 * user's ticks back into their entries. ShowMe shows the window, has the catalogue scan and flag
 * its entries, then fills the component view; the reference view waits for the first visit of its
 * tab. The grids hold no data of their own: a row number goes through Entry to a catalogue entry,
 * both for reading and for updating. The catalogue in turn drives the progress bar, row counts and
 * event pump through the FavoritesSurface methods, so handlers here can run in the middle of a
 * scan. Nothing is written until cmdApply_Click calls ApplyChanges.
 */
#include "projecttools/favorites/frmProjectFavorites.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "host/ToolDialogs.h"
#include "host/basHelp.h"
#include "host/ctlErrorShow.h"
#include "platform/ui/Color.h"
#include "platform/ui/EventLoop.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Format.h"

namespace qv {

namespace {

// F1 and Enter are key codes: F1 is compared in the key-up handler, Enter in the key-press handler
// of the find boxes.
constexpr int F1 = 112;
constexpr int Enter = 13;
constexpr long Grey = 0x808080;
// Far beyond the dialog's width of 6720, so the references page starts out of view until
// TabStrip1_Click moves it into the tab's client area.
constexpr double TabHiddenLeft = 16810;

// Null and empty cells count as unticked and are tested before AsLong is asked for a number. Any
// nonzero number is a tick, so both 1 and -1 give true.
bool Ticked(const dao::Value& value) { return !value.IsNull() && !value.IsEmpty() && value.AsLong() != 0; }

}  // namespace

// The handlers are connected after Layout, so nothing that Layout sets can reach them. The
// catalogue member is already built by then, as members are initialized before the body runs.
frmProjectFavorites::frmProjectFavorites()
    : ToolDialog(FormName, "Components and References"),
      TabStrip1(Add<ui::TabStrip>("TabStrip1")),
      txtFind(Add<ui::TextBox>("txtFind")),
      grdComponents(Add<ui::Grid>("grdComponents")),
      fraControls(Add<ui::Frame>("fraControls")),
      lblPath(Add<ui::Label>("lblPath")),
      txtFindReference(Add<ui::TextBox>("txtFindReference")),
      grdReferences(Add<ui::Grid>("grdReferences")),
      fraReference(Add<ui::Frame>("fraReference")),
      lblReference(Add<ui::Label>("lblReference")),
      barStatus(Add<ui::ProgressBar>("barStatus")),
      ctlErrorShow1(Add<ctlErrorShow>("ctlErrorShow1")),
      cmdApply(Add<ui::CommandButton>("cmdApply")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")) {
    Layout();
    EventsConnect();
}

void frmProjectFavorites::Register() {
    ToolDialogs::Register(FormName, [] { return std::make_shared<frmProjectFavorites>(); });
}

// Finds a page that PageSetUp has added under the same name and index, so it can be used only
// after that call.
ui::PictureBox& frmProjectFavorites::picTab(int index) const { return Get<ui::PictureBox>("picTab", index); }
ui::Label& frmProjectFavorites::lblFind(int index) const { return Get<ui::Label>("lblFind", index); }

// Layout -------------------------------------------------------------------------------------

void frmProjectFavorites::Layout() {
    SetBorderStyle(ui::borderstyle::FixedDialog);
    // Lets the form see keys before the focused control does, which is what makes F1 work from any
    // of the fields.
    SetKeyPreview(true);
    Move(0, 0, 6720, 5760);
    TabStrip1.Tabs().Add(0, "", "&Components");
    TabStrip1.Tabs().Add(0, "", "&References");
    TabStrip1.Move(120, 120, 6495, 5055);
    PageSetUp(0, txtFind, grdComponents, fraControls, lblPath);
    PageSetUp(1, txtFindReference, grdReferences, fraReference, lblReference);
    // Has to follow PageSetUp, which creates this page and first puts it in the same place as page
    // 0.
    picTab(1).Move(TabHiddenLeft, 450, 6375, 4665);
    GridSetUp(grdComponents, "Component", false);
    GridSetUp(grdReferences, "Reference", true);
    barStatus.Move(120, 5400, 3855, 125);
    barStatus.SetVisible(false);
    ctlErrorShow1.Move(120, 5335, 3855, 255);
    cmdApply.SetCaption("&Apply");
    cmdApply.SetEnabled(false);
    cmdApply.Move(4080, 5275, 1215, 375);
    cmdCancel.SetCaption("&Cancel");
    cmdCancel.Move(5400, 5280, 1215, 375);
}

// Builds one tab page around controls that the constructor has already added; the page itself and
// its "Find:" label are created here.
void frmProjectFavorites::PageSetUp(int index, ui::TextBox& find, ui::Grid& grid, ui::Frame& frame, ui::Label& label) {
    auto& page = AddElement<ui::PictureBox>("picTab", index);
    page.SetBorderStyle(0);
    page.SetTabStop(false);
    page.Move(180, 450, 6375, 4665);
    auto& findLabel = AddElement<ui::Label>("lblFind", index);
    // The controls are put into the page before they are moved, because the positions below count
    // from the page's corner and not from the dialog's.
    for (ui::Control* inside : std::initializer_list<ui::Control*>{&findLabel, &find, &grid, &frame})
        inside->SetContainer(&page);
    findLabel.SetCaption("Find:");
    findLabel.SetAlignment(1);
    findLabel.Move(120, 135, 375, 255);
    find.Move(600, 120, 4575, 285);
    grid.Move(120, 480, 6135, 3255);
    frame.SetCaption("Controls");
    frame.Move(120, 3840, 6135, 735);
    // The label sits one level deeper, so its position counts from the frame: 240 + 5775 = 6015
    // stays within the frame's width of 6135.
    label.SetContainer(&frame);
    label.SetCaption("...");
    label.Move(240, 315, 5775, 255);
}

// The order of the columns is a contract with UnboundReadData and UnboundUpdate, which address
// them by number: 0 the name, 1 "Favorite", 2 "Project" and, with flags, 3 the hidden "Flags".
void frmProjectFavorites::GridSetUp(ui::Grid& grid, const char* firstColumn, bool flags) {
    grid.SetUnbound(true);
    grid.AddColumn(firstColumn, firstColumn).SetEditType(ui::gridedit::None);
    for (const char* tick : {"Favorite", "Project"}) grid.AddColumn(tick, tick).SetEditType(ui::gridedit::CheckBox);
    if (flags) {
        ui::GridColumn& column = grid.AddColumn("Flags", "Flags");
        column.SetEditType(ui::gridedit::None);
        column.SetVisible(false);
    }
    // ColumnHeaderClick puts this style on a header by its name while that header's filter is on.
    grid.AddFormatStyle(SelectedStyle, Grey);
}

void frmProjectFavorites::EventsConnect() {
    // Both grids share their handlers; each lambda holds its own copy of the grid's identity, as
    // the loop variable is gone when the event comes.
    for (FavoritesGrid which : {FavoritesGrid::Components, FavoritesGrid::References}) {
        ui::Grid& grid = GridOf(which);
        grid.OnUnboundReadData.Connect([this, which](long row, std::vector<dao::Value>& values) { UnboundReadData(which, row, values); });
        grid.OnUnboundUpdate.Connect([this, which](long row, std::vector<dao::Value>& values) { UnboundUpdate(which, row, values); });
        grid.OnRowColChange.Connect([this, which] { RowColChange(which); });
        grid.OnColumnHeaderClick.Connect([this, which](ui::GridColumn& column) { ColumnHeaderClick(which, column); });
    }
    // Connected for the component grid alone: a reference already in the project may be unticked.
    grdComponents.OnBeforeColEdit.Connect([this](const std::string& key, bool& cancel) { grdComponents_BeforeColEdit(key, cancel); });
    txtFind.OnKeyPress.Connect([this](int& keyAscii) { FindKeyPress(FavoritesGrid::Components, keyAscii); });
    txtFindReference.OnKeyPress.Connect([this](int& keyAscii) { FindKeyPress(FavoritesGrid::References, keyAscii); });
    TabStrip1.OnClick.Connect([this] { TabStrip1_Click(); });
    cmdApply.OnClick.Connect([this] { cmdApply_Click(); });
    cmdCancel.OnClick.Connect([this] { Hide(); });
    OnKeyUp.Connect([](int& keyCode, int) {
        if (keyCode == F1) basHelp::HelpShow();
    });
}

// Opening ------------------------------------------------------------------------------------

void frmProjectFavorites::ShowMe() {
    // Each step has its own trap call, so that a failure in one need not keep the next from
    // running.
    vb::ErrorTrap trap(FormName, "ShowMe");
    m_bLoaded = false;
    catalogue_.VBInstance = VBInstance;
    trap([&] { Show(); });
    // Gives the window a chance to paint before the long scans start.
    trap([&] { ui::DoEvents(); });
    double start = 0;
    trap([&] { start = vb::Timer(); });
    // The scans come first, since the favorites and project reads below look entries up and set
    // flags on what they find.
    trap([&] { catalogue_.ClsidCycle(); });
    trap([&] { catalogue_.TypeLibCycle(); });
    trap([&] { catalogue_.ReadVBMapping(); });
    trap([&] { catalogue_.ComponentFavoritesRead(); });
    trap([&] { catalogue_.ComponentProjectRead(); });
    trap([&] { catalogue_.ReferenceFavoritesRead(); });
    trap([&] { catalogue_.ReferenceProjectRead(); });
    // Comes after the flags are read, so that the view and its filters work on the final state.
    trap([&] { catalogue_.FindComponents(); });
    // A cancelled run leaves m_bLoaded false, and with it the references grid is not filled by a
    // visit to its tab.
    if (trap.Cancelled()) return;
    m_bLoaded = true;
    trap([&] {
        ctlErrorShow1.ShowError(vb::Format(vb::Timer() - start, "0.0") + " seconds, " +
                                    std::to_string(catalogue_.m_colComponents.Count()) + " comps, " +
                                    std::to_string(catalogue_.m_colReferences.Count()) + " refs.",
                                ctlErrorShow::InformationIcon, 3);
    });
}

// What the catalogue asks of the dialog ------------------------------------------------------

void frmProjectFavorites::ProgressVisible(bool visible) { barStatus.SetVisible(visible); }
void frmProjectFavorites::ProgressMax(long max) { barStatus.SetMax(static_cast<double>(max)); }
void frmProjectFavorites::ProgressMin(long min) { barStatus.SetMin(static_cast<double>(min)); }
void frmProjectFavorites::ProgressValue(long value) { barStatus.SetValue(static_cast<double>(value)); }
// Runs pending events, so a click on a tab, header or button may be handled before the calling
// scan goes on.
void frmProjectFavorites::Pump() { ui::DoEvents(); }

std::string frmProjectFavorites::FindText(FavoritesGrid grid) {
    return grid == FavoritesGrid::Components ? txtFind.Text() : txtFindReference.Text();
}

void frmProjectFavorites::GridRowCount(FavoritesGrid grid, long rows) { GridOf(grid).SetItemCount(rows); }
void frmProjectFavorites::GridRow(FavoritesGrid grid, long row) { GridOf(grid).SetRow(row); }
void frmProjectFavorites::GridCol(FavoritesGrid grid, long col) { GridOf(grid).SetCol(col); }
void frmProjectFavorites::ApplyEnabled(bool enabled) { cmdApply.SetEnabled(enabled); }

// The grids ----------------------------------------------------------------------------------

ui::Grid& frmProjectFavorites::GridOf(FavoritesGrid grid) {
    return grid == FavoritesGrid::Components ? grdComponents : grdReferences;
}

// Rows and positions both count from 1, and element 0 of the row list is a filler. With the list
// {0, 3, 7}, row 2 gives position 7, while rows 0 and 3 give nullptr. The entry stays owned by the
// catalogue.
clsComponent* frmProjectFavorites::Entry(FavoritesGrid grid, long row) {
    const bool components = grid == FavoritesGrid::Components;
    const std::vector<long>& rows = components ? catalogue_.m_alComponentRows : catalogue_.m_alReferenceRows;
    const ComponentCatalogue& catalogue = components ? catalogue_.m_colComponents : catalogue_.m_colReferences;
    if (row <= 0 || row >= static_cast<long>(rows.size())) return nullptr;
    const long position = rows[static_cast<std::size_t>(row)];
    // Guards against a row list that names a position the catalogue does not have.
    if (position <= 0 || position > catalogue.Count()) return nullptr;
    return &catalogue.Item(position);
}

void frmProjectFavorites::UnboundReadData(FavoritesGrid grid, long row, std::vector<dao::Value>& values) {
    const clsComponent* entry = Entry(grid, row);
    if (!entry) return;
    values[0] = dao::Value(entry->Description);
    values[1] = dao::Value(entry->Favorite);
    values[2] = dao::Value(entry->Project);
    // The size is checked as well, so the fourth value is written only when the grid supplies room
    // for it.
    if (grid == FavoritesGrid::References && values.size() > 3) values[3] = dao::Value(entry->Flags);
}

// Changes just the wanted state of the entry; InDatabase and InProject keep the actual state.
void frmProjectFavorites::UnboundUpdate(FavoritesGrid grid, long row, const std::vector<dao::Value>& values) {
    const bool components = grid == FavoritesGrid::Components;
    vb::ErrorTrap trap(FormName, components ? "grdComponents_UnboundUpdate" : "grdReferences_UnboundUpdate");
    clsComponent* entry = Entry(grid, row);
    if (!entry) return;
    trap([&] { entry->Favorite = Ticked(values.at(1)); });
    trap([&] { entry->Project = Ticked(values.at(2)); });
    if (components) trap([&] { cmdApply.SetEnabled(true); });
}

void frmProjectFavorites::RowColChange(FavoritesGrid grid) {
    const bool components = grid == FavoritesGrid::Components;
    ui::Frame& frame = components ? fraControls : fraReference;
    ui::Label& label = components ? lblPath : lblReference;
    const clsComponent* entry = Entry(grid, GridOf(grid).Row());
    vb::ErrorTrap trap(FormName, "RowColChange");
    // Without an entry, the references page is blanked while the components page keeps its last
    // texts.
    if (!entry) {
        if (!components) {
            trap.Ignore([&] { frame.SetCaption(""); });
            trap.Ignore([&] { label.SetCaption(""); });
        }
        return;
    }
    // Copied before the events run, because a handler may change the catalogue and the entry must
    // not be read after that.
    const std::string description = entry->Description;
    const std::string path = entry->Path;
    trap.Ignore([&] { ui::DoEvents(); });
    trap.Ignore([&] { cmdApply.SetEnabled(true); });
    trap.Ignore([&] { frame.SetCaption(description); });
    trap.Ignore([&] { label.SetCaption(path); });
}

// Refuses an edit of the "Project" column by setting cancel when the component is already in the
// project; other columns and rows are let through.
void frmProjectFavorites::grdComponents_BeforeColEdit(const std::string& key, bool& cancel) {
    vb::ErrorTrap trap(FormName, "grdComponents_BeforeColEdit");
    if (key != "Project") return;
    const clsComponent* entry = Entry(FavoritesGrid::Components, grdComponents.Row());
    if (!entry || !entry->InProject) return;
    cancel = true;
    trap([&] { ctlErrorShow1.ShowError("Cannot remove component from project.", ctlErrorShow::ErrorIcon, 5); });
}

void frmProjectFavorites::ColumnHeaderClick(FavoritesGrid grid, ui::GridColumn& column) {
    const bool components = grid == FavoritesGrid::Components;
    vb::ErrorTrap trap(FormName, components ? "grdComponents_ColumnHeaderClick" : "grdReferences_ColumnHeaderClick");
    bool* filter = nullptr;
    if (column.Key() == "Favorite")
        filter = components ? &catalogue_.m_bComponentFavoritesOnly : &catalogue_.m_bReferenceFavoritesOnly;
    else if (column.Key() == "Project")
        filter = components ? &catalogue_.m_bComponentProjectOnly : &catalogue_.m_bReferenceProjectOnly;
    // Other columns have no filter, so a click on their header does nothing.
    if (!filter) return;
    // Chosen from the value before the switch: a filter that is off gets the "Selected" style here
    // and is turned on in the next statement.
    trap([&] { GridOf(grid).SetHeaderStyle(column.Key(), *filter ? "" : SelectedStyle); });
    *filter = !*filter;
    trap([&] { Refill(grid); });
}

// A tick still in edit reaches its entry first, so that the filters see it and no refill loses it.
void frmProjectFavorites::Refill(FavoritesGrid grid) {
    GridOf(grid).Update();
    if (grid == FavoritesGrid::Components)
        catalogue_.FindComponents();
    else
        catalogue_.FindReferences();
}

// The buttons, the tabs and the find boxes ---------------------------------------------------

void frmProjectFavorites::cmdApply_Click() {
    vb::ErrorTrap trap(FormName, "cmdApply_Click");
    // Both grids first hand over a tick still in edit; otherwise ApplyChanges would work on
    // entries that lack it.
    trap([&] { grdComponents.Update(); });
    trap([&] { grdReferences.Update(); });
    trap([&] { catalogue_.ApplyChanges(); });
}

void frmProjectFavorites::TabStrip1_Click() {
    vb::ErrorTrap trap(FormName, "TabStrip1_Click");
    // Tabs count from 1 and pages from 0, so tab 2 shows page 1. If the selection cannot be read,
    // the first page is shown.
    int selected = 1;
    trap([&] { selected = TabStrip1.SelectedItem()->Index(); });
    ui::PictureBox& shown = picTab(selected == 1 ? 0 : 1);
    trap([&] { shown.Move(TabStrip1.ClientLeft(), TabStrip1.ClientTop(), TabStrip1.ClientWidth(), TabStrip1.ClientHeight()); });
    trap([&] { shown.SetVisible(true); });
    trap([&] { shown.ZOrder(0); });
    // The chosen page is shown before the other one is hidden; pages are told apart by address.
    for (int i = 0; i < 2; ++i) trap([&] { picTab(i).SetVisible(&picTab(i) == &shown); });
    // A visit before loading has ended does not count, so a later click still fills the grid.
    if (m_bLoaded && selected == 2 && !m_bReferencesShown) {
        // Set before the refill, which pumps events, so that another click on the tab meanwhile
        // does not start it again.
        m_bReferencesShown = true;
        trap([&] { Refill(FavoritesGrid::References); });
    }
}

void frmProjectFavorites::FindKeyPress(FavoritesGrid grid, int& keyAscii) {
    if (keyAscii != Enter) return;
    // Zero swallows the Enter key, so the text box does not process it as well.
    keyAscii = 0;
    vb::ErrorTrap trap(FormName, "FindKeyPress");
    trap([&] { Refill(grid); });
}

}  // namespace qv
