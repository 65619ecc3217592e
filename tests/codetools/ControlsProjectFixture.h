#pragma once
// The code tools' designer pages in a test: a copy of our fixture project "Selection" opened by
// the IDE stand-in (frmControls: two command buttons and a text box; the frame fraOptions with
// two option buttons; the frame fraTab, element 3 of an array, holding a check box; the text-box
// array txtLine(0), txtLine(1); the list-box array lstItem(0), lstItem(1); ctlBadge1, an instance
// of the project's user control ctlBadge; and the standard module modPlain), the settings
// database with its starting rows and the default naming convention, an add-in object whose tool
// window records what it is told, and the error reports recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "codetools/CodeToolsForms.h"
#include "datasource/DataSourceFixture.h"
#include "host/Connect.h"
#include "host/ConnectFixture.h"
#include "platform/ui/Form.h"
#include "platform/vbide/HostActions.h"
#include "platform/vbide/SelectedVBControls.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "support/TempFolder.h"

namespace codetoolstest {

class ControlsProjectTest : public qvtest::NamingFixture {
protected:
    ControlsProjectTest() {
        qv::CodeToolsForms::Register();
        connect.Messages = &messages;
        connect.VBInstance = &vbe;
        std::filesystem::copy(std::string(QV_SOURCE_DIR) + "/tests/fixtures/codetools/Selection", copy.Path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        project = vbe.VBProjects().AddFromFile(copy.File("Selection.vbp"));
        vbe.SetActiveVBProject(project);
        window.Show();
    }
    ~ControlsProjectTest() override {
        for (auto& form : connect.OpenForms) form->Unload();
        qv::CodeToolsForms::Unregister();
    }

    void Select(const std::string& component) { vbide::HostActions(vbe).SelectComponent(component); }
    // Selects frmControls and exactly these of its controls ("txtLine(1)").
    void SelectControls(const std::vector<std::string>& names) {
        Select("frmControls");
        vbide::HostActions(vbe).SelectControls(names);
    }
    vbide::VBForm& Designer(const std::string& component = "frmControls") {
        return dynamic_cast<vbide::VBForm&>(*project->VBComponents().Item(component)->Designer());
    }
    // The controls selected on frmControls, as "name" or "name(index)", in selection order.
    std::vector<std::string> Selected() {
        std::vector<std::string> names;
        for (const auto& control : Designer().SelectedVBControls())
            names.push_back(control->Index() == -1 ? control->Name()
                                                    : control->Name() + "(" + std::to_string(control->Index()) + ")");
        return names;
    }

    qvtest::TempFolder copy;
    vbide::VBE vbe;
    std::shared_ptr<vbide::VBProject> project;
    hosttest::RecordingMessages messages;
    qv::Connect connect;
    ui::Form window{"frmTool"};
};

}  // namespace codetoolstest
