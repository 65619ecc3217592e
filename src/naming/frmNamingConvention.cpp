/*
 * Builds the convention dialog in code and moves rows of the settings tables between the database
 * and its controls. The constructor creates the controls, lays them out and binds them before it
 * connects the handlers. ConventionsLoad fills the list, cmbNaming_Click shows the chosen row
 * through the data control, and tabMain_Click then points the current tab's grid at the same
 * convention ID. The members namingID_, namingGroup_ and exclusionID_ remember what a grid was
 * showing, and the before-update handlers stamp new rows from them. Database steps run in separate
 * traps, so the closing steps are still attempted after a failed read.
 */
#include "naming/frmNamingConvention.h"

#include <array>
#include <tuple>
#include <vector>

#include "host/Connect.h"
#include "host/IMessages.h"
#include "host/ToolDialogs.h"
#include "host/basMain.h"
#include "host/ctl3DLine.h"
#include "host/ctlOption.h"
#include "naming/NamingTables.h"
#include "naming/basNaming.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Tab.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

// The type text of a group's catch-all rule. IsFallbackRule compares against it, and the delete
// and column-edit handlers protect the row it finds.
constexpr const char* FallbackType = "[All others]";

// The page each tab shows, by the tab's position (1 to 6).
constexpr std::array<int, 7> PageOfTab = {0, 0, 1, 1, 2, 3, 4};
// Pages run from 0 to 4, one fewer than the six tabs, because Variables and Objects (tabs 2 and 3)
// both map to page 1 and share grdNaming. Entry 0 of PageOfTab is only padding, as tab positions
// start at 1. A new page means changing this count, the table and the captions in Layout together.
constexpr int ConventionPageCount = 5;

// The choices the field map offers as variable types. The list is built on the first call and
// lives until the program ends, so the returned reference stays valid.
const std::vector<std::string>& VariableTypes() {
    static const std::vector<std::string> types = {"Boolean", "Byte",  "Currency", "Date",
                                                   "Double",  "Integer", "Long",   "Single",
                                                   "String",  "Variant", "Object"};
    return types;
}

}  // namespace

frmNamingConvention::frmNamingConvention()
    : ToolDialog("frmNamingConvention", "Naming Conventions"),
      lblNaming(Add<ui::Label>("lblNaming")),
      cmbNaming(Add<ui::ComboBox>("cmbNaming")),
      cmdAdd(Add<ui::CommandButton>("cmdAdd")),
      cmdRemove(Add<ui::CommandButton>("cmdRemove")),
      ctl3DLine1(Add<ctl3DLine>("ctl3DLine1")),
      tabMain(Add<ui::TabStrip>("tabMain")),
      ctlOption1(Add<ctlOption>("ctlOption1")),
      lblTitle(Add<ui::Label>("lblTitle")),
      txtTitle(Add<ui::TextBox>("txtTitle")),
      lblDescription(Add<ui::Label>("lblDescription")),
      txtDescription(Add<ui::TextBox>("txtDescription")),
      ctlOption2(Add<ctlOption>("ctlOption2")),
      lblPrefixGlobal(Add<ui::Label>("lblPrefixGlobal")),
      txtPrefixGlobal(Add<ui::TextBox>("txtPrefixGlobal")),
      lblPrefixModule(Add<ui::Label>("lblPrefixModule")),
      txtPrefixModule(Add<ui::TextBox>("txtPrefixModule")),
      lblPrefixLocal(Add<ui::Label>("lblPrefixLocal")),
      txtPrefixLocal(Add<ui::TextBox>("txtPrefixLocal")),
      ctlOption3(Add<ctlOption>("ctlOption3")),
      lblReplaceSpace(Add<ui::Label>("lblReplaceSpace")),
      txtReplaceSpace(Add<ui::TextBox>("txtReplaceSpace")),
      chkCapitaliseNames(Add<ui::CheckBox>("chkCapitaliseNames")),
      lblPrefixRemove(Add<ui::Label>("lblPrefixRemove")),
      txtPrefixRemove(Add<ui::TextBox>("txtPrefixRemove")),
      grdNaming(Add<ui::Grid>("grdNaming")),
      grdFieldMap(Add<ui::Grid>("grdFieldMap")),
      grdExclusion(Add<ui::Grid>("grdExclusion")),
      ctlOption4(Add<ctlOption>("ctlOption4")),
      chkObjectVerb(Add<ui::CheckBox>("chkObjectVerb")),
      datNamingConvention(Add<ui::Data>("datNamingConvention")),
      cmdDefault(Add<ui::CommandButton>("cmdDefault")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")),
      mnuSure(Add<ui::Menu>("mnuSure")),
      mnuSureRemove(Add<ui::Menu>("mnuSureRemove")),
      mnuSureCancel(Add<ui::Menu>("mnuSureCancel")) {
    // The indexed controls have no member of their own. They must exist before Layout, which
    // fetches them by name and index through picTab() and optObjectVerb().
    for (int page = 0; page < ConventionPageCount; ++page) AddElement<ui::PictureBox>("picTab", page);
    for (int option = 0; option < 2; ++option) AddElement<ui::OptionButton>("optObjectVerb", option);
    Layout();
    Bind();
    cmbNaming.OnClick.Connect([this] { cmbNaming_Click(); });
    tabMain.OnClick.Connect([this] { tabMain_Click(); });
    cmdAdd.OnClick.Connect([this] { cmdAdd_Click(); });
    cmdRemove.OnClick.Connect([this] { cmdRemove_Click(); });
    cmdDefault.OnClick.Connect([this] { cmdDefault_Click(); });
    cmdCancel.OnClick.Connect([this] { cmdCancel_Click(); });
    // The menu items only record the answer; cmdRemove_Click reads sure_ once PopupMenu has
    // returned.
    mnuSureRemove.OnClick.Connect([this] { sure_ = true; });
    mnuSureCancel.OnClick.Connect([this] { sure_ = false; });
    for (int i = 0; i < 2; ++i) optObjectVerb(i).OnClick.Connect([this] { optObjectVerb_Click(); });
    // The cancel flag is not passed on: the before-update handlers fill in key columns and never
    // refuse a row, unlike the delete and column-edit handlers below.
    grdNaming.OnBeforeUpdate.Connect([this](bool isNewRow, bool&) { grdNaming_BeforeUpdate(isNewRow); });
    grdNaming.OnBeforeDelete.Connect([this](bool& cancel) { grdNaming_BeforeDelete(cancel); });
    grdNaming.OnBeforeColEdit.Connect(
        [this](const std::string& column, bool& cancel) { grdNaming_BeforeColEdit(column, cancel); });
    grdExclusion.OnBeforeUpdate.Connect(
        [this](bool isNewRow, bool&) { grdExclusion_BeforeUpdate(isNewRow); });
}

void frmNamingConvention::Register() {
    ToolDialogs::Register("frmNamingConvention", [] { return std::make_shared<frmNamingConvention>(); });
    Connect::SetNamingLoader(basNaming::NamingLoadDefault);
}

// ---- Layout ----

void frmNamingConvention::Layout() {
    SetBorderStyle(ui::borderstyle::FixedDialog);
    Move(0, 0, 6945, 5715);
    lblNaming.SetCaption("Convention:");
    lblNaming.SetAlignment(ui::alignment::RightJustify);
    lblNaming.Move(120, 165, 975, 255);
    cmbNaming.SetStyle(ui::combostyle::DropDownList);
    cmbNaming.Move(1140, 120, 3135, 315);
    cmdAdd.SetCaption("Add");
    cmdAdd.Move(4380, 105, 1140, 345);
    cmdRemove.SetCaption("Remove");
    cmdRemove.Move(5640, 105, 1140, 345);
    ctl3DLine1.Move(120, 570, 6660, ctl3DLine::FixedHeight);

    // The order must match PageOfTab, and the texts are more than labels: tabMain_Click compares
    // them to choose what to load, and "Variables" and "Objects" are also the ObjectGroup values
    // in the database. Changing a caption here alone would leave its grid unloaded.
    for (const char* caption : {"General", "Variables", "Objects", "Field map", "Exclusions", "Procedures"})
        tabMain.Tabs().Add(0, "", caption);
    tabMain.Move(120, 720, 6660, 4320);
    // The pages lie on top of each other in the client area of the tab strip, so the strip gets
    // its tabs and its size first. Only page 0 starts visible, and tabMain_Click swaps them later.
    for (int page = 0; page < ConventionPageCount; ++page) {
        picTab(page).SetBorderStyle(0);
        picTab(page).SetTabStop(false);
        picTab(page).SetVisible(page == 0);
        picTab(page).Move(tabMain.ClientLeft(), tabMain.ClientTop(), tabMain.ClientWidth(), tabMain.ClientHeight());
    }
    // These come after the pages are sized, because LayoutGrids derives the size of each grid from
    // its page.
    LayoutGeneral();
    LayoutGrids();
    LayoutProcedures();

    datNamingConvention.SetVisible(false);
    cmdDefault.SetCaption("&Use");
    cmdDefault.Move(4380, 5160, 1140, 375);
    cmdCancel.SetCaption("Close");
    cmdCancel.SetCancel(true);
    cmdCancel.Move(5640, 5160, 1140, 375);
    mnuSure.SetCaption("Sure");
    // Hidden as a menu of the window; cmdRemove_Click pops it up as the confirmation.
    mnuSure.SetVisible(false);
    mnuSureRemove.SetCaption("&Remove");
    mnuSureRemove.SetParentMenu(&mnuSure);
    mnuSureCancel.SetCaption("&Cancel");
    mnuSureCancel.SetParentMenu(&mnuSure);

    // The list below is the keyboard order: each control gets the next index from 0, and a page
    // comes just before the controls on it. A new control belongs at its place in the list, and
    // the later ones shift by themselves.
    int tabIndex = 0;
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &lblNaming, &cmbNaming, &cmdAdd, &cmdRemove, &tabMain, &picTab(0), &ctlOption1, &lblTitle,
             &txtTitle, &lblDescription, &txtDescription, &ctlOption2, &lblPrefixGlobal, &txtPrefixGlobal,
             &lblPrefixModule, &txtPrefixModule, &lblPrefixLocal, &txtPrefixLocal, &ctlOption3,
             &lblReplaceSpace, &txtReplaceSpace, &chkCapitaliseNames, &lblPrefixRemove, &txtPrefixRemove,
             &picTab(1), &grdNaming, &picTab(2), &grdFieldMap, &picTab(3), &grdExclusion, &picTab(4),
             &ctlOption4, &optObjectVerb(0), &optObjectVerb(1), &chkObjectVerb, &cmdDefault, &cmdCancel})
        control->SetTabIndex(tabIndex++);
}

// Three captioned groups of text boxes, each label right-aligned before its box.
void frmNamingConvention::LayoutGeneral() {
    ui::PictureBox& page = picTab(0);
    // A null group puts the control straight on the page, which is the case for the three group
    // boxes themselves; the others go inside the group named beside them.
    struct Entry { ui::Control* control; ctlOption* group; };
    for (Entry entry : std::initializer_list<Entry>{{&ctlOption1, nullptr}, {&ctlOption2, nullptr},
             {&ctlOption3, nullptr}, {&lblTitle, &ctlOption1}, {&txtTitle, &ctlOption1},
             {&lblDescription, &ctlOption1}, {&txtDescription, &ctlOption1}, {&lblPrefixGlobal, &ctlOption2},
             {&txtPrefixGlobal, &ctlOption2}, {&lblPrefixModule, &ctlOption2}, {&txtPrefixModule, &ctlOption2},
             {&lblPrefixLocal, &ctlOption2}, {&txtPrefixLocal, &ctlOption2}, {&lblReplaceSpace, &ctlOption3},
             {&txtReplaceSpace, &ctlOption3}, {&chkCapitaliseNames, &ctlOption3},
             {&lblPrefixRemove, &ctlOption3}, {&txtPrefixRemove, &ctlOption3}})
        entry.control->SetContainer(entry.group ? static_cast<ui::Control*>(entry.group) : &page);

    // From here on, positions inside a group count from that group's own corner, which is why the
    // first row of each group sits at about 300 whatever the group's top is.
    ctlOption1.SetCaption("Main details:");
    ctlOption1.Move(60, 60, 6300, 1500);
    lblTitle.SetCaption("Title:");
    lblTitle.SetAlignment(ui::alignment::RightJustify);
    lblTitle.Move(120, 315, 1095, 255);
    txtTitle.SetMaxLength(255);
    txtTitle.Move(1260, 300, 4920, 285);
    lblDescription.SetCaption("Description:");
    lblDescription.SetAlignment(ui::alignment::RightJustify);
    lblDescription.Move(120, 675, 1095, 255);
    txtDescription.SetMultiLine(true);
    txtDescription.SetScrollBars(ui::scrollbars::Vertical);
    txtDescription.Move(1260, 660, 4920, 735);

    ctlOption2.SetCaption("Scope prefix:");
    ctlOption2.Move(60, 1620, 6300, 660);
    // Each label is 855 wide and its box starts 900 after the label's left edge, leaving a gap of
    // 45. For "Module:" at 2160 the box runs from 3060 to 4080, clear of the "Local:" label at
    // 4200.
    for (auto [label, box, caption, left] : std::initializer_list<std::tuple<ui::Label*, ui::TextBox*, const char*, double>>{
             {&lblPrefixGlobal, &txtPrefixGlobal, "Global:", 120},
             {&lblPrefixModule, &txtPrefixModule, "Module:", 2160},
             {&lblPrefixLocal, &txtPrefixLocal, "Local:", 4200}}) {
        label->SetCaption(caption);
        label->SetAlignment(ui::alignment::RightJustify);
        label->Move(left, 315, 855, 255);
        box->SetMaxLength(10);
        box->Move(left + 900, 300, 1020, 285);
    }

    ctlOption3.SetCaption("Database objects names:");
    ctlOption3.Move(60, 2340, 6300, 1500);
    lblReplaceSpace.SetCaption("Replace spaces with:");
    lblReplaceSpace.SetAlignment(ui::alignment::RightJustify);
    lblReplaceSpace.Move(120, 315, 1575, 255);
    txtReplaceSpace.Move(1740, 300, 735, 285);
    chkCapitaliseNames.SetCaption("Capitalise:");
    chkCapitaliseNames.Move(2760, 300, 1335, 285);
    lblPrefixRemove.SetCaption("Remove prefixes:\r\n(case sensistive,\r\nseparated by ';')");
    lblPrefixRemove.SetAlignment(ui::alignment::RightJustify);
    lblPrefixRemove.Move(120, 675, 1575, 735);
    txtPrefixRemove.SetMultiLine(true);
    txtPrefixRemove.SetScrollBars(ui::scrollbars::Vertical);
    txtPrefixRemove.Move(1740, 660, 4440, 735);
}

void frmNamingConvention::LayoutGrids() {
    // Each grid fills its page with a margin of 60 on every side, hence the 120 taken off the
    // width and the height.
    for (auto [grid, page] : std::initializer_list<std::pair<ui::Grid*, int>>{
             {&grdNaming, 1}, {&grdFieldMap, 2}, {&grdExclusion, 3}}) {
        grid->SetContainer(&picTab(page));
        grid->Move(60, 60, picTab(page).ScaleWidth() - 120, picTab(page).ScaleHeight() - 120);
    }

    // The arguments are the column's key, its heading and the table field. Code elsewhere uses the
    // key, so grdNaming_BeforeUpdate writes "ID" and "Group" to reach NamingConventionID and
    // ObjectGroup.
    grdNaming.AddColumn("Type", "Variable type", "ObjectType");
    grdNaming.AddColumn("Prefix", "Prefix", "Prefix");
    grdNaming.AddColumn("Suffix", "Suffix", "Suffix");
    // The two hidden columns tie a row to its convention and group. The user cannot fill them in,
    // so grdNaming_BeforeUpdate does it for new rows.
    grdNaming.AddColumn("ID", "", "NamingConventionID").SetVisible(false);
    grdNaming.AddColumn("Group", "", "ObjectGroup").SetVisible(false);
    grdNaming.SetAllowAddNew(true);
    grdNaming.SetAllowDelete(true);
    grdNaming.SetSortKeys({"Type"});

    // The field type is fixed and only the variable type can be changed, by picking from the list.
    // Adding rows is not switched on for this grid, so it needs no before-update handler to stamp
    // an ID.
    grdFieldMap.AddColumn("FieldType", "Field of type:", "FieldType").SetEditType(ui::gridedit::None);
    ui::GridColumn& variableType = grdFieldMap.AddColumn("VariableType", "Maps to variable type:", "VariableType");
    variableType.SetEditType(ui::gridedit::DropDownList);
    variableType.SetValueList(VariableTypes());
    grdFieldMap.AddColumn("NamingConventionID", "", "NamingConventionID").SetVisible(false);
    grdFieldMap.AddColumn("Library", "", "Library").SetVisible(false);
    grdFieldMap.SetGroupKeys({"Library"});
    grdFieldMap.SetSortKeys({"FieldType"});

    grdExclusion.AddColumn("ObjectType", "Always name objects of type:", "ObjectType");
    grdExclusion.AddColumn("NameAs", "As:", "NameAs");
    // Hidden for the same reason as in grdNaming; grdExclusion_BeforeUpdate supplies the value.
    grdExclusion.AddColumn("ID", "", "NamingConventionID").SetVisible(false);
    grdExclusion.SetAllowAddNew(true);
    grdExclusion.SetAllowDelete(true);
}

void frmNamingConvention::LayoutProcedures() {
    ctlOption4.SetContainer(&picTab(4));
    ctlOption4.SetCaption("When naming procedures");
    ctlOption4.Move(60, 60, 6300, 1020);
    optObjectVerb(0).SetCaption("Use ObjectVerb ie. CustomerFind");
    optObjectVerb(1).SetCaption("Use VerbObject ie. FindCustomer");
    for (int i = 0; i < 2; ++i) {
        optObjectVerb(i).SetContainer(&ctlOption4);
        optObjectVerb(i).Move(360, 300 + 330 * i, 4095, 285);
    }
    // Only a starting state. The click handlers are not connected yet, so this does not reach the
    // bound check box; ConventionShow sets the real choice once a row is loaded.
    optObjectVerb(0).SetValue(true);
    chkObjectVerb.SetContainer(&picTab(4));
    // The check box holds the word order for the data control while the user sees only the option
    // buttons. ConventionShow copies its value to the buttons, and optObjectVerb_Click copies
    // their state back.
    chkObjectVerb.SetVisible(false);
    chkObjectVerb.Move(4560, 1200, 1215, 255);
}

// The General fields and the hidden word-order box, bound to the convention's row.
void frmNamingConvention::Bind() {
    datNamingConvention.Bind(txtTitle, "Title");
    datNamingConvention.Bind(txtDescription, "Description");
    datNamingConvention.Bind(txtPrefixGlobal, "PrefixGlobal");
    datNamingConvention.Bind(txtPrefixModule, "PrefixModule");
    datNamingConvention.Bind(txtPrefixLocal, "PrefixLocal");
    datNamingConvention.Bind(txtReplaceSpace, "ReplaceSpace");
    datNamingConvention.Bind(chkCapitaliseNames, "CapitaliseNames");
    datNamingConvention.Bind(txtPrefixRemove, "PrefixRemove");
    datNamingConvention.Bind(chkObjectVerb, "ObjectVerb");
}

// ---- Showing ----

void frmNamingConvention::ShowMe() {
    vb::ErrorTrap trap(ObjectName, "ShowMe");
    trap([&] { Show(); });
    trap([&] { ui::DoEvents(); });
    trap([&] { ConventionsLoad(); });
}

long frmNamingConvention::SelectedID() const {
    int index = cmbNaming.ListIndex();
    return index < 0 ? 0 : cmbNaming.ItemData(index);
}

// Refills the list from the table and selects a convention. The item data carries the ID, so two
// conventions with the same title remain distinct.
void frmNamingConvention::ConventionsLoad() {
    vb::ErrorTrap trap(ObjectName, "ConventionsLoad");
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<dao::Recordset> rs;
    long defaultID = 0;
    trap([&] { cmbNaming.Clear(); });
    trap([&] { db = NamingTables::OpenSettingsDatabase(); });
    // The pointer is still null if the open above failed, so uses of db and rs that follow a
    // trapped step go through NotNothing.
    trap([&] { rs = vb::NotNothing(db).OpenRecordset("tblNamingConvention", dao::dbOpenDynaset); });
    trap([&] {
        for (vb::NotNothing(rs); !rs->Eof(); rs->MoveNext()) {
            long id = static_cast<long>((*rs)["NamingConventionID"].GetValue().AsLong());
            cmbNaming.AddItem((*rs)["Title"].GetValue().Text());
            // NewIndex is the position the last added item really got, so the ID lands on the
            // right entry even if that is not the end of the list.
            cmbNaming.SetItemData(cmbNaming.NewIndex(), id);
            dao::Value isDefault = (*rs)["Default"].GetValue();
            // A Null mark counts as not the default. If several rows are marked, the last one read
            // wins.
            if (!isDefault.IsNull() && isDefault.AsBoolean()) defaultID = id;
        }
    });
    trap([&] { vb::NotNothing(rs).Close(); });
    trap([&] { vb::NotNothing(db).Close(); });
    // The marked convention is tried first. If none is marked or its ID is not in the list, the
    // first entry is taken; an empty list stays without a selection.
    trap([&] {
        if (defaultID != 0) basMain::ListSelectByItemData(cmbNaming, defaultID);
        if (cmbNaming.ListIndex() < 0 && cmbNaming.ListCount() > 0) cmbNaming.SetListIndex(0);
    });
    trap([&] {
        // The last convention cannot be removed. This method only ever disables the button;
        // cmdAdd_Click enables it again.
        if (cmbNaming.ListCount() == 1) cmdRemove.SetEnabled(false);
    });
}

// The General fields are loaded first, then tabMain_Click is called as if the tab had been
// clicked, so that the grid now in view follows the new convention too.
void frmNamingConvention::cmbNaming_Click() {
    vb::ErrorTrap trap(ObjectName, "cmbNaming_Click");
    if (cmbNaming.ListIndex() < 0) return;
    long id = SelectedID();
    trap([&] { ConventionShow(id); });
    trap([&] { tabMain_Click(); });
}

// Points the data control at the single row of convention `id`; Refresh then brings its fields
// into the bound controls.
void frmNamingConvention::ConventionShow(long id) {
    vb::ErrorTrap trap(ObjectName, "ConventionShow");
    trap([&] { datNamingConvention.SetDatabaseName(""); });
    trap([&] { datNamingConvention.SetDatabaseName(basMain::DatabasePath); });
    trap([&] {
        datNamingConvention.SetRecordSource("SELECT * FROM tblNamingConvention WHERE NamingConventionID = " +
                                            std::to_string(id));
    });
    trap([&] { datNamingConvention.Refresh(); });
    // This must follow Refresh, since it reads the check box the refresh has just filled. Checked
    // selects button 0 (CustomerFind), any other state button 1 (FindCustomer).
    trap([&] { optObjectVerb(chkObjectVerb.Value() == ui::checkvalue::Checked ? 0 : 1).SetValue(true); });
}

// Runs on a tab click and also from cmbNaming_Click. It brings the tab's page to the front and
// loads the grid on it. General and Procedures load nothing here, because their controls are bound
// to the row ConventionShow fetched.
void frmNamingConvention::tabMain_Click() {
    vb::ErrorTrap trap(ObjectName, "tabMain_Click");
    ui::Tab* tab = tabMain.SelectedItem();
    if (!tab) return;
    int shown = PageOfTab.at(static_cast<size_t>(tab->Index()));
    trap([&] {
        // The new page is visible and on top before the others are hidden, so at no point is the
        // tab strip left without a page.
        ui::PictureBox& page = picTab(shown);
        page.Move(tabMain.ClientLeft(), tabMain.ClientTop(), tabMain.ClientWidth(), tabMain.ClientHeight());
        page.SetVisible(true);
        page.ZOrder(0);
        for (int other = 0; other < ConventionPageCount; ++other)
            if (other != shown) picTab(other).SetVisible(false);
    });
    // The caption, not the page number, decides what to load, because tabs 2 and 3 show the same
    // page with different rows.
    const std::string& caption = tab->Caption();
    long id = SelectedID();
    if (caption == "Field map" && id != 0) {
        trap([&] {
            GridShow(grdFieldMap, "SELECT tblNamingField.* FROM tblNamingField WHERE "
                                  "(((tblNamingField.NamingConventionID)=" + std::to_string(id) + "));");
        });
    } else if (caption == "Exclusions" && id != 0) {
        trap([&] {
            GridShow(grdExclusion,
                     "SELECT * FROM tblNamingExclusion WHERE ((NamingConventionID=" + std::to_string(id) + "));");
        });
        // Set only after GridShow. If the grid showed convention 3 and 5 is now selected, a new
        // row still in edit that gets written while the grid is repointed is stamped with 3, where
        // it was typed.
        exclusionID_ = id;
    } else if (caption == "Variables" || caption == "Objects") {
        trap([&] { ConventionShowDetails(caption); });
    }
}

// Source and query are set before Rebind, which makes the grid take them up.
void frmNamingConvention::GridShow(ui::Grid& grid, const std::string& sql) {
    grid.SetDatabaseName(basMain::DatabasePath);
    grid.SetRecordSource(sql);
    grid.Rebind();
}

// `group` is one of the two fixed tab captions, never the user's text.
void frmNamingConvention::ConventionShowDetails(const std::string& group) {
    vb::ErrorTrap trap(ObjectName, "ConventionShowDetails");
    // Variables and Objects share this grid, so its first heading is changed to suit the group.
    trap([&] { grdNaming.Column("Type").SetCaption(group == "Variables" ? "Variable type" : "Object type"); });
    long id = SelectedID();
    if (id == 0) return;
    trap([&] {
        // For group "Variables" and ID 7 the condition reads ObjectGroup='Variables' AND
        // NamingConventionID=7, so the grid holds one group of one convention.
        GridShow(grdNaming, std::string("SELECT tblNamingObject.* ") + "FROM tblNamingObject " +
                                "WHERE (((tblNamingObject.ObjectGroup)='" + group + "')" +
                                " AND ((tblNamingObject.NamingConventionID)=" + std::to_string(id) + "));");
    });
    // As with exclusionID_, these change only after the grid has moved on, so a pending row keeps
    // the convention and group it was entered under.
    namingID_ = id;
    namingGroup_ = group;
}

// ---- Rows of the grids ----

// A new row belongs to the convention and group the grid shows.
void frmNamingConvention::grdNaming_BeforeUpdate(bool isNewRow) {
    vb::ErrorTrap trap(ObjectName, "grdNaming_BeforeUpdate");
    // Existing rows already carry their keys and must keep them. An ID of 0 means the grid has not
    // been pointed at a convention yet, so there is nothing to stamp.
    if (!isNewRow || namingID_ == 0) return;
    trap([&] { grdNaming.SetValue("ID", dao::Value(namingID_)); });
    trap([&] { grdNaming.SetValue("Group", dao::Value(namingGroup_)); });
}

// The same stamping as in grdNaming_BeforeUpdate, but without a group: exclusions belong to a
// convention only.
void frmNamingConvention::grdExclusion_BeforeUpdate(bool isNewRow) {
    vb::ErrorTrap trap(ObjectName, "grdExclusion_BeforeUpdate");
    if (!isNewRow || exclusionID_ == 0) return;
    trap([&] { grdExclusion.SetValue("ID", dao::Value(exclusionID_)); });
}

// Whether the current row of the rule grid is a group's fallback rule. The rules are keyed
// without regard to letter case, so any spelling of it is the fallback.
bool frmNamingConvention::IsFallbackRule(const ui::Grid& grid) {
    // The new-row test comes first, so the type of a row not yet entered is never looked at. With
    // text comparison "[ALL OTHERS]" matches as well.
    return !grid.IsNewRow() &&
           vb::StrComp(grid.Value("Type").Text(), FallbackType, vb::CompareMethod::Text) == 0;
}

void frmNamingConvention::grdNaming_BeforeDelete(bool& cancel) {
    vb::ErrorTrap trap(ObjectName, "grdNaming_BeforeDelete");
    trap([&] {
        if (!IsFallbackRule(grdNaming)) return;
        // The refusal is set before the message is shown, so it holds even if there is nowhere to
        // show the message or showing it fails. For other rows `cancel` is left as it came.
        cancel = true;
        if (Connect && Connect->Messages) Connect->Messages->ShowError("Cannot delete this record !");
    });
}

// The fallback rule keeps its type: renamed, it would leave every type of its group without a
// rule to fall back on.
void frmNamingConvention::grdNaming_BeforeColEdit(const std::string& column, bool& cancel) {
    // Only the type column is locked; the prefix and suffix of the fallback rule can still be
    // edited.
    if (vb::StrComp(column, "Type", vb::CompareMethod::Text) == 0 && IsFallbackRule(grdNaming)) cancel = true;
}

// Writes the word order into the bound check box, the reverse of what ConventionShow does: button
// 0 chosen gives Checked, button 1 gives Unchecked. Without it the choice would never reach the
// data control.
void frmNamingConvention::optObjectVerb_Click() {
    chkObjectVerb.SetValue(optObjectVerb(0).Value() ? ui::checkvalue::Checked : ui::checkvalue::Unchecked);
}

// ---- Buttons ----

void frmNamingConvention::cmdAdd_Click() {
    vb::ErrorTrap trap(ObjectName, "cmdAdd_Click");
    long id = 0;
    trap([&] {
        addDialog_.Connect = Connect;
        id = addDialog_.NamingConventionAdd(this);
    });
    // 0 means the dialog was cancelled or the add failed; nothing in the list has changed then.
    if (id == 0) return;
    // The mark must be written before ConventionsLoad runs, since that is how the new convention
    // comes to be the selected one.
    trap([&] { NamingConventionMakeDefault(id); });
    // The step above rewrote each row of the table, the one behind the General fields included, so
    // the data control reads its row again.
    trap([&] { datNamingConvention.Refresh(); });
    trap([&] { ConventionsLoad(); });
    trap([&] { cmdRemove.SetEnabled(true); });
}

void frmNamingConvention::cmdRemove_Click() {
    vb::ErrorTrap trap(ObjectName, "cmdRemove_Click");
    // Checked here as well as through the button's state, so the last convention is kept even if
    // the button is enabled.
    if (cmbNaming.ListCount() < 2) {
        trap([&] {
            if (Connect && Connect->Messages) Connect->Messages->ShowInfo("Must have at least one !!!", 5);
        });
        return;
    }
    // Reset first, because closing the menu without choosing an item calls neither handler and
    // must count as a no.
    sure_ = false;
    trap([&] { PopupMenu(mnuSure); });
    if (sure_) {
        long id = SelectedID();
        trap([&] { NamingConventionRemove(id); });
        trap([&] { ConventionsLoad(); });
    }
    trap([&] {
        if (cmbNaming.ListCount() == 1) cmdRemove.SetEnabled(false);
    });
}

void frmNamingConvention::NamingConventionRemove(long id) {
    vb::ErrorTrap trap(ObjectName, "NamingConventionRemove");
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<dao::Recordset> rs;
    trap([&] { db = NamingTables::OpenSettingsDatabase(); });
    trap([&] { rs = vb::NotNothing(db).OpenRecordset("tblNamingConvention", dao::dbOpenDynaset); });
    // The row is looked up by ID; if it is no longer there, NoMatch is true and the delete is
    // skipped.
    trap([&] { vb::NotNothing(rs).FindFirst("[NamingConventionID] = " + std::to_string(id)); });
    trap([&] {
        if (!vb::NotNothing(rs).NoMatch()) rs->Delete();
    });
    trap([&] { vb::NotNothing(rs).Close(); });
    trap([&] { vb::NotNothing(db).Close(); });
}

void frmNamingConvention::NamingConventionMakeDefault(long id) {
    vb::ErrorTrap trap(ObjectName, "NamingConventionMakeDefault");
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<dao::Recordset> rs;
    trap([&] { db = NamingTables::OpenSettingsDatabase(); });
    trap([&] { rs = vb::NotNothing(db).OpenRecordset("tblNamingConvention", dao::dbOpenDynaset); });
    trap([&] {
        // Walks the whole table rather than only the chosen row, so the old mark is cleared in the
        // same pass. With rows 1, 2 and 3 and `id` 2, they get false, true and false; an ID found
        // in no row would clear all marks.
        for (vb::NotNothing(rs).MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            // DAO accepts a field change only between Edit and Update, and moving on without
            // Update would drop it.
            rs->Edit();
            (*rs)["Default"] = dao::Value((*rs)["NamingConventionID"].GetValue().AsLong() == id);
            rs->Update();
        }
    });
    trap([&] { vb::NotNothing(rs).Close(); });
    trap([&] { vb::NotNothing(db).Close(); });
}

// Takes the selected convention into use: pending edits are written, the convention is loaded, and
// only then is it marked as the default and the dialog unloaded.
void frmNamingConvention::cmdDefault_Click() {
    vb::ErrorTrap trap(ObjectName, "cmdDefault_Click");
    trap([&] { Hide(); });
    // What the user typed is written first: the General fields and any row still in edit.
    trap([&] { datNamingConvention.UpdateRecord(); });
    // Each grid may hold a row the user has not left yet, including grids on tabs that are now
    // hidden, so all three are updated.
    trap([&] {
        for (ui::Grid* grid : {&grdNaming, &grdFieldMap, &grdExclusion}) grid->Update();
    });
    // Gives the database engine a chance to finish pending work before the convention is read.
    trap([&] { dao::DBEngine().Idle(); });
    long id = SelectedID();
    if (id == 0) return;
    trap([&] { basNaming::NamingLoad(id); });
    // Keeps the choice beyond this session: ConventionsLoad selects the marked convention the next
    // time the dialog is shown.
    trap([&] { NamingConventionMakeDefault(id); });
    trap([&] { Unload(); });
}

// Closing undoes nothing: what the bound controls have already written stays in the database, and
// the convention in use is not reloaded.
void frmNamingConvention::cmdCancel_Click() { Unload(); }

}  // namespace qv
