/*
 * Packs the wizard's choices into the forms the shared code writers take: callbacks for the lines
 * around a recordset, and a plain record for class and Type text.
 */
#include "daowizard/DaoGeneratorChoices.h"

#include "codegen/CodeLines.h"
#include "codegen/CodeText.h"
#include "daowizard/DatabaseBlocks.h"
#include "daowizard/SqlBlocks.h"

namespace qv {

RecordsetOpening DaoGeneratorChoices::Opening() const {
    RecordsetOpening opening;
    // The lambdas capture this, so they see the choices as they are when called, not as they were
    // when Opening ran.
    opening.queryLines = [this](CodeSections& s) { return SqlBlocks::RecordsetBySQL(blocks, false, s); };
    opening.objectDeclarations = [this] {
        return DatabaseBlocks::DatabaseDim(blocks) + std::string(CodeLines::CrLf) + DatabaseBlocks::RecordsetDim(blocks);
    };
    opening.objectOpening = [this](CodeSections& s) {
        std::string lines;
        // The database goes first, so that it is registered in sections before the recordset.
        CodeText(lines) << DatabaseBlocks::DatabaseSet(blocks, true, s) << DatabaseBlocks::RecordsetSet(blocks, false, s);
        return lines;
    };
    return opening;
}

RecordTypeChoice DaoGeneratorChoices::RecordType() const {
    RecordTypeChoice choice;
    choice.dialect = CodeDialect::DAO;
    choice.recordset = blocks.recordset;
    choice.fields = blocks.selectedFields;
    choice.scope = scopeWord;
    choice.dimensionAs = dimensionAs;
    return choice;
}

}  // namespace qv
