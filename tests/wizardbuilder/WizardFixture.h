#pragma once
// The Wizard tab in a test, reached as a user reaches it: the real tool window with the tab's page,
// an IDE holding a copy of the sample project, the add-in's folder with its "Templates" (a copy
// of ours), the default naming convention, scripted prompts and a recorder of error reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "naming/NamingTestConventions.h"
#include "host/Connect.h"
#include "host/Messages.h"
#include "host/TabFactory.h"
#include "host/WizardManagerTab.h"
#include "host/basMain.h"
#include "host/basWizard.h"
#include "platform/registry/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UiTestFixture.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/Properties.h"
#include "platform/vbide/StdFont.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "platform/vbide/WindowRegistry.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/VbChecker.h"
#include "wizardbuilder/ctlWizardManager.h"
#include "wizardbuilder/frmWizardNew.h"

namespace wizardtest {

namespace fs = std::filesystem;

// A designer property's value as text.
inline std::string Text(const vbide::PropertyValue& value) { return vbide::PropertyText(value); }

class WizardTest : public uitest::UiTest {
protected:
    // The sample project's components: frmCustomer, frmOrders, modSample, clsCustomer, ctlBadge,
    // DataEnvironment1 and rptCustomers.
    static constexpr long SampleComponents = 7;

    WizardTest() {
        qv::RegisterTab<qv::WizardManagerTab, qv::ctlWizardManager>();
        fs::create_directories(addinFolder + "/Templates");
        fs::copy_file(std::string(QV_SOURCE_DIR) + "/Templates/frmWizardBlue.frm", TemplatePath());
        fs::copy(std::string(QV_SOURCE_DIR) + "/samples/Sample", projectFolder, fs::copy_options::recursive);
        ClearSettings();
        basWizardTitles = qv::basWizard::SettingShowTitles;
        project = vbe.VBProjects().AddFromFile(projectFolder + "/Sample.vbp");
        vbe.SetActiveVBProject(project);
        doc = &window.Add<qv::Messages>("Messages");
        doc->Move(0, 0, 5325, 3000);
        doc->SetVBInstance(&vbe);
        doc->SetConnect(&connect);
        connect.VBInstance = &vbe;
        connect.Messages = doc;
        window.Show();
    }
    ~WizardTest() override {
        window.Unload();
        connect.Messages = nullptr;
        qv::RegisteredTabFactory<qv::WizardManagerTab>() = nullptr;
        qv::basWizard::SettingShowTitles = basWizardTitles;
        ClearSettings();
    }

    static void ClearSettings() {
        try {
            registry::DeleteSetting("Quorvanta");
        } catch (const vb::Error&) {  // nothing saved
        }
    }

    qv::ctlWizardManager& tab() { return dynamic_cast<qv::ctlWizardManager&>(doc->ctlWizardManager1); }
    std::string TemplatePath() const { return addinFolder + "/Templates/frmWizardBlue.frm"; }
    void Press(const std::string& key) { tab().tbrSteps.PressButton(tab().tbrSteps.Buttons().Item(key)); }

    // Answers the creation dialog with `steps` (and the other entries as they stand).
    void ExpectCreate(const std::string& steps) {
        prompts.ExpectModal("frmWizardNew", [steps](ui::Form& form) {
            auto& dialog = dynamic_cast<qv::frmWizardNew&>(form);
            dialog.txtSteps.SetText(steps);
            dialog.cmdCreate.Click();
        });
    }
    // Creates a wizard form of `steps` steps from the default template; the new component.
    std::shared_ptr<vbide::VBComponent> CreateWizard(const std::string& steps = "3") {
        ExpectCreate(steps);
        Press("Setup");
        return tab().WizardComponent;
    }

    // Our template with its step-constant line replaced by `lines` (each ended by CR LF), as an
    // older or a hand-made template has it.
    void TemplateStepLine(const std::string& lines) {
        std::string text = qvtest::TempFolder::ReadFile(std::string(QV_SOURCE_DIR) + "/Templates/frmWizardBlue.frm");
        const std::string line = "Private Const WIZARD_STEPS = 1\t'Number of steps in the wizard\r\n";
        const size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, line.size(), lines);
        root.Write("addin/Templates/frmWizardBlue.frm", text);
    }

    std::shared_ptr<vbide::VBForm> FormOf(vbide::VBComponent& component) {
        return std::dynamic_pointer_cast<vbide::VBForm>(component.Designer());
    }
    vbide::PropertyValue Value(vbide::VBComponent& component, const std::string& name, long index,
                               const std::string& property) {
        return FormOf(component)->VBControls().Item(name, index)->Properties().Item(property).Value();
    }
    long LeftOf(vbide::VBComponent& component, const std::string& name, long index = -1) {
        return vbide::PropertyLong(Value(component, name, index, "Left"));
    }
    std::string Code(vbide::VBComponent& component) {
        auto module = component.CodeModule();
        return module->Lines(1, module->CountOfLines());
    }
    // What the VB6 checker finds wrong in the form's code; the form's controls are known names.
    std::vector<std::string> VbProblems(vbide::VBComponent& wizard) {
        qvtest::VbCheckOptions options;
        for (const auto& control : FormOf(wizard)->VBControls()) options.surroundings.insert(control->Name());
        return qvtest::CheckVb(Code(wizard), options);
    }
    std::vector<std::string> Entries() {
        std::vector<std::string> entries;
        for (int i = 0; i < tab().lstSteps.ListCount(); ++i)
            entries.push_back(tab().lstSteps.List(i) + "=" + std::to_string(tab().lstSteps.ItemData(i)));
        return entries;
    }
    long Locks() { return vbe.Desktop().LockCount(); }

    // Every error report, as "procedure:number"; answered Continue unless `cancelReports`.
    std::vector<std::string> reports;
    bool cancelReports = false;
    vb::ScopedErrorReporter reporter{[this](const vb::ErrorReport& report) {
        reports.push_back(report.procedure + ":" + std::to_string(report.number));
        return !cancelReports;
    }};

    qvtest::TempFolder root;
    std::string addinFolder = root.File("addin");
    std::string projectFolder = root.File("Sample");
    qvtest::ScopedEnv home{"QUORVANTA_HOME", addinFolder.c_str()};
    qv::test::ScopedNaming naming{qv::test::DefaultConvention()};
    bool basWizardTitles = false;
    vbide::VBE vbe;
    std::shared_ptr<vbide::VBProject> project;
    qv::Connect connect;
    ui::Form window{"ToolWindow", "Quorvanta"};
    qv::Messages* doc = nullptr;
};

}  // namespace wizardtest
