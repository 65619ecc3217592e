/*
 * Looks up fields and the recordset name for the ADO generators and packs the opening of a
 * recordset into functions that the shared bodies call when they reach that point.
 */
#include "adowizard/AdoGeneratorChoices.h"

#include "adowizard/AdoSqlBlocks.h"
#include "codegen/CodeLines.h"
#include "codegen/CodeText.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace qv {

clsField& AdoGeneratorChoices::FieldNamed(const std::string& name) const {
    // Both names are uppercased, so "city" finds "City"; the first match in the object's order
    // wins.
    for (const auto& field : allFields)
        if (vb::UCase(field->sName()) == vb::UCase(name)) return *field;
    vb::Raise(vb::err::InvalidProcedureCall);
}

std::string AdoGeneratorChoices::RecordsetName() const {
    // Raises a VB error the caller's trap can handle, where using the empty pointer would be
    // undefined.
    if (!recordset) vb::Raise(vb::err::ObjectVariableNotSet);
    return recordset->VBName();
}

RecordsetOpening AdoGeneratorChoices::Opening() const {
    RecordsetOpening opening;
    opening.queryLines = [this](CodeSections& s) { return AdoSqlBlocks::RecordsetBySQL(*this, false, s); };
    opening.objectDeclarations = [this] {
        return ConnectionBlocks::ConnectionDim(blocks) + std::string(CodeLines::CrLf) + ConnectionBlocks::RecordsetDim(blocks);
    };
    opening.objectOpening = [this](CodeSections& s) {
        std::string lines;
        // The connection comes first because the recordset is opened on it.
        CodeText(lines) << ConnectionBlocks::ConnectionSet(blocks, true, s)
                        << ConnectionBlocks::RecordsetSet(blocks, queryBySql, s);
        return lines;
    };
    return opening;
}

}  // namespace qv
