// Creating a wizard form: the dialog, the template copied into the project, its step pages and
// captions, the template code's names after the user's naming convention and the step constant.
#include <memory>

#include "host/Connect.h"
#include "host/IMessages.h"
#include "host/PaintingLock.h"
#include "host/basMain.h"
#include "naming/VbIdentifier.h"
#include "naming/basNaming.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/ListBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Format.h"
#include "platform/vb/NotNothing.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/ContainedVBControls.h"
#include "platform/vbide/Properties.h"
#include "platform/vbide/StdFont.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/Window.h"
#include "wizardbuilder/IdentifierRename.h"
#include "wizardbuilder/WizardForm.h"
#include "wizardbuilder/WizardStepConstant.h"
#include "wizardbuilder/ctlWizardManager.h"
#include "wizardbuilder/frmWizardNew.h"

namespace qv {

namespace {

// Sets a flag for the holder's lifetime and clears it on every way out.
class FlagHeld {
public:
    // The flag ends up false whatever it was before, so two holders of the same flag must not
    // overlap.
    explicit FlagHeld(bool& flag) : flag_(&flag) { *flag_ = true; }
    FlagHeld(const FlagHeld&) = delete;
    FlagHeld& operator=(const FlagHeld&) = delete;
    ~FlagHeld() { Drop(); }
    // Forgetting the pointer makes a second call harmless: after an early Drop the destructor no
    // longer touches the flag, which someone else may have set by then.
    void Drop() {
        if (flag_) *flag_ = false;
        flag_ = nullptr;
    }

private:
    bool* flag_;
};

}  // namespace

frmWizardNew& ctlWizardManager::WizardNewDialog() {
    // Closed with its close box, the dialog was unloaded: the next use starts from the defaults.
    if (!wizardNew_ || !wizardNew_->Loaded()) wizardNew_ = std::make_shared<frmWizardNew>();
    return *wizardNew_;
}

void ctlWizardManager::WizardSetup() {
    AddLog("WizardSetup STARTED");
    qv::Connect& addin = vb::NotNothing(Connect);
    // Held until the method returns, so it covers the dialog as well as the building of the form.
    FlagHeld ignoring(addin.IgnoreEvents);

    std::string title, purpose, templateName;
    int steps = 0;
    frmWizardNew& dialog = WizardNewDialog();
    dialog.Connect = Connect;
    // A false result ends the method before anything in the project has been touched.
    if (!dialog.WizardCreate(title, purpose, steps, templateName, VBInstance)) return;

    // Lets pending window messages through, such as the repainting behind the closed dialog,
    // before Freeze stops the painting of the main window.
    ui::DoEvents();
    // Taken after the dialog, so the logged duration leaves out the time the user spent in it.
    const double started = vb::Timer();
    const std::string path = dialog.TemplateFile();
    // Checked before painting is locked and before a component is added, so a missing template
    // leaves nothing to undo.
    if (!basMain::FileExists(path)) {
        if (addin.Messages) addin.Messages->ShowError("Could not find template:'" + path + "'");
        return;
    }

    PaintingLock lock;
    vb::ErrorTrap trap("ctlWizardManager", "WizardSetup");
    // Painting is released before the error is reported, so that the message does not appear over
    // a frozen window.
    trap.HandleAll([&](const vb::Error&) {
        lock.Release();
        return vb::ErrorTrap::Handled::Report;
    });
    trap([&] { lock.Freeze(vb::NotNothing(VBInstance)); });
    FlagHeld busy(SetupBusy);
    trap([&] {
        // The helpers below take the new form from WizardComponent, so this step has to come
        // first.
        WizardComponent = vb::NotNothing(VBInstance->ActiveVBProject().get())
                              .VBComponents()
                              .AddFromTemplate(basMain::LocalPath(path));
    });
    trap([&] { WizardComponent->DesignerWindow().SetVisible(false); });
    // Sets StepCount and the component properties. WizardStepsConstUpdate needs the former,
    // ComponentActivated reads the latter.
    trap([&] { WizardFormBuild(title, purpose, steps); });
    trap([&] { WizardNamingConvention(*WizardComponent); });
    trap([&] { WizardStepsConstUpdate(); });
    trap([&] { WizardComponent->DesignerWindow().SetVisible(true); });
    // Has to come before ComponentActivated, which returns at once while SetupBusy is set.
    busy.Drop();
    trap([&] { ComponentActivated(WizardComponent); });
    // Works only on the list that ComponentActivated has just filled, since the entry is looked up
    // by its page code.
    trap([&] { basMain::ListSelectByItemData(lstSteps, IntroductionPage); });
    trap([&] { AddLog("WizardSetup ENDED: " + vb::Format(vb::Timer() - started, "0.00")); });
}

// Marks the new form, gives it `steps` step pages and fills its captions from title and purpose.
void ctlWizardManager::WizardFormBuild(const std::string& title, const std::string& purpose, int steps) {
    vb::ErrorTrap trap("ctlWizardManager", "WizardSetup");
    std::shared_ptr<vbide::VBForm> form;
    trap([&] { form = WizardForm::Designer(vb::NotNothing(WizardComponent.get())); });
    StepCount = steps;
    // These four properties are what ComponentActivated goes by to recognise the form and list its
    // pages; without them the new form would look like an ordinary one.
    trap([&] { WizardComponent->WriteProperty("WizardSteps", std::to_string(steps)); });
    trap([&] { WizardComponent->WriteProperty("WizardIntroduction", "Yes"); });
    trap([&] { WizardComponent->WriteProperty("WizardFinish", "Yes"); });
    trap([&] { WizardComponent->WriteProperty("WizardManager", "Sample"); });
    for (int i = 1; i <= steps; ++i) {
        std::shared_ptr<vbide::VBControl> page;
        trap([&] {
            // The template brings page 1 with its labels, so only the later steps are created:
            // steps = 3 adds two picture boxes and two pairs of labels. Page 1 still goes through
            // StepPageSet and so gets the same geometry as the others.
            if (i == 1) {
                page = WizardForm::Control(*form, "picWizard", 1);
                return;
            }
            // The page is stored before the labels are added, so a failure with the labels still
            // leaves StepPageSet a page to work on.
            page = form->VBControls().Add("VB.PictureBox");
            TitleLabelAdd(i);
        });
        trap([&] { StepPageSet(vb::NotNothing(page.get()), i); });
    }
    trap([&] { form->Properties().Item("Caption").SetValue(title); });
    // With the title "Backup Wizard" the introduction reads "Welcome to the Backup Wizard"; the
    // purpose goes in unchanged.
    const std::pair<const char*, std::string> captions[] = {
        {"lblIntroductionTitle", "Welcome to the " + title},
        {"lblIntroductionDescription", purpose},
        {"lblFinishTitle", "Finishing the " + title},
        {"lblFinishDescription", "You have successfully completed the " + title},
    };
    for (const auto& [name, caption] : captions)
        trap([&] { WizardForm::Set(*WizardForm::Control(*form, name), "Caption", caption); });
}

void ctlWizardManager::StepPageSet(vbide::VBControl& page, long index) {
    WizardForm::Set(page, "Name", std::string("picWizard"));
    WizardForm::Set(page, "Index", index);
    WizardForm::Set(page, "Left", WizardForm::PageLeft);
    WizardForm::Set(page, "Top", WizardForm::PageTop);
    WizardForm::Set(page, "Width", WizardForm::PageWidth);
    WizardForm::Set(page, "Height", WizardForm::PageHeight);
    WizardForm::Set(page, "BorderStyle", 0L);
    // The Tab key passes over the page itself and goes on to the controls placed on it.
    WizardForm::Set(page, "TabStop", false);
}

// For callers that do not need the labels; errors are trapped under this method's own name.
void ctlWizardManager::TitleLabelAdd(int i) {
    vb::ErrorTrap trap("ctlWizardManager", "TitleLabelAdd");
    StepLabelsAdd(trap, i);
}

std::vector<std::shared_ptr<vbide::VBControl>> ctlWizardManager::StepLabelsAdd(vb::ErrorTrap& trap, long index) {
    struct LabelSpec {
        const char* name;
        const char* caption;
        long left, top, width, height;
        bool bold;
    };
    // The title covers 10 to 23 from top to bottom and the subtitle starts at 25, so the two do
    // not overlap. The left positions are those StepPagesShow gives the labels of the shown step.
    static constexpr LabelSpec Labels[] = {
        {"lblTitle", WizardForm::TitleCaption, WizardForm::TitleLeft, 10, 353, 13, true},
        {"lblSubTitle", WizardForm::SubTitleCaption, WizardForm::SubTitleLeft, 25, 392, 29, false},
    };
    std::vector<std::shared_ptr<vbide::VBControl>> added;
    std::shared_ptr<vbide::VBControl> header;
    trap([&] { header = WizardForm::Control(*WizardForm::Designer(vb::NotNothing(WizardComponent.get())), "picHeader"); });
    for (const LabelSpec& spec : Labels) {
        std::shared_ptr<vbide::VBControl> label;
        // Added to the header and not to the form, so the positions count from the header's corner
        // and the labels move along when picHeader is parked.
        trap([&] { label = vb::NotNothing(header.get()).ContainedVBControls().Add("VB.Label"); });
        // One trap covers all the settings, so the first one that fails skips the rest for this
        // label only.
        trap([&] {
            vbide::VBControl& control = vb::NotNothing(label.get());
            WizardForm::Set(control, "Name", std::string(spec.name));
            WizardForm::Set(control, "Caption", std::string(spec.caption));
            WizardForm::Set(control, "Left", spec.left);
            WizardForm::Set(control, "Top", spec.top);
            WizardForm::Set(control, "Width", spec.width);
            WizardForm::Set(control, "Height", spec.height);
            WizardForm::Set(control, "BackStyle", 0L);
            // The font is an object with properties of its own, so it is reached through Object()
            // and not through Set.
            control.Properties().Item("Font").Object()->SetBold(spec.bold);
            WizardForm::Set(control, "Index", index);
        });
        // A label that could not be created goes in as a null pointer, which keeps the title at
        // position 0 and the subtitle at 1.
        added.push_back(label);
    }
    return added;
}

void ctlWizardManager::WizardNamingConvention(vbide::VBComponent& oVBComponent) {
    vb::ErrorTrap trap("ctlWizardManager", "WizardNamingConvention");
    std::shared_ptr<vbide::CodeModule> module;
    long count = 0;
    std::string code;
    trap([&] {
        module = oVBComponent.CodeModule();
        // The count of the old lines is kept, because the replacement below needs it once the new
        // text stands in front of them.
        count = vb::NotNothing(module.get()).CountOfLines();
        code = module->Lines(1, count);
    });
    IdentifierRename::Table renames;
    trap([&] {
        const clsNaming& naming = basNaming::CurrentNaming();
        // A convention's fixed names (every Integer "i") would give several of these one name.
        renames = IdentifierRename::Distinct(
            code, {
                      {"miCurrentStep", naming.PrefixModule + naming.NameVariable("Integer", "CurrentStep")},
                      {"sShowIntro", naming.NameVariable("String", "ShowIntro")},
                      {"iStep", naming.NameVariable("Integer", "Step")},
                      {"iIndex", naming.NameVariable("Integer", "Index")},
                      {"tabWizard", naming.NameObject("VB.Control", "Wizard")},
                      {"ctlTemp", naming.NameObject("VB.Control", "Temp")},
                      {"ctlContainer", naming.NameObject("VB.Control", "Container")},
                  });
    });
    if (trap.Cancelled() || count == 0) return;
    // The new text goes in before the old is deleted: a failure in between leaves the module
    // with both rather than with neither.
    trap([&] {
        const std::string renamed = IdentifierRename::Apply(code, renames);
        module->InsertLines(1, renamed);
        const long inserted = module->CountOfLines() - count;
        module->DeleteLines(inserted + 1, count);
    });
    // Stored without a type character, so the property holds the bare name even when the
    // convention adds one.
    trap([&] { oVBComponent.WriteProperty("WizardStepVariable", VbIdentifier::WithoutTypeCharacter(renames.front().second)); });
}

void ctlWizardManager::WizardStepsConstUpdate() {
    vb::ErrorTrap trap("ctlWizardManager", "WizardStepsConstUpdate");
    std::shared_ptr<vbide::CodeModule> module;
    trap([&] { module = vb::NotNothing(WizardComponent.get()).CodeModule(); });
    if (trap.Cancelled()) return;
    // Runs after the renaming, so it edits the final text of the module. If the name is taken by
    // something else, Update raises an error that ends up in this trap and the module stays as it
    // was.
    trap([&] { WizardStepConstant::Update(vb::NotNothing(module.get()), StepCount); });
}

}  // namespace qv
