/*
 * Copies the wizard's choices into the shared loop writer's record and returns the text it builds.
 */
#include "daowizard/DaoLoopGenerator.h"

#include "codegen/RecordLoopCode.h"

namespace qv {

std::string DaoLoopGenerator::Create(const DaoGeneratorChoices& choices, int code, CodeSections& sections) {
    const DaoBlockChoices& blocks = choices.blocks;
    RecordLoopChoices loop;
    // Assigns only the base part, the opening callbacks; the loop's own members are filled below.
    static_cast<RecordsetOpening&>(loop) = choices.Opening();
    loop.fields = choices.Fields();
    loop.options = choices.options;
    // Must follow the copy of the options, which would overwrite the dialect.
    loop.options.dialect = CodeDialect::DAO;
    loop.loopType = static_cast<int>(choices.loopType);
    loop.source = choices.source;
    loop.variableType = choices.variableType;
    loop.format = choices.format;
    loop.forwardOnly = blocks.recordsetType == "dbOpenForwardOnly";
    return RecordLoopCode::Create(loop, code, sections);
}

}  // namespace qv
