#include "daowizard/DaoLoopGenerator.h"

#include "codegen/CodeLines.h"
#include "codegen/CodeText.h"
#include "codegen/RecordLoopCode.h"
#include "daowizard/DatabaseBlocks.h"
#include "daowizard/SqlBlocks.h"

namespace qv {

std::string DaoLoopGenerator::Create(const DaoGeneratorChoices& choices, int code, CodeSections& sections) {
    const DaoBlockChoices& blocks = choices.blocks;
    RecordLoopChoices loop;
    loop.fields = choices.Fields();
    loop.options = choices.options;
    loop.options.dialect = CodeDialect::DAO;
    loop.loopType = static_cast<int>(choices.loopType);
    loop.source = choices.source;
    loop.variableType = choices.variableType;
    loop.format = choices.format;
    loop.forwardOnly = blocks.recordsetType == "dbOpenForwardOnly";
    loop.queryLines = [&](CodeSections& s) { return SqlBlocks::RecordsetBySQL(blocks, false, s); };
    loop.objectDeclarations = [&] {
        return DatabaseBlocks::DatabaseDim(blocks) + std::string(CodeLines::CrLf) + DatabaseBlocks::RecordsetDim(blocks);
    };
    loop.objectOpening = [&](CodeSections& s) {
        std::string lines;
        CodeText(lines) << DatabaseBlocks::DatabaseSet(blocks, true, s) << DatabaseBlocks::RecordsetSet(blocks, false, s);
        return lines;
    };
    return RecordLoopCode::Create(loop, code, sections);
}

}  // namespace qv
