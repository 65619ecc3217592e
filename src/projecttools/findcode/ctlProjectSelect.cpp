/*
 * Fills one list view from either the add-in's own project table or the IDE's recent-file entries
 * in the registry, depending on the selected tab, and turns a pick into a path for the host. A
 * pick by click, double click or browse goes into txtProject first; the change of that text is
 * what records the use in the table, and the event to the host follows. The full path is the key
 * of its list item, and choosing, removing and moving rely on that key. Construction loads
 * nothing: Refresh or a click on a tab fills the list.
 */
#include "projecttools/findcode/ctlProjectSelect.h"

#include <cmath>

#include "host/basMain.h"
#include "host/basRegistry.h"
#include "host/basStringFunctions.h"
#include "host/ctlBrowse.h"
#include "platform/ui/Form.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Picture.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/VBE.h"
#include "projecttools/findcode/ProjectTable.h"

namespace qv {

namespace {

// The Yes/No question of the add-in's list: the error in full, then "Continue ?".
bool ContinueAfter(const vb::Error& error) {
    const std::string text = "An error occurred:\r\nError #:\t " + std::to_string(error.Number()) + "\r\nError:\t" +
                             error.Description() + "\r\n\r\nContinue ?";
    // On Yes, RecentFilesOwn skips the failed step and goes on; on No it stops loading.
    return ui::MsgBox(text, ui::msgbox::YesNo, "RecentFilesQuorvanta") == ui::msgbox::Yes;
}

}  // namespace

// The indexed elements have no member of their own and are added in the body, before Layout, which
// looks them up by index. The handlers are connected after Layout, so nothing Layout sets can
// reach them.
ctlProjectSelect::ctlProjectSelect()
    : UserControl("ctlProjectSelect"),
      txtProject(Add<ui::TextBox>("txtProject")),
      ctlButton1(Add<ctlBrowse>("ctlButton1")),
      tabMain(Add<ui::TabStrip>("tabMain")),
      lvwRecentFiles(Add<ui::ListView>("lvwRecentFiles")),
      imgProject(Add<ui::ImageList>("imgProject")),
      mnuProjectRemoveParent(Add<ui::Menu>("mnuProjectRemoveParent")) {
    AddElement<ui::Label>("lbl", 0);
    for (int index : {0, 1}) AddElement<ui::Menu>("mnuProjectRemove", index);
    Layout();
    tabMain.OnClick.Connect([this] { Refresh(); });
    lvwRecentFiles.OnClick.Connect([this] { ItemChosen(false); });
    lvwRecentFiles.OnDblClick.Connect([this] { ItemChosen(true); });
    lvwRecentFiles.OnMouseDown.Connect([this](int button, int, double, double) { lvwRecentFiles_MouseDown(button); });
    lvwRecentFiles.OnOLEDragDrop.Connect(
        [this](ui::DataObject&, long&, int, int, double x, double y) { lvwRecentFiles_Drop(x, y); });
    txtProject.OnChange.Connect([this] { txtProject_Change(); });
    // A browsed project is announced like a list click; a cancelled browse announces nothing.
    ctlButton1.OnFileSelected.Connect([this](std::string& fileName) {
        // The text is set before the event so that txtProject_Change can record the use before the
        // host acts on the path.
        txtProject.SetText(fileName);
        if (!fileName.empty()) OnProjectSelected(fileName);
    });
    for (int index : {0, 1}) mnuProjectRemove(index).OnClick.Connect([this, index] { mnuProjectRemove_Click(index); });
}

ui::Label& ctlProjectSelect::lbl(int index) const { return Get<ui::Label>("lbl", index); }

ui::Menu& ctlProjectSelect::mnuProjectRemove(int index) const { return Get<ui::Menu>("mnuProjectRemove", index); }

void ctlProjectSelect::Layout() {
    SetDefaultSize(7680, 3690);
    lbl(0).SetCaption("Select:");
    lbl(0).Move(0, 60, 615, 255);
    txtProject.SetLocked(true);
    txtProject.SetBackColor(ui::color::ButtonFace);
    txtProject.Move(600, 60, 4215, 285);
    ctlButton1.SetBrowseAction(ctlBrowse::ActionProject);
    ctlButton1.Move(4800, 60, 300, 285);
    // The order counts: Refresh and lvwRecentFiles_MouseDown tell the tabs apart by position, 1
    // for the add-in's list and 2 for the IDE's.
    tabMain.Tabs().Add(0, "", "Quorvanta");
    tabMain.Tabs().Add(0, "", "Visual Basic");
    tabMain.Move(0, 480, 5175, 2655);
    lvwRecentFiles.SetView(ui::listview::Report);
    lvwRecentFiles.ColumnHeaders().Add(0, "", "File");
    lvwRecentFiles.ColumnHeaders().Add(0, "", "Folder");
    lvwRecentFiles.SetSmallIcons(&imgProject);
    lvwRecentFiles.SetOLEDropMode(1);
    lvwRecentFiles.Move(0, 420, 3255, 2055);
    // ItemAdd asks for the small icon by the key "Project", so that key must stay in the list.
    for (const char* key : {"Group", "BWProject", "BWGroup", "BWAccess", "Access", "Project"})
        imgProject.ListImages().Add(0, key, ui::Picture());
    mnuProjectRemoveParent.SetCaption("mnuProjectRemoveParent");
    // The parent stays hidden because it serves as a pop-up, opened by lvwRecentFiles_MouseDown.
    mnuProjectRemoveParent.SetVisible(false);
    mnuProjectRemove(0).SetCaption("&Remove");
    mnuProjectRemove(1).SetCaption("&Cancel");
    for (int index : {0, 1}) mnuProjectRemove(index).SetParentMenu(&mnuProjectRemoveParent);
}

// With no tab selected the add-in's own list is loaded, the same default lvwRecentFiles_MouseDown
// uses.
void ctlProjectSelect::Refresh() {
    const ui::Tab* tab = tabMain.SelectedItem();
    if (tab && tab->Index() == 2)
        RecentFilesVB();
    else
        RecentFilesOwn();
}

// Without a backslash the folder comes back empty and the file is the whole path, which is
// ItemAdd's cue to look for "/".
void ctlProjectSelect::PathSplit(const std::string& path, std::string& file, std::string& folder) {
    const std::size_t slash = path.find_last_of('\\');
    folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    file = slash == std::string::npos ? path : path.substr(slash + 1);
}

void ctlProjectSelect::ItemAdd(int position, const std::string& path) {
    // Linux paths split at "/" like Windows ones at "\".
    std::string file, folder;
    PathSplit(path, file, folder);
    if (folder.empty()) {
        const std::size_t slash = path.find_last_of('/');
        if (slash != std::string::npos) {
            folder = path.substr(0, slash + 1);
            file = path.substr(slash + 1);
        }
    }
    // The text drops the last four characters, taken as the extension: "Billing.vbp" shows as
    // "Billing". A name of four characters or fewer shows as empty text, but its key still holds
    // the path.
    ui::ListItem& item =
        lvwRecentFiles.ListItems().Add(position, path, file.size() > 4 ? file.substr(0, file.size() - 4) : "");
    item.SetSmallIcon("Project");
    // The folder loses its closing separator, so "C:\Work\" shows as "C:\Work".
    item.SetSubItems(1, folder.empty() ? "" : folder.substr(0, folder.size() - 1));
}

// An empty recordset error ends the load quietly; other errors are put to the user through
// ContinueAfter.
void ctlProjectSelect::RecentFilesOwn() {
    vb::ErrorTrap trap(ObjectName, "RecentFilesOwn");
    trap.Handle(dao::err::NoCurrentRecord, [](const vb::Error&) { return vb::ErrorTrap::Handled::Exit; });
    trap.HandleAll([](const vb::Error& error) {
        return ContinueAfter(error) ? vb::ErrorTrap::Handled::ResumeNext : vb::ErrorTrap::Handled::Exit;
    });
    trap([&] { lvwRecentFiles.ListItems().Clear(); });
    std::vector<std::string> paths;
    trap([&] { paths = ProjectTable::Newest(); });
    // Newest gives the latest use first, and inserting at position 1 pushes earlier items down, so
    // the walk runs backwards. For A, B, C it inserts C, then B, then A, and A ends on top.
    // Answering No to an error ends the loop.
    for (auto path = paths.rbegin(); path != paths.rend() && !trap.Cancelled(); ++path)
        trap([&] { ItemAdd(1, *path); });
    if (lvwRecentFiles.ListItems().Count() > 0)
        trap([&] { lvwRecentFiles.SetSelectedItem(&lvwRecentFiles.ListItems().Item(1)); });
}

void ctlProjectSelect::RecentFilesVB() {
    vb::ErrorTrap trap(ObjectName, "RecentFilesVB");
    trap.HandleAll([](const vb::Error&) { return vb::ErrorTrap::Handled::ResumeNext; });
    trap([&] { lvwRecentFiles.ListItems().Clear(); });
    // The default stands when the version cannot be read. A version of "6.00" gives "6", and the
    // key then ends in "6.0\RecentFiles".
    std::string major = "6";
    trap([&] { major = basStringFunctions::TextBefore(VBInstance ? VBInstance->Version() : "6.00", "."); });
    const std::string key = "Software\\Microsoft\\Visual Basic\\" + major + ".0\\RecentFiles";
    // The entries are values named "1", "2" and so on; the first one that is missing or empty ends
    // the list, even if higher numbers exist.
    for (int n = 1;; ++n) {
        // Declared inside the loop so that it starts empty each time: a failed read leaves it
        // empty and ends the loop, where a path kept from the round before would repeat without
        // end.
        std::string path;
        trap([&] { path = basRegistry::RegValueRead(key, std::to_string(n)); });
        path = path.substr(0, path.find('\0'));  // the text ends at its NUL
        if (path.empty()) break;
        // A path listed twice (keys are unique) is passed over.
        trap([&] { ItemAdd(0, path); });
    }
}

void ctlProjectSelect::ItemChosen(bool doubleClick) {
    ui::ListItem* item = lvwRecentFiles.SelectedItem();
    if (!item) return;
    // A copy, so the path outlives the item if a listener reloads the list.
    const std::string path = item->Key();
    txtProject.SetText(path);
    if (doubleClick)
        OnProjectDblClicked(path);
    else
        OnProjectSelected(path);
}

// Text that names no existing file is not recorded. The list is not reloaded here, so a new or
// newly used project takes its place at the next load.
void ctlProjectSelect::txtProject_Change() {
    const std::string path = txtProject.Text();
    if (!basMain::FileExists(path)) return;
    vb::ErrorTrap trap(ObjectName, "ProjectUsed");
    // The row must exist before ProjectUsed runs, since that edits a row it finds and adds none. A
    // new row has no count yet, and ProjectUsed turns that into 1.
    trap([&] {
        if (!ProjectTable::ProjectExists(path)) ProjectTable::ProjectAdd(path);
    });
    trap([&] { ProjectTable::ProjectUsed(path); });
}

void ctlProjectSelect::lvwRecentFiles_MouseDown(int button) {
    if (button != ui::mousebutton::Right || !lvwRecentFiles.SelectedItem()) return;
    const ui::Tab* tab = tabMain.SelectedItem();
    // The menu deletes from the add-in's table, so it is withheld on the IDE's tab.
    if (tab && tab->Index() != 1) return;
    if (ui::Form* form = HostForm()) form->PopupMenu(mnuProjectRemoveParent);
}

void ctlProjectSelect::mnuProjectRemove_Click(int index) {
    if (index != 0 || !lvwRecentFiles.SelectedItem()) return;
    vb::ErrorTrap trap(ObjectName, "ProjectRemove");
    // Copied before the reload, which clears the items. Index 1, Cancel, has already returned
    // above.
    const std::string path = lvwRecentFiles.SelectedItem()->Key();
    trap([&] { ProjectTable::ProjectRemove(path); });
    RecentFilesOwn();
}

void ctlProjectSelect::lvwRecentFiles_Drop(double x, double y) {
    ui::ListItem* target = lvwRecentFiles.HitTest(x, y);
    ui::ListItem* selected = lvwRecentFiles.SelectedItem();
    if (!target || !selected) return;
    // Read before the move, because the target shifts when the dragged item is taken out.
    const int to = target->Index();
    ListItemMove(selected->Index(), to);
    // The check keeps the lookup inside the list, which is one shorter if the move stops between
    // removal and insertion.
    if (to <= lvwRecentFiles.ListItems().Count()) lvwRecentFiles.SetSelectedItem(&lvwRecentFiles.ListItems().Item(to));
}

// The new order lives in the list view alone; the next load sorts by last use again. In A B C D E,
// moving 2 to 4 first leaves A C D E, then gives A C D B E.
void ctlProjectSelect::ListItemMove(int from, int to) {
    vb::ErrorTrap trap(ObjectName, "ListItemMove");
    trap.HandleAll([](const vb::Error&) { return vb::ErrorTrap::Handled::Exit; });
    trap([&] {
        ui::KeyedList<ui::ListItem>& items = lvwRecentFiles.ListItems();
        const ui::ListItem& item = items.Item(from);
        // Everything is copied out first because Remove ends the item this reference points to.
        // Anything else an item comes to carry must be copied here too.
        const std::string key = item.Key(), text = item.Text(), icon = item.Icon(), small = item.SmallIcon();
        std::vector<std::string> subItems;
        for (int column = 1; column < lvwRecentFiles.ColumnHeaders().Count(); ++column)
            subItems.push_back(item.SubItems(column));
        // The old item goes before the new one is added, as both have the same key and keys are
        // unique.
        items.Remove(from);
        ui::ListItem& moved = items.Add(to, key, text);
        // Sub-items count from 1 and the vector from 0, hence the shift by one.
        for (std::size_t column = 0; column < subItems.size(); ++column)
            if (!subItems[column].empty()) moved.SetSubItems(static_cast<int>(column) + 1, subItems[column]);
        if (!icon.empty()) moved.SetIcon(icon);
        if (!small.empty()) moved.SetSmallIcon(small);
    });
}

// Each step has its own trap that carries on after an error, so a size refused in a very small
// control does not keep the remaining steps from running.
void ctlProjectSelect::Resize() {
    vb::ErrorTrap trap(ObjectName, "UserControl_Resize");
    trap.HandleAll([](const vb::Error&) { return vb::ErrorTrap::Handled::ResumeNext; });
    const double width = ScaleWidth(), height = ScaleHeight();
    trap([&] { tabMain.Move(0, tabMain.Top(), width, height - tabMain.Top()); });
    trap([&] { lvwRecentFiles.Move(20, lvwRecentFiles.Top(), width - 40, height - tabMain.Top() - 300); });
    // At a width of 7680 the columns get 2688 and 4632, together 320 less than the list's 7640.
    trap([&] { lvwRecentFiles.ColumnHeaders().Item(1).SetWidth(0.35 * width); });
    trap([&] { lvwRecentFiles.ColumnHeaders().Item(2).SetWidth(0.65 * width - 360); });
}

}  // namespace qv
