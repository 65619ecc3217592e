#pragma once
// The "Recordset" tab of the DAO code wizard: code that opens the chosen table or query and
//   21 "First record"   moves to the first record and reads it,
//   22 "Last record"    moves to the last record and reads it,
//   23 "Record count"   moves to the last record and keeps the count in the RecordCount variable,
// into variables, a UDT or a class object.
#include <string>

#include "codegen/CodeSections.h"
#include "daowizard/DaoGeneratorChoices.h"

namespace qv {

class DaoRecordsetGenerator {
public:
    // The body with its placeholders; "" after a Cancel. "CodeCreateRecordset".
    static std::string Create(const DaoGeneratorChoices& choices, int code, CodeSections& sections);
};

}  // namespace qv
