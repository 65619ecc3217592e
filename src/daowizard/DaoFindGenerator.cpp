#include "daowizard/DaoFindGenerator.h"

#include "codegen/CodeLines.h"
#include "codegen/CodeText.h"
#include "codegen/FieldBlocks.h"
#include "codegen/RecordBlocks.h"
#include "daowizard/DatabaseBlocks.h"
#include "daowizard/IndexFields.h"
#include "daowizard/SqlBlocks.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

enum Code { Read = 9, EditOrAdd = 10, Edit = 11, Delete = 12 };

// The locate, test and next-record lines of one find method.
struct Locate {
    std::string locate;      // lines before the found test
    std::string endTest;     // R.NoMatch or R.EOF
    std::string nextRecord;  // a line, or "" (Seek)
};

Locate LocateBy(const DaoGeneratorChoices& choices, const std::string& method, const std::string& value) {
    const std::string r = choices.blocks.recordset->VBName();
    if (method == "FindFirst") {
        const std::string criterion = "\"[" + value + "] = " + choices.blocks.FieldNamed(value).ForFindFirst();
        return {CodeLines::Line({r, ".FindFirst ", criterion}), r + ".NoMatch",
                CodeLines::Line({r, ".FindNext ", criterion})};
    }
    if (method == "Seek")
        return {CodeLines::Line({r, ".Index = ", CodeLines::StringLiteral(value)}) +
                    CodeLines::Line({r, ".Seek \"=\", ",
                                     IndexFields::TableIndexFields(choices.blocks, choices.blocks.recordset->sName(),
                                                                   value, false)}),
                r + ".NoMatch", ""};
    return {"", r + ".EOF", CodeLines::Line({r, ".MoveNext"})};
}

// Edit (or AddNew) the current record: the fields set from their values, then saved.
std::string WriteLines(const DaoGeneratorChoices& choices, const FieldBlockChoices& fields, CodeSections& sections,
                       const char* verb) {
    const std::string r = choices.blocks.recordset->VBName();
    std::string indent = "\t";
    std::string lines = CodeLines::Line(1, {r, verb});
    CodeText(lines) << FieldBlocks::Assign(fields, sections, choices.source, true, indent, "Single") << "\t"
                    << RecordBlocks::UpdateLine(r);
    return lines;
}

std::string ActionLines(const DaoGeneratorChoices& choices, const FieldBlockChoices& fields, CodeSections& sections,
                        int code) {
    std::string indent;
    switch (code) {
        case Read: return FieldBlocks::Assign(fields, sections, choices.source, false, indent, "Single");
        case EditOrAdd: {
            std::string lines;
            CodeText(lines) << WriteLines(choices, fields, sections, ".Edit") << CodeLines::Line({"Else"})
                            << WriteLines(choices, fields, sections, ".AddNew");
            return lines;
        }
        case Edit: return WriteLines(choices, fields, sections, ".Edit");
        case Delete: return CodeLines::Line(1, {choices.blocks.recordset->VBName(), ".Delete"});
        default: return {};
    }
}

// Code 10 with a loop: add when nothing matches, else edit every match.
std::string AddOrEditEveryMatch(const DaoGeneratorChoices& choices, const FieldBlockChoices& fields,
                                CodeSections& sections, const Locate& locate) {
    const int loopType = static_cast<int>(choices.loopType);
    std::string lines;
    CodeText(lines) << locate.locate << CodeLines::Line({"If ", locate.endTest, " = True Then"})
                    << WriteLines(choices, fields, sections, ".AddNew") << CodeLines::Line({"Else"})
                    << CodeLines::Line({RecordBlocks::LoopStart(loopType, locate.endTest)})
                    << WriteLines(choices, fields, sections, ".Edit") << locate.nextRecord
                    << CodeLines::Line({RecordBlocks::LoopEnd(loopType, locate.endTest)}) << CodeLines::Line({"End If"});
    return lines;
}

}  // namespace

std::string DaoFindGenerator::Create(const DaoGeneratorChoices& choices, int code, CodeSections& sections) {
    const DaoBlockChoices& blocks = choices.blocks;
    const std::string method = choices.findMethod.substr(0, choices.findMethod.find(':'));
    const std::string value = choices.findMethod.substr(choices.findMethod.find(':') + 1);
    const bool bySql = method == "Query";
    const bool loop = choices.loopType != 0;
    const FieldBlockChoices fields = choices.Fields(bySql);
    std::string text;
    vb::ErrorTrap trap("frmCodeWizardDAO", "CodeCreateFind");
    trap([&] { text += "$CONSTANTS$\r\n" + SqlBlocks::RecordsetBySQL(blocks, false, sections); });
    trap([&] {
        if (bySql) text += SqlBlocks::FindQuery(blocks, blocks.recordset->sName(), value, sections);
    });
    trap([&] { text += DatabaseBlocks::DatabaseDim(blocks) + "\r\n" + DatabaseBlocks::RecordsetDim(blocks); });
    trap([&] {
        if (code == Delete)
            CodeText(text) << DatabaseBlocks::DatabaseSet(blocks, true, sections)
                           << DatabaseBlocks::RecordsetSet(blocks, bySql, sections) << CodeLines::EmptyLine();
        else
            CodeText(text) << FieldBlocks::Dim(fields, sections) << DatabaseBlocks::DatabaseSet(blocks, true, sections)
                           << DatabaseBlocks::RecordsetSet(blocks, bySql, sections) << FieldBlocks::Set(fields)
                           << CodeLines::EmptyLine();
    });
    trap([&] {
        const Locate locate = LocateBy(choices, method, value);
        const int loopType = static_cast<int>(choices.loopType);
        if (code == EditOrAdd && loop) {
            text += AddOrEditEveryMatch(choices, fields, sections, locate);
        } else if (loop) {
            CodeText(text) << locate.locate << CodeLines::Line({RecordBlocks::LoopStart(loopType, locate.endTest)})
                           << ActionLines(choices, fields, sections, code) << locate.nextRecord
                           << CodeLines::Line({RecordBlocks::LoopEnd(loopType, locate.endTest)});
        } else {
            CodeText(text) << locate.locate << CodeLines::Line({"If ", locate.endTest, " = False Then"})
                           << ActionLines(choices, fields, sections, code) << CodeLines::Line({"End If"});
        }
    });
    trap([&] { text += "$OBJECTSCLOSE$\r\n$OBJECTSNOTHING$\r\n"; });
    return trap.Cancelled() ? std::string() : text;
}

}  // namespace qv
