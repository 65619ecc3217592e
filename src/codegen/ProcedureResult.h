#pragma once
// The value a generated Function returns, by function code, the same in both code wizards:
//   9, 21, 22 read into a UDT or class object: that object;
//   14 read into a local Collection of UDT or class objects: the collection the field blocks
//      declare (the scope prefix and the recordset's CollectionName);
//   23 the record count: the RecordCount variable;
//   any other code: no value (the wizard writes no result line then).
// Only a class object and a Collection are objects, assigned with "Set"; a UDT is not.
#include <string>

#include "naming/clsRecordset.h"

namespace qv {

struct ProcedureResultChoice {
    long code = 0;
    // The chooser's value source ("Variables", "UDT", "Class", "Controls"), its variable type
    // ("Single", "Array", "Collection"), the scope's name ("Local", "Module", "Global") and prefix.
    std::string source;
    std::string variableType;
    std::string scopeName;
    std::string scopePrefix;
    const clsRecordset* recordset = nullptr;
};

class ProcedureResult {
public:
    // Fills `value` and `isObject`; `value` stays empty when the code returns nothing.
    static void For(const ProcedureResultChoice& choice, std::string& value, bool& isObject);
};

}  // namespace qv
