// The tool window's document: its pages, layout, showing and hiding, and the members that reach
// the pages directly. The status strip, log and progress bar are in MessagesOutput.cpp, the IDE
// event fan-out in MessagesEvents.cpp.
#include "host/Messages.h"

#include "host/AddinVersion.h"
#include "host/Connect.h"
#include "host/FindTab.h"
#include "host/NamingMessages.h"
#include "host/ProceduresTab.h"
#include "host/PropertiesTab.h"
#include "host/QuickCodeTab.h"
#include "host/SelectTab.h"
#include "host/TabFactory.h"
#include "host/UserSettings.h"
#include "host/WizardManagerTab.h"
#include "host/basMain.h"
#include "host/ctlErrorShow.h"
#include "host/ctlMessages.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Timer.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/VBE.h"

namespace qv {

namespace {

constexpr int MessagePageCount = 7;
constexpr int WizardPage = 2;
constexpr int ProceduresPage = 3;
constexpr int ControlsPage = 5;
constexpr int SelectPage = 6;
constexpr double StripHeight = 300;
constexpr long FirstLayoutDelay = 500;

// The 1-based position of the tab that shows page 1 ("&Messages") is 1 from source; otherwise
// that tab is removed and every page sits one place further left.
int PageShift() { return basMain::IDEDesignMode ? 0 : 1; }

ui::Timer& AddTimer(ui::ControlHost& host, const char* name, long interval) {
    ui::Timer& timer = host.Add<ui::Timer>(name);
    timer.SetEnabled(false);
    timer.SetInterval(interval);
    return timer;
}

}  // namespace

Messages::Messages()
    : UserControl("Messages"),
      tabMain(Add<ui::TabStrip>("tabMain")),
      ctlMessages1(Add<qv::ctlMessages>("ctlMessages1")),
      ctlWizardManager1(CreateTab<WizardManagerTab>(*this, "ctlWizardManager1")),
      ctlProcedures(CreateTab<ProceduresTab>(*this, "ctlProcedures")),
      ctlQuickCode1(CreateTab<QuickCodeTab>(*this, "ctlQuickCode1")),
      ctlProperties1(CreateTab<PropertiesTab>(*this, "ctlProperties1")),
      ctlSelect1(CreateTab<SelectTab>(*this, "ctlSelect1")),
      ctlFind1(CreateTab<FindTab>(*this, "ctlFind1")),
      ctlErrorShow1(Add<qv::ctlErrorShow>("ctlErrorShow1")),
      barStatus(Add<ui::ProgressBar>("barStatus")),
      tmrResize(AddTimer(*this, "tmrResize", 0)),
      tmrComponents(AddTimer(*this, "tmrComponents", 250)),
      tmrControlSelected(AddTimer(*this, "tmrControlSelected", 500)),
      tmrControlUnselected(AddTimer(*this, "tmrControlUnselected", 500)) {
    SetDefaultSize(5325, 1395);
    CreateTabs();
    tabMain.SetVisible(false);  // until the first layout
    ctlErrorShow1.SetVisible(false);
    barStatus.SetHeight(80);
    barStatus.SetVisible(false);
    for (int page = 1; page <= MessagePageCount; ++page) PageControl(page).SetVisible(false);
    ConnectHandlers();
    FeedNamingMessages();
}

Messages::~Messages() {
    if (namingFed == this) {
        SetNamingMessageSink({});
        namingFed = nullptr;
    }
    EventsRelease();
    DestroyControls();
}

// The naming subsystem's messages go to the newest window (there is one in the program).
void Messages::FeedNamingMessages() {
    SetNamingMessageSink({[this](const std::string& text) { ShowError(text); },
                          [this](const std::string& text) { Notice(text); }});
    namingFed = this;
}

void Messages::CreateTabs() {
    tabMain.SetPlacement(1);  // the headers run along the bottom edge
    for (const char* caption : TabCaptions) tabMain.Tabs().Add(0, "", std::string(caption));
}

void Messages::ConnectHandlers() {
    tabMain.OnClick.Connect([this] { tabMain_Click(); });
    tmrResize.OnTimer.Connect([this] { tmrResize_Timer(); });
    tmrComponents.OnTimer.Connect([this] { tmrComponents_Timer(); });
    tmrControlSelected.OnTimer.Connect([this] { tmrControlSelected_Timer(); });
    tmrControlUnselected.OnTimer.Connect([this] { tmrControlUnselected_Timer(); });
    ctlErrorShow1.OnDelayOver.Connect([this] { ctlErrorShow1_DelayOver(); });
    ctlMessages1.OnClick.Connect([this] { ctlMessages1_Click(); });
    ctlProperties1.OnErrorMessage.Connect([this](const std::string& sError) { ctlProperties1_ErrorMessage(sError); });
}

ui::Control& Messages::PageControl(int page) const {
    switch (page) {
        case 1: return ctlMessages1;
        case 2: return ctlWizardManager1;
        case 3: return ctlProcedures;
        case 4: return ctlQuickCode1;
        case 5: return ctlProperties1;
        case 6: return ctlSelect1;
        case 7: return ctlFind1;
        default: vb::Raise(vb::err::SubscriptOutOfRange);
    }
}

int Messages::SelectedPage() const {
    const ui::Tab* selected = tabMain.SelectedItem();
    return selected ? selected->Index() + PageShift() : 0;
}

qv::Connect& Messages::AddIn() const { return vb::NotNothing(connect_); }

void Messages::ProceduresUpdate() {
    ctlProcedures.ComponentActivated(vb::NotNothing(vbInstance_).SelectedVBComponent());
}

void Messages::RefreshCodeInsert() { ctlProcedures.Setup(); }

void Messages::RefreshQuickCode() { ctlQuickCode1.Setup(); }

void Messages::WizardStepShow(int iStep) {
    vb::ErrorTrap trap("Messages", "WizardStepShow");
    trap([&] { ctlWizardManager1.WizardStepShow(iStep); });
}

// The pages that get the IDE and the add-in object, in the order they get them.
std::array<TabPage*, 6> Messages::WiredPages() const {
    return {&ctlWizardManager1, &ctlProperties1, &ctlQuickCode1, &ctlProcedures, &ctlSelect1, &ctlFind1};
}

void Messages::SetVBInstance(vbide::VBE* vbInstance) {
    vb::ErrorTrap trap("Messages", "VBInstance");
    vbInstance_ = vbInstance;
    for (TabPage* page : WiredPages()) trap([&] { page->VBInstance = vbInstance; });
}

void Messages::SetConnect(qv::Connect* connect) {
    vb::ErrorTrap trap("Messages", "Connect");
    connect_ = connect;
    for (TabPage* page : WiredPages()) trap([&] { page->Connect = connect; });
}

// Shows the page of the selected tab on the tab strip, and hides every other page.
void Messages::tabMain_Click() {
    vb::ErrorTrap trap("Messages", "tabMain_Click");
    ui::Control* page = nullptr;
    trap.Ignore([&] { page = &PageControl(SelectedPage()); });
    if (!page) return;
    trap.Ignore([&] { page->SetLeft(tabMain.Left() + 20); });
    trap.Ignore([&] { page->SetTop(tabMain.Top() + 20); });
    trap.Ignore([&] { page->SetWidth(tabMain.Width() - 24); });
    trap.Ignore([&] { page->SetHeight(tabMain.Height() - 340); });
    trap.Ignore([&] { page->SetVisible(true); });
    trap.Ignore([&] { page->ZOrder(0); });
    for (int each = 1; each <= MessagePageCount; ++each) {
        ui::Control& control = PageControl(each);
        trap.Ignore([&] { control.SetVisible(&control == page); });
    }
}

// While the status strip shows, it takes the place of the tab headers (the tab strip is hidden
// with its size kept, so the page stays where it is); otherwise the tab strip fills the window.
void Messages::Layout() {
    vb::ErrorTrap trap("Messages", "UserDocument_Resize");
    double width = ScaleWidth();
    double height = ScaleHeight();
    if (errorMode_) {
        trap.Ignore([&] { ctlErrorShow1.SetTop(height - StripHeight); });
        trap.Ignore([&] { ctlErrorShow1.SetWidth(width); });
        trap.Ignore([&] { ctlErrorShow1.SetVisible(true); });
        trap.Ignore([&] { tabMain.SetVisible(false); });
    } else {
        trap.Ignore([&] { tabMain.SetTop(0); });
        trap.Ignore([&] { tabMain.SetHeight(height); });
        trap.Ignore([&] { ctlErrorShow1.SetTop(0); });
        trap.Ignore([&] { ctlErrorShow1.SetWidth(width); });
        trap.Ignore([&] { ctlErrorShow1.SetVisible(false); });
        trap.Ignore([&] { tabMain.SetVisible(true); });
    }
    trap.Ignore([&] { tabMain.SetWidth(width); });
    trap.Ignore([] { ui::DoEvents(); });
    trap.Ignore([&] { tabMain_Click(); });
    int page = SelectedPage();
    trap.Ignore([&] {
        if (page == WizardPage) ctlWizardManager1.Refresh();
        if (page == ProceduresPage) ctlProcedures.Refresh();
        if (page == ControlsPage) ctlProperties1.Refresh();
        if (page == SelectPage) ctlSelect1.Refresh();
    });
}

void Messages::Initialize() {
    tmrResize.SetInterval(FirstLayoutDelay);
    tmrResize.SetEnabled(true);
}

void Messages::tmrResize_Timer() {
    vb::ErrorTrap trap("Messages", "tmrResize_Timer");
    trap.Ignore([&] { Layout(); });
    trap.Ignore([&] { tmrResize.SetEnabled(false); });
    // The status strip covers the tab headers while it shows; its end brings them back.
    trap.Ignore([&] {
        if (!errorMode_) tabMain.SetVisible(true);
    });
}

void Messages::Resize() { Layout(); }

void Messages::Show() {
    vb::ErrorTrap trap("Messages", "UserDocument_Show");
    trap.Ignore([&] { ctlWizardManager1.Refresh(); });
    trap.Ignore([&] {
        if (!basMain::IDEDesignMode && tabMain.Tabs().Item(1).Caption() == TabCaptions[0]) tabMain.Tabs().Remove(1);
    });
    trap.Ignore([&] {
        double position = vb::Val(UserSettings::Read(UserSettings::TabSelected));
        if (position < 1 || position >= tabMain.Tabs().Count() + 1) return;
        ui::Tab& tab = tabMain.Tabs().Item(static_cast<int>(position));
        // Selecting a tab shows its page through the strip's Click; the tab selected already
        // raises none, so its page is shown here.
        if (tab.Selected())
            tabMain_Click();
        else
            tab.SetSelected(true);
    });
    trap.Ignore([&] { ctlProcedures.Setup(); });
    trap.Ignore([&] { ctlQuickCode1.Setup(); });
    trap.Ignore([&] { ctlProperties1.Setup(); });
    if (!versionShown_) {
        trap.Ignore([&] { ShowInfo("Quorvanta v." + AddinVersion(), 1); });
        versionShown_ = true;
    }
}

void Messages::Hide() {
    vb::ErrorTrap trap("Messages", "UserDocument_Hide");
    trap.Ignore([&] {
        if (const ui::Tab* selected = tabMain.SelectedItem())
            UserSettings::Write(UserSettings::TabSelected, std::to_string(selected->Index()));
    });
    trap.Ignore([&] { AddIn().ShowWindow(false); });
}

}  // namespace qv
