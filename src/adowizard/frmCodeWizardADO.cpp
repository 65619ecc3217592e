/*
 * Runs the ADO code wizard dialog as a sequence of steps held in currentStep_. Next has LeaveStep
 * check the shown page and pass over pages that do not apply, moves the number on, lets EnterStep
 * fill the new page and then shows it through WizardShowStep. Back moves the number and shows the
 * page without filling it again. Four flags, lowered according to the chosen function, decide
 * which of pages 4 to 7 take part, in both directions. Closing hides the dialog and saves the
 * settings once.
 */
#include "adowizard/frmCodeWizardADO.h"

#include "adowizard/AdoWizardShared.h"
#include "adowizard/ConnectionOptionRules.h"
#include "codegen/CodeFunctionChoice.h"
#include "codegen/FieldChoice.h"
#include "datasource/ctlADOConnection.h"
#include "datasource/ctlADORecordset.h"
#include "host/Connect.h"
#include "host/ToolDialogs.h"
#include "host/UserSettings.h"
#include "host/basStringFunctions.h"
#include "host/basWizard.h"
#include "host/ctlErrorShow.h"
#include "host/ctlFlasher.h"
#include "host/ctlOption.h"
#include "naming/clsField.h"
#include "naming/clsRecordset.h"
#include "platform/ado/Connection.h"
#include "platform/ui/EventLoop.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Format.h"

namespace qv {

namespace {

using AdoWizard::Module;
constexpr double ShownLeft = 0;
using AdoWizard::HiddenLeft;
constexpr double TitleLeft = 22 * 15;
constexpr double SubTitleLeft = 41 * 15;
constexpr double ErrorSeconds = 5;

using AdoWizard::Between;

// Position and visibility change together: a panel put away is both moved to HiddenLeft and made
// invisible.
void PanelShow(ui::Control& panel, bool shown) {
    panel.SetLeft(shown ? ShownLeft : HiddenLeft);
    panel.SetVisible(shown);
}

}  // namespace

frmCodeWizardADO::~frmCodeWizardADO() = default;

void frmCodeWizardADO::Register() {
    ToolDialogs::Register(Module, [] { return std::make_shared<frmCodeWizardADO>(); });
}

void frmCodeWizardADO::EventsConnect() {
    cmdNavNext.OnClick.Connect([this] { cmdNavNext_Click(); });
    cmdNavBack.OnClick.Connect([this] { cmdNavBack_Click(); });
    cmdCancel.OnClick.Connect([this] { Unload(); });
    OnQueryUnload.Connect([this](int&, int) { CloseSequence(); });
    ctlADOConnection1.OnNoConnections.Connect([this] {
        ctlErrorShow1.ShowError("Start by creating a connection...", ctlErrorShow::InformationIcon, 10);
        ctlFlasher1.FlashStart(300, 10000);
    });
    // Selecting a connection or a recordset acts as a click on Next, so it passes through the same
    // checks and the same guard against nested runs.
    ctlADOConnection1.OnConnectionSelected.Connect([this](const std::string&) { cmdNavNext_Click(); });
    ctlADORecordset1.OnRecordsetSelected.Connect([this](const std::shared_ptr<clsRecordset>&) { cmdNavNext_Click(); });
    ctlADORecordset1.OnRecordsetError.Connect([this](const std::string& text) { ShowError(text); });
    chkSystem.OnClick.Connect(
        [this] { ctlADORecordset1.SetShowSystemObjects(chkSystem.Value() != ui::checkvalue::Unchecked); });
    ctlOptionProcedure.OnClick.Connect([this] { ctlOptionProcedure_Click(); });
    // The type list shares the option's handler because its text decides whether a return type can
    // be chosen.
    cmbType.OnClick.Connect([this] { ctlOptionProcedure_Click(); });
    cmbScope.OnClick.Connect([this] { ProcedureHeaderShow(); });
    cmbFunction.OnClick.Connect([this] { ProcedureHeaderShow(); });
    txtName.OnChange.Connect([this] { ProcedureHeaderShow(); });
    txtArguments.OnChange.Connect([this] { ProcedureHeaderShow(); });
    ctlOptionStatus.OnClick.Connect([this] { ctlOptionStatus_Click(); });
    // The index is captured by value, since the handlers run long after these loops have ended.
    for (int i = 0; i <= 2; ++i) optConnection(i).OnClick.Connect([this, i] { optConnection_Click(i); });
    for (int i = 0; i <= 1; ++i) optQuery(i).OnClick.Connect([this, i] { optQuery_Click(i); });
    for (int i = 0; i <= 3; ++i) optCodeComplete(i).OnClick.Connect([this, i] { optCodeComplete_Click(i); });
    cmbCodeDrop.OnClick.Connect([this] { DestinationCheck(); });
    txtComponent.OnChange.Connect([this] { DestinationCheck(); });
}

void frmCodeWizardADO::ShowMe() {
    vb::ErrorTrap trap(Module, "ShowMe");
    // "Yes" stands if the setting cannot be read, so the introduction is then shown.
    std::string showIntroduction = "Yes";
    trap([&] { showIntroduction = UserSettings::Read(Module, UserSettings::ShowIntroduction.key, UserSettings::ShowIntroduction.defaultValue); });
    const bool introduction = showIntroduction == "Yes";
    currentStep_ = introduction ? IntroductionStep : 1;
    // The box has the opposite sense of the setting: checked means the introduction is skipped.
    // CloseSequence writes it back the same way round, checked as "No".
    trap([&] { chkIntroduction.SetValue(introduction ? ui::checkvalue::Unchecked : ui::checkvalue::Checked); });
    // Without the introduction the dialog opens straight on page 1, and EnterStep is not run for
    // it. The connection list is therefore filled here, as EnterStep would do after the
    // introduction.
    if (currentStep_ == 1) {
        trap([&] { ctlADOConnection1.VBInstance = VBInstance; });
        trap([&] { ctlADOConnection1.Refresh(); });
    }
    trap([&] {
        if (Connect && Connect->Messages)
            Connect->Messages->AddItem("LoadTime: " + vb::Format(vb::Timer() - basWizard::StartTime, "0.00"));
    });
    trap([&] { cmbType.SetListIndex(0); });
    trap([&] { cmbFunction.SetListIndex(0); });
    trap([&] { cmbScope.SetListIndex(1); });
    trap([&] { cmbStatus.SetListIndex(0); });
    trap([&] { ConnectionCombosFill(); });
    trap([&] { WizardShowStep(currentStep_); });
    trap([&] { SettingsLoad(); });
    trap([&] { Show(ui::showmode::Modeless); });
    trap([&] { ui::DoEvents(); });
}

void frmCodeWizardADO::WizardShowStep(int iStep) {
    const bool finish = iStep == FinishStep;
    const bool introduction = iStep == IntroductionStep;
    // One watermark picture serves both the introduction and the finish panel, so it is moved into
    // the one about to be shown.
    picWatermark0.SetContainer(finish ? &picFinish : &picIntroduction);
    PanelShow(picIntroduction, introduction);
    PanelShow(picFinish, finish);
    picHeader.SetVisible(!finish && !introduction);
    cmdNavBack.SetEnabled(!introduction);
    if (finish) {
        cmdNavNext.SetCaption("Finish");
    } else if (!introduction) {
        cmdNavNext.SetCaption("&Next >");
        // A page always offers Next, also after the finish panel's name check disabled it.
        cmdNavNext.SetEnabled(true);
    }
    for (int page = 1; page <= PageCount; ++page) {
        const bool shown = page == iStep;
        PanelShow(picStep(page), shown);
        lblTitle(page).SetLeft(shown ? TitleLeft : HiddenLeft);
        lblTitle(page).SetVisible(shown);
        lblSubTitle(page).SetLeft(shown ? SubTitleLeft : HiddenLeft);
        lblSubTitle(page).SetVisible(shown);
        if (shown) FocusFirstControl(picStep(page));
    }
}

// Gives the focus to the first visible tab stop placed directly on the page. Controls nested in a
// frame are passed over, because their container is the frame and not the page.
void frmCodeWizardADO::FocusFirstControl(ui::PictureBox& page) {
    vb::ErrorTrap trap(Module, "FocusFirstControl");
    for (const auto& control : Controls()) {
        bool candidate = true;
        trap.Ignore([&] { candidate = control->Container() == &page && control->Visible() && control->TabStop(); });
        if (!candidate) continue;
        trap.Ignore([&] { control->SetFocus(); });
        return;
    }
}

void frmCodeWizardADO::ShowError(const std::string& text) {
    ctlErrorShow1.ShowError(text, ctlErrorShow::ErrorIcon, ErrorSeconds);
}

std::shared_ptr<clsRecordset> frmCodeWizardADO::Chosen() { return ctlADORecordset1.Recordset(); }

std::string frmCodeWizardADO::ConnectionProvider() {
    const auto connection = ctlADOConnection1.Connection();
    // Error 91 is VB's "Object variable not set", raised here instead of dereferencing a null
    // connection.
    if (!connection) throw vb::Error(91);
    return connection->Provider();
}

void frmCodeWizardADO::cmdNavNext_Click() {
    // NextSteps calls DoEvents, which can deliver another click or a selection event while a move
    // is under way. Without this guard such an event would advance the wizard a second time.
    if (nextRunning_) return;
    nextRunning_ = true;
    NextSteps();
    nextRunning_ = false;
}

void frmCodeWizardADO::NextSteps() {
    vb::ErrorTrap trap(Module, "cmdNavNext_Click");
    // Kept as the step to return to, because LeaveStep may already have raised currentStep_ past
    // skipped pages when an error is cancelled.
    const int shownStep = currentStep_;
    bool leaves = false;
    trap([&] { leaves = LeaveStep(); });
    // A plain refusal ends here with the page still shown. A cancelled error goes on to the check
    // below, which puts the step number back.
    if (!leaves && !trap.Cancelled()) return;
    // The number is 6 here after leaving page 6, and also when page 6 was skipped and page 7 comes
    // next. If page 7 is skipped too, the number is already 7 and no procedure name is proposed.
    if (currentStep_ == 6) trap([&] { ProcedureProposal(); });
    trap([&] {
        if (currentStep_ == IntroductionStep) {
            currentStep_ = 1;
        } else if (currentStep_ == PageCount) {
            currentStep_ = FinishStep;
        } else if (currentStep_ >= 1) {
            ++currentStep_;
        }
    });
    if (trap.Cancelled()) {
        currentStep_ = shownStep;
        return;
    }
    // Tests the step that was shown, not currentStep_, which the block above may have changed.
    if (shownStep == FinishStep) {
        trap([&] { WizardFinish(); });
        return;
    }
    // The page is filled while the old one is still visible, so a cancelled error during filling
    // can simply restore the old number.
    trap([&] { EnterStep(); });
    trap([&] { ui::DoEvents(); });
    trap([&] { WizardShowStep(currentStep_); });
    // A cancelled report leaves the panel that is still shown current.
    if (trap.Cancelled()) currentStep_ = shownStep;
}

// Returns true when the wizard may move on. Skipped pages are added to currentStep_ here, but the
// step to the next page itself is left to NextSteps.
bool frmCodeWizardADO::LeaveStep() {
    switch (currentStep_) {
    case 1:
        if (!ctlADOConnection1.Connection()) {
            ShowError("Please select a connection.");
            return false;
        }
        return true;
    case 2:
        if (!Chosen()) {
            ShowError("Please select a table or query.");
            return false;
        }
        // A true result from RecordsetSelected keeps the wizard on page 2.
        return !RecordsetSelected();
    case 3:
        if (const char* refusal = pages_.FunctionPageRefusal()) {
            ShowError(refusal);
            return false;
        }
        // Must run before the lines below, since it sets fieldsStep_ and the other flags that
        // SkipForwardFrom reads.
        CodeFunctionSelected();
        // When the field page is passed over, its own check in case 4 is not reached, so the grid
        // is refreshed and checked now.
        if (!fieldsStep_) {
            pages_.Grid().Refresh();
            if (const char* refusal = pages_.PassedFieldPageRefusal()) {
                ShowError(refusal);
                return false;
            }
        }
        SkipForwardFrom(4);
        return true;
    case 4:
        if (const char* refusal = pages_.FieldPageRefusal()) {
            ShowError(refusal);
            return false;
        }
        SkipForwardFrom(5);
        return true;
    case 5:
        SkipForwardFrom(6);
        return true;
    case 6:
        SkipForwardFrom(7);
        return true;
    default:
        return true;
    }
}

bool frmCodeWizardADO::PageApplies(int page) const {
    switch (page) {
    case 4: return fieldsStep_;
    case 5: return connectionOptionsStep_;
    case 6: return parametersStep_;
    case 7: return codeOptionsStep_;
    default: return true;
    }
}

// Adds one for each consecutive page that does not apply, leaving the number just before the
// target. Leaving page 3 with pages 4 and 5 off and page 6 on raises currentStep_ from 3 to 5, and
// the increment in NextSteps makes it 6.
void frmCodeWizardADO::SkipForwardFrom(int page) {
    for (; page <= 7 && !PageApplies(page); ++page) ++currentStep_;
}

void frmCodeWizardADO::ProcedureProposal() {
    vb::ErrorTrap trap(Module, "cmdNavNext_Click");
    std::string name;
    trap([&] { name = pages_.Chooser().ProcedureName(Chosen()->SimpleName()); });
    trap([&] { txtName.SetText(name); });
    trap([&] { ProcedureHeaderShow(); });
    trap([&] { ProcedureDetails(); });
    // The procedure option is offered only when the chooser supplied a name; ProcedureWanted reads
    // this enabled state later.
    trap([&] { ctlOptionProcedure.SetEnabled(!name.empty()); });
}

// Prepares the page that is about to be shown. It runs on the way forward only, so going back
// keeps what the user entered.
void frmCodeWizardADO::EnterStep() {
    switch (currentStep_) {
    case 1:
        ctlADOConnection1.VBInstance = VBInstance;
        ctlADOConnection1.Refresh();
        break;
    case 2: {
        // The type, the Data Environment and the connection are all handed over before Refresh.
        // For an ordinary connection the environment is set to null, so one from an earlier choice
        // does not linger.
        const bool dataEnvironment = ctlADOConnection1.ConnectionSource() == 1;
        ctlADORecordset1.SetConnectionType(dataEnvironment ? 1 : 0);
        ctlADORecordset1.SetDataEnvironment(dataEnvironment ? ctlADOConnection1.DataEnvSelected() : nullptr);
        ctlADORecordset1.SetConnection(ctlADOConnection1.Connection());
        ctlADORecordset1.Refresh();
        break;
    }
    case 3:
        // The details are read before the chooser is refreshed, and CodeFunctionSelected later
        // relies on the recordset's type and parameters.
        RecordsetReadDetails();
        pages_.Chooser().Refresh();
        break;
    case 4:
        pages_.Grid().Refresh();
        pages_.Grid().Repaint();
        break;
    case 5: {
        const auto rs = Chosen();
        RecordsetSetupCursors();
        RecordsetSetupLocks();
        RecordsetSetupOptions(rs);
        break;
    }
    case 6:
        // A routine of several of its name is named with its argument types: Parameters.Refresh
        // reads that one's parameters.
        optParameters(1).SetEnabled(ConnectionOptionRules::ParametersRefreshOffered(ConnectionProvider()));
        // The first method is selected again on each entry, so a "Refresh" choice made for another
        // provider cannot stay selected after its button is disabled.
        optParameters(0).SetValue(true);
        break;
    case 7:
        StatusCodeAllowApply();
        break;
    case PageCount:
        CodeCreate();
        break;
    case FinishStep:
        WizardFinishSetup();
        break;
    default:
        break;
    }
}

void frmCodeWizardADO::cmdNavBack_Click() {
    vb::ErrorTrap trap(Module, "cmdNavBack_Click");
    trap([&] {
        if (currentStep_ == FinishStep) {
            currentStep_ = PageCount;
        } else if (currentStep_ == 1) {
            currentStep_ = IntroductionStep;
        } else if (Between(currentStep_, 2, 4)) {
            --currentStep_;
        } else if (Between(currentStep_, 5, PageCount)) {
            // Looks for the nearest earlier page that applies and goes no further back than page
            // 3. From page 7 with pages 6 and 5 off and page 4 on, it tries 6, then 5, and stops
            // at 4.
            int page = currentStep_ - 1;
            while (page >= 4 && !PageApplies(page)) --page;
            currentStep_ = page;
        }
    });
    trap([&] { WizardShowStep(currentStep_); });
}

// Works out from the function code and the object kind which later pages apply and which option
// groups are enabled. For code 26 on kind 3 all four flags end up false, so SkipForwardFrom(4)
// raises the step from 3 to 7 and the next page is the one after 7.
void frmCodeWizardADO::CodeFunctionSelected() {
    vb::ErrorTrap trap(Module, "CodeFunctionSelected");
    int sub = 0;
    std::string main;
    std::shared_ptr<clsRecordset> rs;
    trap([&] {
        sub = pages_.Chooser().FunctionSub();
        main = pages_.Chooser().FunctionMain();
        rs = Chosen();
    });
    // These three start as true each time, so an earlier choice of function leaves no trace.
    // parametersStep_ is not raised here; this method can only lower it.
    fieldsStep_ = codeOptionsStep_ = connectionOptionsStep_ = true;
    trap([&] { ctlOptionFields.SetEnabled(true); });
    if (sub == 12 || sub == 13 || sub == 20 || Between(sub, 23, 26)) {
        fieldsStep_ = false;
        trap([&] { ctlOptionFields.SetEnabled(false); });
    }
    if (Between(sub, 24, 31)) codeOptionsStep_ = false;
    trap([&] {
        // Codes 24 to 26 lose the connection options only for kind 3, while codes 27 to 31 lose
        // them for any kind.
        if ((Between(sub, 24, 26) && rs->iType() == 3) || Between(sub, 27, 31)) connectionOptionsStep_ = false;
    });
    if (parametersStep_ && Between(sub, 26, 31)) parametersStep_ = false;
    trap([&] {
        // SQL text is possible for kinds 1 and 2 only, and the next line withdraws it for a kind 2
        // object with parameters. The later conditions can only disable the group further.
        ctlOptionQuery.SetEnabled(rs->iType() == 1 || rs->iType() == 2);
        if (rs->iType() == 2 && rs->HasParameters) ctlOptionQuery.SetEnabled(false);
    });
    trap([&] {
        if (main == "Find" && basStringFunctions::TextBefore(pages_.Chooser().FindMethod(), ":") == "Query")
            ctlOptionQuery.SetEnabled(false);
    });
    if (Between(sub, 24, 26)) trap([&] { ctlOptionQuery.SetEnabled(false); });
    // Stands before the early return below, so the columns are set even when the field page is
    // skipped.
    trap([&] { pages_.Grid().SetupColumns(sub == 31); });
    trap([&] {
        if (!rs->ReturnsRecords || !fieldsStep_) return;
        if (main == "Class") {
            // The declaration goes to the grid and to every field already read, before Refresh, so
            // both agree on it.
            const int declaration = pages_.Chooser().PropertyDeclaration();
            pages_.Grid().SetPropertyDeclaration(declaration);
            for (const auto& field : rs->Fields) field->PropertyDeclaration(declaration);
        }
        pages_.Grid().Refresh();
    });
    // A Data Environment brings its own connection, so there is no opening method to choose.
    trap([&] { ctlOptionConnection.SetEnabled(ctlADOConnection1.ConnectionSource() != 1); });
}

// The enabled state is tested as well, because an option button can keep its value while its group
// is disabled.
bool frmCodeWizardADO::OpensSqlText() const { return ctlOptionQuery.Enabled() && optQuery(1).Value(); }

// Counts the option only if its page takes part and its group is enabled; a value left on a
// skipped page is ignored. StatusWanted follows the same rule.
bool frmCodeWizardADO::ProcedureWanted() const {
    return codeOptionsStep_ && ctlOptionProcedure.Enabled() && ctlOptionProcedure.Value() != 0;
}

bool frmCodeWizardADO::StatusWanted() const {
    return codeOptionsStep_ && ctlOptionStatus.Enabled() && ctlOptionStatus.Value() != 0;
}

void frmCodeWizardADO::ctlOptionProcedure_Click() {
    // Every type except "Sub" is treated as returning a value.
    const bool function = cmbType.Text() != "Sub";
    cmbFunction.SetEnabled(function);
    lblReturns.SetEnabled(function);
    ProcedureHeaderShow();
}

void frmCodeWizardADO::ctlOptionStatus_Click() {
    const bool loop = pages_.Chooser().FunctionMain() == "Loop";
    lblStatus.SetEnabled(loop);
    cmbStatus.SetEnabled(loop);
}

// Index 1 shows the list for the connect string variable and index 2 the one for the connection
// object; index 0 hides both.
void frmCodeWizardADO::optConnection_Click(int index) {
    cmbConnection.SetVisible(index == 1);
    cmbConnectionObject.SetVisible(index == 2);
}

void frmCodeWizardADO::optQuery_Click(int index) { ctlOptionRecordsetOption.SetEnabled(index == 0); }

void frmCodeWizardADO::CloseSequence() {
    if (closed_) return;
    // Set before DoEvents, so a second unload request delivered there returns at once and the
    // settings are not saved twice.
    closed_ = true;
    Hide();
    ui::DoEvents();
    SettingsSave();
    vb::ErrorTrap trap(Module, "SettingsSave");
    trap([&] {
        UserSettings::Write(Module, UserSettings::ShowIntroduction.key,
                               chkIntroduction.Value() == ui::checkvalue::Checked ? "No" : "Yes");
    });
    // Comes last and ignores errors, so a file that cannot be closed does not hold up the
    // unloading.
    trap.Ignore([&] { jetFile_.Close(); });
}

}  // namespace qv
