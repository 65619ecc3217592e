#pragma once
// What leaving step 3 of the DAO code wizard decides from the chosen function: which of the
// steps "Select fields", "Database options" and "Code options" apply, and which recordset types
// ("Table", "Dynaset", "Snapshot", "ForwardOnly"), the group "Reference query by" and the group
// "Reference fields by" the function allows for the chosen table or query.
//
// Conditions the rules name: a native table is a table that is not attached; a plain query is a
// query without parameters; for the Find functions (codes 9 to 12) "Seek" and "Query" are the
// find method chosen on the chooser. Every function that passes over "Database options" passes
// over "Code options" too.
//
// Two rules keep the generated code from failing at run time: DAO's FindFirst refuses a
// forward-only recordset (error 3251), so ForwardOnly is never allowed with the FindFirst
// method; and a forward-only recordset cannot come back from its last record, so code 14 reading
// into an array (which counts the records first) does not allow it either.
#include <string>

namespace qv {

class clsRecordset;

struct StepRules {
    bool fieldsStep = true;
    bool databaseOptionsStep = true;
    bool codeOptionsStep = true;
    bool table = false;
    bool dynaset = false;
    bool snapshot = false;
    bool forwardOnly = false;
    bool query = false;   // "Reference query by" enabled
    bool fields = false;  // "Reference fields by" enabled
};

class CodeFunctionRules {
public:
    // `findMethod` is the chooser's find method before its ":" ("FindFirst", "Seek", "Query");
    // `arrayTarget` is true when a loop reads its records into an array.
    static StepRules For(int functionCode, const clsRecordset& chosen, const std::string& findMethod,
                         bool arrayTarget);
};

}  // namespace qv
