// The Find tab: its pages, the results grid and opening a hit, and what the searches share.
#include "codetools/ctlFind.h"

#include <algorithm>

#include "codetools/ControlSelectStandIn.h"
#include "host/Connect.h"
#include "host/IMessages.h"
#include "host/UserControls.h"
#include "host/basStringFunctions.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/LateBound.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/SelectedVBControls.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/Window.h"

namespace qv {

namespace {

// The values are the tabs' one-based indexes, in the order the constructor adds them, and
// tabMain_Click uses them less one to pick from its page array, so all three must change together.
enum Page { CodePage = 1, ControlPage = 2, ResultsPage = 3 };
// The results grid's row colours, &HBBGGRR: odd rows RGB(255, 255, 191), even rows RGB(176, 215, 193).
constexpr long OddRowColor = 0xBFFFFF;
constexpr long EvenRowColor = 0xC1D7B0;

// The component selector: the registered one, else the stand-in.
ui::UserControl& ControlSelectCreate(ui::ControlHost& host) {
    if (UserControls::Registered(ControlSelectStandIn::TypeName))
        return UserControls::Create(host, ControlSelectStandIn::TypeName, "ctlControlSelect1");
    return host.Add<ControlSelectStandIn>("ctlControlSelect1");
}

ui::Label& LabelAdd(ui::ControlHost& host, const char* name, const char* caption) {
    ui::Label& label = host.Add<ui::Label>(name);
    label.SetCaption(caption);
    return label;
}

// Returns the button it was given so that a reference member can be bound and captioned in the
// initializer list.
ui::CommandButton& ButtonAdd(ui::CommandButton& button, const char* caption) {
    button.SetCaption(caption);
    return button;
}

}  // namespace

const std::vector<std::string>& ctlFind::IntrinsicTypes() {
    static const std::vector<std::string> types = {
        "VB.PictureBox", "VB.Label",     "VB.TextBox",     "VB.Frame",       "VB.CommandButton",
        "VB.CheckBox",   "VB.OptionButton", "VB.ComboBox", "VB.ListBox",     "VB.HScrollBar",
        "VB.VScrollBar", "VB.Timer",     "VB.DriveListBox", "VB.DirListBox", "VB.FileListBox",
        "VB.Shape",      "VB.Line",      "VB.Image",       "VB.Data",        "VB.OLE"};
    return types;
}

ctlFind::ctlFind()
    : FindTab("ctlFind"),
      tabMain(Add<ui::TabStrip>("tabMain")),
      picCode(Add<ui::PictureBox>("picCode")),
      lbl(LabelAdd(*this, "lbl", "Find:")),
      txtFind(Add<ui::TextBox>("txtFind")),
      cmdFind(ButtonAdd(Add<ui::CommandButton>("cmdFind"), "Find")),
      cmdStop(ButtonAdd(Add<ui::CommandButton>("cmdStop"), "Stop")),
      chkMatchCase(Add<ui::CheckBox>("chkMatchCase")),
      picControl(Add<ui::PictureBox>("picControl")),
      lblIntrinsic(LabelAdd(*this, "lblIntrinsic", "Intrinsic:")),
      cmbIntrinsic(Add<ui::ComboBox>("cmbIntrinsic")),
      lblComponent(LabelAdd(*this, "lblComponent", "Component:")),
      ctlControlSelect1(ControlSelectCreate(*this)),
      lblUserControl(LabelAdd(*this, "lblUserControl", "UserControl:")),
      cmbUserControl(Add<ui::ComboBox>("cmbUserControl")),
      cmdStopControl(ButtonAdd(Add<ui::CommandButton>("cmdStopControl"), "Stop")),
      grdResults(Add<ui::Grid>("grdResults")) {
    SetDefaultSize(4800, 3600);
    for (const char* caption : {"&Code", "&Control", "&Results"}) tabMain.Tabs().Add(0, "", std::string(caption));

    // The Code page.
    chkMatchCase.SetCaption("Match Case");
    for (ui::Control* control : std::initializer_list<ui::Control*>{&lbl, &txtFind, &cmdFind, &cmdStop, &chkMatchCase})
        control->SetContainer(&picCode);
    lbl.Move(60, 90, 500, 255);
    txtFind.Move(600, 60, 2400, 315);
    cmdFind.Move(3060, 60, 900, 315);
    cmdStop.Move(3060, 60, 900, 315);
    cmdStop.SetVisible(false);
    chkMatchCase.Move(600, 450, 2400, 255);

    // The Control page: a type source and its Find button on each row.
    struct Row {
        ui::Label& label;
        ui::Control& source;
        double top;
        double height;
    };
    const Row rows[] = {{lblIntrinsic, cmbIntrinsic, 60, 315},
                        {lblComponent, ctlControlSelect1, 480, 1500},
                        {lblUserControl, cmbUserControl, 2040, 315}};
    for (int index = 0; index < 3; ++index) {
        const Row& row = rows[index];
        // The three buttons are elements 0 to 2 under one name, and cmdFindControl(index) looks
        // them up by that pair.
        ui::CommandButton& find = ButtonAdd(AddElement<ui::CommandButton>("cmdFindControl", index), "Find");
        for (ui::Control* control : std::initializer_list<ui::Control*>{&row.label, &row.source, &find})
            control->SetContainer(&picControl);
        row.label.Move(60, row.top + 30, 1100, 255);
        row.source.Move(1200, row.top, 2400, row.height);
        find.Move(3660, row.top, 900, 315);
        // index is captured by value, as the loop variable is gone by the time of a click.
        find.OnClick.Connect([this, index] { cmdFindControl_Click(index); });
    }
    for (ui::ComboBox* list : {&cmbIntrinsic, &cmbUserControl}) {
        list->SetStyle(ui::combostyle::DropDownList);
        list->SetSorted(true);
    }
    cmdStopControl.SetContainer(&picControl);
    cmdStopControl.SetVisible(false);

    // The Results page: read-only, unbound, its stored order Component, Line, Code; no column
    // headers, row selectors, odd and even rows in colours of their own.
    grdResults.SetUnbound(true);
    grdResults.SetAllowEdit(false);
    // This order fixes the slots that grdResults_UnboundReadData fills: 0 Component, 1 Code, 2
    // Line. The sort keys below use another order and leave the slots alone.
    for (const char* key : {"Component", "Code", "Line"}) grdResults.AddColumn(key, key).SetEditType(ui::gridedit::None);
    grdResults.SetSortKeys({"Component", "Line", "Code"});
    grdResults.Font().name = "Tahoma";
    grdResults.SetColumnHeaders(false);
    grdResults.SetRowSelectors(true);
    grdResults.SetOddRowBackColor(OddRowColor);
    grdResults.SetEvenRowBackColor(EvenRowColor);

    cmdFind.OnClick.Connect([this] { cmdFind_Click(); });
    cmdStop.OnClick.Connect([this] { cmdStop_Click(); });
    cmdStopControl.OnClick.Connect([this] { cmdStopControl_Click(); });
    txtFind.OnKeyPress.Connect([this](int& keyAscii) { txtFind_KeyPress(keyAscii); });
    grdResults.OnUnboundReadData.Connect(
        [this](long row, std::vector<dao::Value>& values) { grdResults_UnboundReadData(row, values); });
    grdResults.OnRowOpen.Connect([this] { grdResults_ResultOpen(); });
    tabMain.OnClick.Connect([this] { tabMain_Click(); });
    // No click has come yet, so this first call places the starting page and hides the other two.
    tabMain_Click();
}

ctlFind::~ctlFind() = default;

ui::CommandButton& ctlFind::cmdFindControl(int index) const { return Get<ui::CommandButton>("cmdFindControl", index); }

IMessages& ctlFind::MessagesWindow() const { return vb::NotNothing(vb::NotNothing(Connect).Messages); }

// ---- What both searches share ----

ctlFind::RunningSearch::RunningSearch(ctlFind& tab, ui::CommandButton& find, ui::CommandButton& stop,
                                      const vb::ErrorTrap& trap)
    : tab_(tab), find_(find), stop_(stop), trap_(trap) {
    // The flag is up for as long as the object lives, so a search that leaves by an exception
    // lowers it too.
    tab_.m_bRunning = true;
}

ctlFind::RunningSearch::~RunningSearch() {
    tab_.m_bRunning = false;
    // A selector refresh that is still due is made up here if the Control page is open; otherwise
    // tabMain_Click sees to it when that page is chosen.
    if (tab_.m_bSelectorDue && tab_.ControlPageShown()) tab_.SelectorRefresh();
    // Only when the trap was cancelled are the status and the buttons put back from here. The
    // inner trap passes over failures, as a destructor must not let an exception out.
    if (!trap_.Cancelled()) return;
    vb::ErrorTrap ignoring(ObjectName, "FindButtonsBack");
    ignoring.Ignore([&] { tab_.MessagesWindow().StatusStop(); });
    ignoring.Ignore([&] { tab_.FindButtonsBack(find_, stop_); });
}

// Every step is ignored on its own, so one failing control does not keep the others from being
// restored.
void ctlFind::FindButtonsBack(ui::CommandButton& find, ui::CommandButton& stop) {
    vb::ErrorTrap ignoring(ObjectName, "FindButtonsBack");
    ignoring.Ignore([&] { find.SetVisible(true); });
    ignoring.Ignore([&] { stop.SetVisible(false); });
    for (int index = 0; index < 3; ++index) ignoring.Ignore([&] { cmdFindControl(index).SetEnabled(true); });
}

// n is the one-based number of the hit. Slots left from an earlier search are used again: with
// five stored, n = 3 overwrites element 2 and n = 6 appends. Callers must count up without gaps,
// since an n further past the end would still land in the next free slot. The vector is not
// shortened here, so it can hold more hits than the latest search found.
void ctlFind::ResultStore(long n, FindResult hit) {
    if (n <= static_cast<long>(m_aResults.size()))
        m_aResults[static_cast<size_t>(n - 1)] = std::move(hit);
    else
        m_aResults.push_back(std::move(hit));
}

// The button is shown before it gets the focus, as a hidden control cannot take it.
void ctlFind::StopTakesPlaceOf(ui::CommandButton& stop, ui::CommandButton& find) {
    stop.Move(find.Left(), find.Top(), find.Width(), find.Height());
    find.SetVisible(false);
    stop.SetVisible(true);
    stop.SetFocus();
}

// The grid gets the hit count, its first column fits its contents, the first row is current;
// the closing message tells what was found.
void ctlFind::ResultsShow(long n) {
    // This count is what keeps older hits beyond n in m_aResults out of sight; the grid asks for
    // the rows themselves through grdResults_UnboundReadData.
    grdResults.SetItemCount(n);
    grdResults.AutoSizeColumn("Component");
    if (n > 0) grdResults.SetRow(1);
    if (n != 0)
        MessagesWindow().ShowInfo("Found " + std::to_string(n) + " instances, see results.", 5);
    else
        MessagesWindow().ShowInfo("Not found.", 5);
}

// ---- The results ----

void ctlFind::grdResults_UnboundReadData(long row, std::vector<dao::Value>& values) const {
    vb::ErrorTrap ignoring(ObjectName, "grdResults_UnboundReadData");
    const FindResult* hit = nullptr;
    // Rows count from 1. Row 0 or one past the stored hits makes at() throw; hit then stays null
    // and the values are left as they came.
    ignoring.Ignore([&] { hit = &m_aResults.at(static_cast<size_t>(row - 1)); });
    if (!hit) return;
    // Each cell is a step of its own, so a component that no longer gives its name still leaves
    // text and line readable.
    ignoring.Ignore([&] { values[0] = dao::Value(vb::NotNothing(hit->Component).Name()); });
    ignoring.Ignore([&] { values[1] = dao::Value(hit->Text); });
    ignoring.Ignore([&] { values[2] = dao::Value(hit->Line); });
}

void ctlFind::grdResults_ResultOpen() {
    vb::ErrorTrap ignoring(ObjectName, "grdResults_ResultOpen");
    FindResult hit;
    // DataIndex counts from 1 like the hit numbers. If the lookup fails, hit stays as constructed
    // and the steps below, each ignored singly, do what they can.
    ignoring.Ignore([&] { hit = m_aResults.at(static_cast<size_t>(grdResults.DataIndex() - 1)); });
    bool codeHit = true;
    // A visible Line column marks the results as code hits; without it they are controls. When the
    // column cannot be asked, a code hit is assumed.
    ignoring.Ignore([&] { codeHit = grdResults.Column("Line").Visible(); });
    if (codeHit) {
        std::shared_ptr<vbide::CodePane> pane;
        ignoring.Ignore([&] { pane = vb::NotNothing(vb::NotNothing(hit.Component).CodeModule()).CodePane(); });
        // Show comes first so that the pane is the active one when its window is given the focus
        // below.
        ignoring.Ignore([&] { vb::NotNothing(pane).Show(); });
        ignoring.Ignore([&] { vb::NotNothing(pane).SetSelection(hit.Line, hit.StartColumn, hit.Line, hit.EndColumn); });
        ignoring.Ignore([&] { vb::NotNothing(vb::NotNothing(VBInstance).ActiveCodePane()).Window().SetFocus(); });
        return;
    }
    std::shared_ptr<vbide::VBForm> designer;
    ignoring.Ignore([&] { vb::NotNothing(hit.Component).DesignerWindow().SetVisible(true); });
    ignoring.Ignore([&] { designer = std::dynamic_pointer_cast<vbide::VBForm>(vb::NotNothing(hit.Component).Designer()); });
    ignoring.Ignore([&] { vb::NotNothing(designer).SelectedVBControls().Clear(); });
    std::string name = hit.Text;
    // -1 stands for a control without an index. The text "Option1(3)" gives the name "Option1" and
    // the index 3, while "Text1" goes through unchanged with -1.
    long index = -1;
    if (hit.Text.find('(') != std::string::npos) {
        ignoring.Ignore([&] { index = vb::CInt(vb::Val(basStringFunctions::TextBetween(hit.Text, "(", ")", 0))); });
        ignoring.Ignore([&] { name = basStringFunctions::TextBefore(hit.Text, "("); });
    }
    ignoring.Ignore([&] { vb::NotNothing(vb::NotNothing(designer).VBControls().Item(name, index)).SetInSelection(true); });
}

// ---- Pages and layout ----

void ctlFind::tabMain_Click() {
    vb::ErrorTrap ignoring(ObjectName, "tabMain_Click");
    int selected = CodePage;
    ignoring.Ignore([&] { selected = vb::NotNothing(tabMain.SelectedItem()).Index(); });
    ui::Control* pages[] = {&picCode, &picControl, &grdResults};
    if (selected < CodePage || selected > ResultsPage) return;
    if (selected == ControlPage) {
        // The Control page is filled when it is opened. If the selector has no VBInstance, or that
        // cannot be read, or the project changed, DataRefresh runs; otherwise a selector refresh
        // is enough, and only if one is due.
        bool noIDE = true;
        ignoring.Ignore([&] { noIDE = !ControlSelect().Members().Get("VBInstance").IsObject(); });
        if (noIDE || m_bChanged)
            DataRefresh();
        else if (m_bSelectorDue)
            SelectorRefresh();
    }
    ui::Control& page = *pages[selected - 1];
    ignoring.Ignore([&] {
        // The page overlaps the client area by 24 at the left, right and top; of the 92 added to
        // the height, 68 reach below it.
        page.Move(tabMain.ClientLeft() - 24, tabMain.ClientTop() - 24, std::max(0.0, tabMain.ClientWidth() + 48),
                  std::max(0.0, tabMain.ClientHeight() + 92));
    });
    ignoring.Ignore([&] {
        page.SetVisible(true);
        page.ZOrder(0);
    });
    for (ui::Control* other : pages)
        if (other != &page) ignoring.Ignore([&] { other->SetVisible(false); });
}

void ctlFind::Resize() {
    vb::ErrorTrap ignoring(ObjectName, "UserControl_Resize");
    ignoring.Ignore([&] {
        tabMain.Move(tabMain.Left(), tabMain.Top(), std::max(0.0, ScaleWidth()), std::max(0.0, ScaleHeight() - tabMain.Top()));
    });
    // The page is placed by the same code as for a click, which can also reload the Control page
    // when it is open.
    tabMain_Click();
}

// ---- Project events ----

void ctlFind::ProjectActivated(std::shared_ptr<vbide::VBProject> oVBProject) {
    vb::ErrorTrap ignoring(ObjectName, "ProjectActivated");
    bool differs = true;
    // Projects are compared by name. With none held yet, or none passed in, differs stays true.
    ignoring.Ignore([&] { differs = !m_oProject || m_oProject->Name() != vb::NotNothing(oVBProject).Name(); });
    if (differs) {
        m_oProject = oVBProject;
        // The mark lets tabMain_Click reload later if the Control page is not open now.
        m_bChanged = true;
    }
    if (ControlPageShown()) DataRefresh();
}

bool ctlFind::ControlPageShown() const {
    vb::ErrorTrap ignoring(ObjectName, "ControlPageShown");
    // An unreadable selection counts as shown, so a refresh is done rather than missed;
    // tabMain_Click falls back to the Code page instead.
    bool shown = true;
    ignoring.Ignore([&] { shown = vb::NotNothing(tabMain.SelectedItem()).Index() == ControlPage; });
    return shown;
}

}  // namespace qv
