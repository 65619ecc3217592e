#include "adowizard/AdoRecordsetGenerator.h"

#include "adowizard/AdoGeneratorChoices.h"
#include "adowizard/AdoSqlBlocks.h"
#include "adowizard/ConnectionBlocks.h"
#include "adowizard/frmCodeWizardADO.h"
#include "codegen/CodeLines.h"
#include "codegen/CodeText.h"
#include "codegen/FieldBlocks.h"
#include "codegen/RecordRead.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

enum Code { FirstRecord = 21, LastRecord = 22, RecordCount = 23 };

std::string ReadRecordLines(const AdoGeneratorChoices& choices, long code, CodeSections& sections) {
    const ConnectionBlockChoices& blocks = choices.blocks;
    const FieldBlockChoices fields = choices.Fields();
    std::string lines;
    CodeText(lines) << ConnectionBlocks::RecordsetDim(blocks) << FieldBlocks::Dim(fields, sections)
                    << ConnectionBlocks::ConnectionSet(blocks, true, sections)
                    << ConnectionBlocks::RecordsetSet(blocks, choices.queryBySql, sections) << FieldBlocks::Set(fields)
                    << CodeLines::EmptyLine()
                    << RecordRead::FirstOrLast(fields, sections, choices.RecordsetName(), code == LastRecord,
                                               choices.returnType);
    return lines;
}

std::string RecordCountLines(const AdoGeneratorChoices& choices, CodeSections& sections) {
    const ConnectionBlockChoices& blocks = choices.blocks;
    std::string lines;
    CodeText(lines) << ConnectionBlocks::RecordsetDim(blocks) << ConnectionBlocks::ConnectionSet(blocks, true, sections)
                    << ConnectionBlocks::RecordsetSet(blocks, choices.queryBySql, sections) << CodeLines::EmptyLine()
                    << RecordRead::Count(CodeDialect::ADO, choices.RecordsetName(), sections);
    return lines;
}

}  // namespace

std::string AdoRecordsetGenerator::CodeCreateRecordset(frmCodeWizardADO& wizard, long& code) {
    CodeSections& sections = wizard.Sections();
    AdoGeneratorChoices choices;
    std::string text;
    vb::ErrorTrap trap("frmCodeWizardADO", "CodeCreateRecordset");
    trap([&] { choices = wizard.GeneratorChoices(); });
    trap([&] { text += AdoSqlBlocks::RecordsetBySQL(choices, false, sections); });
    trap([&] { text += "$CONSTANTS$\r\n" + ConnectionBlocks::ConnectionDim(choices.blocks) + "\r\n"; });
    trap([&] {
        if (code == FirstRecord || code == LastRecord) text += ReadRecordLines(choices, code, sections);
        else if (code == RecordCount) text += RecordCountLines(choices, sections);
    });
    trap([&] { text += "End If \r\n\r\n$OBJECTSCLOSE$\r\n$OBJECTSNOTHING$\r\n"; });
    return trap.Cancelled() ? std::string() : text;
}

}  // namespace qv
