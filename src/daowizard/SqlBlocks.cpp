#include "daowizard/SqlBlocks.h"

#include <vector>

#include "codegen/CodeLines.h"
#include "codegen/SqlRebuild.h"
#include "daowizard/UserDatabase.h"
#include "naming/basNaming.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

constexpr const char* kForm = "frmCodeWizardDAO";

// "[A],[B] ": the selected fields, a blank after the last.
std::string FieldList(const DaoBlockChoices& choices) {
    std::vector<std::string> names;
    for (const auto& field : choices.selectedFields) names.push_back("[" + field->sName() + "]");
    return CodeLines::List(names, ",") + " ";
}

// The name without the type character a convention may give it ("strSQL$" is declared strSQL).
std::string WithoutTypeCharacter(std::string name) {
    if (!name.empty() && std::string_view("$%&!#@").find(name.back()) != std::string_view::npos) name.pop_back();
    return name;
}

}  // namespace

std::string SqlBlocks::FindQuery(const DaoBlockChoices& choices, const std::string& table,
                                 const std::string& keys, CodeSections& sections) {
    std::string lines;
    std::string statement;
    vb::ErrorTrap trap(kForm, "CodeFindQuery");
    trap([&] {
        lines = CodeLines::Line({"'Create SQL query"}) +
                CodeLines::Line({"Dim ", WithoutTypeCharacter(basNaming::SQLVariable(false)), " as String"});
        statement = "SELECT " + FieldList(choices) + " FROM [" + table + "] WHERE (";
    });
    const std::vector<std::string> names = vb::Split(keys, ",");
    std::string value;
    for (std::size_t j = 0; j < names.size(); ++j) {
        trap([&] { value = choices.FieldNamed(names[j]).ForSQLWhere(); });
        statement += "([" + names[j] + "] = " + value + ")";
        if (j + 1 < names.size()) statement += " AND ";
    }
    if (trap.Cancelled()) return {};
    statement = vb::Replace(statement + ");", "  ", " ");
    const std::string rebuilt = SqlRebuild::Lines(CodeDialect::DAO, statement, false, sections);
    return rebuilt.empty() ? std::string() : lines + rebuilt + CodeLines::EmptyLine();
}

std::string SqlBlocks::RecordsetBySQL(const DaoBlockChoices& choices, bool force, CodeSections& sections) {
    if (!choices.queryBySql && !force) return {};
    std::string statement;
    std::string heading;
    vb::ErrorTrap trap(kForm, "CodeRecordsetBySQL");
    trap([&] {
        const clsRecordset& recordset = *choices.recordset;
        heading = CodeLines::Line({"'Create query: ", CodeLines::OneLine(recordset.Description.empty()
                                                                             ? recordset.sName()
                                                                             : recordset.Description)});
    });
    trap([&] {
        auto database = UserDatabase::Open(choices);
        statement = database->QueryDefs()(choices.recordset->sName()).SQL();
        database->Close();
    });
    if (trap.Cancelled()) return {};
    const std::string rebuilt = SqlRebuild::Lines(CodeDialect::DAO, statement, true, sections);
    return rebuilt.empty() ? std::string() : heading + rebuilt + CodeLines::EmptyLine();
}

}  // namespace qv
