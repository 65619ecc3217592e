#pragma once
// The string-to-code wizard in a test: opened as the add-in opens it (loaded, given the IDE, then
// ShowMe), with a registry, a settings database and the default naming convention of the test's
// own, the clipboard set first, and the error reports collected. The IDE stand-in holds a small
// project whose module has twelve lines, for the insertion at the finish.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "codetools/frmStringWizard.h"
#include "datasource/DataSourceFixture.h"
#include "host/Connect.h"
#include "host/ctlOption.h"
#include "platform/registry/Settings.h"
#include "platform/ui/Clipboard.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"

namespace stringwizardtest {

class StringWizardTest : public qvtest::NamingFixture {
protected:
    ~StringWizardTest() override { Close(); }

    void Close() {
        if (wizard && wizard->Loaded()) wizard->Unload();
    }

    // Opens a new wizard with "ShowIntroduction" stored as `showIntroduction` ("" for none).
    qv::frmStringWizard& Open(const std::string& clipboard, const std::string& showIntroduction = "No") {
        Close();
        if (!showIntroduction.empty())
            registry::SaveSetting(qv::Connect::AddinTitle, qv::frmStringWizard::FormName, "ShowIntroduction", showIntroduction);
        ui::Clipboard::SetText(clipboard);
        wizard = std::make_shared<qv::frmStringWizard>();
        wizard->Load();
        wizard->VBInstance = &vbe;
        wizard->ShowMe();
        return *wizard;
    }

    void Next() { wizard->cmdNavNext.Click(); }
    void Back() { wizard->cmdNavBack.Click(); }
    void Kind(int kind) { wizard->optCreate(kind).SetValue(true); }

    // Opens on `text`, chooses the kind and moves on to the code page.
    std::string Code(const std::string& text, int kind, const char* append = "vbCrLf") {
        Open(text);
        Next();
        Kind(kind);
        if (append)
            wizard->cmbAppend.SetText(append);
        else
            wizard->ctlOptionAppend.SetValue(0);
        Next();
        if (wizard->CurrentStep() == 3) Next();
        EXPECT_EQ(wizard->CurrentStep(), 4);
        return wizard->txtCode.Text();
    }

    // A project whose module modLines holds "' line 1" to "' line 12".
    std::shared_ptr<vbide::CodeModule> Project() {
        std::string module = "Attribute VB_Name = \"modLines\"\r\n";
        for (int i = 1; i <= 12; ++i) module += "' line " + std::to_string(i) + "\r\n";
        project.Write("modLines.bas", module);
        project.Write("Lines.vbp", "Type=Exe\r\nModule=modLines; modLines.bas\r\nName=\"Lines\"\r\n");
        vbProject = vbe.VBProjects().AddFromFile(project.File("Lines.vbp"));
        return vbProject->VBComponents().Item("modLines")->CodeModule();
    }

    qvtest::TempFolder project;
    vbide::VBE vbe;
    std::shared_ptr<vbide::VBProject> vbProject;
    std::shared_ptr<qv::frmStringWizard> wizard;
};

}  // namespace stringwizardtest
