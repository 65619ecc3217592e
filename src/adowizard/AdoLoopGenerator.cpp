#include "adowizard/AdoLoopGenerator.h"

#include "adowizard/AdoSqlBlocks.h"
#include "adowizard/frmCodeWizardADO.h"
#include "codegen/CodeLines.h"
#include "codegen/CodeText.h"
#include "codegen/RecordLoopCode.h"

namespace qv {

std::string AdoLoopGenerator::Create(const AdoGeneratorChoices& choices, long code, CodeSections& sections) {
    RecordLoopChoices loop;
    loop.fields = choices.Fields();
    loop.options = choices.options;
    loop.options.dialect = CodeDialect::ADO;
    loop.loopType = static_cast<int>(choices.loopType);
    loop.source = choices.source;
    loop.variableType = choices.variableType;
    loop.format = choices.format;
    loop.queryLines = [&](CodeSections& s) { return AdoSqlBlocks::RecordsetBySQL(choices, false, s); };
    loop.objectDeclarations = [&] {
        return ConnectionBlocks::ConnectionDim(choices.blocks) + std::string(CodeLines::CrLf) +
               ConnectionBlocks::RecordsetDim(choices.blocks);
    };
    loop.objectOpening = [&](CodeSections& s) {
        std::string lines;
        CodeText(lines) << ConnectionBlocks::ConnectionSet(choices.blocks, true, s)
                        << ConnectionBlocks::RecordsetSet(choices.blocks, choices.queryBySql, s);
        return lines;
    };
    return RecordLoopCode::Create(loop, code, sections);
}

std::string AdoLoopGenerator::CodeCreateLoop(frmCodeWizardADO& wizard, long& code) {
    return Create(wizard.GeneratorChoices(), code, wizard.Sections());
}

}  // namespace qv
