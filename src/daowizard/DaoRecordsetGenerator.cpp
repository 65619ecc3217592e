#include "daowizard/DaoRecordsetGenerator.h"

#include "codegen/CodeLines.h"
#include "codegen/CodeText.h"
#include "codegen/FieldBlocks.h"
#include "codegen/RecordRead.h"
#include "daowizard/DatabaseBlocks.h"
#include "daowizard/SqlBlocks.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

enum Code { FirstRecord = 21, LastRecord = 22, RecordCount = 23 };

std::string ReadRecordLines(const DaoGeneratorChoices& choices, int code, CodeSections& sections) {
    const DaoBlockChoices& blocks = choices.blocks;
    const FieldBlockChoices fields = choices.Fields();
    std::string lines;
    CodeText(lines) << DatabaseBlocks::RecordsetDim(blocks) << FieldBlocks::Dim(fields, sections)
                    << DatabaseBlocks::DatabaseSet(blocks, true, sections)
                    << DatabaseBlocks::RecordsetSet(blocks, false, sections) << FieldBlocks::Set(fields)
                    << CodeLines::EmptyLine()
                    << RecordRead::FirstOrLast(fields, sections, blocks.recordset->VBName(), code == LastRecord,
                                               choices.returnType);
    return lines;
}

std::string RecordCountLines(const DaoGeneratorChoices& choices, CodeSections& sections) {
    const DaoBlockChoices& blocks = choices.blocks;
    std::string lines;
    CodeText(lines) << DatabaseBlocks::RecordsetDim(blocks) << DatabaseBlocks::DatabaseSet(blocks, true, sections)
                    << DatabaseBlocks::RecordsetSet(blocks, false, sections) << CodeLines::EmptyLine()
                    << RecordRead::Count(CodeDialect::DAO, blocks.recordset->VBName(), sections);
    return lines;
}

}  // namespace

std::string DaoRecordsetGenerator::Create(const DaoGeneratorChoices& choices, int code, CodeSections& sections) {
    std::string text;
    vb::ErrorTrap trap("frmCodeWizardDAO", "CodeCreateRecordset");
    trap([&] { text += SqlBlocks::RecordsetBySQL(choices.blocks, false, sections); });
    trap([&] { text += "$CONSTANTS$\r\n" + DatabaseBlocks::DatabaseDim(choices.blocks) + "\r\n"; });
    trap([&] {
        if (code == FirstRecord || code == LastRecord) text += ReadRecordLines(choices, code, sections);
        else if (code == RecordCount) text += RecordCountLines(choices, sections);
    });
    trap([&] { text += "End If \r\n\r\n$OBJECTSCLOSE$\r\n$OBJECTSNOTHING$\r\n"; });
    return trap.Cancelled() ? std::string() : text;
}

}  // namespace qv
