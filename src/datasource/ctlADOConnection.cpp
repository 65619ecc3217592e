/*
 * Lets the user pick an ADO connection, either a saved one or one from the project's Data
 * Environment designers, and hands it out opened. Double click, the Use command and the browse
 * button put the string into connectString_, open it into held_ through HeldOpen and raise the
 * selected event. A single click only drops the held connection, so that Connection() later opens
 * the new selection on demand. The popup commands work on the row number kept in menuConnection_
 * by the right-button press.
 */
#include "datasource/ctlADOConnection.h"

#include <initializer_list>

#include "host/basWizard.h"
#include "host/ctlBrowse.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataLinks.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Keys.h"
#include "platform/ui/PropertyBag.h"
#include "platform/vb/Error.h"
#include "platform/vb/NotNothing.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/VBE.h"

namespace qv {

namespace {

constexpr const char* kSavedTab = "Quorvanta";
constexpr const char* kDataEnvironmentTab = "DataEnvironment";
constexpr int kVerticalScrollBar = 2;

// For display only: "A=1;B=2" is shown on two lines, while connectString_ and the item's Tag keep
// the semicolons that opening needs.
std::string LinesOf(const std::string& connectString) {
    return vb::Replace(connectString, ";", "\r\n");
}

// Leaves 300 units beside the column, so a list 4300 wide gets a column of 4000. Without the count
// test a list that has no header yet would be asked for a missing first column.
void FirstColumnFit(ui::ListView& list) {
    if (list.ColumnHeaders().Count() > 0)
        list.ColumnHeaders().Item(1).SetWidth(list.Width() - 300);
}

}  // namespace

// saved_ and environments_ work on the list views, so the header must declare them after those
// controls: members are initialised in declaration order, whatever the order here. Layout runs
// last because it places the controls by the tabs and columns that ControlsSetUp adds.
ctlADOConnection::ctlADOConnection()
    : UserControl("ctlADOConnection"),
      tabMain(Add<ui::TabStrip>("tabMain")),
      txtConnection(Add<ui::TextBox>("txtConnection")),
      ctlButton1(Add<ctlBrowse>("ctlButton1")),
      lvwConnection(Add<ui::ListView>("lvwConnection")),
      txtConnect(Add<ui::TextBox>("txtConnect")),
      lvwDataEnv(Add<ui::ListView>("lvwDataEnv")),
      imlConnection(Add<ui::ImageList>("imlConnection")),
      mnuPopup(Add<ui::Menu>("mnuPopup")),
      mnuUse(Add<ui::Menu>("mnuUse")),
      mnuEdit(Add<ui::Menu>("mnuEdit")),
      mnuRename(Add<ui::Menu>("mnuRename")),
      mnuSep1(Add<ui::Menu>("mnuSep1")),
      mnuTest(Add<ui::Menu>("mnuTest")),
      mnuSep2(Add<ui::Menu>("mnuSep2")),
      mnuDelete(Add<ui::Menu>("mnuDelete")),
      saved_(lvwConnection, [this] { OnNoConnections(); }),
      environments_(lvwDataEnv),
      members_(DeclareMembers()) {
    ControlsSetUp();
    EventsConnect();
    Layout();
}

// Closes a connection that is still open before the control goes away.
ctlADOConnection::~ctlADOConnection() { HeldSet(nullptr); }

// Publishes the control's members by name, converting between vb::Value and the typed methods. The
// setters go through SetConnectString and SetConnection, so the run-mode check holds for them too.
// The callbacks capture `this`, which ties the table to this one object. Reading "Connection" is
// no plain read: it can open a connection and raise events.
vb::MemberTable ctlADOConnection::DeclareMembers() {
    vb::MemberTable table;
    // An unset VBInstance reads as an empty value. Setting it keeps a bare pointer only, so the
    // host has to keep the VBE object alive while the control uses it.
    table.Property("VBInstance", [this] { return VBInstance ? vb::Value::Reference(*VBInstance, "VBE") : vb::Value(); },
                   [this](const vb::Value& v) { VBInstance = v.ObjectAs<vbide::VBE>().get(); })
        .Property("DataEnvSelected", [this] { return vb::Value::Object(DataEnvSelected(), "clsConnection"); })
        .Method("Refresh", 0, 0, [this](std::vector<vb::Value>&) {
            Refresh();
            return vb::Value();
        })
        .Property("ConnectString", [this] { return vb::Value(connectString_); },
                  [this](const vb::Value& v) { SetConnectString(v.Text()); })
        .Property("Connection", [this] { return vb::Value::Object(Connection(), "Connection"); },
                  [this](const vb::Value& v) { SetConnection(*v.ObjectAs<ado::Connection>()); })
        .Property("ConnectionSource", [this] { return vb::Value(ConnectionSource()); })
        .Event("NoConnections", [this](vb::MemberTable::Sink sink) { OnNoConnections.Connect([sink] { sink({}); }); })
        .Event("ConnectionSelected", [this](vb::MemberTable::Sink sink) {
            OnConnectionSelected.Connect([sink](const std::string& text) { sink({vb::Value(text)}); });
        })
        .Event("ConnectionError", [this](vb::MemberTable::Sink sink) {
            OnConnectionError.Connect([sink](const std::shared_ptr<ado::Connection>& connection) {
                sink({vb::Value::Object(connection, "Connection")});
            });
        })
        .Event("ConnectionTest", [this](vb::MemberTable::Sink sink) {
            OnConnectionTest.Connect([sink](const std::string& text) { sink({vb::Value(text)}); });
        });
    return table;
}

void ctlADOConnection::ControlsSetUp() {
    SetDefaultSize(8640, 3300);
    tabMain.Tabs().Add(0, kSavedTab, "Quorvanta");
    tabMain.Tabs().Add(0, kDataEnvironmentTab, "DataEnvironment");
    txtConnection.SetLocked(true);
    txtConnection.SetBackColor(ui::color::ButtonFace);
    txtConnection.Move(0, 0, 8340, 285);
    ctlButton1.SetBrowseAction(ctlBrowse::ActionDataLink);
    txtConnect.SetMultiLine(true);
    txtConnect.SetLocked(true);
    txtConnect.SetScrollBars(kVerticalScrollBar);
    txtConnect.SetBackColor(ui::color::ButtonFace);
    txtConnect.Move(4340, 340, 4300, 2580);
    for (const char* key : {"Access97", "Connection", "DataEnvironment", "ODBC", "SQLServer", "Access2000"})
        imlConnection.ListImages().Add(0, key, ui::Picture());
    for (ui::ListView* list : {&lvwConnection, &lvwDataEnv}) {
        list->SetView(ui::listview::Report);
        list->ColumnHeaders().Add(0, "", "Connection");
        list->SetSmallIcons(&imlConnection);
    }
    lvwConnection.SetLabelEdit(1);  // manual: only the Rename command starts an edit
    lvwDataEnv.SetVisible(false);
    mnuPopup.SetCaption("Popup");
    // Stays hidden as a menu of its own; the entries parented to it below appear when
    // lvwConnection_MouseDown pops it up.
    mnuPopup.SetVisible(false);
    struct Entry { ui::Menu& menu; const char* caption; };
    for (const Entry& entry : {Entry{mnuUse, "&Use"}, Entry{mnuEdit, "&Edit"},
                               Entry{mnuRename, "&Rename"}, Entry{mnuSep1, "-"},
                               Entry{mnuTest, "&Test"}, Entry{mnuSep2, "-"},
                               Entry{mnuDelete, "&Delete"}}) {
        entry.menu.SetCaption(entry.caption);
        entry.menu.SetParentMenu(&mnuPopup);
    }
}

// The Use command shares the double-click handler, so both open and record a use in the same way.
// A click in the Data Environment list has no details to show and merely drops the held
// connection.
void ctlADOConnection::EventsConnect() {
    ctlButton1.OnFileSelected.Connect([this](std::string& name) { ctlButton1_FileSelected(name); });
    lvwConnection.OnItemClick.Connect([this](ui::ListItem& item) { lvwConnection_ItemClick(item); });
    lvwConnection.OnDblClick.Connect([this] { lvwConnection_DblClick(); });
    lvwConnection.OnMouseDown.Connect(
        [this](int button, int, double, double) { lvwConnection_MouseDown(button); });
    lvwConnection.OnAfterLabelEdit.Connect(
        [this](int&, std::string& newString) { lvwConnection_AfterLabelEdit(newString); });
    lvwDataEnv.OnItemClick.Connect([this](ui::ListItem&) { HeldSet(nullptr); });
    lvwDataEnv.OnDblClick.Connect([this] { lvwDataEnv_DblClick(); });
    tabMain.OnClick.Connect([this] { tabMain_Click(); });
    mnuUse.OnClick.Connect([this] { lvwConnection_DblClick(); });
    mnuEdit.OnClick.Connect([this] { ConnectionEdit(); });
    mnuRename.OnClick.Connect([this] { ConnectionRenameStart(); });
    mnuTest.OnClick.Connect([this] { ConnectionTestAsk(); });
    mnuDelete.OnClick.Connect([this] { ConnectionDeleteChosen(); });
}

// The same "0" is the default in ReadProperties and WriteProperties; change all three together, or
// a control saved with the default will load with another string.
void ctlADOConnection::InitProperties() { connectString_ = "0"; }

void ctlADOConnection::ReadProperties(const ui::PropertyBag& bag) {
    ui::PropertyValue value = bag.ReadProperty("ConnectString", std::string("0"));
    // Assigned directly and not through SetConnectString, whose run-mode check would raise an
    // error while a form is being designed. A stored value that is no string leaves the present
    // one in place.
    if (const auto* text = std::get_if<std::string>(&value)) connectString_ = *text;
}

void ctlADOConnection::WriteProperties(ui::PropertyBag& bag) const {
    bag.WriteProperty("ConnectString", connectString_, std::string("0"));
}

void ctlADOConnection::Resize() { Layout(); }

void ctlADOConnection::Layout() {
    // Each step is tried by itself, because a very small control gives negative sizes: a height of
    // 600 makes the saved list 600 - 690 = -90 high. A step that raises an error is skipped and
    // the others still run.
    auto ignore = [](auto&& step) {
        try {
            step();
        } catch (...) {
        }
    };
    const double width = ScaleWidth(), height = ScaleHeight();
    ignore([&] { tabMain.Move(tabMain.Left(), tabMain.Top(), width, height); });
    // At the default size of 8640 by 3300 this gives left 4340, width 4300 and height 3300 - 340 -
    // 380 = 2580, the same place ControlsSetUp chose. The saved list is 4300 wide, which leaves a
    // gap of 40 between the two.
    ignore([&] { txtConnect.Move(width / 2 + 20, txtConnect.Top(), width / 2 - 20, height - txtConnect.Top() - 380); });
    ignore([&] { txtConnection.SetWidth(width - ctlButton1.Width() + 12); });
    ignore([&] { ctlButton1.SetLeft(width - ctlButton1.Width()); });
    bool saved = SavedTabSelected();
    for (ui::Control* control : std::initializer_list<ui::Control*>{&txtConnect, &lvwConnection, &txtConnection, &ctlButton1})
        control->SetVisible(saved);
    lvwDataEnv.SetVisible(!saved);
    if (saved) {
        ignore([&] { lvwConnection.Move(0, 330, width / 2 - 20, height - 690); });
        ignore([&] { FirstColumnFit(lvwConnection); });
    } else {
        ignore([&] { lvwDataEnv.Move(0, 0, width, height - 360); });
        ignore([&] { FirstColumnFit(lvwDataEnv); });
    }
}

// No selected tab counts as the saved one, so Layout and Connection() have a definite answer in
// that state too.
bool ctlADOConnection::SavedTabSelected() const {
    const ui::Tab* tab = tabMain.SelectedItem();
    return !tab || tab->Key() == kSavedTab;
}

// Refuses a property change while the control is being designed; both public setters call it
// before they touch anything.
void ctlADOConnection::CheckRunMode() const {
    if (!Ambient().UserMode) vb::Raise(vb::err::SetNotPermitted);
}

// Replaces the held connection, closing the old one first unless it is the same object, which must
// stay open. State 0 means closed, and ADO raises an error when a closed connection is closed
// again. Errors from closing are swallowed so that the replacement still happens.
void ctlADOConnection::HeldSet(std::shared_ptr<ado::Connection> connection) {
    if (held_ && held_ != connection) {
        try {
            if (held_->State() != 0) held_->Close();
        } catch (...) {
        }
    }
    held_ = std::move(connection);
}

// Opens whatever connectString_ holds, so callers must set that first. The new connection is
// stored before Open runs: when Open fails, held_ is the failed object, and the callers' catch
// blocks can pass it to OnConnectionError.
void ctlADOConnection::HeldOpen() {
    HeldSet(ado::Connection::Create());
    held_->Open(connectString_, "", "", -1);
}

void ctlADOConnection::ConnectShow(const std::string& connectString) { txtConnect.SetText(connectString); }

std::shared_ptr<clsConnection> ctlADOConnection::DataEnvSelected() const { return environments_.DataEnvSelected(); }

void ctlADOConnection::Refresh() {
    try {
        saved_.ConnectionsLoad();
        environments_.DataEnvLoad(VBInstance);
        // Without a selection the first item (lists count from 1) is chosen. The click handler is
        // then called directly, so the texts match the selection and a connection held from before
        // is dropped.
        if (!lvwConnection.SelectedItem() && lvwConnection.ListItems().Count() > 0)
            lvwConnection.SetSelectedItem(&lvwConnection.ListItems().Item(1));
        if (ui::ListItem* item = lvwConnection.SelectedItem()) lvwConnection_ItemClick(*item);
    } catch (...) {
    }
}

// Stores the text and opens nothing. Opening from either list overwrites it with the string of the
// chosen item.
void ctlADOConnection::SetConnectString(const std::string& text) {
    CheckRunMode();
    connectString_ = text;
}

// 0 stands for the saved connections, 1 for the Data Environment tab.
long ctlADOConnection::ConnectionSource() const { return SavedTabSelected() ? 0 : 1; }

// Returns the held connection or opens the visible tab's selection on first demand; null when
// nothing is selected or opening fails. Only the Data Environment branch raises
// OnConnectionSelected; the saved branch fills the text boxes and records the use.
std::shared_ptr<ado::Connection> ctlADOConnection::Connection() {
    if (held_) return held_;
    try {
        if (!SavedTabSelected()) {
            if (!lvwDataEnv.SelectedItem()) return nullptr;
            if (auto record = environments_.DataEnvSelected()) {
                connectString_ = record->ConnectString;
                HeldOpen();
                OnConnectionSelected(connectString_);
            }
        } else {
            ui::ListItem* item = lvwConnection.SelectedItem();
            if (!item) return nullptr;
            long id = basWizard::ListViewSelectedKeyID(lvwConnection, 1);
            connectString_ = item->Tag();
            HeldOpen();
            ConnectShow(connectString_);
            txtConnection.SetText(item->Text());
            // Comes after HeldOpen, so a connection that fails to open is not counted as used.
            saved_.ConnectionUpdate(id);
        }
    } catch (...) {
        // The local copy keeps the failed connection alive for the event even if a handler changes
        // held_. Dropping it afterwards lets the next call try again instead of returning the
        // failed object.
        std::shared_ptr<ado::Connection> failed = held_;
        OnConnectionError(failed);
        HeldSet(nullptr);
        return nullptr;
    }
    return held_;
}

// Takes over only the connect string; the caller's connection object is neither kept nor opened,
// and connectString_ stays as it was.
void ctlADOConnection::SetConnection(ado::Connection& connection) {
    CheckRunMode();
    if (!held_) held_ = ado::Connection::Create();
    held_->SetConnectionString(connection.ConnectionString());
}

void ctlADOConnection::ctlButton1_FileSelected(const std::string& sFileName) {
    if (sFileName.empty()) return;
    // Lets pending events, such as repainting, be handled before the open, which may block for a
    // while.
    ui::DoEvents();
    try {
        connectString_ = sFileName;
        // Must come before ConnectionAdd, which reads the reported string, the Provider and the
        // DefaultDatabase from the opened connection. The list is reloaded after that so the new
        // row appears in it.
        HeldOpen();
        txtConnection.SetText(saved_.ConnectionAdd(*held_));
        ConnectShow(LinesOf(connectString_));
        saved_.ConnectionsLoad();
        environments_.DataEnvLoad(VBInstance);
        OnConnectionSelected(connectString_);
    } catch (...) {
        OnConnectionError(held_);
    }
}

void ctlADOConnection::lvwConnection_ItemClick(ui::ListItem& item) {
    if (!lvwConnection.SelectedItem()) return;
    ConnectShow(LinesOf(item.Tag()));
    txtConnection.SetText(item.Text());
    // Makes Connection() open the item now shown and not return the one picked before. Refresh
    // relies on this as well.
    HeldSet(nullptr);
}

// Opens anew even when a connection is already held; HeldOpen closes the earlier one. Recording
// the use changes the table only, so the item keeps its place until the next ConnectionsLoad.
void ctlADOConnection::lvwConnection_DblClick() {
    ui::ListItem* item = lvwConnection.SelectedItem();
    if (!item) return;
    try {
        long id = basWizard::ListViewSelectedKeyID(lvwConnection, 1);
        connectString_ = item->Tag();
        HeldOpen();
        ConnectShow(LinesOf(connectString_));
        txtConnection.SetText(item->Text());
        saved_.ConnectionUpdate(id);
        OnConnectionSelected(connectString_);
    } catch (...) {
        OnConnectionError(held_);
    }
}

void ctlADOConnection::lvwConnection_MouseDown(int button) {
    if (button != ui::mouse::Right) return;
    // The commands run later, so the row's number is remembered and not the item: a refill of the
    // list would leave an item pointer dangling. 0 means no row, and then no menu opens.
    menuConnection_ = basWizard::ListViewSelectedKeyID(lvwConnection, 1);
    if (lvwConnection.SelectedItem() && menuConnection_ != 0) mnuPopup.PopUp();
}

// Looks the remembered row up afresh by its key, "C12" for row 12. Null when that row is no longer
// listed, which each command has to test.
ui::ListItem* ctlADOConnection::MenuItem() const {
    return lvwConnection.ListItems().Find("C" + std::to_string(menuConnection_));
}

void ctlADOConnection::ConnectionEdit() {
    vb::ErrorTrap trap(ObjectName, "ConnectionEdit");
    ui::ListItem* item = MenuItem();
    if (!item) return;
    std::shared_ptr<ado::Connection> connection;
    // Stays false when the dialog is cancelled or raises an error, so the table is written only
    // after a confirmed edit.
    bool confirmed = false;
    trap([&] { lvwConnection.SetSelectedItem(item); });
    trap([&] {
        connection = ado::Connection::Create();
        // The connection is never opened here; it just carries the string into the dialog and the
        // edited string back out.
        connection->SetConnectionString(item->Tag());
    });
    trap([&] { confirmed = ado::DataLinks().PromptEdit(vb::NotNothing(connection)); });
    if (confirmed) trap([&] { saved_.ConnectionChange(menuConnection_, connection->ConnectionString()); });
}

// Only starts the edit. The new text arrives later in lvwConnection_AfterLabelEdit, which finds
// its row through menuConnection_, so that number must not change in between.
void ctlADOConnection::ConnectionRenameStart() {
    ui::ListItem* item = MenuItem();
    if (!item) return;
    lvwConnection.SetSelectedItem(item);
    lvwConnection.StartLabelEdit();
}

void ctlADOConnection::lvwConnection_AfterLabelEdit(const std::string& newString) {
    saved_.ConnectionRename(menuConnection_, newString);
}

// Leaves the test itself to whoever handles the event; a vanished row or an empty string raises
// none.
void ctlADOConnection::ConnectionTestAsk() {
    std::string connectString;
    if (ui::ListItem* item = MenuItem()) connectString = item->Tag();
    if (!connectString.empty()) OnConnectionTest(connectString);
}

void ctlADOConnection::ConnectionDeleteChosen() {
    ui::ListItem* item = MenuItem();
    if (!item) return;
    saved_.ConnectionDelete(menuConnection_);
    // Takes out just this item and does not reload, so the other items keep their order.
    lvwConnection.ListItems().Remove(item->Index());
}

// Opens the connection of the double-clicked designer entry. No use is recorded, since such a
// connection has no row in the saved table. An ObjectRequired error in a trapped step forgets both
// the string and the held connection and ends the routine.
void ctlADOConnection::lvwDataEnv_DblClick() {
    vb::ErrorTrap trap(ObjectName, "lvwDataEnv_DblClick");
    trap.Handle(vb::err::ObjectRequired, [this](const vb::Error&) {
        connectString_.clear();
        HeldSet(nullptr);
        return vb::ErrorTrap::Handled::Exit;
    });
    ui::ListItem* item = lvwDataEnv.SelectedItem();
    if (!item) return;
    std::shared_ptr<clsConnection> record;
    trap([&] { record = DataEnvironmentList::RecordOf(*item); });
    if (trap.Cancelled()) return;
    // An entry without a record has nothing to open, so the earlier connection is dropped to keep
    // it from passing for this choice.
    if (!record) {
        HeldSet(nullptr);
        return;
    }
    trap([&] { connectString_ = record->ConnectString; });
    trap([&] { HeldOpen(); });
    trap([&] { OnConnectionSelected(connectString_); });
}

void ctlADOConnection::tabMain_Click() {
    // Each tab has its own selection, so the connection of the tab just left must not be returned
    // for the new one; Connection() opens the visible tab's selection when next asked.
    HeldSet(nullptr);
    Layout();
}

}  // namespace qv
