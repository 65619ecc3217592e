#pragma once
// The field blocks both code wizards write with the same text, the library name ("ADODB" or
// "DAO") the only difference: the declarations a "Reference fields by" style needs, the lines that
// bind field objects, the lines that copy values between the selected fields and the program's
// own values, and the set-up of arrays that receive every record.
//
// Field reference by style, for a field F of the recordset R:
//   0 "Declare & set"            F.VBName, a Field object variable
//   1 Recordset("Fieldname")     R("Field Name")           (quotes in the name doubled)
//   2 Recordset(FieldConstant)   R(RCONST_FIELDCONST)
//   3 Recordset![Fieldname]      R![Field Name]
//   4 Field array                aoField(FLD_FIELDCONST)
// The field constants of styles 2 and 4 are the 0-based positions of the fields in the recordset
// the generated code opens (`positions`); the FLD_ constants count the selected fields from 0.
//
// Code that writes a record (AddNew, Edit and Update, an INSERT, from variables, a UDT, an object
// or controls) writes only the fields a write can set: a query's calculated column is read like
// any other but never written, since the engine refuses it (3327).
#include <memory>
#include <string>
#include <vector>

#include "codegen/CodeDialect.h"
#include "codegen/CodeSections.h"
#include "naming/clsField.h"
#include "naming/clsRecordset.h"

namespace qv {

struct FieldBlockChoices {
    CodeDialect dialect = CodeDialect::ADO;
    int fieldStyle = 0;
    // The selected fields in grid order, and each one's 0-based position in the recordset the
    // generated code opens.
    std::vector<std::shared_ptr<clsField>> fields;
    std::vector<long> positions;
    const clsRecordset* recordset = nullptr;
    // The scope chosen on the function's tab: the convention's prefix and the name ("Local",
    // "Module", "Global"; "" on tabs without a scope choice).
    std::string scopePrefix;
    std::string scopeName;
    // "Create status code": the status set-up then reads the record count.
    bool status = false;
};

class FieldBlocks {
public:
    // Those of `fields` a write can set, in their order: all but the calculated ones.
    static std::vector<std::shared_ptr<clsField>> Writable(const std::vector<std::shared_ptr<clsField>>& fields);
    static std::string FieldReference(const FieldBlockChoices& choices, std::size_t field);
    // Style 0: a Field variable a field; style 2: constants into `constants`; style 4: the field
    // array and its constants. Errors are reported as the form's "CodeFieldsDim".
    static std::string Dim(const FieldBlockChoices& choices, CodeSections& sections);
    // Style 0: Set each Field variable; style 4: Set each array element. "CodeFieldsSet".
    static std::string Set(const FieldBlockChoices& choices);
    // The assignment lines. `source`: "" or "Variables", "UDT", "Class", "Controls" (any other is
    // the caller's fault and is reported as an internal error); `valuesToFields`: True writes the
    // values into the fields that can be written, False reads every field (Null-safe) into the
    // values; `indent` comes
    // back one tab longer for "UDT" and "Class"; `dimension`: "Single", "Array", "Collection".
    // "CodeFieldsAssign".
    static std::string Assign(const FieldBlockChoices& choices, CodeSections& sections,
                              const std::string& source, bool valuesToFields, std::string& indent,
                              const std::string& dimension);
    // "'Setup array", the record count (unless the status code reads it) and a ReDim a field
    // ("Variables") or one for the records ("UDT", "Class"); outside the Local scope, commented
    // declarations for the user to move into the declarations section. "CodeFieldsArraySetup".
    static std::string ArraySetup(const FieldBlockChoices& choices, CodeSections& sections,
                                  const std::string& source);
};

}  // namespace qv
