/*
 * Turns a piece of text into generated code in a wizard that runs from an introduction through
 * numbered pages to a finish page. iCurrentStep holds the position: Next and Back compute the new
 * page from it, Next prepares that page's content, and WizardShowStep then makes the controls
 * match. The kind chosen on page 2 decides whether the ListView page is visited or skipped in both
 * directions. The code ends on the clipboard or in the active code pane, and the wizard closes
 * only once it counts as delivered.
 */
#include "codetools/frmStringWizard.h"

#include "codegen/OneLineProcedure.h"

#include <initializer_list>
#include <memory>

#include "host/Connect.h"
#include "host/ToolDialogs.h"
#include "host/basMain.h"
#include "host/basWizard.h"
#include "host/ctlErrorShow.h"
#include "host/ctlOption.h"
#include "platform/registry/Settings.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Color.h"
#include "platform/ui/EventLoop.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/VBE.h"

namespace qv {

namespace {

// Row 0 belongs to page 1, so PagesSetUp reads Captions[page - 1]. A doubled && shows as one
// ampersand, since a single one marks an access key.
constexpr const char* Captions[frmStringWizard::PageCount][2] = {
    {"String to be converted",
     "If there was any text on the clipboard when you started this wizard, it should have been "
     "automatically placed below, otherwise - drag && drop, or cut and past it."},
    {"Select function",
     "Select what you would like the string to be converted to, along with any relevant options."},
    {"ListView options", "Select the way you want the ListView to look."},
    {"Generated code",
     "The code below can be dragged and dropped into a code pane.\r\nClick &Next for other options."}};
// The position is the index of the optCreate button, and optCreate_Click tests that number.
// Reordering the captions would therefore attach the wrong options to a kind.
constexpr const char* KindCaptions[] = {"&Create a", "&Response.Write", "&Exporting to a file",
                                        "&Load into a ListView"};
constexpr const char* EmptyText = "There must be a string to work with";
constexpr const char* PaneGone =
    "The code pane is closed: choose Finish to copy the code to the clipboard";

}  // namespace

frmStringWizard::frmStringWizard()
    : ToolDialog(FormName, "String to code wizard"),
      picHeader(Add<ui::PictureBox>("picHeader")),
      picTitleLogo(Add<ui::PictureBox>("picTitleLogo")),
      picIntroduction(Add<ui::PictureBox>("picIntroduction")),
      lblIntroductionTitle(Add<ui::Label>("lblIntroductionTitle")),
      lblIntroductionDescription(Add<ui::Label>("lblIntroductionDescription")),
      chkIntroduction(Add<ui::CheckBox>("chkIntroduction")),
      picFinish(Add<ui::PictureBox>("picFinish")),
      lblFinishTitle(Add<ui::Label>("lblFinishTitle")),
      lblFinishDescription(Add<ui::Label>("lblFinishDescription")),
      picWatermark0(AddElement<ui::PictureBox>("picWatermark", 0)),
      txtString(Add<ui::TextBox>("txtString")),
      ctlOption1(Add<ctlOption>("ctlOption1")),
      cmbType(Add<ui::ComboBox>("cmbType")),
      lblNamed(Add<ui::Label>("lblNamed")),
      cmbVariable(Add<ui::ComboBox>("cmbVariable")),
      chkFirstRowFields(Add<ui::CheckBox>("chkFirstRowFields")),
      ctlOptionAppend(Add<ctlOption>("ctlOptionAppend")),
      cmbAppend(Add<ui::ComboBox>("cmbAppend")),
      tabListView1(Add<ui::TabStrip>("tabListView1")),
      lvw(Add<ui::ListView>("lvw")),
      lblIndex(Add<ui::Label>("lblIndex")),
      txtIndex(Add<ui::TextBox>("txtIndex")),
      udIndex(Add<ui::UpDown>("udIndex")),
      cmdInsertColumn(Add<ui::CommandButton>("cmdInsertColumn")),
      cmdRemoveColumn(Add<ui::CommandButton>("cmdRemoveColumn")),
      lblText(Add<ui::Label>("lblText")),
      txtText(Add<ui::TextBox>("txtText")),
      lblAlignment(Add<ui::Label>("lblAlignment")),
      cmbAlignment(Add<ui::ComboBox>("cmbAlignment")),
      lblWidth(Add<ui::Label>("lblWidth")),
      txtWidth(Add<ui::TextBox>("txtWidth")),
      fraItemKey(Add<ui::Frame>("fraItemKey")),
      chkItemKey(Add<ui::CheckBox>("chkItemKey")),
      lblKeyColumn(Add<ui::Label>("lblKeyColumn")),
      cmbKeyColumn(Add<ui::ComboBox>("cmbKeyColumn")),
      lblKeySuffix(Add<ui::Label>("lblKeySuffix")),
      txtKeySuffix(Add<ui::TextBox>("txtKeySuffix")),
      txtCode(Add<ui::TextBox>("txtCode")),
      picFooter(Add<ui::PictureBox>("picFooter")),
      ctlErrorShow1(Add<ctlErrorShow>("ctlErrorShow1")),
      cmdNavBack(Add<ui::CommandButton>("cmdNavBack")),
      cmdNavNext(Add<ui::CommandButton>("cmdNavNext")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")) {
    SetBorderStyle(ui::borderstyle::FixedDialog);
    Move(0, 0, 7455, 5400);
    // The order matters. PagesSetUp creates the picWizard pictures that the function page uses as
    // containers, and EventsConnect needs the optCreate buttons to exist. Connecting last also
    // means that the SetValue calls during set-up run no handler of this form, so the starting
    // state of dependent controls is set by hand.
    HeaderSetUp();
    IntroductionAndFinishSetUp();
    PagesSetUp();
    FunctionPageSetUp();
    ListViewPageSetUp();
    FooterSetUp();
    EventsConnect();
}

void frmStringWizard::Register() {
    // Registers only a factory; a wizard is built when the factory is called, a new one each time.
    ToolDialogs::Register(FormName, [] { return std::make_shared<frmStringWizard>(); });
}

// The control arrays are created in loops, so they are looked up by name and index instead of
// being held as reference members. These pages run from 1 to PageCount and exist only after
// PagesSetUp.
ui::PictureBox& frmStringWizard::picWizard(int page) const { return Get<ui::PictureBox>("picWizard", page); }
ui::Label& frmStringWizard::lblTitle(int page) const { return Get<ui::Label>("lblTitle", page); }
ui::Label& frmStringWizard::lblSubTitle(int page) const { return Get<ui::Label>("lblSubTitle", page); }
ui::OptionButton& frmStringWizard::optCodeComplete(int index) const {
    return Get<ui::OptionButton>("optCodeComplete", index);
}
ui::OptionButton& frmStringWizard::optCreate(int index) const { return Get<ui::OptionButton>("optCreate", index); }
ui::PictureBox& frmStringWizard::picTab(int index) const { return Get<ui::PictureBox>("picTab", index); }

// Layout -------------------------------------------------------------------------------------

void frmStringWizard::HeaderSetUp() {
    picHeader.SetBorderStyle(0);
    picHeader.SetBackColor(ui::color::White);
    picHeader.SetTabStop(false);
    picHeader.Move(0, 0, 7455, 900);
    picTitleLogo.SetContainer(&picHeader);
    picTitleLogo.SetTabStop(false);
    picTitleLogo.Move(6645, 75, 735, 735);
}

void frmStringWizard::IntroductionAndFinishSetUp() {
    // Both end pages cover the header strip as well: they run from 0 to 4695, whereas a numbered
    // page starts under the header at 900 and, being 3795 high, ends at the same 4695. The footer
    // at 4725 stays visible below either sort.
    for (ui::PictureBox* page : {&picIntroduction, &picFinish}) {
        page->SetBorderStyle(0);
        page->SetBackColor(ui::color::WindowBackground);
        page->SetTabStop(false);
        page->Move(0, 0, 7455, 4695);
    }
    // One picture serves both end pages: WizardShowStep moves it into whichever is shown. It is
    // 2460 wide, which is why the texts there start at 2610.
    picWatermark0.SetTabStop(false);
    picWatermark0.Move(0, 0, 2460, 4695);
    for (ui::Control* inside : std::initializer_list<ui::Control*>{&lblIntroductionTitle, &lblIntroductionDescription, &chkIntroduction})
        inside->SetContainer(&picIntroduction);
    for (ui::Label* title : {&lblIntroductionTitle, &lblFinishTitle}) {
        title->Font().name = "Verdana";
        title->Font().size = 12;
        title->Font().bold = true;
    }
    lblIntroductionTitle.SetCaption("Welcome to the String Wizard");
    lblIntroductionTitle.Move(2610, 210, 4500, 615);
    lblIntroductionDescription.SetCaption(
        "This wizard will guide you through converting text data into code.\r\n\r\nTo continue, click Next.");
    lblIntroductionDescription.Move(2610, 990, 4215, 3000);
    chkIntroduction.SetCaption("Don't show introduction again");
    chkIntroduction.Move(2640, 4320, 3000, 255);
    for (ui::Control* inside : std::initializer_list<ui::Control*>{&lblFinishTitle, &lblFinishDescription})
        inside->SetContainer(&picFinish);
    lblFinishTitle.SetCaption("Completing the String Wizard");
    lblFinishTitle.Move(2610, 210, 4500, 615);
    lblFinishDescription.SetCaption(
        "You have successfully completed the string Wizard.\r\n\r\nThe code you have created can now be "
        "used by selecting  one of the following options and clicking the FINISH button, or can be "
        "dragged from the previous step directly into a code window.");
    lblFinishDescription.Move(2610, 990, 4215, 2200);
    const char* finishCaptions[] = {"Copy to clipboard", "Insert into active codepane"};
    // Index 0 is the clipboard and index 1 the code pane; cmdNavNext_Click, WizardFinish and
    // CodePaneInsert rely on these numbers.
    for (int i = 0; i < 2; ++i) {
        auto& option = AddElement<ui::OptionButton>("optCodeComplete", i);
        option.SetContainer(&picFinish);
        option.SetCaption(finishCaptions[i]);
        option.Move(2880, 3360 + 330 * i, 3500, 255);
    }
    optCodeComplete(0).SetValue(true);
}

void frmStringWizard::PagesSetUp() {
    for (int page = 1; page <= PageCount; ++page) {
        auto& picture = AddElement<ui::PictureBox>("picWizard", page);
        picture.SetBorderStyle(0);
        picture.SetTabStop(false);
        picture.Move(0, 900, 7455, 3795);
        // The titles lie in the header and not in the page's picture, so hiding the picture does
        // not hide them; WizardShowStep has to switch all three together.
        auto& title = AddElement<ui::Label>("lblTitle", page);
        title.SetContainer(&picHeader);
        title.SetCaption(Captions[page - 1][0]);
        title.Font().bold = true;
        title.Move(330, 150, 5295, 195);
        auto& subTitle = AddElement<ui::Label>("lblSubTitle", page);
        subTitle.SetContainer(&picHeader);
        subTitle.SetCaption(Captions[page - 1][1]);
        subTitle.SetWordWrap(true);
        subTitle.Move(615, 375, 5880, 435);
    }
    txtString.SetContainer(&picWizard(1));
    txtCode.SetContainer(&picWizard(4));
    for (ui::TextBox* box : {&txtString, &txtCode}) {
        box->SetMultiLine(true);
        box->SetScrollBars(3);
        box->Font().name = "Courier New";
        box->Move(120, 120, 7215, 3555);
    }
    txtString.SetOLEDropMode(1);
    // Locked and not disabled: the user cannot edit the code but can still select it and drag it
    // out.
    txtCode.SetLocked(true);
    txtCode.SetOLEDragMode(1);
    txtCode.SetText("[Code should appear here]\r\n");
}

void frmStringWizard::FunctionPageSetUp() {
    ctlOption1.SetContainer(&picWizard(2));
    ctlOption1.SetCaption("Create the code required to");
    ctlOption1.Move(600, 240, 6255, 1935);
    for (int i = 0; i < 4; ++i) {
        auto& option = AddElement<ui::OptionButton>("optCreate", i);
        // The buttons sit inside ctlOption1 because ChosenKind asks that control which option is
        // selected. Their tops are 300, 660, 1020 and 1380, which leaves 1740 for the check box
        // below the last one.
        option.SetContainer(&ctlOption1);
        option.SetCaption(KindCaptions[i]);
        option.Move(240, 300 + 360 * i, 1935, 255);
    }
    optCreate(0).SetValue(true);
    for (ui::Control* inside : std::initializer_list<ui::Control*>{&cmbType, &lblNamed, &cmbVariable, &chkFirstRowFields})
        inside->SetContainer(&ctlOption1);
    cmbType.SetStyle(ui::combostyle::DropDownList);
    for (const char* type : {"String", "Variant"}) cmbType.AddItem(type);
    cmbType.Move(2280, 270, 1215, 315);
    lblNamed.SetCaption("named:");
    lblNamed.Move(3600, 315, 615, 195);
    cmbVariable.SetSorted(true);
    for (const char* name : {"Code", "Data", "HTML", "SQL", "Temp", "Variable"}) cmbVariable.AddItem(name);
    cmbVariable.Move(4260, 270, 1815, 315);
    chkFirstRowFields.SetCaption("First row contains column titles");
    // Ticked but disabled, to agree with kind 0 selected above; optCreate_Click enables it when
    // the ListView kind is chosen.
    chkFirstRowFields.SetValue(ui::checkvalue::Checked);
    chkFirstRowFields.SetEnabled(false);
    chkFirstRowFields.Move(600, 1740, 3500, 255);
    ctlOptionAppend.SetContainer(&picWizard(2));
    ctlOptionAppend.SetCheckBox(true);
    ctlOptionAppend.SetCaption("Append to each line:");
    ctlOptionAppend.Move(600, 2400, 6255, 735);
    cmbAppend.SetContainer(&ctlOptionAppend);
    for (const char* append : {"vbCrLf", "vbTab"}) cmbAppend.AddItem(append);
    cmbAppend.Move(240, 300, 2415, 315);
    ctlOptionAppend.SetValue(1);
}

void frmStringWizard::FooterSetUp() {
    picFooter.SetBorderStyle(0);
    picFooter.SetTabStop(false);
    picFooter.Move(0, 4725, 7455, 675);
    for (ui::Control* inside : std::initializer_list<ui::Control*>{&ctlErrorShow1, &cmdNavBack, &cmdNavNext, &cmdCancel})
        inside->SetContainer(&picFooter);
    ctlErrorShow1.Move(240, 225, 3375, 255);
    cmdNavBack.SetCaption("< &Back");
    cmdNavBack.SetEnabled(false);
    cmdNavBack.Move(3780, 180, 1125, 345);
    cmdNavNext.SetCaption("&Next >");
    cmdNavNext.SetDefault(true);
    cmdNavNext.Move(4905, 180, 1125, 345);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.Move(6180, 180, 1125, 345);
}

void frmStringWizard::EventsConnect() {
    OnLoad.Connect([this] { Form_Load(); });
    // The handler takes no notice of the cancel argument, so it can save the setting but cannot
    // stop the form from closing.
    OnQueryUnload.Connect([this](int&, int) { Form_QueryUnload(); });
    cmdNavNext.OnClick.Connect([this] { cmdNavNext_Click(); });
    cmdNavBack.OnClick.Connect([this] { cmdNavBack_Click(); });
    // Cancel goes through Unload, so the introduction choice is saved on this way out too.
    cmdCancel.OnClick.Connect([this] { Unload(); });
    // The index is captured by value, because the loop variable is gone by the time a button is
    // clicked.
    for (int i = 0; i < 4; ++i) optCreate(i).OnClick.Connect([this, i] { optCreate_Click(i); });
    chkItemKey.OnClick.Connect([this] { chkItemKey_Click(); });
    tabListView1.OnClick.Connect([this] { tabListView1_Click(); });
    lvw.OnColumnClick.Connect([this](ui::ColumnHeader& column) { lvw_ColumnClick(column); });
    txtIndex.OnChange.Connect([this] { txtIndex_Change(); });
    txtText.OnChange.Connect([this] { txtText_Change(); });
    txtWidth.OnChange.Connect([this] { txtWidth_Change(); });
    cmbAlignment.OnClick.Connect([this] { cmbAlignment_Click(); });
    txtText.OnGotFocus.Connect([] { basMain::TextSelectAll(); });
    txtWidth.OnGotFocus.Connect([] { basMain::TextSelectAll(); });
    cmdInsertColumn.OnClick.Connect([this] { cmdInsertColumn_Click(); });
    cmdRemoveColumn.OnClick.Connect([this] { cmdRemoveColumn_Click(); });
    txtCode.OnOLEStartDrag.Connect([](ui::DataObject&, long& allowedEffects) { allowedEffects = 1; });
}

// Opening and closing ------------------------------------------------------------------------

void frmStringWizard::Form_Load() {
    vb::ErrorTrap trap(FormName, "Form_Load");
    // Set before the read, so a failing registry call leaves the same answer as a missing value:
    // the introduction is shown.
    std::string showIntroduction = "Yes";
    trap([&] { showIntroduction = registry::GetSetting(Connect::AddinTitle, FormName, "ShowIntroduction", "Yes"); });
    trap([&] {
        // The setting and the check box are opposites: "Yes" means show, which leaves "Don't show"
        // unticked. Any stored text other than exactly "Yes" starts the wizard at page 1.
        const bool show = showIntroduction == "Yes";
        iCurrentStep = show ? IntroductionPage : 1;
        chkIntroduction.SetValue(show ? ui::checkvalue::Unchecked : ui::checkvalue::Checked);
    });
    trap([&] { WizardShowStep(iCurrentStep); });
}

// Fills in the starting values and shows the form. Each statement stands under its own Ignore, so
// one that fails, such as reading the clipboard, does not prevent the later ones from running.
void frmStringWizard::ShowMe() {
    vb::ErrorTrap trap(FormName, "ShowMe");
    trap.Ignore([&] { SetTBTabStops(txtCode, {10, 20, 30, 40, 50}); });
    trap.Ignore([&] { cmbAppend.SetListIndex(0); });
    trap.Ignore([&] { cmbType.SetListIndex(0); });
    trap.Ignore([&] { cmbVariable.SetListIndex(0); });
    trap.Ignore([&] { cmbAppend.SetText("vbCrLf"); });
    trap.Ignore([&] { txtString.SetText(ui::Clipboard::GetText()); });
    // Called directly because no click has happened yet; it brings the controls in the key frame
    // into line with the check box.
    trap.Ignore([&] { chkItemKey_Click(); });
    trap.Ignore([&] { WizardShowStep(iCurrentStep); });
    trap.Ignore([&] { Show(); });
    // Lets pending window messages be handled before the focus is moved. With the introduction
    // showing, the string box is on a hidden page, and a refused focus passes without a report.
    trap.Ignore([&] { ui::DoEvents(); });
    trap.Ignore([&] { txtString.SetFocus(); });
}

void frmStringWizard::SetTBTabStops(ui::TextBox& TB, const std::vector<long>& TabStops) {
    vb::ErrorTrap trap(FormName, "SetTBTabStops");
    trap([&] { TB.SetTabStops(TabStops); });
}

void frmStringWizard::Form_QueryUnload() {
    vb::ErrorTrap trap(FormName, "Form_QueryUnload");
    trap([&] {
        const bool dontShow = chkIntroduction.Value() == ui::checkvalue::Checked;
        registry::SaveSetting(Connect::AddinTitle, FormName, "ShowIntroduction", dontShow ? "No" : "Yes");
    });
}

// Pages --------------------------------------------------------------------------------------

void frmStringWizard::WizardShowStep(int step) {
    // Only displays `step`; the Next and Back handlers store it in iCurrentStep first. The
    // introduction leaves the Next caption alone, because it is reached by Back from page 1 or at
    // the start, when the caption already reads "Next".
    vb::ErrorTrap trap(FormName, "WizardShowStep");
    if (step == IntroductionPage) {
        trap([&] { picWatermark0.SetContainer(&picIntroduction); });
        trap([&] { picIntroduction.SetVisible(true); });
        trap([&] { picFinish.SetVisible(false); });
        trap([&] { picHeader.SetVisible(false); });
        trap([&] { cmdNavBack.SetEnabled(false); });
    } else if (step == FinishPage) {
        trap([&] { picWatermark0.SetContainer(&picFinish); });
        trap([&] { picIntroduction.SetVisible(false); });
        trap([&] { picFinish.SetVisible(true); });
        trap([&] { picHeader.SetVisible(false); });
        trap([&] { cmdNavBack.SetEnabled(true); });
        trap([&] { cmdNavNext.SetCaption("Finish"); });
    } else {
        // Needed when Back leaves the finish page, which had changed the caption to "Finish".
        trap([&] { cmdNavNext.SetCaption("&Next >"); });
        trap([&] { cmdNavBack.SetEnabled(true); });
        trap([&] { picIntroduction.SetVisible(false); });
        trap([&] { picFinish.SetVisible(false); });
        trap([&] { picHeader.SetVisible(true); });
    }
    // Runs for the end pages as well and then hides every numbered page, which requires
    // IntroductionPage and FinishPage to lie outside 1 to PageCount. For step 3 only picture,
    // title and subtitle 3 are shown. The focus is set after the page becomes visible, since a
    // hidden control cannot take it.
    for (int page = 1; page <= PageCount; ++page) {
        const bool shown = page == step;
        trap([&] { picWizard(page).SetVisible(shown); });
        trap([&] { lblTitle(page).SetVisible(shown); });
        trap([&] { lblSubTitle(page).SetVisible(shown); });
        if (shown) trap([&] { basWizard::FocusFirstControl(*this, picWizard(page)); });
    }
}

void frmStringWizard::ControlEnable(ui::Control& control, bool enabled) {
    // The colour is set along with the state, so that a disabled box also looks disabled.
    control.SetEnabled(enabled);
    control.SetBackColor(enabled ? ui::color::WindowBackground : ui::color::ButtonFace);
}

// The caption is an output that nobody here needs. The number returned is on the same scale as the
// optCreate index, both being compared with ListViewKind.
int frmStringWizard::ChosenKind() const {
    std::string caption;
    return ctlOption1.OptionSelected(caption);
}

// Next and Back ------------------------------------------------------------------------------

void frmStringWizard::cmdNavNext_Click() {
    vb::ErrorTrap trap(FormName, "cmdNavNext_Click");
    const int step = iCurrentStep;
    if (step == FinishPage) {
        // Stays false if a statement below throws, and then the wizard remains open. With the
        // clipboard chosen the || stops at its first operand, so CodePaneInsert runs only for the
        // other option.
        bool delivered = false;
        trap([&] {
            WizardFinish();
            delivered = optCodeComplete(0).Value() || CodePaneInsert();
        });
        if (delivered) trap([&] { Unload(); });
        return;
    }
    // The next page by default, with the exceptions below. A refused step returns before
    // iCurrentStep is changed, so the wizard stays where it was. Only a wholly empty string is
    // stopped; blanks count as text.
    int next = step + 1;
    if (step == IntroductionPage) {
        next = 1;
    } else if (step == PageCount) {
        next = FinishPage;
    } else if (step == 1 && txtString.Text().empty()) {
        trap([&] { ctlErrorShow1.ShowError(EmptyText, ctlErrorShow::ErrorIcon, 5); });
        trap([&] { txtString.SetFocus(); });
        return;
    } else if (step == 2 && ChosenKind() != ListViewKind) {
        // Skips the ListView page: from 2 straight to the code page, 4. cmdNavBack_Click has the
        // matching jump from 4 to 2, and the two must be changed together.
        next = PageCount;
    }
    // The page is prepared before it is shown. CodeCreate runs each time Next leads to the code
    // page, so options changed after going back are taken into account.
    if (next == FinishPage) trap([&] { FinishPageEnter(); });
    if (next == 3) trap([&] { ListViewPageEnter(); });
    if (next == PageCount) trap([&] { CodeCreate(); });
    iCurrentStep = next;
    trap([&] { WizardShowStep(iCurrentStep); });
}

void frmStringWizard::cmdNavBack_Click() {
    vb::ErrorTrap trap(FormName, "cmdNavBack_Click");
    const int step = iCurrentStep;
    // The mirror of Next, but it prepares nothing: the generated code and the list remain as they
    // were. Page 1 leads back to the introduction even if the wizard started without it, and the
    // introduction leads to itself.
    int back = step - 1;
    if (step == FinishPage)
        back = PageCount;
    else if (step == IntroductionPage)
        back = IntroductionPage;
    else if (step == 1)
        back = IntroductionPage;
    else if (step == PageCount && ChosenKind() != ListViewKind)
        back = 2;
    iCurrentStep = back;
    trap([&] { WizardShowStep(iCurrentStep); });
}

void frmStringWizard::FinishPageEnter() {
    // Checked on each entry, since panes can be opened or closed while the wizard is up. The
    // insertion is preselected when there is a pane and the clipboard when there is none,
    // replacing any choice made on an earlier visit.
    const bool pane = VBInstance && VBInstance->ActiveCodePane();
    optCodeComplete(1).SetEnabled(pane);
    optCodeComplete(pane ? 1 : 0).SetValue(true);
}

void frmStringWizard::ListViewPageEnter() {
    // A list that already has rows is left alone, so the columns the user has edited survive going
    // back and forward again.
    if (lvw.ListItems().Count() > 0 || ChosenKind() != ListViewKind) return;
    vb::ErrorTrap trap(FormName, "cmdNavNext_Click");
    trap([&] { tabListView1.SetSelectedItem(&tabListView1.Tabs().Item(1)); });
    trap([&] { tabListView1_Click(); });
    trap([&] { ListViewString(); });
    trap([&] { txtIndex_Change(); });
    for (ui::Control* control : std::initializer_list<ui::Control*>{&udIndex, &txtIndex, &txtText, &txtWidth})
        trap([&] { ControlEnable(*control, true); });
    // Enabled only from the second column on, because the first column of a Windows ListView is
    // always left-aligned.
    trap([&] { cmbAlignment.SetEnabled(EditedIndex() > 1); });
}

// Finish -------------------------------------------------------------------------------------

// Copies the code to the clipboard when that is chosen; the insertion is CodePaneInsert.
void frmStringWizard::WizardFinish() {
    vb::ErrorTrap trap(FormName, "WizardFinish");
    if (!optCodeComplete(0).Value()) return;
    trap([&] { ui::Clipboard::Clear(); });
    trap([&] { ui::Clipboard::SetText(txtCode.Text()); });
}

// Inserts the code at the first line of the selection and returns whether that succeeded; false
// keeps the wizard open. The pane is fetched again here because it may have been closed since
// FinishPageEnter looked.
bool frmStringWizard::CodePaneInsert() {
    std::shared_ptr<vbide::CodeModule> module;
    long startLine = 1, startColumn = 1, endLine = 1, endColumn = 1;
    try {
        auto pane = VBInstance ? VBInstance->ActiveCodePane() : nullptr;
        if (pane) {
            pane->GetSelection(startLine, startColumn, endLine, endColumn);
            module = pane->CodeModule();
        }
    } catch (const vb::Error&) {
        module = nullptr;
    }
    if (!module) {
        // Switches to the clipboard option, so pressing Finish again delivers the code without a
        // pane.
        optCodeComplete(1).SetEnabled(false);
        optCodeComplete(0).SetValue(true);
        ctlErrorShow1.ShowError(PaneGone, ctlErrorShow::ErrorIcon, 5);
        return false;
    }
    vb::ErrorTrap trap(FormName, "WizardFinish");
    std::string oneLine;
    // A failed check also ends the insertion, so no code goes in at a line that could not be
    // examined. A non-empty result means that the line is refused, with the reason shown in the
    // footer.
    if (!trap([&] { oneLine = OneLineProcedure::At(*module, startLine); })) return false;
    if (!oneLine.empty()) {
        ctlErrorShow1.ShowError(OneLineProcedure::Refusal(oneLine), ctlErrorShow::ErrorIcon, 5);
        return false;
    }
    return trap([&] { module->InsertLines(startLine, txtCode.Text()); });
}

// Option reactions ---------------------------------------------------------------------------

void frmStringWizard::optCreate_Click(int index) {
    vb::ErrorTrap trap(FormName, "optCreate_Click");
    // Type and variable name apply to kind 0 alone. The append option is for every kind but the
    // ListView, and the column-title box for the ListView only.
    trap([&] { ControlEnable(cmbVariable, index == 0); });
    trap([&] { ControlEnable(cmbType, index == 0); });
    trap([&] { ctlOptionAppend.SetEnabled(index != ListViewKind); });
    trap([&] { chkFirstRowFields.SetEnabled(index == ListViewKind); });
    // Presets the line end for Response.Write, replacing what was typed there; the other kinds
    // keep the current text.
    if (index == 1) trap([&] { cmbAppend.SetText("vbCrLf"); });
}

void frmStringWizard::chkItemKey_Click() {
    const bool enabled = chkItemKey.Value() == ui::checkvalue::Checked;
    for (ui::Control* control : Controls()) {
        // Walks all controls of the form and picks those lying directly in the frame. The check
        // box is in the frame too and must be passed over, or unticking it would disable it and it
        // could not be ticked again.
        if (control->Container() != &fraItemKey || control == &chkItemKey) continue;
        try {
            control->SetEnabled(enabled);
        } catch (const vb::Error&) {  // failures are ignored
        }
    }
}

}  // namespace qv
