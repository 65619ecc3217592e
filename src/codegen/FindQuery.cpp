/*
 * Builds the generated lines that declare the SQL variable and fill it with a SELECT on the chosen
 * keys. The statement is first put together as one string, with names already escaped for a
 * literal, and SqlRebuild then turns it into code lines. Errors go through one trap, whose
 * Cancelled state decides whether the result is used.
 */
#include "codegen/FindQuery.h"

#include "codegen/CodeLines.h"
#include "codegen/SqlNames.h"
#include "codegen/SqlRebuild.h"
#include "naming/basNaming.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

// "[A],[B] ": the selected fields, a blank after the last; "* " without any (a delete passes
// over the field page), since "SELECT  FROM" is no statement.
std::string FieldList(const FindQueryChoice& choice) {
    if (choice.selectedFields.empty()) return "* ";
    std::vector<std::string> names;
    for (const auto& field : choice.selectedFields)
        names.push_back(SqlNames::QuotedInLiteral(field->sName(), choice.syntax));
    return CodeLines::List(names, ",") + " ";
}

// The name without the type character a convention may give it ("strSQL$" is declared strSQL).
std::string WithoutTypeCharacter(std::string name) {
    if (!name.empty() && std::string_view("$%&!#@").find(name.back()) != std::string_view::npos) name.pop_back();
    return name;
}

// The DAO line adds "as String" itself, so a type character must go first: Visual Basic refuses
// "Dim strSQL$ as String".
std::string Declaration(CodeDialect dialect) {
    if (dialect == CodeDialect::ADO) return basNaming::SQLVariable(true);
    return "Dim " + WithoutTypeCharacter(basNaming::SQLVariable(false)) + " as String";
}

}  // namespace

std::string FindQuery::Lines(const FindQueryChoice& choice, CodeSections& sections) {
    std::string lines;
    std::string statement;
    vb::ErrorTrap trap(DialectForm(choice.dialect), "CodeFindQuery");
    trap([&] {
        lines = CodeLines::Line({"'Create SQL query"}) + CodeLines::Line({Declaration(choice.dialect)});
        // The "()" is added after quoting, so the parentheses stay outside the quoted name.
        const std::string source = SqlNames::QuotedTable(choice.table, choice.syntax) + (choice.routine ? "()" : "");
        statement = "SELECT " + FieldList(choice) + " FROM " + SqlNames::InLiteral(source) + " WHERE (";
    });
    const std::vector<std::string> names = SqlNames::SplitKeys(choice.keys, choice.fieldNames);
    std::string value;
    // Two keys give "([K1] = v1) AND ([K2] = v2)"; the last gets no AND, and the outer bracket
    // opened after WHERE is closed below.
    for (std::size_t j = 0; j < names.size(); ++j) {
        trap([&] { value = choice.fieldNamed(names[j]).ForSQLWhere(choice.syntax.engine); });
        statement += "(" + SqlNames::QuotedInLiteral(names[j], choice.syntax) + " = " + value + ")";
        if (j + 1 < names.size()) statement += " AND ";
    }
    if (trap.Cancelled()) return {};
    statement = vb::Replace(statement + ");", "  ", " ");
    const std::string rebuilt = SqlRebuild::Lines(choice.dialect, statement, false, sections);
    // Without statement lines the declaration is dropped too, so the caller gets either the whole
    // block or nothing.
    return rebuilt.empty() ? std::string() : lines + rebuilt + CodeLines::EmptyLine();
}

}  // namespace qv
