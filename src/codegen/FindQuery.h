#pragma once
// The find query both code wizards write for a find by "Query": "'Create SQL query", the SQL
// variable's declaration, and lines that build
//     SELECT [F1],[F2] FROM [Table] WHERE (([K1] = v1) AND ([K2] = v2));
// (names quoted as SqlNames does for the engine, their double quotes doubled in the literal)
// in it, the selected fields in grid order and a comparison a key field. The values go in through
// the key fields' ForSQLWhere (text with its quotes doubled at run time, numbers and dates without
// regional settings), followed by an empty line.
//
// A key that is no field is reported as the wizard form's "CodeFindQuery"; on Continue its
// comparison takes the value text of the key before it; after a Cancel the result is "".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codegen/CodeDialect.h"
#include "codegen/CodeSections.h"
#include "codegen/SqlNames.h"
#include "naming/clsField.h"

namespace qv {

struct FindQueryChoice {
    CodeDialect dialect = CodeDialect::ADO;
    std::vector<std::shared_ptr<clsField>> selectedFields;
    // The object's field of that name; raises the wizard's error when there is none.
    std::function<clsField&(const std::string&)> fieldNamed;
    std::string table;
    // The key field names joined by ",", and the names of all the object's fields, by which the
    // list is split (a name may hold a comma).
    std::string keys;
    std::vector<std::string> fieldNames;
    SqlSyntax syntax = SqlEngine::Jet;
    // The table is a routine (a set-returning function): FROM names its call, "f()".
    bool routine = false;
};

class FindQuery {
public:
    static std::string Lines(const FindQueryChoice& choice, CodeSections& sections);
};

}  // namespace qv
