/*
 * Lists the objects of an open ADO connection and keeps the user's pick. A connection has to be
 * set before Refresh, which reads the source into objects_; RecordsetsShow then filters that list
 * by the current tab and the system flag, so a tab change needs no new read. The commands of a
 * Data Environment take a separate path: SetDataEnvironment fills lvwCommand directly and adds or
 * removes its tab. Clicks in either list end in the shared chosen_, which Recordset hands out.
 */
#include "datasource/ctlADORecordset.h"

#include <initializer_list>
#include <variant>

#include "datasource/AdoObjectReaders.h"
#include "datasource/SystemMarks.h"
#include "naming/basNaming.h"
#include "platform/ado/Connection.h"
#include "platform/ui/PropertyBag.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

// Serves as both key and caption. The four fixed tabs are added with an empty key, so this key
// alone tells the Commands tab apart, wherever it stands in the strip.
constexpr const char* kCommandsTab = "Commands";

// Image keys for the small icons of both lists, added by ControlsSetUp in this order.
const char* const kAdoObjectIcons[] = {"Table",  "View",     "Procedure", "AttachODBC", "CrossTab", "Passthrough",
                              "Delete", "MakeTable", "Update",   "Attach",     "Append",   "Union",
                              "Unknown", "cmdTable", "cmdText",  "cmdProcedure"};

// The version is part of the comparison, and so is letter case: "microsoft.jet.oledb.4.0" would
// not match, and Refresh would use the schema reader.
bool IsJet(const std::string& provider) {
    return provider == "Microsoft.Jet.OLEDB.4.0" || provider == "Microsoft.Jet.OLEDB.3.51";
}

bool IsSqlServer(const std::string& provider) {
    return provider == "SQLOLEDB.1" || provider == "SQLOLEDB";
}

// A property the provider does not offer gives an empty text instead of an error, so JetRead can
// ask for the password property without checking for it first.
std::string PropertyText(ado::Connection& connection, const char* name) {
    ado::Property* property = connection.Properties().Find(name);
    return property ? property->Value().ToString() : std::string();
}

}  // namespace

// ControlsSetUp has to run before Layout, which sets the width of the column added there.
ctlADORecordset::ctlADORecordset()
    : UserControl("ctlADORecordset"),
      tabRecordset(Add<ui::TabStrip>("tabRecordset")),
      lvwRecordset(Add<ui::ListView>("lvwRecordset")),
      lvwCommand(Add<ui::ListView>("lvwCommand")),
      ImageList1(Add<ui::ImageList>("ImageList1")),
      mnuSystem(Add<ui::Menu>("mnuSystem")),
      mnuSystemToggle(Add<ui::Menu>("mnuSystemToggle")),
      members_(DeclareMembers()) {
    ControlsSetUp();
    EventsConnect();
    Layout();
}

// The entries capture this and read the fields when called, so they answer with current values but
// must not outlive the control.
vb::MemberTable ctlADORecordset::DeclareMembers() {
    vb::MemberTable table;
    // Turns a method taking one string into a table entry. The entries are declared with exactly
    // one argument, which is why arguments[0] is read without a test.
    auto nameMethod = [this](void (ctlADORecordset::*method)(const std::string&)) {
        return [this, method](std::vector<vb::Value>& arguments) {
            (this->*method)(arguments[0].Text());
            return vb::Value();
        };
    };
    table.Method("NamingSystemDelete", 1, 1, nameMethod(&ctlADORecordset::NamingSystemDelete))
        .Method("NamingSystemAdd", 1, 1, nameMethod(&ctlADORecordset::NamingSystemAdd))
        .Method("Refresh", 0, 0, [this](std::vector<vb::Value>&) {
            Refresh();
            return vb::Value();
        })
        .Property("ConnectString", [this] { return vb::Value(connectString_); },
                  [this](const vb::Value& v) { SetConnectString(v.Text()); })
        .Property("Connection", [this] { return vb::Value::Object(connection_, "Connection"); },
                  [this](const vb::Value& v) { SetConnection(v.ObjectAs<ado::Connection>()); })
        .Property("Recordset", [this] { return vb::Value::Object(Recordset(), "clsRecordset"); })
        .Property("ConnectionType", [this] { return vb::Value(connectionType_); },
                  [this](const vb::Value& v) { connectionType_ = v.Long(); })
        .Property("DataEnvironment", [this] { return vb::Value::Object(dataEnvironment_, "clsConnection"); },
                  [this](const vb::Value& v) {
                      // An Empty value stands for no Data Environment and is passed on as null,
                      // which takes the Commands tab away.
                      SetDataEnvironment(v.IsEmpty() ? nullptr : v.ObjectAs<clsConnection>());
                  })
        .Property("ShowSystemObjects", [this] { return vb::Value(showSystemObjects_); },
                  [this](const vb::Value& v) { SetShowSystemObjects(v.Boolean()); })
        .Event("RecordsetSelected", [this](vb::MemberTable::Sink sink) {
            OnRecordsetSelected.Connect([sink](const std::shared_ptr<clsRecordset>& record) {
                sink({vb::Value::Object(record, "clsRecordset")});
            });
        })
        .Event("RecordsetError", [this](vb::MemberTable::Sink sink) {
            OnRecordsetError.Connect([sink](const std::string& text) { sink({vb::Value(text)}); });
        });
    return table;
}

void ctlADORecordset::ControlsSetUp() {
    SetDefaultSize(4800, 3600);
    // The order matters: RecordsetsShow passes the tab's position, counted from 1, as the filter,
    // so "Tables" is 2 and "Procedures" is 4.
    for (const char* caption : {"ALL", "Tables", "Views", "Procedures"})
        tabRecordset.Tabs().Add(0, "", caption);
    for (const char* key : kAdoObjectIcons) ImageList1.ListImages().Add(0, key, ui::Picture());
    for (ui::ListView* list : {&lvwRecordset, &lvwCommand}) {
        list->SetView(ui::listview::Report);
        list->ColumnHeaders().Add(0, "", "");
        list->SetSmallIcons(&ImageList1);
    }
    lvwCommand.SetVisible(false);
    mnuSystem.SetCaption("System");
    mnuSystem.SetVisible(false);
    mnuSystemToggle.SetCaption("Record as System Object");
    mnuSystemToggle.SetParentMenu(&mnuSystem);
}

void ctlADORecordset::EventsConnect() {
    tabRecordset.OnClick.Connect([this] { tabRecordset_Click(); });
    for (ui::ListView* list : {&lvwRecordset, &lvwCommand}) {
        // The list pointer is captured by value, so each handler keeps its own list after the loop
        // has moved on.
        list->OnItemClick.Connect([this, list](ui::ListItem&) { ItemClick(*list); });
        list->OnDblClick.Connect([this, list] { DblClick(*list); });
    }
    lvwRecordset.OnMouseDown.Connect([this](int button, int, double, double) {
        if (SystemMarks::MenuOpen(button, lvwRecordset, mnuSystemToggle, chosen_)) mnuSystem.PopUp();
    });
    mnuSystemToggle.OnClick.Connect(
        [this] { SystemMarks::Toggle(ObjectName, lvwRecordset, chosen_, !showSystemObjects_); });
}

void ctlADORecordset::InitProperties() {
    connectString_ = "0";
    showSystemObjects_ = false;
}

void ctlADORecordset::ReadProperties(const ui::PropertyBag& bag) {
    // The stored connect string is only remembered: opening it is the host's choice.
    ui::PropertyValue text = bag.ReadProperty("ConnectString", std::string("0"));
    // A stored value of another type is passed over, and the field keeps what it had.
    if (const auto* value = std::get_if<std::string>(&text)) connectString_ = *value;
    ui::PropertyValue show = bag.ReadProperty("ShowSystemObjects", false);
    if (const auto* value = std::get_if<bool>(&show)) showSystemObjects_ = *value;
}

// The last argument of each call is the default and must stay the same as in ReadProperties;
// otherwise a value left out as default would come back as a different one.
void ctlADORecordset::WriteProperties(ui::PropertyBag& bag) const {
    bag.WriteProperty("ConnectString", connectString_, std::string("0"));
    bag.WriteProperty("ShowSystemObjects", showSystemObjects_, false);
}

// The setters call this before they touch a field, so a refused call changes nothing.
void ctlADORecordset::CheckRunMode() const {
    if (!Ambient().UserMode) vb::Raise(vb::err::SetNotPermitted);
}

void ctlADORecordset::NamingSystemDelete(const std::string& sObjectName) {
    basNaming::NamingSystemDelete(ObjectName, sObjectName);
}

void ctlADORecordset::NamingSystemAdd(const std::string& sObjectName) {
    basNaming::NamingSystemAdd(ObjectName, sObjectName);
}

void ctlADORecordset::SetConnectString(const std::string& text) {
    vb::ErrorTrap trap(ObjectName, "ConnectString");
    connectString_ = text;
    // The old connection goes before the new one is tried, so a failed Open cannot leave a
    // connection that belongs to another string.
    connection_.reset();
    trap([&] {
        auto connection = ado::Connection::Create();
        connection->Open(text, "", "", -1);
        // Reached only when Open succeeded; connection_ therefore never holds a connection whose
        // opening failed here.
        connection_ = connection;
    });
    PropertyChanged("ConnectString");
}

// Nothing is read here: the lists keep their content until the host calls Refresh.
void ctlADORecordset::SetConnection(std::shared_ptr<ado::Connection> connection) {
    CheckRunMode();
    connection_ = std::move(connection);
    PropertyChanged("Connection");
}

// Filters the objects already read once more; the source is not asked again.
void ctlADORecordset::SetShowSystemObjects(bool show) {
    CheckRunMode();
    showSystemObjects_ = show;
    RecordsetsShow();
    PropertyChanged("ShowSystemObjects");
}

// The three steps are trapped separately. If the provider cannot be read, its text stays empty,
// matches neither test and leads to the schema reader; if a reader fails, the list is still shown
// from what objects_ holds.
void ctlADORecordset::Refresh() {
    if (!connection_) return;
    vb::ErrorTrap trap(ObjectName, "Refresh");
    std::string provider;
    trap([&] { provider = connection_->Provider(); });
    trap([&] {
        if (IsJet(provider)) {
            JetRead();
        } else if (IsSqlServer(provider)) {
            // A null result leaves the earlier list in place.
            if (auto objects = AdoObjectReaders::RecordsetsReadSQLNew(connection_, basNaming::NamingSystemExists))
                objects_ = objects;
        } else if (auto objects = AdoObjectReaders::RecordsetsReadSchema(connection_, basNaming::NamingSystemExists)) {
            objects_ = objects;
        }
    });
    trap([&] { RecordsetsShow(); });
}

// The catalog is read first because the second reader works on an existing list. The catalog
// result can carry objects and an error together, so each is tested on its own: the partial list
// is kept and the host is told.
void ctlADORecordset::JetRead() {
    dataSource_ = PropertyText(*connection_, "Data Source");
    AdoObjectReaders::CatalogRead read =
        AdoObjectReaders::RecordsetsReadCatalog(connection_, basNaming::NamingSystemExists);
    if (read.objects) objects_ = read.objects;
    if (read.error) OnRecordsetError(*read.error);
    if (objects_)
        AdoObjectReaders::RecordsetsReadMDB(
            dataSource_, PropertyText(*connection_, "Jet OLEDB:Database Password"), *objects_);
}

// With no tab selected the filter is 1, the "ALL" tab. chosen_ moves to the record ObjectListShow
// returns; when it returns none, the earlier pick stays.
void ctlADORecordset::RecordsetsShow() {
    vb::ErrorTrap trap(ObjectName, "RecordsetsShow");
    trap([&] {
        const ui::Tab* tab = tabRecordset.SelectedItem();
        int index = tab ? tab->Index() : 1;
        if (auto first = ObjectListShow(lvwRecordset, objects_.get(), index, showSystemObjects_))
            chosen_ = first;
    });
}

bool ctlADORecordset::CommandsTabSelected() const {
    const ui::Tab* tab = tabRecordset.SelectedItem();
    return tab && tab->Key() == kCommandsTab;
}

ui::ListView& ctlADORecordset::SelectedList() { return CommandsTabSelected() ? lvwCommand : lvwRecordset; }

// Both lists share the area below the tabs, and only the one of the selected tab is visible.
// Errors are swallowed, so a size the controls refuse does not reach the host from a resize.
void ctlADORecordset::Layout() {
    try {
        const double width = ScaleWidth(), height = ScaleHeight();
        tabRecordset.Move(0, 0, width, height);
        ui::ListView& shown = SelectedList();
        ui::ListView& other = &shown == &lvwRecordset ? lvwCommand : lvwRecordset;
        double top = tabRecordset.ClientTop();
        shown.Move(0, top, width, height - top + 4);
        // The column stays 300 narrower than the list: at a width of 4800 it gets 4500.
        shown.ColumnHeaders().Item(1).SetWidth(shown.Width() - 300);
        shown.SetVisible(true);
        other.SetVisible(false);
    } catch (...) {
    }
}

// The Commands list needs no refill here, since SetDataEnvironment filled it; only the lists have
// to be swapped.
void ctlADORecordset::tabRecordset_Click() {
    if (!CommandsTabSelected()) RecordsetsShow();
    Layout();
}

void ctlADORecordset::SetDataEnvironment(std::shared_ptr<clsConnection> connection) {
    vb::ErrorTrap trap(ObjectName, "DataEnvironment");
    dataEnvironment_ = std::move(connection);
    if (dataEnvironment_) {
        trap([&] { DataEnvironmentSetup(); });
        return;
    }
    // Without this test, clearing a Data Environment that was never set would try to remove a tab
    // that does not exist.
    if (!commandsTab_) return;
    trap([&] { tabRecordset.Tabs().Remove(kCommandsTab); });
    commandsTab_ = false;
    Layout();
}

// Can run repeatedly: the tab is added once, while the commands are cleared and read again for
// each new connection.
void ctlADORecordset::DataEnvironmentSetup() {
    if (!commandsTab_) {
        tabRecordset.Tabs().Add(0, kCommandsTab, kCommandsTab);
        commandsTab_ = true;
    }
    lvwCommand.ListItems().Clear();
    for (const auto& command : AdoObjectReaders::DataEnvironmentCommands(dataEnvironment_->Filename,
                                                                         dataEnvironment_->ConnectionName)) {
        ui::ListItem& item = lvwCommand.ListItems().Add(0, "", command->sName(), "",
                                                        AdoObjectReaders::CommandIcon(*command));
        // The row carries its own record, so a pick needs no search by name.
        item.SetTagObject(command);
    }
}

// A single click only remembers the record; the host hears of it on a double-click or by asking
// for Recordset.
void ctlADORecordset::ItemClick(ui::ListView& list) {
    if (auto record = SelectedObject(list)) chosen_ = record;
}

// chosen_ is set before the event, so a host that reads Recordset inside its handler gets the same
// record.
void ctlADORecordset::DblClick(ui::ListView& list) {
    auto record = SelectedObject(list);
    if (!record) return;
    chosen_ = record;
    OnRecordsetSelected(record);
}

// Without a remembered pick, the selected row of the visible list is taken and remembered. The
// result is null when that list has no selected record.
std::shared_ptr<clsRecordset> ctlADORecordset::Recordset() {
    if (!chosen_) chosen_ = SelectedObject(SelectedList());
    return chosen_;
}

}  // namespace qv
