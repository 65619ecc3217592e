/*
 * Builds the find code block by block, in the order the generated code runs: SQL text,
 * declarations, openings, the search with its record lines, then the closing placeholders.
 * LocateBy turns the chosen method into three strings (locate, end test, next record), and the
 * shared FindBody writes the record code around them. The steps append to one text under one trap,
 * and a cancel discards that text.
 */
#include "daowizard/DaoFindGenerator.h"

#include <optional>

#include "codegen/CodeLines.h"
#include "codegen/SqlNames.h"
#include "codegen/CodeText.h"
#include "codegen/FieldBlocks.h"
#include "codegen/FindBody.h"
#include "codegen/FindMethodChoice.h"
#include "daowizard/DatabaseBlocks.h"
#include "daowizard/IndexFields.h"
#include "daowizard/SqlBlocks.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

constexpr int Delete = 12;

// The locate lines, the end test and the next-record line of the method; nullopt when the user
// cancelled the look-up of the index's key fields.
std::optional<FindLocate> LocateBy(const DaoGeneratorChoices& choices, const FindMethodChoice& find) {
    const std::string r = choices.blocks.recordset->VBName();
    if (find.method == "FindFirst") {
        // Only the opening quote of the VB literal is written here, so its end rests with
        // ForFindFirst. FindFirst and FindNext share the criterion, because a loop must go on with
        // the same search.
        const std::string criterion =
            "\"" + SqlNames::QuotedInLiteral(find.value, SqlEngine::Jet) + " = " +
            choices.blocks.FieldNamed(find.value).ForFindFirst();
        return FindLocate{CodeLines::Line({r, ".FindFirst ", criterion}), r + ".NoMatch",
                          CodeLines::Line({r, ".FindNext ", criterion})};
    }
    if (find.method == "Seek") {
        // With false the key fields come back as variable names, not declarations, since they
        // become the arguments of Seek.
        const std::optional<std::string> keys =
            IndexFields::TableIndexFields(choices.blocks, choices.blocks.recordset->sName(), find.value, false);
        if (!keys) return std::nullopt;
        // DAO needs Index set before Seek. For the index "ByName" the first line is R.Index =
        // "ByName", where R is the recordset's variable. The next-record string stays empty.
        return FindLocate{CodeLines::Line({r, ".Index = ", CodeLines::StringLiteral(find.value)}) +
                              CodeLines::Line({r, ".Seek \"=\", ", *keys}),
                          r + ".NoMatch", ""};
    }
    // Any other method lands here. There is nothing to locate, because the WHERE of the opened
    // SELECT has already searched, so EOF alone tells that no record is left.
    return FindLocate{"", r + ".EOF", CodeLines::Line({r, ".MoveNext"})};
}

}  // namespace

std::string DaoFindGenerator::Create(const DaoGeneratorChoices& choices, int code, CodeSections& sections) {
    const DaoBlockChoices& blocks = choices.blocks;
    const FindMethodChoice find = FindMethodChoice::Of(choices.findMethod);
    const bool bySql = find.method == "Query";
    // A SELECT of the chosen fields renumbers them: if only the field with ordinal 2 is ticked,
    // its position is 0 by SQL and 2 otherwise.
    const FieldBlockChoices fields = choices.Fields(bySql);
    std::string text;
    vb::ErrorTrap trap("frmCodeWizardDAO", "CodeCreateFind");
    trap([&] { text += "$CONSTANTS$\r\n" + SqlBlocks::RecordsetBySQL(blocks, false, sections); });
    trap([&] {
        if (bySql) text += SqlBlocks::FindQuery(blocks, blocks.recordset->sName(), find.value, sections);
    });
    trap([&] { text += DatabaseBlocks::DatabaseDim(blocks) + "\r\n" + DatabaseBlocks::RecordsetDim(blocks); });
    trap([&] {
        // Deleting needs no field variables, so their blocks are left out. Otherwise the fields
        // are set after the recordset is opened. The << chain runs left to right, so sections
        // hears of the database before the recordset, and the close order depends on that.
        if (code == Delete)
            CodeText(text) << DatabaseBlocks::DatabaseSet(blocks, true, sections)
                           << DatabaseBlocks::RecordsetSet(blocks, bySql, sections) << CodeLines::EmptyLine();
        else
            CodeText(text) << FieldBlocks::Dim(fields, sections) << DatabaseBlocks::DatabaseSet(blocks, true, sections)
                           << DatabaseBlocks::RecordsetSet(blocks, bySql, sections) << FieldBlocks::Set(fields)
                           << CodeLines::EmptyLine();
    });
    trap([&] {
        const FindBodyChoice body{CodeDialect::DAO, code, choices.loopType, choices.source, blocks.recordset->VBName()};
        const std::optional<FindLocate> locate = LocateBy(choices, find);
        if (!locate) return trap.Exit();
        text += FindBody::Lines(body, fields, *locate, sections);
    });
    trap([&] { text += "$OBJECTSCLOSE$\r\n$OBJECTSNOTHING$\r\n"; });
    // Only the text is dropped on a cancel; what the blocks have already put into sections stays
    // there.
    return trap.Cancelled() ? std::string() : text;
}

}  // namespace qv
