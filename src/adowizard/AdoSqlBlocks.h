#pragma once
// The SQL blocks of the ADO code wizard's generators.
//
//   RecordsetBySQL  "'Create query: " with the object's description (or name), then the SQL text
//                   behind the view or procedure rebuilt in the convention's SQL variable, then an
//                   empty line; "" unless forced or "Creating SQL string" is chosen. It traps no
//                   errors: they go to the generator that called it.
#include <string>

#include "adowizard/AdoGeneratorChoices.h"
#include "codegen/CodeSections.h"

namespace qv {

class AdoSqlBlocks {
public:
    static std::string RecordsetBySQL(const AdoGeneratorChoices& choices, bool force, CodeSections& sections);
};

}  // namespace qv
