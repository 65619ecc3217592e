#include "daowizard/DaoFindGenerator.h"

#include "codegen/CodeLines.h"
#include "codegen/CodeText.h"
#include "codegen/FieldBlocks.h"
#include "codegen/FindBody.h"
#include "daowizard/DatabaseBlocks.h"
#include "daowizard/IndexFields.h"
#include "daowizard/SqlBlocks.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

constexpr int Delete = 12;

FindLocate LocateBy(const DaoGeneratorChoices& choices, const std::string& method, const std::string& value) {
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

}  // namespace

std::string DaoFindGenerator::Create(const DaoGeneratorChoices& choices, int code, CodeSections& sections) {
    const DaoBlockChoices& blocks = choices.blocks;
    const std::string method = choices.findMethod.substr(0, choices.findMethod.find(':'));
    const std::string value = choices.findMethod.substr(choices.findMethod.find(':') + 1);
    const bool bySql = method == "Query";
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
        const FindBodyChoice body{CodeDialect::DAO, code, choices.loopType, choices.source, blocks.recordset->VBName()};
        text += FindBody::Lines(body, fields, LocateBy(choices, method, value), sections);
    });
    trap([&] { text += "$OBJECTSCLOSE$\r\n$OBJECTSNOTHING$\r\n"; });
    return trap.Cancelled() ? std::string() : text;
}

}  // namespace qv
