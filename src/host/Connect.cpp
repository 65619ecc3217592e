#include "host/Connect.h"

#include <unistd.h>

#include "host/HookWindow.h"
#include "host/PaintingLock.h"
#include "host/ToolDialogs.h"
#include "host/UserSettings.h"
#include "host/basMain.h"
#include "host/frmError.h"
#include "platform/shell/Environment.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Interaction.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/Window.h"
#include "platform/vbide/WindowRegistry.h"
#include "platform/vbide/Windows.h"

namespace qv {

namespace {

constexpr const char* DatabaseFileName = "Quorvanta.mdb";

std::string UserDatabasePath() { return shell::UserDataFolder() + "/" + DatabaseFileName; }

bool FolderWritable(const std::string& folder) {
    return ::access(basMain::LocalPath(folder).c_str(), W_OK) == 0;
}

Connect::ToolWindowFactory& InstalledToolWindowFactory() {
    static Connect::ToolWindowFactory factory;
    return factory;
}

Connect::NamingLoader& InstalledNamingLoader() {
    static Connect::NamingLoader loader;
    return loader;
}

}  // namespace

void Connect::SetToolWindowFactory(ToolWindowFactory factory) {
    InstalledToolWindowFactory() = std::move(factory);
}

void Connect::SetNamingLoader(NamingLoader loader) { InstalledNamingLoader() = std::move(loader); }

Connect::Connect() = default;

Connect::~Connect() {
    if (AddInInstance) AddinInstance_OnDisconnection(0);
    if (reporter_ != 0) vb::RemoveErrorReporter(reporter_);
}

// --- Connection -------------------------------------------------------------------------------

void Connect::AddinInstance_OnConnection(vbide::VBE* Application, int ConnectMode,
                                         vbide::AddIn* AddInInst) {
    vb::ErrorTrap trap("Connect", "AddinInstance_OnConnection");
    trap.HandleAll([](const vb::Error&) {
        ui::MsgBox("Unable to correctly connect the add-in", ui::msgbox::Critical, AddinTitle);
        return vb::ErrorTrap::Handled::Exit;
    });
    trap([&] { LoadStartTime = vb::Timer(); });
    if (AddInInstance) return;
    trap([&] { DatabasePathSet(); });
    trap([&] {
        VBInstance = Application;
        AddInInstance = AddInInst;
    });
    trap([&] {
        if (reporter_ == 0)
            reporter_ = vb::AddErrorReporter([this](const vb::ErrorReport& report) {
                return ErrorReport(report.object, report.procedure, report.line, report.number,
                                   report.description);
            });
    });
    trap([&] { basMain::IDEDesignMode = GetIDEmode(); });
    trap([&] {
        if (ConnectMode != 1) AddinInstance_OnStartupComplete();
    });
}

// The settings database is the user's data: it lives in the user's data folder, never beside
// the program (a build folder, an installed program's folder). Where $QUORVANTA_HOME names the
// add-in's folder, the lookup around it is kept: its parent folder wins when it holds the
// database; else the one beside the add-in is used, whether it exists or not, unless neither
// exists and that folder cannot be written.
void Connect::DatabasePathSet() {
    if (!shell::AddinFolderNamed()) {
        basMain::DatabasePath = UserDatabasePath();
        return;
    }
    std::string folder = shell::AddinFolder();
    std::string candidate = basMain::UpDir(folder) + DatabaseFileName;
    if (basMain::FileExists(candidate)) {
        basMain::DatabasePath = candidate;
        return;
    }
    basMain::DatabasePath = folder + "/" + DatabaseFileName;
    if (basMain::FileExists(basMain::DatabasePath) || FolderWritable(folder)) return;
    basMain::DatabasePath = UserDatabasePath();
}

bool Connect::GetIDEmode() {
    bool fromSource = false;
    vb::ErrorTrap trap("Connect", "GetIDEmode");
    trap([&] { fromSource = shell::RunsFromSource(); });
    return fromSource;
}

// --- Start-up ---------------------------------------------------------------------------------

void Connect::AddinInstance_OnStartupComplete() {
    vb::ErrorTrap trap("Connect", "AddinInstance_OnStartupComplete");
    StartupSteps(trap);
}

void Connect::StartupSteps(vb::ErrorTrap& trap) {
    const bool toolWindow = static_cast<bool>(InstalledToolWindowFactory());
    trap([] { ui::DoEvents(); });
    trap([&] {
        if (toolWindow) ToolWindowCreate();
    });
    trap([] { ui::DoEvents(); });
    trap([&] { SettingsLoad(); });
    trap([] { ui::DoEvents(); });
    PaintingLock lock;
    trap([&] { lock.Freeze(IDE()); });
    trap([&] {
        if (!toolWindow) return;
        MessagesWindow().SetVBInstance(VBInstance);
        MessagesWindow().SetConnect(this);
        MessagesWindow().EventsSetup();
    });
    trap([&] { ToolboxMenuSetup(); });
    trap([&] { ProjectMenusSetup(); });
    trap([&] { WizardCommandBarSetup(); });
    trap([&] {
        if (const NamingLoader& load = InstalledNamingLoader()) load();
    });
    trap([&] { EventSinksSetup(); });
    trap([&] { HookWindowSetup(); });
    trap([&] {
        if (!toolWindow) return;
        MessagesWindow().AddItem("Time taken to load Quorvanta:" +
                                 vb::Format(vb::Timer() - LoadStartTime, "0.00"));
    });
    trap([&] {
        if (!toolWindow) return;
        MessagesWindow().AddItem(basMain::IDEDesignMode ? "In design mode" : "NOT in design mode");
    });
    trap([&] {
        if (toolWindow) ToolWindowVisibilitySet();
    });
    trap([&] { lock.Release(); });
    trap([&] {
        if (!toolWindow) return;
        if (auto component = IDE().SelectedVBComponent())
            MessagesWindow().ComponentActivated(component);
    });
}

// A new tool window for every start-up: the one of an earlier connection was closed at its
// disconnection.
void Connect::ToolWindowCreate() {
    Messages = nullptr;
    ToolWindow = nullptr;
    InstalledToolWindowFactory()(*this);
}

// The window goes with the connection, so that reconnecting never leaves a second, dead window
// standing; closing a visible one hides it first, which stores its selected tab.
void Connect::ToolWindowClose() {
    vbide::Window* window = ToolWindow;
    Messages = nullptr;
    ToolWindow = nullptr;
    if (window) IDE().Windows().CloseToolWindow(*window);
}

void Connect::EventSinksSetup() {
    EventSinksRelease();
    IDE().Events().VBBuildEvents().Subscribe(&evtMake);
    IDE().Events().FileControlEvents(nullptr).Subscribe(&evtFile);
    sinked_ = true;
}

void Connect::EventSinksRelease() {
    if (!sinked_ || !VBInstance) return;
    VBInstance->Events().VBBuildEvents().Unsubscribe(&evtMake);
    VBInstance->Events().FileControlEvents(nullptr).Unsubscribe(&evtFile);
    sinked_ = false;
}

bool Connect::Sinked() const { return sinked_; }

// The hook window comes from the code tools; until they have registered it there is none.
void Connect::HookWindowSetup() {
    if (!ToolDialogs::Registered("frmSubclass")) return;
    auto hook = std::dynamic_pointer_cast<HookWindow>(ToolDialogs::New("frmSubclass"));
    if (!hook) return;
    hookWindow_ = hook;
    hook->VBInstance = VBInstance;
    hook->Connect = this;
    hook->MenuHook();
}

void Connect::ToolWindowVisibilitySet() {
    bool visible = vb::Val(UserSettings::Read(UserSettings::ShowWindow)) != 0;
    Tool().SetVisible(visible);
    if (WindowButton)
        WindowButton->SetState(visible ? vbide::button_state::Down : vbide::button_state::Up);
}

IMessages& Connect::MessagesWindow() const { return vb::NotNothing(Messages); }

vbide::Window& Connect::Tool() const { return vb::NotNothing(ToolWindow); }

vbide::VBE& Connect::IDE() const { return vb::NotNothing(VBInstance); }

vbide::VBComponent& Connect::SelectedComponent() const { return vb::NotNothing(IDE().SelectedVBComponent()); }

vbide::VBProject& Connect::ActiveProject() const { return vb::NotNothing(IDE().ActiveVBProject()); }

// The IDE's build and file events are only logged.
void Connect::MakeSink::BeginCompile(vbide::VBProject&) {
    owner_.LogLine("evtMake_BeginCompile");
}

void Connect::MakeSink::EnterDesignMode() {
    owner_.LogLine("evtMake_EnterDesignMode");
}

void Connect::MakeSink::EnterRunMode() { owner_.LogLine("evtMake_EnterRunMode"); }

void Connect::FileSink::AfterWriteFile(vbide::VBProject&, vbide::FileType,
                                       const std::string& fileName, long) {
    owner_.LogLine("evtFile_AfterWriteFile:" + fileName);
}

void Connect::FileSink::RequestWriteFile(vbide::VBProject&, const std::string& fileName, bool&) {
    owner_.LogLine("evtFile_RequestWriteFile:" + fileName);
}

// A line of the tool window's log from an IDE event: nothing when there is no tool window, so
// that the event never fails back into the IDE.
void Connect::LogLine(const std::string& text) {
    if (Messages) Messages->AddItem(text);
}

// --- Disconnection ----------------------------------------------------------------------------

void Connect::AddinInstance_OnDisconnection(int /*RemoveMode*/) { Disconnect(); }

void Connect::Disconnect() {
    vb::ErrorTrap trap("Connect", "AddinInstance_OnDisconnection");
    MenusRemove(trap);
    std::vector<std::shared_ptr<ui::Form>> forms = std::move(OpenForms);
    OpenForms.clear();
    for (const auto& form : forms) trap.Ignore([&] { form->Unload(); });
    trap.Ignore([&] {
        UserSettings::Write(UserSettings::ShowWindow, Tool().Visible() ? "-1" : "0");
    });
    trap.Ignore([&] {
        if (Messages) Messages->EventsRelease();
    });
    trap.Ignore([&] { ToolWindowClose(); });
    trap.Ignore([&] { EventSinksRelease(); });
    trap.Ignore([&] {
        if (hookWindow_) hookWindow_->MenuUnhook();
        hookWindow_.reset();
    });
    trap.Ignore([&] {
        vb::RemoveErrorReporter(reporter_);
        reporter_ = 0;
    });
    AddInInstance = nullptr;
}

// --- Services ---------------------------------------------------------------------------------

bool Connect::ErrorReport(const std::string& sModule, const std::string& sProcedure, long lLine,
                          long lError, const std::string& sDescription) {
    auto dialog = std::make_shared<frmError>();
    dialog->VBInstance = VBInstance;
    dialog->Connect = this;
    if (VBInstance) dialog->SetOwnerHWnd(VBInstance->MainWindow().HWnd());
    // Tracked while it waits for the answer (a disconnection meanwhile unloads it), and unloaded
    // once answered, so that a long session does not gather answered dialogs.
    OpenForms.push_back(dialog);
    bool result = dialog->ShowError(sModule, sProcedure, lLine, lError, sDescription);
    std::erase(OpenForms, dialog);
    dialog->Unload();
    return result;
}

void Connect::SettingsLoad() { UserSettings::SettingsLoad(); }

void Connect::ShowWindow(bool bToggle) {
    vb::ErrorTrap trap("Connect", "ShowWindow");
    trap.Ignore([&] {
        if (bToggle) Tool().SetVisible(!Tool().Visible());
    });
    WindowButtonSync();
}


}  // namespace qv
