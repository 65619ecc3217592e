/*
 * Runs the DAO wizard's dialog as a state machine over currentStep_: an introduction, seven
 * numbered steps and a finish page. Next runs StepLeave, which checks the page and moves past
 * steps that do not apply, then StepChoose, StepEnter and WizardShowStep; Back only works out the
 * earlier step and shows it. The pickers on pages 1 and 2 raise events that act as Next, and their
 * choices feed the later pages up to CodeCreate. ShowMe must set defaults and lists before it
 * loads the saved settings.
 */
#include "daowizard/frmCodeWizardDAO.h"

#include <initializer_list>
#include <memory>

#include "codegen/CodeFunctionChoice.h"
#include "codegen/FieldChoice.h"
#include "daowizard/QueryCache.h"
#include "datasource/ctlDAOConnection.h"
#include "datasource/ctlCodeFunction.h"
#include "datasource/ctlDAORecordset.h"
#include "datasource/ctlField.h"
#include "host/Connect.h"
#include "host/IMessages.h"
#include "host/ToolDialogs.h"
#include "host/basWizard.h"
#include "host/ctlErrorShow.h"
#include "host/ctlFlasher.h"
#include "host/ctlOption.h"
#include "naming/basNaming.h"
#include "naming/clsNaming.h"
#include "naming/clsRecordset.h"
#include "platform/registry/Settings.h"
#include "platform/ui/EventLoop.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Format.h"
#include "platform/vb/NotNothing.h"

namespace qv {

namespace {

constexpr int PixelScale = 3;
constexpr long White = 0xFFFFFF;
// Both caption tables are read at step - 1, so entry 0 belongs to step 1 and "Generated code" to
// step 7. A step inserted or moved needs the same change in both; a larger StepCount without new
// texts would leave null pointers at the end.
constexpr const char* TitleCaptions[frmCodeWizardDAO::StepCount] = {
    "Select database", "Select recordset", "Select function", "Select fields",
    "Database options", "Code options", "Generated code"};
constexpr const char* SubTitleCaptions[frmCodeWizardDAO::StepCount] = {
    "Either select the database you want to use from the list of most recently used, or browse "
    "for a new database.",
    "Select the table or query from the selected database, to use as the source for your "
    "recordset.",
    "Select the function of the code to be generated, along with the relevant options.",
    "Select the fields to be used.",
    "Select the method of opening and accessing the database, options that are disabled are not "
    "relevant for the function you selected.",
    "The code can be wrapped in a procedure, with a simple error handler and status code.",
    "The code below can be dragged and dropped into a code pane.\r\nClick &Next for other "
    "options."};

}  // namespace

frmCodeWizardDAO::frmCodeWizardDAO()
    : ToolDialog(FormName, "DAO Code Wizard"),
      picHeader(Add<ui::PictureBox>("picHeader")),
      picTitleLogo(Add<ui::PictureBox>("picTitleLogo")),
      picIntroduction(Add<ui::PictureBox>("picIntroduction")),
      lblIntroductionTitle(Add<ui::Label>("lblIntroductionTitle")),
      lblIntroductionDescription(Add<ui::Label>("lblIntroductionDescription")),
      chkIntroduction(Add<ui::CheckBox>("chkIntroduction")),
      picFinish(Add<ui::PictureBox>("picFinish")),
      lblFinishTitle(Add<ui::Label>("lblFinishTitle")),
      lblFinishDescription(Add<ui::Label>("lblFinishDescription")),
      cmbCodeDrop(Add<ui::ComboBox>("cmbCodeDrop")),
      txtComponent(Add<ui::TextBox>("txtComponent")),
      picWatermark0(AddElement<ui::PictureBox>("picWatermark", 0)),
      ctlFlasher1(Add<ctlFlasher>("ctlFlasher1")),
      ctlDatabaseSelect1(Add<ctlDAOConnection>("ctlDatabaseSelect1")),
      ctlDAORecordset1(Add<ctlDAORecordset>("ctlDAORecordset1")),
      ctlCodeFunction1(Add<ctlCodeFunction>("ctlCodeFunction1", CodeDialect::DAO)),
      ctlDAOField1(Add<ctlField>("ctlDAOField1", CodeDialect::DAO)),
      ctlOptionDatabase(Add<ctlOption>("ctlOptionDatabase")),
      cmbDatabase(Add<ui::ComboBox>("cmbDatabase")),
      cmbDatabaseObject(Add<ui::ComboBox>("cmbDatabaseObject")),
      ctlOptionRecordset(Add<ctlOption>("ctlOptionRecordset")),
      ctlOptionFields(Add<ctlOption>("ctlOptionFields")),
      ctlOptionQuery(Add<ctlOption>("ctlOptionQuery")),
      ctlOptionProcedure(Add<ctlOption>("ctlOptionProcedure")),
      lblType(Add<ui::Label>("lblType")),
      cmbScope(Add<ui::ComboBox>("cmbScope")),
      cmbType(Add<ui::ComboBox>("cmbType")),
      lblReturns(Add<ui::Label>("lblReturns")),
      cmbFunction(Add<ui::ComboBox>("cmbFunction")),
      lblName(Add<ui::Label>("lblName")),
      txtName(Add<ui::TextBox>("txtName")),
      lblArguments(Add<ui::Label>("lblArguments")),
      txtArguments(Add<ui::TextBox>("txtArguments")),
      lblProcedure(Add<ui::Label>("lblProcedure")),
      ctlOptionError(Add<ctlOption>("ctlOptionError")),
      ctlOptionStatus(Add<ctlOption>("ctlOptionStatus")),
      lblStatus(Add<ui::Label>("lblStatus")),
      cmbStatus(Add<ui::ComboBox>("cmbStatus")),
      chkTime(Add<ui::CheckBox>("chkTime")),
      txtCode(Add<ui::TextBox>("txtCode")),
      picFooter(Add<ui::PictureBox>("picFooter")),
      ctlErrorShow1(Add<ctlErrorShow>("ctlErrorShow1")),
      cmdNavBack(Add<ui::CommandButton>("cmdNavBack")),
      cmdNavNext(Add<ui::CommandButton>("cmdNavNext")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")),
      pages_(ctlCodeFunction1, ctlDAOField1) {
    // The handlers are connected after the layout, so the changes made there do not reach them.
    // pages_ is built on ctlCodeFunction1 and ctlDAOField1; members are initialised in the order
    // the class declares them, so it has to be declared after those two.
    ControlsSetUp();
    EventsConnect();
    OptionEventsConnect();
    FinishEventsConnect();
}

void frmCodeWizardDAO::Register() {
    QueryCache::Register();
    ToolDialogs::Register(FormName, [] { return std::make_shared<frmCodeWizardDAO>(); });
}

ui::PictureBox& frmCodeWizardDAO::picWizard(int step) const {
    // Finds a page by its index, 1 to StepCount. The elements exist only once StepPagesSetUp has
    // added them, so ControlsSetUp must call it before anything is placed on a numbered page.
    return Get<ui::PictureBox>("picWizard", step);
}
ui::Label& frmCodeWizardDAO::lblTitle(int step) const { return Get<ui::Label>("lblTitle", step); }
ui::Label& frmCodeWizardDAO::lblSubTitle(int step) const {
    return Get<ui::Label>("lblSubTitle", step);
}

// Layout -------------------------------------------------------------------------------------

// The form works in pixels; the positions below are the stored twips divided by 15.
void frmCodeWizardDAO::ControlsSetUp() {
    SetBorderStyle(ui::borderstyle::FixedDialog);
    SetScaleMode(PixelScale);
    // The form's own size stays in twips while its controls are placed in pixels: 7455 / 15 = 497
    // wide and 5400 / 15 = 360 high, which is where the footer ends (315 + 45).
    Move(0, 0, 7455, 5400);
    HeaderSetUp();
    IntroductionAndFinishSetUp();
    StepPagesSetUp();
    DatabaseOptionsSetUp();
    CodeOptionsSetUp();
    txtCode.SetContainer(&picWizard(7));
    txtCode.Move(8, 8, 482, 236);
    txtCode.SetMultiLine(true);
    txtCode.SetScrollBars(3);
    txtCode.SetLocked(true);
    txtCode.SetOLEDragMode(1);
    txtCode.Font().name = "Courier New";
    txtCode.SetText("[Code should appear here]\r\n");
    FooterSetUp();
    FinishPageSetUp();
}

void frmCodeWizardDAO::HeaderSetUp() {
    picHeader.SetBorderStyle(0);
    picHeader.SetBackColor(White);
    picHeader.SetTabStop(false);
    picHeader.Move(0, 0, 497, 60);
    picTitleLogo.SetContainer(&picHeader);
    picTitleLogo.SetTabStop(false);
    picTitleLogo.Move(443, 5, 49, 49);
}

void frmCodeWizardDAO::IntroductionAndFinishSetUp() {
    // Each of these pages covers the header and the step area together (60 + 253 = 313 high), so
    // picHeader has to be hidden while one of them is shown.
    for (ui::PictureBox* page : {&picIntroduction, &picFinish}) {
        page->SetBorderStyle(0);
        page->SetBackColor(White);
        page->SetTabStop(false);
        page->Move(0, 0, 497, 313);
    }
    picWatermark0.SetTabStop(false);
    // One watermark serves both pages: WizardShowStep changes its container, and since the pages
    // are the same size this position fits either. It ends at 164, clear of the texts that start
    // at 174.
    picWatermark0.Move(0, 0, 164, 313);
    for (ui::Label* label : {&lblIntroductionTitle, &lblIntroductionDescription})
        label->SetContainer(&picIntroduction);
    chkIntroduction.SetContainer(&picIntroduction);
    for (ui::Label* label : {&lblFinishTitle, &lblFinishDescription})
        label->SetContainer(&picFinish);
    lblIntroductionTitle.SetCaption("Welcome to the DAO Code Wizard");
    lblIntroductionTitle.Move(174, 14, 209, 41);
    lblIntroductionDescription.SetCaption(
        "This wizard will guide you through the generation of Data Access Objects (DAO) "
        "Code.\r\n\r\nTo continue, click Next.\r\n");
    lblIntroductionDescription.Move(174, 66, 281, 233);
    chkIntroduction.SetCaption("Don't show introduction again");
    chkIntroduction.Move(176, 288, 200, 17);
    lblFinishTitle.SetCaption("Completing the DAO Code Wizard");
    lblFinishTitle.Move(174, 14, 209, 41);
    lblFinishDescription.SetCaption(
        "You have successfully completed the DAO Code Wizard.\r\n\r\nThe code you have created "
        "can now be used by selecting  one of the following options and clicking the FINISH "
        "button, or can be dragged from the previous step directly into a code window.");
    lblFinishDescription.Move(174, 66, 281, 233);
}

void frmCodeWizardDAO::StepPagesSetUp() {
    // The titles sit in picHeader and not on their page, so hiding a page does not hide them;
    // WizardShowStep has to switch all three.
    for (int step = 1; step <= StepCount; ++step) {
        auto& page = AddElement<ui::PictureBox>("picWizard", step);
        page.SetBorderStyle(0);
        page.SetTabStop(false);
        page.Move(0, 60, 497, 253);
        auto& title = AddElement<ui::Label>("lblTitle", step);
        title.SetContainer(&picHeader);
        title.SetCaption(TitleCaptions[step - 1]);
        title.Font().bold = true;
        title.Move(22, 10, 353, 13);
        auto& subTitle = AddElement<ui::Label>("lblSubTitle", step);
        subTitle.SetContainer(&picHeader);
        subTitle.SetCaption(SubTitleCaptions[step - 1]);
        subTitle.SetWordWrap(true);
        subTitle.Move(41, 25, 392, 29);
    }
}

void frmCodeWizardDAO::FooterSetUp() {
    picFooter.SetBorderStyle(0);
    picFooter.SetTabStop(false);
    picFooter.Move(0, 315, 497, 45);
    for (ui::Control* inside : std::initializer_list<ui::Control*>{
             &ctlErrorShow1, &cmdNavBack, &cmdNavNext, &cmdCancel})
        inside->SetContainer(&picFooter);
    ctlErrorShow1.Move(16, 15, 225, 17);
    cmdNavBack.SetCaption("< &Back");
    cmdNavBack.SetEnabled(false);
    cmdNavBack.Move(252, 12, 75, 23);
    cmdNavNext.SetCaption("&Next >");
    cmdNavNext.SetDefault(true);
    cmdNavNext.Move(327, 12, 75, 23);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.Move(412, 12, 75, 23);
    // The pickers' own pages first, the footer's buttons last.
    ctlFlasher1.SetContainer(&picWizard(1));
    ctlFlasher1.Move(473, 4, 16, 16);
    ctlDatabaseSelect1.SetContainer(&picWizard(1));
    ctlDatabaseSelect1.SetCaption("Select:");
    ctlDatabaseSelect1.Move(8, 8, 460, 236);
    ctlDAORecordset1.SetContainer(&picWizard(2));
    ctlDAORecordset1.Move(8, 8, 482, 236);
    ctlCodeFunction1.SetContainer(&picWizard(3));
    ctlCodeFunction1.Move(48, 0, 398, 253);
    ctlDAOField1.SetContainer(&picWizard(4));
    ctlDAOField1.Move(8, 8, 482, 236);
}

void frmCodeWizardDAO::EventsConnect() {
    cmdNavNext.OnClick.Connect([this] { cmdNavNext_Click(); });
    cmdNavBack.OnClick.Connect([this] { cmdNavBack_Click(); });
    cmdCancel.OnClick.Connect([this] { cmdCancel_Click(); });
    OnQueryUnload.Connect([this](int&, int) { Form_QueryUnload(); });
    // Choosing a database counts as pressing Next. The id is stored first because cmdNavNext_Click
    // carries the whole step change through before it returns.
    ctlDatabaseSelect1.OnDatabaseSelected.Connect([this](const std::string&) {
        databaseId_ = ctlDatabaseSelect1.ProjectID();
        cmdNavNext_Click();
    });
    ctlDatabaseSelect1.OnDatabaseError.Connect([this](const std::string& sError, long) {
        StatusShow(sError, ctlErrorShow::ErrorIcon, 5);
    });
    ctlDatabaseSelect1.OnNoDatabases.Connect([this] {
        StatusShow("Start by selecting a database...", ctlErrorShow::InformationIcon, 10);
        ctlFlasher1.FlashStart(300, 10000);
    });
    // Makes the field page open files through userDatabase_, so that it shares the database kept
    // for the run. The lambda holds this form, so the opener must not be called once the form is
    // gone.
    ctlDAOField1.SetDatabaseOpener(
        [this](const std::string& path, const std::string& password) { return userDatabase_.Open(path, password); });
    ctlDAORecordset1.OnRecordsetSelected.Connect(
        [this](const std::shared_ptr<clsRecordset>&) { cmdNavNext_Click(); });
    // Allows effect 1, a copy, and nothing else, so dragging the code out leaves the text in the
    // box.
    txtCode.OnOLEStartDrag.Connect([](ui::DataObject&, long& allowedEffects) { allowedEffects = 1; });
}

// Opening ------------------------------------------------------------------------------------

void frmCodeWizardDAO::ShowMe() {
    vb::ErrorTrap trap(FormName, "ShowMe");
    std::string showIntroduction;
    // Each action has its own trap, so one that fails need not keep the next from running. A
    // setting that was never saved reads as "Yes"; any text other than exactly that starts the
    // wizard at step 1.
    trap([&] {
        showIntroduction = registry::GetSetting(Connect::AddinTitle, FormName, "ShowIntroduction", "Yes");
    });
    trap([&] {
        currentStep_ = showIntroduction == "Yes" ? IntroductionPage : 1;
        // The box asks not to show the introduction, so it is the reverse of the setting: "Yes"
        // leaves it unticked. Form_QueryUnload reverses it again when saving.
        chkIntroduction.SetValue(showIntroduction == "Yes" ? ui::checkvalue::Unchecked
                                                           : ui::checkvalue::Checked);
    });
    trap([&] {
        // StepEnter refreshes this picker when Next leaves the introduction; a start at step 1
        // does not pass through it, so the refresh is done here.
        if (currentStep_ == 1) ctlDatabaseSelect1.Refresh();
    });
    trap([&] { mHwnd = OwnerHWnd(); });
    trap([&] {
        if (Connect && Connect->Messages)
            Connect->Messages->AddItem("LoadTime: " +
                                       vb::Format(vb::Timer() - basWizard::StartTime, "0.00"));
    });
    trap([&] { CodeOptionsDefaults(); });
    trap([&] { VariableListsFill(); });
    trap([&] { WizardShowStep(currentStep_); });
    // Comes after the defaults and the filled lists, which would otherwise overwrite what is
    // loaded, and before Show, so that the form appears with the choices in place.
    trap([&] { SettingsLoad(); });
    trap([&] { Show(); });
    trap([&] { DoEventsOnce(); });
    trap([&] { SetTBTabStops(txtCode, {10, 20, 30, 40, 50}); });
}

bool frmCodeWizardDAO::SetTBTabStops(ui::TextBox& textBox, const std::vector<long>& tabStops) {
    textBox.SetTabStops(tabStops);
    return true;
}

void frmCodeWizardDAO::CodeOptionsDefaults() {
    cmbType.SetListIndex(0);
    cmbFunction.SetListIndex(0);
    cmbScope.SetListIndex(1);
    cmbStatus.SetListIndex(0);
}

// The names of a variable holding the database's path, and of an opened database object, one
// per scope.
void frmCodeWizardDAO::VariableListsFill() {
    clsNaming& naming = basNaming::CurrentNaming();
    for (auto [list, type] : {std::pair{&cmbDatabase, "String"}, std::pair{&cmbDatabaseObject, "Object"}}) {
        // Cleared first so that a repeated call does not double the entries. Each list then holds
        // one name under the global, module and local prefix, in that order, so the position of an
        // entry tells its scope.
        list->Clear();
        std::string name = naming.NameVariable(type, "Database");
        for (const std::string* prefix : {&naming.PrefixGlobal, &naming.PrefixModule, &naming.PrefixLocal})
            list->AddItem(*prefix + name);
    }
}

// Pages --------------------------------------------------------------------------------------

void frmCodeWizardDAO::WizardShowStep(int step) {
    vb::ErrorTrap trap(FormName, "WizardShowStep");
    // Moves a control out of view as well as hiding it. Showing sets left to 0, so the titles need
    // their 22 and 41 set again afterwards; these repeat the values in StepPagesSetUp and must
    // change with them.
    auto place = [](ui::Control& control, bool shown) {
        control.SetLeft(shown ? 0 : HiddenLeft);
        control.SetVisible(shown);
    };
    if (step == IntroductionPage) {
        trap([&] { picWatermark0.SetContainer(&picIntroduction); });
        trap([&] { place(picIntroduction, true); });
        trap([&] { place(picFinish, false); });
        trap([&] { place(picHeader, false); });
        trap([&] { cmdNavBack.SetEnabled(false); });
    } else if (step == FinishPage) {
        trap([&] { picWatermark0.SetContainer(&picFinish); });
        trap([&] { place(picIntroduction, false); });
        trap([&] { place(picFinish, true); });
        trap([&] { place(picHeader, false); });
        trap([&] { cmdNavBack.SetEnabled(true); });
        trap([&] { cmdNavNext.SetCaption("Finish"); });
    } else {
        trap([&] { cmdNavNext.SetCaption("&Next >"); });
        trap([&] { cmdNavBack.SetEnabled(true); });
        trap([&] { place(picIntroduction, false); });
        trap([&] { place(picFinish, false); });
        trap([&] { place(picHeader, true); });
    }
    // On the introduction and finish pages no i equals step, so all the numbered pages and their
    // titles are hidden. For step 3, only page 3 and its two labels are shown.
    for (int i = 1; i <= StepCount; ++i) {
        if (i != step) {
            trap([&] { place(picWizard(i), false); });
            trap([&] { place(lblTitle(i), false); });
            trap([&] { place(lblSubTitle(i), false); });
        } else {
            trap([&] { place(picWizard(i), true); });
            trap([&] { place(lblTitle(i), true); });
            trap([&] { place(lblSubTitle(i), true); });
            trap([&] { lblTitle(i).SetLeft(22); });
            trap([&] { lblSubTitle(i).SetLeft(41); });
            trap([&] { basWizard::FocusFirstControl(*this, picWizard(i)); });
        }
    }
}

// Next ---------------------------------------------------------------------------------------

void frmCodeWizardDAO::cmdNavNext_Click() {
    vb::ErrorTrap trap(FormName, "cmdNavNext_Click");
    // Stays false when StepLeave refuses or fails, so neither moves the wizard on.
    bool left = false;
    trap([&] { left = StepLeave(); });
    if (!left) return;
    // Here the button reads "Finish". The form unloads only when WizardFinish reports success;
    // otherwise it stays open for another attempt.
    if (currentStep_ == FinishPage) {
        bool placed = false;
        trap([&] { placed = WizardFinish(); });
        if (placed) trap([&] { Unload(); });
        return;
    }
    trap([&] { StepChoose(); });
    // Fills the new page before WizardShowStep brings it into view, so its earlier content is not
    // shown first.
    trap([&] { StepEnter(); });
    trap([&] { DoEventsOnce(); });
    trap([&] { WizardShowStep(currentStep_); });
    // StepEnter painted the grid while its page was still hidden, so it is painted again once the
    // page is in view and waiting events are handled.
    if (currentStep_ == 4) {
        trap([&] { DoEventsOnce(); });
        trap([&] { pages_.Grid().Repaint(); });
    }
}

void frmCodeWizardDAO::StatusShow(const std::string& text, int icon, double seconds) {
    ctlErrorShow1.ShowError(text, icon, seconds);
}

bool frmCodeWizardDAO::StepLeave() {
    // Gives the false that StepLeave passes on. Every refusal comes before currentStep_ is
    // changed, so a refused page stays the current one.
    auto refuse = [this](const char* message) {
        StatusShow(message, ctlErrorShow::ErrorIcon, 5);
        return false;
    };
    switch (currentStep_) {
    case 1:
        if (ctlDatabaseSelect1.ProjectPath().empty()) return refuse("Please select a database.");
        break;
    case 2:
        if (!ctlDAORecordset1.Recordset()) return refuse("Please select a table or query.");
        RecordsetSelected();
        break;
    case 3:
        if (const char* refusal = pages_.FunctionPageRefusal()) return refuse(refusal);
        CodeFunctionSelected();
        // Without a fields step page 4 is never shown, so its grid is refreshed here and tested by
        // PassedFieldPageRefusal instead. The increments pass over steps and StepChoose adds the
        // last one: with neither options page, 3 becomes 6 here and 7 there; with database
        // options, 4 here and 5 there.
        if (!fieldsStep_) {
            pages_.Grid().Refresh();
            if (const char* refusal = pages_.PassedFieldPageRefusal()) return refuse(refusal);
            ++currentStep_;
            if (!databaseOptionsStep_) {
                ++currentStep_;
                if (!codeOptionsStep_) ++currentStep_;
            }
        }
        break;
    case 4:
        if (const char* refusal = pages_.FieldPageRefusal()) return refuse(refusal);
        // With code options but no database options, 4 becomes 5 here and StepChoose makes it 6.
        if (!databaseOptionsStep_) {
            ++currentStep_;
            if (!codeOptionsStep_) ++currentStep_;
        }
        break;
    case 5:
        StatusCodeAllow();
        if (codeOptionsStep_) CodeOptionsPrepare();
        else ++currentStep_;
        break;
    default:
        break;
    }
    return true;
}

// "Create status code" counts the records first, which a forward-only recordset cannot come back
// from: while ForwardOnly is chosen the group is unticked and disabled.
void frmCodeWizardDAO::StatusCodeAllow() {
    bool forwardOnly = optRecordset(3).Value();
    if (forwardOnly) ctlOptionStatus.SetValue(0);
    ctlOptionStatus.SetEnabled(!forwardOnly);
}

void frmCodeWizardDAO::CodeOptionsPrepare() {
    // The name stays empty without a chosen recordset, and the procedure option is then disabled.
    // Whatever txtName held is replaced each time this runs.
    std::string name;
    if (auto recordset = ChosenRecordset())
        name = pages_.Chooser().ProcedureName(recordset->SimpleName());
    txtName.SetText(name);
    ProcedureHeaderShow();
    ProcedureDetails();
    ctlOptionProcedure.SetEnabled(!name.empty());
}

void frmCodeWizardDAO::StepChoose() {
    // Must run after StepLeave, which has already moved currentStep_ to the last step to be passed
    // over; adding one then lands on the step to show.
    if (currentStep_ == IntroductionPage) currentStep_ = 1;
    else if (currentStep_ == 7) currentStep_ = FinishPage;
    else ++currentStep_;
}

void frmCodeWizardDAO::StepEnter() {
    // Runs only on the way forward, with currentStep_ already the new step. Back does not come
    // here, so returning from the finish page shows the code made earlier, while entering step 7
    // by Next makes it anew.
    switch (currentStep_) {
    case 1:
        ctlDatabaseSelect1.Refresh();
        break;
    case 2:
        // The credentials and the path come from page 1, and Refresh comes last so that the picker
        // has all of them by then.
        ctlDAORecordset1.DBPassword = ctlDatabaseSelect1.DBPassword;
        ctlDAORecordset1.DBUsername = ctlDatabaseSelect1.DBUsername;
        ctlDAORecordset1.SetDatabase(ctlDatabaseSelect1.ProjectPath());
        ctlDAORecordset1.Refresh();
        break;
    case 3:
        // StepLeave lets nothing past page 2 without a recordset, so one is chosen by now. Both
        // setups run before the chooser is refreshed.
        DAOFindFirstSetup(ctlDatabaseSelect1.ProjectPath(), vb::NotNothing(ChosenRecordset()));
        DAOSeekSetup(ctlDatabaseSelect1.ProjectPath(), vb::NotNothing(ChosenRecordset()));
        pages_.Chooser().Refresh();
        break;
    case 4:
        pages_.Grid().Repaint();
        break;
    case 7:
        CodeCreate();
        break;
    case FinishPage:
        WizardFinishSetup();
        break;
    default:
        break;
    }
}

// Back and closing ---------------------------------------------------------------------------

void frmCodeWizardDAO::cmdNavBack_Click() {
    // Undoes the skipping of StepLeave: from 7 it goes to the nearest earlier step whose flag is
    // set, or to 3 when none is. With only fieldsStep_ set, 7 leads back to 4. The page being left
    // is not checked, and on the introduction the step stays as it is.
    int step = currentStep_;
    switch (currentStep_) {
    case FinishPage: step = 7; break;
    case 1: step = IntroductionPage; break;
    case 2: case 3: case 4: step = currentStep_ - 1; break;
    case 5: step = fieldsStep_ ? 4 : 3; break;
    case 6: step = databaseOptionsStep_ ? 5 : fieldsStep_ ? 4 : 3; break;
    case 7: step = codeOptionsStep_ ? 6 : databaseOptionsStep_ ? 5 : fieldsStep_ ? 4 : 3; break;
    default: break;
    }
    currentStep_ = step;
    WizardShowStep(currentStep_);
}

void frmCodeWizardDAO::cmdCancel_Click() { Unload(); }

// Whatever closes the dialog saves the choices and the introduction setting; it never cancels.
void frmCodeWizardDAO::Form_QueryUnload() {
    vb::ErrorTrap trap(FormName, "Form_QueryUnload");
    // Hiding the form and letting events run takes the window off the screen before the saving
    // starts; the controls still hold their values, which the saving reads.
    trap([&] { Hide(); });
    trap([&] { DoEventsOnce(); });
    trap([&] { SettingsSave(); });
    trap([&] {
        registry::SaveSetting(Connect::AddinTitle, FormName, "ShowIntroduction",
                              chkIntroduction.Value() == ui::checkvalue::Checked ? "No" : "Yes");
    });
    // Drops only the wizard's own hold; a shared_ptr kept elsewhere would still keep the database
    // object alive.
    trap([&] { userDatabase_.Close(); });
}

// Handlers of this form can run inside this call, so currentStep_ may differ when it returns; read
// the member again instead of keeping a copy across it.
void frmCodeWizardDAO::DoEventsOnce() { ui::DoEvents(); }

// Null until a table or query is picked, so a caller has to test it or run only after StepLeave
// has passed page 2.
std::shared_ptr<clsRecordset> frmCodeWizardDAO::ChosenRecordset() { return ctlDAORecordset1.Recordset(); }

}  // namespace qv
