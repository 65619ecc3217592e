// The tab manager's edits: grid rows written to the designer's tab strip, new containers, and a
// tab's container shown over the strip's client area.
#include "host/ContinueQuestion.h"
#include "host/basStringFunctions.h"
#include "platform/dao/Value.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/FormObject.h"
#include "platform/vbide/StdFont.h"
#include "platform/vbide/TabStripObject.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "projecttools/controls/FormFiles.h"
#include "projecttools/controls/ctlTabManager.h"

namespace qv {

namespace {

// Must match the first entry of the fixed choices in the "Control" column; RecordOf turns it into
// an empty name.
constexpr const char* NoContainer = "-";
constexpr const char* TempStripName = "tabTemp";
// Added to the form's own width, so that a container parked there lies outside the form whatever
// its size.
constexpr double OffFormDistance = 10000;

// A property without a value arrives as monostate and yields the default instead of going through
// the conversion.
double NumberOf(const vbide::PropertyValue& value, double byDefault = 0) {
    return std::holds_alternative<std::monostate>(value) ? byDefault : vbide::PropertyDouble(value);
}

}  // namespace

// Position 0, the row number, is skipped. The values 2, "General", "gen", "-" give the record
// "General", "gen", "", so later code has a single test for "no container": an empty name.
ctlTabManager::TabRecord ctlTabManager::RecordOf(const std::vector<dao::Value>& values) {
    TabRecord record{values.at(1).Text(), values.at(2).Text(), values.at(3).Text()};
    if (record.Control == NoContainer) record.Control.clear();
    return record;
}

// Reverses ControlNameCreate: "Frame1(2)" is looked up as "Frame1" with index 2, and a name
// without a bracket with index -1, the mark for a control outside an array.
std::shared_ptr<vbide::VBControl> ctlTabManager::ControlFromName(const std::string& name, vbide::VBForm& form) {
    if (name.find('(') == std::string::npos) return form.VBControls().Item(name, -1);
    const std::string bare = basStringFunctions::TextBefore(name, "(");
    const long index = static_cast<long>(vb::Val(basStringFunctions::TextBetween(name, "(", ")", 0)));
    return form.VBControls().Item(bare, index);
}

// Once a control has become member 0 of an array, its bare name no longer identifies it. Both
// copies must change: the records feed the grid and the generated code, while TabShow reads the
// tags. The comparison is exact, so "picTab(1)" is left alone.
void ctlTabManager::ArrayMemberRename(const std::string& name) {
    const std::string member = name + "(0)";
    for (TabRecord& record : m_aTabs)
        if (record.Control == name) record.Control = member;
    vbide::TabStripObject& strip = Strip();
    for (long i = 1; i <= strip.Count(); ++i)
        if (strip.Item(i).Tag() == name) strip.Item(i).SetTag(member);
}

// The steps have traps of their own, so a property that cannot be set does not keep the later ones
// from running. The result is the name the control really has, or an empty string when no control
// was added.
std::string ctlTabManager::ContainerControlCreate(const std::string& className, const std::string& wanted) {
    vb::ErrorTrap trap("ctlTabManager", "ContainerControlCreate");
    vbide::VBForm* form = nullptr;
    std::shared_ptr<vbide::VBControl> control;
    std::string name;
    long index = -1;
    trap.Ignore([&] { form = &SelectedForm(); });
    trap.Ignore([&] { control = form->VBControls().Add("VB." + className); });
    if (!control) return {};
    trap.Ignore([&] { control->Properties().Item("Name").SetValue(wanted); });
    trap.Ignore([&] {
        // The name and index are read back because the IDE decides about the array. If Index fails
        // after Name was read, the name stays and index remains -1, which gives the bare name.
        name = vbide::PropertyText(control->Properties().Item("Name").Value());
        index = vbide::PropertyLong(control->Properties().Item("Index").Value());
    });
    // A frame has a caption to blank out; a picture box has no such property, and its error is
    // ignored here.
    trap.Ignore([&] { control->Properties().Item("Caption").SetValue(std::string()); });
    trap.Ignore([&] { control->Properties().Item("BorderStyle").SetValue(0L); });
    // The form had a single control of that name, which the IDE made member 0 of an array.
    if (index == 1) trap.Ignore([&] { ArrayMemberRename(name); });
    // Adding "picTab" three times gives "picTab" with index -1, then "picTab(1)", at which point
    // the first is renamed to "picTab(0)", then "picTab(2)", which needs no renaming.
    return index == -1 ? name : name + "(" + std::to_string(index) + ")";
}

void ctlTabManager::TabAdd(const std::string& caption, const std::string& key, const std::string& control) {
    vb::Catching([&] { Strip().Add(key, caption).SetTag(control); },
             [&](const vb::Error& error) { ErrorRaise("TabAdd", error.Description()); });
}

// The setters run in order and the first error ends them: if the strip refuses the key, the new
// caption is already set, while container and selection are unchanged.
void ctlTabManager::TabEdit(long index, const std::string& caption, const std::string& key, const std::string& control) {
    vb::Catching(
        [&] {
            vbide::TabObject tab = Strip().Item(index);
            tab.SetCaption(caption);
            tab.SetKey(key);
            tab.SetTag(control);
            tab.SetSelected(true);
        },
        [&](const vb::Error& error) { ErrorRaise("TabEdit", error.Description()); });
}

// Walks through all tabs, not just the wanted one, since the containers of the others have to be
// moved away. An error ends the walk and is reported with the step reached, so the tabs after it
// are not handled.
void ctlTabManager::TabShow(long index) {
    long step = 1;
    vb::Catching(
        [&] {
            vbide::VBForm& form = SelectedForm();
            step = 2;
            vbide::TabStripObject& strip = Strip();
            step = 3;
            // A form 6000 wide gives a Left of 16000, beyond its right edge.
            const double offForm = NumberOf(form.Properties().Item("Width").Value()) + OffFormDistance;
            for (long i = 1; i <= strip.Count(); ++i) {
                step = 4;
                // The designer's tag decides here, not the record in m_aTabs.
                const std::string tag = strip.Item(i).Tag();
                if (tag.empty()) continue;
                step = 5;
                std::shared_ptr<vbide::VBControl> container = ControlFromName(tag, form);
                if (i != index) {
                    step = 6;
                    container->Properties().Item("Left").SetValue(offForm);
                    continue;
                }
                step = 7;
                // Must come before the measurement: TabStripLoad copies the selection to its
                // temporary strip.
                strip.Item(i).SetSelected(true);
                double left = 0, top = 0, width = 0, height = 0;
                if (!TabStripLoad(left, top, width, height)) continue;  // the user's design stays
                step = 8;
                // Nothing is written to the container until the four values have been measured, so
                // it never gets part of a failed measurement.
                for (const auto& [name, value] : {std::pair<const char*, double>{"Width", width}, {"Height", height},
                                                  {"Left", left}, {"Top", top}})
                    container->Properties().Item(name).SetValue(value);
                step = 9;
                // 0 brings the control to the front, so that it is not hidden behind the strip or
                // another control.
                container->ZOrder(0);
            }
        },
        [&](const vb::Error& error) { ErrorRaise("TabShow", error.Description(), step); });
}

// A strip in the designer has stored properties but no computed client area, so these are copied
// to a running strip, which works it out. The four results may be used only when true comes back.
bool ctlTabManager::TabStripLoad(double& left, double& top, double& width, double& height) {
    bool added = false;
    const bool measured = vb::Catching(
        [&] {
            auto& temp = dynamic_cast<ui::TabStrip&>(AddControl("MSComctlLib.TabStrip", TempStripName));
            // Noted so that the cleanup below does not try to remove a strip that could not be
            // added.
            added = true;
            vbide::TabStripObject& strip = Strip();
            if (std::shared_ptr<vbide::VBControl> imageList = strip.ImageList()) ImageListFromFrx(*imageList, temp);
            // Tabs the new control starts with would take up room and distort the measurement.
            temp.Tabs().Clear();
            // A property the designer has not stored counts as 0. The switches are tested against
            // 0 because Visual Basic's True is -1, not 1.
            auto number = [&](const char* name) { return NumberOf(strip.Value(name)); };
            temp.SetStyle(static_cast<int>(number("Style")));
            temp.Move(number("Left"), number("Top"), number("Width"), number("Height"));
            temp.SetMultiRow(number("MultiRow") != 0);
            temp.SetPlacement(static_cast<int>(number("Placement")));
            temp.SetSeparators(number("Separators") != 0);
            temp.SetTabFixedHeight(number("TabFixedHeight"));
            temp.SetTabFixedWidth(number("TabFixedWidth"));
            temp.SetTabMinWidth(number("TabMinWidth"));
            temp.SetTabStyle(static_cast<int>(number("TabStyle")));
            temp.SetTabWidthStyle(static_cast<int>(number("TabWidthStyle")));
            // The font affects the size of the tabs and so the client area. When the strip has no
            // font of its own stored, the temporary one keeps its default.
            if (m_oTabStrip->Node()->Find("Font")) {
                const vbide::StdFont font(m_oTabStrip);
                temp.Font().name = font.Name();
                temp.Font().size = font.Size();
                temp.Font().bold = font.Bold();
            }
            for (long i = 1; i <= strip.Count(); ++i) {
                // Caption and selection are carried over; the key is left empty because it has no
                // effect on the layout.
                ui::Tab& tab = temp.Tabs().Add(0, "", strip.Item(i).Caption());
                if (strip.Item(i).Selected()) tab.SetSelected(true);
            }
            // Read last, because style, placement, font and captions all influence the area left
            // beside the tabs.
            top = temp.ClientTop();
            left = temp.ClientLeft();
            width = temp.ClientWidth();
            height = temp.ClientHeight();
        },
        [&](const vb::Error& error) { ErrorRaise("TabStripLoad", error.Description()); });
    // Runs after success and failure alike, since the fixed name must be free for the next
    // measurement. An error in the removal is dropped and does not change the result.
    if (added) vb::Catching([&] { RemoveControl(TempStripName); }, [](const vb::Error&) {});
    return measured;
}

void ctlTabManager::ImageListFromFrx(vbide::VBControl& imageList, ui::TabStrip& strip) {
    std::shared_ptr<vbide::VBComponent> component = VBInstance->SelectedVBComponent();
    if (!component) vb::Raise(vb::err::ObjectVariableNotSet);
    // A second file exists only for some forms; without it an empty path is passed on.
    const std::string stash = component->FileCount() == 2 ? component->FileNames(2) : std::string();
    // The list is detached before it is emptied and attached again once filled, because an image
    // list cannot be freely changed while a control uses it. An error in between passes up to
    // TabStripLoad, which reports it and returns false.
    strip.SetImageList(nullptr);
    imlTemp.ListImages().Clear();
    FormFiles(FormFiles::Failure::Raise, "ctlTabManager").ImageListFill(imlTemp, component->FileNames(1), stash, imageList.Name());
    strip.SetImageList(&imlTemp);
}

void ctlTabManager::grdTabs_UnboundUpdate(long row, std::vector<dao::Value>& values) {
    TabRecord record;
    // The record is stored first, and if that fails the designer's tab is left untouched. TabEdit
    // stays outside because it catches and reports its own errors.
    if (!vb::Catching(
            [&] {
                record = RecordOf(values);
                m_aTabs.at(static_cast<size_t>(row)) = record;
            },
            [&](const vb::Error& error) { ErrorRaise("grdTabs_UnboundUpdate", error.Description()); }))
        return;
    TabEdit(row, record.Caption, record.Key, record.Control);
}

void ctlTabManager::grdTabs_UnboundAddNew(std::vector<dao::Value>& values) {
    TabRecord record;
    if (!vb::Catching(
            [&] {
                record = RecordOf(values);
                // Before the first load there is no record 0. Adding it here makes the first new
                // row record 1, in line with the strip's numbering.
                if (m_aTabs.empty()) m_aTabs.emplace_back();
                m_aTabs.push_back(record);
            },
            [&](const vb::Error& error) { ErrorRaise("grdTabs_UnboundAddNew", error.Description()); }))
        return;
    TabAdd(record.Caption, record.Key, record.Control);
}

void ctlTabManager::grdTabs_UnboundDelete(long row, bool& cancel) {
    vb::Catching(
        [&] {
            // The strip goes first: if it refuses, the record is not erased and cancel keeps the
            // row. After deleting row 2 of 3, the old record 3 moves to 2, just as the tabs are
            // renumbered.
            Strip().Remove(row);
            m_aTabs.erase(m_aTabs.begin() + row);
        },
        [&](const vb::Error& error) {
            ErrorRaise("grdTabs_UnboundDelete", error.Description());
            cancel = true;
        });
}

void ctlTabManager::grdTabs_RowColChange() {
    // Row 0 or less means that no data row is current.
    if (grdTabs.Row() > 0) TabShow(grdTabs.Row());
}

void ctlTabManager::grdTabs_ControlColumnChange(long column, const dao::Value& value) {
    vb::ErrorTrap trap("ctlTabManager", "grdTabs_ControlColumnChange");
    long controlColumn = 0;
    trap.Ignore([&] {
        // The column is found by its key and counted from 1, so as the fourth column it gives 4.
        // If it is not found the value stays 0.
        for (size_t i = 0; i < grdTabs.Columns().size(); ++i)
            if (grdTabs.Columns()[i]->Key() == "Control") controlColumn = static_cast<long>(i) + 1;
    });
    if (column != controlColumn) return;
    struct Choice {
        const char* text;
        const char* className;
        const char* name;
    };
    for (const Choice& choice : {Choice{"New PictureBox", "PictureBox", "picTab"}, Choice{"New Frame", "Frame", "fraTab"}}) {
        if (value.Text() != choice.text) continue;
        std::string name;
        trap.Ignore([&] { name = ContainerControlCreate(choice.className, choice.name); });
        // Replaces the choice text with the new control's name; if none could be created, the cell
        // becomes empty.
        trap.Ignore([&] { grdTabs.SetValue("Control", dao::Value(name)); });
        // The choices are rebuilt after the control was added, so that its name is among them.
        trap.Ignore([&] { TabControlsLoad(); });
        trap.Ignore([&] { TabShow(grdTabs.Row()); });
    }
}

}  // namespace qv
