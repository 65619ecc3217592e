/*
 * Lists the tables and saved queries of a Jet file and remembers which one the user picked. The
 * host sets the path and password and then calls Refresh, which reads the objects into objects_
 * and has RecordsetsShow fill the list for the selected tab. List clicks, double clicks and
 * refills store their pick in chosen_, which Recordset() hands back and the system-mark menu works
 * on. A double click also raises OnRecordsetSelected. The same operations are reachable by name
 * through the member table.
 */
#include "datasource/ctlDAORecordset.h"

#include <variant>

#include "datasource/DaoObjectReader.h"
#include "datasource/SystemMarks.h"
#include "host/basMain.h"
#include "naming/basNaming.h"
#include "platform/ui/PropertyBag.h"

namespace qv {

namespace {

// Tab positions count from 1 in the order ControlsSetUp adds them: Both 1, Tables 2, Queries 3.
constexpr int kTablesTab = 2;

// Each name becomes the key of an entry in ImageList1, which the list uses for its small icons.
const char* const kDaoObjectIcons[] = {"Table",  "View",      "Procedure", "AttachODBC", "CrossTab",
                              "Passthrough", "Delete", "MakeTable", "Update", "Attach",
                              "Append", "Union",     "Unknown"};

}  // namespace

ctlDAORecordset::ctlDAORecordset()
    : UserControl("ctlDAORecordset"),
      tabRecordset(Add<ui::TabStrip>("tabRecordset")),
      lvwRecordset(Add<ui::ListView>("lvwRecordset")),
      ImageList1(Add<ui::ImageList>("ImageList1")),
      mnuSystem(Add<ui::Menu>("mnuSystem")),
      mnuSystemToggle(Add<ui::Menu>("mnuSystemToggle")),
      members_(DeclareMembers()) {
    ControlsSetUp();
    EventsConnect();
    Resize();
}

vb::MemberTable ctlDAORecordset::DeclareMembers() {
    vb::MemberTable table;
    // Builds the getter and setter for one text field. Both capture the field itself by reference,
    // so they stay valid after this helper returns, for as long as the control exists.
    auto text = [](std::string& field) {
        return std::make_pair([&field] { return vb::Value(field); },
                              [&field](const vb::Value& v) { field = v.Text(); });
    };
    auto [userGet, userLet] = text(DBUsername);
    auto [passwordGet, passwordLet] = text(DBPassword);
    table.Property("DBUsername", userGet, userLet)
        .Property("DBPassword", passwordGet, passwordLet)
        .Method("NamingSystemAdd", 1, 1, [this](std::vector<vb::Value>& arguments) {
            NamingSystemAdd(arguments[0].Text());
            return vb::Value();
        })
        .Method("NamingSystemDelete", 1, 1, [this](std::vector<vb::Value>& arguments) {
            NamingSystemDelete(arguments[0].Text());
            return vb::Value();
        })
        .Method("Refresh", 0, 0, [this](std::vector<vb::Value>&) {
            Refresh();
            return vb::Value();
        })
        .Property("Database", [this] { return vb::Value(database_); },
                  [this](const vb::Value& v) { SetDatabase(v.Text()); })
        .Property("Recordset", [this] { return vb::Value::Object(Recordset(), "clsRecordset"); })
        .Event("RecordsetSelected", [this](vb::MemberTable::Sink sink) {
            // The sink is copied into the handler, so it outlives this call, and the record
            // reaches it wrapped as a late-bound object.
            OnRecordsetSelected.Connect([sink](const std::shared_ptr<clsRecordset>& record) {
                sink({vb::Value::Object(record, "clsRecordset")});
            });
        });
    return table;
}

void ctlDAORecordset::ControlsSetUp() {
    SetDefaultSize(4800, 3600);
    // The order matters: Refresh selects "Tables" by its position, kTablesTab, and RecordsetsShow
    // passes the tab's index on as the filter.
    for (const char* caption : {"Both", "Tables", "Queries"}) tabRecordset.Tabs().Add(0, "", caption);
    for (const char* key : kDaoObjectIcons) ImageList1.ListImages().Add(0, key, ui::Picture());
    lvwRecordset.SetView(ui::listview::Report);
    // Resize sets the width of this column as Item(1), so it has to exist before the constructor
    // calls Resize.
    lvwRecordset.ColumnHeaders().Add(0, "", "");
    lvwRecordset.SetSmallIcons(&ImageList1);
    mnuSystem.SetCaption("System");
    mnuSystem.SetVisible(false);
    mnuSystemToggle.SetCaption("Record as System Object");
    mnuSystemToggle.SetParentMenu(&mnuSystem);
}

void ctlDAORecordset::EventsConnect() {
    tabRecordset.OnClick.Connect([this] { RecordsetsShow(); });
    // When no object belongs to the selection, the earlier choice stays.
    lvwRecordset.OnItemClick.Connect([this](ui::ListItem&) {
        if (auto record = SelectedObject(lvwRecordset)) chosen_ = record;
    });
    lvwRecordset.OnDblClick.Connect([this] {
        auto record = SelectedObject(lvwRecordset);
        if (!record) return;
        // Stored before the event goes out, so a host that asks for Recordset() in its handler
        // gets the same record.
        chosen_ = record;
        OnRecordsetSelected(record);
    });
    lvwRecordset.OnMouseDown.Connect([this](int button, int, double, double) {
        if (SystemMarks::MenuOpen(button, lvwRecordset, mnuSystemToggle, chosen_)) mnuSystem.PopUp();
    });
    mnuSystemToggle.OnClick.Connect([this] { SystemMarks::Toggle(ObjectName, lvwRecordset, chosen_, true); });
}

void ctlDAORecordset::ReadProperties(const ui::PropertyBag& bag) {
    // A stored value that is not text is passed over, and database_ keeps what it had.
    ui::PropertyValue value = bag.ReadProperty("Database", std::string("0"));
    if (const auto* text = std::get_if<std::string>(&value)) database_ = *text;
}

void ctlDAORecordset::WriteProperties(ui::PropertyBag& bag) const {
    bag.WriteProperty("Database", database_, std::string("0"));
}

void ctlDAORecordset::Resize() {
    try {
        const double width = ScaleWidth(), height = ScaleHeight();
        tabRecordset.Move(0, 0, width, height);
        // ClientTop is asked after the tab strip has its new size, since the list is placed below
        // the tab row.
        double top = tabRecordset.ClientTop();
        lvwRecordset.Move(0, top, width, height - top + 4);
        // The column stays 300 narrower than the list: a list 4800 wide gets a column of 4500.
        lvwRecordset.ColumnHeaders().Item(1).SetWidth(lvwRecordset.Width() - 300);
    } catch (...) {
    }
}

void ctlDAORecordset::NamingSystemAdd(const std::string& sObjectName) {
    basNaming::NamingSystemAdd(ObjectName, sObjectName);
}

void ctlDAORecordset::NamingSystemDelete(const std::string& sObjectName) {
    basNaming::NamingSystemDelete(ObjectName, sObjectName);
}

// Stores the path and reports the change; the objects are not read until Refresh.
void ctlDAORecordset::SetDatabase(const std::string& path) {
    database_ = path;
    PropertyChanged("Database");
}

void ctlDAORecordset::Refresh() {
    // A path without a file leaves the list, the tab and the choice as they were.
    if (!basMain::FileExists(database_)) return;
    // NamingSystemExists is handed over as a function for the reader to call. A null result keeps
    // the objects read before.
    if (auto objects = DaoObjectReader::RecordsetsReadMDB(database_, DBPassword, basNaming::NamingSystemExists))
        objects_ = objects;
    tabRecordset.SetSelectedItem(&tabRecordset.Tabs().Item(kTablesTab));
    RecordsetsShow();
}

void ctlDAORecordset::RecordsetsShow() {
    try {
        const ui::Tab* tab = tabRecordset.SelectedItem();
        // Without a selected tab the filter falls back to 1, "Both". The returned record becomes
        // the choice, so switching tabs can change what Recordset() gives; a null result leaves
        // the choice alone.
        if (auto first = ObjectListShow(lvwRecordset, objects_.get(), tab ? tab->Index() : 1, true))
            chosen_ = first;
    } catch (...) {
    }
}

std::shared_ptr<clsRecordset> ctlDAORecordset::Recordset() {
    // Falls back to the list's selection when nothing was chosen yet and keeps the answer for
    // later calls. The result is null when the list has no selected object either.
    if (!chosen_) chosen_ = SelectedObject(lvwRecordset);
    return chosen_;
}

}  // namespace qv
