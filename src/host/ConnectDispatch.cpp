// The add-in object's click dispatch: which dialog or small action each menu entry opens, and the
// one routine every tool dialog is shown through.
#include "host/Connect.h"

#include "host/FormKeeper.h"
#include "host/ToolDialog.h"
#include "host/ToolDialogs.h"
#include "host/basMain.h"
#include "host/basWin32API.h"
#include "host/basWizard.h"
#include "platform/shell/Desktop.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace qv {

namespace {

constexpr const char* FileNotSaved = "File not saved !";

}  // namespace

void Connect::CommandBarClicked(const std::string& name) {
    vb::ErrorTrap trap("Connect", "CommandBarClicked");
    auto showNew = [&](const char* formName) {
        std::shared_ptr<ui::Form> form;
        trap([&] { form = ToolDialogs::New(formName); });
        trap([&] { FormShow(form); });
    };
    auto showShared = [&](const char* formName) {
        std::shared_ptr<ui::Form> form;
        trap([&] { form = ToolDialogs::Shared(formName); });
        trap([&] { FormShow(form); });
    };
    if (name == "ehCodeFind") {
        showNew("frmCodeFindWizard");
    } else if (name == "ehCodeNaming") {
        showShared("frmNamingConvention");
    } else if (name == "ehCodeStrings") {
        showNew("frmStringWizard");
    } else if (name == "ehCodeWizardADO") {
        trap([] { basWizard::StartTime = vb::Timer(); });
        showNew("frmCodeWizardADO");
    } else if (name == "ehCodeWizardDAO") {
        trap([] { basWizard::StartTime = vb::Timer(); });
        showNew("frmCodeWizardDAO");
    } else if (name == "ehFormCopy") {
        showNew("frmFormCopy");
    } else if (name == "ehFormNotepad") {
        trap([&] { FormFileNotepad(); });
    } else if (name == "ehFormErrorLog") {
        trap([&] { FormErrorLogNotepad(); });
    } else if (name == "ehProjectFolder") {
        trap([&] { ProjectFolderShow(); });
    } else if (name == "ehProjectNotepad") {
        trap([&] { ProjectFileNotepad(); });
    } else if (name == "ehSetup") {
        showShared("frmSetup");
    }
}

// Every step is skipped silently when it fails, and the form is tracked whatever happened, so
// that the disconnection closes it.
std::shared_ptr<ui::Form> Connect::FormShow(std::shared_ptr<ui::Form> form) {
    vb::ErrorTrap trap("Connect", "FormShow");
    auto* addinForm = dynamic_cast<AddinForm*>(form.get());
    trap.Ignore([&] { form->Load(); });
    trap.Ignore([&] {
        if (addinForm) addinForm->VBInstance = VBInstance;
    });
    trap.Ignore([&] {
        if (addinForm) addinForm->Connect = this;
    });
    trap.Ignore([&] {
        if (addinForm) addinForm->SetOwnerHWnd(IDE().MainWindow().HWnd());
    });
    trap.Ignore([&] {
        if (auto* dialog = dynamic_cast<ToolDialog*>(form.get())) dialog->ShowMe();
    });
    trap.Ignore([&] {
        if (form) OpenForms.push_back(form);
    });
    return form;
}

// The favorites quick-add dialog gets only the IDE; it is tracked like the others so that it is
// closed with the add-in.
void Connect::ProjectFavoritesAddShow() {
    vb::ErrorTrap trap("Connect", "evtProjectFavorites_Click");
    std::shared_ptr<AddinForm> form;
    trap([&] { form = ToolDialogs::New("frmProjectFavoritesAdd"); });
    trap([&] {
        form->VBInstance = VBInstance;
        OpenForms.push_back(form);
    });
    trap([&] {
        if (auto* keeper = dynamic_cast<FormKeeper*>(form.get()))
            keeper->KeepOpen = [this](std::shared_ptr<AddinForm> opened) { OpenForms.push_back(std::move(opened)); };
    });
    // Shown last, it is the active dialog, in front of the others.
    trap([&] {
        if (auto* dialog = dynamic_cast<ToolDialog*>(form.get())) dialog->ShowMe();
    });
}

void Connect::ShowCodeInsert() { FormShow(ToolDialogs::New("frmCodeInsert")); }

void Connect::ShowQuickCode() { FormShow(ToolDialogs::New("frmQuickCode")); }

void Connect::ControlCodeSetup() { FormShow(ToolDialogs::New("frmControlCode")); }

void Connect::ControlWizard() {}

// The editor on the selected component's file; a component never saved has none to open.
void Connect::FormFileNotepad() {
    std::string fileName = SelectedComponent().FileNames(1);
    if (fileName.empty()) {
        MessagesWindow().ShowError(FileNotSaved);
        return;
    }
    shell::OpenInEditor(fileName);
}

// The editor on the IDE's load-error log of the selected form file (Form1.frm: Form1.log).
void Connect::FormErrorLogNotepad() {
    vb::ErrorTrap trap("Connect", "CommandBarClicked");
    std::string fileName;
    trap([&] { fileName = SelectedComponent().FileNames(1); });
    if (trap.Cancelled()) return;
    if (fileName.empty()) {
        trap([&] { MessagesWindow().ShowError(FileNotSaved); });
        return;
    }
    std::string logName;
    trap([&] { logName = vb::Left(fileName, static_cast<long>(fileName.size()) - 4) + ".log"; });
    trap([&] {
        if (basMain::FileExists(logName))
            shell::OpenInEditor(logName);
        else
            MessagesWindow().ShowError(logName + " does not exist !");
    });
}

// The active project's file name. For a project never saved it shows `notSaved` in the status
// strip and leaves the trapping procedure.
std::string Connect::SavedProjectFileName(vb::ErrorTrap& trap, const char* notSaved) {
    std::string fileName;
    trap([&] { fileName = ActiveProject().FileName(); });
    trap([&] {
        if (fileName.empty()) {
            MessagesWindow().ShowError(notSaved);
            trap.Exit();
        }
    });
    return fileName;
}

void Connect::ProjectFileNotepad() {
    vb::ErrorTrap trap("Connect", "ProjectFileNotepad");
    std::string fileName = SavedProjectFileName(trap, FileNotSaved);
    trap([&] {
        if (ActiveProject().IsDirty())
            MessagesWindow().ShowInfo("File has changed !", 5);
    });
    trap([&] { shell::OpenInEditor(fileName); });
}

void Connect::ProjectFolderShow() {
    vb::ErrorTrap trap("Connect", "ProjectFolderShow");
    std::string fileName = SavedProjectFileName(trap, "Project not saved !");
    std::string folder, name, extension;
    trap([&] { basMain::Filename(fileName, folder, name, extension); });
    trap([&] { basWin32API::ExploreFolder(folder); });
}

}  // namespace qv
