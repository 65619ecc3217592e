/*
 * Builds the procedure body that opens a recordset and takes one record or the record count from
 * it. Create runs four trapped steps in output order: query lines, declarations, the part chosen
 * by code, and the closing lines. The "End If " in the last step closes the If that RecordRead
 * leaves open.
 */
#include "codegen/RecordReturnCode.h"

#include "codegen/CodeLines.h"
#include "codegen/RecordRead.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

namespace ReturnCode {
enum Code { FirstRecord = 21, LastRecord = 22, RecordCount = 23 };
}  // namespace ReturnCode

const std::string& RecordsetName(const RecordReturnChoices& choices) {
    if (!choices.fields.recordset) vb::Raise(vb::err::ObjectVariableNotSet);
    return choices.fields.recordset->VBName();
}

// Runs as a single step of Create, so a raise anywhere in it drops the whole block, not one line.
std::string ReadRecordLines(const RecordReturnChoices& choices, long code, CodeSections& sections) {
    std::string lines = FieldBlocks::Dim(choices.fields, sections);
    // The opening stands between the field declarations and the bindings, which refer to the
    // opened recordset.
    lines += choices.objectOpening(sections);
    lines += FieldBlocks::Set(choices.fields);
    lines += CodeLines::EmptyLine();
    return lines + RecordRead::FirstOrLast(choices.fields, sections, RecordsetName(choices), code == ReturnCode::LastRecord,
                                           choices.returnType);
}

std::string RecordCountLines(const RecordReturnChoices& choices, CodeSections& sections) {
    std::string lines = choices.objectOpening(sections);
    lines += CodeLines::EmptyLine();
    return lines + RecordRead::Count(choices.fields.dialect, RecordsetName(choices), sections);
}

}  // namespace

std::string RecordReturnCode::Create(const RecordReturnChoices& choices, long code, CodeSections& sections) {
    std::string text;
    vb::ErrorTrap trap(DialectForm(choices.fields.dialect), "CodeCreateRecordset");
    trap([&] { text += choices.queryLines(sections); });
    trap([&] { text += "$CONSTANTS$\r\n" + choices.objectDeclarations(); });
    trap([&] {
        if (code == ReturnCode::FirstRecord || code == ReturnCode::LastRecord) text += ReadRecordLines(choices, code, sections);
        else if (code == ReturnCode::RecordCount) text += RecordCountLines(choices, sections);
    });
    trap([&] { text += "End If \r\n\r\n$OBJECTSCLOSE$\r\n$OBJECTSNOTHING$\r\n"; });
    // A Cancel in any step discards the text of the earlier ones too.
    return trap.Cancelled() ? std::string() : text;
}

}  // namespace qv
