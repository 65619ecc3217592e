#pragma once
// The add-in object. The IDE creates it and raises its connection events: on connection it fixes
// the settings database's path and keeps the IDE; the start-up-complete step creates the tool
// window, loads the user settings, builds the menus and context-menu entries, loads the default
// naming convention, subscribes to the IDE's build and file events and installs the hook window
// of the code tools; disconnection removes and releases all of that and closes the dialogs it
// opened. Its public members are the services every dialog reaches through the `Connect` it was
// given: the error report, the dialog shortcuts, the tool window.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/IMessages.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/CommandBarControl.h"
#include "platform/vbide/CommandBarEvents.h"
#include "platform/vbide/FileControlEvents.h"
#include "platform/vbide/VBBuildEvents.h"

namespace ui {
class Form;
}
namespace vbide {
class AddIn;
class CommandBar;
class VBE;
class VBComponent;
class VBProject;
class Window;
}  // namespace vbide

namespace qv {

class HookWindow;

class Connect {
public:
    // The tool window's document object, its caption and the fixed GUID under which the IDE keeps
    // its docked place.
    static constexpr const char* MessagesProgID = "Quorvanta.Messages";
    static constexpr const char* ToolWindowCaption = "Quorvanta";
    static constexpr const char* ToolWindowGuid = "{6F2B9C1E-4D3A-4E8B-9A57-C2D1E0F3A845}";
    static constexpr const char* AddinTitle = "Quorvanta";

    // Creates the IDE's tool window for the add-in and sets `ToolWindow` and `Messages`. The tool
    // window's subsystem installs it; until one is installed the add-in runs without a tool
    // window and its start-up leaves out the steps that talk to it.
    using ToolWindowFactory = std::function<void(Connect&)>;
    static void SetToolWindowFactory(ToolWindowFactory factory);
    // Loads the naming convention in use at start-up. The naming subsystem comes later in the
    // building order and installs it; until one is installed start-up loads no convention.
    using NamingLoader = std::function<void()>;
    static void SetNamingLoader(NamingLoader loader);

    Connect();
    ~Connect();
    Connect(const Connect&) = delete;
    Connect& operator=(const Connect&) = delete;

    // The program-wide services.
    IMessages* Messages = nullptr;
    bool IgnoreEvents = false;
    void ControlCodeSetup();
    void ControlWizard();
    bool ErrorReport(const std::string& sModule, const std::string& sProcedure, long lLine,
                     long lError, const std::string& sDescription);
    bool IDERunning();
    void SettingsLoad();
    void ShowCodeInsert();
    void ShowQuickCode();
    void ShowWindow(bool bToggle);

    // The IDE's add-in events. `ConnectMode` 1 is the IDE's own start-up.
    void AddinInstance_OnConnection(vbide::VBE* Application, int ConnectMode, vbide::AddIn* AddInInst);
    void AddinInstance_OnStartupComplete();
    void AddinInstance_OnDisconnection(int RemoveMode);

    vbide::VBE* VBInstance = nullptr;
    vbide::AddIn* AddInInstance = nullptr;
    vbide::Window* ToolWindow = nullptr;
    double LoadStartTime = 0;
    // Every dialog shown through FormShow and every error dialog of ErrorReport; there from the
    // object's creation, so that an error reported early is tracked too, and emptied when the
    // disconnection has unloaded them.
    std::vector<std::shared_ptr<ui::Form>> OpenForms;

    // The context-menu entries added to the IDE's own bars, the menu bar, the add-in's popup and
    // its "Window" button.
    std::vector<std::shared_ptr<vbide::CommandBarControl>> MenuControls;
    vbide::CommandBar* MenuBar = nullptr;
    std::shared_ptr<vbide::CommandBarControl> MainPopup;
    std::shared_ptr<vbide::CommandBarControl> WindowButton;

    // Whether the IDE's build and file events reach this object now.
    bool Sinked() const;

private:
    friend class ConnectTestAccess;  // the tests reach the dispatcher directly

    class MakeSink : public vbide::VBBuildEvents {
    public:
        explicit MakeSink(Connect& owner) : owner_(owner) {}
        void BeginCompile(vbide::VBProject&) override;
        void EnterDesignMode() override;
        void EnterRunMode() override;

    private:
        Connect& owner_;
    };
    class FileSink : public vbide::FileControlEvents {
    public:
        explicit FileSink(Connect& owner) : owner_(owner) {}
        void AfterWriteFile(vbide::VBProject&, vbide::FileType, const std::string& fileName,
                            long result) override;
        void RequestWriteFile(vbide::VBProject&, const std::string& fileName,
                              bool& cancel) override;

    private:
        Connect& owner_;
    };

    bool GetIDEmode();
    void DatabasePathSet();
    void StartupSteps(vb::ErrorTrap& trap);
    void ToolWindowCreate();
    void ToolWindowClose();
    void EventSinksSetup();
    void EventSinksRelease();
    void HookWindowSetup();
    void ToolWindowVisibilitySet();
    void Disconnect();
    // What the IDE has, raising 91 (object variable not set) where VB code would.
    IMessages& MessagesWindow() const;
    void LogLine(const std::string& text);
    vbide::VBE& IDE() const;
    vbide::Window& Tool() const;
    vbide::VBComponent& SelectedComponent() const;
    vbide::VBProject& ActiveProject() const;

    // The menus.
    using Sink = std::shared_ptr<vbide::CommandBarEvents>;
    vbide::CommandBar* GetVBMenuBar();
    vbide::CommandBar* ContextMenuBar(const char* name);
    void ToolboxMenuSetup();
    void ProjectMenusSetup();
    void WizardCommandBarSetup();
    void ContextButtonAdd(vbide::CommandBar& bar, const char* caption, Sink& sink,
                          std::function<void()> onClick, bool beginGroup);
    std::shared_ptr<vbide::CommandBarControl> MenuButtonAdd(vbide::CommandBarControl& popup,
                                                            const std::string& caption,
                                                            const std::string& description);
    void PopupButtonAdd(vb::ErrorTrap& trap, const char* caption, const char* description,
                        Sink& sink, const char* sinkName);
    void SinkConnect(Sink& sink, vbide::CommandBarControl& control, std::function<void()> onClick);
    void WindowButtonSync();
    void MenusRemove(vb::ErrorTrap& trap);
    void SinksRelease();

    // The dispatcher and the dialogs.
    void CommandBarClicked(const std::string& name);
    std::shared_ptr<ui::Form> FormShow(std::shared_ptr<ui::Form> form);
    void ProjectFavoritesAddShow();
    std::string SavedProjectFileName(vb::ErrorTrap& trap, const char* notSaved);
    void ProjectFileNotepad();
    void ProjectFolderShow();
    void FormFileNotepad();
    void FormErrorLogNotepad();

    Sink evtProjectFavorites, evtProjectFavoritesSetup, ehFormCopy, ehFormNotepad, ehFormErrorLog,
        ehProjectFolder, ehProjectNotepad, ehMain, ehCodeWizardADO, ehCodeWizardDAO, ehCodeFind,
        ehCodeStrings, ehSetup, ehCodeNaming, ehWindow;
    // The IDE menu after the popup, whose separator the add-in set (and clears again).
    std::shared_ptr<vbide::CommandBarControl> groupedByUs_;
    MakeSink evtMake{*this};
    FileSink evtFile{*this};
    bool sinked_ = false;
    std::shared_ptr<HookWindow> hookWindow_;
    // This object's entry among the error reporters while it is connected (0: none).
    vb::ReporterId reporter_ = 0;
};

}  // namespace qv
