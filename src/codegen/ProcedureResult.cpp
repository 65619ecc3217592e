/*
 * Picks the expression a generated Function returns and tells whether assigning it takes Set.
 */
#include "codegen/ProcedureResult.h"

#include "naming/basNaming.h"

namespace qv {

void ProcedureResult::For(const ProcedureResultChoice& choice, std::string& value, bool& isObject) {
    // Both outputs are reset first, so a null recordset or a failed condition leaves no value.
    value.clear();
    isObject = false;
    const bool record = choice.source == "UDT" || choice.source == "Class";
    switch (choice.code) {
        case 9:
        case 21:
        case 22:
            if (record && choice.recordset) {
                value = choice.recordset->ObjectName();
                isObject = choice.source == "Class";
            }
            break;
        case 14:
            if (record && choice.recordset && choice.variableType == "Collection" &&
                choice.scopeName == "Local") {
                value = choice.scopePrefix + choice.recordset->CollectionName();
                isObject = true;
            }
            break;
        // The same type and base name as in RecordRead::Count, so the result names the variable
        // declared there.
        case 23: value = basNaming::CurrentNaming().NameVariable("Long", "RecordCount"); break;
        default: break;
    }
}

}  // namespace qv
