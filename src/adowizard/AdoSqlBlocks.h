#pragma once
// The SQL blocks of the ADO code wizard's generators.
//
//   RecordsetBySQL  "'Create query: " with the object's description (or name), then the SQL text
//                   behind the view or procedure rebuilt in the convention's SQL variable, then an
//                   empty line; "" unless forced or "Creating SQL string" is chosen. It traps no
//                   errors: they go to the generator that called it.
//   FindQuery       the SELECT of the selected fields WHERE each key field equals its variable,
//                   for a find by "Query" (the find query both wizards share, reported as
//                   "CodeFindQuery").
#include <string>

#include "adowizard/AdoGeneratorChoices.h"
#include "codegen/CodeSections.h"

namespace qv {

class AdoSqlBlocks {
public:
    static std::string RecordsetBySQL(const AdoGeneratorChoices& choices, bool force, CodeSections& sections);
    // `keys`: the key field names joined by ",".
    static std::string FindQuery(const AdoGeneratorChoices& choices, const std::string& table, const std::string& keys,
                                 CodeSections& sections);
};

}  // namespace qv
