/*
 * Lists the favorites stored in the settings database and adds the chosen one to the active
 * project. ShowMe fills one list box per table, and each list item carries the ID of its row, not
 * the library's data. A double-click or the "&Add" button passes that ID to ComponentProjectAdd or
 * ReferenceProjectAdd, which reads the row again and calls the project. Each of these operations
 * opens its own database and recordset and ends with CloseQuietly. Label2 replaces this dialog
 * with the full favorites dialog.
 */
#include "projecttools/favorites/frmProjectFavoritesAdd.h"

#include <initializer_list>

#include "host/ToolDialogs.h"
#include "host/basStringFunctions.h"
#include "host/ctl3DLine.h"
#include "host/ctlErrorShow.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Color.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Prompts.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/References.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/Window.h"
#include "projecttools/favorites/FavoriteTables.h"
#include "projecttools/favorites/FavoritesCatalogue.h"

namespace qv {

namespace {

// On this error number both add methods show a short notice in the dialog instead of a message
// box.
constexpr long AlreadyInProject = 32813;

// A Null field reads as empty text, so a row with missing values can still be listed.
std::string FieldText(dao::Recordset& rs, const char* field) {
    const dao::Value value = rs[field].GetValue();
    return value.IsNull() ? "" : value.Text();
}

// A Null field reads as 0.
long FieldLong(dao::Recordset& rs, const char* field) {
    const dao::Value value = rs[field].GetValue();
    return value.IsNull() ? 0 : static_cast<long>(value.AsLong());
}

// Closes what an operation opened, whatever state it is in.
void CloseQuietly(const std::shared_ptr<dao::Recordset>& rs, const std::shared_ptr<dao::Database>& db) {
    // Either pointer is null when opening failed partway. The recordset is closed before the
    // database it came from, and a failure in one does not keep the other from being closed.
    vb::ErrorTrap trap(frmProjectFavoritesAdd::FormName, "Close");
    if (rs) trap.Ignore([&] { rs->Close(); });
    if (db) trap.Ignore([&] { db->Close(); });
}

}  // namespace

// Layout runs before the handlers are connected, so nothing it sets can reach them. A single click
// in a list just updates the button; a double-click adds the item.
frmProjectFavoritesAdd::frmProjectFavoritesAdd()
    : ToolDialog(FormName, "Favorite components & references"),
      Label1(Add<ui::Label>("Label1")),
      Label2(Add<ui::Label>("Label2")),
      ctl3DLine1(Add<ctl3DLine>("ctl3DLine1")),
      tabMain(Add<ui::TabStrip>("tabMain")),
      lstComponent(Add<ui::ListBox>("lstComponent")),
      lstReference(Add<ui::ListBox>("lstReference")),
      ctlErrorShow1(Add<ctlErrorShow>("ctlErrorShow1")),
      cmdApply(Add<ui::CommandButton>("cmdApply")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")) {
    Layout();
    OnLoad.Connect([this] { Form_Load(); });
    tabMain.OnClick.Connect([this] { tabMain_Click(); });
    lstComponent.OnClick.Connect([this] { AddEnable(); });
    lstReference.OnClick.Connect([this] { AddEnable(); });
    lstComponent.OnDblClick.Connect([this] { lstComponent_DblClick(); });
    lstReference.OnDblClick.Connect([this] { lstReference_DblClick(); });
    cmdApply.OnClick.Connect([this] { cmdApply_Click(); });
    cmdCancel.OnClick.Connect([this] { Unload(); });
    Label2.OnClick.Connect([this] { Label2_Click(); });
}

void frmProjectFavoritesAdd::Register() {
    ToolDialogs::Register(FormName, [] { return std::make_shared<frmProjectFavoritesAdd>(); });
}

// Both lists are laid over the same tab area; tabMain_Click later decides which one is seen and
// fits it to the tab strip.
void frmProjectFavoritesAdd::Layout() {
    SetBorderStyle(ui::borderstyle::FixedDialog);
    Move(0, 0, 6330, 4395);
    Label1.SetWordWrap(true);
    Label1.SetCaption(
        "To add a component or reference to your project, either select and click &Add, or double-click. You can "
        "add to these lists of favorites, or search through installed components and libraries, by clicking");
    Label1.Move(120, 80, 6135, 615);
    Label2.SetCaption("here.");
    Label2.SetForeColor(ui::color::Highlight);
    Label2.Font().underline = true;
    // Label2 lies on top of Label1, at the place where its sentence ends, and acts as the link. A
    // change to the wording, font or width of Label1 means moving it too.
    Label2.Move(2800, 470, 495, 255);
    ctl3DLine1.Move(120, 720, 6135, 45);
    tabMain.Tabs().Add(0, "", "Components");
    tabMain.Tabs().Add(0, "", "References");
    tabMain.Move(120, 840, 6135, 3015);
    lstComponent.Move(180, 1410, 6015, 2385);
    // Starts to the right of the dialog's width of 6330, so it is out of view until its tab is
    // chosen.
    lstReference.Move(10000, 1410, 6015, 2385);
    ctlErrorShow1.Move(120, 4020, 3495, 255);
    cmdApply.SetCaption("&Add");
    cmdApply.SetEnabled(false);
    cmdApply.Move(3720, 3960, 1215, 375);
    cmdCancel.SetCaption("&Close");
    // Makes the Esc key act as a click on this button.
    cmdCancel.SetCancel(true);
    cmdCancel.Move(5040, 3960, 1215, 375);
    // The order of the list is the order in which the Tab key visits the controls.
    int tabIndex = 0;
    for (ui::Control* control : std::initializer_list<ui::Control*>{&tabMain, &lstComponent, &lstReference, &cmdApply, &cmdCancel})
        control->SetTabIndex(tabIndex++);
}

// Opening ------------------------------------------------------------------------------------

void frmProjectFavoritesAdd::Form_Load() {
    vb::ErrorTrap trap(FormName, "Form_Load");
    trap.Ignore([&] {
        // Makes the development environment's main window the owner. A failure here is ignored, as
        // the dialog can work without an owner.
        if (VBInstance) SetOwnerHWnd(VBInstance->MainWindow().HWnd());
    });
    // Uses the click handler to place the first list, hide the other and set the button, so
    // opening and switching share one path.
    trap([&] { tabMain_Click(); });
}

// The window is shown and allowed to paint before the tables are read, so it appears even if the
// reading is slow or stops for a question.
void frmProjectFavoritesAdd::ShowMe() {
    vb::ErrorTrap trap(FormName, "ShowMe");
    trap([&] { Show(); });
    trap([&] { ui::DoEvents(); });
    trap([&] { ComponentFavoritesRead(); });
    trap([&] { ReferenceFavoritesRead(); });
}

void frmProjectFavoritesAdd::ComponentFavoritesRead() {
    // Cleared first because ComponentProjectAdd calls this again after deleting a favorite, when
    // the list still holds the old items.
    lstComponent.Clear();
    FavoritesRead(lstComponent, FavoriteTables::ComponentTable, "ComponentFavoriteID", "ComponentFavoritesRead");
}

void frmProjectFavoritesAdd::ReferenceFavoritesRead() {
    FavoritesRead(lstReference, FavoriteTables::ReferenceTable, "ReferenceFavoriteID", "ReferenceFavoritesRead");
}

// The entries in the order of their descriptions. An empty table ends the reading at its first
// move, silently; any other failure asks whether to go on.
void frmProjectFavoritesAdd::FavoritesRead(ui::ListBox& list, const char* table, const char* idColumn,
                                           const char* procedure) {
    vb::ErrorTrap trap(FormName, procedure);
    // The handler decides for all trap calls of this method: Exit ends the reading, ResumeNext
    // goes on after the call that failed.
    trap.HandleAll([procedure](const vb::Error& error) {
        if (error.Number() == dao::err::NoCurrentRecord) return vb::ErrorTrap::Handled::Exit;
        const int answer = ui::MsgBox("Error " + std::to_string(error.Number()) + "(" + error.Description() + ").\r\nContinue ?",
                                      ui::msgbox::YesNo, procedure);
        return answer == ui::msgbox::Yes ? vb::ErrorTrap::Handled::ResumeNext : vb::ErrorTrap::Handled::Exit;
    });
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<dao::Recordset> rs;
    trap([&] { db = FavoriteTables::OpenSettingsDatabase(); });
    trap([&] { rs = db->OpenRecordset(std::string("SELECT * FROM ") + table + " ORDER BY Description;", dao::dbOpenDynaset); });
    trap([&] { rs->MoveFirst(); });
    while (!trap.Cancelled() && rs && !rs->Eof()) {
        // Declared anew for each row, so a failed read that the user chooses to skip leaves 0 or
        // empty text and not the values of the row before.
        long id = 0;
        std::string description;
        trap([&] { id = FieldLong(*rs, idColumn); });
        trap([&] { description = FieldText(*rs, "Description"); });
        trap([&] {
            list.AddItem(description);
            // NewIndex is the place the item just got, so the ID lands on the right item wherever
            // the list put it. The double-click handlers read it back with ItemData.
            list.SetItemData(list.NewIndex(), id);
        });
        // Without this, a move that fails would leave the loop on the same row and list it again
        // and again.
        if (!trap([&] { rs->MoveNext(); })) break;
    }
    CloseQuietly(rs, db);
}

// Adding -------------------------------------------------------------------------------------

// True when the entry may leave the list: the library was added, or its row is gone.
bool frmProjectFavoritesAdd::ComponentProjectAdd(long id) {
    vb::ErrorTrap trap(FormName, "ComponentProjectAdd");
    // Each branch returns Exit, so a failed add ends the trap call and the method returns false.
    trap.HandleAll([this, id](const vb::Error& error) {
        if (error.Number() == AlreadyInProject) {
            ctlErrorShow1.ShowError("Component already referenced", ctlErrorShow::ErrorIcon, 5);
            return vb::ErrorTrap::Handled::Exit;
        }
        const std::string text = "There was an error adding this component to your project:\r\n" +
                                 std::to_string(error.Number()) + ":" + error.Description() +
                                 "\r\nRemove from list of favorites ?";
        // The row is deleted only after a Yes, and the list is read again only if that delete
        // worked. The refill replaces all items, so the caller must not use its old index; the
        // false result keeps it from doing so.
        if (ui::MsgBox(text, ui::msgbox::YesNo, "Error") == ui::msgbox::Yes && ComponentFavoriteDelete(id))
            ComponentFavoritesRead();
        return vb::ErrorTrap::Handled::Exit;
    });
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<dao::Recordset> rs;
    const bool added = trap([&] {
        db = FavoriteTables::OpenSettingsDatabase();
        rs = db->OpenRecordset(FavoriteTables::ComponentTable, dao::dbOpenDynaset);
        rs->FindFirst("ComponentFavoriteID=" + std::to_string(id));
        // Leaving the lambda here is no error, so added becomes true and the caller drops the item
        // whose row no longer exists.
        if (rs->NoMatch()) return;
        vbide::VBProject& project = vb::NotNothing(vb::NotNothing(VBInstance).ActiveVBProject());
        project.AddToolboxProgID(FieldText(*rs, "ClassID"), FieldText(*rs, "Path"));
    });
    // Runs after success and failure alike, which is why both pointers are declared outside the
    // lambda.
    CloseQuietly(rs, db);
    return added;
}

// The version parts of "{GUID}#major.minor" are read as the registry writes them, in hexadecimal.
void frmProjectFavoritesAdd::ReferenceProjectAdd(long id) {
    vb::ErrorTrap trap(FormName, "ReferenceProjectAdd");
    // Both branches only report; unlike the component handler, this one does not offer to delete
    // the favorite.
    trap.HandleAll([this](const vb::Error& error) {
        if (error.Number() == AlreadyInProject)
            ctlErrorShow1.ShowError("Library already referenced", ctlErrorShow::ErrorIcon, 5);
        else
            ui::MsgBox(std::to_string(error.Number()) + ":" + error.Description());
        return vb::ErrorTrap::Handled::Exit;
    });
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<dao::Recordset> rs;
    trap([&] {
        db = FavoriteTables::OpenSettingsDatabase();
        rs = db->OpenRecordset(FavoriteTables::ReferenceTable, dao::dbOpenDynaset);
        rs->FindFirst("ReferenceFavoriteID=" + std::to_string(id));
        if (rs->NoMatch()) return;
        const std::string classId = FieldText(*rs, "ClassID");
        // For "{GUID}#2.a" the GUID is the part before "#" and the version is "2.a", which splits
        // into "2" for major and "a" for minor.
        const std::string guid = basStringFunctions::TextBefore(classId, "#");
        const std::string version = basStringFunctions::TextAfterLast(classId, "#");
        const long major = FavoritesCatalogue::VersionNumber(basStringFunctions::TextBefore(version, "."));
        const long minor = FavoritesCatalogue::VersionNumber(basStringFunctions::TextAfterLast(version, "."));
        vbide::VBProject& project = vb::NotNothing(vb::NotNothing(VBInstance).ActiveVBProject());
        project.References().AddFromGuid(guid, static_cast<int>(major), static_cast<int>(minor));
    });
    CloseQuietly(rs, db);
}

// Returns true when the row was deleted or was not there, and false when the database work failed.
bool frmProjectFavoritesAdd::ComponentFavoriteDelete(long id) {
    vb::ErrorTrap trap(FormName, "ComponentFavoriteDelete");
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<dao::Recordset> rs;
    const bool deleted = trap([&] {
        db = FavoriteTables::OpenSettingsDatabase();
        rs = db->OpenRecordset(FavoriteTables::ComponentTable, dao::dbOpenDynaset);
        rs->FindFirst("[ComponentFavoriteID] = " + std::to_string(id));
        if (!rs->NoMatch()) rs->Delete();
    });
    CloseQuietly(rs, db);
    return deleted;
}

void frmProjectFavoritesAdd::lstComponent_DblClick() {
    const int selected = lstComponent.ListIndex();
    // No item is selected, for example after a double-click on an empty list.
    if (selected < 0) return;
    // The add can show a message box and so let other events run; the item is removed only if the
    // selection is still at the same index.
    if (ComponentProjectAdd(lstComponent.ItemData(selected)) && lstComponent.ListIndex() == selected)
        lstComponent.RemoveItem(selected);
    AddEnable();
}

void frmProjectFavoritesAdd::lstReference_DblClick() {
    const int selected = lstReference.ListIndex();
    // ItemData and RemoveItem need a valid index, so nothing is done without a selection.
    if (selected < 0) return;
    ReferenceProjectAdd(lstReference.ItemData(selected));
    lstReference.RemoveItem(selected);
    AddEnable();
}

// The tabs and buttons -----------------------------------------------------------------------

ui::ListBox& frmProjectFavoritesAdd::ShownList() {
    // Tabs count from 1. Tab 2 means the references; tab 1 or no selection at all falls back to
    // the components.
    const ui::Tab* selected = tabMain.SelectedItem();
    return selected && selected->Index() == 2 ? lstReference : lstComponent;
}

// ListIndex is -1 while nothing is selected, so the button follows the selection of the visible
// list and ignores that of the hidden one.
void frmProjectFavoritesAdd::AddEnable() { cmdApply.SetEnabled(ShownList().ListIndex() >= 0); }

void frmProjectFavoritesAdd::tabMain_Click() {
    ui::ListBox& shown = ShownList();
    ui::ListBox& hidden = &shown == &lstComponent ? lstReference : lstComponent;
    // Leaves a margin of 60 on each side, hence the 120 taken off the width and height.
    shown.Move(tabMain.ClientLeft() + 60, tabMain.ClientTop() + 60, tabMain.ClientWidth() - 120, tabMain.ClientHeight() - 120);
    shown.SetVisible(true);
    shown.ZOrder(0);
    hidden.SetVisible(false);
    // Each list keeps its own selection, so the button has to be judged again after the switch.
    AddEnable();
}

void frmProjectFavoritesAdd::cmdApply_Click() {
    if (&ShownList() == &lstComponent)
        lstComponent_DblClick();
    else
        lstReference_DblClick();
    // Comes after the handler's own AddEnable and overrides it; the next click in a list enables
    // the button again.
    cmdApply.SetEnabled(false);
}

// The full dialog takes this one's place; it has no add-in object, so its reports go to the
// add-in's own error report.
void frmProjectFavoritesAdd::Label2_Click() {
    vb::ErrorTrap trap(FormName, "Label2_Click");
    // Without this callback the new dialog could not be handed over, so the click does nothing.
    if (!KeepOpen) return;
    std::shared_ptr<AddinForm> favorites;
    trap([&] { favorites = ToolDialogs::New("frmProjectFavorites"); });
    trap([&] {
        // Has to be set before ShowMe, which copies it into the dialog's catalogue for the project
        // reads.
        favorites->VBInstance = VBInstance;
        KeepOpen(favorites);
    });
    trap([&] {
        // New returns a general form, and ShowMe is called through ToolDialog. This call does the
        // full scan before it returns.
        if (auto* dialog = dynamic_cast<ToolDialog*>(favorites.get())) dialog->ShowMe();
    });
    trap([&] { favorites->Show(); });  // in front
    trap([&] { ui::DoEvents(); });
    // Comes last, so this dialog stays until the other has been loaded and brought forward.
    trap([&] { Unload(); });
}

}  // namespace qv
