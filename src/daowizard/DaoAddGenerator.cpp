/*
 * Builds the VB code that adds a record, either through a recordset's AddNew or through an
 * executed INSERT. Create lays out the frame in the order the generated code must run:
 * declarations, opening of the database, the adding itself, then the closing placeholders. Names
 * that need declaring are collected in the shared CodeSections while the text is put together.
 * Both ways test for writable fields first and write a remark when there are none.
 */
#include "daowizard/DaoAddGenerator.h"

#include "codegen/CodeLines.h"
#include "codegen/CodeText.h"
#include "codegen/FieldBlocks.h"
#include "codegen/InsertStatement.h"
#include "codegen/RecordBlocks.h"
#include "daowizard/DatabaseBlocks.h"
#include "daowizard/SqlBlocks.h"
#include "naming/basNaming.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

constexpr const char* kNoFields = "'No fields selected";

// These two sources hold their values as members of one object, which is why AddByQuery wraps the
// INSERT lines in a With block for them.
bool IsRecordObject(const std::string& source) { return source == "UDT" || source == "Class"; }

// The record added through AddNew: each field set from its value, then saved.
std::string AddNewLines(const DaoGeneratorChoices& choices, CodeSections& sections) {
    const FieldBlockChoices fields = choices.Fields();
    const std::string r = choices.blocks.recordset->VBName();
    // The test is on writable fields, so a selection made up only of fields that Writable leaves
    // out also gives the remark, and no AddNew without assignments is written.
    if (FieldBlocks::Writable(fields.fields).empty()) return CodeLines::Line({kNoFields});
    std::string indent;
    std::string lines = CodeLines::Line({r, ".AddNew"});
    CodeText(lines) << FieldBlocks::Assign(fields, sections, choices.source, true, indent, "Single")
                    << RecordBlocks::UpdateLine(r) << CodeLines::EmptyLine();
    return lines;
}

std::string InsertLines(const DaoGeneratorChoices& choices, const std::string& sql) {
    const InsertChoice insert{CodeDialect::DAO, choices.blocks.selectedFields, choices.source, choices.scopePrefix,
                              choices.blocks.recordset->sName(), sql};
    return InsertStatement::Lines(insert);
}

}  // namespace

std::string DaoAddGenerator::AddByQuery(const DaoGeneratorChoices& choices, CodeSections& sections) {
    std::string lines;
    vb::ErrorTrap trap("frmCodeWizardDAO", "CodeAddByQuery");
    trap([&] {
        const clsRecordset& recordset = *choices.blocks.recordset;
        // OneLine matters here: a line break in the name would end the VB comment and turn the
        // rest into code.
        lines = CodeLines::EmptyLine() + CodeLines::Line({"'Query to add a record to ", CodeLines::OneLine(recordset.sName())});
        if (FieldBlocks::Writable(choices.blocks.selectedFields).empty()) {
            lines += CodeLines::Line({kNoFields}) + CodeLines::EmptyLine();
            return;
        }
        const std::string sql = basNaming::SQLVariable(false);
        // The same SQLVariable call supplies both forms: with true for the declaration, with false
        // for the name used in the lines.
        sections.Declare(basNaming::SQLVariable(true));
        const bool with = IsRecordObject(choices.source);
        if (with) lines += CodeLines::Line({"With ", choices.scopePrefix, recordset.ObjectName()});
        lines += InsertLines(choices, sql);
        // The With block closes before Execute, as only the values need it.
        if (with) lines += CodeLines::Line({"End With"});
        lines += CodeLines::EmptyLine() + CodeLines::Line({"'Execute the query"}) +
                 CodeLines::Line({DatabaseBlocks::DatabaseVariable(choices.blocks), ".Execute ", sql}) +
                 CodeLines::EmptyLine();
    });
    return trap.Cancelled() ? std::string() : lines;
}

std::string DaoAddGenerator::Create(const DaoGeneratorChoices& choices, int code, CodeSections& sections) {
    const DaoBlockChoices& blocks = choices.blocks;
    std::string text;
    vb::ErrorTrap trap("frmCodeWizardDAO", "CodeCreateAdd");
    // Each step appends to the same text, so the order of these calls is the order of the
    // generated code.
    trap([&] { text += SqlBlocks::RecordsetBySQL(blocks, false, sections); });
    trap([&] { text += "$CONSTANTS$\r\n" + DatabaseBlocks::DatabaseDim(blocks) + "\r\n"; });
    trap([&] {
        if (code == 1) {
            const FieldBlockChoices fields = choices.Fields();
            CodeText(text) << DatabaseBlocks::RecordsetDim(blocks) << FieldBlocks::Dim(fields, sections)
                           << DatabaseBlocks::DatabaseSet(blocks, true, sections)
                           << DatabaseBlocks::RecordsetSet(blocks, false, sections) << FieldBlocks::Set(fields)
                           << CodeLines::EmptyLine();
        } else if (code == 2) {
            // Any code other than 1 and 2 adds nothing here and yields just the frame.
            CodeText(text) << DatabaseBlocks::DatabaseSet(blocks, true, sections) << AddByQuery(choices, sections);
        }
    });
    trap([&] {
        if (code == 1) text += AddNewLines(choices, sections);
    });
    trap([&] { text += "$OBJECTSCLOSE$\r\n$OBJECTSNOTHING$\r\n"; });
    // A cancel discards the text already built, so no partial body is returned.
    return trap.Cancelled() ? std::string() : text;
}

}  // namespace qv
