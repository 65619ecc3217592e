/*
 * Writes the VB code that adds one record through ADO. CodeCreateAdd reads the wizard's choices,
 * then appends the pieces in the order the finished procedure needs them: query text,
 * declarations, opening, the body for the function code, closing placeholders. Two of the three
 * bodies come from CodeAddByList and CodeAddByQuery, which take only the wizard and so read the
 * choices again for themselves. The wizard's CodeSections object is shared by the blocks that are
 * handed it, while the text carries placeholders for them.
 */
#include "adowizard/AdoAddGenerator.h"

#include <vector>

#include "adowizard/AdoGeneratorChoices.h"
#include "adowizard/AdoSqlBlocks.h"
#include "adowizard/AdoWizardShared.h"
#include "adowizard/ConnectionBlocks.h"
#include "adowizard/frmCodeWizardADO.h"
#include "codegen/CodeLineFit.h"
#include "codegen/CodeLines.h"
#include "codegen/CodeText.h"
#include "codegen/FieldBlocks.h"
#include "codegen/InsertStatement.h"
#include "codegen/RecordBlocks.h"
#include "codegen/SqlNames.h"
#include "naming/basNaming.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

using AdoWizard::Module;
// The leading apostrophe makes this a VB comment, so the line can stand where statements would
// without stopping the generated code from compiling.
constexpr const char* kNoFields = "'No fields selected";
namespace AddCode {
// The values are the function codes CodeCreateAdd compares with; a code outside 1 to 3 gets the
// declarations and placeholders but no body.
enum Code { AddNew = 1, Insert = 2, AddNewByList = 3 };
}  // namespace AddCode

// For these two sources the values are members of one object, so the callers put a With block
// around the statements that read them; other sources get none.
bool IsRecordObject(const std::string& source) { return source == "UDT" || source == "Class"; }

// Opens the block only: whoever appends this line must also append "End With" after the last
// statement that reads the object's members.
std::string WithLine(const AdoGeneratorChoices& choices) {
    return CodeLines::Line({"With ", choices.scopePrefix, choices.recordset->ObjectName()});
}

// R.AddNew, each field (referenced as `fields` says) set from its value, R.Update.
std::string AddNewLines(const AdoGeneratorChoices& choices, const FieldBlockChoices& fields, CodeSections& sections) {
    // Tested before anything is written, so that no AddNew and Update pair appears with no
    // assignment between them.
    if (FieldBlocks::Writable(fields.fields).empty()) return CodeLines::Line({kNoFields});
    const std::string r = choices.RecordsetName();
    std::string indent;
    std::string lines = CodeLines::EmptyLine() + CodeLines::Line({r, ".AddNew"});
    // "Single" is fixed here instead of the chosen variableType, because this code adds just one
    // record.
    CodeText(lines) << FieldBlocks::Assign(fields, sections, choices.source, true, indent, "Single")
                    << RecordBlocks::UpdateLine(r) << CodeLines::EmptyLine();
    return lines;
}

// R.AddNew Array("F1", "F2"), Array(v1, v2): the names as literals, the values by source.
std::string AddNewArrayLine(const AdoGeneratorChoices& choices) {
    // Both lists are filled in the same pass over the writable fields, because ADO pairs the two
    // arrays by position: the third name receives the third value.
    std::vector<std::string> names, values;
    for (const auto& field : FieldBlocks::Writable(choices.selectedFields)) {
        names.push_back(CodeLines::StringLiteral(field->sName()));
        values.push_back(InsertStatement::ValueOf(choices.source, choices.scopePrefix, *field));
    }
    return CodeLines::Line({choices.RecordsetName(), ".AddNew Array(", CodeLines::List(names, ", "), "), Array(",
                            CodeLines::List(values, ", "), ")"});
}

}  // namespace

// Builds the array statement first and measures it, since its length decides the shape of the
// code: one AddNew with two arrays when it fits, otherwise the field-by-field form of AddNewLines.
// The With block is written only around the array statement; the other form hands the source to
// the field blocks.
std::string AdoAddGenerator::CodeAddByList(frmCodeWizardADO& wizard) {
    std::string lines;
    vb::ErrorTrap trap(Module, "CodeAddByList");
    trap([&] {
        const AdoGeneratorChoices choices = wizard.GeneratorChoices();
        if (FieldBlocks::Writable(choices.selectedFields).empty()) {
            lines = CodeLines::Line({kNoFields}) + CodeLines::EmptyLine();
            return;
        }
        const std::string arrays = AddNewArrayLine(choices);
        if (!CodeLineFit::Fits(arrays)) {
            // More fields than one statement the IDE loads can list: a statement a field, each
            // referenced by name (the list has no field objects of its own).
            FieldBlockChoices fields = choices.Fields();
            // Changes a local copy, so the style chosen in the wizard stays as it was for the
            // other blocks.
            fields.fieldStyle = 1;
            lines = AddNewLines(choices, fields, wizard.Sections());
            return;
        }
        const bool with = IsRecordObject(choices.source);
        if (with) lines += WithLine(choices);
        lines += arrays;
        if (with) lines += CodeLines::Line({"End With"});
        lines += CodeLines::EmptyLine();
    });
    // A Cancel discards even the lines already built, so the caller never receives half a With
    // block.
    return trap.Cancelled() ? std::string() : lines;
}

// Builds the INSERT in a string variable and then executes it. The heading comment is written
// before the field test, so the text names the table even when no field is selected.
std::string AdoAddGenerator::CodeAddByQuery(frmCodeWizardADO& wizard) {
    std::string lines;
    vb::ErrorTrap trap(Module, "CodeAddByQuery");
    trap([&] {
        const AdoGeneratorChoices choices = wizard.GeneratorChoices();
        const clsRecordset& recordset = *choices.recordset;
        lines = CodeLines::EmptyLine() +
                CodeLines::Line({"'Query to add a record to ", CodeLines::OneLine(recordset.sName())});
        if (FieldBlocks::Writable(choices.selectedFields).empty()) {
            lines += CodeLines::Line({kNoFields}) + CodeLines::EmptyLine();
            return;
        }
        const bool with = IsRecordObject(choices.source);
        if (with) lines += WithLine(choices);
        // The lines that build the statement and the Execute below must name the same variable, so
        // the name is taken once and passed to both.
        const std::string sql = basNaming::SQLVariable(false);
        lines += CodeLines::Line(1, {basNaming::SQLVariable(true)}) +
                 InsertStatement::Lines({CodeDialect::ADO, choices.selectedFields, choices.source,
                                         choices.scopePrefix, recordset.ObjectText(), sql,
                                         choices.blocks.syntax});
        // The block can close before the Execute, which refers only to the connection and the SQL
        // variable and reads no member of the object.
        if (with) lines += CodeLines::Line({"End With"});
        lines += CodeLines::EmptyLine() + CodeLines::Line({"'Execute the query"}) +
                 CodeLines::Line({ConnectionBlocks::ConnectionReference(choices.blocks), ".Execute ", sql}) +
                 CodeLines::EmptyLine();
    });
    return trap.Cancelled() ? std::string() : lines;
}

// Each piece is appended in its own trap call to a text declared outside them all. The choices
// have to be read first because every later step uses them. The function code is only read here,
// though the generator signature would allow changing it.
std::string AdoAddGenerator::CodeCreateAdd(frmCodeWizardADO& wizard, long& code) {
    CodeSections& sections = wizard.Sections();
    AdoGeneratorChoices choices;
    std::string text;
    vb::ErrorTrap trap(Module, "CodeCreateAdd");
    trap([&] { choices = wizard.GeneratorChoices(); });
    trap([&] { text += AdoSqlBlocks::RecordsetBySQL(choices, false, sections); });
    trap([&] { text += "$CONSTANTS$\r\n" + ConnectionBlocks::ConnectionDim(choices.blocks) + "\r\n"; });
    trap([&] {
        const ConnectionBlockChoices& blocks = choices.blocks;
        if (code == AddCode::AddNew) {
            const FieldBlockChoices fields = choices.Fields();
            // Order matters in the generated code: the connection is set before the recordset that
            // opens on it, and the field variables are set only after the recordset exists, since
            // they refer to its fields.
            CodeText(text) << ConnectionBlocks::RecordsetDim(blocks) << FieldBlocks::Dim(fields, sections)
                           << ConnectionBlocks::ConnectionSet(blocks, true, sections)
                           << ConnectionBlocks::RecordsetSet(blocks, choices.queryBySql, sections)
                           << FieldBlocks::Set(fields) << AddNewLines(choices, fields, sections);
        } else if (code == AddCode::AddNewByList) {
            // No field variables are declared or set for this code, which is why CodeAddByList
            // must reference fields by name when it falls back to single assignments.
            CodeText(text) << ConnectionBlocks::RecordsetDim(blocks) << ConnectionBlocks::ConnectionSet(blocks, true, sections)
                           << ConnectionBlocks::RecordsetSet(blocks, choices.queryBySql, sections)
                           << CodeLines::EmptyLine() << CodeAddByList(wizard) << CodeLines::EmptyLine();
        } else if (code == AddCode::Insert) {
            // The INSERT runs on the connection itself, so no recordset is declared or opened.
            CodeText(text) << ConnectionBlocks::ConnectionSet(blocks, true, sections) << CodeAddByQuery(wizard);
        }
    });
    trap([&] { text += "$OBJECTSCLOSE$\r\n$OBJECTSNOTHING$\r\n"; });
    return trap.Cancelled() ? std::string() : text;
}

}  // namespace qv
