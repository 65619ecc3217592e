#pragma once
// The ADO code wizard: an introduction, eight pages and a finish panel. The user picks a
// connection (page 1), a table, view, procedure or Data Environment command (2), the function of
// the code (3), its fields (4), how it opens the connection and the recordset (5), how it
// recreates parameters (6) and whether it is wrapped in a procedure with status code (7); page 8
// shows the code and the finish panel places it.
//
// Pages 1, 2, 3 and 8 always apply; 4 to 7 while their flag is on. The flags are worked out when
// page 3 is left with Next (CodeFunctionSelected), ParametersStep also when the object is read.
// Next checks the page it leaves, skips the pages that do not apply, does the entering work of
// the new page and shows it; Back does no check and no entering work. A Next that arrives while
// one is running (a click let through while window messages run) is ignored.
//
// The choices of "Open connection method", its two names, "Reference fields by" and the loop type
// are kept in the settings store, with "ShowIntroduction"; they are saved however the dialog
// closes.
#include <memory>
#include <string>

#include "adowizard/AdoGeneratorChoices.h"
#include "codegen/CodeOptions.h"
#include "codegen/CodeSections.h"
#include "daowizard/UserDatabase.h"
#include "datasource/CodeFunctionPages.h"
#include "host/ToolDialog.h"
#include "host/UserSettings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"

namespace qv {

class clsRecordset;
class ctlADOConnection;
class ctlADORecordset;
class ctlCodeFunction;
class ctlField;
class ctlErrorShow;
class ctlFlasher;
class ctlOption;

class frmCodeWizardADO : public ToolDialog {
public:
    static constexpr int IntroductionStep = -1;
    static constexpr int FinishStep = -2;
    static constexpr int PageCount = 8;

    frmCodeWizardADO();
    ~frmCodeWizardADO() override;

    // Makes the dialog known to the add-in object under its form name (a new one per opening).
    static void Register();

    void ShowMe() override;

    // What pages 3 and 4 answer in place of the hosted chooser and grid (tests).
    void SetCodeFunction(CodeFunctionChoice& chooser) { pages_.SetCodeFunction(chooser); }
    void SetFieldGrid(FieldChoice& grid) { pages_.SetFieldGrid(grid); }

    int CurrentStep() const { return currentStep_; }
    bool FieldsStep() const { return fieldsStep_; }
    bool ConnectionOptionsStep() const { return connectionOptionsStep_; }
    bool ParametersStep() const { return parametersStep_; }
    bool CodeOptionsStep() const { return codeOptionsStep_; }
    void SetParametersStep(bool on) { parametersStep_ = on; }
    bool ReadError() const { return readError_; }

    // The answers the code generation reads: the recordset is opened from SQL text built in the
    // code; the code is wrapped in a procedure; it gets status and timing lines. The last two are
    // never asked for while page 7 does not apply.
    bool OpensSqlText() const;
    bool ProcedureWanted() const;
    bool StatusWanted() const;

    // The generators' questions about the chosen object: its index columns' variable names (or
    // declarations) joined by ",", and the SQL text behind a view or procedure.
    std::string ADOTableIndexFields(const std::string& table, const std::string& index, bool declare);
    std::string RecordsetSQLGet(const clsRecordset& rs);
    // The provider can find by an index (Seek).
    static bool SeekOffered(const std::string& provider);
    // What the generators and their code blocks write while one piece of code is generated.
    CodeSections& Sections() { return sections_; }
    // The choices of page 7 as the builder takes them (the result line from the function code).
    CodeOptions CodeOptionsRead();
    // Every page's choices as the generators read them.
    AdoGeneratorChoices GeneratorChoices();
    // The status set-up lines for before a loop (their declarations go to the sections) and the
    // update lines for inside it; "" without "Create status code".
    std::string CodeStatusOpen(const std::string& recordsetName);
    std::string CodeStatusUpdate();

    void RecordsetSetupCursors();
    void RecordsetSetupLocks();
    void RecordsetSetupOptions(const std::shared_ptr<clsRecordset>& rs);

    // Panels.
    ui::PictureBox& picIntroduction;
    ui::PictureBox& picFinish;
    ui::PictureBox& picHeader;
    ui::PictureBox& picWatermark0;
    ui::Label& lblIntroTitle;
    ui::Label& lblIntroText;
    ui::CheckBox& chkIntroduction;
    ui::Label& lblFinishTitle;
    ui::PictureBox& picStep(int page) const;
    ui::Label& lblTitle(int page) const;
    ui::Label& lblSubTitle(int page) const;
    // Page 1 and 2.
    ctlADOConnection& ctlADOConnection1;
    ctlFlasher& ctlFlasher1;
    ctlADORecordset& ctlADORecordset1;
    ui::CheckBox& chkSystem;
    // Page 3 and 4.
    ctlCodeFunction& ctlCodeFunction1;
    ctlField& ctlADOField1;
    // Page 5.
    ctlOption& ctlOptionConnection;
    ui::ComboBox& cmbConnection;
    ui::ComboBox& cmbConnectionObject;
    ctlOption& ctlOptionFields;
    ctlOption& ctlOptionQuery;
    ctlOption& ctlOptionCursorType;
    ctlOption& ctlOptionLockType;
    ctlOption& ctlOptionRecordsetOption;
    ui::OptionButton& optConnection(int index) const;
    ui::OptionButton& optFields(int index) const;
    ui::OptionButton& optQuery(int index) const;
    ui::OptionButton& optCursorType(int index) const;
    ui::OptionButton& optLockType(int index) const;
    ui::OptionButton& optRecordset(int index) const;  // 1 to 4
    // Page 6.
    ctlOption& ctlOptionParameters;
    ui::OptionButton& optParameters(int index) const;
    // Page 7.
    ctlOption& ctlOptionProcedure;
    ui::ComboBox& cmbScope;
    ui::ComboBox& cmbType;
    ui::Label& lblReturns;
    ui::ComboBox& cmbFunction;
    ui::Label& lblName;
    ui::TextBox& txtName;
    ui::Label& lblArguments;
    ui::TextBox& txtArguments;
    ui::Label& lblProcedure;
    ctlOption& ctlOptionError;
    ctlOption& ctlOptionStatus;
    ui::Label& lblStatus;
    ui::ComboBox& cmbStatus;
    ui::CheckBox& chkTime;
    // Page 8.
    ui::TextBox& txtCode;
    // Finish panel: 0 "Copy to clipboard", 1 "Insert into active codepane", 2 "Insert into:"
    // (cmbCodeDrop), 3 "Create new module:" or "Create new class:" (txtComponent).
    ui::Label& lblFinishDescription;
    ui::OptionButton& optCodeComplete(int index) const;
    ui::ComboBox& cmbCodeDrop;
    ui::TextBox& txtComponent;
    // Footer.
    ctlErrorShow& ctlErrorShow1;
    ui::CommandButton& cmdNavBack;
    ui::CommandButton& cmdNavNext;
    ui::CommandButton& cmdCancel;

private:
    void ControlsCreate();
    void PagesLayout();
    void IntroductionLayout();
    void ConnectionPageLayout();
    void ParametersPageLayout();
    void CodeOptionsPageLayout();
    void FooterLayout();
    void EventsConnect();

    void WizardShowStep(int iStep);
    void FocusFirstControl(ui::PictureBox& page);
    void cmdNavNext_Click();
    void NextSteps();
    bool LeaveStep();
    void SkipForwardFrom(int page);
    bool PageApplies(int page) const;
    void ProcedureProposal();
    void EnterStep();
    void cmdNavBack_Click();
    void CodeFunctionSelected();
    void ShowError(const std::string& text);
    void CloseSequence();
    void SettingsLoad();
    void SettingsSave();
    void OptionSelectStored(ui::OptionButton& (frmCodeWizardADO::*option)(int) const, int count, long index,
                            const UserSettings::Setting& setting);
    void ConnectionCombosFill();

    void ctlOptionProcedure_Click();
    void ctlOptionStatus_Click();
    void optConnection_Click(int index);
    void optQuery_Click(int index);
    void StatusCodeAllowApply();
    void ProcedureHeaderShow();
    void ProcedureDetails();
    std::string ValueSource() const;
    std::string SelectedFieldDeclarations();
    // `writes`: the function writes the record, which takes no value for a calculated column.
    std::string FieldDeclarationsBesides(const std::string& arguments, bool writes);
    std::string AddArguments(const clsRecordset& rs, const std::string& source);
    std::string FindArguments(const clsRecordset& rs, const std::string& source, long code);
    std::string RecordArguments(const clsRecordset& rs, const std::string& source);
    void ProcedureTypeSet(bool function, const std::string& returnType);
    // The schema read of leaving page 2 (true when it failed) and of entering page 3.
    bool RecordsetSelected();
    void RecordsetReadDetails();
    // Tells the chooser and the field grid what the object read allows.
    void PickersSetup(const std::shared_ptr<clsRecordset>& rs);
    void CodeCreate();
    void WizardFinishSetup();
    void WizardFinish();
    void FinishLayout();
    int DestinationSelected() const;
    void optCodeComplete_Click(int index);
    void DestinationCheck();

    std::shared_ptr<clsRecordset> Chosen();
    std::string ConnectionProvider();

    CodeSections sections_;
    CodeFunctionPages pages_;
    int currentStep_ = IntroductionStep;
    bool fieldsStep_ = false;
    bool connectionOptionsStep_ = false;
    bool parametersStep_ = false;
    bool codeOptionsStep_ = false;
    bool readError_ = false;
    bool nextRunning_ = false;
    bool closed_ = false;
    // The Jet file of the connection, opened once for the run to read its saved queries.
    UserDatabase jetFile_;
};

}  // namespace qv
