#pragma once
// The DAO code wizard: a modeless dialog that leads the user through seven steps (a Jet database,
// a table or query in it, a function, the fields, the database options, the code options, the
// generated code) to a finish page, with an introduction page first unless the user switched it
// off.
//
// Pages. `CurrentStep` names the page shown: -1 the introduction, 1 to 7 the steps, -2 the
// finish page. The page shown stands at Left 0, every other page (and the titles of the steps not
// shown) at Left 10000, outside the dialog.
//
// Next leaves the page (its check refuses with a status message and changes nothing; its work
// runs when the check passes), chooses the next page that applies to the chosen function (the
// step flags set when step 3 is left) and does the new page's work before showing it. Back makes
// no checks and does no work; it passes over the same pages as Next. All expensive work (reading
// the schema, generating code) happens only on forward moves.
//
// Closing the dialog, by Cancel, by its close box or after a finish, saves the choices of the
// option pages and the "ShowIntroduction" setting; the unload is never cancelled.
//
// Saved choices that name no option ("Database" outside 0 to 3, "FieldMethod" outside 0 to 4)
// are ignored and the design choice kept, without an error dialog; a loop type of 0 (the chooser
// on a tab without a loop) keeps the stored one. ForwardOnly is never offered where the
// generated code would move backwards on it, and while it is the chosen type "Create status
// code" (which counts records first) is unticked and disabled.
#include <memory>
#include <string>
#include <vector>

#include "codegen/CodeOptions.h"
#include "codegen/CodeSections.h"
#include "daowizard/DaoGeneratorChoices.h"
#include "daowizard/UserDatabase.h"
#include "datasource/CodeFunctionPages.h"
#include "host/ToolDialog.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"

namespace dao {
class Database;
class QueryDef;
}  // namespace dao

namespace vb {
class ErrorTrap;
}  // namespace vb

namespace qv {

class ctlCodeFunction;
class ctlDAOConnection;
class ctlDAORecordset;
class ctlField;
class ctlErrorShow;
class ctlFlasher;
class ctlOption;
class clsRecordset;

class frmCodeWizardDAO : public ToolDialog {
public:
    static constexpr const char* FormName = "frmCodeWizardDAO";
    static constexpr int IntroductionPage = -1;
    static constexpr int FinishPage = -2;
    static constexpr int StepCount = 7;
    static constexpr double HiddenLeft = 10000;
    // The finish page's ways to use the code (the index of optCodeComplete).
    static constexpr int ClipboardMode = 0;
    static constexpr int ActivePaneMode = 1;
    static constexpr int ComponentMode = 2;
    static constexpr int NewComponentMode = 3;
    static constexpr int FinishModes = 4;

    frmCodeWizardDAO();

    // Makes the dialog known to the add-in object under its form name.
    static void Register();

    void ShowMe() override;
    // The owner window set when the dialog was shown; nothing reads it.
    long mHwnd = 0;
    // Sets the tab stops of a multi-line text box (dialog units); false when it cannot.
    bool SetTBTabStops(ui::TextBox& textBox, const std::vector<long>& tabStops);

    // What steps 3 and 4 answer in place of the hosted chooser and grid (tests).
    void SetCodeFunction(CodeFunctionChoice& chooser) { pages_.SetCodeFunction(chooser); }
    void SetFieldGrid(FieldChoice& grid) { pages_.SetFieldGrid(grid); }

    int CurrentStep() const { return currentStep_; }
    bool FieldsStep() const { return fieldsStep_; }
    bool DatabaseOptionsStep() const { return databaseOptionsStep_; }
    bool CodeOptionsStep() const { return codeOptionsStep_; }

    // The commands.
    void cmdNavNext_Click();
    void cmdNavBack_Click();
    void cmdCancel_Click();

    // The header band and the pages.
    ui::PictureBox& picHeader;
    ui::PictureBox& picTitleLogo;
    ui::PictureBox& picIntroduction;
    ui::Label& lblIntroductionTitle;
    ui::Label& lblIntroductionDescription;
    ui::CheckBox& chkIntroduction;
    ui::PictureBox& picFinish;
    ui::Label& lblFinishTitle;
    ui::Label& lblFinishDescription;
    ui::OptionButton& optCodeComplete(int mode) const;
    ui::ComboBox& cmbCodeDrop;
    // The new component's name; its Tag the component kind ("1" module, "2" class).
    ui::TextBox& txtComponent;
    ui::PictureBox& picWatermark0;
    ui::PictureBox& picWizard(int step) const;
    ui::Label& lblTitle(int step) const;
    ui::Label& lblSubTitle(int step) const;

    // Step 1 and 2: the pickers.
    ctlFlasher& ctlFlasher1;
    ctlDAOConnection& ctlDatabaseSelect1;
    ctlDAORecordset& ctlDAORecordset1;

    // Step 3 and 4: the function chooser and the field grid.
    ctlCodeFunction& ctlCodeFunction1;
    ctlField& ctlDAOField1;

    // Step 5 "Database options".
    ctlOption& ctlOptionDatabase;
    ui::OptionButton& optDatabase(int index) const;
    ui::ComboBox& cmbDatabase;
    ui::ComboBox& cmbDatabaseObject;
    ctlOption& ctlOptionRecordset;
    ui::OptionButton& optRecordset(int index) const;
    ctlOption& ctlOptionFields;
    ui::OptionButton& optFields(int index) const;
    ctlOption& ctlOptionQuery;
    ui::OptionButton& optQuery(int index) const;

    // Step 6 "Code options".
    ctlOption& ctlOptionProcedure;
    ui::Label& lblType;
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

    // Step 7.
    ui::TextBox& txtCode;

    // The footer.
    ui::PictureBox& picFooter;
    ctlErrorShow& ctlErrorShow1;
    ui::CommandButton& cmdNavBack;
    ui::CommandButton& cmdNavNext;
    ui::CommandButton& cmdCancel;

private:
    // Layout of the dialog, its pages and the option pages.
    void ControlsSetUp();
    void HeaderSetUp();
    void IntroductionAndFinishSetUp();
    void StepPagesSetUp();
    void DatabaseOptionsSetUp();
    void CodeOptionsSetUp();
    void FooterSetUp();
    void FinishPageSetUp();
    void FinishEventsConnect();
    void EventsConnect();
    void OptionEventsConnect();

    void WizardShowStep(int step);
    void VariableListsFill();
    void CodeOptionsDefaults();

    // The three stages of Next. False from the first: the page was refused.
    bool StepLeave();
    void StepChoose();
    void StepEnter();
    void CodeOptionsPrepare();
    void StatusCodeAllow();
    void StatusShow(const std::string& text, int icon, double seconds);

    // The function choice and the saved choices.
    void CodeFunctionSelected();
    void RecordsetTypeChoose(bool table, bool dynaset, bool snapshot, bool forwardOnly);
    void FieldGridPrepare(const std::string& functionMain);
    void SettingsLoad();
    void SettingsSave();
    // The option chosen in a group by a saved index, when the index names one.
    void OptionChoose(ui::OptionButton& (frmCodeWizardDAO::*option)(int) const, int count, double index);

    // Reactions of the option pages.
    void optDatabase_Click(int index);
    void cmbType_Click();
    void ctlOptionStatus_Click();

    // The work of later steps: schema reading, code generation and the finish. They are filled by
    // the code-building side of the wizard; until then the flow runs through them.
    void RecordsetSelected();
    void QueryRead(vb::ErrorTrap& trap, const std::string& database, clsRecordset& chosen);
    void ParametersRead(dao::QueryDef& query, clsRecordset& chosen);
    void UpdatableLearn(dao::QueryDef& query, clsRecordset& chosen);
    void FieldGridSetUp(const std::string& database, const clsRecordset& chosen);
    void DAOFindFirstSetup(const std::string& database, const clsRecordset& chosen);
    void DAOSeekSetup(const std::string& database, const clsRecordset& chosen);
    std::shared_ptr<dao::Database> UserDatabaseOpen(const std::string& path);
    // The code of step 7 and the wrapper's header and arguments of step 6.
    void ProcedureHeaderShow();
    void ProcedureDetails();
    void KeyArguments(vb::ErrorTrap& trap, const clsRecordset& chosen, std::string& arguments);
    void CodeCreate();
    DaoGeneratorChoices GeneratorChoices(int code);
    CodeOptions CodeOptionsRead(int code);

    // The finish page.
    void WizardFinishSetup();
    // True when the code was placed (the dialog then unloads).
    bool WizardFinish();
    void ControlEnable(ui::Control& control, bool enabled);
    bool ProcedureWrapped() const;
    int FinishMode() const;
    void optCodeComplete_Click(int mode);
    void txtComponent_Change();
    void ProcedureClashCheck();
    void NameCheckShow(bool taken);

    void Form_QueryUnload();
    void DoEventsOnce();
    std::shared_ptr<clsRecordset> ChosenRecordset();

    int currentStep_ = IntroductionPage;
    bool fieldsStep_ = true;
    bool databaseOptionsStep_ = true;
    bool codeOptionsStep_ = true;
    CodeFunctionPages pages_;
    // The chosen database's row in the used-database list, as the picker recorded it when the
    // database was chosen: the query cache files its rows under it.
    long databaseId_ = 0;
    // The chosen object's database did not open while it was read on the way to step 3: the
    // failure has been reported once, so the routines after it give their choices nothing
    // instead of opening it again. Cleared when an object is chosen anew.
    bool databaseUnopened_ = false;
    // The code sections the generator of the chosen tab writes into; the chosen record they
    // point at is kept for the generation.
    CodeSections sections_;
    std::shared_ptr<clsRecordset> recordset_;
    // The user's database, kept open from the first reading of it to the dialog's unload.
    UserDatabase userDatabase_;
};

}  // namespace qv
