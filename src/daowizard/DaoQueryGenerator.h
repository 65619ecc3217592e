#pragma once
// The "Query" tab of the DAO code wizard: code that runs the chosen query
//   24 "Execute as SQL string"   its stored SQL rebuilt in the SQL variable, then D.Execute SQL;
//   25 "Execute by query name"   D.Execute "name", or through defQuery with its parameter values;
//   26 "Create query"            a new QueryDef named like the chosen one, given its SQL text and
//                                appended to the database's QueryDefs.
#include <string>

#include "codegen/CodeSections.h"
#include "daowizard/DaoGeneratorChoices.h"

namespace qv {

class DaoQueryGenerator {
public:
    // The body, ending in "$OBJECTSCLOSE$$OBJECTSNOTHING$"; "" after a Cancel. "CodeCreateQuery".
    static std::string Create(const DaoGeneratorChoices& choices, int code, CodeSections& sections);
};

}  // namespace qv
