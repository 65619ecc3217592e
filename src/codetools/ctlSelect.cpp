/*
 * Keeps a most-recent-first list of components and a two-level list that selects controls on a
 * form. The host reports changes through ProjectActivated and ComponentActivated, which maintain
 * CurrentProject, CurrentComponent and lstComponent. A click in lstSelect resolves
 * CurrentComponent to its form and goes to TopLevelChoose or SecondLevelChoose, depending on the
 * level held in the list's tag. Opening a level refills the list and sets the tag together, so the
 * two must change as a pair. Layout runs from Resize through tabSelect_Click, which fits the list
 * of the chosen page into the tab strip.
 */
#include "codetools/ctlSelect.h"

#include <algorithm>
#include <set>
#include <vector>

#include "host/Connect.h"
#include "host/IMessages.h"
#include "host/basStringFunctions.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/ContainedVBControls.h"
#include "platform/vbide/SelectedVBControls.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"

namespace qv {

namespace {

constexpr const char* Up = "(Up)";
// These three captions serve both as first-level entries and as the tag of the level they open, so
// SecondLevelChoose compares the tag with the same constants.
constexpr const char* ByType = "By Type";
constexpr const char* ByContainer = "By Container";
constexpr const char* ByControlArray = "By Control Array";
constexpr int FilePage = 1;

// The name as a list entry writes it: "fraTab(3)" for an element of a control array.
std::string NameWithIndex(const vbide::VBControl& control) {
    // An index of -1 marks a control outside any control array. SecondLevelChoose takes this form
    // apart again, so the two have to change together.
    return control.Index() == -1 ? control.Name() : control.Name() + "(" + std::to_string(control.Index()) + ")";
}

void SelectOnly(vbide::VBForm& form, const std::vector<std::shared_ptr<vbide::VBControl>>& controls) {
    // Clearing comes first, as setting a control's selection adds to what is selected. The
    // controls were gathered by the caller before this point, so the clearing can't disturb the
    // gathering.
    form.SelectedVBControls().Clear();
    for (const auto& control : controls) control->SetInSelection(true);
}

// The controls of the designer that `keep` accepts, in the designer's order.
template <class Keep>
std::vector<std::shared_ptr<vbide::VBControl>> ControlsWhere(vbide::VBForm& form, Keep keep) {
    std::vector<std::shared_ptr<vbide::VBControl>> found;
    for (const auto& control : form.VBControls())
        if (keep(*control)) found.push_back(control);
    return found;
}

// Each text once, in the order first met.
std::vector<std::string> Distinct(const std::vector<std::string>& texts) {
    std::vector<std::string> distinct;
    std::set<std::string> seen;
    for (const std::string& text : texts)
        if (seen.insert(text).second) distinct.push_back(text);
    return distinct;
}

}  // namespace

ctlSelect::ctlSelect()
    : SelectTab(SelectTab::ClassName),
      tabSelect(Add<ui::TabStrip>("tabSelect")),
      lstComponent(Add<ui::ListBox>("lstComponent")),
      lstSelect(Add<ui::ListBox>("lstSelect")) {
    SetDefaultSize(4800, 3600);
    Font().name = "Tahoma";
    Font().size = 8.25;
    tabSelect.Move(0, 0, 4695, 1935);
    for (const char* caption : {"File", "Control"}) tabSelect.Tabs().Add(0, "", std::string(caption));
    lstComponent.Move(60, 375, 4575, 1500);
    // Lies to the right of the 4800 wide tab, out of view until tabSelect_Click moves it into
    // place.
    lstSelect.Move(14800, 375, 4575, 1500);
    lstSelect.SetSorted(true);
    // The tag is not set here; lstSelect_Click treats an empty tag like "Top".
    for (const char* entry : {"ALL", ByContainer, ByControlArray, ByType, "NONE"}) lstSelect.AddItem(entry);

    tabSelect.OnClick.Connect([this] { tabSelect_Click(); });
    lstComponent.OnClick.Connect([this] { lstComponent_Click(); });
    lstSelect.OnClick.Connect([this] { lstSelect_Click(); });
}

// ---- The recent components ----

void ctlSelect::ProjectActivated(std::shared_ptr<vbide::VBProject> oVBProject) {
    vb::ErrorTrap trap(ObjectName, "ProjectActivated");
    trap.Handle(vb::err::ObjectRequired, [](const vb::Error&) { return vb::ErrorTrap::Handled::ResumeNext; });
    // No project left open: the recent components went with the last one.
    if (!oVBProject) {
        CurrentProject = nullptr;
        lstComponent.Clear();
        return;
    }
    // The first project is adopted as it is. The name comparison below then finds it the same, so
    // components listed before it arrived are kept.
    if (!CurrentProject) CurrentProject = oVBProject;
    bool same = false;
    trap([&] { same = vb::NotNothing(CurrentProject).Name() == vb::NotNothing(oVBProject).Name(); });
    // When the names could not be compared, the project and the list stay as they were.
    if (same || trap.Cancelled()) return;
    CurrentProject = oVBProject;
    lstComponent.Clear();
}

void ctlSelect::ComponentActivated(std::shared_ptr<vbide::VBComponent> oVBComponent) {
    vb::ErrorTrap ignoring(ObjectName, "ComponentActivated");
    std::string name;
    ignoring.Ignore([&] { name = vb::NotNothing(oVBComponent).Name(); });
    // Takes the name out of its old place so that it can go back in at the top: activating C in A,
    // B, C gives C, A, B. One removal is enough because a name is never listed twice, and the
    // break also keeps the loop from running on over shifted positions.
    for (int i = 0; i < lstComponent.ListCount(); ++i) {
        if (lstComponent.List(i) != name) continue;
        lstComponent.RemoveItem(i);
        break;
    }
    // No component, or one whose name could not be read. With CurrentComponent empty, the next
    // click in lstSelect asks the IDE for its selected component.
    if (name.empty()) {
        CurrentComponent = nullptr;
        return;
    }
    lstComponent.AddItem(name, 0);
    CurrentComponent = oVBComponent;
}

void ctlSelect::lstComponent_Click() {
    vb::ErrorTrap ignoring(ObjectName, "lstComponent_Click");
    const std::string name = lstComponent.Text();
    if (name.empty()) return;
    ignoring.Ignore([&] {
        vb::NotNothing(vb::NotNothing(VBInstance).ActiveVBProject()).VBComponents().Item(name)->Activate();
    });
}

// ---- Selecting controls ----

void ctlSelect::lstSelect_Click() {
    const std::string entry = lstSelect.Text();
    // Going back needs neither a component nor a form, so it is handled before both are looked up.
    if (entry == Up) return TopLevelShow();

    vb::ErrorTrap trap(ObjectName, "lstSelect_Click");
    auto notRelevant = [this] {
        vb::ErrorTrap ignoring(ObjectName, "lstSelect_Click");
        std::string name;
        // The name is read apart from showing the message, so a failed read still gives the
        // message, with an empty name.
        ignoring.Ignore([&] { name = CurrentComponent->Name(); });
        ignoring.Ignore([&] { MessagesWindow().ShowError("Not relevant for this component - " + name); });
    };
    // A type mismatch ends the step silently, an object variable not set also shows the message,
    // and an object required error lets the work go on.
    trap.Handle(vb::err::TypeMismatch, [](const vb::Error&) { return vb::ErrorTrap::Handled::Exit; })
        .Handle(vb::err::ObjectVariableNotSet, [&](const vb::Error&) {
            notRelevant();
            return vb::ErrorTrap::Handled::Exit;
        })
        .Handle(vb::err::ObjectRequired, [](const vb::Error&) { return vb::ErrorTrap::Handled::ResumeNext; });

    // The component found here is kept, so later clicks go on using it until ComponentActivated
    // sets another.
    if (!CurrentComponent) trap([&] { CurrentComponent = vb::NotNothing(VBInstance).SelectedVBComponent(); });
    if (!CurrentComponent || trap.Cancelled()) return;
    std::shared_ptr<vbide::Designer> designer;
    trap([&] { designer = CurrentComponent->Designer(); });
    if (trap.Cancelled()) return;
    if (!designer) return notRelevant();
    auto form = std::dynamic_pointer_cast<vbide::VBForm>(designer);
    if (!form) return;
    // The entry's text alone can't tell the level: a container named ALL in the second level must
    // not be taken for the first-level entry.
    const std::string level = lstSelect.Tag();
    if (level.empty() || level == "Top")
        TopLevelChoose(trap, *form, entry);
    else
        SecondLevelChoose(trap, *form, entry);
}

// The three "By" branches gather their entries inside the trap and open the level after it, so a
// walk cut short by a handled error still opens the level with what was gathered.
void ctlSelect::TopLevelChoose(vb::ErrorTrap& trap, vbide::VBForm& form, const std::string& entry) {
    if (entry == "NONE") {
        trap([&] { form.SelectedVBControls().Clear(); });
    } else if (entry == "ALL") {
        trap([&] { form.SelectAll(); });
    } else if (entry == ByType) {
        std::vector<std::string> classes;
        trap([&] {
            for (const auto& control : form.VBControls()) classes.push_back(control->ClassName());
        });
        LevelShow(ByType, Distinct(classes));
    } else if (entry == ByContainer) {
        std::vector<std::string> containers;
        trap([&] {
            for (const auto& control : form.VBControls())
                if (control->ContainedVBControls().Count() > 0) containers.push_back(NameWithIndex(*control));
        });
        // Name and index together already tell the containers apart, so no Distinct is needed,
        // unlike for classes and arrays, where several controls give the same text.
        LevelShow(ByContainer, containers);
    } else if (entry == ByControlArray) {
        std::vector<std::string> arrays;
        trap([&] {
            for (const auto& control : form.VBControls())
                if (control->Index() != -1) arrays.push_back(control->Name() + "()");
        });
        LevelShow(ByControlArray, Distinct(arrays));
    }
}

void ctlSelect::SecondLevelChoose(vb::ErrorTrap& trap, vbide::VBForm& form, const std::string& entry) {
    const std::string level = lstSelect.Tag();
    if (level == ByType) {
        trap([&] { SelectOnly(form, ControlsWhere(form, [&](const vbide::VBControl& c) { return c.ClassName() == entry; })); });
    } else if (level == ByContainer) {
        std::string name = entry;
        long index = 0;
        // Reverses NameWithIndex: "fraTab(3)" gives the name fraTab and the index 3, while an
        // entry without a bracket keeps its whole text and the index 0.
        if (entry.find('(') != std::string::npos) {
            trap([&] { index = vb::CInt(basStringFunctions::TextBetween(entry, "(", ")", 0)); });
            name = basStringFunctions::TextBefore(entry, "(");
        }
        trap([&] {
            auto container = form.VBControls().Item(name, index);
            SelectOnly(form, container->ContainedVBControls().Items());
        });
    } else if (level == ByControlArray) {
        // Cuts the "()" that TopLevelChoose added: "txtLine()" has 9 characters, and the first 7
        // are the name. Without the length check, the unsigned subtraction would wrap for an entry
        // of fewer than 2 characters.
        const std::string name = entry.size() >= 2 ? entry.substr(0, entry.size() - 2) : "";
        trap([&] { SelectOnly(form, ControlsWhere(form, [&](const vbide::VBControl& c) { return c.Name() == name; })); });
    }
}

void ctlSelect::TopLevelShow() {
    lstSelect.Clear();
    // The order here differs from the constructor's without effect, as the list sorts its entries.
    for (const char* entry : {"ALL", ByType, ByContainer, ByControlArray, "NONE"}) lstSelect.AddItem(entry);
    lstSelect.SetTag("Top");
}

void ctlSelect::LevelShow(const std::string& level, const std::vector<std::string>& entries) {
    lstSelect.Clear();
    lstSelect.AddItem(Up);
    lstSelect.SetTag(level);
    for (const std::string& entry : entries) lstSelect.AddItem(entry);
}

// ---- Layout ----

void ctlSelect::tabSelect_Click() {
    vb::ErrorTrap ignoring(ObjectName, "tabSelect_Click");
    // Stays in force when the selected tab can't be read, so the File page is shown then.
    int page = FilePage;
    ignoring.Ignore([&] { page = vb::NotNothing(tabSelect.SelectedItem()).Index(); });
    ui::ListBox& shown = page == FilePage ? lstComponent : lstSelect;
    ignoring.Ignore([&] {
        // Grows the list 24 beyond the client area on the left and right: a left of 60 and a width
        // of 4575 become 36 and 4623, so the right edge moves from 4635 to 4659. Downwards it
        // reaches 68 further, 92 less the 24 taken at the top. The max keeps a very small tab from
        // giving a negative size.
        shown.Move(tabSelect.ClientLeft() - 24, tabSelect.ClientTop() - 24, std::max(0.0, tabSelect.ClientWidth() + 48),
                   std::max(0.0, tabSelect.ClientHeight() + 92));
    });
    shown.SetVisible(true);
    shown.ZOrder(0);
    // Exactly one of the two lists ends up visible, since shown refers to one of them.
    lstComponent.SetVisible(&shown == &lstComponent);
    lstSelect.SetVisible(&shown == &lstSelect);
}

void ctlSelect::Resize() {
    vb::ErrorTrap ignoring(ObjectName, "UserControl_Resize");
    // The strip is resized first because tabSelect_Click reads its client area to place the list.
    ignoring.Ignore([&] { tabSelect.Move(tabSelect.Left(), tabSelect.Top(), ScaleWidth(), ScaleHeight()); });
    tabSelect_Click();
}

IMessages& ctlSelect::MessagesWindow() const { return vb::NotNothing(vb::NotNothing(Connect).Messages); }

}  // namespace qv
