#pragma once
// The "&Wizard" tab of the tool window: it recognises the wizard forms of the project, lists the
// pages of the current one and shows one page at a time in the form designer; its toolbar creates
// new wizard forms from templates.
//
// A wizard form is an ordinary form whose component properties mark and describe it:
//   "WizardManager"      any non-empty text marks a wizard form ("Sample" when we create one);
//   "WizardSteps"        the step count as decimal text (the number it begins with, rounded);
//   "WizardIntroduction", "WizardFinish"   "Yes" when the form has that page;
//   "WizardCurrentStep"  the page shown in the designer: -1 introduction, -2 finish, n step n;
//   "WizardStepVariable" the name the form's code gives the variable of the page shown at run
//                        time (the template's miCurrentStep after the naming convention renamed it).
// Its pages are picture boxes that all lie on the form: picIntroduction, picFinish and the step
// array picWizard(1..n); above the step pages the header picHeader holds each step's labels
// lblTitle(n) and lblSubTitle(n). A page is shown by moving its picture to Left 0 and every other
// page, with the header labels of the other steps, to Left 10000.
//
// The step list holds one entry a page, the page code in its ItemData. Filling it selects no entry;
// "Add" and "Delete" act on the selected step, so they are disabled until an entry is selected.
// Showing a page locks the IDE main window's painting and releases it on every way out.
#include <memory>
#include <string>
#include <vector>

#include "host/WizardManagerTab.h"

namespace ui {
class Button;
class ButtonMenu;
class ImageList;
class ListBox;
class Toolbar;
}  // namespace ui

namespace vb {
class ErrorTrap;
}

namespace vbide {
class VBComponent;
class VBControl;
class VBForm;
}  // namespace vbide

namespace qv {

class ctl3DLine;
class frmWizardHelp;
class frmWizardNew;

class ctlWizardManager : public WizardManagerTab {
public:
    // The page codes of the introduction and the finish page; steps are 1 to StepCount.
    static constexpr long IntroductionPage = -1;
    static constexpr long FinishPage = -2;
    // Where a page that is not shown is parked.
    static constexpr long Parked = 10000;

    ctlWizardManager();
    ~ctlWizardManager() override;

    void Refresh() override;
    void ComponentActivated(std::shared_ptr<vbide::VBComponent> oVBComponent) override;
    void WizardStepShow(int iStep) override;
    // Asks for title, purpose, steps and template and creates the wizard form in the active
    // project.
    void WizardSetup();

    // State.
    int StepCount = 0;
    std::shared_ptr<vbide::VBComponent> WizardComponent;
    bool SetupBusy = false;

    // Controls.
    ui::ImageList& imlToolbar;
    ui::Toolbar& tbrSteps;
    ui::ListBox& lstSteps;
    qv::ctl3DLine& ctl3DLine1;

protected:
    void Resize() override;

private:
    void ToolbarSetup();
    void lstSteps_Click();
    void tbrSteps_ButtonClick(ui::Button& Button);
    void tbrSteps_ButtonMenuClick(ui::ButtonMenu& ButtonMenu);
    void SetButtonEnabled(const char* key, bool enabled);
    void AddLog(const std::string& text) const;
    // The entry text of step n: with its title when titles are shown and it can be read.
    std::string StepEntry(vbide::VBForm* form, int n) const;
    // Shows page `code`: the fixed pictures, then every step's page and labels.
    void FixedPagesShow(vb::ErrorTrap& trap, vbide::VBForm* form, long code);
    void StepPagesShow(vbide::VBForm& form, long code);

    // Creating a wizard form (ctlWizardManagerSetup.cpp).
    void WizardFormBuild(const std::string& title, const std::string& purpose, int steps);
    void StepPageSet(vbide::VBControl& page, long index);
    void TitleLabelAdd(int i);
    // Adds step `index`'s title and subtitle labels into picHeader; the two labels.
    std::vector<std::shared_ptr<vbide::VBControl>> StepLabelsAdd(vb::ErrorTrap& trap, long index);
    void WizardNamingConvention(vbide::VBComponent& oVBComponent);
    void WizardStepsConstUpdate();
    frmWizardNew& WizardNewDialog();

    // Adding and deleting steps, the standard layout and the help code (ctlWizardManagerSteps.cpp).
    void WizardStepAdd();
    void WizardStepDelete();
    // Sets the Index of step `from`'s page and labels to `to`.
    void StepRenumber(vb::ErrorTrap& trap, vbide::VBForm& form, long from, long to);
    // The page code of the selected list entry; error 381 when none is selected.
    long SelectedStep() const;
    void StepCountStore(vb::ErrorTrap& trap, int count, long selected);
    void WizardControlsReset();
    void WizardControlsGrab();
    void WizardHelpShow();

    std::shared_ptr<frmWizardNew> wizardNew_;
    std::shared_ptr<frmWizardHelp> wizardHelp_;
};

}  // namespace qv
