#pragma once
// The document of the add-in's dockable tool window, reached by the rest of the add-in as
// `Connect.Messages`. It holds a tab strip whose pages are the tab controls of the other
// subsystems (and, when running from source, the debug log), and it gives the add-in:
//   - the pages: the IDE root object and the add-in object passed on to each, the selected tab
//     remembered across showings ("TabSelected"), the layout;
//   - the IDE event fan-out: project, component and designer-selection events forwarded to the
//     pages, component and selection bursts coalesced by timers (250 ms, 500 ms) so that the
//     pages see only the last item of a burst;
//   - the output services: the status strip (ShowError, ShowInfo), the debug log (AddItem, Clear,
//     FirstItem) with its counters (ValueSet, ValueIncrement) and the notices for the user among
//     its lines (Notice, raised to the host as OnNotice), the progress bar (StatusSetup,
//     StatusShow, StatusStop).
// The window's tool-window host places it as a control and raises its Show and Hide.
#include <array>
#include <memory>
#include <string>

#include "host/HeldObject.h"
#include "host/IMessages.h"
#include "platform/ui/Event.h"
#include "platform/ui/UserControl.h"
#include "platform/vbide/VBComponentsEvents.h"
#include "platform/vbide/SelectedVBControlsEvents.h"
#include "platform/vbide/VBProjectsEvents.h"

namespace ui {
class Control;
class ProgressBar;
class TabStrip;
class Timer;
}  // namespace ui

namespace vb {
class ErrorTrap;
}

namespace vbide {
class VBComponent;
class VBControl;
class VBE;
class VBProject;
}  // namespace vbide

namespace qv {

class Connect;
class ctlErrorShow;
class ctlMessages;
class FindTab;
class ProceduresTab;
class PropertiesTab;
class QuickCodeTab;
class SelectTab;
class TabPage;
class WizardManagerTab;

class Messages : public ui::UserControl, public IMessages {
public:
    // The tab captions, in the order the tab strip holds them ("&Messages" only from source).
    static constexpr std::array<const char*, 7> TabCaptions = {
        "&Messages", "&Wizard", "&Procedures", "&Quick code", "&Controls", "&Select", "&Find"};

    Messages();
    ~Messages() override;

    // The public interface, in its order.
    // Runs the component-activated handler as if the IDE had raised it.
    void ComponentActivated(const std::shared_ptr<vbide::VBComponent>& oVBComponent) override;
    // Hands the IDE's selected component to the procedures page. Traps nothing.
    void ProceduresUpdate();
    // Reload the code-insert and quick-code button lists. Trap nothing.
    void RefreshCodeInsert() override;
    void RefreshQuickCode() override;
    // The progress bar: shown along the bottom edge with maximum lMax; its value; hidden. Errors
    // (a maximum not above 0, a value outside 0 to the maximum) reach the caller.
    void StatusSetup(long lMax) override;
    void StatusShow(long lValue) override;
    void StatusStop() override;
    // The log's counters, addressed by tooltip; errors go to the error report.
    void ValueSet(const std::string& sDescription, const std::string& sValue) override;
    void ValueIncrement(const std::string& sDescription, const std::string& sValue) override;
    // The log: a new first line, empty, empty with one line.
    void AddItem(const std::string& sText) override;
    // AddItem, then OnNotice with the line.
    void Notice(const std::string& sText) override;
    void Clear();
    // Subscribes to the IDE's project, component and selected-control events. Traps nothing.
    void EventsSetup() override;
    void FirstItem(const std::string& sText);
    // The status strip: an error for 5 seconds, an information text for dTime seconds. A time
    // the strip cannot hold raises 380 before anything is shown.
    void ShowError(const std::string& sError) override;
    void ShowInfo(const std::string& sInfo, double dTime = 5) override;
    // Selects a step of the wizard page (-1 introduction, -2 finish, n step n).
    void WizardStepShow(int iStep) override;
    vbide::VBE* VBInstance() const { return vbInstance_; }
    void SetVBInstance(vbide::VBE* vbInstance) override;
    qv::Connect* Connect() const { return connect_; }
    void SetConnect(qv::Connect* connect) override;
    // Drops the IDE event subscriptions (the add-in disconnects), so that a new connection never
    // doubles them.
    void EventsRelease() override;

    // Raised with each line given to Notice, for the host to show it where the user looks.
    ui::Event<const std::string&> OnNotice;

    // State.
    bool ErrorMode() const { return errorMode_; }
    bool VersionShown() const { return versionShown_; }
    // The page shown for the selected tab, from 1 ("&Messages") to 7 ("&Find").
    int SelectedPage() const;
    // The page control of the selected tab.
    ui::Control& SelectedPageControl() const { return PageControl(SelectedPage()); }

    // Child controls.
    ui::TabStrip& tabMain;
    qv::ctlMessages& ctlMessages1;
    WizardManagerTab& ctlWizardManager1;
    ProceduresTab& ctlProcedures;
    QuickCodeTab& ctlQuickCode1;
    PropertiesTab& ctlProperties1;
    SelectTab& ctlSelect1;
    FindTab& ctlFind1;
    qv::ctlErrorShow& ctlErrorShow1;
    ui::ProgressBar& barStatus;
    ui::Timer& tmrResize;
    ui::Timer& tmrComponents;
    ui::Timer& tmrControlSelected;
    ui::Timer& tmrControlUnselected;

protected:
    void Initialize() override;
    void Resize() override;
    void Show() override;
    void Hide() override;

private:
    // The sinks of the IDE's project and component events.
    class ProjectEvents : public vbide::VBProjectsEvents {
    public:
        explicit ProjectEvents(Messages& owner) : owner_(owner) {}
        void ItemAdded(vbide::VBProject& project) override;
        void ItemRemoved(vbide::VBProject& project) override;
        void ItemActivated(vbide::VBProject& project) override;

    private:
        Messages& owner_;
    };
    class ComponentEvents : public vbide::VBComponentsEvents {
    public:
        explicit ComponentEvents(Messages& owner) : owner_(owner) {}
        void ItemActivated(vbide::VBComponent& component) override;
        void ItemSelected(vbide::VBComponent& component) override;

    private:
        Messages& owner_;
    };
    class SelectedControlEvents : public vbide::SelectedVBControlsEvents {
    public:
        explicit SelectedControlEvents(Messages& owner) : owner_(owner) {}
        void ItemAdded(vbide::VBControl& control) override;
        void ItemRemoved(vbide::VBControl& control) override;

    private:
        Messages& owner_;
    };

    // Tool window (layout, pages, showing).
    void CreateTabs();
    void FeedNamingMessages();
    std::array<TabPage*, 6> WiredPages() const;
    void ConnectHandlers();
    void tabMain_Click();
    void Layout();
    void tmrResize_Timer();
    ui::Control& PageControl(int page) const;

    // Status strip and log.
    void ShowText(const std::string& text, int icon, double delay);
    void ctlErrorShow1_DelayOver();
    void ctlMessages1_Click();
    void ctlProperties1_ErrorMessage(const std::string& sError);

    // What the window asks of the add-in object.
    qv::Connect& AddIn() const;
    bool IgnoringEvents() const;

    // Event fan-out.
    void ProjectActivated(vbide::VBProject& project);
    void ProjectAdded(vbide::VBProject& project);
    void ProjectRemoved(vbide::VBProject& project);
    void ComponentEvent(const std::string& procedure, const std::string& logPrefix,
                        const std::shared_ptr<vbide::VBComponent>& component);
    void TellProjectPages(vb::ErrorTrap& trap, const std::shared_ptr<vbide::VBProject>& project);
    void tmrComponents_Timer();
    void tmrControlSelected_Timer();
    void tmrControlUnselected_Timer();

    vbide::VBE* vbInstance_ = nullptr;
    qv::Connect* connect_ = nullptr;
    bool errorMode_ = false;
    bool versionShown_ = false;
    HeldObject<vbide::VBComponent> currentComponent_;
    // Held as the IDE hands it over: a control deleted from its designer meanwhile is still
    // passed on (the page ignores what fails on it), as the deletion is a selection change too.
    std::shared_ptr<vbide::VBControl> currentControl_;
    ProjectEvents evtProjects_{*this};
    ComponentEvents evtComponents_{*this};
    SelectedControlEvents evtSelectedControls_{*this};
    vbide::VBE* subscribedTo_ = nullptr;
    // The window the naming messages go to.
    static inline Messages* namingFed = nullptr;
};

}  // namespace qv
