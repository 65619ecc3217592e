#pragma once
// The body both code wizards write for the "Recordset" tab: the chosen object opened and
//   21 "First record"   its first record read,
//   22 "Last record"    its last record read,
//   23 "Record count"   its record count kept in the RecordCount variable,
// into variables, a UDT or a class object (RecordRead). The wizard's own lines come in as its
// RecordsetOpening. Another code gives the opening and closing lines only. Errors are reported as
// the dialect's form's "CodeCreateRecordset"; Cancel gives "".
#include <string>

#include "codegen/CodeSections.h"
#include "codegen/FieldBlocks.h"
#include "codegen/RecordsetOpening.h"

namespace qv {

struct RecordReturnChoices : RecordsetOpening {
    // The dialect, the reference style, the selected fields and the recordset.
    FieldBlockChoices fields;
    // What the record is read into: "Variables", "UDT" or "Class".
    std::string returnType = "Variables";
};

class RecordReturnCode {
public:
    // The body, with "$CONSTANTS$", "$OBJECTSCLOSE$" and "$OBJECTSNOTHING$" on lines of their own.
    static std::string Create(const RecordReturnChoices& choices, long code, CodeSections& sections);
};

}  // namespace qv
