/*
 * Writes the generated Visual Basic for a find: the locate lines, an If or a loop on the end test,
 * and the action the code number picks. Lines chooses the outer shape, ActionLines fills it, and
 * WriteLines supplies an edit or an add. Code 10 spans both branches of an If, so it takes a
 * separate path once a loop is wanted.
 */
#include "codegen/FindBody.h"

#include "codegen/CodeLines.h"
#include "codegen/CodeText.h"
#include "codegen/RecordBlocks.h"

namespace qv {

namespace {

namespace FindCode {
enum Code { Read = 9, EditOrAdd = 10, Edit = 11, Delete = 12 };
}  // namespace FindCode

// Edit (`add` false) or add the current record: the fields set from their values, then saved.
std::string WriteLines(const FindBodyChoice& choice, const FieldBlockChoices& fields, CodeSections& sections,
                       bool add) {
    const std::string& r = choice.recordsetName;
    std::string lines;
    if (add) lines = CodeLines::Line(1, {r, ".AddNew"});
    else if (choice.dialect == CodeDialect::DAO) lines = CodeLines::Line(1, {r, ".Edit"});
    // Assign may hand this back one tab longer, so the update line takes its own "\t" and stays
    // level with AddNew or Edit.
    std::string indent = "\t";
    CodeText(lines) << FieldBlocks::Assign(fields, sections, choice.source, true, indent, "Single") << "\t"
                    << RecordBlocks::UpdateLine(r);
    return lines;
}

std::string ActionLines(const FindBodyChoice& choice, const FieldBlockChoices& fields, CodeSections& sections) {
    std::string indent;
    switch (choice.code) {
        case FindCode::Read: return FieldBlocks::Assign(fields, sections, choice.source, false, indent, "Single");
        // The bare Else belongs to the If that Lines writes around this action; inside a loop it
        // would have no If, so Lines sends that case to AddOrEditEveryMatch.
        case FindCode::EditOrAdd: {
            std::string lines;
            CodeText(lines) << WriteLines(choice, fields, sections, false) << CodeLines::Line({"Else"})
                            << WriteLines(choice, fields, sections, true);
            return lines;
        }
        case FindCode::Edit: return WriteLines(choice, fields, sections, false);
        case FindCode::Delete: return CodeLines::Line(1, {choice.recordsetName, ".Delete"});
        default: return {};
    }
}

// Code 10 with a loop: add when nothing matches, else edit every match.
std::string AddOrEditEveryMatch(const FindBodyChoice& choice, const FieldBlockChoices& fields,
                                const FindLocate& locate, CodeSections& sections) {
    const int loopType = static_cast<int>(choice.loopType);
    std::string lines;
    // The If comes before the loop because the add must run once, when nothing matched; the Else
    // is reached with a match current, and the loop edits from there.
    CodeText(lines) << locate.locate << CodeLines::Line({"If ", locate.endTest, " = True Then"})
                    << WriteLines(choice, fields, sections, true) << CodeLines::Line({"Else"})
                    << CodeLines::Line({RecordBlocks::LoopStart(loopType, locate.endTest)})
                    << WriteLines(choice, fields, sections, false) << locate.nextRecord
                    << CodeLines::Line({RecordBlocks::LoopEnd(loopType, locate.endTest)}) << CodeLines::Line({"End If"});
    return lines;
}

}  // namespace

std::string FindBody::Lines(const FindBodyChoice& choice, const FieldBlockChoices& fields, const FindLocate& locate,
                            CodeSections& sections) {
    // With loopType 1 and an empty nextRecord this is false, so even code 10 takes the If form.
    const bool loop = choice.loopType != 0 && !locate.nextRecord.empty();
    const int loopType = static_cast<int>(choice.loopType);
    std::string lines;
    if (loop && choice.code == FindCode::EditOrAdd) {
        lines = AddOrEditEveryMatch(choice, fields, locate, sections);
    } else if (loop) {
        CodeText(lines) << locate.locate << CodeLines::Line({RecordBlocks::LoopStart(loopType, locate.endTest)})
                        << ActionLines(choice, fields, sections) << locate.nextRecord
                        << CodeLines::Line({RecordBlocks::LoopEnd(loopType, locate.endTest)});
    } else {
        CodeText(lines) << locate.locate << CodeLines::Line({"If ", locate.endTest, " = False Then"})
                        << ActionLines(choice, fields, sections) << CodeLines::Line({"End If"});
    }
    return lines;
}

}  // namespace qv
