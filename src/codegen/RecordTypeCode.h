#pragma once
// The declarations that hold one record of the chosen object in the user's program, the same in
// both code wizards: a class body (function code 31) or a user-defined type (27 to 30).
//
// Class: per field by its PropertyDeclaration, 0 "Public" or 1 "Friend" property procedures
//   (Variant: Let, Set, Get with an IsObject test; Object: Set, Get; any other type: Let, Get),
//   each followed by an empty line, one more empty line after the field, and a private member
//   with the module prefix in the declarations ahead of the body ("Private" in the ADO wizard,
//   "Dim" in the DAO wizard, as each writes it); 2: a public variable in those
//   declarations and nothing in the body. The declarations go to the "before" section under
//   "'Declare private variables" and end with an empty line.
// UDT: "<scope> Type <type name>", a member per field ("<property> As <type>", String members of
//   codes 28 and 30 with " * <size>", a description right after as a comment), "End Type " (its
//   blank kept); codes 29 and 30 add the dimension line: "<word> <prefix><array prefix><Object
//   name>() As <type name>" for an Array, "<word> <prefix><Collection name> As Collection"
//   otherwise, the prefix global for a "Public" dimension, else the module prefix.
//
// Mended: a String member gets " * size" only for 1 <= size <= 65,400 (a long text field has the
// size 0, and larger lengths do not compile); each line break of a description becomes one blank,
// so the comment stays on its member's line; with no field chosen the UDT text is the comment
// "'No fields selected" instead of a Type without members.
#include <memory>
#include <string>
#include <vector>

#include "codegen/CodeDialect.h"
#include "codegen/CodeSections.h"
#include "naming/clsField.h"
#include "naming/clsRecordset.h"

namespace qv {

struct RecordTypeChoice {
    CodeDialect dialect = CodeDialect::ADO;
    const clsRecordset* recordset = nullptr;
    // The selected fields in grid order.
    std::vector<std::shared_ptr<clsField>> fields;
    // UDT tab: the "Define as" caption ("Private", "Public") and the "Dimension as" caption
    // ("Private Array", "Private Collection", "Public Collection", "Public Array").
    std::string scope;
    std::string dimensionAs;
};

class RecordTypeCode {
public:
    static constexpr long FixedLengthLimit = 65400;

    // The property procedures; the member declarations go to `sections.before`. Errors are
    // reported as the form's "CodeCreateClass"; a cancelled report returns "" (what was added to
    // the declarations stays).
    static std::string ClassBody(const RecordTypeChoice& choice, CodeSections& sections);
    // The Type block and, for codes 29 and 30, the dimension line. "CodeCreateUDT".
    static std::string UdtBlock(long code, const RecordTypeChoice& choice);
};

}  // namespace qv
