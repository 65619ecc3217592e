// The two option pages of the DAO code wizard ("Database options" and "Code options"), what
// leaving step 3 decides from the chosen function, and the choices kept between runs.
#include <cmath>
#include <initializer_list>
#include <string>

#include "codegen/CodeFunctionChoice.h"
#include "codegen/FieldChoice.h"
#include "daowizard/CodeFunctionRules.h"
#include "daowizard/frmCodeWizardDAO.h"
#include "host/Connect.h"
#include "host/basStringFunctions.h"
#include "host/ctlOption.h"
#include "naming/clsRecordset.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

constexpr const char* SettingsSection = "Settings";
// Group sizes. They fix the length of the caption arrays and the number of buttons created, and
// for the database and field groups also the bound a saved index is checked against. Raising a
// count without adding its caption would leave a null pointer at the end of the array.
constexpr int DatabaseOptions = 4;
constexpr int RecordsetOptions = 4;
constexpr int FieldOptions = 5;
constexpr int QueryOptions = 2;
constexpr int ForwardOnlyOption = 3;

// The position of a caption is the index of its option. For this group and the field group that
// index is also the number SettingsSave writes, and optDatabase_Click tests 2 and 3 directly, so
// reordering the captions would change what saved choices mean.
constexpr const char* DatabaseCaptions[DatabaseOptions] = {
    "DBEngine(0)(0)", "DBEngine(0).OpenDatabase(\"FullPath\")", "DBEngine(0).OpenDatabase(Variable)",
    "Database object variable"};
// The order must match the arguments of RecordsetTypeChoose: Table 0, Dynaset 1, Snapshot 2,
// ForwardOnly 3.
constexpr const char* RecordsetCaptions[RecordsetOptions] = {"Table", "Dynaset", "Snapshot",
                                                             "ForwardOnly"};
constexpr const char* FieldCaptions[FieldOptions] = {
    "Declare && set", "Recordset(\"Fieldname\")", "Recordset(FieldConstant)",
    "Recordset![Fieldname]", "Field array"};
constexpr const char* QueryCaptions[QueryOptions] = {"Name", "Creating SQL string"};

// The number a saved text begins with ("12abc" is 12, "abc" is 0).
double LeadingNumber(const std::string& text) { return vb::Val(text); }

}  // namespace

// The buttons behind these four accessors are created in DatabaseOptionsSetUp, so that has to run
// before one is asked for. OptionChoose receives optDatabase or optFields as a member pointer,
// which is why they share one signature.
ui::OptionButton& frmCodeWizardDAO::optDatabase(int index) const {
    return Get<ui::OptionButton>("optDatabase", index);
}
ui::OptionButton& frmCodeWizardDAO::optRecordset(int index) const {
    return Get<ui::OptionButton>("optRecordset", index);
}
ui::OptionButton& frmCodeWizardDAO::optFields(int index) const {
    return Get<ui::OptionButton>("optFields", index);
}
ui::OptionButton& frmCodeWizardDAO::optQuery(int index) const {
    return Get<ui::OptionButton>("optQuery", index);
}

// Layout -------------------------------------------------------------------------------------

void frmCodeWizardDAO::DatabaseOptionsSetUp() {
    struct Group {
        ctlOption* group;
        const char* caption;
        const char* array;
        const char* const* captions;
        int count;
        double left, top, width, height;
    };
    // One row for each group. The array name must be the one its accessor looks up, and the count
    // must be the length of the caption array beside it.
    const Group groups[] = {
        {&ctlOptionDatabase, "Open database method", "optDatabase", DatabaseCaptions, DatabaseOptions, 56, 24, 393, 89},
        {&ctlOptionRecordset, "Open recordset as", "optRecordset", RecordsetCaptions, RecordsetOptions, 56, 112, 193, 89},
        {&ctlOptionFields, "Reference fields by", "optFields", FieldCaptions, FieldOptions, 264, 112, 185, 105},
        {&ctlOptionQuery, "Reference query by", "optQuery", QueryCaptions, QueryOptions, 64, 200, 193, 41},
    };
    for (const Group& spec : groups) {
        spec.group->SetContainer(&picWizard(5));
        spec.group->SetCaption(spec.caption);
        spec.group->Move(spec.left, spec.top, spec.width, spec.height);
        for (int i = 0; i < spec.count; ++i) {
            auto& option = AddElement<ui::OptionButton>(spec.array, i);
            // The buttons go into the group and not straight onto the page, so that choosing one
            // clears only the others of the same group.
            option.SetContainer(spec.group);
            option.SetCaption(spec.captions[i]);
            // Rows are 16 apart: option 0 has its top at 16, option 3 at 16 + 16 * 3 = 64.
            option.Move(16, 16 + 16 * i, 200, 17);
        }
    }
    // The design choices, which stay when no usable setting is found. SettingsLoad can replace the
    // database and field choices; the recordset and query choices are settled by the chosen
    // function.
    optDatabase(1).SetValue(true);
    optRecordset(1).SetValue(true);
    optFields(0).SetValue(true);
    optQuery(0).SetValue(true);
    // Both lists start hidden, in step with option 1 chosen above; optDatabase_Click shows one of
    // them for option 2 or 3.
    for (ui::ComboBox* list : {&cmbDatabase, &cmbDatabaseObject}) {
        list->SetContainer(&ctlOptionDatabase);
        list->SetVisible(false);
    }
    // Each list stands beside its option and 2 above its top: option 2 is at 48 and its list at
    // 46, option 3 at 64 and its list at 62.
    cmbDatabase.Move(240, 46, 153, 21);
    cmbDatabaseObject.Move(240, 62, 153, 21);
}

void frmCodeWizardDAO::CodeOptionsSetUp() {
    for (ctlOption* group : {&ctlOptionProcedure, &ctlOptionStatus}) {
        group->SetContainer(&picWizard(6));
        group->SetCheckBox(true);
    }
    ctlOptionProcedure.SetCaption("Create procedure");
    ctlOptionProcedure.Move(40, 24, 417, 161);
    ctlOptionStatus.SetCaption("Create status code");
    ctlOptionStatus.Move(40, 192, 417, 49);
    // The error handler group is itself placed inside the procedure group, so its position below
    // is relative to that group and not to the page.
    for (ui::Control* inside : std::initializer_list<ui::Control*>{
             &lblType, &cmbScope, &cmbType, &lblReturns, &cmbFunction, &lblName, &txtName,
             &lblArguments, &txtArguments, &lblProcedure, &ctlOptionError})
        inside->SetContainer(&ctlOptionProcedure);
    for (ui::Control* inside : std::initializer_list<ui::Control*>{&lblStatus, &cmbStatus, &chkTime})
        inside->SetContainer(&ctlOptionStatus);

    lblType.SetCaption("Type:");
    lblType.Move(32, 26, 30, 13);
    cmbScope.SetStyle(ui::combostyle::DropDownList);
    for (const char* scope : {"Private", "Public", "Friend"}) cmbScope.AddItem(scope);
    cmbScope.Move(72, 24, 57, 21);
    cmbType.SetStyle(ui::combostyle::DropDownList);
    for (const char* type : {"Sub", "Function"}) cmbType.AddItem(type);
    cmbType.Move(136, 24, 65, 21);
    lblReturns.SetCaption("Returns:");
    lblReturns.Move(208, 26, 45, 13);
    // Scope and Type are limited to their lists, but no such style is set here: a return type
    // missing from the list can be typed, and the OnChange handler picks that text up.
    for (const char* type : {"Boolean", "Currency", "Date", "Double", "Integer", "Long", "Single",
                             "String", "Variant"})
        cmbFunction.AddItem(type);
    cmbFunction.Move(256, 24, 161, 21);
    lblName.SetCaption("Name:");
    lblName.Move(32, 50, 35, 13);
    txtName.Move(72, 48, 345, 21);
    lblArguments.SetCaption("Arguments:");
    lblArguments.Move(8, 74, 60, 13);
    txtArguments.Move(72, 72, 345, 21);
    lblProcedure.SetBorderStyle(1);
    lblProcedure.SetWordWrap(true);
    lblProcedure.Font().name = "Courier New";
    lblProcedure.SetCaption("[Example shown here]");
    lblProcedure.Move(0, 96, 417, 37);
    ctlOptionError.SetCheckBox(true);
    ctlOptionError.SetCaption("Create error handler");
    ctlOptionError.SetEnabled(false);
    ctlOptionError.Move(0, 144, 417, 25);

    lblStatus.SetCaption("After:");
    lblStatus.Move(24, 24, 35, 13);
    cmbStatus.SetStyle(ui::combostyle::DropDownList);
    for (const char* interval : {"each record", "every 10th record", "1% records", "5% records",
                                 "0.5 seconds", "1 second"})
        cmbStatus.AddItem(interval);
    cmbStatus.Move(72, 22, 137, 21);
    chkTime.SetCaption("Calculate time taken");
    chkTime.Move(224, 24, 150, 17);
}

void frmCodeWizardDAO::OptionEventsConnect() {
    // The index is captured by value, so each handler keeps its own number after the loop has
    // moved on.
    for (int i = 0; i < DatabaseOptions; ++i)
        optDatabase(i).OnClick.Connect([this, i] { optDatabase_Click(i); });
    cmbType.OnClick.Connect([this] { cmbType_Click(); });
    // A click on the group's check box runs the same routine as the Type list, so that the return
    // type is again enabled or disabled by the type and not by the box.
    ctlOptionProcedure.OnClick.Connect([this] { cmbType_Click(); });
    ctlOptionStatus.OnClick.Connect([this] { ctlOptionStatus_Click(); });
    cmbScope.OnClick.Connect([this] { ProcedureHeaderShow(); });
    cmbFunction.OnClick.Connect([this] { ProcedureHeaderShow(); });
    // The return type typed, or set by the proposal of the procedure's details: the header (which
    // the generated code takes as it stands) follows it.
    cmbFunction.OnChange.Connect([this] { ProcedureHeaderShow(); });
    txtName.OnChange.Connect([this] { ProcedureHeaderShow(); });
    txtArguments.OnChange.Connect([this] { ProcedureHeaderShow(); });
}

// Reactions ----------------------------------------------------------------------------------

void frmCodeWizardDAO::optDatabase_Click(int index) {
    // At most one list shows: the path variable for option 2, the object variable for option 3.
    // Options 0 and 1 hide both, and the texts are kept for saving.
    cmbDatabase.SetVisible(index == 2);
    cmbDatabaseObject.SetVisible(index == 3);
}

// A Function returns something: its type can be chosen whatever the group's check box says.
void frmCodeWizardDAO::cmbType_Click() {
    // Anything other than "Sub" counts as a function, an empty text included.
    bool function = cmbType.Text() != "Sub";
    cmbFunction.SetEnabled(function);
    lblReturns.SetEnabled(function);
    ProcedureHeaderShow();
}

// The interval applies to loops only, whatever the group's check box says.
void frmCodeWizardDAO::ctlOptionStatus_Click() {
    bool loop = pages_.Chooser().FunctionMain() == "Loop";
    lblStatus.SetEnabled(loop);
    cmbStatus.SetEnabled(loop);
    // The timing choice does not depend on a loop; it follows the group's check box alone, where 1
    // means ticked.
    chkTime.SetEnabled(ctlOptionStatus.Value() == 1);
}

// The function choice ------------------------------------------------------------------------

void frmCodeWizardDAO::CodeFunctionSelected() {
    // Each read below has its own trap, so one that fails leaves its variable at the start value
    // given here: an empty text, 0, false or no record.
    vb::ErrorTrap trap(FormName, "CodeFunctionSelected");
    std::string functionMain;
    int functionSub = 0;
    std::string findMethod;
    bool arrayTarget = false;
    std::shared_ptr<clsRecordset> chosen;
    trap([&] {
        // All three pages are shown unless the rules say otherwise. Setting the flags first means
        // that a failure in CodeFunctionRules::For skips no page, instead of keeping the flags of
        // the function chosen before.
        fieldsStep_ = databaseOptionsStep_ = codeOptionsStep_ = true;
    });
    trap([&] { functionMain = pages_.Chooser().FunctionMain(); });
    trap([&] { functionSub = pages_.Chooser().FunctionSub(); });
    trap([&] { findMethod = basStringFunctions::TextBefore(pages_.Chooser().FindMethod(), ":"); });
    trap([&] { arrayTarget = pages_.Chooser().VariableType() == "Array"; });
    trap([&] { chosen = ChosenRecordset(); });
    StepRules rules;
    trap([&] {
        // With nothing chosen the rules judge a default record, so they need no test for null.
        rules = CodeFunctionRules::For(functionSub, chosen ? *chosen : clsRecordset(), findMethod,
                                       arrayTarget);
        fieldsStep_ = rules.fieldsStep;
        databaseOptionsStep_ = rules.databaseOptionsStep;
        codeOptionsStep_ = rules.codeOptionsStep;
    });
    trap([&] {
        ctlOptionQuery.SetEnabled(rules.query);
        // A disabled group must not keep "Creating SQL string" from an earlier function, since the
        // user could no longer change it; option 0, "Name", is put back.
        if (!rules.query) optQuery(0).SetValue(true);
    });
    trap([&] { ctlOptionFields.SetEnabled(rules.fields); });
    trap([&] { RecordsetTypeChoose(rules.table, rules.dynaset, rules.snapshot, rules.forwardOnly); });
    trap([&] {
        // The same test as in ctlOptionStatus_Click, repeated because choosing another function
        // involves no click on that group.
        lblStatus.SetEnabled(functionMain == "Loop");
        cmbStatus.SetEnabled(functionMain == "Loop");
    });
    trap([&] {
        // This depends on fieldsStep_ as the rules have just set it: the grid is prepared only if
        // its page will be shown and the chosen object returns records.
        if (chosen && chosen->ReturnsRecords && fieldsStep_) FieldGridPrepare(functionMain);
    });
}

// The preferred type among those allowed: Dynaset, else Table, else Snapshot; ForwardOnly is
// never chosen for the user. With none of the first three allowed the group is disabled and keeps
// its options as they were.
void frmCodeWizardDAO::RecordsetTypeChoose(bool table, bool dynaset, bool snapshot, bool forwardOnly) {
    bool any = table || dynaset || snapshot;
    ctlOptionRecordset.SetEnabled(any);
    if (!any) return;
    const bool allowed[RecordsetOptions] = {table, dynaset, snapshot, forwardOnly};
    for (int i = 0; i < RecordsetOptions; ++i) optRecordset(i).SetEnabled(allowed[i]);
    // The last allowed type wins, so the list runs from least to most preferred. With Table and
    // Snapshot allowed, 2 is set and then 0, and Table stays; with all three allowed, 1 comes last
    // and Dynaset stays.
    for (int preferred : {2, 0, 1})
        if (allowed[preferred]) optRecordset(preferred).SetValue(true);
}

void frmCodeWizardDAO::FieldGridPrepare(const std::string& functionMain) {
    bool forClass = functionMain == "Class";
    pages_.Grid().SetupColumns(forClass);
    // The declaration matters only to the columns for a class, so it is set after them; Refresh
    // comes last to let the grid work with both.
    if (forClass) pages_.Grid().SetPropertyDeclaration(pages_.Chooser().PropertyDeclaration());
    pages_.Grid().Refresh();
}

// Saved choices ------------------------------------------------------------------------------

void frmCodeWizardDAO::SettingsLoad() {
    // All settings are read before one is applied. The start values of the three numbers repeat
    // the registry defaults, so a read that fails gives the same result as a key that does not
    // exist.
    vb::ErrorTrap trap(FormName, "SettingsLoad");
    auto setting = [](const char* key, const char* defaultValue) {
        return registry::GetSetting(Connect::AddinTitle, SettingsSection, key, defaultValue);
    };
    double databaseIndex = 1, fieldIndex = 0, loopType = 1;
    std::string pathVariable, objectVariable;
    // The text goes through LeadingNumber: "2" chooses option 2, "abc" becomes 0 and chooses
    // option 0, and "7" is turned down by OptionChoose.
    trap([&] { databaseIndex = LeadingNumber(setting("Database", "1")); });
    trap([&] { pathVariable = setting("DatabaseVar", "gsDatabase$"); });
    trap([&] { objectVariable = setting("DatabaseObj", "goDatabase"); });
    trap([&] { fieldIndex = LeadingNumber(setting("FieldMethod", "0")); });
    trap([&] { loopType = LeadingNumber(setting("LoopType", "1")); });
    trap([&] { OptionChoose(&frmCodeWizardDAO::optDatabase, DatabaseOptions, databaseIndex); });
    trap([&] { cmbDatabase.SetText(pathVariable); });
    trap([&] { cmbDatabaseObject.SetText(objectVariable); });
    trap([&] { OptionChoose(&frmCodeWizardDAO::optFields, FieldOptions, fieldIndex); });
    trap([&] { pages_.Chooser().LoopTypeSet(static_cast<long>(loopType)); });
    // SettingsSave writes no key for this choice, so each load starts again in clipboard mode.
    trap([&] { optCodeComplete(ClipboardMode).SetValue(true); });
}

// A saved index that names no option of the group is ignored: the design choice stays.
void frmCodeWizardDAO::OptionChoose(ui::OptionButton& (frmCodeWizardDAO::*option)(int) const,
                                    int count, double index) {
    // The checks come before the cast because a saved text can yield any number. With a count of
    // 4, 3 is accepted, while -1, 4 and 1.5 leave the group as it is.
    if (index < 0 || index >= count || index != std::floor(index)) return;
    (this->*option)(static_cast<int>(index)).SetValue(true);
}

// A loop type of 0 (the chooser on a tab without a loop) is not saved, so that the user's choice
// between While...Wend and Do...Loop is kept for the next run.
void frmCodeWizardDAO::SettingsSave() {
    vb::ErrorTrap trap(FormName, "SettingsSave");
    auto save = [](const char* key, const std::string& value) {
        registry::SaveSetting(Connect::AddinTitle, SettingsSection, key, value);
    };
    // OptionSelected takes a caption as well; only the index it returns is used here.
    std::string caption;
    int databaseIndex = 0, fieldIndex = 0;
    long loopType = 0;
    trap([&] { databaseIndex = ctlOptionDatabase.OptionSelected(caption); });
    trap([&] { fieldIndex = ctlOptionFields.OptionSelected(caption); });
    trap([&] { loopType = pages_.Chooser().LoopType(); });
    // The keys must stay the same as those in SettingsLoad, and the indexes are written as plain
    // whole numbers, which LeadingNumber reads back unchanged.
    trap([&] { save("Database", std::to_string(databaseIndex)); });
    trap([&] { save("DatabaseVar", cmbDatabase.Text()); });
    trap([&] { save("DatabaseObj", cmbDatabaseObject.Text()); });
    trap([&] { save("FieldMethod", std::to_string(fieldIndex)); });
    trap([&] {
        if (loopType != 0) save("LoopType", std::to_string(loopType));
    });
}

}  // namespace qv
