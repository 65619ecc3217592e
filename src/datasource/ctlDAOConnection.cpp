/*
 * Lets the user pick a database from one of three lists or through a browse button, checks that it
 * can be opened, and announces the result through events. Picking a row copies its path into the
 * text box and its number into that box's Tag; opening works from those two values, whichever way
 * the choice was made. DatabaseOpen then tests in turn for existence, password and lock, and has
 * the choice recorded before OnDatabaseSelected fires. The list object databases_ fills the list
 * box and keeps the records, while DBUsername and DBPassword hold the login for the path being
 * opened.
 */
#include "datasource/ctlDAOConnection.h"

#include <variant>

#include "datasource/basDatabase.h"
#include "datasource/frmLogin.h"
#include "host/basMain.h"
#include "host/ctlBrowse.h"
#include "platform/dao/JetError.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Font.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/PropertyBag.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

// Key of the first tab, compared in lstDatabase_MouseDown so that the popup menu opens on that
// list alone.
constexpr const char* kOwnTab = "Quorvanta";
// Doubles as a layout switch: Resize keeps the text box beside the label while the caption is this
// text.
constexpr const char* kDefaultCaption = "Select:";

// Runs one layout step; a step that cannot be taken (a negative size) is passed over.
template <class Step>
void Ignoring(Step&& step) {
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

ctlDAOConnection::ctlDAOConnection()
    : UserControl("ctlDAOConnection"),
      lbl(AddElement<ui::Label>("lbl", 0)),
      txtDatabase(Add<ui::TextBox>("txtDatabase")),
      cmdSelect(Add<ctlBrowse>("cmdSelect")),
      lstDatabase(Add<ui::ListBox>("lstDatabase")),
      tabMRU(Add<ui::TabStrip>("tabMRU")),
      mnuPopup(Add<ui::Menu>("mnuPopup")),
      mnuUse(Add<ui::Menu>("mnuUse")),
      mnuSep(Add<ui::Menu>("mnuSep")),
      mnuDelete(Add<ui::Menu>("mnuDelete")),
      databases_(lstDatabase, [this] { OnNoDatabases(); }),
      members_(DeclareMembers()) {
    // Controls are set up before the events are connected, so adding tabs or moving controls here
    // cannot run a handler on a half-built control.
    ControlsSetUp();
    EventsConnect();
}

vb::MemberTable ctlDAOConnection::DeclareMembers() {
    // The lambdas hold this, so the table is valid only for this very control. ProjectPath and
    // ProjectID are given no setter and are read-only to late-bound callers.
    vb::MemberTable table;
    table.Method("Refresh", 0, 0, [this](std::vector<vb::Value>&) {
             Refresh();
             return vb::Value();
         })
        .Property("ProjectPath", [this] { return vb::Value(ProjectPath()); })
        .Property("ProjectID", [this] { return vb::Value(projectID_); })
        .Property("DBUsername", [this] { return vb::Value(DBUsername); },
                  [this](const vb::Value& v) { DBUsername = v.Text(); })
        .Property("DBPassword", [this] { return vb::Value(DBPassword); },
                  [this](const vb::Value& v) { DBPassword = v.Text(); })
        .Property("Caption", [this] { return vb::Value(Caption()); },
                  [this](const vb::Value& v) { SetCaption(v.Text()); })
        .Event("DatabaseError", [this](vb::MemberTable::Sink sink) {
            // Adapts the typed event to the list of values a late-bound sink takes. The sink is
            // captured by value because the connection outlives this call.
            OnDatabaseError.Connect([sink](const std::string& text, long number) {
                sink({vb::Value(text), vb::Value(number)});
            });
        })
        .Event("DatabaseSelected", [this](vb::MemberTable::Sink sink) {
            OnDatabaseSelected.Connect([sink](const std::string& path) { sink({vb::Value(path)}); });
        })
        .Event("NoDatabases", [this](vb::MemberTable::Sink sink) { OnNoDatabases.Connect([sink] { sink({}); }); });
    return table;
}

void ctlDAOConnection::ControlsSetUp() {
    SetDefaultSize(5895, 3270);
    lbl.SetBackStyle(0);
    lbl.SetCaption(kDefaultCaption);
    lbl.Move(0, 0, 5895, 255);
    txtDatabase.SetLocked(true);
    txtDatabase.SetBackColor(ui::color::ButtonFace);
    txtDatabase.Move(600, 0, 4935, 285);
    cmdSelect.Move(5520, 0, 300, 285);
    lstDatabase.Move(0, 360, 5775, 1905);
    tabMRU.Move(0, 2280, 5775, 330);
    tabMRU.Tabs().Add(0, kOwnTab, "Quorvanta");
    tabMRU.Tabs().Add(0, "", "Microsoft Access 97");
    tabMRU.Tabs().Add(0, "", "Microsoft Access 2000");
    mnuPopup.SetCaption("Database");
    mnuPopup.SetVisible(false);
    mnuUse.SetCaption("&Use");
    mnuSep.SetCaption("-");
    mnuDelete.SetCaption("&Delete");
    for (ui::Menu* entry : {&mnuUse, &mnuSep, &mnuDelete}) entry->SetParentMenu(&mnuPopup);
}

void ctlDAOConnection::EventsConnect() {
    tabMRU.OnClick.Connect([this] { Refresh(); });
    lstDatabase.OnClick.Connect([this] { ItemTakeOver(); });
    // Takes the row over itself, so opening does not depend on a click event having come first.
    lstDatabase.OnDblClick.Connect([this] {
        ItemTakeOver();
        DatabaseOpen();
    });
    lstDatabase.OnMouseDown.Connect(
        [this](int button, int, double, double) { lstDatabase_MouseDown(button); });
    lstDatabase.OnMouseMove.Connect(
        [this](int button, int, double, double y) { lstDatabase_MouseMove(button, y); });
    // A browsed path fills the text only; its project number comes from ChoiceRecord once the
    // database is recorded.
    cmdSelect.OnFileSelected.Connect([this](std::string& path) {
        txtDatabase.SetText(path);
        DatabaseOpen();
    });
    mnuUse.OnClick.Connect([this] {
        ItemTakeOver();
        DatabaseOpen();
    });
    mnuDelete.OnClick.Connect([this] { DeleteChosen(); });
}

void ctlDAOConnection::InitProperties() { lbl.SetCaption(kDefaultCaption); }

void ctlDAOConnection::ReadProperties(const ui::PropertyBag& bag) {
    ui::PropertyValue value = bag.ReadProperty("Caption", std::string(kDefaultCaption));
    // A stored value that is not a string leaves the caption as it was.
    if (const auto* text = std::get_if<std::string>(&value)) lbl.SetCaption(*text);
}

void ctlDAOConnection::WriteProperties(ui::PropertyBag& bag) const {
    bag.WriteProperty("Caption", lbl.Caption(), std::string(kDefaultCaption));
}

void ctlDAOConnection::SetCaption(const std::string& caption) {
    lbl.SetCaption(caption);
    PropertyChanged("Caption");
    // The caption decides where the text box and button stand, so a change needs a new layout.
    Resize();
}

void ctlDAOConnection::Resize() {
    const double width = ScaleWidth(), height = ScaleHeight();
    // A custom caption gets the top row to itself: the text box and button move down to 240.
    if (!lbl.Caption().empty() && lbl.Caption() != kDefaultCaption) {
        Ignoring([&] { cmdSelect.SetTop(240); });
        Ignoring([&] { txtDatabase.Move(0, 240, txtDatabase.Width(), txtDatabase.Height()); });
    }
    // The tab strip is placed first, at the bottom edge. Each step is tried separately, so one
    // that fails on a very small control does not stop the rest.
    Ignoring([&] { tabMRU.Move(0, height - tabMRU.Height(), width, tabMRU.Height()); });
    Ignoring([&] { txtDatabase.SetWidth(cmdSelect.Left() + 8 - txtDatabase.Left()); });
    // Fills the space above the tabs with a gap of 40. With height 3270, tabs 330 high and the
    // list at 360, the list becomes 2540 high.
    Ignoring([&] {
        lstDatabase.Move(lstDatabase.Left(), lstDatabase.Top(), width - lstDatabase.Left(),
                         height - tabMRU.Height() - lstDatabase.Top() - 40);
    });
}

void ctlDAOConnection::Refresh() {
    const ui::Tab* tab = tabMRU.SelectedItem();
    // Tab indexes start at 1, and no selected tab counts as the first. Index 2 passes false to
    // AccessMRUList, index 3 passes true.
    int index = tab ? tab->Index() : 1;
    if (index == 1) databases_.DatabaseList();
    else databases_.AccessMRUList(index == 3);
    cmdSelect.SetBrowseAction(ctlBrowse::ActionAccess);
}

void ctlDAOConnection::ItemTakeOver() {
    int index = lstDatabase.ListIndex();
    // Without a selected row the text box and its Tag keep their earlier values.
    if (index < 0) return;
    txtDatabase.SetText(lstDatabase.List(index));
    txtDatabase.SetTag(std::to_string(lstDatabase.ItemData(index)));
}

void ctlDAOConnection::DatabaseOpen() {
    // Lets pending events run before the text box is read.
    ui::DoEvents();
    std::string path = txtDatabase.Text();
    // Provisional number from the Tag, 0 when it is empty; ChoiceRecord replaces it on success.
    projectID_ = static_cast<long>(vb::Val(txtDatabase.Tag()));
    if (!basMain::FileExists(path)) {
        // An empty path ends silently, since nothing was chosen.
        if (!path.empty()) OnDatabaseError("File not found !", 0);
        return;
    }
    try {
        if (basDatabase::DatabaseIsSecure(path)) {
            if (!PasswordAsk(path)) return;
        } else {
            // Drops a login left over from a previously opened database.
            DBUsername.clear();
            DBPassword.clear();
        }
        // Must follow the password step, because the lock test is given DBPassword.
        if (basDatabase::DatabaseLocked(path, DBPassword)) {
            OnDatabaseError("Database in use !", 0);
            return;
        }
    } catch (const vb::Error& error) {
        // A file-in-use error from any of these checks gets the same message as a detected lock.
        bool inUse = error.Number() == dao::err::FileInUse;
        OnDatabaseError(inUse ? "Database in use !" : error.Description(), 0);
        return;
    }
    if (!ChoiceRecord(path)) return;
    OnDatabaseSelected(path);
}

bool ctlDAOConnection::PasswordAsk(const std::string& path) {
    // The first pass therefore tries an empty password, and the login form appears only if that
    // fails.
    DBPassword.clear();
    while (!basDatabase::DatabasePasswordCorrect(path, DBPassword)) {
        // An empty password is not reported as wrong, so the first prompt comes without a message.
        if (!DBPassword.empty()) OnDatabaseError("Incorrect password, try again.", 0);
        frmLogin& login = frmLogin::Shared();
        login.Show(ui::showmode::Modal, ParentForm());
        // Cancelling returns false, and DatabaseOpen stops without raising an event.
        if (!login.OK) return false;
        DBUsername = login.txtUserName.Text();
        DBPassword = login.txtPassword.Text();
    }
    return true;
}

bool ctlDAOConnection::ChoiceRecord(std::string& path) {
    vb::ErrorTrap trap("ctlDAOConnection", "DatabaseOpen");
    long id = 0;
    trap([&] {
        if (!databases_.DatabaseExists(path)) databases_.DatabaseAdd(path);
    });
    trap([&] { id = databases_.DatabaseUpdate(path); });
    // Both a trapped error and a zero id count as failure; projectID_ and the Tag are then left
    // unchanged.
    if (trap.LastError() != 0 || id == 0) return false;
    projectID_ = id;
    txtDatabase.SetTag(std::to_string(id));
    return true;
}

void ctlDAOConnection::lstDatabase_MouseDown(int button) {
    if (button != ui::mouse::Right) return;
    const ui::Tab* tab = tabMRU.SelectedItem();
    if (!tab || tab->Key() != kOwnTab || lstDatabase.ListIndex() < 0) return;
    mnuPopup.PopUp();
}

void ctlDAOConnection::lstDatabase_MouseMove(int button, double y) {
    // No tooltip work while a button is held down.
    if (button != 0) return;
    int index = lstDatabase.ItemAt(y);
    std::string tip;
    if (index >= 0) {
        std::string text = lstDatabase.List(index);
        // Only text too wide for the list gets a tooltip: at width 5775, text wider than 5435.
        // Otherwise the empty tip clears the previous one.
        if (ui::TextWidth(Font(), text) > lstDatabase.Width() - 340) tip = text;
    }
    lstDatabase.SetToolTipText(tip);
}

void ctlDAOConnection::DeleteChosen() {
    vb::ErrorTrap trap("ctlDAOConnection", "mnuDelete_Click");
    int index = lstDatabase.ListIndex();
    if (index < 0) return;
    // The row goes only after the record was deleted, so a failed delete leaves the list matching
    // the stored records.
    if (trap([&] { databases_.DatabaseDelete(lstDatabase.ItemData(index)); }))
        trap([&] { lstDatabase.RemoveItem(index); });
}

}  // namespace qv
