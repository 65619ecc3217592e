/*
 * Builds the Find Code Wizard and wires its controls: an introduction, three numbered pages for
 * choosing a project, finding code and showing it, and a finish page, with a shared header and
 * footer. The constructor creates the controls, lays them out, then connects the handlers, and
 * that order matters because layout looks controls up by index and sets values that must not set
 * off handlers. The project picker hands its path over through m_sProject. Typing a search text
 * does not filter at once but restarts a timer, whose expiry refreshes the function list.
 */
#include "projecttools/findcode/frmCodeFindWizard.h"

#include "host/ToolDialogs.h"
#include "host/UserControls.h"
#include "platform/ui/DataObject.h"
#include "projecttools/findcode/ProjectTable.h"

namespace qv {

namespace {

constexpr int ExtendedSelect = 2;
constexpr int BothScrollBars = 3;
constexpr int Automatic = 1;
// Height of the header and top of the numbered pages. A page is 3795 high, so it ends at 4695,
// just above the footer at 4725, which fills the form down to 5400.
constexpr double PageTop = 900;

}  // namespace

// The indexed controls have no member of their own, so the comma expressions create them in
// passing: picWizard(1) comes just before ctlProjectSelect1, and the four options just before
// cmbCodeDrop. Members are initialised in the order the class declares them, whatever the order
// written here, so a change to the declarations also changes the order in which the controls are
// created.
frmCodeFindWizard::frmCodeFindWizard()
    : ToolDialog("frmCodeFindWizard", "Find Code Wizard"),
      picHeader(Add<ui::PictureBox>("picHeader")),
      picIntroduction(Add<ui::PictureBox>("picIntroduction")),
      lblIntroductionTitle(Add<ui::Label>("lblIntroductionTitle")),
      lblIntroductionDescription(Add<ui::Label>("lblIntroductionDescription")),
      chkIntroduction(Add<ui::CheckBox>("chkIntroduction")),
      ctlProjectSelect1((AddElement<ui::PictureBox>("picWizard", 1), Add<ctlProjectSelect>("ctlProjectSelect1"))),
      lblLookIn((AddElement<ui::PictureBox>("picWizard", 2), Add<ui::Label>("lblLookIn"))),
      cmbFile(Add<ui::ComboBox>("cmbFile")),
      optAdd(Add<ui::CheckBox>("optAdd")),
      tmr(Add<ui::Timer>("tmr")),
      lstCode(Add<ui::ListBox>("lstCode")),
      lblFind(Add<ui::Label>("lblFind")),
      txtFind(Add<ui::TextBox>("txtFind")),
      lblFile(Add<ctlErrorShow>("lblFile")),
      txtCode((AddElement<ui::PictureBox>("picWizard", 3), Add<ui::TextBox>("txtCode"))),
      picFinish(Add<ui::PictureBox>("picFinish")),
      lblFinishTitle(Add<ui::Label>("lblFinishTitle")),
      lblFinishDescription(Add<ui::Label>("lblFinishDescription")),
      cmbCodeDrop((AddOptions(), Add<ui::ComboBox>("cmbCodeDrop"))),
      txtComponent(Add<ui::TextBox>("txtComponent")),
      picFooter(Add<ui::PictureBox>("picFooter")),
      ctlErrorShow1(Add<ctlErrorShow>("ctlErrorShow1")),
      cmdNavBack(Add<ui::CommandButton>("cmdNavBack")),
      cmdNavNext(Add<ui::CommandButton>("cmdNavNext")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")) {
    // One title and one subtitle for each numbered page; Layout looks them up by index, so they
    // must exist before it runs.
    for (int index = 1; index <= 3; ++index) {
        AddElement<ui::Label>("lblTitle", index);
        AddElement<ui::Label>("lblSubTitle", index);
    }
    Layout();
    PagesLayout();
    FinishLayout();
    // Choosing the AllFiles entry calls ReadFile with true, and a single file calls it with false.
    // An index below 0 means nothing is selected, and nothing is read.
    cmbFile.OnClick.Connect([this] {
        if (cmbFile.ListIndex() >= 0) ReadFile(cmbFile.List(cmbFile.ListIndex()) == AllFiles);
    });
    txtFind.OnChange.Connect([this] { txtFind_Change(); });
    tmr.OnTimer.Connect([this] { tmr_Timer(); });
    lstCode.OnClick.Connect([this] { CodeGet(); });
    optAdd.OnClick.Connect([this] { optAdd_Click(); });
    lstCode.OnMouseMove.Connect([this](int button, int, double, double y) { lstCode_MouseMove(button, y); });
    // The code is dragged out as a copy only: the box keeps it.
    txtCode.OnOLEStartDrag.Connect([](ui::DataObject&, long& allowedEffects) { allowedEffects = ui::dropeffect::Copy; });
    // A single click just notes the path; the user still has to press Next.
    ctlProjectSelect1.OnProjectSelected.Connect([this](const std::string& path) { m_sProject = path; });
    // The picker raises this event without OnProjectSelected for a double click, so the path is
    // stored here as well, and before the step to the next page.
    ctlProjectSelect1.OnProjectDblClicked.Connect([this](const std::string& path) {
        m_sProject = path;
        cmdNavNext_Click();
    });
    for (int index = 0; index <= 3; ++index)
        optCodeComplete(index).OnClick.Connect([this, index] { optCodeComplete_Click(index); });
    txtComponent.OnChange.Connect([this] { txtComponent_Change(); });
    cmdNavNext.OnClick.Connect([this] { cmdNavNext_Click(); });
    cmdNavBack.OnClick.Connect([this] { cmdNavBack_Click(); });
    cmdCancel.OnClick.Connect([this] { cmdCancel_Click(); });
    // The by-reference argument is not passed on, so Form_QueryUnload cannot use it to stop the
    // unload.
    OnQueryUnload.Connect([this](int&, int) { Form_QueryUnload(); });
}

// Runs in the middle of the constructor's initialiser list, when members declared later are not
// yet bound. It may use AddElement of the base but must not touch those members.
void frmCodeFindWizard::AddOptions() {
    for (int index = 0; index <= 3; ++index) AddElement<ui::OptionButton>("optCodeComplete", index);
}

// The picker's control type is registered along with the dialog because the wizard contains one.
// The table may be registered again later: OpenSettingsDatabase does so at every opening. The
// factory builds a fresh wizard at each call, so no state passes from one to the next through the
// form.
void frmCodeFindWizard::Register() {
    ProjectTable::Register();
    UserControls::Register<ctlProjectSelect>("ctlProjectSelect");
    ToolDialogs::Register("frmCodeFindWizard", [] { return std::make_shared<frmCodeFindWizard>(); });
}

// The page, title and subtitle arrays run from 1 to 3, while optCodeComplete runs from 0 to 3.
ui::PictureBox& frmCodeFindWizard::picWizard(int index) const { return Get<ui::PictureBox>("picWizard", index); }
ui::Label& frmCodeFindWizard::lblTitle(int index) const { return Get<ui::Label>("lblTitle", index); }
ui::Label& frmCodeFindWizard::lblSubTitle(int index) const { return Get<ui::Label>("lblSubTitle", index); }
ui::OptionButton& frmCodeFindWizard::optCodeComplete(int index) const {
    return Get<ui::OptionButton>("optCodeComplete", index);
}

// Positions of controls inside a container are relative to it: the buttons at 120 in the footer
// stand at 4845 in the form.
void frmCodeFindWizard::Layout() {
    SetBorderStyle(ui::borderstyle::FixedDialog);
    Move(0, 0, 7455, 5400);
    picHeader.SetBackColor(ui::color::White);
    picHeader.SetTabStop(false);
    picHeader.Move(0, 0, 7455, PageTop);
    // Both arrays count from 0 and the pages from 1, hence index - 1 below. A further page needs
    // an entry in each.
    const char* titles[] = {"Select VB project", "Find code", "Selected code"};
    const char* subTitles[] = {
        "Select the VB project the code is in, either from the list of VB projects most recently used by Visual "
        "Basic or Quorvanta:",
        "Find the procedure, function or property you are looking for by entering the search text, optionally "
        "selecting the file to look in.",
        "The code below can be dragged and dropped into a code pane.\r\n Click &Next for other options."};
    for (int index = 1; index <= 3; ++index) {
        lblTitle(index).SetContainer(&picHeader);
        lblTitle(index).SetCaption(titles[index - 1]);
        lblTitle(index).Font().bold = true;
        // The three titles share one spot in the header, as do the subtitles and the pages below,
        // so they are readable only when one set is shown at a time.
        lblTitle(index).Move(330, 120, 5895, 255);
        lblSubTitle(index).SetContainer(&picHeader);
        lblSubTitle(index).SetCaption(subTitles[index - 1]);
        lblSubTitle(index).SetWordWrap(true);
        lblSubTitle(index).Move(615, 375, 5610, 495);
        picWizard(index).SetBorderStyle(0);
        picWizard(index).SetTabStop(false);
        picWizard(index).Move(0, PageTop, 7455, 3795);
    }

    picIntroduction.SetBackColor(ui::color::White);
    picIntroduction.SetTabStop(false);
    // As high as the header and a numbered page together (900 + 3795 = 4695), so it covers both
    // and leaves the footer free. picFinish has the same size.
    picIntroduction.Move(0, 0, 7455, 4695);
    for (ui::Control* inside : std::initializer_list<ui::Control*>{&lblIntroductionTitle, &lblIntroductionDescription,
                                                                  &chkIntroduction})
        inside->SetContainer(&picIntroduction);
    lblIntroductionTitle.SetCaption("Welcome to the Find Code Wizard");
    lblIntroductionTitle.Font() = {"Verdana", 12, true, false, false};
    lblIntroductionTitle.Move(2640, 240, 4575, 615);
    lblIntroductionDescription.SetCaption(
        "This wizard will help you find procedures, functions and properties used in other VB projects.");
    lblIntroductionDescription.SetWordWrap(true);
    lblIntroductionDescription.Move(2640, 1080, 4575, 855);
    chkIntroduction.SetCaption("Don't show introduction again");
    chkIntroduction.Move(2640, 4200, 4575, 255);

    picFooter.SetBorderStyle(0);
    picFooter.SetTabStop(false);
    picFooter.Move(0, 4725, 7455, 675);
    for (ui::Control* inside : std::initializer_list<ui::Control*>{&ctlErrorShow1, &cmdNavBack, &cmdNavNext, &cmdCancel})
        inside->SetContainer(&picFooter);
    ctlErrorShow1.Move(120, 150, 3135, 345);
    cmdNavBack.SetCaption("< &Back");
    // Off at the start, as there is no page before the first.
    cmdNavBack.SetEnabled(false);
    cmdNavBack.Move(3480, 120, 1215, 375);
    cmdNavNext.SetCaption("&Next >");
    // Enter presses Next unless another button has the focus.
    cmdNavNext.SetDefault(true);
    cmdNavNext.Move(4800, 120, 1215, 375);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.Move(6120, 120, 1215, 375);
}

void frmCodeFindWizard::PagesLayout() {
    ctlProjectSelect1.SetContainer(&picWizard(1));
    // It ends at 3750, inside the page's 3795.
    ctlProjectSelect1.Move(120, 60, 7215, 3690);

    for (ui::Control* inside : std::initializer_list<ui::Control*>{&lblLookIn, &cmbFile, &optAdd, &tmr, &lstCode,
                                                                  &lblFind, &txtFind, &lblFile})
        inside->SetContainer(&picWizard(2));
    lblLookIn.SetCaption("Look in:");
    lblLookIn.Move(120, 180, 735, 255);
    cmbFile.SetStyle(ui::combostyle::DropDownList);
    // Sorting puts entries where their text belongs, so an index does not tell the order in which
    // they were added; the same goes for lstCode.
    cmbFile.SetSorted(true);
    cmbFile.Move(840, 120, 3015, 315);
    optAdd.SetCaption("Add");
    optAdd.Move(6480, 180, 735, 255);
    // Idle until the search text changes; txtFind_Change sets the interval and starts it.
    tmr.SetEnabled(false);
    lstCode.SetSorted(true);
    lstCode.SetMultiSelect(ExtendedSelect);
    lstCode.Move(120, 540, 7215, 2790);
    lblFind.SetCaption("Find:");
    lblFind.Move(3960, 180, 495, 255);
    txtFind.Move(4440, 120, 1935, 315);
    lblFile.Move(120, 3390, 7215, 345);

    txtCode.SetContainer(&picWizard(3));
    txtCode.SetMultiLine(true);
    txtCode.SetScrollBars(BothScrollBars);
    // Locked against editing, but the text can still be selected and dragged out.
    txtCode.SetLocked(true);
    txtCode.Font().name = "Courier New";
    // The control starts the drag by itself; the OnOLEStartDrag handler in the constructor then
    // limits it to a copy.
    txtCode.SetOLEDragMode(Automatic);
    txtCode.Move(120, 120, 7215, 3555);
}

void frmCodeFindWizard::FinishLayout() {
    picFinish.SetBackColor(ui::color::White);
    picFinish.SetTabStop(false);
    picFinish.Move(0, 0, 7455, 4695);
    for (ui::Control* inside : std::initializer_list<ui::Control*>{&lblFinishTitle, &lblFinishDescription, &cmbCodeDrop,
                                                                  &txtComponent})
        inside->SetContainer(&picFinish);
    lblFinishTitle.SetCaption("Completing the Find Code Wizard");
    lblFinishTitle.Font() = {"Verdana", 12, true, false, false};
    lblFinishTitle.Move(2640, 240, 4575, 615);
    lblFinishDescription.SetCaption(
        "The code you have found can now be used by selecting  one of the following options and clicking the FINISH "
        "button, or can be dragged from the previous step directly into a code window.");
    lblFinishDescription.SetWordWrap(true);
    lblFinishDescription.Move(2640, 960, 4575, 1095);
    const char* captions[] = {"Copy to clipboard", "Insert into active codepane", "Insert into:", "Create new file:"};
    for (int index = 0; index <= 3; ++index) {
        optCodeComplete(index).SetContainer(&picFinish);
        optCodeComplete(index).SetCaption(captions[index]);
        // The rows fall at 2280, 2700, 3120 and 3540. cmbCodeDrop at 3090 stands beside "Insert
        // into:" and txtComponent at 3510 beside "Create new file:", so a change to this spacing
        // must move those two as well.
        optCodeComplete(index).Move(2640, 2280 + 420.0 * index, 2415, 255);
    }
    // The option handlers are not connected yet, so this sets off none of them. The two input
    // controls are therefore disabled by hand below, matching a choice that needs neither.
    optCodeComplete(0).SetValue(true);
    cmbCodeDrop.SetStyle(ui::combostyle::DropDownList);
    cmbCodeDrop.Move(5040, 3090, 2175, 315);
    txtComponent.Move(5040, 3510, 2175, 285);
    ControlEnable(cmbCodeDrop, false);
    ControlEnable(txtComponent, false);
}

// Switching the timer off and on starts the delay from zero, so a quick run of keystrokes leads to
// one refresh, FilterDelay after the last of them, instead of one per key.
void frmCodeFindWizard::txtFind_Change() {
    tmr.SetEnabled(false);
    tmr.SetInterval(FilterDelay);
    tmr.SetEnabled(true);
}

// Makes the timer fire once per pause in typing: it stays off until the search text changes again.
void frmCodeFindWizard::tmr_Timer() {
    // Stopped before the filter runs: a keystroke handled while it runs starts the delay anew.
    tmr.SetEnabled(false);
    FunctionsRefresh();
}

}  // namespace qv
