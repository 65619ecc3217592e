/*
 * Writes the lines that build an INSERT in the generated program's SQL variable. Lines sorts the
 * fields into written and left out, then makes the name list and the value list in one pass, so
 * both keep the same order. SqlValueOf supplies each value's expression, resting on ValueOf for
 * where it is read.
 */
#include "codegen/InsertStatement.h"

#include "codegen/CodeLines.h"
#include "codegen/FieldBlocks.h"
#include "codegen/SqlNames.h"

namespace qv {

// Any source other than the three named here is read as a variable.
std::string InsertStatement::ValueOf(const std::string& source, const std::string& scopePrefix, const clsField& field) {
    if (source == "UDT" || source == "Class") return "." + field.PropertyName();
    if (source == "Controls") return field.ControlName();
    return scopePrefix + field.VariableName();
}

std::string InsertStatement::SqlValueOf(const InsertChoice& choice, const clsField& field) {
    const std::string value = ValueOf(choice.source, choice.scopePrefix, field);
    // The generated code doubles the quotes when it runs: a box holding O'Brien yields 'O''Brien'.
    if (choice.source == "Controls") return "\"'\" & Replace(" + value + ", \"'\", \"''\") & \"'\"";
    return field.SqlValue(value, choice.syntax.engine);
}

std::string InsertStatement::Lines(const InsertChoice& choice) {
    const std::string& sql = choice.sqlVariable;
    const std::string append = sql + " = " + sql + " & ";
    // The DAO wizard starts the statement with "+", as its users' code has it.
    const std::string start = choice.dialect == CodeDialect::DAO ? sql + " = " + sql + "+" : append;
    std::vector<const clsField*> written;
    std::vector<std::string> leftOut;
    // Binary fields are taken out before the lists are made, so that `last` falls on a field
    // really written: with F1, F2 and a binary F3, F2 ends the names without a comma and its value
    // closes the statement with ");".
    for (const auto& field : FieldBlocks::Writable(choice.fields)) {
        if (field->HoldsBytes()) leftOut.push_back(field->sName());
        else written.push_back(field.get());
    }
    std::string names, values;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const bool last = i + 1 == written.size();
        const clsField& field = *written[i];
        names += CodeLines::Line(1, {append, CodeLines::StringLiteral(" " + SqlNames::Quoted(field.sName(), choice.syntax) +
                                                                       (last ? "" : ", "))});
        values += CodeLines::Line(1, {append, SqlValueOf(choice, field), last ? " & \");\"" : " & \", \""});
    }
    std::string lines;
    if (!leftOut.empty())
        lines += CodeLines::Line(1, {"'Binary fields have no SQL value and are left out: ",
                                     CodeLines::OneLine(CodeLines::List(leftOut, ", "))});
    return lines + CodeLines::Line(1, {sql, " = \"\""}) + CodeLines::Line(1, {start, "\"INSERT INTO \""}) +
           CodeLines::Line(1, {start, CodeLines::StringLiteral(" " + SqlNames::QuotedTable(choice.table, choice.syntax) + " (")}) +
           names + CodeLines::Line(1, {append, "\" ) \""}) + CodeLines::Line(1, {append, "\" VALUES (\""}) + values;
}

}  // namespace qv
