// The code of step 7: the generator of the chosen tab writes the body into the code sections,
// the shared assembly puts the sections, the timing lines, the declarations and the procedure
// wrapper around it; and the wrapper's header, arguments and kind proposed on step 6.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "codegen/CodeAssembly.h"
#include "codegen/FindMethodChoice.h"
#include "codegen/ProcedureResult.h"
#include "codegen/SqlNames.h"
#include "daowizard/DaoGenerators.h"
#include "daowizard/IndexFields.h"
#include "daowizard/frmCodeWizardDAO.h"
#include "datasource/ctlCodeFunction.h"
#include "datasource/ctlDAOConnection.h"
#include "datasource/ctlDAORecordset.h"
#include "datasource/ctlField.h"
#include "host/ctlErrorShow.h"
#include "host/ctlOption.h"
#include "naming/clsField.h"
#include "naming/clsRecordset.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

bool Record(const std::string& source) { return source == "UDT" || source == "Class"; }

constexpr int SubType = 0;
constexpr int FunctionType = 1;

}  // namespace

void frmCodeWizardDAO::CodeCreate() {
    vb::ErrorTrap trap(FormName, "CodeCreate");
    std::string functionMain;
    // A tab without a generator gives an empty body; a generation the user cancelled gives none.
    std::optional<std::string> body = "";
    int code = 0;
    DaoGeneratorChoices choices;
    trap([&] { sections_.Clear(); });
    trap([&] {
        code = ctlCodeFunction1.FunctionSub();
        functionMain = ctlCodeFunction1.FunctionMain();
    });
    trap([&] { choices = GeneratorChoices(code); });
    trap([&] {
        if (const DaoGenerator* generator = DaoGenerators::For(functionMain))
            body = CodeAssembly::Generated([&] { return (*generator)(choices, code, sections_); });
    });
    if (trap.Cancelled() || !body) return;
    const std::optional<std::string> text = CodeAssembly::Assemble(*body, sections_, choices.options);
    if (!text) return;
    trap([&] { txtCode.SetText(*text); });
    trap([&] { StatusShow(CodeAssembly::KeystrokeMessage(*text), ctlErrorShow::InformationIcon, 5); });
}

// The choices of every page as the generators read them.
DaoGeneratorChoices frmCodeWizardDAO::GeneratorChoices(int code) {
    DaoGeneratorChoices choices;
    std::string caption;
    DaoBlockChoices& blocks = choices.blocks;
    blocks.openMethod = ctlOptionDatabase.OptionSelected(caption);
    blocks.databasePath = ctlDatabaseSelect1.ProjectPath();
    blocks.databasePassword = ctlDatabaseSelect1.DBPassword;
    blocks.userDatabase = &userDatabase_;
    blocks.pathVariable = cmbDatabase.Text();
    blocks.databaseObject = cmbDatabaseObject.Text();
    ctlOptionRecordset.OptionSelected(caption);
    blocks.recordsetType = "dbOpen" + caption;
    blocks.queryBySql = ctlOptionQuery.Enabled() && optQuery(1).Value();
    recordset_ = ChosenRecordset();
    blocks.recordset = recordset_.get();
    const auto all = ctlDAOField1.Fields(false);
    for (const auto& field : *all) blocks.allFields.push_back(field);
    const auto selected = ctlDAOField1.Fields(true);
    for (const auto& field : *selected) blocks.selectedFields.push_back(field);
    choices.fieldStyle = ctlOptionFields.OptionSelected(caption);
    choices.source = ctlCodeFunction1.Source();
    choices.findMethod = ctlCodeFunction1.FindMethod();
    choices.loopType = ctlCodeFunction1.LoopType();
    choices.returnType = ctlCodeFunction1.ReturnType();
    choices.scopePrefix = ctlCodeFunction1.Scope();
    choices.scopeName = ctlCodeFunction1.Scope(false);
    choices.scopeWord = choices.scopeName;
    choices.dimensionAs = ctlCodeFunction1.DimensionAs();
    choices.variableType = ctlCodeFunction1.VariableType();
    choices.format = ctlCodeFunction1.Format();
    choices.options = CodeOptionsRead(code);
    return choices;
}

// The "Code options" page; nothing of it while the function passes over the page (a UDT or a
// class wrapped in a Sub, or timing lines outside any procedure, would not compile).
CodeOptions frmCodeWizardDAO::CodeOptionsRead(int code) {
    CodeOptions options;
    options.dialect = CodeDialect::DAO;
    options.procedure = ProcedureWrapped();
    options.header = lblProcedure.Caption();
    options.name = txtName.Text();
    options.isFunction = cmbType.ListIndex() == FunctionType;
    options.errorHandler = ctlOptionError.Value() == 1;
    options.status = codeOptionsStep_ && ctlOptionStatus.Enabled() && ctlOptionStatus.Value() == 1;
    options.timing = chkTime.Value() == ui::checkvalue::Checked;
    options.statusInterval = cmbStatus.ListIndex();
    options.verb = ctlCodeFunction1.Verb();
    ProcedureResultChoice result;
    result.code = code;
    result.source = ctlCodeFunction1.ValueSource();
    result.variableType = ctlCodeFunction1.VariableType();
    result.scopeName = ctlCodeFunction1.Scope(false);
    result.scopePrefix = ctlCodeFunction1.Scope();
    result.recordset = ChosenRecordset().get();
    ProcedureResult::For(result, options.resultValue, options.resultIsObject);
    return options;
}

void frmCodeWizardDAO::ProcedureHeaderShow() {
    const std::string header =
        CodeAssembly::Header(cmbScope.Text(), cmbType.Text(), txtName.Text(), txtArguments.Text(), cmbFunction.Text());
    lblProcedure.SetCaption(header);
    lblProcedure.SetToolTipText(header);
}

void frmCodeWizardDAO::ProcedureDetails() {
    vb::ErrorTrap trap(FormName, "ProcedureDetails");
    std::shared_ptr<clsRecordset> chosen;
    int code = 0;
    std::string source, parameters, arguments;
    trap([&] {
        chosen = ChosenRecordset();
        code = ctlCodeFunction1.FunctionSub();
        source = ctlCodeFunction1.ValueSource();
    });
    trap([&] {
        if (!vb::NotNothing(chosen).HasParameters) return;
        for (const auto& parameter : chosen->Parameters) parameters += parameter->VariableDeclare() + ", ";
    });
    auto objectArgument = [&] { return chosen->ObjectName() + " As " + chosen->ObjectDefine(source == "UDT"); };
    // The selected fields' declarations, each followed by ", ", less those the arguments already
    // hold: the key of a find is also among the fields it reads or writes, and an argument
    // declared twice does not compile. Code that writes the record (`writes`) takes no value for
    // a calculated column.
    auto selectedDeclarations = [&](bool writes) {
        std::set<std::string> taken;
        for (const std::string& item : vb::Split(arguments, ",")) taken.insert(vb::LCase(vb::Trim(item)));
        std::string declarations;
        const auto selected = ctlDAOField1.Fields(true);
        for (const auto& field : *selected)
            if (!(writes && field->Calculated()) && !taken.count(vb::LCase(field->VariableDeclare())))
                declarations += field->VariableDeclare() + ", ";
        return declarations;
    };
    switch (code) {
        case 1:
        case 2:
            trap([&] {
                // An Add returns nothing, whatever an earlier choice made the procedure.
                cmbType.SetListIndex(SubType);
                if (Record(source)) arguments += objectArgument();
                else if (source == "Variables") arguments += selectedDeclarations(true);
            });
            break;
        case 9:
        case 10:
        case 11:
        case 12:
            KeyArguments(trap, *chosen, arguments);
            trap([&] {
                if (source == "Variables") {
                    if (code != 12) arguments += selectedDeclarations(code != 9);
                    cmbType.SetListIndex(SubType);
                } else if (Record(source)) {
                    if (code != 9) arguments += objectArgument() + ",";
                    cmbType.SetListIndex(FunctionType);
                    if (code == 9) cmbFunction.SetText(chosen->ObjectDefine(source == "UDT"));
                }
            });
            break;
        case 14:
            trap([&] {
                const bool collection =
                    ctlCodeFunction1.VariableType() == "Collection" && ctlCodeFunction1.Scope(false) == "Local";
                cmbType.SetListIndex(collection ? FunctionType : SubType);
                if (collection) cmbFunction.SetText("Collection");
            });
            break;
        case 21:
        case 22:
            // The record read into variables goes back through them: a Sub of the selected
            // fields' variables. Into an object, the code declares the object itself (an
            // argument of the same name would be a second declaration): a Function returns it.
            trap([&] {
                if (source == "Variables") {
                    cmbType.SetListIndex(SubType);
                    arguments += selectedDeclarations(false);
                } else if (Record(source)) {
                    cmbType.SetListIndex(FunctionType);
                    cmbFunction.SetText(chosen->ObjectDefine(source == "UDT"));
                }
            });
            break;
        case 23:
            trap([&] {
                cmbType.SetListIndex(FunctionType);
                cmbFunction.SetText("Long");
            });
            break;
        default:
            break;
    }
    trap([&] { txtArguments.SetText(CodeAssembly::Arguments(parameters, arguments)); });
}

// The key of a find: the index's fields for Seek, else the fields the find method names; each
// as its declaration followed by ", ". A field the table does not have is reported and left out;
// a Cancel to the index look-up's report ends the procedure.
void frmCodeWizardDAO::KeyArguments(vb::ErrorTrap& trap, const clsRecordset& chosen, std::string& arguments) {
    FindMethodChoice find;
    trap([&] { find = FindMethodChoice::Of(ctlCodeFunction1.FindMethod()); });
    if (find.method == "Seek") {
        trap([&] {
            DaoBlockChoices database;
            database.databasePath = ctlDatabaseSelect1.ProjectPath();
            database.databasePassword = ctlDatabaseSelect1.DBPassword;
            database.userDatabase = &userDatabase_;
            const std::optional<std::string> keys = IndexFields::TableIndexFields(database, chosen.sName(), find.value, true);
            if (!keys) return trap.Exit();
            arguments += *keys + ", ";
        });
        return;
    }
    if (find.value.empty()) return;
    std::shared_ptr<ctlField::FieldList> all;
    trap([&] { all = ctlDAOField1.Fields(false); });
    std::vector<std::string> names;
    trap([&] { names = SqlNames::SplitKeys(find.value, SqlNames::FieldNames(vb::NotNothing(all))); });
    for (const std::string& name : names)
        trap([&] { arguments += vb::NotNothing(all).Item(name)->VariableDeclare() + ", "; });
}

}  // namespace qv
