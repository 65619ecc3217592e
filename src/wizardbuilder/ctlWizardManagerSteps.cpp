// The Wizard tab's operations on the current wizard form: adding and deleting steps with the
// step arrays renumbered, the standard controls put back in place, their places grabbed as code,
// and the help-code dialog.
#include <algorithm>
#include <memory>
#include <vector>

#include "host/PaintingLock.h"
#include "host/basMain.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ListBox.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/Properties.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "wizardbuilder/WizardForm.h"
#include "wizardbuilder/ctlWizardManager.h"
#include "wizardbuilder/frmWizardHelp.h"

namespace qv {

namespace {

// The three controls of a step, in the order they are renumbered.
constexpr const char* StepControls[] = {"picWizard", "lblTitle", "lblSubTitle"};

// The index a new step's controls hold while the steps after it move up: one that none of the
// step arrays uses before or during the renumbering.
long TemporaryIndex(int stepCount) { return std::max(100L, static_cast<long>(stepCount) + 2); }

struct LayoutValue {
    const char* property;
    long value;
};

// An index of -1 stands for a control outside a control array; rows with 0 or more name one
// element of an array. Line controls carry X1 to Y2 in their values in place of Left to Height.
struct LayoutRow {
    std::string name;
    long index;
    std::vector<LayoutValue> values;
};

// The standard places, in the order they are applied.
std::vector<LayoutRow> StandardLayout(int steps) {
    // Left 10000 puts a page far to the right of the 497 wide area that picIntroduction fills from
    // 0, so the finish page is out of view after the layout is applied.
    const std::vector<LayoutValue> page = {{"Left", 10000}, {"Top", 0}, {"Width", 497}, {"Height", 313}};
    const std::vector<LayoutValue> watermark = {{"Left", 0}, {"Top", 0}, {"Width", 164}, {"Height", 313}};
    const std::vector<LayoutValue> logoContainer = {{"Left", 86}, {"Top", 17}, {"Width", 61}, {"Height", 61}};
    const std::vector<LayoutValue> logo = {{"Left", 4}, {"Top", 4}, {"Width", 53}, {"Height", 53}};
    const std::vector<LayoutValue> title = {{"Left", 174}, {"Top", 14}, {"Width", 209}, {"Height", 41}};
    const std::vector<LayoutValue> description = {{"Left", 174}, {"Top", 66}, {"Width", 281}, {"Height", 233}};
    std::vector<LayoutRow> rows;
    // Top 60 and height 253 end at 313, so a step page starts right beneath the 60 high header and
    // ends where the full pages do. The loop takes the step arrays to run from 1 to steps without
    // gaps.
    for (long i = 1; i <= steps; ++i)
        rows.push_back({"picWizard", i, {{"Left", 10000}, {"Top", 60}, {"Width", 497}, {"Height", 253}}});
    // The numbers fit together, so change them as a set: the 53 wide logo at 4 leaves 4 on either
    // side of its 61 wide container, cmdNavBack ends at 252 + 75 = 327 where cmdNavNext begins,
    // and cmdCancel ends at 487, 10 short of the right edge.
    const std::vector<LayoutRow> fixed = {
        {"picFinish", -1, page},
        {"picWatermark", 1, watermark},
        {"picLogoContainer", 1, logoContainer},
        {"imgLogo", 1, logo},
        {"lblFinishTitle", -1, title},
        {"lblFinishDescription", -1, description},
        {"picIntroduction", -1, {{"Left", 0}, {"Top", 0}, {"Width", 497}, {"Height", 313}}},
        {"picWatermark", 0, watermark},
        {"picLogoContainer", 0, logoContainer},
        {"imgLogo", 0, logo},
        {"lblIntroductionDescription", -1, description},
        {"lblIntroductionTitle", -1, title},
        {"picHeader", -1, {{"Left", 10000}, {"Top", 0}, {"Width", 497}, {"Height", 60}}},
        {"picTitleLogo", -1, {{"Left", 443}, {"Top", 5}, {"Width", 49}, {"Height", 49}}},
        {"lneHeader", 0, {{"X1", 0}, {"Y1", 58}, {"X2", 497}, {"Y2", 58}}},
        {"lneHeader", 1, {{"X1", 0}, {"Y1", 59}, {"X2", 497}, {"Y2", 59}}},
        {"picFooter", -1, {{"Top", 315}, {"Height", 45}}},
        {"cmdCancel", -1, {{"Left", 412}, {"Top", 12}, {"Width", 75}, {"Height", 23}}},
        {"cmdNavNext", -1, {{"Left", 327}, {"Top", 12}, {"Width", 75}, {"Height", 23}}},
        {"cmdNavBack", -1, {{"Left", 252}, {"Top", 12}, {"Width", 75}, {"Height", 23}}},
        {"lneFooter", 1, {{"X1", 0}, {"Y1", 314}, {"X2", 497}, {"Y2", 314}}},
        {"lneFooter", 0, {{"X1", 0}, {"Y1", 313}, {"X2", 497}, {"Y2", 313}}},
    };
    rows.insert(rows.end(), fixed.begin(), fixed.end());
    for (long i = 1; i <= steps; ++i) {
        rows.push_back({"lblSubTitle", i, {{"Left", 41}, {"Top", 25}, {"Width", 392}, {"Height", 29}}});
        rows.push_back({"lblTitle", i, {{"Left", 22}, {"Top", 10}, {"Width", 353}, {"Height", 13}}});
    }
    return rows;
}

// The grab text of one control: its with line, four value lines and "end with".
std::string GrabbedControl(vb::ErrorTrap& trap, vbide::VBControl& control) {
    std::string name, className;
    // A failed read leaves the strings empty, and the control still gets its block in the text; an
    // empty class name is treated as not being a line.
    trap([&] {
        name = control.Name();
        className = control.ClassName();
    });
    // A line has end points instead of a position and size, so the four properties are swapped for
    // it, matching the lneHeader and lneFooter rows of StandardLayout.
    const bool line = className == "Line";
    const char* properties[] = {line ? "X1" : "Left", line ? "Y1" : "Top", line ? "X2" : "Width",
                                line ? "Y2" : "Height"};
    std::string values;
    for (const char* property : properties) {
        std::string value;  // a value that cannot be read is written empty
        trap([&] { value = vb::CStr(vbide::PropertyDouble(control.Properties().Item(property).Value())); });
        values += std::string("\t.Properties!") + property + "=" + value + "\r\n";
    }
    // The -1 survives when the index cannot be read, and the block then names the control alone:
    // picHeader gives Item("picHeader"), while element 2 of picWizard gives Item("picWizard",2).
    long index = -1;
    trap([&] { index = control.Index(); });
    return "with vbForm.VBControls.Item(\"" + name + "\"" + (index == -1 ? "" : "," + std::to_string(index)) +
           ")\r\n" + values + "end with\r\n";
}

}  // namespace

// The step number comes from the entry's item data, not from its position in the list. No
// selection counts as 0, and anything outside 1 to StepCount raises an error, so callers run this
// inside a trap and stop when it fails.
long ctlWizardManager::SelectedStep() const {
    const long step = lstSteps.ListIndex() < 0 ? 0 : lstSteps.ItemData(lstSteps.ListIndex());
    if (step < 1 || step > StepCount) vb::Raise(vb::err::InvalidProcedureCall, "No step is selected.");
    return step;
}

// The index `to` must be free in all three arrays, because two elements of a control array cannot
// share an index. Callers therefore choose the order in which they move the steps.
void ctlWizardManager::StepRenumber(vb::ErrorTrap& trap, vbide::VBForm& form, long from, long to) {
    for (const char* name : StepControls)
        trap([&] { WizardForm::Set(*WizardForm::Control(form, name, from), "Index", to); });
}

// The new count in the tab, the property and the constant; the list refilled with `selected`
// chosen, which shows that page.
void ctlWizardManager::StepCountStore(vb::ErrorTrap& trap, int count, long selected) {
    // The count is stored before the constant is updated and the list refilled. The selection
    // comes last because a step just added has no entry until the refill.
    trap([&] {
        StepCount = count;
        WizardComponent->WriteProperty("WizardSteps", std::to_string(count));
    });
    trap([&] { WizardStepsConstUpdate(); });
    trap([&] { ComponentActivated(WizardComponent); });
    trap([&] { basMain::ListSelectByItemData(lstSteps, selected); });
}

// The new step is built at a parked index, the later steps move up by one, and the new controls
// then drop into the gap. With 3 steps and step 1 selected, the controls are parked at 100, 3
// becomes 4, 2 becomes 3, 100 becomes 2, and the count is stored as 4 with step 2 selected.
void ctlWizardManager::WizardStepAdd() {
    vb::ErrorTrap trap("ctlWizardManager", "WizardStepAdd");
    PaintingLock lock;
    trap([&] { lock.Freeze(vb::NotNothing(VBInstance)); });
    std::shared_ptr<vbide::VBForm> form;
    trap([&] { form = WizardForm::Designer(vb::NotNothing(WizardComponent.get())); });
    long selected = 0;
    if (!trap([&] { selected = SelectedStep(); })) return;  // no step to add after: nothing is touched
    const int steps = StepCount;
    // With 3 steps this is 100; with 150 steps it is 152, one above the 151 that the last step
    // reaches after moving up.
    const long parked = TemporaryIndex(steps);
    trap([&] { StepPageSet(*form->VBControls().Add("VB.PictureBox"), parked); });
    const auto labels = StepLabelsAdd(trap, parked);
    // Leaving here comes before any renumbering, so the existing steps still have their old
    // indexes and the stored count is unchanged.
    if (trap.Cancelled()) return;
    // This runs from the last step downwards so that each target index has just been vacated;
    // going upwards, step 2 would be moved to 3 while 3 is still in use.
    for (long i = steps; i >= selected + 1; --i) StepRenumber(trap, *form, i, i + 1);
    trap([&] { WizardForm::Set(*WizardForm::Control(*form, "picWizard", parked), "Index", selected + 1); });
    for (const auto& label : labels) trap([&] { WizardForm::Set(vb::NotNothing(label.get()), "Index", selected + 1); });
    if (trap.Cancelled()) return;
    StepCountStore(trap, steps + 1, selected + 1);
}

// Removing the controls frees one index, and the later steps close the gap. Deleting step 2 of 4
// turns 3 into 2 and 4 into 3, then stores a count of 3.
void ctlWizardManager::WizardStepDelete() {
    vb::ErrorTrap trap("ctlWizardManager", "WizardStepDelete");
    PaintingLock lock;
    trap([&] { lock.Freeze(vb::NotNothing(VBInstance)); });
    if (StepCount == 1) return;  // a wizard keeps at least one step
    std::shared_ptr<vbide::VBForm> form;
    trap([&] { form = WizardForm::Designer(vb::NotNothing(WizardComponent.get())); });
    long deleted = 0;
    if (!trap([&] { deleted = SelectedStep(); })) return;  // no step to delete: nothing is touched
    for (const char* name : StepControls)
        trap([&] { form->VBControls().Remove(*WizardForm::Control(*form, name, deleted)); });
    const int steps = StepCount;
    // Here the order is upwards, the reverse of WizardStepAdd, because the free index lies below
    // the steps that move.
    for (long i = deleted + 1; i <= steps; ++i) StepRenumber(trap, *form, i, i - 1);
    if (trap.Cancelled()) return;
    // The selection stays on the same number, which now belongs to the step that followed.
    // Deleting the last one, such as 4 of 4, selects 3 instead, since 4 is no longer a step.
    StepCountStore(trap, steps - 1, deleted == steps ? deleted - 1 : deleted);
}

// Each value is set on its own with errors ignored, so a form that lacks some of the standard
// controls still gets the rest put in place.
void ctlWizardManager::WizardControlsReset() {
    vb::ErrorTrap trap("ctlWizardManager", "WizardControlsReset");
    std::shared_ptr<vbide::VBForm> form;
    trap.Ignore([&] { form = WizardForm::Designer(vb::NotNothing(WizardComponent.get())); });
    if (!form) return;
    for (const LayoutRow& row : StandardLayout(StepCount))
        for (const LayoutValue& value : row.values)
            trap.Ignore([&] { WizardForm::Set(*WizardForm::Control(*form, row.name, row.index), value.property, value.value); });
    // The rows move the pages without regard to which one was showing, so the list's click handler
    // is run again for the current entry.
    lstSteps_Click();
}

// The text is Visual Basic code: the declarations first, then one with block for each control on
// the form. It replaces what the clipboard held.
void ctlWizardManager::WizardControlsGrab() {
    vb::ErrorTrap trap("ctlWizardManager", "WizardControlsGrab");
    std::string text = "Dim vbForm As vbide.vbForm\r\nDim ctlTemp As vbide.vbcontrol\r\nSet vbForm = moWizard.Designer\r\n";
    std::shared_ptr<vbide::VBForm> form;
    trap([&] { form = WizardForm::Designer(vb::NotNothing(WizardComponent.get())); });
    // Without a designer only the opening declarations are copied.
    if (form)
        for (const auto& control : form->VBControls()) text += GrabbedControl(trap, *control);
    trap([&] { ui::Clipboard::SetText(text); });
}

// The member keeps the dialog alive after this method returns, and a new call replaces it.
// VBInstance has to be set before WizardHelpEdit, which takes the owner window and the project's
// folder from it.
void ctlWizardManager::WizardHelpShow() {
    wizardHelp_ = std::make_shared<frmWizardHelp>();
    wizardHelp_->Show();
    wizardHelp_->VBInstance = VBInstance;
    wizardHelp_->Connect = Connect;
    wizardHelp_->WizardHelpEdit(WizardComponent);
}

}  // namespace qv
