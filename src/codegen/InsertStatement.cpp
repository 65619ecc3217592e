#include "codegen/InsertStatement.h"

#include "codegen/CodeLines.h"

namespace qv {

namespace {

std::string TableInStatement(const InsertChoice& choice) {
    if (choice.dialect == CodeDialect::DAO || choice.table.find_first_of(" $") != std::string::npos)
        return "[" + choice.table + "]";
    return choice.table;
}

}  // namespace

std::string InsertStatement::ValueOf(const std::string& source, const std::string& scopePrefix, const clsField& field) {
    if (source == "UDT" || source == "Class") return "." + field.PropertyName();
    if (source == "Controls") return field.ControlName();
    return scopePrefix + field.VariableName();
}

std::string InsertStatement::Lines(const InsertChoice& choice) {
    const std::string& sql = choice.sqlVariable;
    const std::string append = sql + " = " + sql + " & ";
    // The DAO wizard starts the statement with "+", as its users' code has it.
    const std::string start = choice.dialect == CodeDialect::DAO ? sql + " = " + sql + "+" : append;
    std::string names, values;
    for (std::size_t i = 0; i < choice.fields.size(); ++i) {
        const bool last = i + 1 == choice.fields.size();
        const clsField& field = *choice.fields[i];
        names += CodeLines::Line(1, {append, CodeLines::StringLiteral(" [" + field.sName() + "]" + (last ? "" : ", "))});
        values += CodeLines::Line(1, {append, "\"'\" & Replace(CStr(", ValueOf(choice.source, choice.scopePrefix, field),
                                      "), \"'\", \"''\") & ", last ? "\"');\"" : "\"', \""});
    }
    return CodeLines::Line(1, {sql, " = \"\""}) + CodeLines::Line(1, {start, "\"INSERT INTO \""}) +
           CodeLines::Line(1, {start, CodeLines::StringLiteral(" " + TableInStatement(choice) + " (")}) + names +
           CodeLines::Line(1, {append, "\" ) \""}) + CodeLines::Line(1, {append, "\" VALUES (\""}) + values;
}

}  // namespace qv
