/*
 * Keeps the grid and the designer's tab strip in step for loading, display and code generation.
 * The constructor wires the unbound grid's events to the handlers; after that a call of
 * ControlSelected drives everything: it stores the strip, fills the container choices, copies the
 * tabs into m_aTabs and has the grid fetch its rows. The grid pulls those rows back through
 * grdTabs_UnboundReadData, so m_aTabs must be complete before the refetch. TabCodeCreate works
 * from the same records and asks the designer for nothing but the strip's name.
 */
#include "projecttools/controls/ctlTabManager.h"

#include "host/ContinueQuestion.h"
#include "platform/dao/Value.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ImageList.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/TabStripObject.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"

namespace qv {

namespace {

// Column widths are listed in pixels and converted to twips, the unit of the other sizes: at 96
// dots an inch a pixel is 1440 / 96 = 15 twips, so the 27 pixel column is 405 wide.
constexpr double TwipsPerPixel = 15;
// RecordOf and grdTabs_ControlColumnChange compare the cell with these texts, so a changed
// spelling must be changed there too.
const char* const FixedChoices[] = {"-", "New PictureBox", "New Frame"};

}  // namespace

ctlTabManager::ctlTabManager()
    : ui::UserControl("ctlTabManager"), grdTabs(Add<ui::Grid>("grdTabs")), imlTemp(Add<ui::ImageList>("imlTemp")) {
    SetDefaultSize(4950, 2550);
    grdTabs.SetUnbound(true);
    grdTabs.SetAllowAddNew(true);
    grdTabs.SetAllowDelete(true);
    struct Column {
        const char* key;
        const char* caption;
        double pixels;
    };
    // The order of the columns is also the order of the row values: grdTabs_UnboundReadData fills
    // them, and RecordOf reads caption, key and control, by position 1, 2 and 3. Moving a column
    // means changing both.
    for (const Column& c : {Column{"Position", "", 27}, Column{"Caption", "Caption", 100}, Column{"Key", "Key", 100},
                            Column{"Control", "Control", 100}})
        grdTabs.AddColumn(c.key, c.caption).SetWidth(c.pixels * TwipsPerPixel);
    // The position is the row number and is not stored in a record, so there is nothing an edit of
    // it could change.
    grdTabs.Column("Position").SetEditType(ui::gridedit::None);
    // The list itself is set by TabControlsLoad, since it depends on the form that holds the
    // selected strip.
    grdTabs.Column("Control").SetEditType(ui::gridedit::DropDownList);
    grdTabs.OnUnboundReadData.Connect([this](long row, std::vector<dao::Value>& values) { grdTabs_UnboundReadData(row, values); });
    grdTabs.OnUnboundUpdate.Connect([this](long row, std::vector<dao::Value>& values) { grdTabs_UnboundUpdate(row, values); });
    grdTabs.OnUnboundAddNew.Connect([this](std::vector<dao::Value>& values) { grdTabs_UnboundAddNew(values); });
    grdTabs.OnUnboundDelete.Connect([this](long row, bool& cancel) { grdTabs_UnboundDelete(row, cancel); });
    grdTabs.OnRowColChange.Connect([this] { grdTabs_RowColChange(); });
    // This event passes the column along because the handler acts on the "Control" column alone
    // and must filter out the rest.
    grdTabs.OnAfterColEdit.Connect([this](long column, const dao::Value& value) { grdTabs_ControlColumnChange(column, value); });
}

// The step number follows the description without a separator, and 0 stands for no step: operation
// "TabsLoad", description "Failed" and step 2 give "TabsLoad: Failed2".
void ctlTabManager::ErrorRaise(const std::string& operation, const std::string& description, long step) {
    OnErrorMessage(operation + ": " + description + (step != 0 ? std::to_string(step) : std::string()));
}

// The form is looked up anew on each call, so the result follows the component now selected in the
// IDE. A missing IDE object, no selected component and a designer that is not a form all raise the
// same error, which callers must catch.
vbide::VBForm& ctlTabManager::SelectedForm() const {
    if (!VBInstance) vb::Raise(vb::err::ObjectVariableNotSet);
    std::shared_ptr<vbide::VBComponent> component = VBInstance->SelectedVBComponent();
    if (!component) vb::Raise(vb::err::ObjectVariableNotSet);
    auto* form = dynamic_cast<vbide::VBForm*>(component->Designer().get());
    if (!form) vb::Raise(vb::err::ObjectVariableNotSet);
    return *form;
}

// Raises ObjectVariableNotSet when no control was handed over and TypeMismatch when the control is
// not a tab strip, so the message tells the two apart.
vbide::TabStripObject& ctlTabManager::Strip() const {
    if (!m_oTabStrip) vb::Raise(vb::err::ObjectVariableNotSet);
    auto* strip = dynamic_cast<vbide::TabStripObject*>(m_oTabStrip->ControlObject().get());
    if (!strip) vb::Raise(vb::err::TypeMismatch);
    return *strip;
}

// The strip must be stored first because TabsLoad reads it through Strip(). With a null pointer
// TabsLoad reports an error before it touches m_aTabs, so the records of the earlier strip remain.
void ctlTabManager::ControlSelected(std::shared_ptr<vbide::VBControl> ctlSelected) {
    m_oTabStrip = std::move(ctlSelected);
    TabControlsLoad();
    TabsLoad();
}

std::string ctlTabManager::ControlNameCreate(vbide::VBControl& control) {
    std::string name;
    vb::ErrorTrap trap("ctlTabManager", "ControlNameCreate");
    trap.HandleAll(ContinueQuestion::Handler("ControlNameCreate"));
    // -1 marks a control that is not in an array. It is also the starting value, so a control
    // whose Index could not be read keeps its bare name; "Frame1" with index 2 becomes
    // "Frame1(2)".
    long index = -1;
    trap([&] { name = vbide::PropertyText(control.Properties().Item("Name").Value()); });
    trap([&] { index = vbide::PropertyLong(control.Properties().Item("Index").Value()); });
    trap([&] {
        if (index != -1) name += "(" + std::to_string(index) + ")";
    });
    return name;
}

void ctlTabManager::TabControlsLoad() {
    vb::Catching(
        [&] {
            vbide::VBForm& form = SelectedForm();
            std::vector<std::string> choices;
            const std::shared_ptr<vbide::VBControl> formControl = form.FormControl();
            vbide::VBControls& controls = form.VBControls();
            for (long i = 1; i <= controls.Count(); ++i) {
                std::shared_ptr<vbide::VBControl> control = controls.Item(i);
                // Containers are compared as pointers with the form's own control, so a control
                // nested in a frame or picture box is left out.
                if (control->ClassName() != "TabStrip" && control->Container() == formControl)
                    choices.push_back(ControlNameCreate(*control));
            }
            choices.insert(choices.end(), std::begin(FixedChoices), std::end(FixedChoices));
            // The list is handed over in one go after the loop, so an error on the way leaves the
            // grid with its previous choices.
            grdTabs.Column("Control").SetValueList(choices);
        },
        [&](const vb::Error& error) { ErrorRaise("TabControlsLoad", error.Description()); });
}

void ctlTabManager::TabsLoad() {
    // Declared outside the guarded block so that the error handler can still read how far the load
    // got.
    long step = 1;
    vb::Catching(
        [&] {
            vbide::TabStripObject& strip = Strip();
            const long count = strip.Count();
            step = 2;
            // One record more than there are tabs lets the strip's numbers, which start at 1,
            // index the vector directly: three tabs give four records. Assigning also drops what
            // an earlier strip left behind.
            m_aTabs.assign(static_cast<size_t>(count) + 1, TabRecord{});
            for (long i = 1; i <= count; ++i) {
                step = 3;
                vbide::TabObject tab = strip.Item(i);
                // The tag is taken over as it stands; whether a control of that name exists shows
                // when TabShow looks it up.
                m_aTabs[static_cast<size_t>(i)] = TabRecord{tab.Caption(), tab.Key(), tab.Tag()};
            }
            step = 4;
            // The grid gets the number of tabs, not the size of m_aTabs, which is one larger and
            // would add an empty row.
            grdTabs.SetItemCount(count);
            grdTabs.Refetch();
        },
        [&](const vb::Error& error) { ErrorRaise("TabsLoad", error.Description(), step); });
}

void ctlTabManager::grdTabs_UnboundReadData(long row, std::vector<dao::Value>& values) {
    vb::Catching(
        [&] {
            const TabRecord& record = m_aTabs.at(static_cast<size_t>(row));
            values.resize(4);
            values[0] = dao::Value(row);
            values[1] = dao::Value(record.Caption);
            values[2] = dao::Value(record.Key);
            // A tab without a container shows an empty cell, not the "-" of the choices.
            values[3] = dao::Value(record.Control);
        },
        [&](const vb::Error& error) { ErrorRaise("grdTabs_UnboundReadData", error.Description()); });
}

std::string ctlTabManager::TabCodeCreate(bool withProcedure) {
    const std::string crlf = "\r\n";
    const std::string t = "\t";
    std::string cases;
    std::string visibles;
    for (size_t i = 1; i < m_aTabs.size(); ++i) {
        const std::string& control = m_aTabs[i].Control;
        // A tab without a container gets neither line, but the others keep their numbers: if tab 1
        // has none, tab 2 is still written as "Case 2", which must match SelectedItem.Index.
        if (control.empty()) continue;
        cases += t + t + "Case " + std::to_string(i) + ": Set ctlTab = " + control + crlf;
        // In the generated code "Is" compares object references, so this line shows the chosen
        // container and hides the others without an If.
        visibles += control + ".Visible = ctlTab Is " + control + crlf;
    }
    std::string code = crlf +
                       "'** Code to manage the tab container controls" + crlf +
                       t + "Dim ctlTab As Control" + crlf +
                       t + "Select Case TabStrip1.SelectedItem.Index" + crlf +
                       cases +
                       t + "End Select" + crlf +
                       t + "With ctlTab" + crlf +
                       t + t + ".Left = TabStrip1.ClientLeft" + crlf +
                       t + t + ".Top = TabStrip1.ClientTop" + crlf +
                       t + t + ".Width = TabStrip1.ClientWidth" + crlf +
                       t + t + ".Height = TabStrip1.ClientHeight" + crlf +
                       t + t + ".Visible = True" + crlf +
                       t + t + ".ZOrder" + crlf +
                       t + "End With" + crlf +
                       visibles +
                       crlf;
    if (!m_oTabStrip) vb::Raise(vb::err::ObjectVariableNotSet);
    const std::string name = vbide::PropertyText(m_oTabStrip->Properties().Item("Name").Value());
    // The template is written for a strip called TabStrip1 and the real name is put in once the
    // text is complete.
    code = vb::Replace(code, "TabStrip1", name);
    // Visual Basic binds an event procedure by its name, so the strip's name before "_Click" is
    // what connects the code to its clicks.
    if (withProcedure) code = "Private sub " + name + "_Click()" + crlf + code + "End sub" + crlf;
    return code;
}

std::string ctlTabManager::tabCode() { return TabCodeCreate(false); }

// Lays the grid out again but does not reread the tabs; that takes a new ControlSelected.
void ctlTabManager::Refresh() { Resize(); }

void ctlTabManager::Resize() {
    vb::ErrorTrap trap("ctlTabManager", "UserControl_Resize");
    // The height is held at 0 or more, since a very small control would otherwise give a negative
    // one.
    trap.Ignore([&] { grdTabs.Move(0, 0, ScaleWidth(), std::max(0.0, ScaleHeight() - grdTabs.Top())); });
}

}  // namespace qv
